// Movement targets and speeds: how a human's stick becomes a destination,
// how destinations are set (throttled for players who do not matter at the
// moment), how fast a computer player hurries to his destination, and the
// movement values that follow from a player's ratings and energy.
//
// Speeds and speed factors are 16.16; every product of two 16.16 values is
// rounded (fixmul).
#pragma once
#include <cstdint>

struct PLAYER;
struct DISTANGLE;

// The stick offset is 384 units long; the destination lies twice as far.
enum { PLAYER_STICKREACH = 384 };

// The point a human steers to: 768 units ahead along the stick, kept in the
// pitch.  An idle stick keeps the last offset until "PAD_STOP_THRESHOLD"
// idle ticks (0 when absent), then stops the player.
void PLAYER_get_control_destination(PLAYER *player, int32_t *out);
// Sets the actor's primary destination; a player who is not important keeps
// his destination in play when the step is small (see the source).  In play
// and at a free kick, outside task 55, point is first kept in the pitch.
void PLAYER_setPrimaryDest(PLAYER *player, int32_t *point);
int32_t PLAYER_setSecondaryDest(PLAYER *player, const int32_t *point);
// The speed at which a player moves to his primary destination.
int32_t PLAYER_getUrgencySpeed(PLAYER *player, int32_t speed);
// The speed reduced by the destination's distance from the ball.
int32_t PLAYER_speedChange(PLAYER *player, int32_t speed);
// Acceleration, normal and maximum speeds and run fatigue from the ratings
// and energy.
void PLAYER_updateMoveStats(PLAYER *player);
// The run fatigue level of his energy: truncate((100 - energy) x 0.15).
int32_t PLAYER_runFatigue(const PLAYER *player);
// The 16.16 root-translation scale of a sequence for its owner (null: not a
// player): 1.0, unless the sequence is of type 1 with a flag in 0x738A,
// then 1.0 to 1.1 by the owner's rating byte 6.
int32_t PLAYER_determineTranslationScale(const PLAYER *owner, int32_t sequenceType, uint32_t sequenceFlags);
// rec := the polar offset of min(dist, 32) along angle.
void PLAYER_setupDribbleDist(PLAYER *player, int32_t dist, int32_t angle, DISTANGLE *rec);
// Fixed points of the tasks that do nothing.
void PLAYER_doSprint();
void PLAYER_setIdealFacingAngle();
