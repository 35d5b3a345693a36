// Task 44, the goalkeeper's charge tackle (see gktackle.h).
#include "cmn/src/ai/ptask/defend/gktackle.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/attack/deke.h"
#include "cmn/src/ai/ptask/defend/gktacklescore.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/ai/ptask/defend/tackleevent.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

// Runs the keeper's tackle as a small state machine on taskStep, one call of the handler at a
// time. The start step tries a fitted tackle, then the side tackle, then a miss, then a plain
// step. A fitted tackle stores its contact tick in taskParam2, and the contact step waits for it
// before it gathers the ball or knocks it away. The end step waits for the keeper's animation to
// finish and hands him to his next task by whether he has the ball. taskParam1 is read again at
// every step, so changing it midway changes the later steps too.
static_assert(sizeof(GKTACKLETASK) <= PLAYER_TASKAREA);

namespace {

enum { BLEND = 5, EV_GATHERED = 107, AUDIO_DEKE = 9, SIDE_LIMIT = 128 };
enum { MISS_LOW = 17, MISS_NEAR = 48, MISS_REACH = 97 };
const char *const PLAIN_STEP = "TK_RUN_TACKLE_STEP_LEFT";

int32_t flagsOf(const PLAYER *gk) { return gk->taskParam1 ? 2 : 1; }
// The weight compared in sideTackle is the strength rating; a player without ratings counts as 0.
int32_t mass(const PLAYER *p) { return p->ratings ? p->ratings[AIATTR_STRENGTH] : 0; }
int32_t now() { return GAMETIME_getTimer(); }

bool isKeeperOfHisSide(const PLAYER *p) { return p->role == 0 || (p->side && p->side->goalie == p); }

// Holds the tacklee for the length of his part, without collision avoidance.
void holdTacklee(PLAYER *e, int32_t ticks) {
    PLAYERTASK_end_task(e);
    PLAYERTASK_setTask(e, TASK_STUNFIXED, 1, 0, ticks, ticks);
    // Marks the tacklee with the ball's present motion count, so call this after any new ball
    // motion has been started.
    e->ballMotionMark = Ball.motionCount;
    _ACTOR_setAvoidCollisions__X(e->actor, 0);
}

void playTackle(PLAYER *gk, PLAYER *e, int32_t seqId, int32_t mirror, int32_t dx, int32_t dz, int32_t facing) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(seqId);
    // Ticks from the start of the sequence to the ball contact. The same number times the keeper's
    // slide into place and, added to the clock, the contact step, so the three must stay in
    // agreement.
    const int32_t contact = ANIMSEQUENCE_getBallContactTime(seq);
    TACKLE_sendPlayerEvent(e);
    GOALIEDATA_SetHoldingBall(gk, 1);
    _ACTOR_blipFaceAngle__X(gk->actor, facing);
    ACTOR *pair[2] = {gk->actor, e->actor};
    _ACTOR_playMultiPlayerAnimMatchFacing__X(pair, 2, seqId, dx, dz, contact, mirror, nullptr, nullptr, BLEND);
    _ACTOR_smoothBlip__X(gk->actor, dx, dz, contact);
    gk->ballMotionMark = e->ballMotionMark = Ball.motionCount;
    // The carrier loses the ball at the launch, not at the contact. The ball is set moving again
    // with its own velocity, now under the keeper's name, so it rolls on as before until he
    // reaches it.
    if (Ball.controller == e) {
        Ball.controller = nullptr;
        BALL_clearPossessorAccidental(e, 0);
        const int32_t vel[3] = {Ball.vel[0], Ball.vel[1], Ball.vel[2]};
        BALL_initiateMotionDirect(gk, vel, -1, 0, 0);
    }
    // An absolute match tick: a launch at 2000 with contact after 14 ticks gives 2014.
    gk->taskParam2 = now() + contact;
    GKTACKLE_task(gk)->endTick = now() + ANIMSEQUENCE_getSequenceTime(seq);
    holdTacklee(e, TACKLE_partnerLength(seq));
    gk->taskStep = GKTACKLESTEP_CONTACT;
}

// A heavier keeper running the carrier's way inside his side-tackle region
// knocks the ball off him from the side instead.
bool sideTackle(PLAYER *gk, PLAYER *e) {
    // The strength test is strict, so equal players do not get a side tackle, and a carrier who is
    // himself a goalkeeper is left out.
    if (Ball.possessor != e || isKeeperOfHisSide(e) || mass(gk) <= mass(e)) return false;
    const int32_t move = _ACTOR_getMoveAngle__X(e->actor);
    // The angle between the two running directions; 128 or more, an eighth of a turn, is not
    // running alongside.
    const int32_t m = std::abs(ACTOR_fold(move - _ACTOR_getMoveAngle__X(gk->actor)));
    const int32_t toKeeper = intatan(gk->actor->pos[0] - e->actor->pos[0], gk->actor->pos[2] - e->actor->pos[2]);
    const int32_t s = ACTOR_fold(move - toKeeper);
    if (m >= SIDE_LIMIT || !SPATIAL_inSideTackleRegion(gk, e)) return false;
    // The sign of s tells on which side of the carrier's run the keeper is. A carrier moving at
    // 100 with the keeper at 300 gives -200, hence parameter 1. This replaces task 44, so start
    // must stop at once.
    PLAYERTASK_setTask(gk, TASK_SIDETACKLE, 1, 0, s > 0 ? 0 : 1, s);
    return true;
}

// The miss placed against the carrier; false when the keeper is left
// stunned by it (the ball out of his reach) and the tackle is over.
bool playMiss(PLAYER *gk, PLAYER *e, int32_t seqId, int32_t mirror) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(seqId);
    TACKLE_sendPlayerEvent(e);
    // The carrier comes first here and the keeper plays the partner part, the reverse of
    // playTackle. That is why the keeper's stun below lasts the partner's length.
    ACTOR *pair[2] = {e->actor, gk->actor};
    _ACTOR_playMultiPlayerAnimMatchFacingExcludeFirst__X(pair, 2, seqId, 0, 0, ANIMSEQUENCE_getHitTime(seq), mirror,
                                                         nullptr, nullptr, 1, BLEND);
    const int32_t near = inthypot(Ball.pos[0] - e->actor->pos[0], Ball.pos[2] - e->actor->pos[2]);
    gk->ballMotionMark = Ball.motionCount;
    // The keeper stays in this task when the ball is low, or near the carrier and not too high. At
    // height 40 a ball 30 away passes, while one 60 away leaves him stunned.
    if (Ball.pos[1] < MISS_LOW || (near < MISS_NEAR && Ball.pos[1] < MISS_REACH)) return true;
    const int32_t ticks = TACKLE_partnerLength(seq);
    PLAYERTASK_end_task(gk);
    PLAYERTASK_setTask(gk, TASK_STUN, 1, 0, ticks, ticks);
    gk->ballMotionMark = Ball.motionCount;
    return false;
}

void playStep(PLAYER *gk) {
    // Set first so that a missing step sequence still leaves a valid end tick; the keeper then
    // simply goes on to the end step.
    GKTACKLE_task(gk)->endTick = now();
    if (!ANIMSEQUENCE_sequenceExists(PLAIN_STEP)) return;
    const ANIMSEQUENCE *step = ANIMSEQUENCE_getSequenceFromName(PLAIN_STEP);
    const int32_t facing = gk->pad ? TACKLE_slideDirection(gk) : gk->actor->facing;
    _ACTOR_playSeqStartFacing__X(gk->actor, step->id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
    GKTACKLE_task(gk)->endTick = now() + ANIMSEQUENCE_getSequenceTime(step);
}

void start(PLAYER *gk, PLAYER *e) {
    gk->incapacitated = 0;
    GKTACKLE_task(gk)->endTick = 0;
    GKTACKLE_task(gk)->contactSent = 0;
    // One record serves the whole start: sent first with 0, then with the charge style, which it
    // still carries if the miss is announced below.
    TACKLEEVENT record = TACKLE_eventRecord(gk, e, 0);
    TACKLE_send(EV_TACKLE_START, &record);
    record.foulFlag = TACKLESTYLE_CHARGE;
    TACKLE_send(EV_TACKLE_BEGIN, &record);
    const int32_t flags = flagsOf(gk);
    int32_t seqId = -1, mirror = 0, dx = 0, dz = 0, facing = 0;
    int32_t found = TACKLE_findBest(gk, e, KEEPERTACKLE_TYPE, flags, &seqId, &mirror, &dx, &dz, &facing);
    if (!found && flags == 2) {
        // Nothing fits the shot: once more at once, as a plain charge.
        gk->taskParam1 = 0;
        // The step is still the start, so the handler runs start again. With taskParam1 now 0 the
        // flags are 1 and this branch cannot be taken twice; contact and finish will also treat
        // the tackle as a plain charge.
        return PLAYERTASK_oneTimerConservativeTackle(gk);
    }
    // The switch drops a tackle already found, so the keeper goes on to the side tackle, the miss
    // or the step.
    if (VAR_getInt("DISABLE_CONS_TACKLE") != 0) found = 0;
    if (found && seqId >= 0) return playTackle(gk, e, seqId, mirror, dx, dz, facing);
    if (sideTackle(gk, e)) return;
    int32_t point[3] = {0, 0, 0};
    if (TACKLE_findBestMiss(gk, e, MISSTACKLE_TYPE, MISSTACKLE_FLAGS, &seqId, &mirror, point)) {
        // The keeper is already in the stun task here. Going on would write this task's end step
        // into the new task and announce a miss.
        if (!playMiss(gk, e, seqId, mirror)) return;
    } else {
        playStep(gk);
    }
    TACKLE_sendMissed(&record);
    gk->taskStep = GKTACKLESTEP_END;
}

void gather(PLAYER *gk) {
    GOALIEDATA_SetHoldingBall(gk, 1);
    BALL_setPossessor(gk, 1);
    // The keeper becomes controller only if the possession really went to him.
    if (Ball.possessor == gk) Ball.controller = gk;
    BALLPLAYEREVENT record{};
    record.player = gk;
    record.rest[3] = 8;
    record.rest[4] = 1;
    EVENTMGR_SEND(EV_GATHERED, &record);
}

// Knocks the ball away within the scripted cone; false until the keeper's
// animation reaches the tag.
bool deflect(PLAYER *gk, PLAYER *e, const ANIMSEQUENCE_TAG *kick) {
    // Tested before the random draw, so waiting for the tag uses up no simulation random numbers.
    if (_ACTOR_getAnimTime__X(gk->actor) < kick->tick) return false;
    // A speed of 5 to 14 units, turned into 16.16 where the motion is started.
    const int32_t speed = static_cast<int32_t>(simrand() % 10u) + 5;
    if (Ball.possessor) BALL_clearPossessorAccidental(Ball.possessor, 0);
    GOALIEDATA_SetHoldingBall(gk, 0);
    if (Ball.controller == gk) Ball.controller = nullptr;
    const BALLCONE cone{kick->h[0], kick->h[1], kick->h[2]};
    BALL_initiateMotionCone(gk, &cone, speed * 65536, 0, 0, 4, 0);
    // Both marks are taken after the new motion has begun, so they hold its count and not the one
    // before.
    gk->ballMotionMark = Ball.motionCount;
    if (e) e->ballMotionMark = Ball.motionCount;
    return true;
}

void contact(PLAYER *gk, PLAYER *e) {
    if (now() < gk->taskParam2) return;
    GKTACKLETASK *task = GKTACKLE_task(gk);
    TACKLEEVENT record = TACKLE_eventRecord(gk, e, TACKLESTYLE_CHARGE);
    // A deflection may keep this step waiting over several calls; contactSent lets the contact
    // event out only on the first.
    if (!task->contactSent) TACKLE_send(EV_TACKLE_SLIDE, &record);
    task->contactSent = 1;
    const ANIMSEQUENCE *seq = gk->actor->sequence;
    const ANIMSEQUENCE_TAG *kick = seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_SCRIPTEDKICK, 1) : nullptr;
    // Read before gather or deflect, since both change the possessor and the deke sound needs the
    // player who had the ball.
    PLAYER *carrier = Ball.possessor;
    // Even during a shot, a sequence without a scripted kick tag ends with the ball in the
    // keeper's hands.
    if (flagsOf(gk) == 1 || !kick) gather(gk);
    else if (!deflect(gk, e, kick)) return;
    if (carrier && carrier->task == TASK_DRIBBLE && DRIBBLE_isAttemptingDeke(carrier))
        EVENTMGR_sendAudio(AUDIO_DEKE, static_cast<int32_t>(reinterpret_cast<intptr_t>(carrier)),
                           static_cast<int32_t>(reinterpret_cast<intptr_t>(gk)));
    gk->taskStep = GKTACKLESTEP_END;
    TACKLE_sendWon(&record, TACKLEOUTCOME_CHARGEWON);
}

// Back on his feet: with the ball in his hands to task 25, else (a shot
// knocked away, or nothing won) to task 18.  Only a keeper who really has
// the ball is sent to hold it: a missed charge leaves it with the carrier.
void finish(PLAYER *gk) {
    if (!gk->actor->sequence || gk->actor->sequence->type != 1) return;
    const bool shot = flagsOf(gk) == 2;
    // Only a tackle still marked as a shot clears the shot flag; one that fell back to a plain
    // charge leaves it alone.
    if (shot) GOALIEDATA_SetOpponentShotInProgress(gk, 0);
    if (Ball.possessor == gk) {
        GOALIEDATA_SetHoldingBall(gk, 1);
        TEAM_moveFurthestPadToPlayer(gk, nullptr);
        PLAYERTASK_setTask(gk, TASK_GOALIEPOSSESS, 1, 0, 0, 0);
        return;
    }
    // Takes back the holding flag that playTackle set at the launch, before the ball was won.
    GOALIEDATA_SetHoldingBall(gk, 0);
    PLAYERTASK_setTask(gk, TASK_GOALIEPOSITION, 1, 0, 0, 0);
}

}  // namespace

// The record lies over the raw task-local bytes and has meaning only while task 44 runs; start
// sets both fields before they are used.
GKTACKLETASK *GKTACKLE_task(PLAYER *player) { return reinterpret_cast<GKTACKLETASK *>(player->taskLocal); }

void PLAYERTASK_oneTimerConservativeTackle(PLAYER *gk) {
    if (!gk || !gk->actor) return;
    PLAYER *e = gk->tacklee;
    // Possession is required only at the start. Later steps cannot ask for it, because playTackle
    // itself takes the ball off the carrier.
    if (gk->taskStep == GKTACKLESTEP_START && (!e || !e->actor || Ball.possessor != e))
        return PLAYERTASK_setTask(gk, TASK_POSITION, 1, 0, 0, 0);
    switch (gk->taskStep) {
    case GKTACKLESTEP_START: return start(gk, e);
    case GKTACKLESTEP_CONTACT: return contact(gk, e);
    default: return finish(gk);
    }
}
