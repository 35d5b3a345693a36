#include "cmn/src/mathematics/lines.h"

#include "cmn/src/mathematics/ftrig.h"

namespace {

// num / den, den > 0, truncated and then rounded up when twice the remainder
// exceeds den.
int32_t roundedQuotient(int32_t num, int32_t den) {
    int32_t q = num / den;
    if ((num % den) * 2 > den) ++q;
    return q;
}

}  // namespace

int32_t MATH_getLineInterception(const int32_t *p, const int32_t *q, int32_t ux, int32_t uz, int32_t vx, int32_t vz,
                                 int32_t *out) {
    if (ux * vz == uz * vx) return 0;
    int32_t den = ux * vz - uz * vx;
    int32_t c = p[2] * ux - p[0] * uz;
    int32_t w = q[0] * vz - q[2] * vx;
    int32_t nx = c * vx + ux * w;
    int32_t nz = c * vz + uz * w;
    // The rounding needs a positive divisor: the same quotient with both
    // signs turned gives the same crossing whichever way den came out.
    if (den < 0) den = -den, nx = -nx, nz = -nz;
    out[0] = roundedQuotient(nx, den);
    out[2] = roundedQuotient(nz, den);
    return 1;
}

float GEOM_pointLinesegDistanceXZ(const COORD3 *a, const COORD3 *b, const COORD3 *p, float *t, COORD3 *closest) {
    float abx = b->x - a->x, abz = b->z - a->z;
    float apx = p->x - a->x, apz = p->z - a->z;
    float len2 = abx * abx + abz * abz;
    float u = len2 != 0.0f ? (apx * abx + apz * abz) / len2 : 0.0f;
    *t = u;
    float cross = abx * apz - apx * abz;
    float sign = cross <= 0.0f ? 1.0f : -1.0f;
    if (u <= 0.0f) {
        closest->x = a->x, closest->z = a->z;
    } else if (u >= 1.0f) {
        closest->x = b->x, closest->z = b->z;
    } else {
        closest->x = a->x + u * abx;
        closest->z = a->z + u * abz;
    }
    float dx = p->x - closest->x, dz = p->z - closest->z;
    return sign * fsqrt(dx * dx + dz * dz);
}
