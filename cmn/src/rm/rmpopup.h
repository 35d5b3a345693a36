// The pop-up picture archive.
#pragma once
#include <cstdint>

void RMPOPUP_loadBigFile();
void RMPOPUP_initTextures();
void RMPOPUP_purgeBigFile();
// Scene slot functions (recorded; the render-layer object handle is unused).
void RMPOPUP_init(void *object);
void RMPOPUP_render(void *object);
void RMPOPUP_purge(void *object);
