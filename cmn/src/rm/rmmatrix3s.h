// Symmetric 3x3 blocks of the spring-network solver: six floats in the
// order xx, yy, zz, yz, xz, xy.
#pragma once

struct MATRIX3S {
    float xx, yy, zz, yz, xz, xy;
};
static_assert(sizeof(MATRIX3S) == 24);

extern const MATRIX3S MATRIX3S_IDENTITY;
extern const MATRIX3S MATRIX3S_ZERO;

// out = block x v, the block read as the symmetric matrix of its six values.
inline void MATRIX3S_mulVec(const MATRIX3S &m, const float *v, float *out) {
    out[0] = m.xx * v[0] + m.xy * v[1] + m.xz * v[2];
    out[1] = m.xy * v[0] + m.yy * v[1] + m.yz * v[2];
    out[2] = m.xz * v[0] + m.yz * v[1] + m.zz * v[2];
}

// m += s x other.
inline void MATRIX3S_addScaled(MATRIX3S &m, const MATRIX3S &other, float s) {
    m.xx += s * other.xx;
    m.yy += s * other.yy;
    m.zz += s * other.zz;
    m.yz += s * other.yz;
    m.xz += s * other.xz;
    m.xy += s * other.xy;
}
