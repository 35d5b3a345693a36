// The stadium test over the pitch's collision objects (see ballstadium.h).
#include "cmn/src/ai/ball/ballstadium.h"

#include <cmath>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/rules/field.h"

namespace {

float dot(const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void sub(const float *a, const float *b, float *out) {
    for (int32_t i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

bool inBox(const float *lo, const float *hi, const float *p) {
    for (int32_t i = 0; i < 3; ++i)
        if (p[i] < lo[i] || p[i] > hi[i]) return false;
    return true;
}

// The segment's extent on each axis: p, q and p + d, the end the box test's
// points p + t d (t from 0 to 1) lie towards, which may round off q.
struct SEGMENTBOUNDS {
    float lo[3], hi[3];
    // What the box test's roundings can move a point or a fraction by, and
    // more: a box clear of the extent by this is one that test rejects.
    float slack[3];
};

SEGMENTBOUNDS segmentBounds(const float *p, const float *d, const float *q) {
    SEGMENTBOUNDS s;
    for (int32_t i = 0; i < 3; ++i) {
        const float e = p[i] + d[i];
        float lo = p[i] < q[i] ? p[i] : q[i], hi = p[i] < q[i] ? q[i] : p[i];
        if (e < lo) lo = e;
        if (e > hi) hi = e;
        s.lo[i] = lo;
        s.hi[i] = hi;
        s.slack[i] = (std::fabs(p[i]) + std::fabs(q[i]) + std::fabs(e) + 1.0f) * 0x1p-16f;
    }
    return s;
}

// An object's box grown by the margin, and what its bounds add to the
// slack of the test below.
struct GROWNBOX {
    float lo[3], hi[3], reach[3];
};

GROWNBOX grownBox(const COLLISION_OBJECT &o, float margin) {
    GROWNBOX g;
    for (int32_t i = 0; i < 3; ++i) {
        g.lo[i] = o.boxMin[i] - margin;
        g.hi[i] = o.boxMax[i] + margin;
        g.reach[i] = (std::fabs(g.lo[i]) + std::fabs(g.hi[i])) * 0x1p-16f;
    }
    return g;
}

// True when on some axis the segment's extent lies beyond the grown box by
// more than the slack.  boundingBoxSegmentIntersect then returns 0: neither
// end is inside, that axis's entry fraction comes out above 1 or below 0,
// and a point p + t d entering through another axis's plane stays within
// the extent, outside the box.  Anything unordered (a NaN) does not count
// as clear, and the full test decides.
bool clearOfBox(const SEGMENTBOUNDS &s, const GROWNBOX &g) {
    for (int32_t i = 0; i < 3; ++i) {
        const float reach = s.slack[i] + g.reach[i];
        if (s.hi[i] + reach < g.lo[i] || s.lo[i] - reach > g.hi[i]) return true;
    }
    return false;
}

// The grown boxes kept while a run of forecast steps lasts (the pitch's
// objects stay as they are for its length), built at its first test, and
// for each block of BLOCK objects in order the box holding theirs with the
// largest of their reaches: a segment clear of a block's box is clear of
// each of its objects (a sum of floats does not fall as a term grows).
enum { KEPTBOXES = 256, BLOCK = 8 };
GROWNBOX keptBoxes[KEPTBOXES], keptBlocks[KEPTBOXES / BLOCK];
int32_t runDepth, keptCount = -1, keptMargin;
const COLLISION_OBJECT *keptObjects;

// The lower and the upper of two, a NaN where either is one: a block
// holding an unordered bound is never clear.
float lower(float a, float b) { return b < a || b != b ? b : a; }
float upper(float a, float b) { return b > a || b != b ? b : a; }

void keepBoxes(int32_t margin) {
    const float m = static_cast<float>(margin);
    for (int32_t i = 0; i < Field.collisionCount; ++i) {
        const GROWNBOX g = grownBox(Field.collisionObjects[i], m);
        keptBoxes[i] = g;
        GROWNBOX &block = keptBlocks[i / BLOCK];
        if (i % BLOCK == 0) {
            block = g;
            continue;
        }
        for (int32_t k = 0; k < 3; ++k) {
            block.lo[k] = lower(block.lo[k], g.lo[k]);
            block.hi[k] = upper(block.hi[k], g.hi[k]);
            block.reach[k] = upper(block.reach[k], g.reach[k]);
        }
    }
    keptCount = Field.collisionCount;
    keptMargin = margin;
    keptObjects = Field.collisionObjects;
}

bool keptFor(int32_t margin) {
    if (runDepth == 0 || Field.collisionCount > KEPTBOXES) return false;
    if (keptCount != Field.collisionCount || keptMargin != margin || keptObjects != Field.collisionObjects)
        keepBoxes(margin);
    return true;
}

}  // namespace

BALLSTADIUMRUN::BALLSTADIUMRUN() {
    if (runDepth++ == 0) keptCount = -1;
}

BALLSTADIUMRUN::~BALLSTADIUMRUN() {
    if (--runDepth == 0) keptCount = -1;
}

float axialPlaneSegmentIntersect(float plane, int32_t axis, const float *p, const float *d) {
    const float t = (plane - p[axis]) / d[axis];
    return t < 0.0f || t > 1.0f ? 1.0f : t;
}

int32_t boundingBoxSegmentIntersect(const float *boxMin, const float *boxMax, const float *p, const float *d,
                                    const float *q, float *outNormal, int32_t m) {
    const float margin = static_cast<float>(m);
    float lo[3], hi[3];
    for (int32_t i = 0; i < 3; ++i) lo[i] = boxMin[i] - margin, hi[i] = boxMax[i] + margin;
    if (inBox(lo, hi, p) || inBox(lo, hi, q)) return 1;
    float best = 1000.0f;
    int32_t bestAxis = -1;
    for (int32_t axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) continue;
        const bool fromBelow = d[axis] > 0.0f;
        const float t = axialPlaneSegmentIntersect(fromBelow ? lo[axis] : hi[axis], axis, p, d);
        if (t < best) {
            best = t;
            bestAxis = axis;
            for (int32_t i = 0; i < 3; ++i) outNormal[i] = 0.0f;
            outNormal[axis] = fromBelow ? -1.0f : 1.0f;
        }
    }
    if (!(best < 1.0f)) return 0;
    for (int32_t i = 0; i < 3; ++i) {
        if (i == bestAxis) continue;
        const float at = p[i] + best * d[i];
        if (at < lo[i] || at > hi[i]) return 0;
    }
    return 1;
}

float polygonSegmentIntersect(const float *a, const float *b, const float *c, const float *n, const float *p,
                              const float *d, int32_t m) {
    const float dn = dot(d, n);
    if (dn >= 0.0f) return -1.0f;
    const float margin = static_cast<float>(m);
    float w[3];
    for (int32_t i = 0; i < 3; ++i) w[i] = p[i] - b[i] - margin * n[i];
    const float t = -dot(w, n) / dn;
    if (t < 0.0f || t > 1.0f) return -1.0f;
    float h[3], e0[3], e1[3];
    for (int32_t i = 0; i < 3; ++i) h[i] = p[i] + t * d[i] - b[i];
    sub(a, b, e0);
    sub(c, b, e1);
    const float e00 = dot(e0, e0), e11 = dot(e1, e1), e01 = dot(e0, e1);
    const float h0 = dot(h, e0), h1 = dot(h, e1);
    const float u = e11 * h0 - e01 * h1;
    const float v = e00 * h1 - e01 * h0;
    const float cx = e0[1] * e1[2] - e0[2] * e1[1], cy = e0[2] * e1[0] - e0[0] * e1[2],
                cz = e0[0] * e1[1] - e0[1] * e1[0];
    const float area = cx * cx + cy * cy + cz * cz;
    if (u >= -0.01f && v >= -0.01f && u + v <= 1.01f * area) return t;
    return -1.0f;
}

float objectPolygonSegmentIntersect(const COLLISION_OBJECT &object, const float *p, const float *d,
                                    float *outNormal, int32_t m) {
    // The objects were checked when they were loaded: every triangle names
    // a normal and three vertices of the object's own arrays.
    for (int32_t i = 0; i < object.countC; ++i) {
        const uint16_t *tri = object.triangles + 4 * i;
        const float *n = object.normals + 3 * tri[0];
        const float t = polygonSegmentIntersect(object.vertices + 3 * tri[1], object.vertices + 3 * tri[2],
                                                object.vertices + 3 * tri[3], n, p, d, m);
        if (t >= 0.0f && t <= 1.0f) {
            for (int32_t k = 0; k < 3; ++k) outNormal[k] = n[k];
            return t;
        }
    }
    return -1.0f;
}

int32_t BALL_collisionCallback(const int32_t *start, const int32_t *end, int32_t margin, int32_t *outNormal) {
    for (int32_t i = 0; i < 3; ++i) outNormal[i] = 0;
    float p[3], q[3], d[3];
    for (int32_t i = 0; i < 3; ++i) {
        p[i] = static_cast<float>(start[i]) / 65536.0f;
        q[i] = static_cast<float>(end[i]) / 65536.0f;
    }
    p[1] += static_cast<float>(Ball.radius);
    q[1] += static_cast<float>(Ball.radius);
    sub(q, p, d);
    if (d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f) return -65536;
    const SEGMENTBOUNDS bounds = segmentBounds(p, d, q);
    const float m = static_cast<float>(margin);
    const bool kept = keptFor(margin);
    for (int32_t i = 0; i < Field.collisionCount; ++i) {
        if (kept && i % BLOCK == 0 && clearOfBox(bounds, keptBlocks[i / BLOCK])) {
            i += BLOCK - 1;
            continue;
        }
        const COLLISION_OBJECT &o = Field.collisionObjects[i];
        if (clearOfBox(bounds, kept ? keptBoxes[i] : grownBox(o, m))) continue;
        float scratch[3] = {0.0f, 0.0f, 0.0f}, normal[3] = {0.0f, 0.0f, 0.0f};
        if (!boundingBoxSegmentIntersect(o.boxMin, o.boxMax, p, d, q, scratch, margin)) continue;
        const float t = objectPolygonSegmentIntersect(o, p, d, normal, margin);
        if (t >= 0.0f && t <= 1.0f) {
            for (int32_t k = 0; k < 3; ++k) outNormal[k] = static_cast<int32_t>(normal[k] * 65536.0f);
            return static_cast<int32_t>(t * 65536.0f);
        }
    }
    return -65536;
}
