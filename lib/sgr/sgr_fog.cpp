// Fog; see sgr_fog.h (placeholder).
#include "lib/sgr/sgr_fog.h"

void sgrfog_init() {}
void SGRFOG_SetFog(int32_t) {}
