// The match renderer.
#pragma once
#include <cstdint>

void RM_initOnce();
void RM_config();
void RM_loadRenderMethods();
void RM_init();
void RM_initVFS();
void RM_purgeVFS();
void RM_purge();
void RM_finalPurge();
void RM_render();
// The title-safe rectangle (x, y, width, height in window pixels): 20
// pixels in from each edge of the window.  Set by init, read by overlays,
// pop-ups and captions.
float *RM_initTitleSafe();
const float *RM_getTitleSafe();
