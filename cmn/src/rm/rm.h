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
void RM_initTitleSafe();
