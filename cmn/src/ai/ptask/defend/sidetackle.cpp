// Task 35, the side tackle (see sidetackle.h).
#include "cmn/src/ai/ptask/defend/sidetackle.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/defend/gktackle.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/ai/ptask/defend/tackleevent.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

// SIDETACKLE_task lays the record over the player's task-local bytes, so a field added beyond that
// area would overwrite what follows it.
static_assert(sizeof(SIDETACKLETASK) <= PLAYER_TASKAREA);

namespace {

enum { STEP_IN = 48, START_TURN = 43, RUN_LIMIT = 128, STUMBLE_STUN = 60, NO_COLLISION = 15, FACING_BALL = 40 };

const char *const RUNS[2] = {"TK_RUN_SIDE_LEFT", "TK_RUN_SIDE_RIGHT"};
const char *const STUMBLES[2] = {"AC_STUTTER_STEP_STUMBLE", "AC_STUTTER_STEP_STUMBLE_RT"};

// Any nonzero parameter counts as the right side, which keeps the index inside the two-entry name
// tables.
int32_t sideOf(const PLAYER *p) { return p->taskParam1 == 0 ? 0 : 1; }
int32_t moveAngle(const PLAYER *p) { return _ACTOR_getMoveAngle__X(p->actor); }
const ANIMSEQUENCE *named(const char *name) {
    return ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceFromName(name) : nullptr;
}

// The carrier still runs the tackler's way and the tackler is still beside him.
bool stillAlongside(PLAYER *t, PLAYER *e) {
    // Less than an eighth of a turn between the two directions passes. Both are read afresh at the
    // contact tick, so a carrier who has turned away since the start is not caught.
    const int32_t m = std::abs(ACTOR_fold(moveAngle(e) - moveAngle(t)));
    return SPATIAL_inSideTackleRegion(t, e) && m < RUN_LIMIT;
}

void start(PLAYER *t, PLAYER *e) {
    const int32_t side = sideOf(t);
    // One record serves all three events. The start event goes out before foulFlag is set; the two
    // after it carry the side style, so the order of these lines matters.
    TACKLEEVENT record = TACKLE_eventRecord(t, e, 0);
    TACKLE_send(EV_TACKLE_START, &record);
    record.foulFlag = TACKLESTYLE_SIDE;
    TACKLE_send(EV_TACKLE_BEGIN, &record);
    TACKLE_send(EV_TACKLE_SLIDE, &record);
    SIDETACKLETASK *task = SIDETACKLE_task(t);
    task->knockedLoose = 0;
    e->sideTackleWarning = 1;
    const ANIMSEQUENCE *run = named(RUNS[side]);
    const int32_t move = moveAngle(e);
    // Without the run sequence the contact is 0 ticks away and no animation starts, but the task
    // still moves on to its contact step.
    const int32_t contact = run ? ANIMSEQUENCE_getBallContactTime(run) : 0;
    if (e->pad) AIPAD_lockAngle(e->pad, move, contact);
    int32_t d = 0, a = 0;
    if (run) ANIMATE_getTimeDistAngle(run, ANIMSEQ_QSTART, ANIMSEQ_QCONTACT, 0, 0, 65536, &d, &a);
    int32_t from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
    // from is where the run's own motion would leave the tackler at contact. to is where he should
    // be: beside the carrier's predicted place. The blip below spreads the difference over the
    // ticks to contact.
    addpolarcoordxz(t->actor->pos, d, a + move, from);
    // The velocity is 16.16 and the tick count whole, so the product is in whole units: 131072 (2
    // a tick) with contact 10 gives 12 ticks and 24 units.
    to[0] = e->actor->pos[0] + fixmul(e->actor->velX, contact + 2);
    to[2] = e->actor->pos[2] + fixmul(e->actor->velZ, contact + 2);
    const int32_t sigma = side == 0 ? 90 : -90;
    // A quarter turn off the carrier's direction, in 1024ths: 90 gives 256 and -90 gives -255, as
    // the division truncates.
    addpolarcoordxz(to, STEP_IN, move - (sigma * 1024 + 180) / 360, to);
    task->contactTick = GAMETIME_getTimer() + contact;
    if (run) {
        const int32_t facing = move + (side == 0 ? START_TURN : -START_TURN);
        _ACTOR_playSeqStartFacing__X(t->actor, run->id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
    }
    _ACTOR_smoothBlip__X(t->actor, to[0] - from[0], to[2] - from[2], contact);
    t->taskStep = SIDETACKLESTEP_CONTACT;
}

// Possession is cleared before the ball gets its own motion. It rolls on with a third of the
// carrier's velocity (3 << 16 is 3.0) and no upward part.
void knockLoose(PLAYER *e) {
    BALL_clearPossessorAccidental(e, 0);
    const int32_t vel[3] = {fixeddiv(e->actor->velX, 3 << 16), 0, fixeddiv(e->actor->velZ, 3 << 16)};
    BALL_initiateMotionDirect(nullptr, vel, 0, 0, 0);
    AICOLLPB_setNoCollisionTimer(NO_COLLISION);
}

void stumble(PLAYER *e, int32_t side) {
    TACKLE_sendPlayerEvent(e);
    // A type 1 sequence can be played over directly; anything else is interrupted first. The stun
    // is set even when the stumble sequence does not exist.
    if (!e->actor->sequence || e->actor->sequence->type != 1) _ACTOR_interruptCannedAnim__X(e->actor);
    if (const ANIMSEQUENCE *r = named(STUMBLES[side]))
        _ACTOR_playSeqStartFacing__X(e->actor, r->id, moveAngle(e), nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
    PLAYERTASK_setTask(e, TASK_STUN, 1, 0, STUMBLE_STUN, 0);
}

void contact(PLAYER *t, PLAYER *e) {
    SIDETACKLETASK *task = SIDETACKLE_task(t);
    if (GAMETIME_getTimer() < task->contactTick) return;
    // Decided once, before the ball and the carrier are changed, so both uses below agree. A
    // carrier who is alongside but no longer has the ball still stumbles, yet knockedLoose stays 0
    // and the tackle ends as missed.
    const bool alongside = stillAlongside(t, e);
    if (Ball.possessor == e && alongside) {
        knockLoose(e);
        task->knockedLoose = 1;
    }
    // Lowered on either outcome; start raised it.
    e->sideTackleWarning = 0;
    if (alongside) stumble(e, sideOf(t));
    t->taskStep = SIDETACKLESTEP_END;
}

void finish(PLAYER *t, PLAYER *e) {
    // Waits until the tackler is back in a type 1 sequence, so the tackle animation plays out
    // before the result is reported.
    if (!t->actor->sequence || t->actor->sequence->type != 1) return;
    TACKLEEVENT record = TACKLE_eventRecord(t, e, TACKLESTYLE_SIDE);
    // Read before PLAYERTASK_setTask, since the flag lives in the task-local area of the task
    // being replaced.
    if (SIDETACKLE_task(t)->knockedLoose) {
        BALL_setPossessor(t, 0);
        const int32_t task = PLAYER_isFacingCoord(t, Ball.pos, FACING_BALL) ? static_cast<int32_t>(TASK_POSSESS) : static_cast<int32_t>(TASK_POSITION);
        PLAYERTASK_setTask(t, task, 1, 0, 0, 0);
        TACKLE_sendWon(&record, TACKLEOUTCOME_STANDINGWON);
        return;
    }
    TACKLE_sendMissed(&record);
    PLAYERTASK_setTask(t, TASK_POSITION, 1, 0, 0, 0);
}

}  // namespace

// The view is meaningful only while the player runs task 35; check the task before reading it.
SIDETACKLETASK *SIDETACKLE_task(PLAYER *player) { return reinterpret_cast<SIDETACKLETASK *>(player->taskLocal); }

void PLAYERTASK_conservativeTackle(PLAYER *t) {
    if (!t || !t->actor) return;
    PLAYER *e = t->tacklee;
    if (!e || !e->actor) return PLAYERTASK_end_task(t);
    switch (t->taskStep) {
    case SIDETACKLESTEP_START: return start(t, e);
    case SIDETACKLESTEP_CONTACT: return contact(t, e);
    default: return finish(t, e);
    }
}
