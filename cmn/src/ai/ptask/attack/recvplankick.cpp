// The complete kicks to a receiver (plan, launch, first tick of his task)
// and task 49, which carries out the air plans (see recvplan.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"

namespace {

// Each kick keeps one order: the receiver is readied, the pass is set up, its target and time are
// announced, the ball is launched and the receiver's handler runs once. That first tick comes last
// so that it sees the ball after the launch: task 49 then stores the flight number and gives up
// once the number changes. The task goes through three steps, contest, turn and trap, and a step
// whose wait is over falls through to the next in the same call.
enum { PLAYERINFOKIND = 11 };

// The receiver turns to the passer and is named the kick's receiver.
void prepare(PLAYER *passer, PLAYER *receiver) {
    Game.passTarget = receiver;
    _ACTOR_blipFaceAngle__X(receiver->actor, PLANB_angle(PLANB_pos(receiver), PLANB_pos(passer)));
}

// Called after the pass set-up, which gets the time by address, and before the launch, so the
// prediction holds the target and time the ball is launched with.
void announce(PLAYER *receiver, const int32_t *target, int32_t time) {
    BALL_setDribblePossessor(receiver);
    GOALIEDATA_SetPredictedBallReceiveInfo(receiver, target, time);
}

void runOnce(PLAYER *receiver) {
    if (receiver->handler) receiver->handler(receiver);
}

// The nearest outfield opponent of the spot contests a trap that can be
// contested: he is given the two-player header.
void offerContest(PLAYER *player, const RECEIVESTATE *st, int32_t facing) {
    const ANIMSEQUENCE *trap = st->trapSequence;
    // Without this tag, or without a trap, no opponent is disturbed.
    if (!trap || !ANIMSEQUENCE_getTagFromSequence(trap, TAG_PLAYERINFO, PLAYERINFOKIND)) return;
    TEAM *rivals = player->side ? player->side->opponent : nullptr;
    PLAYER *rival = rivals ? player_closest_to(st->spot, rivals, 0, nullptr) : nullptr;
    if (!rival) return;
    // The order matters: ending a task clears the task-local area and starting one keeps it, so
    // the header's record has to be written between the two calls.
    PLAYERTASK_end_task(rival);
    HEADERSTATE *h = reinterpret_cast<HEADERSTATE *>(rival->taskLocal);
    h->rival = player;
    h->facing = facing;
    h->rivalTrap = trap;
    h->runPoint[0] = st->spot[0], h->runPoint[1] = st->spot[1], h->runPoint[2] = st->spot[2];
    PLAYERTASK_setTask(rival, TASK_TWOPLAYERHEADER, 0, 0, st->trapMirror, 0);
}

}  // namespace

void PLANB_abandon(PLAYER *player) {
    ACTOR *actor = player->actor;
    _ACTOR_resetMoveBranchCallback__X(actor);
    PLAYERTASK_end_task(player);
    if (actor->sequence && actor->sequence->type != 1) _ACTOR_interruptCannedAnim__X(actor);
}

void PLANB_groundPassToPlayer(PLAYER *passer, PLAYER *receiver, int32_t speed) {
    prepare(passer, receiver);
    int32_t target[3] = {PLANB_pos(receiver)[0], PLANB_pos(receiver)[1], PLANB_pos(receiver)[2]};
    // The time follows from the wanted speed here, whereas both lobs start from 0 and leave the
    // time to the pass call.
    int32_t time = AICNTRL_getPassTargetTimeFromSpeed(passer, target, speed);
    PLANB_executeGroundPass(passer, receiver, target, &time);
    announce(receiver, target, time);
    BALL_initiateMotionRolling(passer, target, time, 1);
    runOnce(receiver);
}

void PLANB_highLobToPlayer(PLAYER *passer, PLAYER *receiver) {
    prepare(passer, receiver);
    // The target height is 0 whatever the receiver's own height is.
    int32_t target[3] = {PLANB_pos(receiver)[0], 0, PLANB_pos(receiver)[2]}, time = 0;
    DRIBBLE_executePlanB(passer, receiver, 1, target, &time, 1);
    announce(receiver, target, time);
    BALL_initiateMotionTargetTime(passer, target, time, 0, 1, 0, 0.0f);
    runOnce(receiver);
}

void PLANB_midLobToPlayer(PLAYER *passer, PLAYER *receiver, const int32_t *given) {
    prepare(passer, receiver);
    int32_t target[3] = {given[0], given[1], given[2]}, time = 0;
    // A given spot counts only near the receiver: at 96 from him it stands, at 97 his own position
    // replaces it.
    if (PLANB_dist(PLANB_pos(receiver), target) >= 97)
        target[0] = PLANB_pos(receiver)[0], target[1] = PLANB_pos(receiver)[1], target[2] = PLANB_pos(receiver)[2];
    PLANB_executeStandingMidPass(passer, receiver, target, &time);
    announce(receiver, target, time);
    BALL_initiateMotionTargetTime(passer, target, time, 0, 1, 0, 0.0f);
    runOnce(receiver);
}

void PLAYERTASK_planB(PLAYER *player) {
    ACTOR *actor = player->actor;
    if (!actor) return;
    RECEIVESTATE *st = PLANB_state(player);
    // Read again on each call, so the run follows a prediction that moves; with none, neither
    // destination is touched.
    if (const int32_t *p = GOALIEDATA_GetPredictedBallReceiveLocation()) {
        const int32_t dest[3] = {p[0], p[1], p[2]};
        _ACTOR_setPrimaryDest__X(actor, dest);
        _ACTOR_setSecondaryDest__X(actor, dest);
    }
    _ACTOR_setReqSpeed__X(actor, 5 << 16, 0);
    const int32_t facing = st->turnToBall ? PLANB_angle(st->spot, Ball.pos) : st->spotFacing;
    if (player->taskStep == 0) {
        TEAM_multiplayerAutoSwap(player);
        BALL_setDribblePossessor(player);
        st->flightAtStart = Ball.motionCount;
        offerContest(player, st, facing);
        // If a call above has changed this player's task, going on would write a step number into
        // the new one.
        if (player->task != TASK_PLANB) return;
        player->taskStep = 1;
    }
    if (player->taskStep == 1) {
        // A changed flight number means the ball has been played again since step 0, so the
        // planned trap no longer fits.
        if (Ball.motionCount != st->flightAtStart) return PLANB_abandon(player);
        // With a ready tick of 500, the call at 499 returns here and the one at 500 goes on.
        if (PLANB_now() < st->readyTick) return;
        if (st->turnToBall)
            if (const ANIMSEQUENCE *stand = ANIMSEQUENCE_getSequenceFromName("TRAP_STAND"))
                _ACTOR_playSeqStartFacing__X(actor, stand->id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, 6);
        player->taskStep = 2;
    }
    if (player->taskStep == 2) {
        if (Ball.motionCount != st->flightAtStart) return PLANB_abandon(player);
        // The trap waits for its own tick, even when step 1 was finished in this very call.
        if (PLANB_now() < player->taskParam1) return;
        PLANB_TRAP trap;
        if (!PLANB_trapOf(st->trapSequence, &trap)) return PLANB_abandon(player);
        _ACTOR_resetMoveBranchCallback__X(actor);
        _ACTOR_playSeqStartFacing__X(actor, trap.id, facing, nullptr, nullptr, 0, 1, st->trapMirror, nullptr,
                                     st->trapStartTick, 6);
        // Has to follow the play call, since it passes on the position, facing and sequence time
        // the actor has once the trap is playing.
        REALDRIBBLE_launchDribbleTrap(player, trap.seq, trap.touch, actor->pos, actor->facing, st->trapMirror,
                                      actor->seqTime);
    }
}
