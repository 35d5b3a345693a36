// Vector unit 0's matrix and vector functions (see vu0.h).
#include "platform/vu0/vu0.h"

#include <cmath>

namespace {

// Sine polynomial coefficients of x^3, x^5, x^7 and x^9.
constexpr float C3 = -0.16666657f, C5 = 0.0083330255f, C7 = -0.00019807414f, C9 = 2.6018870e-06f;
constexpr float TWOPI = 6.2831845f;
constexpr float RADIANS_TO_TURNS = 1.0f / 6.2831853f;

// One whole turn of correction is enough while t stays within -1.5 .. 1.5: 1.25 and -0.75 both
// become 0.25. The result lies in -0.5 .. 0.5, where the polynomial is used.
float wrap(float t) {
    if (t < -0.5f) return t + 1.0f;
    if (t > 0.5f) return t - 1.0f;
    return t;
}

void rotate(VU0MATRIX out, const VU0MATRIX in, float angle, int32_t a, int32_t b) {
    float r[16];
    VU0_setRotation(r, angle * RADIANS_TO_TURNS, a, b);
    VU0_mul44(&in[0][0], r, &out[0][0]);
}

}  // namespace

void VU0_mul44(const float *a, const float *b, float *out) {
    // The product is built aside because out may be a or b; storing straight into out would feed
    // new elements into later sums.
    float rows[4][4];
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) {
            float acc = a[4 * i] * b[c];
            for (int k = 1; k < 4; ++k) acc = acc + a[4 * i + k] * b[4 * k + c];
            rows[i][c] = acc;
        }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[4 * r + c] = rows[r][c];
}

float VU0_sinTurns(float t) {
    // A quarter turn gives x = 1.5708, and the terms 1.5708 - 0.6460 + 0.0797 - 0.0047 + 0.0002
    // come to 1 within rounding.
    float x = wrap(t) * TWOPI;
    float x2 = x * x;
    float x3 = x2 * x, x5 = x3 * x2, x7 = x5 * x2, x9 = x7 * x2;
    float r = x + C3 * x3;
    r = r + C5 * x5;
    r = r + C7 * x7;
    return r + C9 * x9;
}

void VU0_setRotation(float *m, float t, int32_t a, int32_t b) {
    // Cosine is the sine a quarter turn further on, so t must not exceed 1.25 or the sum leaves
    // the range wrap can fold back.
    float c = VU0_sinTurns(t + 0.25f), s = VU0_sinTurns(t);
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != a && i != b) m[5 * i] = 1.0f;
    // Row a is where axis a ends up: c along itself and s along b, so t = 0.25 turns a fully onto
    // b.
    m[5 * a] = c;
    m[4 * a + b] = s;
    m[4 * b + a] = -s;
    m[5 * b] = c;
    m[15] = 1.0f;
}

void sceVu0UnitMatrix(VU0MATRIX m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
}

void sceVu0RotMatrixX(VU0MATRIX out, const VU0MATRIX in, float angle) { rotate(out, in, angle, 1, 2); }
void sceVu0RotMatrixY(VU0MATRIX out, const VU0MATRIX in, float angle) { rotate(out, in, angle, 2, 0); }
void sceVu0RotMatrixZ(VU0MATRIX out, const VU0MATRIX in, float angle) { rotate(out, in, angle, 0, 1); }

// Holds only when rows 0-2 are of length 1 and at right angles; a scaled matrix comes out wrong.
// Column 3 of the input is not read.
void sceVu0InversMatrix(VU0MATRIX out, const VU0MATRIX in) {
    float m[4][4];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m[r][c] = in[c][r];
        m[r][3] = 0.0f;
    }
    for (int c = 0; c < 3; ++c) {
        // Minus the dot product of the old translation with row c of the rotation: without
        // rotation, (1, 2, 3) becomes (-1, -2, -3).
        float acc = in[3][0] * m[0][c];
        acc = acc + in[3][1] * m[1][c];
        acc = acc + in[3][2] * m[2][c];
        m[3][c] = -acc;
    }
    m[3][3] = 1.0f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = m[r][c];
}

void sceVu0Normalize(VU0VECTOR out, const VU0VECTOR in) {
    const float length = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    const float w = in[3];
    for (int i = 0; i < 3; ++i) out[i] = in[i] * scale;
    out[3] = w;
}

void sceVu0OuterProduct(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b) {
    // Worked out before the first store, since out may be a or b.
    const float x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2], z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = 0.0f;
}

float sceVu0InnerProduct(const VU0VECTOR a, const VU0VECTOR b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void sceVu0ScaleVectorXYZ(VU0VECTOR out, const VU0VECTOR in, float s) {
    for (int i = 0; i < 3; ++i) out[i] = in[i] * s;
    out[3] = in[3];
}

void sceVu0AddVector(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b) {
    for (int i = 0; i < 4; ++i) out[i] = a[i] + b[i];
}

void sceVu0SubVector(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b) {
    for (int i = 0; i < 4; ++i) out[i] = a[i] - b[i];
}

void sceVu0MulVector(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b) {
    for (int i = 0; i < 4; ++i) out[i] = a[i] * b[i];
}
