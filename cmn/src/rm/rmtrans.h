// Screen transitions of the match renderer.
#pragma once
#include <cstdint>

void RMTRANS_update(int32_t ticks);
// Starts a screen transition of kind lasting seconds (recorded).
void RMTRANS_start(int32_t kind, float seconds);
