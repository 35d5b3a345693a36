// Lines and circles in the pitch plane, and the boundary searches over a
// face that nothing calls yet.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "cmn/src/ai/spatial/spatial.h"
#include "core/intmath.h"

namespace {

void setPoint(int32_t *out, int32_t x, int32_t z) {
    out[0] = x;
    out[1] = 0;
    out[2] = z;
}

int64_t square(int64_t v) { return v * v; }

// The first operand of each difference is widened before subtracting, so points far apart cannot
// wrap. Height is ignored.
int64_t dist2(const int32_t *a, const int32_t *b) { return square(int64_t{a[0]} - b[0]) + square(int64_t{a[2]} - b[2]); }

// Homogeneous cross product (x, z, w).
void cross(const float *u, const float *v, float *out) {
    // Works both ways: two points give the line through them, two lines give the point they share.
    // The points (0, 0, 1) and (4, 0, 1) give (0, 4, 0), the line z = 0.
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

// Bounds a squared distance: edge points up to 4472 units away can be taken, as 4472 squared is
// 19998784.
enum { NEAREST_EDGE_LIMIT = 20000000 };

// Runs fn(edge, from, to) over the ring of the face holding (x, z); false
// when no face holds it.
template <typename F>
bool eachEdgeAround(const DCEL *d, int32_t x, int32_t z, F fn) {
    const COORD3 at{static_cast<float>(x), 0.0f, static_cast<float>(z)};
    const uint8_t face = SPATIAL_inWhichPoly(&at, d);
    // With no face fn never runs, so the two edge searches answer VORONOI_NONE and leave outX and
    // outZ unwritten.
    if (face == VORONOI_NONE) return false;
    DCELITER it;
    for (uint8_t e = DCEL_edgeIterInit(&it, d, face); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) {
        const DCELVERTEX &a = d->vertices[d->edges[e].start], &b = d->vertices[d->edges[e].end];
        const int32_t from[3] = {a.xi, 0, a.zi}, to[3] = {b.xi, 0, b.zi};
        fn(e, from, to);
    }
    return true;
}

}  // namespace

float SPATIAL_dot2(const COORD3 *a, const COORD3 *b) { return a->x * b->x + a->z * b->z; }

void SPATIAL_nearestPointOnLine(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *p) {
    // Coincident points would make the divisor below zero. This path copies a's height too, where
    // setPoint writes 0.
    if (a[0] == b[0] && a[2] == b[2]) {
        for (int32_t i = 0; i < 3; ++i) out[i] = a[i];
        return;
    }
    const float dx = static_cast<float>(b[0] - a[0]), dz = static_cast<float>(b[2] - a[2]);
    // t places the foot of the perpendicular from p along a to b and is not clamped, so the answer
    // may lie past either end: a = (0, 0), b = (10, 0), p = (15, 4) gives t = 150 / 100 and the
    // point (15, 0).
    const float t = (static_cast<float>(p[0] - a[0]) * dx + static_cast<float>(p[2] - a[2]) * dz) / (dx * dx + dz * dz);
    setPoint(out, SPATIAL_trunc(static_cast<float>(a[0]) + t * dx), SPATIAL_trunc(static_cast<float>(a[2]) + t * dz));
}

void SPATIAL_lineIntersect(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *c, const int32_t *d) {
    const float pa[3] = {static_cast<float>(a[0]), static_cast<float>(a[2]), 1.0f};
    const float pb[3] = {static_cast<float>(b[0]), static_cast<float>(b[2]), 1.0f};
    const float pc[3] = {static_cast<float>(c[0]), static_cast<float>(c[2]), 1.0f};
    const float pd[3] = {static_cast<float>(d[0]), static_cast<float>(d[2]), 1.0f};
    float l1[3], l2[3], x[3];
    // The lines (0, 0)-(4, 4) and (0, 4)-(4, 0) give l1 = (-4, 4, 0), l2 = (4, 4, -16) and x =
    // (-64, -64, -32), which divides down to (2, 2).
    cross(pa, pb, l1);
    cross(pc, pd, l2);
    cross(l1, l2, x);
    if (x[2] == 0.0f) {
        // Parallel lines, or a line through one point: the height marks it.
        out[0] = 0;
        // A real crossing gets height 0 from setPoint, so this value tells the two apart.
        out[1] = 666;
        out[2] = 0;
        return;
    }
    setPoint(out, SPATIAL_trunc(x[0] / x[2]), SPATIAL_trunc(x[1] / x[2]));
}

int32_t SPATIAL_intersectLineCircle(const int32_t *a, const int32_t *b, const int32_t *c, int32_t r, int32_t *out1,
                                    int32_t *out2) {
    const float ax = static_cast<float>(a[0]), az = static_cast<float>(a[2]);
    const float cx = static_cast<float>(c[0]), cz = static_cast<float>(c[2]);
    const float dx = static_cast<float>(b[0]) - ax, dz = static_cast<float>(b[2]) - az;
    const float qa = dx * dx + dz * dz;
    // A segment of no length has no line to cross the circle with.
    if (qa == 0.0f) return 0;
    // Putting a + t * (b - a) into the circle's equation gives qa * t^2 + qb * t + qc = 0. For a =
    // (-10, 0), b = (10, 0), c = (0, 0), r = 5 that is 400, -400 and 75, so disc is 40000 and t is
    // 0.75 or 0.25: x = 5 and x = -5.
    const float qb = 2.0f * (dx * (ax - cx) + dz * (az - cz));
    const float qc = cx * cx + cz * cz + ax * ax + az * az - 2.0f * (cx * ax + cz * az) - static_cast<float>(r * r);
    const float disc = qb * qb - 4.0f * qa * qc;
    auto at = [&](float t, int32_t *out) { setPoint(out, SPATIAL_trunc(ax + t * dx), SPATIAL_trunc(az + t * dz)); };
    if (disc < 0.0f) return 0;
    if (disc == 0.0f) {
        at(-qb / (2.0f * qa), out1);
        return 1;
    }
    const float root = std::sqrt(disc);
    int32_t found = 0;
    // The larger t comes first, so with two hits out1 is the one nearer b. A single hit within the
    // segment goes to out1 whichever root it is, and out2 stays unwritten.
    for (float t : {(-qb + root) / (2.0f * qa), (-qb - root) / (2.0f * qa)}) {
        if (t < 0.0f || t > 1.0f) continue;
        at(t, found == 0 ? out1 : out2);
        ++found;
    }
    return found;
}

uint8_t SPATIAL_nearestEdgePoint(const DCEL *dcel, int32_t x, int32_t z, int32_t *outX, int32_t *outZ) {
    const int32_t p[3] = {x, 0, z};
    uint8_t best = VORONOI_NONE;
    int64_t bestDist = NEAREST_EDGE_LIMIT;
    eachEdgeAround(dcel, x, z, [&](uint8_t e, const int32_t *a, const int32_t *b) {
        if (a[0] == b[0] && a[2] == b[2]) return;
        const float dx = static_cast<float>(b[0] - a[0]), dz = static_cast<float>(b[2] - a[2]);
        const float t = (static_cast<float>(x - a[0]) * dx + static_cast<float>(z - a[2]) * dz) / (dx * dx + dz * dz);
        int32_t q[3];
        // Strictly between the ends the foot of the perpendicular is nearest; otherwise it is the
        // closer end, a on a tie.
        if (t > 0.0f && t < 1.0f)
            setPoint(q, SPATIAL_trunc(static_cast<float>(a[0]) + t * dx), SPATIAL_trunc(static_cast<float>(a[2]) + t * dz));
        else
            setPoint(q, dist2(a, p) <= dist2(b, p) ? a[0] : b[0], dist2(a, p) <= dist2(b, p) ? a[2] : b[2]);
        const int64_t dist = dist2(q, p);
        // Strict comparison: when the nearest point is a corner shared by two edges, the edge
        // walked first is kept.
        if (dist < bestDist) bestDist = dist, best = e, *outX = q[0], *outZ = q[2];
    });
    return best;
}

uint8_t SPATIAL_farthestEdgePoint(const DCEL *dcel, int32_t x, int32_t z, int32_t *outX, int32_t *outZ) {
    const int32_t p[3] = {x, 0, z};
    uint8_t best = VORONOI_NONE;
    int64_t bestDist = 0;
    // The farthest point of a polygon is a corner, and each corner of a closed ring starts one
    // edge, so testing the start points is enough.
    eachEdgeAround(dcel, x, z, [&](uint8_t e, const int32_t *a, const int32_t *) {
        const int64_t dist = dist2(a, p);
        if (dist > bestDist) bestDist = dist, best = e, *outX = a[0], *outZ = a[2];
    });
    return best;
}

void SPATIAL_intersectLineArc(const int32_t *a, const int32_t *b, const int32_t *c, int32_t r, int32_t, int32_t,
                              int32_t *flag, int32_t *outPoint, int32_t *outDistance) {
    const int32_t da = inthypot(a[0] - c[0], a[2] - c[2]), db = inthypot(b[0] - c[0], b[2] - c[2]);
    if (da < r || db < r) return;
    const int64_t dx = int64_t{b[0]} - a[0], dz = int64_t{b[2]} - a[2];
    const int64_t along = (int64_t{c[0]} - a[0]) * dx + (int64_t{c[2]} - a[2]) * dz;
    // along is the projection of c onto the segment, left multiplied by the squared length to
    // avoid a division. From 0 to that squared length the foot lies between the ends, and the
    // outputs are left alone.
    if (along >= 0 && along <= dx * dx + dz * dz) return;
    *flag = 0;
    const int32_t *nearer = da <= db ? a : b;
    for (int32_t i = 0; i < 3; ++i) outPoint[i] = nearer[i];
    *outDistance = da <= db ? da : db;
}

int32_t SPATIAL_intersectArcDcel(const DCEL *dcel, int32_t face, const int32_t *c, int32_t r, int32_t, int32_t,
                                 int32_t *out1, int32_t *out2) {
    const int64_t r2 = square(r);
    int32_t ends[2][2][3];
    int32_t found = 0;
    DCELITER it;
    for (uint8_t e = DCEL_edgeIterInit(&it, dcel, face); e != VORONOI_NONE && found < 2; e = DCEL_edgeIterNext(&it)) {
        const DCELVERTEX &a = dcel->vertices[dcel->edges[e].start], &b = dcel->vertices[dcel->edges[e].end];
        const int32_t from[3] = {a.xi, 0, a.zi}, to[3] = {b.xi, 0, b.zi};
        const bool aIn = dist2(from, c) < r2, bIn = dist2(to, c) < r2;
        const bool aOut = dist2(from, c) > r2, bOut = dist2(to, c) > r2;
        // An end exactly on the circle is neither in nor out, so its edge is kept.
        if ((aIn && bIn) || (aOut && bOut)) continue;
        for (int32_t i = 0; i < 3; ++i) ends[found][0][i] = from[i], ends[found][1][i] = to[i];
        ++found;
    }
    if (found == 0) return 0;
    const int32_t crossings = SPATIAL_intersectLineCircle(ends[0][0], ends[0][1], c, r, out1, out2);
    if (found == 1) return crossings;
    int32_t spare[3];
    SPATIAL_intersectLineCircle(ends[1][0], ends[1][1], c, r, out2, spare);
    return 2;
}

int32_t SPATIAL_circleIntersect(const int32_t *c1, int32_t r1, const int32_t *c2, int32_t r2, int32_t *out1,
                                int32_t *out2) {
    const float dx = static_cast<float>(c2[0] - c1[0]), dz = static_cast<float>(c2[2] - c1[2]);
    const float d = std::sqrt(dx * dx + dz * dz);
    const float fr1 = static_cast<float>(r1), fr2 = static_cast<float>(r2);
    // Circles too far apart, one inside the other, or sharing a centre; the last would also divide
    // by zero below.
    if (d > fr1 + fr2 || d < std::fabs(fr2 - fr1) || d == 0.0f) return 0;
    // a runs from c1 along the line of centres to the chord, h is half the chord. With both radii
    // 5 and centres (0, 0) and (8, 0), a = 4 and h = 3, giving (4, 3) and (4, -3).
    const float a = (fr1 * fr1 - fr2 * fr2 + d * d) / (2.0f * d);
    const int32_t mx = c1[0] + SPATIAL_trunc(a * dx / d), mz = c1[2] + SPATIAL_trunc(a * dz / d);
    if (d == fr1 + fr2) {
        out1[0] = mx;
        out1[2] = mz;
        return 1;
    }
    const float h = std::sqrt(fr1 * fr1 - a * a);
    const int32_t hx = SPATIAL_trunc(-dz * h / d), hz = SPATIAL_trunc(dx * h / d);
    out1[0] = mx + hx;
    out1[2] = mz + hz;
    out2[0] = mx - hx;
    out2[2] = mz - hz;
    return 2;
}

// Takes lines in the form cross produces and scales their crossing to w = 1. The lines must not be
// parallel, since p[2] is then 0.
void perpInter(const float *l1, const float *l2, float *out) {
    float p[3];
    cross(l1, l2, p);
    out[0] = p[0] / p[2];
    out[1] = p[1] / p[2];
    out[2] = 1.0f;
}
