// Player-ball collision: each tick the moving ball is tested against the
// bodies of both sides' players.  A cheap bounding distance comes first, then
// the ball's path during the tick against thirteen capsules laid along the
// bones of the player's animated skeleton.  A hit makes the player the
// ball's last toucher, rebounds the ball off the struck segment, may knock
// the player over and re-aims the loose ball.
//
// Positions are 16.16 world units (48 to the yard), y up; the ball's path
// runs from its start-of-tick position to its current one, both raised by
// the ball's radius to its centre.
#pragma once
#include <cstdint>

struct PLAYER;
struct MOMATRIX;

enum { AICOLLPB_SEGMENTS = 13, AICOLLPB_NOPART = AICOLLPB_SEGMENTS };

// One body segment: a capsule between two skeleton joints.  The speeds are
// 16.16 world units a tick of the ball's horizontal speed.
struct AICOLLPB_SEGMENT {
    int32_t boneA, boneB;
    float diameter;             // scaled by "BODY_COLLISION_SCALING"
    int32_t percentSpeedToKeep;  // 16.16 share of the speed the rebound keeps
    int32_t speedToKnockOver;
    int32_t speedToStumble;
};
extern const AICOLLPB_SEGMENT AICOLLPB_segments[AICOLLPB_SEGMENTS];

// The best hit of a segment scan.
struct AICOLLPB_HIT {
    int32_t distance;  // 16.16 along the ball's path
    int32_t normal[3];
    int32_t point[3];
    int32_t part;  // AICOLLPB_NOPART while nothing is hit
};

// Suspends the collisions until match tick now + ticks, unless a later end
// is already set.
void AICOLLPB_setNoCollisionTimer(int32_t ticks);
// The tick's scan over both sides; 1 when a player was hit.  Sends event
// 154 for an outfield player blocking a goal-bound shot of the other side,
// 97 for any other outfield touch, 153 for a goalkeeper.
int32_t AICOLLPB_checkForCollision();
// Tests the ball against the player and resolves a hit; 1 on a hit.
int32_t AICOLLPB_ballHitPlayer(PLAYER *player);

// Whole units: 144 for no player or a goalkeeper, else the horizontal reach
// of a sphere of radius 72 at the chest height, at least 40.
int32_t GetBoundingBoxDist(const PLAYER *player);
// Tests the thirteen segments of the player's body (null: the referee's) in
// order and keeps the nearest hit along the ball's path; on a hit the ball
// is moved to the contact point.  switches is not read: every segment is
// tested.  part is AICOLLPB_NOPART when nothing is hit.
int32_t AccurateCollision(const PLAYER *player, const void *switches, int32_t *normal, int32_t *part);
// The ball's path against the capsule between joints a and b of the
// skeleton (radius 16.16, the ball's added); 1 with the distance along the
// path, the surface normal and the contact point.  player (null: the
// referee) gives the body's motion when the ball did not move.
int32_t CheckIntersect(const MOMATRIX *skeleton, int32_t a, int32_t b, int32_t radius, int32_t *distance,
                       int32_t *normal, int32_t *point, const PLAYER *player);
// Keeps the hit when its distance is strictly smaller than the best's; 1
// when it replaced it.
int32_t UpdateBest(AICOLLPB_HIT *best, int32_t distance, const int32_t *normal, const int32_t *point, int32_t part);
// 1 when on some axis both p and q lie strictly below min(a, b) - grow or
// both strictly above max(a, b) + grow.
int32_t _AICOLLPB_pointsOutsideOfBoundingBox(const int32_t *p, const int32_t *q, const int32_t *a, const int32_t *b,
                                             int32_t grow);
// 1 when the point lies in the box spanned by a and b grown by 2.0 on
// every side, bounds included.
int32_t PointInBox(const int32_t *point, const int32_t *a, const int32_t *b);
