// The library's vector-unit routines, as scalar single-precision code that
// keeps the unit's order of operations: 4x4 and 3x4 products, quaternion and
// matrix conversions, a cheap quaternion blend, axis extraction, sine and
// cosine of turns with the axis rotations, and an angular velocity.
// Matrices are row-major with row vectors (p' = p x M); quaternions are
// (x, y, z, w) with w the scalar part; angles are in turns.
#pragma once
#include "core/vector.h"

namespace VEXO {
// out = a x b; out may be a or b.
void VU0_MATRIX4_mult(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out);
// out = transpose(a) x transpose(b), for matrices held column by column.
void VU0_MATRIX4_multb(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out);
// Rows 0-2 of out = rows 0-2 of a (first three columns) x rows 0-2 of b;
// row 3 of out is not written.
void VU0_MATRIX3x4_mult(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out);
// As VU0_MATRIX3x4_mult, and row 3 of out = (a30, a31, a32) x rows 0-2 of b
// + row 3 of b (a33 taken as 1).
void VU0_MATRIX3x4_multtrans(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out);

void VU0_quattom4(const COORD4 &q, MATRIX4 &m);
// Rows 0-2 of q's rotation scaled by s.x, s.y, s.z; row 3 = t, all four floats.
void VU0_SQTquattom4(const COORD4 &s, const COORD4 &q, const COORD4 &t, MATRIX4 &m);
void VU0_m4toquat(const MATRIX4 &m, COORD4 &q);
// Normalised linear blend from q0 (t = 0) to q1 (t = 1), q0 taken in q1's
// hemisphere.
void VU0_fastqslerp(const COORD4 &q0, const COORD4 &q1, COORD4 &out, float t);

// Rows 0, 1 and 2 of q's rotation; the 4 forms write w = 1, the 3 forms keep
// whatever follows the three floats.
void VU0_ExtractXAxis3FromQuat(const COORD4 &q, COORD3 &out);
void VU0_ExtractXAxis4FromQuat(const COORD4 &q, COORD4 &out);
void VU0_ExtractYAxis3FromQuat(const COORD4 &q, COORD3 &out);
void VU0_ExtractYAxis4FromQuat(const COORD4 &q, COORD4 &out);
void VU0_ExtractZAxis3FromQuat(const COORD4 &q, COORD3 &out);
void VU0_ExtractZAxis4FromQuat(const COORD4 &q, COORD4 &out);

// Sine and cosine of t turns, t within -1.5 .. 1.5.
float VU0_Sin(float t);
float VU0_Cos(float t);
void VU0_MATRIX4setxrot(MATRIX4 &m, float t);
void VU0_MATRIX4setyrot(MATRIX4 &m, float t);
void VU0_MATRIX4setzrot(MATRIX4 &m, float t);

// The angular velocity taking q0 to q1 in dt; these two are read with
// element 0 as the scalar part.  Writes -|q1|^2 w where
// (q1 - q0) 2 / dt = q1 (0, w), from the three equations left when the one of
// q0's largest element is dropped.
void VU0_quatstoangvel(COORD3 &out, COORD4 &q0, COORD4 &q1, float dt);

float squ(float x);
float cub(float x);

// Sends a DMA chain to vector unit 0's interface.
//
// PLACEHOLDER: the host has no DMA channel.  Checks that the chain is given
// and 16-byte aligned (else prints a message and does nothing) and records
// "VU0_UploadMicrocode <chain> <waitBefore> <waitAfter>" in the call log.
void VU0_UploadMicrocode(const void *chain, bool waitBefore, bool waitAfter);
}  // namespace VEXO
