// Conversions between rotation forms.
#include "core/rotation.h"

#include <bit>
#include <cmath>

#include "core/matrix.h"

namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float TWOPI = 6.28318530717958647692f;

// Angle of (sine side, cosine side) in turns, wrapped into 0 .. 1.
inline float atanturns(float s, float c) {
    // The sine entries passed in are negated, so the minus restores the angle: a quarter turn
    // about x has m[7] = -1 and m[8] = 0, atan2 gives -pi/2 and r is 0.25.
    float r = -std::atan2(s, c) / TWOPI;
    // A tiny negative r can round to exactly 1 here, so callers must accept 1 as well as 0.
    if (r < 0.0f) r += 1.0f;
    return r;
}

// Packed angle steps: rounded half away from zero.
inline int32_t roundsteps(float v) {
    return static_cast<int32_t>(v + (v < 0.0f ? -0.5f : 0.5f));
}

}  // namespace

// q must have unit length, as nothing here normalises it. Each term multiplies two components, so
// q and -q give the same matrix.
void quattom3(const COORD4 *q, MATRIX3 *m) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *m = {{1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w,
           2 * x * y + 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * x * w,
           2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * y * y}};
}

// Solves for the scalar part when the trace is positive, else for the vector component with the
// largest diagonal entry, so that a rotation matrix never leads to division by a small s. Identity
// has trace 3, so s = 2, f = 0.25 and w = 1, while xyzrottoquat gives w = -1 for the same
// rotation.
void m3toquat(const MATRIX3 *mp, COORD4 *q) {
    const MATRIX3 &m = *mp;
    const float d0 = m[0], d1 = m[4], d2 = m[8];
    const float trace = d0 + d1 + d2;
    COORD4 r;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f);
        float f = 0.5f / s;
        r = {(m[7] - m[5]) * f, (m[2] - m[6]) * f, (m[3] - m[1]) * f, s / 2};
    } else if (d2 > (d0 < d1 ? d1 : d0)) {
        float s = std::sqrt(d2 - (d0 + d1) + 1.0f);
        float f = s == 0.0f ? 0.0f : 0.5f / s;
        r = {(m[2] + m[6]) * f, (m[5] + m[7]) * f, s / 2, (m[3] - m[1]) * f};
    } else if (d0 < d1) {
        float s = std::sqrt(d1 - (d2 + d0) + 1.0f);
        float f = s == 0.0f ? 0.0f : 0.5f / s;
        r = {(m[1] + m[3]) * f, s / 2, (m[7] + m[5]) * f, (m[2] - m[6]) * f};
    } else {
        float s = std::sqrt(d0 - (d1 + d2) + 1.0f);
        float f = s == 0.0f ? 0.0f : 0.5f / s;
        r = {s / 2, (m[3] + m[1]) * f, (m[6] + m[2]) * f, (m[7] - m[5]) * f};
    }
    *q = r;
}

void xyzrottom3(MATRIX3 *m, float rx, float ry, float rz) {
    // The order x, y, z is the one m3toxyzrot takes apart; swapping calls gives another rotation.
    m3setxrot(m, rx);
    m3multyrot(m, m, ry);
    m3multzrot(m, m, rz);
}

void m3toxyzrot(const MATRIX3 *mp, float *rx, float *ry, float *rz) {
    const MATRIX3 &m = *mp;
    // Rounding can carry |sy| just past 1, which has no cosine.
    float sy = -m[6];
    if (sy > 1.0f) sy = 1.0f;
    if (sy < -1.0f) sy = -1.0f;
    // The root is never negative, so y comes back within a quarter turn of 0. A half turn about y
    // alone returns as x = 0.5, y = 0, z = 0.5, which is the same rotation.
    float cy = std::sqrt(1.0f - sy * sy);
    float xs, xc, zs, zc;
    if (cy != 0.0f) {
        float f = 1.0f / cy;
        xs = m[7] * f;
        xc = m[8] * f;
        zs = m[3] * f;
        zc = m[0] * f;
    } else {
        // Looking straight along y: x and z turn about the same axis, so the
        // whole turn goes to x.
        xs = -m[5];
        xc = m[4];
        zs = 0.0f;
        zc = 1.0f;
    }
    *rx = atanturns(xs, xc);
    *ry = atanturns(sy, cy);
    *rz = atanturns(zs, zc);
}

void quattoxyzrot(const COORD4 *q, float *rx, float *ry, float *rz) {
    MATRIX3 m;
    quattom3(q, &m);
    m3toxyzrot(&m, rx, ry, rz);
}

void xyzrottoquat(COORD4 *q, float rx, float ry, float rz) {
    // A quaternion uses half angles, so turns are scaled by PI and not TWOPI.
    const float sx = std::sin(rx * PI), cx = std::cos(rx * PI);
    const float sy = std::sin(ry * PI), cy = std::cos(ry * PI);
    const float sz = std::sin(rz * PI), cz = std::cos(rz * PI);
    *q = {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz + sx * sy * cz,
          sx * sy * sz - cx * cy * cz};
}

void m3torcrot(const MATRIX3 *m, uint32_t *code) {
    float rx, ry, rz;
    m3toxyzrot(m, &rx, &ry, &rz);
    // A quarter turn gives 512 steps, stored as 0x40000000.
    uint32_t x = static_cast<uint32_t>(roundsteps(rx * 2048.0f));
    uint32_t y = static_cast<uint32_t>(roundsteps(ry * 2048.0f));
    uint32_t z = static_cast<uint32_t>(roundsteps(rz * 1024.0f));
    // x is shifted in 32 bits, so a full turn of 2048 steps wraps to 0.
    *code = (x << 21) | ((y & 0x7FF) << 10) | (z & 0x3FF);
}

void rcrottom3(uint32_t code, MATRIX3 *m) {
    // Step sizes just under 1/2048 and 1/1024 of a turn.
    const float k11 = std::bit_cast<float>(0x39FFFFF7u);
    const float k10 = std::bit_cast<float>(0x3A7FFFF7u);
    // The masks keep each field in range, so every 32-bit code decodes to angles below one turn.
    float rx = static_cast<float>((code >> 21) & 0x7FF) * k11;
    float ry = static_cast<float>((code >> 10) & 0x7FF) * k11;
    float rz = static_cast<float>(code & 0x3FF) * k10;
    xyzrottom3(m, rx, ry, rz);
}
