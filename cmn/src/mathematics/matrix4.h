// A 4x4 float matrix with in-place operations, for building a free camera's
// view matrix.  Sixteen floats row by row with the MATRIX4 conventions:
// points are row vectors (v' = v x M), the translation is in elements 12 to
// 14.  Not for the match simulation: it uses the C library's sine and cosine.
#pragma once

#include "core/matrix.h"

struct vec3 {
    float x, y, z;
};

class matrix4 {
public:
    float m[16];

    // The identity.
    matrix4();
    explicit matrix4(const MATRIX4 &from);

    float &operator[](int i) { return m[i]; }
    const float &operator[](int i) const { return m[i]; }

    // Inverts an affine matrix: the upper 3x3 part by cofactors, the
    // translation row as the negated translation times that inverse;
    // elements 3, 7, 11 and 15 are kept.
    void Inverse();
    // this = R x this, R the rotation by degrees about the axis (normalised
    // here; a zero axis leaves the matrix as it is), so the rotation acts
    // before the transform already held.
    void Rotate(float degrees, float x, float y, float z);
    // this = T x this, T the translation by (x, y, z).
    void Translate(float x, float y, float z);
    void Translate(const vec3 &offset);
};
static_assert(sizeof(matrix4) == 64);
