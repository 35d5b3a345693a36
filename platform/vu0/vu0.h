// Stand-in for vector unit 0's matrix and vector functions, as host float
// maths.  Matrices are four rows of four floats with row vectors
// (v' = v x M, translation in elements 12 to 14, i.e. row 3); vectors are
// four floats x, y, z, w.  The 4 x 4 product and the axis rotations are the
// graphics library's (its scalar vector-unit code calls the same functions
// below), so both keep one order of operations.
//
// Outputs may be the same arrays as the inputs.
#pragma once
#include <cstdint>

typedef float VU0MATRIX[4][4];
typedef float VU0VECTOR[4];

// The shared primitives, over sixteen floats row by row.
// out = a x b.
void VU0_mul44(const float *a, const float *b, float *out);
// Sine of t turns (t within -1.5 .. 1.5), the unit's polynomial.
float VU0_sinTurns(float t);
// m = the rotation by t turns taking axis a towards axis b (0 x, 1 y, 2 z)
// in the row-vector convention: about x is (1, 2), about y (2, 0), about z
// (0, 1).
void VU0_setRotation(float *m, float t, int32_t a, int32_t b);

void sceVu0UnitMatrix(VU0MATRIX m);
// out = in x the rotation about the axis by the angle (radians).
void sceVu0RotMatrixX(VU0MATRIX out, const VU0MATRIX in, float angle);
void sceVu0RotMatrixY(VU0MATRIX out, const VU0MATRIX in, float angle);
void sceVu0RotMatrixZ(VU0MATRIX out, const VU0MATRIX in, float angle);
// The inverse of a rigid matrix (a rotation in rows 0-2, a translation in
// row 3): the rotation transposed and the translation taken back through it.
void sceVu0InversMatrix(VU0MATRIX out, const VU0MATRIX in);
// x, y, z scaled to length 1 (w kept); a zero vector stays zero.
void sceVu0Normalize(VU0VECTOR out, const VU0VECTOR in);
// The cross product of the x, y, z parts; w = 0.
void sceVu0OuterProduct(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b);
// The dot product of the x, y, z parts.
float sceVu0InnerProduct(const VU0VECTOR a, const VU0VECTOR b);
// x, y, z scaled by s, w kept.
void sceVu0ScaleVectorXYZ(VU0VECTOR out, const VU0VECTOR in, float s);
// Element by element over all four.
void sceVu0AddVector(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b);
void sceVu0SubVector(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b);
void sceVu0MulVector(VU0VECTOR out, const VU0VECTOR a, const VU0VECTOR b);
