// Stands in until the aicntrl module (human actions and shot assistance)
// provides these.
#pragma once
#include <cstdint>

struct PLAYER;

// Target of a headed pass along angle (height 0) into target; returns its
// flight time.
int32_t AICNTRL_getHeaderTargetTime(PLAYER *player, int32_t angle, int32_t *target);
// Elevation (1024 a turn) of a human's shot of power f from distance.
int32_t AICNTRL_calcShotElevationFromPowerDist(PLAYER *player, int32_t distance, float f);
// Direction of a human's shot: current unless the stick says otherwise.
int32_t AICNTRL_calcShotAngleAssistance(PLAYER *player, int32_t current, int32_t fallback, float f);
// The assisted shot angle for a stick angle: folded, or 1025 when the
// assistance replaced the shot itself.
int32_t calcAngleAssistanceMirvo(PLAYER *player, int32_t angle, int32_t rating, int32_t flag, float f);
