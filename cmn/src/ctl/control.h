// The frame buffers of each AI pad.
#pragma once
#include <cstdint>

struct AIPADFRAME;

// Swaps the two frame buffers of AI pad 0 to 7 (front becomes back); other
// indices are ignored.
void CONTROL_swapBuffer(int32_t pad);
// Clears both frame buffers of AI pad index and makes buffer 0 current.
void CONTROL_setupController(int32_t index);
// The frame buffer of AI pad 0 to 7 that is not current (the one the next
// controller frame is written into); null for other indices.
AIPADFRAME *CONTROL_getBackBuffer(int32_t pad);
