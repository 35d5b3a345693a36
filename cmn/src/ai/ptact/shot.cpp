// Shot aiming: good shots beside the goalkeeper, lobs over a charging one,
// bad shots drawn from the side's difficulty; the final direction of a
// computer shot and the shot event's position and quality bits.
#include "cmn/src/ai/ptact/shot.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/tacticstubs.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/print.h"

// Picks the aim point and power of a computer shot and classifies the shot for its event. A bad
// shot is drawn first, and only when that draw fails is a good one aimed away from the keeper; the
// execution step then turns the target into a lob or a driven shot. This variable carries the
// quality from TACTIC_updateShotQuality to TACTIC_modifyShotModifier, which clears it, so the
// judgement has to come before the modifier is taken.
int32_t gShotQuality;

namespace {

constexpr int32_t GOAL_HALF = 192, GOAL_WIDTH = 384, CROSSBAR = 128;

int32_t absi(int32_t v) { return v < 0 ? -v : v; }

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The direction from `from` to `to`.
int32_t direction(const int32_t *from, const int32_t *to) {
    DISTANGLE rec;
    AIMATH_getXZAngle(from, to, &rec);
    return rec.angle;
}

// The opposing goalkeeper's distance record slot, -1 without one.
const PLAYER *opposingKeeper(const PLAYER *player) { return player->side->opponent->goalie; }

// A missing keeper or a slot outside the table counts as infinitely far, so the closeness tests
// fail without a separate check.
int32_t keeperDist(const PLAYER *player) {
    const PLAYER *k = opposingKeeper(player);
    return k && k->slot >= 0 && k->slot < TEAM_PLAYERS ? rivalDist[k->slot].dist : INT32_MAX;
}

int32_t nearestOpponentDist(const PLAYER *player) {
    const PLAYER *n = SPATIAL_nearestOpponent(player);
    return n && n->slot >= 0 && n->slot < TEAM_PLAYERS ? rivalDist[n->slot].dist : INT32_MAX;
}

// The bad-shot percentage grows with the lead while most of the match is
// still to play.
constexpr float LEAD_SHARE[5] = {0.05f, 0.25f, 0.5f, 0.65f, 0.85f};

}  // namespace

float TACTIC_calcShotTargetPower(PLAYER *player, int32_t *target, int32_t oneTimer) {
    // This default reaches the caller when TACTIC_doGoodShot leaves the power alone, as it does
    // for a low ball with the keeper within 200 units.
    float power = 0.5f;
    TACTIC_doGoodShot(player, target, &power, oneTimer);
    target[2] = TACTIC_attackedGoalZ(player);
    return power;
}

// Target and power are in and out: some paths leave the height or the power as passed, so the
// caller should set both first.
void TACTIC_doGoodShot(PLAYER *player, int32_t *target, float *power, int32_t oneTimer) {
    const int32_t g = TACTIC_attackedGoalZ(player);
    target[2] = g;
    const int32_t h = TACTIC_ballHeight();
    int32_t rating = TACTIC_rating(player, RATING_SHOOTING);
    if (h >= 113) {
        *power = nearestOpponentDist(player) < 400 ? 0.48f : 0.8f;
        rating = TACTIC_rating(player, RATING_HEADING);
    }
    if (gGoalie) {
        const int32_t right[3] = {GOAL_WIDTH, 0, g}, left[3] = {-GOAL_WIDTH, 0, g};
        const int32_t toKeeper = direction(Ball.pos, PLAYER_position(gGoalie));
        // Angular gaps between the keeper and points 384 units either side of the middle. The shot
        // goes to the side with the wider gap; a difference of 1 counts as level.
        const int32_t gR = absi(TACTIC_fold(direction(Ball.pos, right) - toKeeper));
        const int32_t gL = absi(TACTIC_fold(direction(Ball.pos, left) - toKeeper));
        int32_t side;
        if (gR + 1 < gL) {
            side = -1;
        } else if (gL + 1 < gR) {
            side = 1;
        } else {
            // Level with the middle: against the goalkeeper's movement (a
            // weaker player sometimes reads the ball's instead).
            const int32_t keeperVx = gGoalie->actor ? gGoalie->actor->velX : 0;
            const int32_t v = rating < 5 && (simrand() & 3) != 1 ? Ball.vel[0] : keeperVx;
            side = v > 0 ? -1 : v < 0 ? 1 : 0;
        }
        target[1] = 0;
        // Gives x 172, or 138 for a one-timer, both inside the post at 192.
        target[0] = side * static_cast<int32_t>(static_cast<float>(GOAL_WIDTH) * (oneTimer ? 0.36f : 0.45f));
    }
    if (h < 112) {
        // This close, the low corner chosen above and the incoming power stand.
        if (keeperDist(player) < 201) {
            if (gGoalie) return;
            target[0] = 0;
            *power -= 0.1f;
            return;
        }
        // Aims at half the crossbar height, 64, with a little less than the distance-based power.
        target[1] = CROSSBAR / 2;
        *power = clampf(TACTIC_calcPowerFromDistHeightDribble(player, target) - 0.15f, 0.0f, 1.0f);
    }
    if (!gGoalie) {
        target[0] = 0;
        *power -= 0.1f;
    }
}

// Power rises gently with distance from the next touch: 0.85 at 0, 0.88 at 1000, 0.94 at 3000, and
// full from 5000.
float TACTIC_calcPowerFromDistHeightDribble(PLAYER *player, const int32_t *target) {
    int32_t t[3];
    std::memcpy(t, DRIBBLE_getNextTouchCoord(player), 3 * sizeof(int32_t));
    const int32_t d = roughhypot(target[0] - t[0], target[2] - t[2]);
    return clampf(static_cast<float>(d - 1000) * 0.03f / 1000.0f + 0.88f, 0.0f, 1.0f);
}

void TACTIC_executeShot(PLAYER *player, int32_t *target, int32_t, float power) {
    // The raised height is written back into the caller's array.
    if (target[1] < 0) target[1] = 1;
    int32_t t[3];
    std::memcpy(t, DRIBBLE_getNextTouchCoord(player), 3 * sizeof(int32_t));
    const int32_t a = direction(t, target);
    // A lob uses its own fixed power and ignores the one passed in.
    if (TACTIC_shouldDoLobShot(player)) DRIBBLE_setupLobShot(player, a, 0.3f);
    else DRIBBLE_setupShot(player, a, 0, 0, power);
}

// Reads the keeper as roster entry 0 and his distance as table entry 0. A lob needs him charging
// and 300 to 500 units away, a roll of at most 30, and at least 600 units from the next touch to
// the goal.
int32_t TACTIC_shouldDoLobShot(PLAYER *player) {
    const TEAM *them = player->side->opponent;
    const PLAYER *keeper = them->playerCount > 0 ? them->roster[0] : nullptr;
    if (!keeper || keeper->task != TACTIC_TASK_GOALIECHARGE) return 0;
    if (rivalDist[0].dist < 300 || rivalDist[0].dist > 500) return 0;
    if (AIMATH_randNumInRange(0, 100) > 30) return 0;
    int32_t t[3];
    std::memcpy(t, DRIBBLE_getNextTouchCoord(player), 3 * sizeof(int32_t));
    const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
    DISTANGLE rec;
    return get_distance(t, goal, &rec) >= 600 ? 1 : 0;
}

// Returns 1 with target and power set for a miss. On 0 only the target's z has been written, so
// the caller must still aim a good shot.
int32_t TACTIC_doBadShot(PLAYER *player, int32_t p, int32_t *target, float *power, int32_t) {
    const int32_t r = AIMATH_randNumInRange(0, 100);
    target[2] = TACTIC_attackedGoalZ(player);
    if (gIsBreakAway && !gGoalie) return 0;
    const int32_t side = player->team & 1;
    const int32_t lead = AIstats.goals[side] - AIstats.goals[1 - side];
    const float elapsed = GAME_matchFraction();
    // Moves p part of the way to 100: 20 with a lead of two becomes 20 + 80 * 0.5 = 60. Leads
    // above four use the last share, and a side that is behind keeps p.
    if (lead >= 0 && elapsed < 0.9f)
        p = static_cast<int32_t>(static_cast<float>(p) + static_cast<float>(100 - p) * LEAD_SHARE[lead < 4 ? lead : 4]);
    PRINT_alert("CPU_BAD_SHOT_PER = %d \n", static_cast<int>(p));
    // With no keeper in goal the chance drops to a quarter.
    if (!(gGoalie ? r < p : r < p / 4)) return 0;
    const int32_t q = AIMATH_randNumInRange(0, 100);
    // A distance of at most 600 also proves that the keeper exists, so his position can be read
    // below.
    if (keeperDist(player) <= 600) {
        target[1] = 0;
        if (q < 40) {
            // Lands 10 to 88 units outside the post, at x 202 to 280; the other side mirrors this
            // range.
            target[0] = GOAL_HALF + 2 * q + 10;
            *power = 0.6f;
        } else if (q >= 80) {
            // Plays the ball softly straight at the keeper, with his own depth as the target.
            const int32_t *k = PLAYER_position(opposingKeeper(player));
            target[0] = k[0];
            target[2] = k[2];
            *power = 0.3f;
        } else {
            target[0] = -GOAL_HALF - 2 * (q - 40) - 10;
            *power = 0.6f;
        }
    } else {
        // From farther out the miss goes at crossbar height and harder.
        target[1] = CROSSBAR;
        if (q < 45) {
            target[0] = GOAL_HALF + 2 * q + 10;
            *power = 0.9f;
        } else if (q < 90) {
            target[0] = -GOAL_HALF - 2 * (q - 40) - 10;
            *power = 0.9f;
        } else {
            // This case may still land between the posts, since x is drawn from the goal width
            // plus q on either side.
            target[0] = AIMATH_randNumInRange(-GOAL_HALF - q, GOAL_HALF + q);
            *power = 1.2f;
        }
    }
    return 1;
}

int32_t TACTIC_calcShotAngleAssistance(PLAYER *player, int32_t contactAngle) {
    // Runs before the shot choice, which reads shared state such as gGoalie.
    TACTIC_initFindOption(player);
    const int32_t g = TACTIC_attackedGoalZ(player);
    int32_t target[3] = {0, 0, g};
    float power = 0.5f;
    const int32_t percent = DIFFICULTY_getParameterTeamSimRank(DIFF_CPU_BAD_SHOT_PERCENT, player->team);
    if (!TACTIC_doBadShot(player, percent, target, &power, 0)) TACTIC_doGoodShot(player, target, &power, 0);
    // Only the target's x is used, on the goal line; the power and any other depth are dropped.
    const int32_t aim[3] = {target[0], 0, g};
    const int32_t a = direction(Ball.pos, aim);
    // An aim within 85 units, about 30 degrees, of the contact angle is kept. Otherwise the same
    // spot on the other side of the goal is taken, without a second check.
    if (absi(TACTIC_fold(a - contactAngle)) <= 85) return a;
    const int32_t mirrored[3] = {-target[0], 0, g};
    return direction(Ball.pos, mirrored);
}

// The result indexes POSITION_BITS: 2 for long or very narrow, 1 for close and central, 3 for
// open, 0 for none of these.
int32_t TACTIC_updateShotPosition(PLAYER *player) {
    const int32_t *at = PLAYER_position(player);
    const int32_t g = TACTIC_attackedGoalZ(player);
    const int32_t goal[3] = {0, 0, g};
    DISTANGLE rec;
    const int32_t d = get_distance(at, goal, &rec);
    const int32_t x = absi(at[0]), dz = absi(g - at[2]);
    // At x 900 and 250 from the goal line, d is about 934 and 3 * 250 is less than 900, so the
    // shot counts as 2.
    if (d >= 2001 || (d >= 801 && 3 * dz < x)) return 2;
    if (d < 1000 && x < dz) return 1;
    return AICNTRL_getPlayerOpenFactor(player, direction(at, goal)) > 0.5f ? 3 : 0;
}

// The goalkeeper's save decision passes its difficulty of 0 to 100 as time, so the limit of 41 is
// on that scale there.
int32_t TACTIC_updateShotQuality(const int32_t *point, int32_t time, int32_t saving) {
    const BALLFORECAST &fc = Ball.forecast;
    int32_t q = 0;
    if (absi(point[0]) > GOAL_HALF + 200) q = 3;
    else if (fc.goalOffset != -1 && BALL_getForecastRecordFromTime(&fc, fc.goalOffset - Ball.forecastClock) >= 0) q = 2;
    else if (saving == 0 && time >= 41 && absi(point[0]) < GOAL_HALF - 16) q = 1;
    gShotQuality = q;
    return q;
}

// The bits are added to those already set, and the masks keep both indices inside their four-entry
// tables.
void TACTIC_modifyShotModifier(uint32_t *modifier, PLAYER *player) {
    static constexpr uint32_t POSITION_BITS[4] = {0, SHOTBIT_CENTRAL, SHOTBIT_LONG, SHOTBIT_OPEN};
    static constexpr uint32_t QUALITY_BITS[4] = {0, SHOTBIT_QUALITY1, SHOTBIT_QUALITY2, SHOTBIT_QUALITY3};
    *modifier |= POSITION_BITS[TACTIC_updateShotPosition(player) & 3];
    *modifier |= QUALITY_BITS[gShotQuality & 3];
    // Cleared so that the next shot does not inherit this one's quality.
    gShotQuality = 0;
}
