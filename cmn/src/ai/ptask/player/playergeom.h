// Questions about one player's body and the ball: distances, angles, facing
// and direction tests, his future position and the interception of a moving
// target.  Positions are the actor's integer x, y, z; angles have 1024 units
// to the turn, 0 along +z and 256 along +x; a folded difference is taken
// modulo 1024 and, above 512, as 1024 minus it (0 .. 512).
#pragma once
#include <cstdint>

struct PLAYER;

// An angle difference folded into 0 .. 512.
int32_t PLAYER_foldAngle(int32_t difference);

// Exact distance from the player's actor (null: the referee's) to the ball.
int32_t PLAYER_getDistToBall(const PLAYER *player);
// Angle from the actor to the ball or a point; 0 when they share x and z.
int32_t PLAYER_getAngleToBall(const PLAYER *player);
int32_t PLAYER_getAngleToCoord(const PLAYER *player, const int32_t *point);
// 1 when the point lies less than a quarter turn off the facing, or on the
// actor's x and z.
int32_t PLAYER_inFrontOf(const PLAYER *player, const int32_t *point);
// 0 ahead (folded below 128), 1 behind (above 384), else 2 for a side at or
// left of the facing (signed difference <= 0), 3 for the other.  The
// difference is *angle - facing when angle is given, else toward other.
int32_t PLAYER_getDirectionTo(const PLAYER *player, const PLAYER *other, const int32_t *angle);
// 1 when the folded difference between the facing and the direction to the
// other player or point is at most (degrees x 1024 + 180) / 360, or when
// they share x and z.
int32_t PLAYER_isFacingPlayer(const PLAYER *player, const PLAYER *other, int32_t degrees);
int32_t PLAYER_isFacingCoord(const PLAYER *player, const int32_t *point, int32_t degrees);
// out := the actor's position with x and z advanced by ticks x velocity.
void PLAYER_getFutureCoord(const PLAYER *player, int32_t ticks, int32_t *out);
// The tick at which a chaser at `from` running at speed (16.16) meets a
// target at `target` moving by (vx, vz) (16.16 per tick), out := the meeting
// point; -1 when it is not reached within 180 ticks, the target leaves
// |x| <= xLimit, |z| <= zLimit first, or the chaser cannot move.
int32_t PLAYER_intercept(const int32_t *from, int32_t speed, const int32_t *target, int32_t vx, int32_t vz,
                         int32_t xLimit, int32_t zLimit, int32_t *out);
// A player who is his side's pass receiver stops being it.
void PLAYER_clearReceiverFlags(PLAYER *player);
// Rumbles a human player's controller, the angle relative to his facing.
void PLAYER_vibrate(const PLAYER *player, int32_t strength, int32_t angle, int32_t time);
// 1 when the ball one tick ahead is further from the player than it is now
// (rough distances); 0 without a forecast.
int32_t PLAYER_isBallMovingAway(const PLAYER *player);
int32_t PLAYER_shouldSeekBall(const PLAYER *player);
