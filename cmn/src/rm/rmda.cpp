/*
 * Collects triangles in plain vertex arrays and hands them to the SGR library as one draw array.
 * RMDA_init allocates the arrays, binds them to the draw array and turns sub-image names into
 * texture coordinates. Each batch then runs in a fixed order: RMDA_lock empties the record, the
 * add functions append at the triangle count, and one of the two render functions unlocks and
 * draws that many triangles. The count is the only fill position, so the vertex index is always
 * three times it.
 */
#include "cmn/src/rm/rmda.h"

#include <cmath>
#include <cstring>

#include "core/matrix.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/sgr/sgr.h"

namespace {
constexpr float TWO_PI = 6.28318530718f;

template <typename T>
T *allocArray(const char *tag, int32_t entries) {
    // The block is aligned to 16 bytes and cleared, so vertices not yet filled, the read-ahead
    // ones included, hold zeros and not stray memory.
    void *block = MEM_allocalign(tag, static_cast<int32_t>(sizeof(T)) * entries, 16, 0, 0);
    if (block) std::memset(block, 0, sizeof(T) * static_cast<uint32_t>(entries));
    return static_cast<T *>(block);
}

void freeArray(void *&block) {
    if (block) MEM_free(block);
    block = nullptr;
}

// Takes at most four characters, first in the top byte, and pads with spaces: "ab" gives
// 0x61622020 and a null name 0x20202020.
uint32_t packName(const char *name) {
    uint32_t code = 0;
    for (int32_t i = 0; i < 4; ++i) code = (code << 8) | static_cast<uint8_t>(name && name[0] ? *name++ : ' ');
    return code;
}

void put(RMDA *rmda, int32_t vertex, const COORD4 &at, float u, float v, uint32_t colour) {
    rmda->coords[vertex] = at;
    // Gouraud records have no uv array, so u and v are dropped for them.
    if (rmda->uvs) rmda->uvs[vertex] = COORD4{u, v, 1.0f, 1.0f};
    rmda->colours[vertex] = colour;
}
}  // namespace

// The record is overwritten before anything is allocated, so one that still owns arrays has to go
// through RMDA_purge first or its blocks are lost.
int32_t RMDA_init(RMDA *rmda, const SGR_Texture *texture, int32_t capacity, int32_t count, const char *const *names) {
    if (!rmda) return 0;
    *rmda = RMDA{};
    // Three vertices a triangle, plus the draw array's read-ahead; the limit
    // keeps the sizes well inside 32 bits.
    if (capacity < 0 || capacity > 65536 || count < 0 || count > 4096 || (count > 0 && !names)) {
        PRINT_string(PRINT_ALERT, "RMDA: bad batch size %d (%d sub-images)\n", static_cast<int>(capacity),
                     static_cast<int>(count));
        return 0;
    }
    // A capacity of 10 triangles gives 10 * 3 + 12 = 42 vertices.
    const int32_t vertices = capacity * 3 + RMDA_READAHEAD;
    rmda->coords = allocArray<COORD4>("RMDA COORD array", vertices);
    rmda->colours = allocArray<uint32_t>("RMDA colour array", vertices);
    if (texture) rmda->uvs = allocArray<COORD4>("RMDA uv array", vertices);
    if (texture && count > 0) rmda->texList = allocArray<RMDATEXENTRY>("RMDA texture list", count);
    if (!rmda->coords || !rmda->colours || (texture && !rmda->uvs) || (texture && count > 0 && !rmda->texList)) {
        PRINT_string(PRINT_ALERT, "RMDA: out of memory for %d triangles\n", static_cast<int>(capacity));
        // Works after a partial failure because the record was cleared at the start: arrays that
        // were not obtained are null and are skipped.
        RMDA_purge(rmda);
        return 0;
    }
    rmda->drawArray = texture ? SGRDA_createTex(texture, rmda->uvs, rmda->coords, rmda->colours)
                              : SGRDA_createGouraud(rmda->coords, rmda->colours);
    SGRDA_setBlendFunc(rmda->drawArray, 0);
    SGRDA_setPrimType(rmda->drawArray, 1);
    if (texture) {
        rmda->texture = texture;
        SGRTEX_getTextureSize(texture, &rmda->texWidth, &rmda->texHeight);
        // A size of zero or less counts as 1, which keeps the divisions below defined.
        const float tw = static_cast<float>(rmda->texWidth > 0 ? rmda->texWidth : 1);
        const float th = static_cast<float>(rmda->texHeight > 0 ? rmda->texHeight : 1);
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = 0, y = 0, w = 0, h = 0;
            SGRTEX_getShapeInfo(texture, packName(names[i]), &x, &y, &w, &h);
            // A 32 texel wide sub-image at x 64 of a 128 texel texture gets u = 0.5 and du = 31 /
            // 128, about 0.242.
            rmda->texList[i] = RMDATEXENTRY{w, h, static_cast<float>(x) / tw, static_cast<float>(y) / th,
                                            static_cast<float>(w - 1) / tw, static_cast<float>(h - 1) / th};
        }
        rmda->texCount = count;
    }
    rmda->capacity = capacity;
    return 1;
}

void RMDA_purge(RMDA *rmda) {
    if (!rmda) return;
    // These are copies of the pointers, so freeArray clears only the copies; the record's own
    // fields are reset one by one below. With them null and the counts 0, a second purge does
    // nothing.
    void *blocks[4] = {rmda->uvs, rmda->texList, rmda->coords, rmda->colours};
    for (void *&b : blocks) freeArray(b);
    rmda->uvs = nullptr;
    rmda->texList = nullptr;
    rmda->coords = nullptr;
    rmda->colours = nullptr;
    rmda->capacity = rmda->count = rmda->texCount = 0;
}

void RMDA_lock(RMDA *rmda) {
    SGRDA_lock(rmda->drawArray);
    rmda->count = 0;
}

void RMDA_addTexQuad(RMDA *rmda, int32_t index, uint32_t colour, int32_t fromMiddle, float width, float height,
                     float x, float y, float angle) {
    // Compares the free triangles, not the vertices, and also turns away Gouraud records, which
    // have no uv array to fill.
    if (rmda->capacity - rmda->count < 2 || !rmda->uvs) return;
    const RMDATEXENTRY *e = RMDA_getTexture(rmda, index);
    if (!e) return;
    // Only an exact 0 selects the entry's own size, and each side is chosen separately: width 0
    // with height 20 keeps the texel width.
    float w = width == 0.0f ? static_cast<float>(e->width) : width;
    float h = height == 0.0f ? static_cast<float>(e->height) : height;
    if (fromMiddle) {
        w *= 0.5f;
        h *= 0.5f;
    }
    COORD4 a, b, c, d;
    if (angle != 0.0f) {
        // Turned about (x, y): the corners around the origin, rotated, then
        // moved there.  The extents are half sizes only with fromMiddle.
        MATRIX4 r;
        MATRIX4_multzrot(&identitymatrix4, &r, angle);
        // Without fromMiddle the extents are still full sizes here, so a turned 10 by 10 quad
        // spans 20 by 20 around (x, y).
        const COORD4 corners[4] = {{-w, -h, 0, 1}, {w, -h, 0, 1}, {-w, h, 0, 1}, {w, h, 0, 1}};
        COORD4 *out[4] = {&a, &b, &c, &d};
        for (int32_t i = 0; i < 4; ++i) {
            MATRIX4_vect4mult(&corners[i], &r, out[i]);
            *out[i] = COORD4{out[i]->x + x, out[i]->y + y, 1.0f, 1.0f};
        }
    } else if (fromMiddle) {
        a = {x - w, y - h, 1.0f, 1.0f};
        b = {x + w, y - h, 1.0f, 1.0f};
        c = {x - w, y + h, 1.0f, 1.0f};
        d = {x + w, y + h, 1.0f, 1.0f};
    } else {
        a = {x, y, 1.0f, 1.0f};
        b = {x + w, y, 1.0f, 1.0f};
        c = {x, y + h, 1.0f, 1.0f};
        d = {x + w, y + h, 1.0f, 1.0f};
    }
    const float u0 = e->u, v0 = e->v, u1 = e->u + e->du, v1 = e->v + e->dv;
    // With 2 triangles already stored, this quad fills vertices 6 to 11.
    const int32_t v = rmda->count * 3;
    // Two triangles, (a, d, c) and (a, b, d), share the diagonal from the top-left corner a to the
    // bottom-right corner d.
    put(rmda, v + 0, a, u0, v0, colour);
    put(rmda, v + 1, d, u1, v1, colour);
    put(rmda, v + 2, c, u0, v1, colour);
    put(rmda, v + 3, a, u0, v0, colour);
    put(rmda, v + 4, b, u1, v0, colour);
    put(rmda, v + 5, d, u1, v1, colour);
    rmda->count += 2;
}

void RMDA_addGouraudTri(RMDA *rmda, const float *points, uint32_t colour) {
    if (rmda->capacity - rmda->count < 1 || !points) return;
    const int32_t v = rmda->count * 3;
    for (int32_t i = 0; i < 3; ++i) {
        rmda->coords[v + i] = COORD4{points[2 * i], points[2 * i + 1], 1.0f, 1.0f};
        rmda->colours[v + i] = colour;
    }
    rmda->count += 1;
}

void RMDA_render(RMDA *rmda) {
    // Unlocks before the empty test, so the lock is paired even in a frame that added nothing.
    SGRDA_unlock(rmda->drawArray);
    if (rmda->count <= 0) return;
    SGR_enableScreenSpaceMatrix(1);
    SGRDA_render(rmda->drawArray, rmda->count);
    SGR_enableScreenSpaceMatrix(0);
}

void RMDA_renderIn3D(RMDA *rmda) {
    SGRDA_unlock(rmda->drawArray);
    SGRDA_render(rmda->drawArray, rmda->count);
}

const RMDATEXENTRY *RMDA_getTexture(const RMDA *rmda, int32_t index) {
    if (!rmda || !rmda->texList || index < 0 || index >= rmda->texCount) return nullptr;
    return &rmda->texList[index];
}
