/*
 * Converts between pairs of positions and distance with angle, in both directions. The measuring
 * functions take their offsets from one helper, then apply an exact or a rough length, an
 * arctangent, or both; record fields a function does not compute keep their old contents. The
 * polar functions go the other way, scaling a sine and cosine by the distance and optionally
 * adding a start position.
 */
#include "cmn/src/mathematics/planar.h"

#include "cmn/src/mathematics/ftrig.h"
#include "core/intmath.h"

namespace {

int32_t magnitude(int32_t v) { return v < 0 ? -v : v; }

void difference(const int32_t *from, const int32_t *to, DISTANGLE *rec) {
    rec->dx = to[0] - from[0];
    rec->dz = to[2] - from[2];
}

int32_t measure(const int32_t *from, const int32_t *to, DISTANGLE *rec, int32_t (*length)(int32_t, int32_t)) {
    difference(from, to, rec);
    rec->dist = length(rec->dx, rec->dz);
    return rec->dist;
}

}  // namespace

int32_t roughhypot(int32_t a, int32_t b) {
    int32_t ma = magnitude(a), mb = magnitude(b);
    // For (300, 400) this gives 700 - 150 = 550, against a true length of 500.
    return ma + mb - ((ma < mb ? ma : mb) >> 1);
}

int32_t get_distance(const int32_t *from, const int32_t *to, DISTANGLE *rec) {
    return measure(from, to, rec, inthypot);
}

int32_t getroughdist(const int32_t *from, const int32_t *to, DISTANGLE *rec) {
    return measure(from, to, rec, roughhypot);
}

int32_t GetRoughDistAngle(const int32_t *from, const int32_t *to, DISTANGLE *rec) {
    getroughdist(from, to, rec);
    // Relies on the dx and dz that getroughdist has just stored.
    rec->angle = intatan(rec->dx, rec->dz);
    return rec->angle;
}

int32_t AIMATH_getXZAngle(const int32_t *from, const int32_t *to, DISTANGLE *rec) {
    difference(from, to, rec);
    rec->angle = intatan(rec->dx, rec->dz);
    return rec->dx != 0 || rec->dz != 0 ? 1 : 0;
}

int32_t get_distance_angle(const int32_t *from, const int32_t *to, DISTANGLE *rec) {
    difference(from, to, rec);
    const int32_t x = rec->dx, z = rec->dz;
    // inthypot(x, z) and intatan(x, z) from one octant angle.
    const uint32_t ux = intmath_magnitude(x), uz = intmath_magnitude(z);
    // The smaller magnitude goes first, keeping the angle within one octant; the length and the
    // full angle are both derived from v.
    const uint32_t v = uz <= ux ? intmath_octantAngle(uz, ux) : intmath_octantAngle(ux, uz);
    rec->dist = intmath_hypotFrom(ux, uz, v);
    rec->angle = intmath_atanFrom(x, z, v);
    return rec->dist;
}

int32_t xztopolar(const int32_t *from, const int32_t *to, int32_t *dist, int32_t *angle) {
    DISTANGLE rec;
    *dist = get_distance_angle(from, to, &rec);
    *angle = rec.angle;
    return *dist;
}

int32_t *MATH_midpoint(int32_t *out, const int32_t *a, const int32_t *b) {
    // Truncation rounds toward a, so the order matters: 5 and 2 give 4, but 2 and 5 give 3.
    for (int i = 0; i < 3; ++i) out[i] = a[i] + (b[i] - a[i]) / 2;
    return out;
}

void polarcoordxz(int32_t dist, int32_t angle, int32_t *out) {
    int32_t s, c;
    intsincos(angle, &s, &c);
    out[0] = fixmul(dist, s);
    out[2] = fixmul(dist, c);
}

void polarcoordxz_dist(int32_t dist, int32_t angle, DISTANGLE *rec) {
    int32_t s, c;
    intsincos(angle, &s, &c);
    rec->dist = dist;
    rec->dx = fixmul(dist, s);
    rec->dz = fixmul(dist, c);
    // Stored as passed in, neither wrapped to one turn nor recomputed from dx and dz.
    rec->angle = angle;
}

void addpolarcoordxz(const int32_t *pos, int32_t dist, int32_t angle, int32_t *out) {
    int32_t s, c;
    intsincos(angle, &s, &c);
    out[0] = pos[0] + fixmul(dist, s);
    out[2] = pos[2] + fixmul(dist, c);
}

void MATH_addFixedPolarCoord(const int32_t *pos, int32_t dist, int32_t angle, int32_t *out) {
    // The same arithmetic serves, since the offset comes out in the scale of dist; pos and dist
    // must share that scale.
    addpolarcoordxz(pos, dist, angle, out);
}

void addpolarcoord3xz(const COORD3 *pos, COORD3 *out, float dist, float turns) {
    float a = turns * FTRIG_TWOPI;
    out->x = pos->x + dist * fsin(a);
    out->z = pos->z + dist * fcos(a);
}

void AIMATH_getTangentialPoints(const int32_t *mid, int32_t r, const int32_t *point, int32_t *t1, int32_t *t2) {
    int32_t dx = point[0] - mid[0], dz = point[2] - mid[2];
    int32_t alpha = intasin(r, inthypot(dx, dz));
    int32_t theta = intatan(dx, dz);
    // The radius meets the tangent at a right angle, so the angle at mid is a quarter turn less
    // the one at point. With r = 100 and a distance of 200, alpha is about 85 and beta about 171.
    int32_t beta = 256 - alpha;
    addpolarcoordxz(mid, r, theta + beta, t1);
    // Reads mid again after t1 is written, so t1 must not be the same array.
    addpolarcoordxz(mid, r, theta - beta, t2);
    t1[1] = 0;
    t2[1] = 0;
}
