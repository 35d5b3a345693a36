// The automatic-replay director: what a replay is interested in.
//
// PLACEHOLDER (until the director is built): scripted answers.
#pragma once
#include <cstdint>

// The director's focus point, 16.16: "AUTOREPLAY_getCamFocus.x", ".y", ".z"
// in the call log's results, 0 by default.
void AUTOREPLAY_getCamFocus(int32_t out[3]);
// Non-zero while the +z goal is of interest: "AUTOREPLAY_getEndOfInterest",
// 0 by default.
int32_t AUTOREPLAY_getEndOfInterest();
// Non-zero while the director looks at the goalkeeper:
// "AUTOREPLAY_isGoalieFocus", 0 by default.
int32_t AUTOREPLAY_isGoalieFocus();
