// The pause menu's camera settings screen (type 99): steps through the ten
// match camera schemes, shows each at once behind the menu and writes the
// choice into the active options; the per-camera zoom and height levels are
// carried and can be reset.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum { PMCAMERA_SCHEMES = 10, PMCAMERA_TIMER = 7, PMCAMERA_LEVEL = 50 };

void PMCAMERA_init();
int32_t PMCAMERA_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Every camera's zoom and height level back to 50.
void PMCAMERA_resetUserCam();
// Does nothing in this build (the screen has no sliders).
void PMCAMERA_setSliderPositions();
// The scheme shown (for tests).
int32_t PMCAMERA_camera();
