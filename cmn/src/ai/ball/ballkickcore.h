// The kick code's shared steps: the common epilogue of the entry points and
// the solvers' distance, aim and velocity (see ballkick.h).
#pragma once
#include <cstdint>

struct PLAYER;

namespace ballkick {

constexpr int32_t ONE = 0x10000;

// The x-z distance of whole-unit differences, 16.16.
int32_t distance(const int32_t *start, const int32_t *target);
// The fixed direction (65536 a turn) from start to target, less the spin's
// curl over t ticks, brought into 0 .. 65536.
int32_t aim(const int32_t *start, const int32_t *target, int32_t spin, int32_t t);
// vel = the horizontal speed along the fixed direction, and vy.
void setVelocity(int32_t *vel, int32_t speedXZ, int32_t direction, int32_t vy);
// A solver's answer for a flight of no ticks or of 480 or more.
int32_t noFlight(int32_t *vel);

// Step 1: the ball stops where it is (16.16), with no promise of where it
// will be.
void reset();
// Steps 3 to 5: velocity and spin of the ball record, hands cleared, the
// kicker, the forecast over horizon ticks (-1: the default).
void launch(PLAYER *player, const int32_t *vel, uint32_t flags, int32_t marker, int32_t horizon);
// Step 6: a kicker's shot is counted, on target when the forecast holds a
// goal still ahead.
void countShot(PLAYER *player, uint32_t flags);
// The ball's 16.16 position; a whole-unit target as 16.16.
void ballStart(int32_t *start);
void toFixed(const int32_t *whole, int32_t *fixed);

}  // namespace ballkick
