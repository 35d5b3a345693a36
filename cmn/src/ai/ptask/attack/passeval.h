// Pass evaluation: to whom and to which point a ground pass goes, and
// whether it is safe.  Shared by the assisted pass of a human ball carrier
// and the computer's option search.  It reads the carrier's distance tables
// (mateDist, rivalDist) that the option set-up filled.
//
// Positions are integer world units (x, y, z), angles 1024 to the turn
// (0 along +z, 256 along +x), times in ticks.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/planar.h"

struct PLAYER;

// One candidate receiver and the pass to him: 10 words.
struct PASSOPTION {
    int32_t open;           // 1 when the gap is at least 86
    int32_t opponentDist;   // receiver to his nearest opponent
    int32_t touchlineDist;  // receiver to the nearer touchline
    PLAYER *receiver;       // set by the caller
    PLAYER *opponent;       // the receiver's nearest opponent
    int32_t targetX, targetZ;
    int32_t runTime;        // ticks the receiver needs to reach the target
    int32_t passDist;       // passer to the target
    int32_t gap;            // free angle on the tighter side, 0 .. 171
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PASSOPTION) == 10 * 4);
#endif

enum { PASSEVAL_TARGETS = 9, PASSEVAL_MAXGAP = 171, PASSEVAL_OPENGAP = 86, PASSEVAL_MAXSHIFT = 28 };

// ---------------------------------------------------------------- geometry

// Clamps x then z to margin inside the touchlines and goal lines, the lower
// bound applied first.
void PASSEVAL_keepInField(int32_t *x, int32_t *z, int32_t margin);
// 1 when the point lies strictly more than 200 (margin) inside every line.
int32_t passeval_awayFromSidelines(const int32_t *position);
int32_t PASSEVAL_isAwayEnoughFromSideline(const int32_t *position, int32_t margin);
// Exact distances between actors, and from an actor to a point.
int32_t PASSEVAL_playerDist(const PLAYER *a, const PLAYER *b);
int32_t passeval_playerDistPoint(const PLAYER *player, int32_t x, int32_t z);
// 1 when the receiver lies between min and max distance (rough, from the
// passer's next touch while he dribbles) within limit of direction; an
// outfield passer also needs the z distance to be at most 0.7 x max.
int32_t PASSEVAL_playerInPassRange(const PLAYER *passer, const PLAYER *receiver, int32_t maxDist, int32_t minDist,
                                   int32_t direction, int32_t limit);
// *difference := folded difference (0 .. 512) between the passer's angle to
// the position and direction; 1 when it is below limit.
int32_t passeval_insideAngleLimit(const PLAYER *passer, const int32_t *position, int32_t limit, int32_t direction,
                                  int32_t *difference);

// ---------------------------------------------------------------- options

// Fills each record's target, shifted toward the open side of the
// receiver's direction, with run time, nearest opponent and gap.  Returns count.
int32_t PASSEVAL_considerOptions(const PLAYER *passer, PASSOPTION *options, int32_t count);
int32_t PASSEVAL_considerOptionsAngle(const PLAYER *passer, PASSOPTION *options, int32_t count,
                                      const DISTANGLE *mates, const DISTANGLE *rivals);

// ---------------------------------------------------------------- safety

// Exact distance over the actor's normal top speed, whole ticks (0x7FFF
// when he cannot run).
int32_t PASSEVAL_getRunTime(const PLAYER *player, const int32_t *point);
// A target within 200 of a line fails.  r := the nearest opponent's run
// time to the target less time: safe when r >= margin, or with invert when
// r <= margin.
int32_t PASSEVAL_checkSafeReceive(const PLAYER *receiver, const int32_t *target, int32_t time, int32_t margin,
                                  int32_t invert);
// Unsafe (result invert) when an opponent nearer than d lies within the
// cone intatan(8t, d) of the pass direction; else !invert.
int32_t PASSEVAL_checkSafeGroundPass(const PLAYER *passer, const PLAYER *receiver, const int32_t *target, int32_t d,
                                     int32_t t, const DISTANGLE *rivals, int32_t invert);
// Both tests for one target, the time (max of run and flight) written out;
// the cone time is halved for a receiver in his attacking third.  The low
// speed is not used; a ball speed of 0 or less counts as 1.
int32_t passeval_checkPassToTarget(const PLAYER *passer, const PLAYER *receiver, const int32_t *target,
                                   int32_t lowSpeed, int32_t speed, int32_t *time, int32_t invert);

// ---------------------------------------------------------------- tuning

// The receiver's nine candidate points in order of preference.
void passeval_sortReceiverTargetList(const PLAYER *passer, const PLAYER *receiver, int32_t speed,
                                     int32_t out[PASSEVAL_TARGETS][3]);
// gap x 600 / d for a pass that is not safe (d 0 counts as 1).
int32_t passeval_evalPassToTarget(const PLAYER *passer, const PLAYER *receiver, const int32_t *target);
// The smart-pass search: the receiver (or, for a bad pass, the opponent it
// is aimed at); target and time written back when a point was chosen.
PLAYER *PASSEVAL_tuningByAngleSpeedLimit(PLAYER *passer, PLAYER *defaultReceiver, int32_t limit, int32_t direction,
                                         int32_t spread, int32_t speed, int32_t *target, int32_t *time);
// One draw against the side's bad-pass percentage; none (and 0) for a
// human-controlled player or a goalkeeper.
int32_t PASSEVAL_shouldDoBadPass(const PLAYER *player);

// The angular gaps about base among the first n opponent entries nearer than
// maxDist (no limit when maxDist < 0): *plus the smallest offset >= 0 (at
// most 171), *minus the largest negative one (at least -171).
void passeval_findGaps(const DISTANGLE *rivals, int32_t n, int32_t base, int32_t maxDist, int32_t *plus,
                       int32_t *minus);
