// Single-precision vectors and the matrix types.
//
// Points are row vectors multiplied on the left (v' = v x M).  A COORD4 is a
// homogeneous point or direction: it stands for (x / w, y / w, z / w).  A
// quaternion is held in a COORD4 with w the scalar part.  Float angles are
// in turns (1.0 is a full turn).
#pragma once
#include <cstdint>

struct COORD3 {
    float x, y, z;
};
static_assert(sizeof(COORD3) == 12);

struct COORD4 {
    float x, y, z, w;
};
static_assert(sizeof(COORD4) == 16);

// Nine floats row by row: element r x 3 + c is row r, column c.
struct MATRIX3 {
    float m[9];
    float &operator[](int i) { return m[i]; }
    const float &operator[](int i) const { return m[i]; }
};
static_assert(sizeof(MATRIX3) == 36);

// Sixteen floats row by row; an affine matrix has its translation in
// elements 12 to 14 and its weight in element 15.
struct MATRIX4 {
    float m[16];
    float &operator[](int i) { return m[i]; }
    const float &operator[](int i) const { return m[i]; }
};
static_assert(sizeof(MATRIX4) == 64);

// Array forms apply one vector b to each of n vectors of a (n <= 0 does
// nothing).  Each element is finished before the next is read, so out may be
// the array a.
void v3add(int32_t n, const COORD3 *a, const COORD3 *b, COORD3 *out);
void v3sub(int32_t n, const COORD3 *a, const COORD3 *b, COORD3 *out);
void v3scale(int32_t n, const COORD3 *in, COORD3 *out, float s);
void v3dot(int32_t n, const COORD3 *a, const COORD3 *b, float *out);

float v3dotprod(const COORD3 *a, const COORD3 *b);
float v3length(const COORD3 *v);
float v3distance(const COORD3 *a, const COORD3 *b);
// out may be a or b.
void v3crossprod(const COORD3 *a, const COORD3 *b, COORD3 *out);
// A zero vector gives the zero vector.
void v3unit(const COORD3 *in, COORD3 *out);
void v3unitcrossprod(const COORD3 *a, const COORD3 *b, COORD3 *out);
void v3directed(const COORD3 *in, COORD3 *out, float length);
// Angle between two directions in turns (0 .. 0.5); 0.25 with a zero vector.
float v3angle(const COORD3 *a, const COORD3 *b);

// Homogeneous forms: b is expressed in each a[i]'s weight, out[i].w = a[i].w.
void v4add(int32_t n, const COORD4 *a, const COORD4 *b, COORD4 *out);
void v4sub(int32_t n, const COORD4 *a, const COORD4 *b, COORD4 *out);
void v4scale(int32_t n, const COORD4 *in, COORD4 *out, float s);
float v4length(const COORD4 *v);
float v4distance(const COORD4 *a, const COORD4 *b);
float v4dotprod(const COORD4 *a, const COORD4 *b);
void v4crossprod(const COORD4 *a, const COORD4 *b, COORD4 *out);
void v4unitcrossprod(const COORD4 *a, const COORD4 *b, COORD4 *out);
// Scales xyz so that the result's v4length is 1; zero xyz stays zero.
void v4unit(const COORD4 *in, COORD4 *out);
void v4directed(const COORD4 *in, COORD4 *out, float length);
float v4angle(const COORD4 *a, const COORD4 *b);
