// Screen transitions of the match renderer.
#pragma once
#include <cstdint>

void RMTRANS_update(int32_t ticks);
// Starts a screen transition of kind lasting seconds (recorded).
void RMTRANS_start(int32_t kind, float seconds);
// The direction of the transition in progress: 0 right, 1 left, 2 top or
// bottom (scripted under the name; -1, no direction, by default).
int32_t RMTRANS_queryDirection();
// Scene slot functions (recorded; the render-layer object handle is unused).
void RMTRANS_init(void *object);
void RMTRANS_render(void *object);
void RMTRANS_purge(void *object);
