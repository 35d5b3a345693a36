// What the human controllers did, in the call log: a line each time a pad's
// stick heading, its player or his task changes, and one for each kick of a player a
// pad steers.  It lets a run in the window (keys pressed by a person or a
// script) be read back afterwards: where each held direction took the
// controlled player and which of his kicks left his feet.  Nothing here
// changes the match.
//
// A steering line ends with the player's task and the match clock's tick, a
// kick line with the tick.  An unchanged steering line is written again
// every AIPADLOG_REPEAT ticks.
//   AIPAD_steer(pad,heading,side,slot,x,z,angle)  heading: none, up, down,
//       left, right, up-left, up-right, down-left or down-right, as the
//       controller reads it; x, z the player's position; angle the stick's
//       direction turned by the camera (1024 to the turn; 0 along +z, 256
//       along +x)
//   AIPAD_kick(pad,side,slot,kind)  kind: shot, pass, lob, header, volley
//       or other
#pragma once
#include <cstdint>

struct AIPAD;
struct PLAYER;

constexpr int32_t AIPADLOG_REPEAT = 60;

// Forgets the headings and players seen (at each pad initialisation).
void AIPADLOG_reset();
// After the pad was processed this tick.
void AIPADLOG_steer(const AIPAD *pad);
// The ball left the player's feet with these kick flags.
void AIPADLOG_kick(const PLAYER *player, uint32_t flags);
// The heading of a stick or d-pad reading (y up, x right), "none" inside the
// dead zone.
const char *AIPADLOG_heading(int32_t y, int32_t x);
