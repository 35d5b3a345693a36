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

void SGRDA_setMatrix(SGRDA_Obj *, const MATRIX4 *m) {
    if (m) CALLLOG_add("SGRDA_setMatrix(%g,%g,%g)", static_cast<double>(m->m[0]), static_cast<double>(m->m[10]),
                       static_cast<double>(m->m[14]));
}
void SGRDA_setAlphaCompareValue(SGRDA_Obj *, int32_t value) {
    CALLLOG_add("SGRDA_setAlphaCompareValue(%d)", static_cast<int>(value & 0xFF));
}
void SGREXT_setDAKValue(SGRDA_Obj *, int32_t k) { CALLLOG_add("SGREXT_setDAKValue(%d)", static_cast<int>(k & 0xFFF)); }
