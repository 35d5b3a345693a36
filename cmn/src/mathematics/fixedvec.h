// 16.16 fixed-point vector algebra: three words x, y, z; a 3x3 matrix is
// nine words row by row.  Products are rounded (fixmul); sums wrap in 32 bits.
#pragma once
#include <cstdint>

int32_t AIMATH_fixedDotProduct(const int32_t *a, const int32_t *b);
// out = a x b; out may be a or b.
void AIMATH_fixedCrossProduct(const int32_t *a, const int32_t *b, int32_t *out);
// Length of v.  Components beyond 104.0 are halved first (the sum of the
// squares must stay inside 16.16) and the length doubled back.
int32_t AIMATH_fixedVectorLen(const int32_t *v);
// out = in scaled to length 1.0; in and out may be the same.  Short vectors
// are doubled while every component is below 1.0; the zero vector gives 0.
void AIMATH_fixedUnitVector(const int32_t *in, int32_t *out);
// The inverse of a rotation times a uniform scale: its transpose over the
// squared length of its first row.  in and out may be the same.
void fixedMatrix3Invert(const int32_t *in, int32_t *out);

// Whether the ray from p along d meets the infinite cylinder of radius r
// about the axis through base along the unit vector axis.  On a hit tIn and
// tOut are the ray parameters of entry and exit and normal the unit surface
// normal at entry.  A ray parallel to the axis always writes the outputs
// (normal -d, parameters -32727.0 and 32727.0) and hits when it runs inside;
// any other miss writes nothing.
int32_t AIMATH_cylRayIntersect(const int32_t *p, const int32_t *d, const int32_t *base, const int32_t *axis, int32_t r,
                               int32_t *tIn, int32_t *tOut, int32_t *normal);
// The unit normal of that cylinder at a point q on its surface.
void CalcNormal(const int32_t *base, const int32_t *axis, int32_t r, const int32_t *q, int32_t *normal);
