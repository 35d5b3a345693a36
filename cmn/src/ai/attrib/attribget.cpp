// The values derived from the converted ratings and the side's difficulty
// level; see attrib.h.
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mathematics/solve.h"
#include "core/intmath.h"

namespace {

// Turns a player's rating bytes, or his side's difficulty level, into the distances, times, speeds
// and percentages of play. Most getters name an attribute and two end values, and line or
// levelLine places the rating or level between them in 16.16; the whole variants then drop the
// fraction. Nothing is cached: ratings, difficulty, Ball and Field are read at the call, so the
// rating rows must be filled beforehand. Units matter throughout, since plain and 16.16 values
// share the type int32_t.
constexpr int32_t ONE = 0x10000;

// Shifting as unsigned avoids a signed shift of negative values, which
// AIATTRIB_getWinHeaderPercent passes. Input must fit 16 signed bits, or the upper bits are lost.
int32_t fixed(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 16); }
// The shift rounds down, not toward zero: 3.5 gives 3, but -0.5 gives -1.
int32_t whole(int32_t v) { return v >> 16; }

int32_t rating(const PLAYER *p, int32_t attribute) { return p && p->ratings ? p->ratings[attribute] : 0; }

// The 16.16 line from y0 at rating 0 to y1 at rating 6, at the player's
// rating of the attribute (y0 and y1 in the caller's units).
int32_t line(const PLAYER *p, int32_t attribute, int32_t y0, int32_t y1) {
    return AIMATH_linearInterpolate(0, fixed(6), y0, y1, fixed(rating(p, attribute)));
}
int32_t wholeLine(const PLAYER *p, int32_t attribute, int32_t y0, int32_t y1) {
    return whole(line(p, attribute, fixed(y0), fixed(y1)));
}
// Each array is one output's own line, its value at rating 0 and then at rating 6. With {384, 288}
// and {432, 336}, rating 3 gives 336 and 384. Both output pointers are written without a test.
void wholePair(const PLAYER *p, int32_t attribute, const int32_t (&a)[2], const int32_t (&b)[2], int32_t *first,
               int32_t *second) {
    *first = wholeLine(p, attribute, a[0], a[1]);
    *second = wholeLine(p, attribute, b[0], b[1]);
}

// A missing team counts as level 0; a stored level is passed on without a range check.
int32_t level(const TEAM *team) { return team ? team->difficulty : 0; }
int32_t levelLine(const TEAM *team, int32_t y0, int32_t y1) {
    // Levels 0 and 3 give y0 and y1. For 480 to 60 each level takes off 140, so level 1 gives 340.
    return whole(AIMATH_linearInterpolate(0, fixed(3), fixed(y0), fixed(y1), fixed(level(team))));
}

// base + step x speed rating in single precision, truncated to 16.16.
int32_t speedCap(const PLAYER *p, float base, float step) {
    // The slowed cap comes before the rating and is the same 4.0 for normal and sprint speed.
    // Otherwise rating 6 gives about 5.6 normal and 8.4 sprint.
    if (p && (p->flags & PLAYERFLAG_SLOWED)) return 4 * ONE;
    const float v = base + step * static_cast<float>(rating(p, AIATTR_SPEED));
    return static_cast<int32_t>(v * 65536.0f);
}

// value / 100 x each of the two percentage lines, all 16.16.
void percentOf(const PLAYER *p, int32_t value, int32_t *low, int32_t *high) {
    // Dividing before multiplying keeps the intermediate small; value times 120 would soon leave
    // the 16.16 range. At ball control 0 a value of 500.0 gives 500.0 and 550.0.
    const int32_t hundredth = fixeddiv(value, fixed(100));
    *low = fixmul(hundredth, line(p, AIATTR_BALL_CONTROL, fixed(100), fixed(120)));
    *high = fixmul(hundredth, line(p, AIATTR_BALL_CONTROL, fixed(110), fixed(140)));
}

}  // namespace

int32_t AIATTRIB_getNormMaxSpeed(const PLAYER *p) { return speedCap(p, 5.0f, 0.1f); }
int32_t AIATTRIB_getSprintMaxSpeed(const PLAYER *p) { return speedCap(p, 7.2f, 0.2f); }
int32_t AIATTRIB_getMass(const PLAYER *p) { return wholeLine(p, AIATTR_STRENGTH, 70, 110); }
int32_t AIATTRIB_getReactionDelay(const PLAYER *p) { return wholeLine(p, AIATTR_SPEED, 5, 15); }
int32_t AIATTRIB_getStripLaunchDist(const PLAYER *p) { return wholeLine(p, AIATTR_AGGRESSION, 480, 800); }
int32_t AIATTRIB_getStandDistForFlank(const PLAYER *p) { return wholeLine(p, AIATTR_AGGRESSION, 80, 240); }
int32_t AIATTRIB_getShotDist(const PLAYER *p) { return wholeLine(p, AIATTR_SHOOTING, 1440, 3840); }

void AIATTRIB_getExtraBallRollDist(const PLAYER *p, int32_t *first, int32_t *second) {
    wholePair(p, AIATTR_TACKLING, {384, 288}, {432, 336}, first, second);
}
void AIATTRIB_getShotAngleError(const PLAYER *p, int32_t *first, int32_t *second) {
    wholePair(p, AIATTR_SHOOTING, {0, 0}, {36, 16}, first, second);
}
void AIATTRIB_getPassAngleError(const PLAYER *p, int32_t *first, int32_t *second) {
    wholePair(p, AIATTR_PASSING, {11, 0}, {20, 9}, first, second);
}
void AIATTRIB_getHeadAngleError(const PLAYER *p, int32_t *first, int32_t *second) {
    wholePair(p, AIATTR_HEADING, {11, 0}, {20, 9}, first, second);
}
void AIATTRIB_getFreeKickAfterTouch(const PLAYER *p, int32_t *first, int32_t *second) {
    wholePair(p, AIATTR_SHOOTING, {1000, 6000}, {3000, 8000}, first, second);
}
void AIATTRIB_getGoalieReactionDelayFK(const PLAYER *p, int32_t *first, int32_t *second) {
    wholePair(p, AIATTR_SKILLS, {6, 2}, {12, 6}, first, second);
}

int32_t AIATTRIB_getMoveWithBallPercentSpeedDrop(const PLAYER *p) {
    return line(p, AIATTR_BALL_CONTROL, fixed(20), fixed(10));
}
// Both ends are equal, so the result is 0.5 at every rating.
int32_t AIATTRIB_getAcceleration(const PLAYER *p) { return line(p, AIATTR_SPEED, ONE / 2, ONE / 2); }
int32_t AIATTRIB_getAutoShieldSuccessPercent(const PLAYER *p) { return wholeLine(p, AIATTR_TACKLING, 100, 90); }
int32_t AIATTRIB_getShieldSuccessPercent(const PLAYER *p) { return wholeLine(p, AIATTR_TACKLING, 90, 50); }
// The end values are plain ticks over a 16.16 rating: the slope truncates
// to 6 ticks a step.
int32_t AIATTRIB_getHumanMaxKickPowerTime(const PLAYER *p) { return line(p, AIATTR_BALL_CONTROL, 20, 60); }
int32_t AIATTRIB_getBallControl(const PLAYER *p) { return rating(p, AIATTR_BALL_CONTROL); }

int32_t AIATTRIB_getGoalieChargeCircleRadius(const PLAYER *goalie, const int32_t *position) {
    const int32_t *at = PLAYER_position(goalie);
    // Only elements 0 and 2 enter the distance, so height is ignored. Both the goalkeeper and the
    // position must be present, as neither is tested here.
    const int32_t d = roughhypot(position[0] - at[0], position[2] - at[2]);
    return d / 2 + wholeLine(goalie, AIATTR_AGGRESSION, 768, 256);
}

int32_t AIATTRIB_getWinHeaderPercent(const PLAYER *p1, const PLAYER *p2) {
    const int32_t difference = rating(p1, AIATTR_HEADING) - rating(p2, AIATTR_HEADING);
    // The difference of two ratings runs from -6 to 6, hence the negative lower end. Equal ratings
    // give 50, and the extremes 5 and 95, so neither player is ever certain within the rating
    // range.
    return whole(AIMATH_linearInterpolate(fixed(-6), fixed(6), fixed(5), fixed(95), fixed(difference)));
}

int32_t AIATTRIB_getTackleSuccessRate(const PLAYER *p, int32_t x) {
    const int32_t atThree = line(p, AIATTR_TACKLING, 0, fixed(10));
    const int32_t atZero = line(p, AIATTR_TACKLING, fixed(30), fixed(90));
    // Interpolates twice: the rating first sets the rates at x = 0 and x = 3, then x picks a point
    // between them. Rating 0 runs from 30 to 0, so x = 1 gives 20, while x = 4 would give -10 and
    // is returned as 0.
    const int32_t v = AIMATH_linearInterpolate(0, fixed(3), atZero, atThree, fixed(x));
    return v < 0 ? 0 : whole(v);
}

int32_t AIATTRIB_getStandDist(const PLAYER *p, int32_t distance, int32_t wide) {
    const int32_t factor = wide ? line(p, AIATTR_AGGRESSION, fixed(20), fixed(40))
                                : line(p, AIATTR_AGGRESSION, fixed(10), fixed(20));
    // The factor is a percentage of distance: at aggression 0, a distance of 200 gives 20, or 40
    // when wide. The distance must stay below 32768 to fit 16.16.
    return whole(fixmul(fixeddiv(fixed(distance), fixed(100)), factor));
}

int32_t AIATTRIB_getPositioningError(const PLAYER *p, const int32_t *position) {
    const int32_t error = line(p, AIATTR_POSITIONING, fixed(40), fixed(15));
    // A missing player or side is treated as end 0, which puts the goal at -halfLength.
    const bool plusEnd = p && p->side && p->side->end != 0;
    const int32_t goal[3] = {0, 0, plusEnd ? Field.halfLength : -Field.halfLength};
    DISTANGLE rough;
    const int32_t d = getroughdist(position, goal, &rough);
    // The error is a percentage of the distance, 40 at rating 0 and falling with better
    // positioning: 1000 away at rating 0 gives 400.
    return whole(fixmul(fixeddiv(fixed(d), fixed(100)), error));
}

void AIATTRIB_getDekeMagnitude(const PLAYER *p, int32_t value, int32_t *low, int32_t *high) {
    percentOf(p, value, low, high);
}

void AIATTRIB_getDekeDuration(const PLAYER *p, int32_t value, int32_t *low, int32_t *high) {
    // percentOf works in 16.16, so the whole duration is widened here and both results are
    // narrowed again below.
    percentOf(p, fixed(value), low, high);
    *low = whole(*low);
    *high = whole(*high);
}

void AIATTRIB_getGoalieReactionDelay(const PLAYER *goalie, int32_t *first, int32_t *second) {
    int32_t a = line(goalie, AIATTR_SKILLS, fixed(3), fixed(1));
    int32_t b = line(goalie, AIATTR_SKILLS, fixed(7), fixed(6));
    const TEAM *team = goalie ? goalie->side : nullptr;
    const bool human = team && team->humanCount != 0;
    const int32_t lvl = level(team);
    // Only a side without human players gets the halved delays, and only at level 3.
    if (!human && lvl == 3) {
        a /= 2;
        b /= 2;
    }
    const int32_t goalZ = team && team->end == 1 ? Field.halfLength : -Field.halfLength;
    // The distance is that of the ball, not of the goalkeeper, from the goal line's centre; 48
    // units make one yard.
    const int32_t yards = fixeddiv(fixed(roughhypot(Ball.pos[0], Ball.pos[2] - goalZ)), fixed(48));
    static const int32_t HUMAN[4] = {20, 20, 25, 30}, COMPUTER[4] = {10, 10, 25, 35};
    const int32_t *divisors = human ? HUMAN : COMPUTER;
    // A level outside 0 to 3 uses the entry for level 2, which keeps the index inside the table.
    const int32_t divisor = divisors[lvl >= 0 && lvl <= 3 ? lvl : 2];
    int32_t f = fixeddiv(yards, fixed(divisor));
    // Without this cap a distant ball would lengthen the delay beyond its rating value. For a
    // human side at level 0, a ball 480 units away is 10 yards, so f is 0.5 and skills 0 gives 1
    // and 3.
    if (f > ONE) f = ONE;
    *first = whole(fixmul(f, a));
    *second = whole(fixmul(f, b));
}

int32_t AIDIFFICULTY_getSeekBallBeatenByOpponentDist(const TEAM *team) { return levelLine(team, 0, 160); }
int32_t AIDIFFICULTY_getSeekBallMarkDist(const TEAM *team) { return levelLine(team, 320, 160); }
int32_t AIDIFFICULTY_getCommitToTackleTime(const TEAM *team) { return levelLine(team, 480, 60); }
int32_t AIDIFFICULTY_getIncreaseTacklePotTime(const TEAM *team) { return levelLine(team, 420, 60); }
int32_t AIDIFFICULTY_getMarkBallOppIntrudeDist(const TEAM *team) { return levelLine(team, 480, 160); }
int32_t AIDIFFICULTY_getTackleMaximumShieldTime(const TEAM *) { return 0; }

int32_t AIDIFFICULTY_getPunchDistMultiplier(const TEAM *team) {
    switch (level(team)) {
    case 0:
    case 1: return ONE / 2;
    // 45875 and 39321 are 0.7 and 0.6 times 65536 with the fraction dropped.
    case 3: return 45875;
    default: return 39321;
    }
}
