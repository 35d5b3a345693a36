// Helpers the widget handlers share: the transition hooks of a tick, the
// object's clip, the text language of the active options and texture
// fetches by shape id.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fetexdesc.h"

void FEOW_transition();
void FEOW_setClip(const FEOBJECT *object);
int32_t FEOW_textLanguage();
// The texture of id in the named file; null for id 0 or an empty name.
FETEXDESC *FEOW_texture(const char *file, uint32_t id);
void FEOW_purgeTexture(FETEXDESC **slot);
// Own copy of a 16-bit text (null for null), from the front-end memory.
uint16_t *FEOW_copyText(const uint16_t *text, const char *tag);
void FEOW_freeText(uint16_t **text);
// Rounds half away from zero, as the widgets place their pixels.
int32_t FEOW_round(float v);

// The front end's screen size in pixels: the engine's virtual screen size
// (FEENGINE_setScreenDim, 640 x 480 from FEENGINE_init), as integers.
extern int32_t SCREENwidth, SCREENheight;
