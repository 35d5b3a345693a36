// The per-tick task choice of an outfield player whose task allows it (see
// playercontrol.h).  The checks run in a fixed order: each early return
// keeps the task a later check would have changed.
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playercontrol.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/tact.h"

namespace {

enum {
    TASK_ATTACKRUN = 2,
    TASK_SUPPORTRUN = 5,
    TASK_RECEIVE = 33,
    TASK_CROSSRUN = 37,
    TASK_SHIELDED = 52,
    TASK_HIGHBALL = 41,
};

// Ends the current task and starts the new one at once.
void start(PLAYER *p, int32_t task) {
    PLAYERTASK_end_task(p);
    PLAYERTASK_setTask(p, task, 1, 0, 0, 0);
}

// A set of task ids as one bit each, made at compile time.
struct TASKSET {
    uint64_t bits = 0;
    consteval TASKSET(std::initializer_list<int32_t> tasks) {
        for (int32_t x : tasks) {
            if (x < 0 || x >= 64) throw "task id out of the set's range";
            bits |= uint64_t{1} << x;
        }
    }
};

// The set's two words tested apart: a 64-bit shift takes several
// instructions on this processor.
bool oneOf(int32_t t, TASKSET tasks) {
    if (t < 0 || t >= 64) return false;
    const uint32_t word = t < 32 ? static_cast<uint32_t>(tasks.bits) : static_cast<uint32_t>(tasks.bits >> 32);
    return ((word >> (t & 31)) & 1) != 0;
}

bool opponentOf(const PLAYER *p, const PLAYER *other) { return other && other->side != p->side; }

// The task his situation asks for, from the ball's possession; -1 when he
// is the possessor (he becomes the ball player instead).
int32_t wantedTask(PLAYER *p, int32_t t) {
    const PLAYER *holder = Ball.possessor;
    const bool inPlay = Game.state == GAMESTATE_INPLAY;
    int32_t n = t;
    if (holder == p) {
        p->side->ballPlayer = p;
        return -1;
    }
    if (holder && holder->side == p->side) n = p->side->passReceiver == p ? int32_t{TASK_RECEIVE} : int32_t{TASK_POSITION};
    else if (holder) {
        if (inPlay && holder->role == 0 && (Ball.flags & BALLFLAG_IN_HANDS)) n = TASK_POSITION;
    } else if (inPlay || !p->pad) {
        n = TASK_POSITION;
    }
    return Game.state == GAMESTATE_KICKOFF ? TASK_POSITION : n;
}

}  // namespace

void PLAYER_gettask(PLAYER *p) {
    if (!p || !p->side) return;
    const int32_t t = p->task;
    const PLAYER *holder = Ball.possessor;
    const bool inPlay = Game.state == GAMESTATE_INPLAY;
    if (ScriptControl.state == SCRIPT_STATE_DRIVING && p->actor) _ACTOR_setAvoidCollisions__X(p->actor, 0);
    if (t == TASK_SHIELDED) return;
    if (holder && DRIBBLE_getShieldee(const_cast<PLAYER *>(holder)) == p) return start(p, TASK_SHIELDED);
    if (oneOf(t, {54, 60, 61})) return;
    if (t == TASK_HIGHBALL && SPATIAL_coordOwnerByTeam(Ball.pos, p->team) != p) return start(p, TASK_POSITION);
    if (oneOf(t, {53, 56, 40, 45, 47, 49, 55, 57, 58, 59})) return;
    if ((inPlay && holder && holder != p) || (!inPlay && Game.state >= GAMESTATE_SHOOTOUTTAKEN))
        AICTL_setSpecialShot(p->team, 0);
    if (oneOf(t, {38, 39, 44, 50, 51})) return;
    if (t == TASK_CHASETACKLE) {
        if ((p->taskStep == 0 || p->taskStep == 1) && p->pad && !CONTROL_isTackling(p) &&
            opponentOf(p, Ball.nextPossessor))
            start(p, TASK_POSITION);
        return;
    }
    if (t == TASK_POSITION && inPlay && p->pad && CONTROL_isTackling(p) && opponentOf(p, Ball.nextPossessor))
        return start(p, TASK_CHASETACKLE);
    if (oneOf(t, {41, 42, 43})) return;
    if (oneOf(t, {TASK_ATTACKRUN, TASK_SUPPORTRUN, TASK_CROSSRUN}) && !p->pad) {
        const PLAYER *last = Ball.lastPossessor;
        if ((last && last->side == p->side) || (holder && holder->side == p->side) || GameTactic == p->team) return;
    }
    if (t != TASK_ATTACKRUN) p->runRequest[RUNREQ_CALLED] = 0;
    const int32_t n = wantedTask(p, t);
    if (n < 0 || n == t) return;
    PLAYERTASK_end_task(p);
    PLAYERTASK_setTask(p, n, 0, 0, 0, 0);
}
