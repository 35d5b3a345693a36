// A won slide's ball: where it rolls, and the slider's animations until he
// collects it.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"

namespace {

enum { STUN_AFTER_FEET = 60 };

void predictReception(PLAYER *slider, int32_t ticks) {
    GOALIEDATA_SetPredictedBallReceiveInfo(slider, slider->recoveryPoint, ticks);
}

bool is(int32_t seq, const char *name) {
    return ANIMSEQUENCE_sequenceExists(name) && ANIMSEQUENCE_isSequenceIDThisName(seq, name);
}

bool isSlide(int32_t seq) { return is(seq, "TK_SLIDE_TACKLE_FORWARD5") || is(seq, "NEW_SLIDE_TACKLE"); }

// With keep set, TACKLE_callback is asked again when the chosen sequence ends; without it the
// chain stops there.
int32_t next(const char *name, void **outNextCallback, bool keep) {
    *outNextCallback = keep ? reinterpret_cast<void *>(TACKLE_callback) : nullptr;
    return ANIMSEQUENCE_getSequenceIDFromName(name);
}

}  // namespace

// Picks between two ends for the ball: a pass to another player, or a roll to the slider's own
// recovery point. Only the second installs TACKLE_callback, since only then does he collect it
// himself.
PLAYER *_AITACKLE_setBallRolling(PLAYER *slider) {
    // The time left until the slider is up: recovery at 1076 and the ball won at 1020 give 56
    // ticks.
    int32_t ticks = slider->recoveryTick - GAMETIME_getTimer();
    if (!slider->tacklee) slider->tacklee = Ball.nextPossessor;
    // A copy, so that planning a pass cannot move recoveryPoint, which the slider's own roll and
    // prediction still use.
    int32_t target[3] = {slider->recoveryPoint[0], slider->recoveryPoint[1], slider->recoveryPoint[2]};
    PLAYER *receiver = EVALBALL_findBestReceiverForTackle(slider, slider->tacklee, target);
    if (Ball.possessor) BALL_clearPossessorAccidental(Ball.possessor, 0);
    if (receiver && receiver != slider) {
        PLANB_executeGroundPass(slider, receiver, target, &ticks);
        BALL_initiateMotionRolling(slider, target, ticks, 0);
        BALL_setDribblePossessor(receiver);
        // Worked out afresh because ticks was handed to the pass planner by address and may now
        // hold the pass's time.
        predictReception(slider, slider->recoveryTick - GAMETIME_getTimer());
        if (receiver->handler) receiver->handler(receiver);
        return receiver;
    }
    BALL_initiateMotionRolling(slider, slider->recoveryPoint, ticks, 0);
    predictReception(slider, ticks);
    // Taken after the roll has started, so it identifies this roll; TACKLE_callback compares it to
    // learn whether the ball has been played since.
    slider->recoveryBallMotion = Ball.motionCount;
    BALL_setDribblePossessor(slider);
    if (slider->actor) _ACTOR_setAnimCallback__X(slider->actor, TACKLE_callback, slider);
    return slider;
}

int32_t TACKLE_callback(int32_t currentSeq, int32_t, void **outNextCallback, void *data, int32_t *, int32_t *,
                        int32_t *) {
    PLAYER *tackler = static_cast<PLAYER *>(data);
    const bool getUp = is(currentSeq, "AFTER_SLIDE_TACKLE");
    // A count of 12 stored and 13 now means another motion has begun, so the collecting touch is
    // dropped. A null tackler takes the same way.
    if (!tackler || Ball.motionCount != tackler->recoveryBallMotion) {
        // Somebody has played the ball since: get up and jog on.
        if (isSlide(currentSeq)) return next("AFTER_SLIDE_TACKLE", outNextCallback, true);
        return next("M_JOG", outNextCallback, false);
    }
    if (getUp) {
        // The running task is ended before task 53 starts, and the recovery tick goes along so
        // that the touch can be timed to the ball.
        PLAYERTASK_end_task(tackler);
        const int32_t mirrored = tackler->actor ? tackler->actor->mirrored : 0;
        PLAYERTASK_setTask(tackler, TASK_AUTOTACKLE, 1, 0, tackler->recoveryTick, mirrored);
        BALL_setDribblePossessor(tackler);
        const ANIMSEQUENCE *collect = ANIMSEQUENCE_sequenceExists("B_FT_TP_MV_0L_0")
                                          ? ANIMSEQUENCE_getSequenceFromName("B_FT_TP_MV_0L_0")
                                          : nullptr;
        // The task's own data is written only once task 53 is really the current one.
        if (tackler->task == TASK_AUTOTACKLE) AUTOTACKLE_task(tackler)->collectSeq = collect;
        *outNextCallback = reinterpret_cast<void *>(TACKLE_callback);
        // -1 tells that no collecting sequence exists.
        return collect ? collect->id : -1;
    }
    if (isSlide(currentSeq)) return next("AFTER_SLIDE_TACKLE", outNextCallback, true);
    return next(Game.state == GAMESTATE_INPLAY ? "DEFAULT_AFTER_TACKLE" : "M_JOG", outNextCallback, false);
}

void _AITACKLE_stunTacklee(PLAYER *, PLAYER *tacklee) {
    if (!tacklee) return;
    if (tacklee->actor) _ACTOR_clearPathWarp__X(tacklee->actor);
    // The counter is set, not added to: a stumble with 15 left goes to 60.
    if (tacklee->task == TASK_STUMBLE) tacklee->incapacitated = STUN_AFTER_FEET;
    else PLAYERTASK_setTask(tacklee, TASK_STUN, 1, 0, STUN_AFTER_FEET, 0);
}
