// Stands in until the simulation pads provide it: the stick angle of a
// controller.  Calls are recorded in the call log.
#pragma once
#include <cstdint>

struct AIPAD;

// 1 with the stick's angle when it is pushed: scripted ("AIPAD_getAngle",
// -1 for an idle stick), 0 with angle 0 when idle.
int32_t AIPAD_getAngle(AIPAD *pad, int32_t *angle);
