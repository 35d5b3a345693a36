// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// drawn.  The render layer's own versions replace these.
#pragma once
#include <cstdint>

#include "core/vector.h"

// A texture image as the render layer hands it out: its size and its named
// sub-images (four-character codes, first character in the top byte).
// Standing in: a plain record that tests fill.
enum { SGRTEX_PENDINGSHAPES = 16 };
struct SGRTEXTURE {
    int32_t width, height;
    int32_t shapeCount;
    struct {
        uint32_t code;
        int32_t x, y, w, h;
    } shapes[SGRTEX_PENDINGSHAPES];
};

// Either pointer may be null.
void SGRTEX_getTextureSize(const SGRTEXTURE *texture, int32_t *width, int32_t *height);
// Position and size of a named sub-image; prints a warning and leaves the
// outputs alone when the texture has none of that name.
void SGRTEX_getShapeInfo(const SGRTEXTURE *texture, uint32_t code, int32_t *x, int32_t *y, int32_t *width,
                         int32_t *height);

// A draw array over caller-owned arrays: positions and texture coordinates
// 16 bytes a vertex, colours 4 bytes.  Standing in: the arrays and the
// settings are kept for tests.
struct SGRDA_Obj {
    const SGRTEXTURE *texture;
    const COORD4 *uv;
    const COORD4 *positions;
    const uint32_t *colours;
    int32_t blend;
    int32_t primType;
    int32_t locked;
};
SGRDA_Obj *SGRDA_createTex(const SGRTEXTURE *texture, const COORD4 *uv, const COORD4 *positions,
                           const uint32_t *colours);
SGRDA_Obj *SGRDA_createGouraud(const COORD4 *positions, const uint32_t *colours);
// Records "SGRDA_setBlendFunc(mode)", "SGRDA_setPrimType(type)",
// "SGRDA_lock", "SGRDA_unlock", "SGRDA_render(count)".
void SGRDA_setBlendFunc(SGRDA_Obj *object, int32_t mode);
void SGRDA_setPrimType(SGRDA_Obj *object, int32_t type);
void SGRDA_lock(SGRDA_Obj *object);
void SGRDA_unlock(SGRDA_Obj *object);
void SGRDA_render(SGRDA_Obj *object, int32_t count);

// Recorded under their names: the outline-font memory.
void SGRFONT_init();
void SGRFONT_purge();
// Recorded as "SGRD_printMetrics(n)".
void SGRD_printMetrics(int32_t level);

// Draw-array settings the goal nets use.  Recorded as
// "SGRDA_setMatrix(<m0>,<m10>,<m14>)" (the matrix's x and z scale and its z
// translation), "SGRDA_setAlphaCompareValue(value)" and
// "SGREXT_setDAKValue(k)" (k's low 12 bits).
struct MATRIX4;
void SGRDA_setMatrix(SGRDA_Obj *object, const MATRIX4 *matrix);
void SGRDA_setAlphaCompareValue(SGRDA_Obj *object, int32_t value);
void SGREXT_setDAKValue(SGRDA_Obj *object, int32_t k);
