// 4x4 and 3x3 float matrices: products, elementary and axis rotations,
// translation, projection, scaling, transposition and point transforms.
//
// Row-vector convention: v' = v x M.  MATRIX4_mult?rot multiply on the right
// (out = in x R) while m3mult?rot multiply on the left (out = R x in).  The
// elementary rotations, with s and c the sine and cosine of the angle, are
//   about x: (1, 0, 0), (0, c, s), (0, -s, c)
//   about y: (c, 0, -s), (0, 1, 0), (s, 0, c)
//   about z: (c, s, 0), (-s, c, 0), (0, 0, 1)
// Angles are in turns.  In and out may be the same matrix everywhere below.
#pragma once
#include <cstdint>

#include "core/vector.h"

extern const MATRIX3 identitymatrix3;
extern const MATRIX4 identitymatrix4;

void MATRIX4_mult(const MATRIX4 *a, const MATRIX4 *b, MATRIX4 *out);
void MATRIX4_multxrot(const MATRIX4 *in, MATRIX4 *out, float turns);
void MATRIX4_multyrot(const MATRIX4 *in, MATRIX4 *out, float turns);
void MATRIX4_multzrot(const MATRIX4 *in, MATRIX4 *out, float turns);
// out = in x T, T the identity with bottom row t.
void MATRIX4_multxlate(const MATRIX4 *in, const COORD4 *t, MATRIX4 *out);
// out = in x P: z' = z a + w b and the new weight is the old z.
void MATRIX4_multproj(const MATRIX4 *in, MATRIX4 *out, float a, float b);
// Column k multiplied by component k of s.
void MATRIX4_multscale(const MATRIX4 *in, const COORD4 *s, MATRIX4 *out);
void MATRIX4_transpose(const MATRIX4 *in, MATRIX4 *out);
// (v, 1) x m; v and out may share storage.
void MATRIX4_vect3mult(const COORD3 *v, const MATRIX4 *m, COORD4 *out);
// The first three components of (v, 1) x m, not divided by the weight.
void MATRIX4_vect3mult3(const COORD3 *v, const MATRIX4 *m, COORD3 *out);
void MATRIX4_vect4mult(const COORD4 *v, const MATRIX4 *m, COORD4 *out);
void MATRIX4_vect4mult3(const COORD4 *v, const MATRIX4 *m, COORD3 *out);
// Sets out to the rotation about axis (it does not multiply).
void MATRIX4_axisrotate(const COORD3 *axis, MATRIX4 *out, float turns);

void m3mult(const MATRIX3 *a, const MATRIX3 *b, MATRIX3 *out);
void m3setxrot(MATRIX3 *m, float turns);
void m3setyrot(MATRIX3 *m, float turns);
void m3setzrot(MATRIX3 *m, float turns);
void m3multxrot(const MATRIX3 *in, MATRIX3 *out, float turns);
void m3multyrot(const MATRIX3 *in, MATRIX3 *out, float turns);
void m3multzrot(const MATRIX3 *in, MATRIX3 *out, float turns);
// An angle of exactly 0 gives the identity without reading the axis.
void m3axisrotate(const COORD3 *axis, MATRIX3 *out, float turns);
// Row k multiplied by component k of s.
void m3scale(const MATRIX3 *in, const COORD3 *s, MATRIX3 *out);
void m3transpose(const MATRIX3 *in, MATRIX3 *out);
// out[i] = in[i] x m for n points written 12 bytes apart; in and out must not
// overlap.  Both transforms run through the point pipe and put its settings
// back before returning.
void m3xform(int32_t n, const COORD3 *in, const MATRIX3 *m, COORD3 *out);
// out[i] = in[i] x m + t, written outStride bytes apart.
void m3xformxlatev(int32_t n, const COORD3 *in, const MATRIX3 *m, const COORD3 *t, void *out,
                   int32_t outStride);
