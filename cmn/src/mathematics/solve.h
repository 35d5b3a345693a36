// Quadratic solvers and linear interpolation.
#pragma once
#include <cstdint>

// Roots of a t^2 + b t + c = 0 in 16.16; returns how many were written:
// 0 (none, or a = b = 0), 1 (a = 0, or a double root: r2 untouched) or 2.
int32_t AIMATH_solveQuadraticEquation(int32_t a, int32_t b, int32_t c, int32_t *r1, int32_t *r2);
// The float form, free of cancellation: returns the number of distinct
// roots; with one, r1 = r2.
int32_t solveQuadraticEquation(float *r1, float *r2, float a, float b, float c);
// The line through (x0, y0) and (x1, y1) at x, in any consistent integer or
// 16.16 units, not clamped to x0..x1; y0 when x0 = x1.
int32_t AIMATH_linearInterpolate(int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t x);
