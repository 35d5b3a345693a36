// Whether a dribbler has a deke pending.
//
// PLACEHOLDER: stands in until the deke module provides it.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 while the dribbler attempts a deke; always 0 here.
int32_t DRIBBLE_isAttemptingDeke(const PLAYER *player);
