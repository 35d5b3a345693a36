// Kick initiation and the orchestration of who plays the ball next.
//
// PLACEHOLDER: stands in for the kick code until it is built; the call is
// recorded in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

void BALL_orchestrate(PLAYER *kicker, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
