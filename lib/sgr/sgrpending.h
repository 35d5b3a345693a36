// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// done.  The render layer's own versions replace these.
#pragma once
#include <cstdint>

// Recorded as "SGRD_printMetrics(n)".
void SGRD_printMetrics(int32_t level);

struct SGR_Model;
struct SGR_TexObj;
struct SGR_Texture;
// Recorded as "SGR_createVEXOVar(name)"; no variable iterator yet: 0.
int32_t SGR_createVEXOVar(SGR_Model *model, const char *name);
// Texture objects from texture files: recorded as
// "SGRTEX_createObject(name,count)" and "SGRTEX_updateObject(count)"; the
// object made holds no pages yet, so SGRTEX_getTexture ("SGRTEX_getTexture(id)")
// finds none.  The scene binds what these give.
SGR_TexObj *SGRTEX_createObject(const char *name, int32_t count, void **images);
void SGRTEX_updateObject(SGR_TexObj *obj, int32_t count, void **images);
SGR_Texture *SGRTEX_getTexture(SGR_TexObj *obj, uint32_t pageId);
