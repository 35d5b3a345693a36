// The competition glue's pause-art name and pop-up status.
// PLACEHOLDER until the competition glue is built.
#pragma once
#include <cstdint>

// The pause art directory of a match: "pause".
const char *FETM_getProgressivePauseName();
// The competition pop-up status; every full-screen change sets it to 0.
extern int32_t fetm_compPopupStatus;
