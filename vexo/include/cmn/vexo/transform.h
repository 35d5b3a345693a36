// The library's 4x4 transform: sixteen floats row by row, with the layout and
// row-vector convention of MATRIX4 (p' = p x M; rows 0-2 are the images of
// the axes, row 3 the translation).  Appending m applies it after this
// (this = this x m), prepending before (this = m x this).  Angles are in
// degrees; quaternions are unit COORD4s (x, y, z, w).
#pragma once
#include "core/vector.h"

namespace VEXO {
struct alignas(16) Transform : MATRIX4 {
    // A row by the index of its first element.
    enum Axis { X_AXIS = 0, Y_AXIS = 4, Z_AXIS = 8 };

    void BuildIdentity();
    // Zero but for element [3][3] = 1.
    void BuildZero();
    void BuildScale(float sx, float sy, float sz, float sw);
    void BuildTranslate(float x, float y, float z);
    // About the axis (normalised first); the identity for a zero angle or a
    // zero axis.
    void BuildRotate(float degrees, float ax, float ay, float az);
    // Replaces only the upper 3x3 with that rotation.
    void ReplaceRotate(float degrees, float ax, float ay, float az);
    void BuildMatrix(const MATRIX4 *m);
    void BuildRotTrans(const MATRIX3 *r, const COORD4 *t);
    void BuildRotTrans(const MATRIX3 *r, const COORD3 *t);
    void BuildQuatTrans(const COORD4 *q, const COORD4 *t);
    void BuildQT(float qx, float qy, float qz, float qw, float tx, float ty, float tz);
    // Rotation rows scaled by sx, sy and sz, then the translation.
    void BuildSQT(float sx, float sy, float sz, float qx, float qy, float qz, float qw, float tx, float ty, float tz);
    // S x Rx(rx) x Ry(ry) x Rz(rz), then the translation.
    void BuildSRT(float sx, float sy, float sz, float rx, float ry, float rz, float tx, float ty, float tz);
    // Row a = aim as given, row b = unit(aim x r), the third row r =
    // unit(up x aim).
    void BuildAimedTrans(const COORD3 *aim, const COORD3 *up, Axis a, Axis b);

    void AppendScale(float sx, float sy, float sz, float sw);
    void AppendRotate(float degrees, float ax, float ay, float az);
    void AppendTranslate(float x, float y, float z);
    void AppendRotTrans(const MATRIX3 *r, const COORD4 *t);
    void AppendRotTrans(const MATRIX3 *r, const COORD3 *t);
    void AppendMatrix(const MATRIX4 *m);
    void AppendQuatTrans(const COORD4 *q, const COORD4 *t);
    void AppendAimedTrans(const COORD3 *aim, const COORD3 *up, Axis a, Axis b);
    void PrependScale(float sx, float sy, float sz, float sw);
    void PrependRotate(float degrees, float ax, float ay, float az);
    void PrependTranslate(float x, float y, float z);
    void PrependRotTrans(const MATRIX3 *r, const COORD4 *t);
    void PrependRotTrans(const MATRIX3 *r, const COORD3 *t);
    void PrependMatrix(const MATRIX4 *m);
    void PrependQuatTrans(const COORD4 *q, const COORD4 *t);
    void PrependAimedTrans(const COORD3 *aim, const COORD3 *up, Axis a, Axis b);

    // Every product may write into one of its inputs.
    void PostMult(const MATRIX4 &m);
    void PostMult(const MATRIX4 &m, MATRIX4 &out) const;
    void PreMult(const MATRIX4 &m);
    void PreMult(const MATRIX4 &m, MATRIX4 &out) const;

    // out may be p.
    void TransformPoint(const COORD3 &p, COORD3 &out) const;
    void TransformPoint(const COORD4 &p, COORD4 &out) const;
    void TransformVector(const COORD3 &v, COORD3 &out) const;
    // Strides count elements of each array's own type; 0 is consecutive.
    void TransformPoints(int count, const COORD3 *in, COORD3 *out) const;
    void TransformPoints(int count, const COORD4 *in, COORD4 *out) const;
    void TransformPoints(int count, const COORD3 *in, COORD4 *out) const;
    void TransformPoints(int count, const COORD4 *in, COORD3 *out) const;
    void TransformPoints(int count, const COORD3 *in, int inStride, COORD3 *out, int outStride) const;
    void TransformPoints(int count, const COORD4 *in, int inStride, COORD4 *out, int outStride) const;
    void TransformPoints(int count, const COORD3 *in, int inStride, COORD4 *out, int outStride) const;
    void TransformPoints(int count, const COORD4 *in, int inStride, COORD3 *out, int outStride) const;

    // The general inverse; dst is left as it was when |determinant| < 1e-5.
    // Returns the determinant.
    static float Invert(const Transform &src, Transform &dst);
    float Inverse(Transform &out) const;
    float Inverse();
    // For a rigid transform: transposed rotation and the translation taken
    // back through it; column 3 keeps its values.
    void OrthoInverse();
    void OrthoInverse(Transform &out) const;
    // Of the top-left n x n block.
    static float Determinant(const Transform &m, int n);
    // Signed determinant of the 3x3 block left without row and col.
    static float ElementMinor(Transform &m, int row, int col, int n);
    void Transpose();
    static void Transpose(const Transform &src, Transform &dst);
    // Adds w x m to rows 0-3 in columns 0-2; column 3 is untouched.
    void AddWeightedSRT(float w, const Transform &m);
    void ExtractRotTrans(MATRIX3 &r, COORD3 &t) const;
    void ExtractQuatTrans(COORD4 &q, COORD4 &t) const;

    float &at(int r, int c) { return m[4 * r + c]; }
    float at(int r, int c) const { return m[4 * r + c]; }
};
static_assert(sizeof(Transform) == 64);

// out = a x b; out may be a or b.
void MultMatrix(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out);
}  // namespace VEXO
