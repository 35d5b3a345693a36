// Stands in until the chase tackle module provides it (see chasetackle_seam_c.h).
#include "cmn/src/ai/ptask/defend/chasetackle_seam_c.h"

#include "cmn/src/ai/ball/ball.h"

void TACKLE_forecastPositionAnimControl(int32_t, int32_t *out) {
    for (int32_t i = 0; i < 3; ++i) out[i] = Ball.pos[i];
}
