// One-call drawing over the immediate mode (rmsimple.h).
#include "cmn/src/rm/rmsimple.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/calllog.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_tex.h"

namespace {

// (s, t) with q = 1: the textured builders take S, T and Q from the first
// three words, and a q of 0 would put every pixel on one texel.
void texcoord(float s, float t) {
    const COORD4 c = {s, t, 1.0f, 0.0f};
    SGRIM_texcoord(&c);
}

// An arc needs at most 33 slots: a fan centre and four quadrants of 8 points. The batch grows by 4
// vertices at a time, so it passes the threshold at 148 and is drawn before a 38th quad could run
// past the 150 entries.
enum { SLOTS = 36, ARCPOINTS = 8, BATCHVERTS = 150, BATCHFLUSH = 147 };

struct RMSIMPLEMAIN {
    // Scratch space shared by the arc functions; a call overwrites the points of the one before.
    COORD4 vertex[SLOTS];
    float quarter[ARCPOINTS][2];  // (cos, sin) at k x 90 / 7 degrees
};
RMSIMPLEMAIN gRMSIMPLE_main;

COORD4 gVerts[BATCHVERTS];
COORD4 gStq[BATCHVERTS];
uint32_t gCols[BATCHVERTS];
int32_t gNumVerts;
// Texture of the quads waiting in the batch; null stands for untextured quads, which are batched
// in the same way.
const SHAPE *gTexture;

uint32_t packed(const uint8_t *rgba) {
    // The bytes 10 20 30 FF (hex) become 0xFF102030.
    return static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
           static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
}

COORD4 at(float x, float y, float z = 0.0f) { return COORD4{x, y, z, 1.0f}; }

void vertex(const COORD4 &v, uint32_t colour) {
    // The colour has to be set first, because a vertex takes the colour current when it is issued.
    SGRIM_colour(colour);
    SGRIM_vertex(&v);
}

// The eight points of one quadrant from its first axis to its second.
int32_t generateArcPts(COORD4 *out, int32_t quadrant, int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
    // The sign and axis swaps turn the one stored quarter so that quadrants 1, 2, 4 and 8 run
    // right to top, top to left, left to bottom and bottom to right. Each therefore ends on the
    // point where the next begins. Offsets are truncated towards the centre: with radii of 10,
    // point 1 of quadrant 1 is (cx + 9, cy - 2).
    for (int32_t i = 0; i < ARCPOINTS; ++i) {
        const float c = gRMSIMPLE_main.quarter[i][0], s = gRMSIMPLE_main.quarter[i][1];
        float X = 0.0f, Y = 0.0f;
        switch (quadrant) {
        case 1: X = c, Y = -s; break;
        case 2: X = -s, Y = -c; break;
        case 4: X = -c, Y = s; break;
        case 8: X = s, Y = c; break;
        default: break;
        }
        out[i] = at(static_cast<float>(cx + static_cast<int32_t>(static_cast<float>(rx) * X)),
                    static_cast<float>(cy + static_cast<int32_t>(static_cast<float>(ry) * Y)));
    }
    return ARCPOINTS;
}

// The points of every set quadrant, in the order 1, 2, 4, 8; returns the count.
int32_t arcPoints(COORD4 *out, int32_t mask, int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
    int32_t n = 0;
    for (int32_t q : {1, 2, 4, 8})
        if (mask & q) n += generateArcPts(out + n, q, cx, cy, rx, ry);
    return n;
}

void flushBatch() {
    // Nothing is drawn or bound for an empty batch, so a caller may flush without checking first.
    if (gNumVerts == 0) return;
    SGRIM_setTextureFromShape(gTexture);
    SGRIM_begin(1);
    for (int32_t q = 0; q < gNumVerts; q += 4)
        for (int32_t k : {0, 1, 2, 1, 2, 3}) {
            // The stored entry has 0 as its third word, so the pair goes through texcoord, which
            // supplies the q of 1.
            if (gTexture) texcoord(gStq[q + k].x, gStq[q + k].y);
            vertex(gVerts[q + k], gCols[q + k]);
        }
    SGRIM_end();
    // Only the count is reset; gTexture is left for the caller to replace.
    gNumVerts = 0;
}

void begin3D() {
    SGRIM_enableZTest(1);
    SGRIM_setTextureFromShape(nullptr);
}

}  // namespace

void RMSIMPLE_init() {
    for (COORD4 &v : gRMSIMPLE_main.vertex) v = at(0.0f, 0.0f);
    for (int32_t k = 0; k < ARCPOINTS; ++k) {
        const double a = k * (M_PI / 2.0) / 7.0;
        // The last entry is written exactly instead of taken from cos and sin, so that a
        // quadrant's end falls on the axis and meets the start of the next quadrant.
        gRMSIMPLE_main.quarter[k][0] = k == 7 ? 0.0f : static_cast<float>(std::cos(a));
        gRMSIMPLE_main.quarter[k][1] = k == 7 ? 1.0f : static_cast<float>(std::sin(a));
    }
}

void RMSIMPLE_purge() {}

void RMSIMPLE_draw2DBegin() {
    CALLLOG_tally("RMSIMPLE_draw2DBegin");
    SGR_enableScreenSpaceMatrix(1);
    SGRIM_enableZTest(0);
    SGRIM_setTextureFilterMode(0);
}

void RMSIMPLE_draw2DEnd() {
    CALLLOG_tally("RMSIMPLE_draw2DEnd");
    // Sets fixed values and does not restore what was active before RMSIMPLE_draw2DBegin.
    SGRIM_enableZTest(1);
    SGR_enableScreenSpaceMatrix(0);
    SGRIM_setTextureFilterMode(1);
}

void RMSIMPLE_drawTexturedQuad(int32_t, int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t colours[4],
                               const float uv[8], const SHAPE *shape) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const COORD4 corner[4] = {at(fx, fy), at(fx + static_cast<float>(w), fy), at(fx, fy + static_cast<float>(h)),
                              at(fx + static_cast<float>(w), fy + static_cast<float>(h))};
    // Both a shape and coordinates are needed; with either one missing the quad is drawn in its
    // plain colours. The unnamed first argument has no say in this.
    const bool textured = shape && uv;
    SGRIM_setTextureFromShape(textured ? shape : nullptr);
    SGRIM_begin(1);
    for (int32_t k : {0, 1, 2, 1, 2, 3}) {
        if (textured) texcoord(uv[2 * k], uv[2 * k + 1]);
        // Without colours the corners are opaque white.
        vertex(corner[k], colours ? colours[k] : 0xFFFFFFFFu);
    }
    SGRIM_end();
}

void RMSIMPLE_drawQuad(int32_t textured, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t *colours,
                       const float *uv, const SHAPE *page) {
    // Four equal corners are written once.
    const bool same = colours && std::memcmp(colours, colours + 4, 4) == 0 && std::memcmp(colours, colours + 8, 4) == 0 &&
                      std::memcmp(colours, colours + 12, 4) == 0;
    // A corner takes 8 hex digits and a comma, 9 characters, and the final byte holds the
    // terminator. Without colours the text stays empty.
    char corners[4 * 9 + 1] = {};
    for (int32_t i = 0; colours && i < (same ? 1 : 4); ++i) {
        const uint8_t *c = colours + 4 * i;
        std::snprintf(corners + 9 * i, 10, "%02X%02X%02X%02X%s", c[0], c[1], c[2], c[3], i < 3 && !same ? "," : "");
    }
    char coords[96] = "-";
    int32_t n = 0;
    // Spaces part u from v and commas part the corners, so a quad over the full texture reads "0
    // 0,4096 0,0 4096,4096 4096". Without coordinates the text is "-".
    for (int32_t i = 0; uv && i < 8; ++i)
        n += std::snprintf(coords + n, sizeof coords - static_cast<size_t>(n), "%s%ld", i == 0 ? "" : i % 2 ? " " : ",",
                           std::lround(static_cast<double>(uv[i]) * static_cast<double>(RMSIMPLE_UVUNITS)));
    CALLLOG_add("RMSIMPLE_drawQuad(%d,%d,%d,%d,%d,%s,%s)", static_cast<int>(textured), static_cast<int>(x),
                static_cast<int>(y), static_cast<int>(width), static_cast<int>(height), corners, coords);
    uint32_t packedColours[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    for (int32_t i = 0; colours && i < 4; ++i) packedColours[i] = packed(colours + 4 * i);
    // The first argument is recorded but does not choose texturing; page and uv decide that in
    // RMSIMPLE_drawTexturedQuad.
    RMSIMPLE_drawTexturedQuad(textured, x, y, width, height, packedColours, uv, page);
}

void RMSIMPLE_drawQuadC(float spare, float x, float y, float width, float height, uint32_t colour, float uv,
                        float shape) {
    CALLLOG_add("RMSIMPLE_drawQuadC(%g,%g,%g,%g,%g,%08X,%g,%g)", static_cast<double>(spare), static_cast<double>(x),
                static_cast<double>(y), static_cast<double>(width), static_cast<double>(height),
                static_cast<unsigned>(colour), static_cast<double>(uv), static_cast<double>(shape));
    const uint32_t colours[4] = {colour, colour, colour, colour};
    // Position and size are truncated separately, so x 10.9 with width 5.9 gives pixels 10 to 15,
    // not an edge at 16.8.
    RMSIMPLE_drawTexturedQuad(0, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
                              static_cast<int32_t>(height), colours, nullptr, nullptr);
}

void RMSIMPLE_drawQuad4(int32_t spare, const float rect[8], uint32_t colour, const float uv[8], const SHAPE *shape) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    // Only the box is kept from the four corner pairs, so a skewed rect is drawn upright. The
    // difference is taken before truncation: x values 10.6 and 20.4 give x 10 and width 9.
    RMSIMPLE_drawTexturedQuad(spare, static_cast<int32_t>(rect[0]), static_cast<int32_t>(rect[1]),
                              static_cast<int32_t>(rect[2] - rect[0]), static_cast<int32_t>(rect[7] - rect[3]), colours,
                              uv, shape);
}

int32_t RMSIMPLE_drawTexturedQuadBatched(int32_t mode, int32_t x, int32_t y, int32_t w, int32_t h,
                                         const uint32_t colours[4], const float uv[8], const SHAPE *shape) {
    // The waiting quads must be drawn before gTexture changes, since the whole batch is drawn with
    // one texture. They use the matrix and depth state in force at this moment, not those at the
    // time they were added, so a caller has to finish with mode -1 before changing that state.
    if (gNumVerts >= BATCHFLUSH || shape != gTexture || mode == -1) flushBatch();
    if (mode == -1) {
        gTexture = nullptr;
        return -1;
    }
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w),
                fh = static_cast<float>(h);
    const COORD4 corner[4] = {at(fx, fy), at(fx + fw, fy), at(fx, fy + fh), at(fx + fw, fy + fh)};
    for (int32_t k = 0; k < 4; ++k) {
        // Corners are stored as TL, TR, BL, BR; flushBatch steps through them in fours and relies
        // on that order to form its two triangles.
        gVerts[gNumVerts + k] = corner[k];
        gCols[gNumVerts + k] = colours ? colours[k] : 0xFFFFFFFFu;
        gStq[gNumVerts + k] = shape && uv ? COORD4{uv[2 * k], uv[2 * k + 1], 0.0f, 1.0f} : COORD4{0, 0, 0, 1.0f};
    }
    gNumVerts += 4;
    gTexture = shape;
    return 0;
}

void RMSIMPLE_drawTriangle(int32_t, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           const uint8_t rgba[12], const float uv[6], const SHAPE *shape) {
    const COORD4 p[3] = {at(static_cast<float>(x0), static_cast<float>(y0)),
                         at(static_cast<float>(x1), static_cast<float>(y1)),
                         at(static_cast<float>(x2), static_cast<float>(y2))};
    // As with the quads, a shape without coordinates gives an untextured triangle. The colours,
    // however, have no default: rgba must hold 12 bytes.
    const bool textured = shape && uv;
    SGRIM_setTextureFromShape(textured ? shape : nullptr);
    SGRIM_begin(1);
    for (int32_t k = 0; k < 3; ++k) {
        if (textured) texcoord(uv[2 * k], uv[2 * k + 1]);
        vertex(p[k], packed(rgba + 4 * k));
    }
    SGRIM_end();
}

void RMSIMPLE_drawHollowQuad(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t rgba[16]) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const COORD4 tl = at(fx, fy), tr = at(fx + static_cast<float>(w), fy),
                 br = at(fx + static_cast<float>(w), fy + static_cast<float>(h)), bl = at(fx, fy + static_cast<float>(h));
    // Ordered around the outline, unlike the TL, TR, BL, BR order of the filled quads, so that
    // neighbours in the array share an edge.
    const COORD4 corner[4] = {tl, tr, br, bl};
    SGRIM_begin(0);
    for (int32_t i = 0; i < 4; ++i) {
        vertex(corner[i], packed(rgba + 4 * i));
        // The remainder closes the outline: for i = 3 the line runs from BL back to TL.
        vertex(corner[(i + 1) % 4], packed(rgba + 4 * ((i + 1) % 4)));
    }
    SGRIM_end();
}

void RMSIMPLE_drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t rgba[8]) {
    SGRIM_begin(0);
    vertex(at(static_cast<float>(x0), static_cast<float>(y0)), packed(rgba));
    vertex(at(static_cast<float>(x1), static_cast<float>(y1)), packed(rgba + 4));
    SGRIM_end();
}

void RMSIMPLE_arcFrame(int32_t mask, int32_t x, int32_t y, int32_t w, int32_t h, int32_t *cx, int32_t *cy, int32_t *rx,
                       int32_t *ry) {
    *rx = w, *ry = h;
    // The centre lies on the side of the box opposite the quadrants, and a radius is halved where
    // they cover both sides of an axis. The box (10, 20, 40, 30) with mask 3 has its centre at
    // (30, 50) and radii 20 and 30. An odd size loses a pixel: width 11 gives radius 5.
    switch (mask) {
    case 1: *cx = x, *cy = y + h; break;
    case 2: *cx = x + w, *cy = y + h; break;
    case 3: *cx = x + (w >> 1), *cy = y + h, *rx = w >> 1; break;
    case 4: *cx = x + w, *cy = y; break;
    case 6: *cx = x + w, *cy = y + (h >> 1), *ry = h >> 1; break;
    case 9: *cx = x, *cy = y + (h >> 1), *ry = h >> 1; break;
    case 12: *cx = x + (w >> 1), *cy = y, *rx = w >> 1; break;
    case 15: *cx = x + (w >> 1), *cy = y + (h >> 1), *rx = w >> 1, *ry = h >> 1; break;
    default: *cx = x, *cy = y; break;  // 8 and every other mask
    }
}

void RMSIMPLE_drawArc(int32_t mask, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t rgba[4]) {
    int32_t cx, cy, rx, ry;
    RMSIMPLE_arcFrame(mask, x, y, w, h, &cx, &cy, &rx, &ry);
    COORD4 *slot = gRMSIMPLE_main.vertex;
    // Slot 0 is the centre of the fan and the arc points follow from slot 1.
    slot[0] = at(static_cast<float>(cx), static_cast<float>(cy));
    const int32_t n = arcPoints(slot + 1, mask, cx, cy, rx, ry);
    // A mask without any of the four quadrant bits gives no points, and so no primitive is begun.
    if (n < 2) return;
    const uint32_t colour = packed(rgba);
    SGRIM_setTextureFromShape(nullptr);
    SGRIM_begin(1);
    // A fan of n - 1 triangles: 7 for one quadrant, 31 for all four. For mask 9 the triangle
    // between the two quadrants joins the top, the bottom and the centre, which lie on one line,
    // so it covers nothing.
    for (int32_t i = 1; i < n; ++i) {
        vertex(slot[0], colour);
        vertex(slot[i], colour);
        vertex(slot[i + 1], colour);
    }
    SGRIM_end();
}

void RMSIMPLE_drawArcLine(int32_t mask, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t rgba[4]) {
    int32_t cx, cy, rx, ry;
    RMSIMPLE_arcFrame(mask, x, y, w, h, &cx, &cy, &rx, &ry);
    COORD4 *slot = gRMSIMPLE_main.vertex;
    const int32_t n = arcPoints(slot, mask, cx, cy, rx, ry);
    if (n < 2) return;
    const uint32_t colour = packed(rgba);
    SGRIM_setTextureFromShape(nullptr);
    SGRIM_begin(0);
    // Consecutive points are joined, n - 1 lines in all. For mask 15 the last point is the
    // rightmost one, where quadrant 1 began, so the ellipse closes without an extra line.
    for (int32_t i = 0; i + 1 < n; ++i) {
        vertex(slot[i], colour);
        vertex(slot[i + 1], colour);
    }
    SGRIM_end();
}

void RMSIMPLE_drawInverseArc(int32_t mask, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t rgba[4]) {
    int32_t cx, cy, rx, ry;
    RMSIMPLE_arcFrame(mask, x, y, w, h, &cx, &cy, &rx, &ry);
    const uint32_t colour = packed(rgba);
    // Quadrants are drawn as separate primitives because each has its own fan corner.
    for (int32_t q : {1, 2, 4, 8}) {
        if (!(mask & q)) continue;
        // The fan starts at the outer corner of the quadrant instead of the centre, so it fills
        // the part between the corner and the curve. For mask 1 and the box (0, 0, 10, 10) the
        // centre is (0, 10) and the corner (10, 0).
        const int32_t kx = q == 1 || q == 8 ? cx + rx : cx - rx;
        const int32_t ky = q == 1 || q == 2 ? cy - ry : cy + ry;
        COORD4 *slot = gRMSIMPLE_main.vertex;
        slot[0] = at(static_cast<float>(kx), static_cast<float>(ky));
        generateArcPts(slot + 1, q, cx, cy, rx, ry);
        SGRIM_setTextureFromShape(nullptr);
        SGRIM_begin(1);
        for (int32_t i = 1; i < ARCPOINTS; ++i) {
            vertex(slot[0], colour);
            vertex(slot[i], colour);
            vertex(slot[i + 1], colour);
        }
        SGRIM_end();
    }
}

void RMSIMPLE_drawLine3D(const COORD3 *a, const COORD3 *b, uint32_t colour) {
    // Depth testing and the null texture stay set after the call; the 3D functions do not put the
    // earlier state back.
    begin3D();
    SGRIM_begin(0);
    vertex(at(a->x, a->y + 0.01f, a->z), colour);
    vertex(at(b->x, b->y + 0.01f, b->z), colour);
    SGRIM_end();
}

namespace {
// Lines joining the n + 1 points of the horizontal circle around m at angles
// start + k x step, each from the one before (the first from itself).
void horizontalArc(const COORD3 *m, uint32_t colour, float start, float step, int32_t n, float radius) {
    begin3D();
    SGRIM_begin(0);
    // Angle 0 points along +z and grows towards +x. Starting with the first point itself makes the
    // first line zero length.
    COORD4 previous = at(m->x + radius * std::sin(start), m->y + 0.01f, m->z + radius * std::cos(start));
    for (int32_t k = 0; k <= n; ++k) {
        // The angle is computed from k each time, so rounding errors do not add up along the arc.
        const float a = start + static_cast<float>(k) * step;
        const COORD4 p = at(m->x + radius * std::sin(a), m->y + 0.01f, m->z + radius * std::cos(a));
        vertex(previous, colour);
        vertex(p, colour);
        previous = p;
    }
    SGRIM_end();
}
}  // namespace

void RMSIMPLE_drawCircle3D(const COORD3 *middle, uint32_t colour, float radius) {
    const float twoPi = static_cast<float>(2.0 * M_PI);
    // About one line for each 32 units of circumference, rounded down to an even number and at
    // least 12. A radius of 100 gives 19.6, hence 18 lines; a radius of 50 gives 8, raised to 12.
    int32_t n = static_cast<int32_t>(radius * twoPi / 32.0f) & ~1;
    if (n < 12) n = 12;
    horizontalArc(middle, colour, 0.0f, twoPi / static_cast<float>(n), n, radius);
}

void RMSIMPLE_drawArc3D(const COORD3 *middle, uint32_t colour, float start, float sweep, float radius) {
    // The number of steps depends on the sweep alone, one for each full 22.5 degrees. A sweep of 1
    // radian gives 2 steps of 0.5; a sweep below 22.5 degrees, or a negative one, draws nothing.
    const int32_t n = static_cast<int32_t>(sweep / static_cast<float>(M_PI / 8.0));
    if (n < 1) return;
    horizontalArc(middle, colour, start, sweep / static_cast<float>(n), n, radius);
}

int32_t RMSIMPLE_convert3DtoScreen(int32_t count, const COORD3 *points, float *out) {
    if (count < 1) return 1;
    MATRIX4 view, projection;
    SGR_getModelViewMatrix(&view);
    SGR_getPerspectiveMatrix(&projection);
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    int32_t result = 1;
    auto transform = [](const MATRIX4 &m, const float in[4], float o[4]) {
        // Points are row vectors multiplied from the left, so the translation is in elements 12 to
        // 14.
        for (int32_t c = 0; c < 4; ++c) o[c] = in[0] * m.m[c] + in[1] * m.m[4 + c] + in[2] * m.m[8 + c] + in[3] * m.m[12 + c];
    };
    // A failing point only clears the result and the loop goes on, so out must have room for two
    // floats per point.
    for (int32_t i = 0; i < count; ++i) {
        const float p[4] = {points[i].x, points[i].y, points[i].z, 1.0f};
        float v[4], c[4];
        transform(view, p, v);
        if (v[2] > 0.0f) {  // behind the camera: mirrored, not in view
            v[0] = -v[0], v[1] = -v[1];
            result = 0;
        }
        transform(projection, v, c);
        if (c[3] == 0.0f) {  // on the camera plane: no position to divide out
            out[2 * i] = 0.0f, out[2 * i + 1] = 0.0f;
            result = 0;
            continue;
        }
        // Maps -1 to 1 onto the window with y turned downwards: in a 640 x 480 window the
        // projected point (0.5, 0.5) lands at (480, 120).
        const float sx = (c[0] / c[3] + 1.0f) * W / 2.0f, sy = (1.0f - c[1] / c[3]) * H / 2.0f, depth = c[2] / c[3];
        out[2 * i] = sx, out[2 * i + 1] = sy;
        if (sy < 0.0f || sy > H || sx < 0.0f || sx >= W || depth < 0.0f || depth > 1.0f) result = 0;
    }
    return result;
}

int32_t RMSIMPLE_findUVS(const SGR_Texture *texture, uint32_t name, float out[4]) {
    // The size starts at -1 so that a lookup which leaves it unset is recognised as a failure
    // below.
    int32_t tw = 0, th = 0, x = 0, y = 0, w = -1, h = -1;
    SGRTEX_getTextureSize(texture, &tw, &th);
    SGRTEX_getShapeInfo(texture, name, &x, &y, &w, &h);
    if (tw <= 0 || th <= 0 || w < 0 || h < 0) return 0;
    // The order is u0, u1, v0, v1, not the corner pairs that the quad functions take. A sub-image
    // at x 32 with width 64 in a texture 256 wide gives u 0.125 to 0.375.
    out[0] = static_cast<float>(x) / static_cast<float>(tw);
    out[1] = static_cast<float>(x + w) / static_cast<float>(tw);
    out[2] = static_cast<float>(y) / static_cast<float>(th);
    out[3] = static_cast<float>(y + h) / static_cast<float>(th);
    return 1;
}

namespace {
// The tables are ready before the first drawing, whoever starts first.
const bool tablesReady = (RMSIMPLE_init(), true);
}  // namespace
