// The kicks that re-aim a ball already struck: the goalkeeper adjustment of
// a shot and the orchestration of a loose ball (see ballkick.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/rules/field.h"

namespace {

// Ticks ahead of an event offset of the forecast, -1 when there is none.
int32_t ahead(int32_t offset) { return offset == -1 ? -1 : offset - Ball.forecastClock + 1; }

// The forecast leaves play near the goal within 90 ticks, or reaches the
// goal within 90 when it never leaves play.
bool isShot() {
    const BALLFORECAST &fc = Ball.forecast;
    if (fc.firstOutOffset != -1) {
        const int32_t n = ahead(fc.firstOutOffset);
        int32_t at[3], delta;
        uint32_t flags;
        if (n < 0 || n > 90 || !BALL_getIndexInfo(fc.firstOutOffset, at, &delta, &flags)) return false;
        const int32_t x = std::abs(at[0]);
        return x <= 320 && x <= Field.halfWidth - 160;
    }
    const int32_t n = ahead(fc.goalOffset);
    return n >= 0 && n <= 90;
}

// One aimed kick at the save point and its miss there, |dx| + |dz|.
int32_t kickAt(PLAYER *player, const int32_t *point, int32_t tick, int32_t spin, float factor) {
    if (point[1] < 16) BALL_initiateMotionTargetPrettyPass(player, point, tick, spin, KICKFLAG_ADJUSTED);
    else BALL_initiateMotionTargetTime(player, point, tick, spin, KICKFLAG_ADJUSTED, 0, factor);
    int32_t at[3] = {0, 0, 0};
    BALL_forecastPosition(tick, 1, at);
    return std::abs(at[0] - point[0]) + std::abs(at[2] - point[2]);
}

// The spin factor whose kick passes nearest the save point: steps of 0.1
// upward, each overshoot going back to the last improving factor with a
// tenth of the step.
float bestFactor(PLAYER *player, const int32_t *point, int32_t tick, int32_t spin) {
    float f = 1.0f, step = 0.1f, best = 1.0f, lastGood = 1.0f;
    int32_t bestMiss = INT32_MAX, previous = -1;
    for (int32_t trial = 0; trial < 30; ++trial) {
        const int32_t miss = kickAt(player, point, tick, spin, f);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = f;
            if (bestMiss < 3) break;
        }
        if (previous >= 0 && miss > previous) {
            step /= 10.0f;
            f = lastGood;
            previous = -1;
            if (step <= 1e-5f) break;
            continue;
        }
        if (previous >= 0 && miss < previous) lastGood = f;
        previous = miss;
        f += step;
    }
    return best;
}

bool inPenaltyKick() { return Game.state == GAMESTATE_PENALTY || Game.state == GAMESTATE_SHOOTOUT; }

}  // namespace

void BALL_initiateMotionGoalieAdjustment(PLAYER *player, int32_t spin) {
    if (!player) return;
    PLAYER *keeper = TEAM_findgoalie(player->team ^ 1);
    if (keeper && (PLAYER_position(keeper)[2] < 0) != (Ball.pos[2] < 0)) keeper = TEAM_findgoalie(player->team);
    if (!keeper || Team[keeper->team & 1].backPass != 0) return;
    if (!keeper->actor || !keeper->actor->sequence || keeper->actor->sequence->type != 1) return;
    GOALIEDATA_ClearShotDifficulty();
    GGETSAVE_ClearDebug();
    const bool granted = GOALIEDATA_GetAllowNextGoal(keeper) != 0;
    if (granted) {
        GOALIEDATA_SetAllowNextGoal(keeper, 0);
        GOALIEDATA_SetUntouchableTrajectory(keeper, Ball.motionCount);
    }
    GOALIEDATA_SetOpponentShotInProgress(keeper, 0);
    if (!isShot()) return;
    const int32_t kind = !granted && GGETSAVE_ShouldSave(keeper) ? 0 : inPenaltyKick() ? 2 : 1;
    SAVELOGGER_SetInitialMiss(kind);
    int32_t point[3] = {0, 0, 0}, tick = 0;
    if (!GGETSAVE_GetBestSave(keeper, point, &tick, kind, 0)) return;
    const float factor = spin != 0 ? bestFactor(player, point, tick, spin) : 1.0f;
    kickAt(player, point, tick, spin, factor);
    GOALIEDATA_SetBallTrajectoryID(keeper, Ball.motionCount);
}

void BALL_orchestrate(PLAYER *player, int32_t spin, int32_t flags, int32_t receiverParameter, int32_t, int32_t clear) {
    if (GameTime.periodType == PERIOD_SHOOTOUT) return;
    int32_t at[3];
    if (BALL_forecastPosition(60, 1, at) == 2 &&
        (std::abs(at[0]) > Field.halfWidth || std::abs(at[2]) > Field.halfLength))
        return;
    const int32_t out = ahead(Ball.forecast.firstOutOffset);
    if (out >= 0 && out <= 60) return;
    // The landing: a ground touch in the first 45 ticks allows a bounce, then
    // the first tick from 45 on the ground (or the forecast's end).
    int32_t bounce = 0, n = 0;
    uint32_t recFlags = 0;
    for (; n < 45; ++n)
        if (BALL_forecastPositionFlags(n, 1, at, &recFlags) == 2 && (recFlags & BALLREC_BOUNCE)) bounce = 1;
    int32_t point[3];
    BALL_forecastPosition(44, 1, point);
    for (n = 45; BALL_forecastPosition(n, 1, at) == 2; ++n) {
        point[0] = at[0], point[1] = at[1], point[2] = at[2];
        if (at[1] <= 0) break;
    }
    if (n > 45 && point[1] > 0) --n;  // the forecast ended: its last tick
    PLAYER *receiver = EVALBALL_findBestReceiverForLob(player, point, n, receiverParameter);
    if (clear) Team[0].backPass = Team[1].backPass = 0;
    if (receiver && receiver->role == 0 && clear) {
        BALL_setDribblePossessor(receiver);
        BALL_initiateMotionGoalieAdjustment(player, spin);
        return;
    }
    // The receiver sets up for a high ball; where he cannot get there in
    // time he takes it as a ground pass, as every other kick to a receiver
    // plans it (planning both would set him up twice).  The plans read the
    // ball as coming from the kicker: a ball nobody played (no kicker) gets
    // no plan.
    const bool plan = receiver && player;
    const int32_t high = plan ? PLANB_executeStandingHighPass(player, receiver, point, &n, &bounce, 0) : 0;
    if (plan && !high) PLANB_executeGroundPass(player, receiver, point, &n);
    int32_t height[3] = {0, 0, 0};
    BALL_forecastPosition(n, 1, height);
    const uint32_t kickFlags = static_cast<uint32_t>(flags);
    if (height[1] < 64) {
        if (Ball.pos[1] < 7 || (Ball.curFlags & BALLREC_ROLLING)) BALL_initiateMotionRolling(player, point, n, kickFlags);
        else BALL_initiateMotionTargetTime(player, point, n, spin, kickFlags, 1, 0.0f);
    } else {
        BALL_initiateMotionTargetTime(player, point, n, spin, kickFlags, bounce, 0.0f);
    }
    if (receiver) {
        PLAYER_notifyReceiver(receiver);
        GOALIEDATA_SetPredictedBallReceiveInfo(receiver, point, n);
    }
}
