/*
 * Computes sine, cosine and arctangent from fixed polynomials. The sine and cosine functions share
 * reduce, whose k tells them which polynomial to use and which sign; fatan2 divides, calls fatan
 * and corrects the half plane.
 */
#include "cmn/src/mathematics/ftrig.h"

const float asinparam[4] = {0.16770227f, 0.06765851f, 0.05200503f, 0.05498473f};

namespace {

// The multiple k of pi/2 nearest x (halves away from zero) and the rest r.
int reduce(float x, float *r) {
    // The cast truncates, so the half takes the sign of x: -2 gives -1.77, hence k = -1 and r
    // about -0.43. The quotient must fit an int.
    int k = static_cast<int>(x * 0.63661975f + (x < 0.0f ? -0.5f : 0.5f));
    *r = x - static_cast<float>(k) * 1.5707964f;
    return k;
}

float sinpoly(float r) {
    float r2 = r * r;
    return r * (1.0f + r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f + r2 * 2.7557319e-6f))));
}

float cospoly(float r) {
    float r2 = r * r;
    return 1.0f + r2 * (-0.5f + r2 * (1.0f / 24.0f + r2 * (-1.0f / 720.0f + r2 * 2.4801588e-5f)));
}

float series(float t) {
    return 1.0f + t * (asinparam[0] + t * (asinparam[1] + t * (asinparam[2] + t * asinparam[3])));
}

}  // namespace

float fsqrt(float x) { return __builtin_sqrtf(x); }

float ffabs(float x) { return x < 0.0f ? -x : x; }

float fsin(float x) {
    float r;
    int k = reduce(x, &r);
    float v = (k & 1) ? cospoly(r) : sinpoly(r);
    // Odd k swaps sine for cosine, and bit 1 flips the sign; both bits also work for negative k.
    return (k & 2) ? -v : v;
}

float fcos(float x) {
    float r;
    int k = reduce(x, &r);
    float v = (k & 1) ? sinpoly(r) : cospoly(r);
    return ((k + 1) & 2) ? -v : v;
}

void fsincos(float *s, float *c, float x) {
    float r;
    int k = reduce(x, &r);
    float sv = sinpoly(r);
    // The positive root is right because r stays within a quarter of pi, where cosine is positive.
    float cv = fsqrt(1.0f - sv * sv);
    switch (k & 3) {
    case 0: *s = sv, *c = cv; break;
    case 1: *s = cv, *c = -sv; break;
    case 2: *s = -sv, *c = -cv; break;
    default: *s = -cv, *c = sv; break;
    }
}

float fatan(float x) {
    if (x > 1.0f || x < -1.0f) {
        // u is the squared sine of the complementary angle, so the result is taken from pi/2.
        float u = 1.0f / (1.0f + x * x);
        float v = fsqrt(u) * series(u);
        return x > 1.0f ? FTRIG_HALFPI - v : v - FTRIG_HALFPI;
    }
    float t = x * x / (1.0f + x * x);
    float v = fsqrt(t) * series(t);
    return x < 0.0f ? -v : v;
}

float fatan2(float y, float x) {
    if (x == 0.0f) {
        if (y == 0.0f) return 0.0f;
        return y > 0.0f ? FTRIG_HALFPI : -FTRIG_HALFPI;
    }
    float a = fatan(y / x);
    if (x < 0.0f) return y > 0.0f ? a + FTRIG_PI : a - FTRIG_PI;
    return a;
}
