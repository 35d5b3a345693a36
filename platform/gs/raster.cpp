#include "platform/gs/raster.h"
#include "platform/gs/gsfront.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <emmintrin.h>

#include "platform/gs/gsbands.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"
#include "platform/gs/pixel.h"

namespace {

enum : uint32_t { POINT, LINE, LINESTRIP, TRIANGLE, TRISTRIP, TRIFAN, SPRITE, RESERVED };
constexpr int32_t NEEDED[8] = {1, 2, 2, 3, 3, 3, 2, 0};

struct Batch;

// Held in the size it had before the batches were two: the game heap
// starts where the program's statics end.
struct State {
    GSVERTEX queue[3];
    int8_t count;
    bool reference;
    // The drawing state resolved for the last primitive: whether its whole
    // clip rectangle lies in memory (then every box inside it does), and
    // whether it changed since a batch last took a copy.
    bool clipFits, fresh;
    // The texture reach of a primitive whose every Q is 0 (all its texel
    // coordinates are 0): the same for every such primitive of a state.
    bool zeroReachKnown;
    // The batch primitives are queued into (0 the first, 1 the second),
    // whether the other one is being drawn, and the second (made on first
    // use).
    uint8_t current;
    bool flying;
    Batch *second;
    uint32_t zeroReach[2];
};
static_assert(sizeof(State) == 140);

State &S() {
    static State s;
    return s;
}

// A vertex in window coordinates (12.4 fixed point, relative to the
// buffer's origin: may be negative or past the buffer).
struct Win {
    int32_t x, y;
    uint32_t z, rgba;
    const GSVERTEX *src;
};

float asFloat(uint32_t bitsValue) {
    float f;
    std::memcpy(&f, &bitsValue, 4);
    return f;
}

// A vertex's values for the texture and fog stages (GSVARY order).
void attributes(const GSVERTEX &v, double out[GSVARY_N]) {
    out[GSVARY_S] = asFloat(static_cast<uint32_t>(v.st));
    out[GSVARY_T] = asFloat(static_cast<uint32_t>(v.st >> 32));
    out[GSVARY_Q] = asFloat(v.q);
    out[GSVARY_U] = static_cast<double>(v.uv & 0x3FFFu);
    out[GSVARY_V] = static_cast<double>(v.uv >> 16 & 0x3FFFu);
    out[GSVARY_F] = static_cast<double>(v.fog);
    // Values that are not finite numbers take 0.
    for (int32_t i = 0; i < GSVARY_N; i++)
        if (!std::isfinite(out[i])) out[i] = 0.0;
}

// The planes of a point (constant), a line (along its direction), a sprite
// (U and S across x, V and T down y, fog of the last vertex) or a triangle.
GSVARY varyConstant(const Win &v) {
    GSVARY g{};
    attributes(*v.src, g.base);
    return g;
}

GSVARY varyLine(const Win &a, const Win &b) {
    GSVARY g{};
    double va[GSVARY_N], vb[GSVARY_N];
    attributes(*a.src, va), attributes(*b.src, vb);
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    g.ox = a.x, g.oy = a.y;
    for (int32_t i = 0; i < GSVARY_N; i++) {
        g.base[i] = va[i];
        if (len2 > 0) g.dx[i] = (vb[i] - va[i]) * dx / len2, g.dy[i] = (vb[i] - va[i]) * dy / len2;
    }
    return g;
}

GSVARY varySprite(const Win &a, const Win &b) {
    GSVARY g{};
    double va[GSVARY_N], vb[GSVARY_N];
    attributes(*a.src, va), attributes(*b.src, vb);
    g.ox = a.x, g.oy = a.y;
    for (int32_t i = 0; i < GSVARY_N; i++) g.base[i] = va[i];
    g.base[GSVARY_F] = vb[GSVARY_F];
    for (int32_t i : {GSVARY_S, GSVARY_U})
        if (b.x != a.x) g.dx[i] = (vb[i] - va[i]) / (b.x - a.x);
    for (int32_t i : {GSVARY_T, GSVARY_V})
        if (b.y != a.y) g.dy[i] = (vb[i] - va[i]) / (b.y - a.y);
    // Q is the last vertex's (the sprite is flat).
    g.base[GSVARY_Q] = vb[GSVARY_Q];
    return g;
}

GSVARY varyTriangle(const Win v[3], double area2) {
    GSVARY g{};
    double a[3][GSVARY_N];
    for (int32_t k = 0; k < 3; k++) attributes(*v[k].src, a[k]);
    const double x1 = v[1].x - v[0].x, y1 = v[1].y - v[0].y, x2 = v[2].x - v[0].x, y2 = v[2].y - v[0].y;
    g.ox = v[0].x, g.oy = v[0].y;
    for (int32_t i = 0; i < GSVARY_N; i++) {
        const double d1 = a[1][i] - a[0][i], d2 = a[2][i] - a[0][i];
        g.base[i] = a[0][i];
        g.dx[i] = (d1 * y2 - d2 * y1) / area2;
        g.dy[i] = (d2 * x1 - d1 * x2) / area2;
    }
    return g;
}

int64_t floorDiv(int64_t a, int64_t b) {
    // Most operands fit 32 bits, whose division is far cheaper here.
    if (a == static_cast<int32_t>(a) && b == static_cast<int32_t>(b) && a != INT32_MIN) {
        const int32_t a32 = static_cast<int32_t>(a), b32 = static_cast<int32_t>(b);
        int32_t q = a32 / b32;
        if (a32 % b32 != 0 && (a32 < 0) != (b32 < 0)) q--;
        return q;
    }
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) q--;
    return q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }
// The same by 16 for window coordinates (32-bit): an arithmetic shift is
// the floor.
int32_t floor16(int32_t a) { return a >> 4; }
int32_t ceil16(int32_t a) { return -(-a >> 4); }

uint32_t channel(uint32_t rgba, int32_t i) { return rgba >> (i * 8) & 0xFFu; }

// Linear attribute over a triangle in 16.16 fixed point per pixel: value
// at pixel (x, y) = base + dx (x - bx) + dy (y - by).
struct Plane {
    int64_t base, dx, dy;
};

// A sliver of a triangle can have a gradient too steep for 64 bits; such
// values are held at +-2^62 (they are clamped per pixel in any case).
int64_t fixed(double v) {
    constexpr double LIMIT = 4611686018427387904.0;
    // Inside 2^31 the nearest integer (halves away from zero, as llround)
    // from a 32-bit truncation: the fraction v - t is exact.
    if (v > -2147483647.0 && v < 2147483647.0) {
        const int32_t t = static_cast<int32_t>(v);
        const double f = v - t;
        return static_cast<int64_t>(t) + (f >= 0.5) - (f <= -0.5);
    }
    return std::llround(v > LIMIT ? LIMIT : v < -LIMIT ? -LIMIT : v);
}

Plane plane(const Win v[3], double a0, double a1, double a2, double area2, int32_t bx, int32_t by) {
    const double x1 = v[1].x - v[0].x, y1 = v[1].y - v[0].y, x2 = v[2].x - v[0].x, y2 = v[2].y - v[0].y;
    const double d1 = a1 - a0, d2 = a2 - a0;
    const double gx = (d1 * y2 - d2 * y1) / area2, gy = (d2 * x1 - d1 * x2) / area2;  // per 1/16 pixel
    const double at = a0 + gx * (bx * 16.0 - v[0].x) + gy * (by * 16.0 - v[0].y);
    return {fixed(at * 65536.0), fixed(gx * 16.0 * 65536.0), fixed(gy * 16.0 * 65536.0)};
}

// In 64 bits for a point's or line's pixels, in 32 for the boxes of
// triangles and sprites (whole pixels of 16-bit window coordinates).
// Inline: it is a few compares on the way of every primitive.
template <class I>
[[gnu::always_inline]] inline bool clipBox(const GSPIXCTX &ctx, I &x0, I &y0, I &x1, I &y1) {
    x0 = std::max<I>(x0, ctx.x0), y0 = std::max<I>(y0, ctx.y0);
    x1 = std::min<I>(x1, ctx.x1), y1 = std::min<I>(y1, ctx.y1);
    return x0 <= x1 && y0 <= y1 &&
           (S().clipFits || GSPIXEL_fits(ctx, static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                        static_cast<int32_t>(y1)));
}

void point(GSPIXCTX &ctx, const Win &v) {
    ctx.vary = varyConstant(v);
    int64_t x0 = floorDiv(v.x + 8, 16), y0 = floorDiv(v.y + 8, 16), x1 = x0, y1 = y0;
    if (!clipBox(ctx, x0, y0, x1, y1)) return;
    GSPIXEL_plot(ctx, static_cast<int32_t>(x0), static_cast<int32_t>(y0), std::min(v.z, ctx.zmax), v.rgba);
}

// Pixels whose centre on the major axis lies from the first end point
// (included) towards the second (excluded); on the minor axis the nearest
// pixel (halves round up).
void line(GSPIXCTX &ctx, const Win &a, const Win &b, bool gouraud) {
    ctx.vary = varyLine(a, b);
    const bool xmajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    const int64_t a0 = xmajor ? a.x : a.y, a1 = xmajor ? b.x : b.y;
    const int64_t m0 = xmajor ? a.y : a.x, dm = (xmajor ? b.y : b.x) - m0;
    if (a0 == a1) return;
    const int64_t s = a1 > a0 ? 1 : -1, da = (a1 - a0) * s;
    int64_t first = s > 0 ? ceilDiv(a0, 16) : floorDiv(a0, 16);
    int64_t last = s > 0 ? ceilDiv(a1, 16) - 1 : floorDiv(a1, 16) + 1;
    if (s < 0) std::swap(first, last);
    const int64_t lo = xmajor ? ctx.x0 : ctx.y0, hi = xmajor ? ctx.x1 : ctx.y1;
    first = std::max(first, lo), last = std::min(last, hi);
    if (first > last) return;
    // The box the clipped line can touch, checked against memory once.
    const int64_t mA = floorDiv(m0 * da + dm * ((first * 16 - a0) * s) + 8 * da, 16 * da);
    const int64_t mB = floorDiv(m0 * da + dm * ((last * 16 - a0) * s) + 8 * da, 16 * da);
    int64_t bx0 = xmajor ? first : std::min(mA, mB), bx1 = xmajor ? last : std::max(mA, mB);
    int64_t by0 = xmajor ? std::min(mA, mB) : first, by1 = xmajor ? std::max(mA, mB) : last;
    if (!clipBox(ctx, bx0, by0, bx1, by1)) return;
    for (int64_t c = first; c <= last; c++) {
        const int64_t num = (c * 16 - a0) * s;
        const int64_t m = floorDiv(m0 * da + dm * num + 8 * da, 16 * da);
        const int64_t px = xmajor ? c : m, py = xmajor ? m : c;
        if (px < bx0 || px > bx1 || py < by0 || py > by1) continue;
        auto lerp = [&](int64_t va, int64_t vb) { return floorDiv(va * da + (vb - va) * num, da); };
        uint32_t rgba = b.rgba;
        if (gouraud) {
            rgba = 0;
            for (int32_t i = 0; i < 4; i++)
                rgba |= static_cast<uint32_t>(lerp(channel(a.rgba, i), channel(b.rgba, i))) << (i * 8);
        }
        const uint32_t z = static_cast<uint32_t>(lerp(a.z, b.z));
        GSPIXEL_plot(ctx, static_cast<int32_t>(px), static_cast<int32_t>(py), std::min(z, ctx.zmax), rgba);
    }
}

// A primitive's pixel box, clipped and checked against memory.
struct Box {
    int32_t x0, y0, x1, y1;
};

bool spriteBox(GSPIXCTX &ctx, const Win &a, const Win &b, Box &box) {
    int32_t x0 = ceil16(std::min(a.x, b.x)), x1 = ceil16(std::max(a.x, b.x)) - 1;
    int32_t y0 = ceil16(std::min(a.y, b.y)), y1 = ceil16(std::max(a.y, b.y)) - 1;
    if (!clipBox(ctx, x0, y0, x1, y1)) return false;
    box = {x0, y0, x1, y1};
    return true;
}

// Rows ylo to yhi of a sprite's box.
void spriteRows(GSPIXCTX &ctx, const Win &a, const Win &b, const Box &box, int32_t ylo, int32_t yhi) {
    ctx.vary = varySprite(a, b);
    const int32_t x0 = box.x0, x1 = box.x1, y0 = std::max(box.y0, ylo), y1 = std::min(box.y1, yhi);
    if (y0 > y1) return;
    const uint32_t z = std::min(b.z, ctx.zmax);
    if (!S().reference && !ctx.tme && GSPIXEL_fill(ctx, x0, y0, x1, y1, z, b.rgba)) return;
    if (S().reference) {
        for (int32_t y = y0; y <= y1; y++)
            for (int32_t x = x0; x <= x1; x++) GSPIXEL_plot(ctx, x, y, z, b.rgba);
        return;
    }
    GSSPAN span{};
    span.y = y0, span.x0 = x0, span.x1 = x1;
    span.r = static_cast<int64_t>(channel(b.rgba, 0)) << 16, span.g = static_cast<int64_t>(channel(b.rgba, 1)) << 16;
    span.b = static_cast<int64_t>(channel(b.rgba, 2)) << 16, span.a = static_cast<int64_t>(channel(b.rgba, 3)) << 16;
    span.z = static_cast<int64_t>(z) << 16;
    GSPIXEL_spriterows(ctx, span, y1);
}

// Edge from p to q: E(x, y) = (q.x - p.x)(16y - p.y) - (q.y - p.y)(16x - p.x),
// positive inside; a pixel on the edge (E = 0) belongs to the triangle when
// the edge is a top edge (horizontal, inside below) or a left edge.
struct Edge {
    int64_t at, stepx, stepy, min;  // E at the box's corner, its steps per pixel, the least E covered
};

// Window coordinates are 16-bit values less a 16-bit offset and box
// corners 11-bit pixels, so every factor fits 32 bits and each product is
// one 32 x 32 to 64-bit multiply.
Edge edge(const Win &p, const Win &q, int32_t bx, int32_t by) {
    const int32_t dx = q.x - p.x, dy = q.y - p.y;
    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    return {static_cast<int64_t>(dx) * (by * 16 - p.y) - static_cast<int64_t>(dy) * (bx * 16 - p.x),
            -static_cast<int64_t>(dy) * 16, static_cast<int64_t>(dx) * 16, topLeft ? 0 : 1};
}

// The triangle turned to positive area in place, its box clipped and
// checked against memory.
bool triangleBox(GSPIXCTX &ctx, Win v[3], Box &box) {
    const int64_t area2 = static_cast<int64_t>(v[1].x - v[0].x) * (v[2].y - v[0].y) -
                          static_cast<int64_t>(v[2].x - v[0].x) * (v[1].y - v[0].y);
    if (area2 == 0) return false;
    if (area2 < 0) std::swap(v[1], v[2]);
    const Win &v0 = v[0], &v1 = v[1], &v2 = v[2];
    int32_t x0 = ceil16(std::min({v0.x, v1.x, v2.x})), x1 = floor16(std::max({v0.x, v1.x, v2.x}));
    int32_t y0 = ceil16(std::min({v0.y, v1.y, v2.y})), y1 = floor16(std::max({v0.y, v1.y, v2.y}));
    if (!clipBox(ctx, x0, y0, x1, y1)) return false;
    box = {x0, y0, x1, y1};
    return true;
}

// Rows ylo to yhi of a triangle pixel by pixel: each pixel tested against
// the edge functions and its values evaluated afresh from planes made by
// the plain expressions above.  The yardstick of triangleRows.
void triangleRowsReference(GSPIXCTX &ctx, const Win v[3], uint32_t flat, const Box &box, bool gouraud, int32_t ylo,
                           int32_t yhi) {
    const Win &v0 = v[0], &v1 = v[1], &v2 = v[2];
    const int64_t area2 = static_cast<int64_t>(v1.x - v0.x) * (v2.y - v0.y) - static_cast<int64_t>(v2.x - v0.x) * (v1.y - v0.y);
    if (ctx.tme || ctx.fge) ctx.vary = varyTriangle(v, static_cast<double>(area2));
    const int64_t x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    const int32_t bx = box.x0, by = box.y0;
    Plane p[5];
    for (int32_t i = 0; i < 4; i++) {
        if (gouraud)
            p[i] = plane(v, channel(v0.rgba, i), channel(v1.rgba, i), channel(v2.rgba, i), static_cast<double>(area2), bx, by);
        else
            p[i] = {static_cast<int64_t>(channel(flat, i)) << 16, 0, 0};
    }
    p[4] = plane(v, v0.z, v1.z, v2.z, static_cast<double>(area2), bx, by);
    const Edge e[3] = {edge(v0, v1, bx, by), edge(v1, v2, bx, by), edge(v2, v0, bx, by)};
    for (int64_t y = std::max<int64_t>(y0, ylo); y <= std::min<int64_t>(y1, yhi); y++) {
        const int64_t ry = y - y0;
        for (int64_t x = x0; x <= x1; x++) {
            const int64_t rx = x - x0;
            bool in = true;
            for (const Edge &g : e) in = in && g.at + g.stepx * rx + g.stepy * ry >= g.min;
            if (!in) continue;
            int64_t val[5];
            for (int32_t i = 0; i < 5; i++) val[i] = p[i].base + p[i].dx * rx + p[i].dy * ry;
            GSPIXEL_plot(ctx, static_cast<int32_t>(x), static_cast<int32_t>(y), GSPIXEL_depth(val[4], ctx.zmax),
                         GSPIXEL_channel(val[0]) | GSPIXEL_channel(val[1]) << 8 | GSPIXEL_channel(val[2]) << 16 |
                             GSPIXEL_channel(val[3]) << 24);
        }
    }
}

// The fast path's set-up of a triangle: the values plane() and
// varyTriangle() use, worked out once for all the triangle's planes.
struct Setup {
    double x1, y1, x2, y2, area2;
    double tx, ty;  // the box corner less vertex 0, in 1/16 pixel
};

Setup setupOf(const Win v[3], int64_t area2, int32_t bx, int32_t by) {
    return {static_cast<double>(v[1].x - v[0].x), static_cast<double>(v[1].y - v[0].y), static_cast<double>(v[2].x - v[0].x),
            static_cast<double>(v[2].y - v[0].y), static_cast<double>(area2), bx * 16.0 - v[0].x, by * 16.0 - v[0].y};
}

// The two gradients (d1 y2 - d2 y1) / area2 and (d2 x1 - d1 x2) / area2 in
// the two lanes of one vector: the same products, differences and
// correctly rounded quotients as one at a time.
inline void gradients(const Setup &s, double d1, double d2, double &gx, double &gy) {
    const __m128d num = _mm_sub_pd(_mm_mul_pd(_mm_set_pd(d2, d1), _mm_set_pd(s.x1, s.y2)),
                                   _mm_mul_pd(_mm_set_pd(d1, d2), _mm_set_pd(s.x2, s.y1)));
    const __m128d g = _mm_div_pd(num, _mm_set1_pd(s.area2));
    gx = _mm_cvtsd_f64(g), gy = _mm_cvtsd_f64(_mm_unpackhi_pd(g, g));
}

// plane() from a set-up.  Three equal values make a flat plane: both
// differences are zero, so are both gradients (of either sign), and the
// value at the corner is a0 itself, a whole number that fixed() keeps.
Plane planeOf(const Setup &s, double a0, double a1, double a2) {
    if (a0 == a1 && a1 == a2) return {static_cast<int64_t>(a0) * 65536, 0, 0};
    double gx, gy;
    gradients(s, a1 - a0, a2 - a0, gx, gy);
    const double at = a0 + gx * s.tx + gy * s.ty;
    return {fixed(at * 65536.0), fixed(gx * 16.0 * 65536.0), fixed(gy * 16.0 * 65536.0)};
}

// varyTriangle() for the values the texture and fog stages of ctx read
// (the others stay 0).
// One of a vertex's values as attributes() gives it.
double attribute(const GSVERTEX &v, int32_t i) {
    double out;
    switch (i) {
        case GSVARY_S: out = asFloat(static_cast<uint32_t>(v.st)); break;
        case GSVARY_T: out = asFloat(static_cast<uint32_t>(v.st >> 32)); break;
        case GSVARY_Q: out = asFloat(v.q); break;
        case GSVARY_U: out = static_cast<double>(v.uv & 0x3FFFu); break;
        case GSVARY_V: out = static_cast<double>(v.uv >> 16 & 0x3FFFu); break;
        default: out = static_cast<double>(v.fog); break;
    }
    return std::isfinite(out) ? out : 0.0;
}

GSVARY varyOf(const GSPIXCTX &ctx, const Win v[3], const Setup &s) {
    GSVARY g{};
    g.ox = v[0].x, g.oy = v[0].y;
    auto one = [&](int32_t i) {
        const double a0 = attribute(*v[0].src, i), a1 = attribute(*v[1].src, i), a2 = attribute(*v[2].src, i);
        g.base[i] = a0;
        gradients(s, a1 - a0, a2 - a0, g.dx[i], g.dy[i]);
    };
    if (ctx.tme && ctx.fst) one(GSVARY_U), one(GSVARY_V);
    if (ctx.tme && !ctx.fst) one(GSVARY_S), one(GSVARY_T), one(GSVARY_Q);
    if (ctx.fge) one(GSVARY_F);
    return g;
}

// floor(a / b) and the remainder a - b floor(a / b) (0 <= rem < b) for
// b > 0: in 32 bits when both fit, or in the type's own.
inline int64_t floorDivMod(int64_t a, int64_t b, int64_t &rem) {
    const int64_t q = floorDiv(a, b);
    rem = a - q * b;
    return q;
}
inline int32_t floorDivMod(int32_t a, int32_t b, int32_t &rem) {
    int32_t q = a / b, r = a % b;
    if (r < 0) q--, r += b;
    rem = r;
    return q;
}

// One edge's bound on a row's pixels, walked down the rows without a
// division per row.  A left edge (stepx > 0) admits x >= x0 + ceil((min -
// E) / stepx), a right edge (stepx < 0) x <= x0 + floor((E - min) /
// -stepx), a horizontal one every x or none; E grows by stepy a row.  I is
// the integer type the edge values are worked in: 64 bits in general, 32
// where every value of the box fits (see fitsNarrow).
template <class I>
struct EdgeWalk {
    int32_t side;      // 1 left, -1 right, 0 horizontal
    I bound, rem;      // the bound's offset from x0 and the division's remainder
    I div, qs, rs;     // the divisor and stepy divided by it (floor and remainder)
    I at, stepy, min;
    bool stepping;     // qs and rs made (on the first step)
};

// The walk of the edge from p to q from row by + rows of the box whose
// corner is (bx, by): edge()'s values in type I.
template <class I>
EdgeWalk<I> walkOf(const Win &p, const Win &q, int32_t bx, int32_t by, int32_t rows) {
    const I dx = static_cast<I>(q.x - p.x), dy = static_cast<I>(q.y - p.y);
    EdgeWalk<I> w{};
    w.stepy = dx * 16, w.min = dy < 0 || (dy == 0 && dx > 0) ? 0 : 1;
    w.at = dx * static_cast<I>(by * 16 - p.y) - dy * static_cast<I>(bx * 16 - p.x) + w.stepy * static_cast<I>(rows);
    const I stepx = -dy * 16;
    if (stepx > 0) {
        // ceil(N / d) = -floor(-N / d), N = min - E: the remainder is kept
        // for floor((E - min) / d) and the bound negated.
        w.side = 1, w.div = stepx;
        w.bound = -floorDivMod(w.at - w.min, w.div, w.rem);
    } else if (stepx < 0) {
        w.side = -1, w.div = -stepx;
        w.bound = floorDivMod(w.at - w.min, w.div, w.rem);
    }
    return w;
}

// To the next row: (E - min) grows by stepy, its floor quotient by the
// quotient of stepy and one more when the remainders add past the divisor.
template <class I>
inline void stepWalk(EdgeWalk<I> &w) {
    if (w.side == 0) {
        w.at += w.stepy;
        return;
    }
    if (!w.stepping) w.qs = floorDivMod(w.stepy, w.div, w.rs), w.stepping = true;
    I q = w.qs;
    w.rem += w.rs;
    if (w.rem >= w.div) w.rem -= w.div, q++;
    w.bound += w.side > 0 ? -q : q;
}

// 1 when the edge values of a triangle fit 32 bits: each box pixel's
// centre lies inside the vertices' bounding box (W x H in 1/16 pixel), so
// |E| <= |dx| H + |dy| W <= 2 W H, and E's steps, the divisors and the
// bounds are no larger; with W and H at most 2^14 every value stays below
// 2^30.
bool fitsNarrow(const Win v[3]) {
    const int32_t w = std::max({v[0].x, v[1].x, v[2].x}) - std::min({v[0].x, v[1].x, v[2].x});
    const int32_t h = std::max({v[0].y, v[1].y, v[2].y}) - std::min({v[0].y, v[1].y, v[2].y});
    return w <= 1 << 14 && h <= 1 << 14;
}

// The three edges of a triangle walked down its rows (EdgeWalk): each
// row's run of covered pixels from the edges' bounds.
template <class I>
struct EdgeWalks {
    EdgeWalk<I> walk[3];
    EdgeWalks(const Win v[3], const Box &box, int32_t ystart)
        : walk{walkOf<I>(v[0], v[1], box.x0, box.y0, ystart - box.y0), walkOf<I>(v[1], v[2], box.x0, box.y0, ystart - box.y0),
               walkOf<I>(v[2], v[0], box.x0, box.y0, ystart - box.y0)} {}
    // Row y's run [lo, hi] inside x0 .. x1 (lo > hi when none), then on
    // to the next row unless y is the last.
    void row(int32_t y, int32_t yend, int32_t x0, int32_t x1, int32_t &lo, int32_t &hi) {
        I l = x0, h = x1;
        bool none = false;
        for (EdgeWalk<I> &w : walk) {
            if (w.side > 0) l = std::max<I>(l, x0 + w.bound);
            else if (w.side < 0) h = std::min<I>(h, x0 + w.bound);
            else none = none || w.at < w.min;
            if (y < yend) stepWalk(w);
        }
        // Bounds past the box (in I) are compared before they are narrowed.
        if (none || l > h) lo = 1, hi = 0;
        else lo = static_cast<int32_t>(l), hi = static_cast<int32_t>(h);
    }
};

// A box this narrow has its rows' runs found by testing each pixel
// against the three edges (no division): the reference's own test, and
// the same run as the walk (a row's covered pixels are one run).
constexpr int32_t TESTED_WIDTH = 8;

template <class I>
struct EdgeTests {
    I at[3], stepx[3], stepy[3], min[3];  // edge() in type I, at (x0, the row)
    EdgeTests(const Win v[3], const Box &box, int32_t ystart) {
        for (int32_t k = 0; k < 3; k++) {
            const Win &p = v[k], &q = v[k == 2 ? 0 : k + 1];
            const I dx = static_cast<I>(q.x - p.x), dy = static_cast<I>(q.y - p.y);
            at[k] = dx * static_cast<I>(ystart * 16 - p.y) - dy * static_cast<I>(box.x0 * 16 - p.x);
            stepx[k] = -dy * 16, stepy[k] = dx * 16;
            min[k] = dy < 0 || (dy == 0 && dx > 0) ? 0 : 1;
        }
    }
    void row(int32_t, int32_t, int32_t x0, int32_t x1, int32_t &lo, int32_t &hi) {
        lo = x1 + 1, hi = x0 - 1;
        I e0 = at[0] - min[0], e1 = at[1] - min[1], e2 = at[2] - min[2];
        for (int32_t x = x0; x <= x1; x++, e0 += stepx[0], e1 += stepx[1], e2 += stepx[2])
            if ((e0 | e1 | e2) >= 0) lo = std::min(lo, x), hi = x;
        for (int32_t k = 0; k < 3; k++) at[k] += stepy[k];
    }
};

// Rows ystart to yend of a triangle, each row's run of pixels from its
// edges (EdgeWalks or EdgeTests).  The
// colour planes of a flat triangle (or one whose three vertex colours are
// the same) and the depth plane of equal depths are constants, as
// planeOf() makes them, and are not stepped.
template <class Edges>
void triangleSpans(GSPIXCTX &ctx, const Win v[3], uint32_t flat, const Box &box, bool gouraud, int32_t ystart,
                   int32_t yend) {
    const Win &v0 = v[0], &v1 = v[1], &v2 = v[2];
    const int32_t x0 = box.x0, y0 = box.y0, x1 = box.x1;
    Edges edges(v, box, ystart);
    const bool colourFlat = !gouraud || (v0.rgba == v1.rgba && v1.rgba == v2.rgba);
    const bool depthFlat = v0.z == v1.z && v1.z == v2.z;
    Plane p[5];
    int64_t row[5];  // each plane at (x0, rowY), stepped down the rows once made
    int32_t rowY = 0;
    bool made = false;
    for (int32_t y = ystart; y <= yend; y++) {
        int32_t lo, hi;
        edges.row(y, yend, x0, x1, lo, hi);
        if (lo > hi) continue;
        if (!made) {
            const int64_t area2 =
                static_cast<int64_t>(v1.x - v0.x) * (v2.y - v0.y) - static_cast<int64_t>(v2.x - v0.x) * (v1.y - v0.y);
            const Setup s = setupOf(v, area2, x0, y0);
            // The planes of the texture and fog stages, for the stages that read them.
            if (ctx.tme || ctx.fge) ctx.vary = varyOf(ctx, v, s);
            const uint32_t c = gouraud ? v0.rgba : flat;
            for (int32_t i = 0; i < 4; i++) {
                if (colourFlat) p[i] = {static_cast<int64_t>(channel(c, i)) << 16, 0, 0};
                else p[i] = planeOf(s, channel(v0.rgba, i), channel(v1.rgba, i), channel(v2.rgba, i));
            }
            p[4] = depthFlat ? Plane{static_cast<int64_t>(v0.z) << 16, 0, 0} : planeOf(s, v0.z, v1.z, v2.z);
            for (int32_t i = 0; i < 5; i++) row[i] = p[i].base;
            if (!colourFlat)
                for (int32_t i = 0; i < 4; i++) row[i] += p[i].dy * (y - y0);
            if (!depthFlat) row[4] += p[4].dy * (y - y0);
            rowY = y, made = true;
        }
        // Integer sums (wrapping as the products do): the values evaluated
        // afresh at every row.
        for (; rowY < y; rowY++) {
            if (!colourFlat)
                for (int32_t i = 0; i < 4; i++) row[i] += p[i].dy;
            if (!depthFlat) row[4] += p[4].dy;
        }
        GSSPAN s;
        s.y = y, s.x0 = lo, s.x1 = hi;
        const int32_t rx = s.x0 - x0;
        if (colourFlat) {
            s.r = row[0], s.g = row[1], s.b = row[2], s.a = row[3];
        } else {
            s.r = row[0] + p[0].dx * rx, s.g = row[1] + p[1].dx * rx, s.b = row[2] + p[2].dx * rx;
            s.a = row[3] + p[3].dx * rx;
        }
        s.z = depthFlat ? row[4] : row[4] + p[4].dx * rx;
        s.dr = p[0].dx, s.dg = p[1].dx, s.db = p[2].dx, s.da = p[3].dx, s.dz = p[4].dx;
        GSPIXEL_span(ctx, s);
    }
}

// Rows ylo to yhi of a triangle (v from triangleBox, flat colour from the
// last vertex as given, which is v[2] or v[1] once turned): each row's run
// of pixels from its edges, then the row handed to the span stage.  The
// planes are made on the first row that covers a pixel (a small triangle
// often covers none).
void triangleRows(GSPIXCTX &ctx, const Win v[3], uint32_t flat, const Box &box, bool gouraud, int32_t ylo, int32_t yhi) {
    if (S().reference) return triangleRowsReference(ctx, v, flat, box, gouraud, ylo, yhi);
    const int32_t ystart = std::max(box.y0, ylo), yend = std::min(box.y1, yhi);
    if (ystart > yend) return;
    const bool narrow = fitsNarrow(v), tested = box.x1 - box.x0 < TESTED_WIDTH;
    if (narrow && tested) triangleSpans<EdgeTests<int32_t>>(ctx, v, flat, box, gouraud, ystart, yend);
    else if (narrow) triangleSpans<EdgeWalks<int32_t>>(ctx, v, flat, box, gouraud, ystart, yend);
    else if (tested) triangleSpans<EdgeTests<int64_t>>(ctx, v, flat, box, gouraud, ystart, yend);
    else triangleSpans<EdgeWalks<int64_t>>(ctx, v, flat, box, gouraud, ystart, yend);
}

// ------------------------------------------------------------ batches
//
// Triangles and sprites are queued and drawn in horizontal bands of BAND
// rows on the host's worker threads (gsbands.h): each band draws every
// queued primitive that reaches it, in the order they came, and only its
// own rows.  A pixel's frame and depth bytes belong to its row alone as
// long as the batch keeps one frame and one depth layout whose areas do
// not meet, so every byte is written by one band in primitive order and
// the picture is the one drawing them one by one gives.  A primitive
// whose texture lies in memory the batch writes (or that writes what the
// batch's textures read) waits for the batch to finish; one whose texture
// lies in what it writes itself, or reaches past local memory (which has
// a message), is drawn alone at once, as are points, lines and everything
// on the reference path.  A finished batch is drawn by the band threads
// while the next is queued; whatever reads or writes local memory by
// other ways waits for both first (GSMEM_settle).

constexpr int32_t BAND = 8;
constexpr int32_t BINS = 2048 / BAND;
constexpr size_t MOST_QUEUED = 1u << 15;
constexpr int64_t FEW_PIXELS = 4096;  // a batch this small is not worth waking threads for
// A batch this large goes to be drawn as soon as the band threads are free
// (without waiting for them), so that they draw while the rest is queued.
constexpr int64_t KICK_PIXELS = 65536;

struct Queued {
    Queued() {}  // filled in place by submit
    GSVERTEX v[3];
    int32_t x[3], y[3];  // window coordinates
    Box box;
    uint32_t flat;
    uint32_t context;  // index into Batch::contexts
    uint8_t sprite, gouraud;
};

struct Range {
    uint32_t lo = ~0u, hi = 0;
    void add(const uint32_t r[2]) {
        if (r[0] < r[1]) lo = std::min(lo, r[0]), hi = std::max(hi, r[1]);
    }
    // An empty range is {~0u, 0}, which meets nothing: no test of its own.
    // Tested without branches, as most tests fail.
    bool meets(const uint32_t r[2]) const { return (r[0] < r[1]) & (r[0] < hi) & (lo < r[1]); }
    // add(r) would change nothing.
    bool holds(const uint32_t r[2]) const { return r[0] >= r[1] || (r[0] >= lo && r[1] <= hi); }
};

bool meet(const uint32_t a[2], const uint32_t b[2]) {
    return (a[0] < a[1]) & (b[0] < b[1]) & (a[0] < b[1]) & (b[0] < a[1]);
}

struct Batch {
    std::vector<GSPIXCTX> contexts;
    std::vector<Queued> queued;
    std::vector<uint32_t> bins[BINS];
    int64_t cost[BINS] = {};  // the pixels of each bin's boxes, a guess at its work
    int32_t order[BINS];      // the bins to draw, dearest first
    int32_t firstBin = BINS, lastBin = -1;
    Range frame, depth, reads;
    uint32_t fbp = 0, fbw = 0, fpsm = 0, zbp = 0, zpsm = 0;
    int64_t pixels = 0;
    ~Batch();
};

// Two batches: while the band threads draw one (the flying batch), the
// primitives that follow are queued into the other.  A batch is drawn only
// once the one before it is done, so batches keep their order.
Batch &first() {
    static Batch b;
    return b;
}

Batch &batch(uint32_t k) {
    if (k == 0) return first();
    if (!S().second) S().second = new Batch;
    return *S().second;
}

Batch &B() { return batch(S().current); }

Batch *flyingBatch() { return S().flying ? &batch(S().current ^ 1u) : nullptr; }

// At exit the front thread may still be consuming packets and the band
// threads drawing the first batch: its queue outlives them.
Batch::~Batch() {
    if (this != &first()) return;
    GSFRONT_sync();
    if (S().flying && S().current == 1) GSBANDS_wait();
}

Win windowOf(const Queued &q, int32_t i) { return {q.x[i], q.y[i], q.v[i].z, q.v[i].rgba, &q.v[i]}; }

void drawQueued(GSPIXCTX &ctx, const Queued &q, int32_t ylo, int32_t yhi) {
    const Win w[3] = {windowOf(q, 0), windowOf(q, 1), windowOf(q, 2)};
    if (q.sprite) spriteRows(ctx, w[0], w[1], q.box, ylo, yhi);
    else triangleRows(ctx, w, q.flat, q.box, q.gouraud, ylo, yhi);
}

void drawBand(void *arg, int32_t k) {
    const Batch &b = *static_cast<const Batch *>(arg);
    const int32_t bin = b.order[k], ylo = bin * BAND, yhi = ylo + BAND - 1;
    GSMEM_drawing(1);
    GSPIXCTX ctx;
    uint32_t have = ~0u;
    for (uint32_t i : b.bins[bin]) {
        const Queued &q = b.queued[i];
        if (q.context != have) ctx = b.contexts[q.context], have = q.context;
        drawQueued(ctx, q, ylo, yhi);
    }
    GSMEM_drawing(0);
}

void clearBatch(Batch &b) {
    for (int32_t bin = b.firstBin; bin <= b.lastBin; bin++) b.bins[bin].clear(), b.cost[bin] = 0;
    for (const GSPIXCTX &ctx : b.contexts)
        if (ctx.tme) GSCLUT_release(ctx.tex.clut);
    b.contexts.clear();
    b.queued.clear();
    b.firstBin = BINS, b.lastBin = -1;
    b.frame = b.depth = b.reads = Range{};
    b.pixels = 0;
}

// Waits for the flying batch to be drawn (drawing what the band threads
// have not begun).
void land() {
    Batch *flying = flyingBatch();
    if (!flying) return;
    GSBANDS_wait();
    clearBatch(*flying);
    S().flying = false;
}

// The current batch goes to be drawn once the flying one is done: to the
// band threads, which draw it while the primitives after it are queued
// into the other batch, or drawn here at once when it is small.
void launch() {
    Batch &b = B();
    if (b.queued.empty()) return;
    land();
    const int32_t bands = b.lastBin - b.firstBin + 1;
    for (int32_t k = 0; k < bands; k++) b.order[k] = b.firstBin + k;
    if (b.pixels < FEW_PIXELS || GSBANDS_threads() <= 1) {
        // On this thread alone: each primitive once over all its rows, in
        // order.  Every byte takes the same writes in the same order as
        // band by band, without a primitive's set-up being made again in
        // every band it reaches.
        GSMEM_drawing(1);
        GSPIXCTX ctx;
        uint32_t have = ~0u;
        for (const Queued &q : b.queued) {
            if (q.context != have) ctx = b.contexts[q.context], have = q.context;
            drawQueued(ctx, q, q.box.y0, q.box.y1);
        }
        GSMEM_drawing(0);
        clearBatch(b);
        return;
    }
    // The dearest bands first, so that the threads finish together.
    std::stable_sort(b.order, b.order + bands, [&b](int32_t x, int32_t y) { return b.cost[x] > b.cost[y]; });
    GSBANDS_start(bands, drawBand, &b);
    S().flying = true;
    S().current ^= 1u;
}

// Everything queued drawn (GSMEM_settle's deferred work).
void finishBatch() {
    launch();
    land();
}

// The bytes the texture stage of a primitive with vertices w[0 .. n - 1]
// can read, into reads (empty without texturing).  Its pixels' centres lie
// inside it, so their texel coordinates lie between the vertices' (FST: U
// and V; STQ: S / Q and T / Q, a weighted mean of the vertices' ratios when
// every Q is positive; a sprite's Q is its last vertex's; every Q 0 gives
// coordinate 0 everywhere), widened by what rounding in the planes can add
// (GSTEX_reach adds the bilinear neighbours).  Other Qs bound nothing
// closer than the whole texture.
void textureReads(const GSPIXCTX &ctx, const Win *w, int32_t n, bool sprite, const Box &box, uint32_t reads[2]) {
    reads[0] = reads[1] = 0;
    if (!ctx.tme) return;
    const GSTEXCTX &t = ctx.tex;
    // A sprite's Q is its last vertex's; a triangle's every vertex counts.
    const uint32_t qs = sprite ? w[n - 1].src->q : w[0].src->q | w[1].src->q | w[2].src->q;
    const bool zeroQ = !ctx.fst && (qs & 0x7FFFFFFFu) == 0;
    if (zeroQ && S().zeroReachKnown) {
        reads[0] = S().zeroReach[0], reads[1] = S().zeroReach[1];
        return;
    }
    double a[3][GSVARY_N];
    for (int32_t i = 0; i < n; i++) attributes(*w[i].src, a[i]);
    double lo[2], hi[2], slack[2];
    // A plane's value at a pixel is off by at most a few units in the last
    // place of its largest term: the spread of the vertex values times
    // 2^32 (positions and extents inside 2^16), over 2^52.
    auto bounds = [&](int32_t i, double scale, double &l, double &h, double &err) {
        l = HUGE_VAL, h = -HUGE_VAL;
        for (int32_t k = 0; k < n; k++) l = std::min(l, a[k][i] * scale), h = std::max(h, a[k][i] * scale);
        err = h > l ? (h - l) * 0x1p-16 + (std::fabs(l) + std::fabs(h)) * 0x1p-40 : 0.0;  // equal values: planes exact
    };
    if (ctx.fst && sprite) {
        // U steps across x only and V down y only, each monotonic: the
        // box's corners give their exact extremes, by the pixel stage's
        // own expressions.
        const GSVARY g = varySprite(w[0], w[1]);
        auto at = [&](int32_t i, int32_t x, int32_t y) {
            return std::floor(g.base[i] + g.dy[i] * (16.0 * y - g.oy) + g.dx[i] * (16.0 * x - g.ox));
        };
        const double u0 = at(GSVARY_U, box.x0, box.y0), u1 = at(GSVARY_U, box.x1, box.y0);
        const double v0 = at(GSVARY_V, box.x0, box.y0), v1 = at(GSVARY_V, box.x0, box.y1);
        lo[0] = std::min(u0, u1), hi[0] = std::max(u0, u1), lo[1] = std::min(v0, v1), hi[1] = std::max(v0, v1);
        slack[0] = slack[1] = 0.0;
    } else if (ctx.fst) {
        bounds(GSVARY_U, 1.0, lo[0], hi[0], slack[0]);
        bounds(GSVARY_V, 1.0, lo[1], hi[1], slack[1]);
    } else {
        double q[3], qlo = HUGE_VAL, qhi = -HUGE_VAL;
        for (int32_t k = 0; k < n; k++) {
            q[k] = a[sprite ? n - 1 : k][GSVARY_Q];
            qlo = std::min(qlo, q[k]), qhi = std::max(qhi, q[k]);
        }
        if (qlo == 0.0 && qhi == 0.0) {
            lo[0] = hi[0] = lo[1] = hi[1] = slack[0] = slack[1] = 0.0;
        } else {
            const double qerr = (qhi - qlo) * 0x1p-16 + qhi * 0x1p-40;
            if (!(qlo > 0.0) || !(qerr < qlo * 0.5)) {
                reads[0] = t.lo, reads[1] = t.hi;
                return;
            }
            const double size[2] = {static_cast<double>(t.level[0].w) * 16.0, static_cast<double>(t.level[0].h) * 16.0};
            for (int32_t c = 0; c < 2; c++) {
                const int32_t i = c == 0 ? GSVARY_S : GSVARY_T;
                double l, h, err;
                bounds(i, 1.0, l, h, err);
                double rl = HUGE_VAL, rh = -HUGE_VAL;
                for (int32_t k = 0; k < n; k++) rl = std::min(rl, a[k][i] / q[k]), rh = std::max(rh, a[k][i] / q[k]);
                const double rmax = std::max(std::fabs(rl), std::fabs(rh));
                lo[c] = rl * size[c], hi[c] = rh * size[c];
                slack[c] = ((err + rmax * qerr) * 2.0 / qlo + (std::fabs(rl) + std::fabs(rh)) * 0x1p-40) * size[c];
            }
        }
    }
    constexpr double LIMIT = 1073741824.0;  // the coordinates are held inside 2^30
    auto held = [&](double c) { return static_cast<int32_t>(c > LIMIT ? LIMIT : c < -LIMIT ? -LIMIT : c); };
    int32_t u[2], v[2];
    for (int32_t c = 0; c < 2; c++) {
        int32_t *out = c == 0 ? u : v;
        const double margin = slack[c];
        if (!(margin < LIMIT)) {
            reads[0] = t.lo, reads[1] = t.hi;
            return;
        }
        out[0] = held(std::floor(lo[c] - margin)), out[1] = held(std::ceil(hi[c] + margin));
    }
    const float every[2] = {1.0f, 1.0f};  // not null: every readable level
    GSTEX_reach(t, u, v, 0, ctx.fst ? nullptr : every, 2, &reads[0], &reads[1]);
    if (reads[0] >= reads[1]) reads[0] = reads[1] = 0;
    if (zeroQ) S().zeroReachKnown = true, S().zeroReach[0] = reads[0], S().zeroReach[1] = reads[1];
}

// What a batch may write counts as written from when it is queued: the
// bytes a range took on as it grew from was to now.  (Bytes it held
// already were marked when it took them; a transfer into them since would
// have had the batch drawn first.)
void marked(const Range &was, const Range &now) {
    if (now.lo >= now.hi) return;
    if (was.lo >= was.hi) return GSMEM_mark(now.lo, now.hi);
    if (now.lo < was.lo) GSMEM_mark(now.lo, was.lo);
    if (now.hi > was.hi) GSMEM_mark(was.hi, now.hi);
}

// A triangle or sprite, clipped to box: queued, or drawn at once.
void submit(GSPIXCTX &ctx, bool sprite, const Win w[3], uint32_t flat, const Box &box, bool gouraud) {
    uint32_t frame[2], depth[2], reads[2] = {0, 0};
    GSPIXEL_areas(ctx, box.y0, box.y1, frame, depth);
    // A transfer watching what it may write lands before it is queued.
    if (GSMEM_watching()) GSMEM_touch(frame[0], frame[1]), GSMEM_touch(depth[0], depth[1]);
    const Batch &was = B();
    if (ctx.tme) {
        // The whole texture's reach serves unless it meets what is written
        // or reaches past memory; then the primitive's own coordinates.
        reads[0] = ctx.tex.lo, reads[1] = ctx.tex.hi;
        if (reads[1] > GSMEM_BYTES || meet(reads, frame) || meet(reads, depth) || was.frame.meets(reads) ||
            was.depth.meets(reads))
            textureReads(ctx, w, sprite ? 2 : 3, sprite, box, reads);
    }
    const bool alone = S().reference || (ctx.tme && ctx.tex.ok && reads[1] > GSMEM_BYTES) || meet(reads, frame) ||
                       meet(reads, depth) || meet(frame, depth);
    if (alone) {
        GSMEM_touch(frame[0], frame[1]);
        GSMEM_touch(depth[0], depth[1]);
        GSMEM_settle();
        if (sprite) spriteRows(ctx, w[0], w[1], box, box.y0, box.y1);
        else triangleRows(ctx, w, flat, box, gouraud, box.y0, box.y1);
        return;
    }
    if (!was.queued.empty() &&
        (was.fbp != ctx.fbp || was.fbw != ctx.fbw || was.fpsm != ctx.fpsm || was.zbp != ctx.zbp ||
         was.zpsm != ctx.zpsm || was.reads.meets(frame) || was.reads.meets(depth) || was.frame.meets(reads) || was.depth.meets(reads) ||
         was.frame.meets(depth) || was.depth.meets(frame) || was.queued.size() >= MOST_QUEUED ||
         (was.pixels >= KICK_PIXELS && !GSBANDS_busy())))
        launch();
    Batch &b = B();
    if (b.queued.empty()) {
        b.fbp = ctx.fbp, b.fbw = ctx.fbw, b.fpsm = ctx.fpsm, b.zbp = ctx.zbp, b.zpsm = ctx.zpsm;
        GSMEM_defer(finishBatch);
    }
    // Primitives drawn with the same state share one copy of it.
    // A context holds the CLUT copy its texture reads until the batch is drawn.
    if (b.contexts.empty() || (S().fresh && std::memcmp(&b.contexts.back(), &ctx, offsetof(GSPIXCTX, vary)) != 0)) {
        b.contexts.push_back(ctx);
        if (ctx.tme) GSCLUT_hold(ctx.tex.clut);
    }
    S().fresh = false;
    const uint32_t index = static_cast<uint32_t>(b.queued.size());
    // The entries ahead were last read by the band threads: asking for
    // them early hides the wait for their cache lines.
    if (index + 8 < b.queued.capacity()) __builtin_prefetch(b.queued.data() + index + 8, 1);
    Queued &q = b.queued.emplace_back();
    const Win &w2 = w[sprite ? 1 : 2];  // a sprite's third is its second
    q.v[0] = *w[0].src, q.v[1] = *w[1].src, q.v[2] = *w2.src;
    q.x[0] = w[0].x, q.x[1] = w[1].x, q.x[2] = w2.x;
    q.y[0] = w[0].y, q.y[1] = w[1].y, q.y[2] = w2.y;
    q.box = box, q.flat = flat, q.context = static_cast<uint32_t>(b.contexts.size() - 1);
    q.sprite = sprite, q.gouraud = gouraud;
    // The box lies in the clip rectangle (0 to 2047): a band's share,
    // at most 8 rows of 2,048 pixels, fits 32 bits.
    const int32_t first = static_cast<int32_t>(static_cast<uint32_t>(box.y0) / BAND);
    const int32_t last = static_cast<int32_t>(static_cast<uint32_t>(box.y1) / BAND);
    const int32_t width = box.x1 - box.x0 + 1;
    for (int32_t bin = first; bin <= last; bin++) {
        b.bins[bin].push_back(index);
        b.cost[bin] += width * (std::min(box.y1, bin * BAND + BAND - 1) - std::max(box.y0, bin * BAND) + 1) + 16;
    }
    b.firstBin = std::min(b.firstBin, first), b.lastBin = std::max(b.lastBin, last);
    // Most primitives fall inside what the batch already writes: nothing
    // new to mark.
    if (!b.frame.holds(frame)) {
        const Range was = b.frame;
        b.frame.add(frame);
        marked(was, b.frame);
    }
    if (!b.depth.holds(depth)) {
        const Range was = b.depth;
        b.depth.add(depth);
        marked(was, b.depth);
    }
    b.reads.add(reads);
    b.pixels += static_cast<int64_t>(box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
}

void draw(uint32_t type, const GSVERTEX *q, int32_t n) {
    const GSREGS *r = GS_regsbeside();
    const uint64_t attr = r->PRMODECONT ? r->PRIM : r->PRMODE;
    const int32_t c = static_cast<int32_t>(attr >> 9 & 1u);
    const bool gouraud = attr >> 3 & 1u;
    // Kept from primitive to primitive: the fields a state leaves unset
    // stay as they were, so that equal states compare equal.
    // Resolved again only when a register it comes from was written: the
    // same registers give the same state (and a refused one its message
    // once, as before).
    static GSPIXCTX ctx{};
    static uint32_t generation = ~0u;
    static int32_t usable = 0;
    if (generation != GS_stategeneration() || ctx.ctxt != c) {
        generation = GS_stategeneration();
        usable = GSPIXEL_context(c, &ctx);
        if (usable) GSPIXEL_stages(attr, &ctx);
        // Whole pages up to the one holding the clip rectangle's last
        // pixel lying in memory is enough (the frame and depth modes have
        // pages 64 pixels wide, fbw of them a row).
        auto pagesFit = [&](uint32_t base, uint32_t psm) {
            const uint32_t last = static_cast<uint32_t>(ctx.y1) / static_cast<uint32_t>(GSMEM_pageheight(psm)) * ctx.fbw +
                                  static_cast<uint32_t>(ctx.x1) / 64;
            return base + (last + 1) * 32 <= GSMEM_BLOCKS;
        };
        const bool depth = ctx.ztest >= 2 || ctx.zwrite;
        S().clipFits = usable && pagesFit(ctx.fbp, ctx.fpsm) && (!depth || pagesFit(ctx.zbp, ctx.zpsm));
        S().fresh = true;
        S().zeroReachKnown = false;
    }
    if (!usable) return;
    const int32_t ofx = static_cast<int32_t>(r->XYOFFSET[c] & 0xFFFFu), ofy = static_cast<int32_t>(r->XYOFFSET[c] >> 32 & 0xFFFFu);
    Win w[3];
    auto window = [&](int32_t i) {
        w[i] = {static_cast<int32_t>(q[i].x) - ofx, static_cast<int32_t>(q[i].y) - ofy, q[i].z, q[i].rgba, &q[i]};
    };
    // Unrolled by count (1 to 3 vertices).
    switch (n) {
        case 3: window(2); [[fallthrough]];
        case 2: window(1); [[fallthrough]];
        default: window(0); break;
    }
    Box box;
    switch (type) {
        case POINT:
            GSMEM_settle();
            point(ctx, w[0]);
            break;
        case LINE:
        case LINESTRIP:
            GSMEM_settle();
            line(ctx, w[0], w[1], gouraud);
            break;
        case SPRITE:
            if (spriteBox(ctx, w[0], w[1], box)) submit(ctx, true, w, 0, box, false);
            break;
        default: {
            const uint32_t flat = w[2].rgba;  // the last vertex's, whichever way the triangle turns
            if (triangleBox(ctx, w, box)) submit(ctx, false, w, flat, box, gouraud);
            break;
        }
    }
}

}  // namespace

void GSRASTER_prim() { S().count = 0; }

void GSRASTER_vertex(uint32_t reg, uint64_t value) {
    State &s = S();
    const GSREGS *r = GS_regsbeside();
    const uint32_t type = static_cast<uint32_t>(r->PRIM & 7u);
    if (type == RESERVED) return;
    const bool fogged = reg == GSREG_XYZF2 || reg == GSREG_XYZF3;
    GSVERTEX &v = s.queue[s.count++];
    v.x = static_cast<uint32_t>(value & 0xFFFFu);
    v.y = static_cast<uint32_t>(value >> 16 & 0xFFFFu);
    v.z = static_cast<uint32_t>(fogged ? value >> 32 & 0xFFFFFFu : value >> 32);
    v.fog = fogged ? static_cast<uint32_t>(value >> 56) : static_cast<uint32_t>(r->FOG >> 56);
    // Word by word, as the registers were stored.
    uint32_t s0 = GSREGS_word(r->ST, 0), s1 = GSREGS_word(r->ST, 1);
    asm("" : "+r"(s0), "+r"(s1));  // two loads, not merged into one
    v.rgba = GSREGS_word(r->RGBAQ, 0);
    v.q = GSREGS_word(r->RGBAQ, 1);
    v.st = s0 | static_cast<uint64_t>(s1) << 32;
    v.uv = GSREGS_word(r->UV, 0);
    if (s.count < NEEDED[type]) return;
    if (reg == GSREG_XYZ2 || reg == GSREG_XYZF2) draw(type, s.queue, s.count);
    switch (type) {
        case LINESTRIP: s.queue[0] = s.queue[1], s.count = 1; break;
        case TRISTRIP: s.queue[0] = s.queue[1], s.queue[1] = s.queue[2], s.count = 2; break;
        case TRIFAN: s.queue[1] = s.queue[2], s.count = 2; break;
        default: s.count = 0; break;
    }
}

void GSRASTER_reset() {
    GSMEM_settle();
    S().count = 0;
    GSPIXEL_reset();
}

int32_t GSRASTER_touches(uint32_t lo, uint32_t hi) {
    const uint32_t r[2] = {lo, hi};
    for (const Batch *b : {&B(), flyingBatch()})
        if (b && !b->queued.empty() && (b->frame.meets(r) || b->depth.meets(r) || b->reads.meets(r))) return 1;
    return 0;
}

void GSRASTER_setreference(int32_t on) {
    GSFRONT_sync();
    GSMEM_settle();
    S().reference = on != 0;
}

int32_t GSRASTER_queued(GSVERTEX *out3) {
    GSFRONT_sync();
    for (int32_t i = 0; i < S().count; i++) out3[i] = S().queue[i];
    return S().count;
}
