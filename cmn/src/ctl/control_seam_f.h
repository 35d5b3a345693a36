// Stands in until the pad module provides these.
#pragma once
#include <cstdint>

struct AIPAD;
struct PLAYER;

// 1 with the stick's angle (1024 a turn) when the stick is pushed, else 0
// with angle 0: scripted ("AIPAD_getAngle": the angle, -1 idle, the default).
int32_t AIPAD_getAngle(AIPAD *pad, int32_t *angle);
// The sprint and power-up buttons held: scripted ("CONTROL_isSprinting",
// "CONTROL_isPoweringUp", 0 by default).
int32_t CONTROL_isSprinting(PLAYER *player);
int32_t CONTROL_isPoweringUp(PLAYER *player);
