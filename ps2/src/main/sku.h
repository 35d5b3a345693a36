// The platform hooks of this console: the ones the loops call are declared
// in cmn/src/arch/platformhooks.h; here the screens they draw and the soak
// test's text output.
#pragma once
#include <cstdint>

// The title screen of start-up: "data\feart\loading.ssh" with the title
// shape ("soccer" for the regions "na", "ja" and "ko", else "football") and
// the language shape "000<LANGUAGE_ID>", two frames.
void drawLoadingScreen();
// One frame of it: a white field of the screen's height, the title at
// (x, y) as 512 x 256 and the language shape as 128 x 32 at (64, 400), laid
// out in the window's pixels (the perspective is on after it).
struct SHAPE;
void sku_drawTitleFrame(const SHAPE *title, float x, float y, const SHAPE *language, float height);
// The shape file's first shape in one frame, full screen.
void sku_drawBackgroundShape(const void *shapeFile);
// Loads a shape file with VMFILE_load and checks it; null (the image freed)
// when it is missing or not a sound shape file.
void *SKU_loadShapeFile(const char *path, uint32_t flags);
// The soak test's text output: font 1, then the text.
void NIGHTRUN_DrawText(int32_t x, int32_t y, uint32_t colour, const char *text);
// Hooks with nothing to do on this platform (those with a result give 0).
void SKUCAM_updateDebug();
void SYS_focusToggle();
int32_t SYS_appLostFocus();
void SKU_beginRecordingGame();
void SKU_drawLoadBar();
const char *SKU_getSaveGamePath();
const char *SKU_getVKPackagePath();
void SKU_initHalf();
void SKU_debugMenuInit();
// Test hook: forgets that the legal-screen loading has run.
void SKU_resetLegalScreenLoading();
