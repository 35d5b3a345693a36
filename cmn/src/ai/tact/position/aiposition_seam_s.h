// The team positioning's per-tick outputs for one player (team index and
// index in the team): target, facing point, speed (16.16 units a tick) and
// the should-tackle and special-turn flags.
//
// SEAM: stands in until the team positioning module provides it: the target
// is the formation position made onside, the facing point the ball, the
// speed the actor's normal maximum, and both flags 0.
#pragma once
#include <cstdint>

void AIPOSITION_GetCurrentTargetExternal(int32_t team, int32_t slot, int32_t *out);
void AIPOSITION_GetCurrentFacingExternal(int32_t team, int32_t slot, int32_t *out);
int32_t AIPOSITION_GetCurrentSpeedExternal(int32_t team, int32_t slot);
int32_t AIPOSITION_GetCurrentShouldTackle(int32_t team, int32_t slot);
int32_t AIPOSITION_GetCurrentShouldSpecialTurn(int32_t team, int32_t slot);
