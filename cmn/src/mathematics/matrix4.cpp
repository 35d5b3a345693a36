/*
 * Composes a transform in place: each rotation or translation is multiplied in on the left, so the
 * call made last acts on a point first. A matrix starts as the identity or a copy, and Inverse
 * reverses whatever has been accumulated so far. Old elements are held in locals wherever a later
 * result still needs them.
 */
#include "cmn/src/mathematics/matrix4.h"

#include <cmath>
#include <cstring>

matrix4::matrix4() { memcpy(m, identitymatrix4.m, sizeof m); }

matrix4::matrix4(const MATRIX4 &from) { memcpy(m, from.m, sizeof m); }

void matrix4::Inverse() {
    const float *a = m;
    // Cofactors of the upper 3x3 part, transposed into the inverse.
    float inv[9] = {
        a[5] * a[10] - a[6] * a[9], a[2] * a[9] - a[1] * a[10], a[1] * a[6] - a[2] * a[5],
        a[6] * a[8] - a[4] * a[10], a[0] * a[10] - a[2] * a[8], a[2] * a[4] - a[0] * a[6],
        a[4] * a[9] - a[5] * a[8],  a[1] * a[8] - a[0] * a[9],  a[0] * a[5] - a[1] * a[4],
    };
    // Expansion along row 0, reusing the first column of inv; it must be non-zero because
    // everything is divided by it.
    float det = a[0] * inv[0] + a[1] * inv[3] + a[2] * inv[6];
    for (float &v : inv) v /= det;
    // Copied because each new translation element needs all three old ones.
    float t[3] = {a[12], a[13], a[14]};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r * 4 + c] = inv[r * 3 + c];
    for (int c = 0; c < 3; ++c) m[12 + c] = -(t[0] * inv[c] + t[1] * inv[3 + c] + t[2] * inv[6 + c]);
}

void matrix4::Rotate(float degrees, float x, float y, float z) {
    float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0f) return;
    x /= len, y /= len, z /= len;
    float a = degrees / 180.0f * 3.1415927f;
    float s = sinf(a), c = cosf(a), t = 1.0f - c;
    // A quarter turn about +z has c near 0 and s = 1, so the first row is about (0, 1, 0): +x
    // turns to +y.
    const float r[9] = {
        c + t * x * x,     t * x * y + s * z, t * x * z - s * y,
        t * x * y - s * z, c + t * y * y,     t * y * z + s * x,
        t * x * z + s * y, t * y * z - s * x, c + t * z * z,
    };
    // Only the upper three rows change: row i becomes sum_k r[i][k] row k.
    float out[12];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) out[i * 4 + j] = r[i * 3] * m[j] + r[i * 3 + 1] * m[4 + j] + r[i * 3 + 2] * m[8 + j];
    memcpy(m, out, sizeof out);
}

void matrix4::Translate(float x, float y, float z) {
    // Only the bottom row changes: x row 0 + y row 1 + z row 2 + row 3.
    for (int j = 0; j < 4; ++j) m[12 + j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
}

void matrix4::Translate(const vec3 &offset) { Translate(offset.x, offset.y, offset.z); }
