// Kick commentary: every kick is recorded (kicker, where from, its kind
// bits); a few kinds are commented at once, and for the rest a check a few
// ticks later, once the ball's flight is forecast, comments a long ball in
// the air, where a goal kick comes down, a clearance from deep or a cross
// into the box.
//
// Kick-kind bits read here: 0x4 a possible cross, 0x8 a header, 0x10 and
// 0x20 kicks commented at once in the attacking half, 0x800 commented at
// once and then kept as a header (kind 8).  The ball actions and the
// clearance's performance points follow from the match facts alone.
#pragma once
#include <cstdint>

struct PLAYER;

// Event 106: records the kick, may speak, may arm the kick timer (6, 20 or
// 45 ticks) with AiAUDIOGEN_checkKick.
void AiAUDIOGEN_startKick(const PLAYER *kicker, int32_t kind);
// out[0] rough distance, out[1] dx, out[2] dz from the kick position to the
// forecast landing point, out[3] 0; all 0 without a flight to measure.
void AiAUDIO_getKickDistance(int32_t out[4]);
// The kick timer's callback; always 1 (it runs once).
int32_t AiAUDIOGEN_checkKick();
