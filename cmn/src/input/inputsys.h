// The input system's message entry.
#pragma once
#include <cstdint>

// Message 2 samples the input devices; 3 is the front end's per-frame pass.
int32_t INPUTSYS_message(int32_t message, int32_t a, int32_t b);
