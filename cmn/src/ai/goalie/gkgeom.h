// Where the goalkeeper stands: the mark he plays against (who has or gets
// the ball, where and when), his line between an anchor on the goal line
// and the ball, the near-post dead zone and the tests that send him off his
// line to charge, with the geometry helpers the goalkeeper tasks share.
//
// Goalkeeper space puts his own goal line at z = +half length (x and z
// negated for a side at end 0); the position functions work in it and hand
// back world points.  Lengths from the configuration are feet x 16, angles
// degrees turned into 1,024 to a turn; every key is read at each use.
#pragma once
#include <cstdint>

struct PLAYER;

struct GOALIEMARK {
    PLAYER *who;       // the player the ball is with or going to; null for none
    int32_t where[3];  // world units
    int32_t when;      // ticks until the ball is there, 0 now
};

// Codes of gtask_positionVsMark: 0 in place, 1 off his point, 2 hurry, 3 far
// out in front of it, 4 a human asked for a charge, 5 he charges.
enum { GKCODE_PLACE = 0, GKCODE_MOVE = 1, GKCODE_HURRY = 2, GKCODE_FAROUT = 3, GKCODE_HUMANCHARGE = 4,
       GKCODE_CHARGE = 5 };

// A key in feet as world units, and a key in degrees as 1,024 to a turn; the
// key is a string literal.
int32_t GOALIEKEY_feet(const char *key);
int32_t GOALIEKEY_angle(const char *key);

void gtask_markWhoWhereWhen(const PLAYER *goalie, GOALIEMARK *mark);
// The code above; destination in world units.
int32_t gtask_positionVsMark(PLAYER *goalie, const GOALIEMARK *mark, int32_t *destination);
// His line point lineDistance feet from the anchor towards the ball, in
// goalkeeper space.
void gtask_playMyLine(const PLAYER *goalie, const GOALIEMARK *mark, int32_t lineDistance, int32_t *out);
// The mark's point moved on by anticipation percent of the ball's travel up
// to the prediction horizon (world units).
void gtask_predictBallPosition(const PLAYER *goalie, const GOALIEMARK *mark, int32_t anticipation, int32_t *out);
// M in goalkeeper space: wide of the post at a tight angle.
int32_t gtask_isInDeadZone(const int32_t *m);
// How much of [-width / 2, width / 2] on the goal line he attacks the
// player's outfield cell covers (diagram 4); 0 for none.
int32_t gtask_ownsNetWidth(const PLAYER *player, int32_t width);
int32_t gtask_isChargeableAttacker(const PLAYER *attacker);

// Squared distance over x, y and z.
int64_t GOALIEMATH_GetSqDist(const int32_t *a, const int32_t *b);
// Mode 0: d along a->b from a; 1: d before b; 2: d percent of the way.
// out = a when a and b are less than 1 apart; y stays a.y.
void GOALIEMATH_pointOnLine(const int32_t *a, const int32_t *b, int32_t d, int32_t mode, int32_t *out);
// The x/z cut of two lines (out.y = 0); 0 with out unchanged for parallel
// lines.
int32_t GOALIEMATH_intersectLines(const int32_t *a1, const int32_t *a2, const int32_t *b1, const int32_t *b2,
                                  int32_t *out);
// (sin, 0, cos) of his facing, 16.16.
void GOALIEMATH_getFacingVector(const PLAYER *player, int32_t *out);
// 1 with an opponent close in front (160 sideways, 320 deep, nearer the
// halfway line), else 2 with one within 160, else 0.
int32_t GOALIEMATH_OpponentCloseOrInFront(const PLAYER *goalie);
