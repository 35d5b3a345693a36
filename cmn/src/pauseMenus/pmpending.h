// PLACEHOLDERS of the pause menu's screens not built yet (camera
// settings): each leaves on its first tick, as its screen's back would.
#pragma once
#include <cstdint>

struct FESCREENREC;

int32_t PMCAMERA_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Registers the camera settings screen (99).
void PMCAMERA_init();
