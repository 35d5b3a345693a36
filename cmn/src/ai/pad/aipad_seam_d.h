// Stands in until the pad module provides these controller queries.
#pragma once
#include <cstdint>

struct AIPAD;

// The controller's id; -1 for none.
int32_t AIPAD_getID(const AIPAD *pad);
// 1 with the stick's angle, 0 (angle 0) when the stick is idle: scripted as
// "AIPAD_getAngle" (the angle; -1, the default, an idle stick).
int32_t AIPAD_getAngle(const AIPAD *pad, int32_t *angle);
