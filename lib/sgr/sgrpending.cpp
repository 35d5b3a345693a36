// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrinit.h"
#include "lib/sgr/sgrpending.h"

#include <cstdarg>
#include <cstdio>

#include "cmn/src/arch/calllog.h"
#include "core/print.h"

namespace {
enum { DRAWARRAYS = 64 };
SGRDA_Obj drawArrays[DRAWARRAYS];
int32_t drawArrayCount;

SGRDA_Obj *newDrawArray() {
    // The stand-in keeps a fixed set and reuses it round-robin: every
    // match makes its arrays afresh.
    SGRDA_Obj *da = &drawArrays[drawArrayCount++ % DRAWARRAYS];
    *da = SGRDA_Obj{};
    da->primType = 1;
    return da;
}
}  // namespace

void SGRTEX_getTextureSize(const SGRTEXTURE *texture, int32_t *width, int32_t *height) {
    if (width) *width = texture ? texture->width : 0;
    if (height) *height = texture ? texture->height : 0;
}

void SGRTEX_getShapeInfo(const SGRTEXTURE *texture, uint32_t code, int32_t *x, int32_t *y, int32_t *width,
                         int32_t *height) {
    const int32_t n = texture ? texture->shapeCount : 0;
    for (int32_t i = 0; i < n && i < SGRTEX_PENDINGSHAPES; ++i) {
        if (texture->shapes[i].code != code) continue;
        *x = texture->shapes[i].x;
        *y = texture->shapes[i].y;
        *width = texture->shapes[i].w;
        *height = texture->shapes[i].h;
        return;
    }
    const char name[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                          static_cast<char>(code), 0};
    PRINT_string(PRINT_ALERT, "warning: couldn't find shape '%s' in texture '%s'\n", name, "texture");
}

SGRDA_Obj *SGRDA_createTex(const SGRTEXTURE *texture, const COORD4 *uv, const COORD4 *positions,
                           const uint32_t *colours) {
    CALLLOG_add("SGRDA_createTex");
    SGRDA_Obj *da = newDrawArray();
    da->texture = texture;
    da->uv = uv;
    da->positions = positions;
    da->colours = colours;
    return da;
}

SGRDA_Obj *SGRDA_createGouraud(const COORD4 *positions, const uint32_t *colours) {
    CALLLOG_add("SGRDA_createGouraud");
    SGRDA_Obj *da = newDrawArray();
    da->positions = positions;
    da->colours = colours;
    return da;
}

void SGRDA_setBlendFunc(SGRDA_Obj *object, int32_t mode) {
    CALLLOG_add("SGRDA_setBlendFunc(%d)", static_cast<int>(mode));
    if (object) object->blend = mode;
}

void SGRDA_setPrimType(SGRDA_Obj *object, int32_t type) {
    CALLLOG_add("SGRDA_setPrimType(%d)", static_cast<int>(type));
    if (type != 0 && type != 1) {
        PRINT_string(PRINT_ALERT, "Warning: SGRDA_setPrimType : Unsupported Prim Type!\n");
        return;
    }
    if (object) object->primType = type;
}

void SGRDA_lock(SGRDA_Obj *object) {
    CALLLOG_add("SGRDA_lock");
    if (object) object->locked = 1;
}

void SGRDA_unlock(SGRDA_Obj *object) {
    CALLLOG_add("SGRDA_unlock");
    if (object) object->locked = 0;
}

void SGRDA_render(SGRDA_Obj *, int32_t count) { CALLLOG_add("SGRDA_render(%d)", static_cast<int>(count)); }

void SGRFONT_init() { CALLLOG_add("SGRFONT_init"); }
void SGRFONT_purge() { CALLLOG_add("SGRFONT_purge"); }
void SGRD_printMetrics(int32_t level) { CALLLOG_add("SGRD_printMetrics(%d)", static_cast<int>(level)); }

namespace {
SGRIM_PENDINGPRIM imPrims[SGRIM_PENDINGPRIMS];
SGRIM_PENDINGPRIM imCurrent;
int32_t imEnded;
int32_t imOpen;
uint32_t imColour = 0xFFFFFFFFu;
float imST[2];
const SHAPE *imTexture;
int32_t imZTest = 1;
}  // namespace

void SGRIM_begin(int32_t primitive) {
    CALLLOG_tally("SGRIM_begin");
    imCurrent.primitive = primitive;
    imCurrent.texture = imTexture;
    imCurrent.count = 0;
    imOpen = 1;
}

void SGRIM_end() {
    CALLLOG_tally("SGRIM_end");
    if (!imOpen) return;
    imOpen = 0;
    for (int32_t i = SGRIM_PENDINGPRIMS - 1; i > 0; --i) imPrims[i] = imPrims[i - 1];
    imPrims[0] = imCurrent;
    ++imEnded;
}

void SGRIM_colour(uint32_t argb) { imColour = argb; }
void SGRIM_texcoord(float s, float t, float, float) { imST[0] = s, imST[1] = t; }

void SGRIM_vertex(const COORD4 *position) {
    if (!imOpen || !position) return;
    const int32_t i = imCurrent.count++;
    if (i >= SGRIM_PENDINGVERTS) return;
    imCurrent.vertex[i] = *position;
    imCurrent.colour[i] = imColour;
    imCurrent.st[i][0] = imST[0], imCurrent.st[i][1] = imST[1];
}

void SGRIM_setTextureFromShape(const SHAPE *shape) { imTexture = shape; }
void SGRIM_enableZTest(int32_t on) { imZTest = on ? 1 : 0; }
int32_t SGRIM_pendingZTest() { return imZTest; }

const SGRIM_PENDINGPRIM *SGRIM_pendingPrimitive(int32_t n) {
    return n >= 0 && n < SGRIM_PENDINGPRIMS && n < imEnded ? &imPrims[n] : nullptr;
}
int32_t SGRIM_pendingCount() { return imEnded; }
void SGRIM_clearPending() { imEnded = 0; }
