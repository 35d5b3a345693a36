// Crossing of two lines and the distance from a point to a segment, in the
// pitch plane (x and z).
#pragma once
#include <cstdint>

#include "core/vector.h"

// The crossing of the line through p along (ux, uz) with the line through q
// along (vx, vz), integer positions, all products 32-bit: 0 and nothing
// written when the lines are parallel, else 1 with out.x and out.z set (out.y
// untouched).  Each coordinate is the truncated quotient, one more when the
// fraction exceeds one half: negative coordinates round toward zero.
int32_t MATH_getLineInterception(const int32_t *p, const int32_t *q, int32_t ux, int32_t uz, int32_t vx, int32_t vz,
                                 int32_t *out);

// Signed distance from p to the segment a-b: positive when p lies on the
// side a positive quarter turn from the segment's direction (the +x side of
// a segment along +z) or on its line, negative on the other side.  t is where the foot of p falls along
// a-b (0 at a, 1 at b, not clamped); closest is the nearest point of the
// segment (x and z written).  A segment of no length gives t = 0 and a.
float GEOM_pointLinesegDistanceXZ(const COORD3 *a, const COORD3 *b, const COORD3 *p, float *t, COORD3 *closest);
