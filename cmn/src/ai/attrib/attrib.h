// Player attributes: the database ratings of both sides converted once per
// match into small integers (0 to 6), and the values derived from them.
//
// Every derived value is a straight line over the rating between two end
// values (AIMATH_linearInterpolate in 16.16, not clamped, so a rating outside
// 0 .. 6 extrapolates); "whole" values are the 16.16 result shifted down.
// A player without ratings counts as rating 0 throughout.
#pragma once
#include <cstdint>

#include "cmn/src/ai/attrib/difficulty.h"

struct PLAYER;
struct TEAM;

enum { AIATTRIB_TEAMS = 2, AIATTRIB_PLAYERS = 16, AIATTRIB_COUNT = 13 };

// Converted rating bytes, in the order of the configuration key suffixes.
enum {
    AIATTR_AWARENESS,
    AIATTR_BALL_CONTROL,
    AIATTR_FITNESS,
    AIATTR_HEADING,
    AIATTR_PASSING,
    AIATTR_SHOOTING,
    AIATTR_SPEED,
    AIATTR_STRENGTH,
    AIATTR_TACKLING,
    AIATTR_AGGRESSION,
    AIATTR_POSITIONING,
    AIATTR_SKILLS,
    AIATTR_STAR,  // 1 when speed, passing or shooting is 5 or more
};

// Side x roster index x attribute; a player's rating pointer is his row.
extern uint8_t g_AIAttributes[AIATTRIB_TEAMS][AIATTRIB_PLAYERS][AIATTRIB_COUNT];

// A database rating (0 to 15) as 0 .. 6: 3 and below give 0, 9 and above 6.
int32_t AIATTRIB_convertRating(int32_t rating);
// Fills the side's rows from the database records of its match team
// information; "CHEAT_EQUAL_TEAM_STATS" takes every rating as 5.  A slot
// without a record converts as rating 0.
void AIATTRIB_initRosterValues(int32_t side);
// For each of the side's roster records: the body build class goes from the
// database record into the match statistics; with clear, the injury kind
// and length bytes of the statistics flags are cleared.
void AIATTRIB_resetRosterValues(int32_t side, int32_t clear);
void AIATTRIB_computeRosterValues(int32_t side, int32_t clear);
// Debug override: with "HOME_TEAM_ATTRIB" (or "AWAY_TEAM_ATTRIB") set, every
// player of that side takes the "HOME_TEAM_<attribute>" values (-1 leaves
// one alone).
void AIATTRIB_setDebugRosterValues();

// One rating each: 16.16 speeds (4.0 for a slowed player), the rest as
// listed (whole unless said otherwise).
int32_t AIATTRIB_getNormMaxSpeed(const PLAYER *p);
int32_t AIATTRIB_getSprintMaxSpeed(const PLAYER *p);
int32_t AIATTRIB_getMass(const PLAYER *p);
int32_t AIATTRIB_getReactionDelay(const PLAYER *p);
int32_t AIATTRIB_getStripLaunchDist(const PLAYER *p);
int32_t AIATTRIB_getStandDistForFlank(const PLAYER *p);
int32_t AIATTRIB_getShotDist(const PLAYER *p);
void AIATTRIB_getExtraBallRollDist(const PLAYER *p, int32_t *first, int32_t *second);
void AIATTRIB_getShotAngleError(const PLAYER *p, int32_t *first, int32_t *second);
void AIATTRIB_getPassAngleError(const PLAYER *p, int32_t *first, int32_t *second);
void AIATTRIB_getHeadAngleError(const PLAYER *p, int32_t *first, int32_t *second);
void AIATTRIB_getFreeKickAfterTouch(const PLAYER *p, int32_t *first, int32_t *second);
void AIATTRIB_getGoalieReactionDelayFK(const PLAYER *p, int32_t *first, int32_t *second);
int32_t AIATTRIB_getMoveWithBallPercentSpeedDrop(const PLAYER *p);  // 16.16
int32_t AIATTRIB_getAcceleration(const PLAYER *p);                  // 16.16
int32_t AIATTRIB_getAutoShieldSuccessPercent(const PLAYER *p);
int32_t AIATTRIB_getShieldSuccessPercent(const PLAYER *p);
int32_t AIATTRIB_getHumanMaxKickPowerTime(const PLAYER *p);  // ticks
int32_t AIATTRIB_getBallControl(const PLAYER *p);

// Half the rough distance from the goalkeeper to the position, plus a reach
// that shrinks with aggression.
int32_t AIATTRIB_getGoalieChargeCircleRadius(const PLAYER *goalie, const int32_t *position);
// The chance in per cent that p1 wins a header against p2.
int32_t AIATTRIB_getWinHeaderPercent(const PLAYER *p1, const PLAYER *p2);
// Per cent, from the tackling rating at x = 0 down to x = 3 (whole); never
// below 0.
int32_t AIATTRIB_getTackleSuccessRate(const PLAYER *p, int32_t x);
int32_t AIATTRIB_getStandDist(const PLAYER *p, int32_t distance, int32_t wide);
// The error of a position, growing with its rough distance from the goal
// the player's side defends (at +z for a non-zero end).
int32_t AIATTRIB_getPositioningError(const PLAYER *p, const int32_t *position);
// value / 100 x the low and high percentages: 16.16 in and out.
void AIATTRIB_getDekeMagnitude(const PLAYER *p, int32_t value, int32_t *low, int32_t *high);
// The same in whole numbers.
void AIATTRIB_getDekeDuration(const PLAYER *p, int32_t value, int32_t *low, int32_t *high);
// Whole ticks, scaled down while the ball is near the goalkeeper's goal.
void AIATTRIB_getGoalieReactionDelay(const PLAYER *goalie, int32_t *first, int32_t *second);

// The side's difficulty level (0 to 3) instead of a rating.
int32_t AIDIFFICULTY_getSeekBallBeatenByOpponentDist(const TEAM *team);
int32_t AIDIFFICULTY_getSeekBallMarkDist(const TEAM *team);
int32_t AIDIFFICULTY_getCommitToTackleTime(const TEAM *team);
int32_t AIDIFFICULTY_getIncreaseTacklePotTime(const TEAM *team);
int32_t AIDIFFICULTY_getMarkBallOppIntrudeDist(const TEAM *team);
int32_t AIDIFFICULTY_getTackleMaximumShieldTime(const TEAM *team);
// 16.16: 0.5 at levels 0 and 1, 0.6 at 2 and any other, 0.7 at 3.
int32_t AIDIFFICULTY_getPunchDistMultiplier(const TEAM *team);
