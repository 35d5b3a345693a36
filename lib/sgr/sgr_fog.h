// Fog of the render layer.
//
// PLACEHOLDER (until fog is built): start-up and the per-object hook do
// nothing.
#pragma once
#include <cstdint>

void sgrfog_init();
// 1 before an object's models are drawn, 0 after.
void SGRFOG_SetFog(int32_t on);
