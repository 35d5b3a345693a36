// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// done.  The render layer's own versions replace these.
#pragma once
#include <cstdint>

#include "lib/sgr/sgrd.h"

struct SGR_TexObj;
// Texture objects from texture files: recorded as
// "SGRTEX_createObject(name,count)" and "SGRTEX_updateObject(count)"; the
// object made holds no pages yet, so SGRTEX_getTexture finds none.  The
// scene binds what these give.
SGR_TexObj *SGRTEX_createObject(const char *name, int32_t count, void **images);
void SGRTEX_updateObject(SGR_TexObj *obj, int32_t count, void **images);
