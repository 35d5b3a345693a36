// Screen transitions of the match renderer.
#pragma once
#include <cstdint>

void RMTRANS_update(int32_t ticks);
