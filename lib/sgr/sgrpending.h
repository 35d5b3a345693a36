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

// Immediate-mode primitives (0 line list, 1 triangle list) between
// SGRIM_begin and SGRIM_end: the current colour (packed A R G B) and
// texture coordinate go with each vertex; the current texture is a shape
// (null: untextured).  Standing in: nothing is drawn; "SGRIM_begin" and
// "SGRIM_end" are tallied, and the last primitives are kept for tests.
struct SHAPE;
void SGRIM_begin(int32_t primitive);
void SGRIM_end();
void SGRIM_colour(uint32_t argb);
void SGRIM_texcoord(float s, float t, float r, float q);
void SGRIM_vertex(const COORD4 *position);
void SGRIM_setTextureFromShape(const SHAPE *shape);
void SGRIM_enableZTest(int32_t on);
enum { SGRIM_PENDINGPRIMS = 8, SGRIM_PENDINGVERTS = 256 };
struct SGRIM_PENDINGPRIM {
    int32_t primitive;
    const SHAPE *texture;
    int32_t count;  // vertices given (only the first SGRIM_PENDINGVERTS kept)
    COORD4 vertex[SGRIM_PENDINGVERTS];
    uint32_t colour[SGRIM_PENDINGVERTS];
    float st[SGRIM_PENDINGVERTS][2];
};
// The n-th last ended primitive (0 the newest), null beyond those kept;
// SGRIM_clearPending forgets them.
const SGRIM_PENDINGPRIM *SGRIM_pendingPrimitive(int32_t n);
int32_t SGRIM_pendingCount();
void SGRIM_clearPending();
// The immediate-mode depth test (1 on from the start).
int32_t SGRIM_pendingZTest();
