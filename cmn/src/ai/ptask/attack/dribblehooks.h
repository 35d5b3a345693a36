// What the dribbling task asks of the shield task.
//
// PLACEHOLDER: stands in until those tasks are built; the calls are
// recorded in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when the dribbler should shield the ball from the defender: scripted
// ("SHIELD_shouldEnterShield", 0).
int32_t SHIELD_shouldEnterShield(PLAYER *shielder, PLAYER *defender);
