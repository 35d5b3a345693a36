// Task 60, the cross's finisher or clearer waiting for the contact, and
// task 61, the other player's run to it (see cross.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/cross.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"

namespace {

// Carries both players of a cross from the planner's decision to the contact. Each task notes the
// ball's motion count at its first step, and a later change means that the ball was played in the
// meantime. The waiting player then drops his kick; otherwise, at the contact tick, his request is
// written afresh and the dribble trap takes over. The runner heads for his destination until
// either event and returns to positioning.
constexpr float POWER = 0.2f, PRESS_BONUS = 0.25f, PRESS_FADE = 40.0f;

// The aim kept within CROSS_AIM_LIMIT of the goal direction g.
int32_t clampToGoal(int32_t aim, int32_t g) {
    // The difference is wrapped first so that the limit applies the short way round. With the goal
    // at 100, an aim of 300 is 200 off and becomes 228.
    int32_t d = DRIBBLE_wrap(aim - g);
    if (d < -CROSS_AIM_LIMIT) d = -CROSS_AIM_LIMIT;
    if (d > CROSS_AIM_LIMIT) d = CROSS_AIM_LIMIT;
    return g + d;
}

bool pressedKick(const AIPAD *pad) {
    for (int32_t k = AIPADW_TRIANGLE; k <= AIPADW_SQUARE; ++k)
        if (CONTROL_justPressed(pad, k)) return true;
    return false;
}

// The ball was played by someone else: stunned for the rest of his
// sequence, the planned kick dropped.
void drop(PLAYER *player) {
    const ACTOR *actor = player->actor;
    // Ticks left in the current sequence, used as the length of the stun; 0 without a sequence.
    const int32_t left = actor->sequence ? ANIMSEQUENCE_getSequenceTime(actor->sequence) - actor->seqTime : 0;
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_STUN, 1, 0, left, 0);
    DRIBBLE_kickRequest(player)->kickPending = 0;
}

void clearance(PLAYER *player, CROSSSTATE *st) {
    DRIBBLE_setupCrossClearTargetTime(player, st->clearTarget, st->clearTime, 0, 0, 0, player->side->index);
}

}  // namespace

void CROSS_reissueKick(PLAYER *player) {
    CROSSSTATE *st = CROSS_state(player);
    const int32_t goal[3] = {0, 0, Field.goalLineZ[1 - player->side->end]};
    const int32_t g = PLAYER_getAngleToCoord(player, goal);
    // A targeted request marks the planned clearance; a shot request is not targeted.
    const bool targeted = DRIBBLE_kickRequest(player)->kickTargeted != 0;
    if (player->pad) {
        // No press by a human: the request written by the planner stands.
        if (st->pressTick == -1) return;
        if (targeted) return clearance(player, st);
        int32_t aim = g;
        // Without a stick direction the aim falls back to the goal, whatever the call left in it.
        if (!AIPAD_getAngleNoLock(player->pad, &aim)) aim = g;
        // A late press is worth more: 10 ticks before the contact leaves a fade of 0.75 and a
        // power of 0.3875, while 40 ticks or more leave the plain 0.2.
        float fade = 1.0f - static_cast<float>(PLANB_now() - st->pressTick) / PRESS_FADE;
        if (fade < 0.0f) fade = 0.0f;
        DRIBBLE_setupShot(player, clampToGoal(aim, g), 0, 0, POWER + PRESS_BONUS * fade);
        return;
    }
    if (targeted) return clearance(player, st);
    DRIBBLE_setupShot(player, clampToGoal(st->aimAngle, g), 0, 0, POWER);
}

void PLAYERTASK_receiveCross(PLAYER *player) {
    ACTOR *actor = player->actor;
    if (!actor || !player->side) return;
    CROSSSTATE *st = CROSS_state(player);
    ANIMSEQUENCE *seq = actor->sequence;
    if (player->taskStep == 0) {
        // -1 stands for no press, since 0 could be a real tick.
        st->pressTick = -1;
        TEAM_multiplayerAutoSwap(player);
        st->flightAtStart = Ball.motionCount;
        st->aimAngle = actor->facing;
        player->taskStep = 1;
    }
    // Only the first press is kept; later ones cannot renew the bonus.
    if (player->pad && st->pressTick == -1 && pressedKick(player->pad)) st->pressTick = PLANB_now();
    // Tested before the contact tick, so a ball played by someone else drops the kick even when
    // both fall on the same update.
    if (Ball.motionCount != st->flightAtStart) return drop(player);
    if (PLANB_now() < player->taskParam1) return;
    PLANB_TRAP tag;
    // Not in a sequence with its contact (the animation data lacks it): the
    // kick cannot be struck.
    if (!PLANB_trapOf(seq, &tag)) return drop(player);
    // The request has to be in place before the trap is launched, and it is built from this task's
    // record, which must still be intact.
    CROSS_reissueKick(player);
    REALDRIBBLE_launchDribbleTrap(player, seq, tag.touch, actor->pos, actor->facing, player->taskParam2,
                                  actor->seqTime);
}

void PLAYERTASK_crossRun(PLAYER *player) {
    ACTOR *actor = player->actor;
    if (!actor) return;
    CROSSSTATE *st = CROSS_state(player);
    _ACTOR_setReqSpeed__X(actor, 7 << 16, 0);
    _ACTOR_facePos__X(actor, _ACTOR_getPrimaryDest__X(actor));
    if (player->taskStep == 0) {
        TEAM_multiplayerAutoSwap(player);
        st->flightAtStart = Ball.motionCount;
        player->taskStep = 1;
    }
    // Ends at the contact tick or as soon as the ball's motion count changes, whichever comes
    // first.
    if (PLANB_now() < player->taskParam1 && Ball.motionCount == st->flightAtStart) return;
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
}
