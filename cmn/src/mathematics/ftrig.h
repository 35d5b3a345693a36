// Single-precision trigonometry in radians with results that are the same
// on every host: fixed reduction constants and polynomials, no C library
// sine, cosine or arctangent (their results differ between libraries).
#pragma once

constexpr float FTRIG_PI = 3.1415927f;
constexpr float FTRIG_HALFPI = 1.5707964f;
constexpr float FTRIG_TWOPI = 6.2831855f;

// The coefficients of the arcsine series behind fatan and fatan2.
extern const float asinparam[4];

// Correctly rounded square root (the processor's instruction).
float fsqrt(float x);
float ffabs(float x);

// By reduction to r in -pi/4..pi/4 around the nearest multiple k of pi/2
// and the Taylor polynomials of sine (to r^9) and cosine (to r^8).
float fsin(float x);
float fcos(float x);
// The sine polynomial, with the cosine taken as sqrt(1 - sin^2) of it.
void fsincos(float *s, float *c, float x);

// Arctangent by the four-term arcsine series.
float fatan(float x);
// Angle of the vector (x, y) in -pi..pi; the first argument is y.  A zero y
// with a negative x gives -pi.
float fatan2(float y, float x);
