/*
 * Solves quadratics in fixed point and in float, treating a zero leading coefficient as a linear
 * equation, and interpolates along a line; outputs stay untouched when no root is reported.
 */
#include "cmn/src/mathematics/solve.h"

#include "cmn/src/mathematics/ftrig.h"
#include "core/intmath.h"

int32_t AIMATH_solveQuadraticEquation(int32_t a, int32_t b, int32_t c, int32_t *r1, int32_t *r2) {
    if (a == 0) {
        if (b == 0) return 0;
        *r1 = fixeddiv(-c, b);
        return 1;
    }
    int32_t disc = fixmul(b, b) - 4 * fixmul(a, c);
    if (disc < 0) return 0;
    int32_t sq = static_cast<int32_t>(fsqrt(static_cast<float>(disc) / 65536.0f) * 65536.0f);
    *r1 = fixeddiv(-b + sq, 2 * a);
    if (sq == 0) return 1;
    *r2 = fixeddiv(-b - sq, 2 * a);
    return 2;
}

int32_t solveQuadraticEquation(float *r1, float *r2, float a, float b, float c) {
    if (a == 0.0f) {
        if (b == 0.0f) return 0;
        *r1 = *r2 = -c / b;
        return 1;
    }
    // Flipping every sign keeps the roots and makes b non-negative, so q adds two terms of like
    // sign.
    if (b < 0.0f) a = -a, b = -b, c = -c;
    float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return 0;
    // For 1, -3, 2 the flipped b is 3 and q = -4, giving roots 2 and 1.
    float q = -b - fsqrt(disc);
    *r1 = q / (2.0f * a);
    if (disc == 0.0f || q == 0.0f) {
        *r2 = *r1;
        return 1;
    }
    *r2 = 2.0f * c / q;
    return 2;
}

int32_t AIMATH_linearInterpolate(int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t x) {
    if (x0 == x1) return y0;
    return y0 + fixmul(fixeddiv(y1 - y0, x1 - x0), x - x0);
}
