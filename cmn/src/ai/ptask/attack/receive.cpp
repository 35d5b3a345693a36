// Tasks 58 and 59, the ground receptions, and task 54, the shield run (see
// receive.h).
#include "cmn/src/ai/ptask/attack/receive.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/savedecision.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"

namespace {

constexpr int32_t SPEED = 5 << 16;

void moveTo(ACTOR *actor, const int32_t *point) {
    const int32_t dest[3] = {point[0], point[1], point[2]};
    _ACTOR_setPrimaryDest__X(actor, dest);
    _ACTOR_setSecondaryDest__X(actor, dest);
    _ACTOR_setReqSpeed__X(actor, SPEED, 0);
}

// Every tick: toward where the goalkeepers expect the ball to be received.
void towardReception(ACTOR *actor) {
    if (const int32_t *p = GOALIEDATA_GetPredictedBallReceiveLocation()) {
        moveTo(actor, p);
    } else {
        _ACTOR_setReqSpeed__X(actor, SPEED, 0);
    }
}

void begin(PLAYER *player, RECEIVESTATE *st) {
    TEAM_multiplayerAutoSwap(player);
    st->flightAtStart = Ball.motionCount;
    BALL_setDribblePossessor(player);
    gFocusOnBall = 1;
}

// The trap at its start tick, keeping the facing, into the dribble.
void playTrap(PLAYER *player, const PLANB_TRAP &trap, const RECEIVESTATE *st) {
    ACTOR *actor = player->actor;
    _ACTOR_resetMoveBranchCallback__X(actor);
    _ACTOR_playSeqMatchFacing__X(actor, trap.id, nullptr, nullptr, 0, 1, st->trapMirror, nullptr, st->trapStartTick, 6);
    REALDRIBBLE_launchDribbleTrap(player, trap.seq, trap.touch, actor->pos, actor->facing, st->trapMirror,
                                  actor->seqTime);
}

// The receiver's wish to run at the ball and its direction: the human's
// stick when deflected, else the tactics' word.
bool wishesToRun(const PLAYER *player, int32_t *angle) {
    if (player->pad) {
        if (AIPAD_getAngleNoLock(player->pad, angle)) return true;
        return TACTIC_shouldRunTowardBall(player, angle, 7) != 0;
    }
    return TACTIC_shouldRunTowardBall(player, angle, 10) != 0;
}

// The low ball would pass at least RECEIVE_RUNMARGIN farther from him than
// his trap's touch point, and he wants to go toward it.
bool shouldRun(PLAYER *player, const PLANB_TRAP &trap) {
    if (AICNTRL_ballFlightHeight() >= RECEIVE_LOWBALL) return false;
    ACTOR *actor = player->actor;
    int32_t angle = 0;
    if (!wishesToRun(player, &angle)) return false;
    if (std::abs(DRIBBLE_wrap(angle - PLAYER_getAngleToBall(player))) >= RECEIVE_RUNCONE) return false;
    if (actor->sequence && actor->sequence->type == 1) return false;
    int32_t f[3], p[3];
    if (!BALL_forecastPosition(trap.tick, 0, f)) return false;
    PLANB_touchPoint(trap, actor->pos, actor->facing, 0, p);
    return PLANB_dist(actor->pos, f) - PLANB_dist(actor->pos, p) >= RECEIVE_RUNMARGIN;
}

void startRun(PLAYER *player) {
    ACTOR *actor = player->actor;
    _ACTOR_resetMoveBranchCallback__X(actor);
    _ACTOR_interruptCannedAnim__X(actor);
    _ACTOR_blipFaceAngle__X(actor, PLAYER_getAngleToBall(player));
    moveTo(actor, Ball.pos);
    player->taskStep = 3;
}

// Step 3 of task 58: run at the forecast touch until the moving trap's
// touch point comes within reach of it.
void runToBall(PLAYER *player, const RECEIVESTATE *st) {
    ACTOR *actor = player->actor;
    if (Ball.motionCount != st->flightAtStart) return PLANB_abandon(player);
    PLANB_TRAP moving;
    if (!PLANB_trapNamed("B_FT_TP_MV_0R_0", &moving)) return;
    int32_t f[3], p[3];
    if (!BALL_forecastPosition(moving.tick, 0, f)) return;
    moveTo(actor, f);
    _ACTOR_facePos__X(actor, f);
    PLANB_touchPoint(moving, actor->pos, actor->facing, 0, p);
    if (PLANB_dist(f, p) >= RECEIVE_MOVINGTRAPREACH) return;
    _ACTOR_playSeqMatchFacing__X(actor, moving.id, nullptr, nullptr, 0, 1, 0, nullptr, 0, 4);
    REALDRIBBLE_launchDribbleTrap(player, moving.seq, moving.touch, actor->pos, actor->facing, 0, actor->seqTime);
    _ACTOR_smoothBlip__X(actor, f[0] - p[0], f[2] - p[2], moving.tick);
}

// Both receptions every tick: the trap of parameter 2, the run toward the
// predicted reception and the first step, which goes on into `next`.
// false without an actor.
bool everyTick(PLAYER *player, int32_t next, PLANB_TRAP *trap, bool *haveTrap) {
    if (!player->actor) return false;
    *haveTrap = PLANB_trapOf(ANIMSEQUENCE_getSequence(player->taskParam2), trap) != 0;
    towardReception(player->actor);
    if (player->taskStep == 0) {
        begin(player, PLANB_state(player));
        player->taskStep = next;
    }
    return true;
}

// Step 2: the trap at parameter 1 unless the flight changed, or (standing)
// a run at a low ball starts first.
void trapWhenDue(PLAYER *player, const PLANB_TRAP &trap, bool haveTrap, bool mayRun) {
    const RECEIVESTATE *st = PLANB_state(player);
    if (Ball.motionCount != st->flightAtStart || !haveTrap) return PLANB_abandon(player);
    if (mayRun && shouldRun(player, trap)) return startRun(player);
    if (PLANB_now() < player->taskParam1) return;
    playTrap(player, trap, st);
}

}  // namespace

void PLAYERTASK_receiveGroundPass(PLAYER *player) {
    PLANB_TRAP trap;
    bool haveTrap = false;
    if (!everyTick(player, 1, &trap, &haveTrap)) return;
    ACTOR *actor = player->actor;
    if (player->taskStep == 1) {
        if (PLANB_now() < PLANB_state(player)->readyTick) return;
        if (const ANIMSEQUENCE *stand = ANIMSEQUENCE_getSequenceFromName("TRAP_STAND"))
            _ACTOR_playSeqStartFacing__X(actor, stand->id, PLAYER_getAngleToBall(player), nullptr, nullptr, 0, 1, 0,
                                         nullptr, 0, 6);
        player->taskStep = 2;
    }
    if (player->taskStep == 2) return trapWhenDue(player, trap, haveTrap, true);
    if (player->taskStep == 3) runToBall(player, PLANB_state(player));
}

void PLAYERTASK_receiveRunningGroundPass(PLAYER *player) {
    PLANB_TRAP trap;
    bool haveTrap = false;
    if (!everyTick(player, 2, &trap, &haveTrap)) return;
    if (player->taskStep == 2) trapWhenDue(player, trap, haveTrap, false);
}

void PLAYERTASK_shieldRun(PLAYER *player) {
    ACTOR *actor = player->actor;
    if (!actor) return;
    SHIELDRUNSTATE *st = reinterpret_cast<SHIELDRUNSTATE *>(player->taskLocal);
    if (player->taskStep == 0) {
        const int32_t from[3] = {actor->pos[0], 0, actor->pos[2]};
        addpolarcoordxz(from, 1600, player->taskParam2, st->runPoint);
        st->runPoint[1] = 0;
        player->taskStep = 1;
    }
    _ACTOR_setPrimaryDest__X(actor, st->runPoint);
    _ACTOR_setReqSpeed__X(actor, SPEED, 0);
    _ACTOR_facePos__X(actor, st->runPoint);
    if (--player->taskParam1 > 0) return;
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
}
