/*
 * Does vector algebra on 16.16 integers and builds a ray test against an infinite cylinder from
 * it. The length and unit vector functions rescale their input first, so that squares neither
 * overflow nor vanish. AIMATH_cylRayIntersect finds where the ray passes closest to the axis,
 * steps back half a chord to the entry point, and hands that point to CalcNormal.
 */
#include "cmn/src/mathematics/fixedvec.h"

#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

namespace {

constexpr int32_t ONE = 0x10000;
// Beyond these the squares leave the 16.16 range.
constexpr uint32_t LENLIMIT = 0x680000;     // 104.0, for three squares
// Three squares of 104 add up to 32448 and one square of 181 is 32761, both just below 32768,
// where signed 16.16 ends.
constexpr int32_t NORMALLIMIT = 0xB50000;   // 181.0, for one
constexpr int32_t PARALLELTIN = static_cast<int32_t>(0x80290000u);  // -32727.0
constexpr int32_t PARALLELTOUT = 0x7FD70000;                       // +32727.0

// Negating as unsigned gives the lowest int32_t its true magnitude, 0x80000000, where a signed
// negation would overflow.
uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

uint32_t largest(const int32_t *v) {
    uint32_t m = magnitude(v[0]);
    if (magnitude(v[1]) > m) m = magnitude(v[1]);
    if (magnitude(v[2]) > m) m = magnitude(v[2]);
    return m;
}

void subtract(const int32_t *a, const int32_t *b, int32_t *out) {
    for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

}  // namespace

int32_t AIMATH_fixedDotProduct(const int32_t *a, const int32_t *b) {
    return fixmul(a[0], b[0]) + fixmul(a[1], b[1]) + fixmul(a[2], b[2]);
}

void AIMATH_fixedCrossProduct(const int32_t *a, const int32_t *b, int32_t *out) {
    int32_t x = fixmul(a[1], b[2]) - fixmul(a[2], b[1]);
    int32_t y = fixmul(a[2], b[0]) - fixmul(a[0], b[2]);
    int32_t z = fixmul(a[0], b[1]) - fixmul(a[1], b[0]);
    // Written only once all three are known, since out may be one of the operands.
    out[0] = x, out[1] = y, out[2] = z;
}

int32_t AIMATH_fixedVectorLen(const int32_t *v) {
    int32_t w[3] = {v[0], v[1], v[2]};
    int shifts = 0;
    // For (208, 0, 0) one halving gives 104, and the root is shifted back up to 208.
    for (; largest(w) > LENLIMIT; ++shifts)
        for (int32_t &c : w) c >>= 1;
    return fixedsqrt(fixmul(w[0], w[0]) + fixmul(w[1], w[1]) + fixmul(w[2], w[2])) << shifts;
}

void AIMATH_fixedUnitVector(const int32_t *in, int32_t *out) {
    int32_t v[3] = {in[0], in[1], in[2]};
    if (v[0] == 0 && v[1] == 0 && v[2] == 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    // Doubling keeps the direction and saves small components from being lost when squared: 0.25
    // becomes 1.0 in two rounds. A zero vector would loop forever, hence the return above.
    while (largest(v) < static_cast<uint32_t>(ONE))
        for (int32_t &c : v) c *= 2;
    int32_t len = AIMATH_fixedVectorLen(v);
    for (int i = 0; i < 3; ++i) out[i] = fixeddiv(v[i], len);
}

void fixedMatrix3Invert(const int32_t *in, int32_t *out) {
    // For a scale of 2 the squared row length is 4, so an entry of 2 becomes 2 / 4 = 0.5.
    int32_t k = fixeddiv(ONE, fixmul(in[0], in[0]) + fixmul(in[1], in[1]) + fixmul(in[2], in[2]));
    int32_t t[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t[r * 3 + c] = fixmul(in[c * 3 + r], k);
    for (int i = 0; i < 9; ++i) out[i] = t[i];
}

int32_t AIMATH_cylRayIntersect(const int32_t *p, const int32_t *d, const int32_t *base, const int32_t *axis, int32_t r,
                               int32_t *tIn, int32_t *tOut, int32_t *normal) {
    int32_t rc[3], n[3], o[3];
    subtract(p, base, rc);
    AIMATH_fixedCrossProduct(d, axis, n);
    int32_t ln = AIMATH_fixedVectorLen(n);
    if (ln == 0) {
        // Parallel to the axis: inside the cylinder or not, for all its length.
        int32_t along = AIMATH_fixedDotProduct(rc, axis), side[3];
        for (int i = 0; i < 3; ++i) side[i] = rc[i] - fixmul(along, axis[i]);
        for (int i = 0; i < 3; ++i) normal[i] = -d[i];
        *tIn = PARALLELTIN;
        *tOut = PARALLELTOUT;
        // Both sides drop their fractions: a distance of 2.9 still counts as inside a radius of
        // 2.0.
        return (AIMATH_fixedVectorLen(side) >> 16) <= (r >> 16) ? 1 : 0;
    }
    // ln keeps the length from before this scaling; the division for t needs it.
    AIMATH_fixedUnitVector(n, n);
    int32_t dist = AIMATH_fixedDotProduct(rc, n);
    if (dist < 0) dist = -dist;
    // dist is the shortest distance between the ray's line and the axis. Past this test it is at
    // most r, so the root below never gets a negative number.
    if (dist > r) return 0;
    AIMATH_fixedCrossProduct(rc, axis, o);
    // The parameter of closest approach. With p = (0, 0, -10), d = (0, 0, 1), a y axis through the
    // origin and r = 2, t is 10 and s is 2, so the ray enters at 8 and leaves at 12.
    int32_t t = -fixeddiv(AIMATH_fixedDotProduct(o, n), ln);
    AIMATH_fixedCrossProduct(n, axis, o);
    AIMATH_fixedUnitVector(o, o);
    int32_t s = fixeddiv(fixedsqrt(fixmul(r, r) - fixmul(dist, dist)), AIMATH_fixedDotProduct(d, o));
    // The sign of s depends only on which way o points; making it positive keeps tIn at or before
    // tOut.
    if (s < 0) s = -s;
    *tIn = t - s;
    *tOut = t + s;
    int32_t q[3];
    for (int i = 0; i < 3; ++i) q[i] = p[i] + fixmul(d[i], *tIn);
    CalcNormal(base, axis, r, q, normal);
    return 1;
}

void CalcNormal(const int32_t *base, const int32_t *axis, int32_t r, const int32_t *q, int32_t *normal) {
    int32_t hb[3];
    subtract(q, base, hb);
    int32_t len = AIMATH_fixedVectorLen(hb);
    int32_t h;
    // Beyond 181.0 the squares are taken in whole units: len 500 and r 300 give the root of
    // 160000, h = 400. Rounding can leave len just under r, so a negative difference counts as 0.
    if (len > NORMALLIMIT || len < -NORMALLIMIT) {
        int32_t li = len >> 16, ri = r >> 16;
        int32_t diff = li * li - ri * ri;
        h = isqrt(static_cast<uint32_t>(diff < 0 ? 0 : diff)) << 16;
    } else {
        int32_t diff = fixmul(len, len) - fixmul(r, r);
        h = fixedsqrt(diff < 0 ? 0 : diff);
    }
    int32_t c[3];
    for (int i = 0; i < 3; ++i) c[i] = base[i] + fixmul(axis[i], h);
    subtract(q, c, c);
    AIMATH_fixedUnitVector(c, normal);
}
