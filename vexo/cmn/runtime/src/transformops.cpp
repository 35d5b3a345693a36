// Transform point transforms, inversion and extraction.
#include <cmath>

#include "vexo/include/cmn/vexo/transform.h"

namespace VEXO {
namespace {
// p x M for (x, y, z, w); computed into locals, so out may be the input.
COORD4 times(const Transform &t, float x, float y, float z, float w) {
    COORD4 r;
    // The loop writes r through a pointer to its first float, so COORD4 must keep x, y, z and w
    // next to each other in that order.
    float *out = &r.x;
    for (int c = 0; c < 4; ++c) out[c] = x * t.at(0, c) + y * t.at(1, c) + z * t.at(2, c) + w * t.at(3, c);
    return r;
}

// w = 1 lets the translation in row 3 take full part in the product.
COORD4 widen(const COORD3 &p) { return COORD4{p.x, p.y, p.z, 1.0f}; }
const COORD4 &widen(const COORD4 &p) { return p; }
// w is dropped without dividing by it, so a projected point comes out undivided.
void narrow(const COORD4 &r, COORD3 &out) { out = COORD3{r.x, r.y, r.z}; }
void narrow(const COORD4 &r, COORD4 &out) { out = r; }

// Strides count elements, not bytes, and 0 means packed: a stride of 2 reads in[0], in[2], in[4].
// A count of zero or less writes nothing. Each element is read whole before its result is stored,
// so in and out may be one array when type and stride match; wider output elements would overwrite
// inputs not read yet.
template <typename In, typename Out>
void points(const Transform &t, int count, const In *in, int inStride, Out *out, int outStride) {
    if (inStride == 0) inStride = 1;
    if (outStride == 0) outStride = 1;
    for (int i = 0; i < count; ++i) {
        COORD4 p = widen(in[i * inStride]);
        narrow(times(t, p.x, p.y, p.z, p.w), out[i * outStride]);
    }
}
}  // namespace

void Transform::TransformPoint(const COORD3 &p, COORD3 &out) const { narrow(times(*this, p.x, p.y, p.z, 1.0f), out); }
void Transform::TransformPoint(const COORD4 &p, COORD4 &out) const { out = times(*this, p.x, p.y, p.z, p.w); }
// w = 0 cancels row 3, so a direction is turned and scaled but not moved.
void Transform::TransformVector(const COORD3 &v, COORD3 &out) const {
    narrow(times(*this, v.x, v.y, v.z, 0.0f), out);
}

void Transform::TransformPoints(int count, const COORD3 *in, COORD3 *out) const { points(*this, count, in, 1, out, 1); }
void Transform::TransformPoints(int count, const COORD4 *in, COORD4 *out) const { points(*this, count, in, 1, out, 1); }
void Transform::TransformPoints(int count, const COORD3 *in, COORD4 *out) const { points(*this, count, in, 1, out, 1); }
void Transform::TransformPoints(int count, const COORD4 *in, COORD3 *out) const { points(*this, count, in, 1, out, 1); }
void Transform::TransformPoints(int count, const COORD3 *in, int inStride, COORD3 *out, int outStride) const {
    points(*this, count, in, inStride, out, outStride);
}
void Transform::TransformPoints(int count, const COORD4 *in, int inStride, COORD4 *out, int outStride) const {
    points(*this, count, in, inStride, out, outStride);
}
void Transform::TransformPoints(int count, const COORD3 *in, int inStride, COORD4 *out, int outStride) const {
    points(*this, count, in, inStride, out, outStride);
}
void Transform::TransformPoints(int count, const COORD4 *in, int inStride, COORD3 *out, int outStride) const {
    points(*this, count, in, inStride, out, outStride);
}

// Expands along row 0 and recurses on the smaller matrix left after removing row 0 and column c.
// Only the top-left n x n part counts, with n from 1 to 4.
float Transform::Determinant(const Transform &m, int n) {
    if (n < 1) return 0.0f;
    if (n == 1) return m.at(0, 0);
    float d = 0.0f;
    for (int c = 0; c < n; ++c) {
        Transform minor{};
        for (int r = 1; r < n; ++r)
            for (int k = 0, j = 0; k < n; ++k)
                if (k != c) minor.at(r - 1, j++) = m.at(r, k);
        float term = m.at(0, c) * Determinant(minor, n - 1);
        // Signs alternate along the row: for n = 2 this gives m00 * m11 - m01 * m10.
        d = c & 1 ? d - term : d + term;
    }
    return d;
}

// Returns the signed cofactor of one element. The determinant size is fixed at 3, which fits n =
// 4, the value Invert passes.
float Transform::ElementMinor(Transform &m, int row, int col, int n) {
    Transform minor{};
    for (int r = 0, i = 0; r < n; ++r) {
        if (r == row) continue;
        for (int c = 0, j = 0; c < n; ++c)
            if (c != col) minor.at(i, j++) = m.at(r, c);
        ++i;
    }
    float d = Determinant(minor, 3);
    return (row + col) & 1 ? -d : d;
}

// Divides the cofactors of the transpose by the determinant. The return value is that determinant,
// and callers need it to detect failure: inside +-0.00001 dst is not written. The limit is
// absolute, so a uniform scale of 0.01, with determinant 0.000001, counts as singular.
float Transform::Invert(const Transform &src, Transform &dst) {
    float d = Determinant(src, 4);
    if (d > -0.00001f && d < 0.00001f) return d;
    Transform transposed;
    Transpose(src, transposed);
    // Collected apart from dst, so src and dst may be the same matrix.
    Transform result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) result.at(i, j) = ElementMinor(transposed, i, j, 4) / d;
    dst = result;
    return d;
}

float Transform::Inverse(Transform &out) const { return Invert(*this, out); }

float Transform::Inverse() {
    Transform copy = *this;
    return Invert(copy, *this);
}

// Valid for an orthonormal rotation plus translation only, since it transposes the 3 x 3 part
// instead of dividing. The new translation is the old one turned back and negated: with no
// rotation, (1, 2, 3) becomes (-1, -2, -3). Column 3 of out is not written.
void Transform::OrthoInverse(Transform &out) const {
    // The copy lets out be *this, which the overload without arguments relies on.
    const Transform old = *this;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.at(r, c) = old.at(c, r);
    for (int k = 0; k < 3; ++k)
        out.at(3, k) = -(old.at(3, 0) * old.at(k, 0) + old.at(3, 1) * old.at(k, 1) + old.at(3, 2) * old.at(k, 2));
}

void Transform::OrthoInverse() { OrthoInverse(*this); }

void Transform::Transpose(const Transform &src, Transform &dst) {
    // The temporary allows src and dst to be one matrix, as the member version below needs.
    Transform t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.at(r, c) = src.at(c, r);
    dst = t;
}

void Transform::Transpose() { Transpose(*this, *this); }

// Accumulates into the present contents, so the target columns must start at zero for a plain
// blend. Column 3 is left as it was.
void Transform::AddWeightedSRT(float w, const Transform &t) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) at(r, c) = at(r, c) + w * t.at(r, c);
}

void Transform::ExtractRotTrans(MATRIX3 &r, COORD3 &t) const {
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) r[3 * row + c] = at(row, c);
    t = COORD3{at(3, 0), at(3, 1), at(3, 2)};
}

// Expects a rotation without scale in the 3 x 3 part. With a positive trace w is large enough to
// divide by; otherwise the largest diagonal element picks the component to compute first.
void Transform::ExtractQuatTrans(COORD4 &q, COORD4 &t) const {
    t = COORD4{at(3, 0), at(3, 1), at(3, 2), at(3, 3)};
    float m00 = at(0, 0), m11 = at(1, 1), m22 = at(2, 2);
    float tr = m00 + m11 + m22;
    if (tr > 0.0f) {
        // For the identity tr = 3, s = 2 and r = 0.25, giving q = (0, 0, 0, 1).
        float s = sqrtf(tr + 1.0f);
        float r = 0.5f / s;
        q = COORD4{(at(1, 2) - at(2, 1)) * r, (at(2, 0) - at(0, 2)) * r, (at(0, 1) - at(1, 0)) * r, s / 2.0f};
        return;
    }
    int largest = 0;
    if (m00 < m11) largest = 1;
    if ((largest ? m11 : m00) < m22) largest = 2;
    float s, r;
    // Sets s and r as a side effect, so each case must call it before using r. A zero root gives r
    // = 0 instead of a division by zero.
    auto half = [&](float v) {
        s = sqrtf(v);
        r = s == 0.0f ? 0.0f : 0.5f / s;
        return s / 2.0f;
    };
    switch (largest) {
    case 0:
        // A half turn about x has diagonal (1, -1, -1): the argument is 4, s = 2 and q.x = 1.
        q.x = half(m00 - (m11 + m22) + 1.0f);
        q.w = (at(1, 2) - at(2, 1)) * r;
        q.y = (at(0, 1) + at(1, 0)) * r;
        q.z = (at(0, 2) + at(2, 0)) * r;
        break;
    case 1:
        q.y = half(m11 - (m22 + m00) + 1.0f);
        q.w = (at(2, 0) - at(0, 2)) * r;
        q.x = (at(1, 0) + at(0, 1)) * r;
        q.z = (at(1, 2) + at(2, 1)) * r;
        break;
    default:
        q.z = half(m22 - (m00 + m11) + 1.0f);
        q.w = (at(0, 1) - at(1, 0)) * r;
        q.x = (at(2, 0) + at(0, 2)) * r;
        q.y = (at(2, 1) + at(1, 2)) * r;
        break;
    }
}
}  // namespace VEXO
