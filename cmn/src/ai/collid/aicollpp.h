// Player-player collision: two bodies meeting (a run into an opponent, a
// shoulder charge, a tackle) or a fast ball striking a player.  The players'
// horizontal velocities meet as a one-dimensional elastic impact per axis
// with masses from their attributes; the change of velocity grades into a
// force, the rebound into a fall direction, and the hit is described as a
// bit mask (the fall selector's request bits, aeset.h) from which the fall
// or stumble sequence is chosen and started through the stumble task.
//
// Angles have 1024 units to the turn (0 along +z, 256 along +x); signed
// results are folded into -511 .. 512.  Positions are whole world units.
// Force: 0 none, 1 stumble strength, 2 fall strength.  A force mode given per
// player: 0 unaffected (counts as immovable), 1 or 2 that force, 4 the force
// the impact gives.
#pragma once
#include <cstdint>

struct PLAYER;

enum { AICOLLPP_DERIVE = 4 };

// One hit sector seen from the player: the request's direction bits, the
// opposite set, and the kind (3 front or back, 2 side).
struct AICOLLPP_DIRECTION {
    uint32_t bits;
    uint32_t second;
    int32_t kind;
};
extern const AICOLLPP_DIRECTION directionInfo[8];

// The collision of p1 and p2 with force modes mode1 and mode2; the forces
// that resulted go to force1 and force2 (0 for a player who did not fall).
// The contact points are the players' actor positions: contact1 and contact2
// are not read.  Without always the players must be about to collide; slide
// marks a slide tackle by p1 on p2.  1 when at least one player falls or
// stumbles.
int32_t AICOLLPP_makePlayersCollide(PLAYER *p1, PLAYER *p2, const int32_t *contact1, const int32_t *contact2,
                                    int32_t mode1, int32_t mode2, int32_t *force1, int32_t *force2, int32_t always,
                                    int32_t slide);
// A ball strike of that force, pushing along angle at that height; 1 when
// the player falls or stumbles.
int32_t AICOLLPP_applyForce(PLAYER *player, int32_t force, int32_t angle, int32_t height);

// The contact when given, else the actor's x and z with its chest height as y.
void GetPlayerCoord(const int32_t *contact, int32_t *out, const PLAYER *player);
// Chest height above 48, at least 0.
int32_t GetPlayerElevation(const PLAYER *player);
// The sector 0 .. 7 a push along angle strikes the player from.
int32_t GetDirectionHitFrom(const PLAYER *player, int32_t angle);
uint32_t GetDirectionFlags(int32_t sector, int32_t second);
uint32_t GetHeightFlags(const PLAYER *player, int32_t sector, int32_t height);
uint32_t GetAirFlags(const PLAYER *player);
uint32_t GetForceFlags(int32_t force);
// The request for the fall selector: direction, height, air and force bits.
uint32_t _AICOLLPP_getCollisionFlags(const PLAYER *player, int32_t sector, int32_t force, int32_t height);
int32_t IsLowHit(const PLAYER *player, int32_t height);

// 1 when the two already overlap (within 24 on both axes) or come closer
// over the next tick and then lie within 24 on both axes.
int32_t _AICOLLPP_willPlayersCollide(const PLAYER *p1, const PLAYER *p2);
// Rebounds of one axis with restitution 0.8: masses and velocities 16.16.
void ComputeReboundVelocities(int32_t m1, int32_t m2, int32_t v1, int32_t v2, int32_t *r1, int32_t *r2);
// The force of a mode: the mode itself unless AICOLLPP_DERIVE, then from the
// squared change of velocity (16.16 metres a second).
int32_t _AICOLLPP_determineCollisionForce(int32_t mode, const int32_t *velocity, const int32_t *rebound);
// The slide-tackled player: his own velocity when either component is 1001
// or more in magnitude (raw), else his rebound reversed.
void AdjustLowCollisionVelocities(const int32_t *velocity, int32_t *rebound);
// A stumbling player on his feet and running fast turns his fall toward his
// run: more than a sixth of a turn off it becomes exactly that far.
void _AICOLLPP_adjustAngleForStumble(const PLAYER *player, int32_t force, int32_t *angle);
// Angles less than 43 apart move apart to 42 or 43.
void AdjustFallAngles(int32_t *angle1, int32_t *angle2);
// The tackled player's angle within 43 of the tackler's ends 43 away on his
// side of it.
void AdjustSlideTackleFallAngles(int32_t angle1, int32_t *angle2);
// Chooses the fall or stumble for the request and starts it (task 7); a
// slide-tackled fall takes the tackle's own fall names.  0 for a player in a
// tackling task, who does not fall.  other (null: none) is the player he
// met; the tackled player's fall depends on where the tackler stands.
int32_t FallOrStumbleOnAngle(PLAYER *player, uint32_t flags, int32_t angle, int32_t slide, const PLAYER *other);

// Obstacle geometry about a circular obstacle (whole units, y 0).  Nothing
// in the match calls these.
//
// Distance from the player to the obstacle and its direction: of that
// offset; when zero, from previous; when zero too, of vector; else the
// player's facing + 512.
int32_t _AICOLLPP_getObstaclePlayerDist(const PLAYER *player, const int32_t *obstacle, const int32_t *previous,
                                        const int32_t *vector, int32_t *angle);
// The same from a position, the destination standing in for the previous
// position and 512 for the facing.
int32_t _AICOLLPP_getObstacleDestDist(const int32_t *position, const int32_t *dest, const int32_t *obstacle,
                                      const int32_t *vector, int32_t *angle);
// The position itself when it lies outside the obstacle, else the point
// just outside it toward the position.
void _AICOLLPP_getEffectivePlayerPos(const int32_t *position, const int32_t *mid, int32_t radius, int32_t *out);
// The first point at radius + k (k = 0, 1, ...) along angle from the middle
// whose distance from it exceeds the radius.
void _AICOLLPP_getPointJustOutsideOfObstacle(const int32_t *mid, int32_t radius, int32_t angle, int32_t *out);
void _AICOLLPP_getTangentsToObstacle(const int32_t *position, const int32_t *mid, int32_t radius, int32_t *t1,
                                     int32_t *t2);
// Tangent points that coincide, or one on the position, both become the
// point 2 units from the position a quarter turn off the obstacle's
// direction.
void _AICOLLPP_moveTangentsApart(const int32_t *position, const int32_t *mid, int32_t *t1, int32_t *t2);
int32_t _AICOLLPP_destNotTowardsObstacle(const int32_t *position, const int32_t *dest, const int32_t *t1,
                                         const int32_t *t2);
int32_t _AICOLLPP_destFallsShortOfObstacle(const int32_t *position, const int32_t *dest, const int32_t *mid);
void _AICOLLPP_getTangentBehindObstacle(const int32_t *position, const int32_t *t1, const int32_t *t2, int32_t angle,
                                        int32_t *out);
void _AICOLLPP_getClosestTangentToDest(const int32_t *dest, const int32_t *t1, const int32_t *t2, int32_t *out);
// 0 when the foot of the perpendicular from the obstacle onto the line from
// the position toward dest is nearer to the position than the obstacle and
// both lie 3 or more away; else 1.
int32_t _AICOLLPP_canRunToClosestPointOnObstacle(const int32_t *position, const int32_t *dest, const int32_t *mid);
