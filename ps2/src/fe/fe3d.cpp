// The front end's 3D scenes and the waving flag (see fe3d.h).
#include "ps2/src/fe/fe3d.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/dma.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/random.h"
#include "core/thread.h"
#include "platform/memory/eemap.h"
#include "platform/vu0/vu0.h"

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWOPI = 6.2831853f;
constexpr float DEGREE = 0.017453292f;

// Views sixteen floats stored row by row as the 4 x 4 type the vector unit functions take.
VU0MATRIX &mat(float *m) { return *reinterpret_cast<VU0MATRIX *>(m); }

// A given source must hold four floats; the separate values are the defaults for a null one.
void copy4(float *to, const float *from, float x, float y, float z, float w) {
    if (from) {
        std::memcpy(to, from, 4 * sizeof(float));
    } else {
        to[0] = x;
        to[1] = y;
        to[2] = z;
        to[3] = w;
    }
}

// ---- the graphics chip's packet ----------------------------------------------

constexpr uint32_t VIF_DIRECT = 0x50000000u;
constexpr uint64_t GIF_PACKED = 0, GIF_REGLIST = 1;
constexpr uint64_t REG_PRIM = 0x00, REG_RGBAQ = 0x01, REG_ST = 0x02, REG_XYZ2 = 0x05, REG_AD = 0x0E;
constexpr uint64_t PRIM_FLAG = 156;  // triangle strip, Gouraud, textured, anti-aliased
constexpr uint32_t SCRATCHPAD_QUADWORDS = EEMAP_SCRATCHPAD_SIZE / 16;

// Packs the low half of a GIF tag: loop count in bits 0-14, end of packet in bit 15, data format
// from bit 58 and registers per loop from bit 60.
uint64_t gifTag(uint64_t loops, bool end, uint64_t format, uint64_t registers) {
    return (loops & 0x7FFF) | (end ? 1ull << 15 : 0) | format << 58 | registers << 60;
}

uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// A cursor that moves on with every store and knows no end; FE3DFLAG_draw checks the packet size
// before it starts writing.
struct WRITER {
    uint64_t *at;
    void put(uint64_t lo, uint64_t hi) {
        at[0] = lo;
        at[1] = hi;
        at += 2;
    }
    void put(uint64_t v) { *at++ = v; }
};

// Writes three 64-bit words in the order of the register list in FE3DFLAG_draw: colour, texture
// coordinates, position. The two must change together.
void putVertex(WRITER &w, const FE3DVERTEX &v) {
    // Q is fixed at 1 in the upper half, so s and t are used as they are, without perspective
    // correction.
    w.put(static_cast<uint64_t>(v.colour[0]) | static_cast<uint64_t>(v.colour[1]) << 8 |
          static_cast<uint64_t>(v.colour[2]) << 16 | static_cast<uint64_t>(v.colour[3]) << 24 |
          static_cast<uint64_t>(floatBits(1.0f)) << 32);
    w.put(static_cast<uint64_t>(floatBits(v.s)) | static_cast<uint64_t>(floatBits(v.t)) << 32);
    w.put(static_cast<uint64_t>(v.draw[0] & 0xFFFF) | static_cast<uint64_t>(v.draw[1] & 0xFFFF) << 16 |
          static_cast<uint64_t>(v.draw[2]) << 32);
}

}  // namespace

// ---- scenes -----------------------------------------------------------------

float FE3D_validateRadian(float angle) {
    // Works on the magnitude and puts the sign back at the end, so both directions fold alike: 4
    // becomes -2.283 and -4 becomes 2.283. The loop takes one pass per full turn, which suits
    // angles of a few turns.
    float a = std::fabs(angle);
    while (a >= TWOPI) a -= TWOPI;
    if (a > PI) a -= TWOPI;
    return angle < 0 ? -a : a;
}

void FE3D_frustum(float *m, float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    if (!m) return;
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    // Host floats would turn an empty range into infinities the console
    // never produces: such an element stays 0.
    if (right != left) m[0] = 2.0f * nearPlane / (right - left);
    if (top != bottom) m[5] = 2.0f * nearPlane / (top - bottom);
    if (farPlane != nearPlane) {
        m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
        m[14] = 2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    }
    // With row vectors this copies the eye-space z into the clip w, which FE3DFLAG_toScreen
    // divides by.
    m[11] = 1.0f;
}

void FE3D_perspective(float *m, float aspect, float fieldOfView, float nearPlane, float farPlane) {
    // The field of view is in radians and aspect is height over width. The near distance cancels
    // out of the scales: at 90 degrees and aspect 0.75, m[0] is 2 and m[5] is 2.667.
    const float t = nearPlane * std::tan(fieldOfView / 2.0f);
    FE3D_frustum(m, 0.0f, t, 0.0f, aspect * t, nearPlane, farPlane);
}

void FE3D_buildCameraMatrix(const float *position, const float *rotation, float *out, float *inverse) {
    if (!position || !rotation || !out) return;
    // Starts from the unit matrix and multiplies on the right, so a vertex is turned about y, then
    // z, then x. The order matters once more than one angle is nonzero.
    sceVu0UnitMatrix(mat(out));
    sceVu0RotMatrixY(mat(out), mat(out), -rotation[1]);
    sceVu0RotMatrixZ(mat(out), mat(out), -rotation[2]);
    sceVu0RotMatrixX(mat(out), mat(out), -rotation[0]);
    // Stored after the rotations, so the position itself is not turned. With the starting camera
    // at z = -250, a vertex at the origin gets an eye z of 250.
    out[12] = -position[0];
    out[13] = -position[1];
    out[14] = -position[2];
    out[15] = 1.0f;
    if (inverse) sceVu0InversMatrix(mat(inverse), mat(out));
}

void FE3D_lookAt(float *m, const float *eye, const float *target, const float *up) {
    if (!m || !eye || !target || !up) return;
    VU0VECTOR z, x, y;
    const VU0VECTOR e = {eye[0], eye[1], eye[2], 0}, t = {target[0], target[1], target[2], 0},
                    u = {up[0], up[1], up[2], 0};
    // z points from the eye to the target, x is up cross z, and y is z cross x. If up is parallel
    // to the view direction, x and y come out as zero vectors, so up must differ from it.
    sceVu0SubVector(z, t, e);
    sceVu0Normalize(z, z);
    sceVu0OuterProduct(x, u, z);
    sceVu0Normalize(x, x);
    sceVu0OuterProduct(y, z, x);
    for (int r = 0; r < 3; ++r) {
        // The axes go into the columns, so a row vector times m yields its dot products with x, y
        // and z. The translation stays 0: this matrix only turns.
        m[4 * r + 0] = x[r];
        m[4 * r + 1] = y[r];
        m[4 * r + 2] = z[r];
        m[4 * r + 3] = 0.0f;
    }
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void FE3D_viewPort(FE3DSCENE *s, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!s) return;
    // The first term centres the screen inside the drawing space. A 640 wide screen and viewport
    // at x = 0 in a 4096 wide space give 1728 + 320 = 2048.
    s->viewCentre[0] = (s->drawSize[0] - s->screenSize[0]) * 0.5f + static_cast<float>(width / 2 + x);
    s->viewCentre[1] = (s->drawSize[1] - s->screenSize[1]) * 0.5f + static_cast<float>(height / 2 + y);
    s->viewSize[0] = static_cast<float>(width);
    s->viewSize[1] = static_cast<float>(height);
}

FE3DSCENE *FE3D_createScene(int32_t drawWidth, int32_t drawHeight, int32_t screenWidth, int32_t screenHeight,
                            int32_t x, int32_t y, int32_t width, int32_t height, float fieldOfViewDegrees,
                            float nearPlane, float farPlane) {
    auto *s = static_cast<FE3DSCENE *>(MEM_alloc("pScene", sizeof(FE3DSCENE), 0));
    if (!s) return nullptr;
    // Zeroing also makes the light and object lists empty, which the add functions rely on when
    // they look for the end.
    std::memset(s, 0, sizeof *s);
    s->drawSize[0] = static_cast<float>(drawWidth);
    s->drawSize[1] = static_cast<float>(drawHeight);
    s->screenSize[0] = static_cast<float>(screenWidth);
    s->screenSize[1] = static_cast<float>(screenHeight);
    s->nearPlane = nearPlane;
    s->farPlane = farPlane;
    s->fieldOfView = fieldOfViewDegrees * DEGREE;
    s->cameraPosition[2] = -250.0f;
    s->cameraRotation[3] = DEGREE;
    // Reads drawSize and screenSize, so those must be set first.
    FE3D_viewPort(s, x, y, width, height);
    const float aspect = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;
    FE3D_perspective(s->projection, aspect, s->fieldOfView, nearPlane, farPlane);
    FE3D_buildCameraMatrix(s->cameraPosition, s->cameraRotation, s->camera, nullptr);
    return s;
}

void FE3D_moveScene(FE3DSCENE *s, int32_t x, int32_t y) {
    if (s) FE3D_viewPort(s, x, y, static_cast<int32_t>(s->viewSize[0]), static_cast<int32_t>(s->viewSize[1]));
}

void FE3D_moveCamera(FE3DSCENE *s, float x, float y, float z) {
    if (!s) return;
    s->cameraPosition[0] = x;
    s->cameraPosition[1] = y;
    s->cameraPosition[2] = z;
    s->cameraPosition[3] = 1.0f;
    // The screen transform reads the matrix, not the position, so a move has no effect until the
    // matrix is rebuilt.
    FE3D_buildCameraMatrix(s->cameraPosition, s->cameraRotation, s->camera, nullptr);
}

void FE3D_addLight(FE3DSCENE *s, FE3DLIGHT *light) {
    if (!s || !light) return;
    // The light becomes the new tail. Adding one that is already linked would cut its list or make
    // it loop. From here the scene owns it, and FE3D_purgeScene frees it.
    light->next = nullptr;
    FE3DLIGHT **end = &s->lights;
    while (*end) end = &(*end)->next;
    *end = light;
}

void FE3D_addObject(FE3DSCENE *s, FE3DOBJ *object) {
    if (!s || !object) return;
    // As with lights, an object may be linked only once and passes to the scene. Appending also
    // makes the drawing order the order of adding.
    object->next = nullptr;
    FE3DOBJ **end = &s->objects;
    while (*end) end = &(*end)->next;
    *end = object;
}

void FE3D_render(FE3DSCENE *s) {
    if (!s) return;
    for (FE3DOBJ *o = s->objects; o; o = o->next)
        if (o->type == FE3DOBJ_FLAG) FE3DFLAG_render(reinterpret_cast<FE3DFLAG *>(o), s, s->lights);
}

void FE3D_purgeScene(FE3DSCENE *s) {
    if (!s) return;
    // Lights and objects are freed with the scene, so pointers to them kept elsewhere are dead
    // afterwards.
    FE3DLIGHT_purge(s->lights);
    FE3DOBJ_purge(s->objects);
    MEM_free(s);
}

// ---- lights -------------------------------------------------------------------

FE3DLIGHT *FE3DLIGHT_create(uint32_t type, const float *direction, int32_t, const uint8_t *colour, float intensity) {
    auto *l = static_cast<FE3DLIGHT *>(MEM_alloc("light", sizeof(FE3DLIGHT), 0));
    if (!l) return nullptr;
    std::memset(l, 0, sizeof *l);
    l->type = type;
    if (direction) {
        // A given direction is taken unchanged with its four floats, so its length scales the
        // brightness; only the default is normalised, to about (0.577, -0.577, 0.577).
        std::memcpy(l->direction, direction, 4 * sizeof(float));
    } else {
        const VU0VECTOR d = {1.0f, -1.0f, 1.0f, 0.0f};
        sceVu0Normalize(l->direction, d);
    }
    static const uint8_t white[4] = {255, 255, 255, 128};
    std::memcpy(l->colour, colour ? colour : white, 4);
    l->intensity = intensity;
    return l;
}

void FE3DLIGHT_purge(FE3DLIGHT *l) {
    while (l) {
        // Fetched before the free, because the link lies inside the freed block.
        FE3DLIGHT *next = l->next;
        MEM_free(l);
        l = next;
    }
}

int32_t FE3DLIGHT_calcLight(const FE3DLIGHT *lights, const float *normal) {
    int32_t sum = 0;
    for (const FE3DLIGHT *l = lights; l; l = l->next) {
        // Each light's share is cut to a whole number. Ambient at 0.25 adds 63 and a directional
        // light of intensity 1 met head-on adds 200; their sum of 263 is then limited to 255. A
        // normal facing away gives a negative share that darkens the others, so the limit comes
        // only after the sum.
        if (l->type == FE3DLIGHT_AMBIENT) sum += static_cast<int32_t>(l->intensity * 255.0f);
        else if (l->type == FE3DLIGHT_DIRECTIONAL)
            sum += static_cast<int32_t>(sceVu0InnerProduct(l->direction, normal) * 200.0f * l->intensity);
    }
    return sum < 0 ? 0 : sum > 255 ? 255 : sum;
}

// ---- the flag -----------------------------------------------------------------

FE3DFLAG *FE3DFLAG_create(const float *position, const float *rotation, const float *scale, int32_t columns,
                          int32_t rows, float speed, float amplitude) {
    // The defaults apply before the vertex block is sized, so the block
    // always matches the grid.
    if (columns <= 0) columns = 20;
    if (rows <= 0) rows = 15;
    auto *f = static_cast<FE3DFLAG *>(MEM_alloc("fe3dflag", sizeof(FE3DFLAG), 0));
    if (!f) return nullptr;
    std::memset(f, 0, sizeof *f);
    // The type is what lets list code cast an object back to a flag, which requires this header to
    // be at the start of FE3DFLAG.
    f->h.type = FE3DOBJ_FLAG;
    copy4(f->position, position, 0, 0, 0, 1);
    copy4(f->rotation, rotation, 0, -0.4363323f, 0, 1);
    copy4(f->scale, scale, 100, 100, 100, 1);
    f->alpha = 1.0f;
    f->columns = columns;
    f->rows = rows;
    f->vertexCount = columns * rows;
    f->vertices = static_cast<FE3DVERTEX *>(
        MEM_alloc("fe3dflag", f->vertexCount * static_cast<int32_t>(sizeof(FE3DVERTEX)), 0));
    // A flag without vertices is never handed out: the first block is given back too.
    if (!f->vertices) {
        MEM_free(f);
        return nullptr;
    }
    std::memset(f->vertices, 0, static_cast<size_t>(f->vertexCount) * sizeof(FE3DVERTEX));
    // Sizes are for a flag 1 unit wide, before scaling: 20 x 15 gives cells of 0.05 by 0.0375.
    f->cellWidth = 1.0f / static_cast<float>(columns);
    f->cellHeight = (static_cast<float>(rows) / static_cast<float>(columns)) / static_cast<float>(columns);
    // Zero selects the default here, so a motionless flag cannot be asked for by passing 0 for
    // either value.
    f->speed = speed != 0 ? speed : 0.2443461f;
    f->amplitude = amplitude != 0 ? amplitude : 0.14f;
    f->phase = FE3DFLAG_startPhase(random());
    // Marks that no tick has been seen yet, so the first frame counts no elapsed time.
    f->lastTick = -1;
    return f;
}

float FE3DFLAG_startPhase(uint32_t value) {
    // A value of 0 would divide by nothing: the wave then starts at 0.
    return value != 0 ? 1.0f / static_cast<float>(value) : 0.0f;
}

void FE3DFLAG_purge(FE3DFLAG *f) {
    if (!f) return;
    // The vertex block goes first, as its pointer lies in the flag.
    MEM_free(f->vertices);
    MEM_free(f);
}

void FE3DOBJ_setAlpha(FE3DOBJ *o, float alpha) {
    if (o && o->type == FE3DOBJ_FLAG) reinterpret_cast<FE3DFLAG *>(o)->alpha = alpha;
}

void FE3DOBJ_purge(FE3DOBJ *o) {
    while (o) {
        FE3DOBJ *next = o->next;
        if (o->type == FE3DOBJ_FLAG) FE3DFLAG_purge(reinterpret_cast<FE3DFLAG *>(o));
        o = next;
    }
}

void FE3D_scaleN(FE3DVERTEX *v, int32_t count, float factor) {
    for (int32_t i = 0; v && i < count; ++i) sceVu0ScaleVectorXYZ(v[i].position, v[i].position, factor);
}

void FE3D_translateN(FE3DVERTEX *v, const float *vector, int32_t count) {
    if (!vector) return;
    // The fourth element is 0 so that the vertices keep w = 1, which the transform needs to apply
    // the translation.
    const VU0VECTOR d = {vector[0], vector[1], vector[2], 0.0f};
    for (int32_t i = 0; v && i < count; ++i) sceVu0AddVector(v[i].position, v[i].position, d);
}

void FE3D_getRefrectionVector(const float *in, const float *normal, float *out) {
    if (!in || !normal || !out) return;
    VU0VECTOR t;
    sceVu0ScaleVectorXYZ(t, normal, 2.0f * sceVu0InnerProduct(in, normal));
    sceVu0MulVector(t, t, normal);
    sceVu0SubVector(out, t, in);
}

void FE3DFLAG_generateGeometry(FE3DFLAG *f) {
    const int32_t now = TIMER_gettick();
    if (f->lastTick < 0) f->lastTick = now;
    // The phase falls by speed for every 10/3 ticks: 10 ticks make 3 steps. Folding it each frame
    // keeps it small, so precision does not fade over a long run.
    f->phase = FE3D_validateRadian(
        f->phase - f->speed * (static_cast<float>(now - f->lastTick) / 100.0f / (1.0f / 30.0f)));
    f->lastTick = now;
    const int32_t columns = f->columns, rows = f->rows;
    const float fr = static_cast<float>(rows), fc = static_cast<float>(columns);
    // Texture coordinates over columns - 2 and rows - 1 steps (at least one).
    const float sSteps = columns > 2 ? static_cast<float>(columns - 2) : 1.0f;
    const float tSteps = rows > 1 ? static_cast<float>(rows - 1) : 1.0f;
    // A local copy: the drift from row to row below must not build up in the stored phase.
    float p = f->phase;
    for (int32_t r = 0; r < rows; ++r) {
        const float rf = static_cast<float>(r);
        const float s1 = std::sin(FE3D_validateRadian(rf / fr * TWOPI + p));
        // A sideways bulge of at most a quarter cell, 0 on the first row and greatest halfway
        // down.
        const float sway = std::sin(PI / fr * rf) * f->cellWidth * 0.25f;
        for (int32_t c = 0; c < columns; ++c) {
            const float cf = static_cast<float>(c);
            // About 1.4 waves across the columns, with each row a third of a radian behind the one
            // before, so the crests run slanted.
            const float w = std::sin(FE3D_validateRadian(cf / fc * 2.8f * PI + p - rf / 3.0f));
            // Holds column 0 still in depth and lets the wave grow until the column number reaches
            // the row count: with 15 rows, column 5 moves at a third of full strength.
            const float k = cf / fr < 1.0f ? cf / fr : 1.0f;
            FE3DVERTEX &v = f->vertices[r * columns + c];
            // Whole-number halves put the origin near the middle: 20 columns run from -10 to 9
            // cells.
            v.position[0] = f->cellWidth * static_cast<float>(c - columns / 2) + sway;
            v.position[1] = f->cellHeight * static_cast<float>(r - rows / 2);
            // The weights add up to 1, so the depth never exceeds the amplitude.
            v.position[2] = (0.82f * w + 0.18f * s1) * f->amplitude * k;
            v.position[3] = 1.0f;
            const float s = cf / sSteps, t = rf / tSteps;
            // Kept off the texture's edges. In 20 columns s is c / 18, so column 18 reaches 1 and
            // column 19 passes it; both are limited to 0.98.
            v.s = s < 0.02f ? 0.02f : s > 0.98f ? 0.98f : s;
            v.t = t < 0.02f ? 0.02f : t > 0.98f ? 0.98f : t;
        }
        p = p - f->speed / fr;
    }
}

void FE3DFLAG_calcLights(FE3DFLAG *f, const FE3DLIGHT *lights) {
    const int32_t columns = f->columns, rows = f->rows, count = f->vertexCount;
    FE3DVERTEX *v = f->vertices;
    // 1.0 becomes 128, the graphics synthesizer's full opacity. Only the low 8 bits stay, so 2.0
    // would wrap to 0.
    const uint8_t alpha = static_cast<uint8_t>(static_cast<int32_t>(f->alpha * 128.0f) & 0xFF);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t c = i % columns;
        const bool lastRow = i / columns == rows - 1, lastColumn = c == columns - 1;
        int32_t a, b, d, e;
        if (!lastColumn) {
            // The four indices pick two edges, b - d and e - a, from neighbours inside the grid.
            // Inside, they run right and down; on the last row or column they are mirrored in
            // pairs, so the cross product keeps its side. A flat flag gives (0, 0, 1) everywhere.
            // In 20 columns, vertex 21 uses 22 - 21 and 41 - 21.
            a = lastRow ? i + 1 : i;
            b = lastRow ? i : i + 1;
            d = lastRow ? i - columns : i;
            e = lastRow ? i : i + columns;
        } else {
            a = lastRow ? i - columns : i - 1;
            b = i;
            d = lastRow ? i - 1 : i + columns;
            e = i;
        }
        // A grid of one row or one column has no neighbour on that side:
        // its vertices face the viewer.
        VU0VECTOR n = {0.0f, 0.0f, 1.0f, 0.0f};
        if (a >= 0 && a < count && b >= 0 && b < count && d >= 0 && d < count && e >= 0 && e < count &&
            columns > 1 && rows > 1) {
            VU0VECTOR u, w;
            sceVu0SubVector(u, v[b].position, v[d].position);
            sceVu0SubVector(w, v[e].position, v[a].position);
            sceVu0OuterProduct(n, u, w);
            sceVu0Normalize(n, n);
        }
        std::memcpy(v[i].normal, n, sizeof n);
        const uint8_t grey = static_cast<uint8_t>(FE3DLIGHT_calcLight(lights, n));
        v[i].colour[0] = v[i].colour[1] = v[i].colour[2] = grey;
        v[i].colour[3] = alpha;
    }
    // Smoothing: the mean of each vertex and its four neighbours by index.
    uint8_t *smooth = static_cast<uint8_t *>(MEM_alloc("colourBuf", count > 0 ? count : 1, 0));
    // Without the buffer the unsmoothed colours stay, and the flag can still be drawn.
    if (!smooth) return;
    for (int32_t i = 0; i < count; ++i) {
        // An index outside the grid falls back to the vertex itself, so the divisor stays 5;
        // vertex 0 counts itself three times. Neighbours at row ends are by index: in 20 columns,
        // vertex 19 also takes in vertex 20, the start of the next row.
        const auto at = [&](int32_t j) { return static_cast<int32_t>(v[j >= 0 && j < count ? j : i].colour[0]); };
        smooth[i] = static_cast<uint8_t>((at(i) + at(i - 1) + at(i + 1) + at(i - columns) + at(i + columns)) / 5);
    }
    // Written back only after the whole pass, so each mean was taken from unsmoothed values.
    for (int32_t i = 0; i < count; ++i) v[i].colour[0] = v[i].colour[1] = v[i].colour[2] = smooth[i];
    MEM_free(smooth);
}

// The screen transform: each vertex through the camera and the projection,
// then onto the viewport around its midpoint in drawing space (12.4 fixed
// point), with the depth of the projected z over the 32-bit range.  A vertex
// at or behind the eye keeps the midpoint.
void FE3DFLAG_toScreen(FE3DFLAG *f, const FE3DSCENE *s) {
    float m[16];
    // Camera first, then projection, as row vectors require; combining them once saves a product
    // per vertex.
    VU0_mul44(s->camera, s->projection, m);
    for (int32_t i = 0; i < f->vertexCount; ++i) {
        FE3DVERTEX &v = f->vertices[i];
        float clip[4];
        for (int c = 0; c < 4; ++c) {
            float acc = v.position[0] * m[c];
            for (int k = 1; k < 4; ++k) acc = acc + v.position[k] * m[4 * k + c];
            clip[c] = acc;
        }
        float x = s->viewCentre[0], y = s->viewCentre[1], depth = 0.0f;
        if (clip[3] > 1e-6f) {
            // A ratio of 1 lies half a viewport from the centre: 0.5 in a 640 wide one moves x by
            // 160 pixels. y is subtracted because screen y grows downwards.
            x += clip[0] / clip[3] * s->viewSize[0] * 0.5f;
            y -= clip[1] / clip[3] * s->viewSize[1] * 0.5f;
            depth = clip[2] / clip[3];
        }
        const auto fixed = [](float p) {
            // Sixteenths of a pixel: 2048 becomes 32768. Limiting before the conversion matters,
            // as a negative float has no defined unsigned value and the field holds 16 bits.
            const float q = p * 16.0f;
            return static_cast<uint32_t>(q < 0 ? 0 : q > 65535.0f ? 65535.0f : q);
        };
        v.draw[0] = fixed(x);
        v.draw[1] = fixed(y);
        const float z = depth < 0 ? 0 : depth > 1 ? 1 : depth;
        // The factor is the largest float below 2^32, so the conversion cannot overflow.
        v.draw[2] = static_cast<uint32_t>((1.0f - z) * 4294967040.0f);
        v.draw[3] = 0;
    }
}

int32_t FE3DFLAG_packetQuadwords(const FE3DFLAG *f) {
    if (!f || f->rows <= 1 || f->columns < 1) return 0;
    // Each strip has 3 quadwords of tags and PRIM data, plus 3 for each pair of vertices (six
    // 64-bit words). A flag of 20 x 15 needs (19 * 3 + 3) * 14 = 840. FE3DFLAG_draw must write
    // exactly this many.
    return ((f->columns - 1) * 3 + 3) * (f->rows - 1);
}

void FE3DFLAG_draw(const FE3DFLAG *f) {
    const int32_t qwc = FE3DFLAG_packetQuadwords(f);
    // One more quadword is counted for the VIF code in front of the data.
    if (static_cast<uint32_t>(qwc) + 1 > SCRATCHPAD_QUADWORDS) {
        PRINT_string(PRINT_ALERT, "FE3D: a flag of %d x %d does not fit the scratchpad\n", static_cast<int>(f->columns),
                     static_cast<int>(f->rows));
        return;
    }
    auto *packet = static_cast<uint32_t *>(EEMAP_scratchpad());
    // Three empty VIF codes push DIRECT into the last word, so its data starts on a quadword
    // boundary.
    packet[0] = packet[1] = packet[2] = 0;
    packet[3] = VIF_DIRECT | static_cast<uint32_t>(qwc);
    WRITER w{reinterpret_cast<uint64_t *>(packet + 4)};
    const int32_t columns = f->columns;
    for (int32_t r = 0; r + 1 < f->rows; ++r) {
        // Each pair of rows sets PRIM again, which starts a new strip; otherwise the end of one
        // row would be joined to the start of the next.
        w.put(gifTag(1, false, GIF_PACKED, 1), REG_AD);
        w.put(PRIM_FLAG, REG_PRIM);
        const uint64_t list = REG_RGBAQ | REG_ST << 4 | REG_XYZ2 << 8 | REG_RGBAQ << 12 | REG_ST << 16 | REG_XYZ2 << 20;
        // Six registers a loop are two vertices, and the loop count must match the vertex loop
        // below, which stops before the last column. Only the last strip carries the end-of-packet
        // bit.
        w.put(gifTag(static_cast<uint64_t>(columns - 1), r + 2 == f->rows, GIF_REGLIST, 6), list);
        for (int32_t c = 0; c + 1 < columns; ++c) {
            // Alternating between the upper and lower row gives the zigzag order a triangle strip
            // needs.
            putVertex(w, f->vertices[r * columns + c]);
            putVertex(w, f->vertices[(r + 1) * columns + c]);
        }
    }
    // Waiting afterwards keeps the scratchpad intact until it has been sent, so the next flag can
    // reuse it.
    DMA_To_VIF1(packet, static_cast<uint32_t>(qwc) + 1, DMA_WAITBEFORE | DMA_WAITAFTER);
}

void FE3DFLAG_render(FE3DFLAG *f, const FE3DSCENE *s, const FE3DLIGHT *lights) {
    if (!f || !s || !f->vertices) return;
    // The order is fixed. The geometry is rebuilt at unit size each frame, so scaling and moving
    // do not pile up; the lights need the final shape, and drawing needs both colours and screen
    // positions. scale[0] serves all three axes.
    FE3DFLAG_generateGeometry(f);
    FE3D_scaleN(f->vertices, f->vertexCount, f->scale[0]);
    FE3D_translateN(f->vertices, f->position, f->vertexCount);
    FE3DFLAG_calcLights(f, lights);
    FE3DFLAG_toScreen(f, s);
    FE3DFLAG_draw(f);
}

void _showSceMatrix(const float *m) {
    if (!m) return;
    std::printf("----show sce matrix----\n");
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) std::printf("%f\t", static_cast<double>(m[4 * r + c]));
        std::printf("\n");
    }
}

void FE3D_init() {}
void FE3D_purge() {}
void FE3D_testRender() {}
void FE3D_transToScreen() {}
void FE3D_rotateN() {}
void FE3D_setTexture() {}
void FE3D_applyTextureOffset() {}
void FE3D_setDrawEnv() {}
void FE3DFLAG_transform() {}
