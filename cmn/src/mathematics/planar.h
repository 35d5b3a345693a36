// Distances, angles and polar offsets in the pitch plane.
//
// A position is three signed 32-bit words x, y, z (integer world units, or
// 16.16 where a function says so); everything here works on x and z and
// leaves y alone unless stated.  Angles have 1024 units to the turn, 0 along
// +z and 256 along +x: a direction of angle a is (sin a, cos a) in (x, z).
// Fixed-point products are rounded (fixmul).
#pragma once
#include <cstdint>

#include "core/vector.h"

struct DISTANGLE {
    int32_t dist;   // exact table length or rough estimate, by function
    int32_t dx;     // to.x - from.x
    int32_t dz;     // to.z - from.z
    int32_t angle;  // direction from `from` to `to`
};
static_assert(sizeof(DISTANGLE) == 16);

// Rough length of (a, b): |a| + |b| - min(|a|, |b|) / 2, the halving an
// arithmetic shift.  Exact along the axes, at most 11.8% long elsewhere.
int32_t roughhypot(int32_t a, int32_t b);

// Fills dist (inthypot), dx and dz; returns dist.
int32_t get_distance(const int32_t *from, const int32_t *to, DISTANGLE *rec);
// As get_distance, and angle = intatan(dx, dz); returns dist.
int32_t get_distance_angle(const int32_t *from, const int32_t *to, DISTANGLE *rec);
// Fills dist (rough), dx and dz; returns dist.
int32_t getroughdist(const int32_t *from, const int32_t *to, DISTANGLE *rec);
// As getroughdist, and angle = intatan(dx, dz); returns the angle.
int32_t GetRoughDistAngle(const int32_t *from, const int32_t *to, DISTANGLE *rec);
// Fills dx, dz and angle (not dist); 0 when the two positions share x and z
// (the angle is then intatan(0, 0)), else 1.
int32_t AIMATH_getXZAngle(const int32_t *from, const int32_t *to, DISTANGLE *rec);
// angle = intatan(dx, dz), dist = inthypot(dx, dz); returns dist.
int32_t xztopolar(const int32_t *from, const int32_t *to, int32_t *dist, int32_t *angle);
// out = a + (b - a) / 2 on x, y and z, the halving truncated toward zero;
// returns out.
int32_t *MATH_midpoint(int32_t *out, const int32_t *a, const int32_t *b);

// out.x = dist sin(angle), out.z = dist cos(angle); out.y untouched.
void polarcoordxz(int32_t dist, int32_t angle, int32_t *out);
// A DISTANGLE of the given distance and angle with its dx and dz.
void polarcoordxz_dist(int32_t dist, int32_t angle, DISTANGLE *rec);
// out = pos moved dist along angle in x and z; out.y untouched.  out may be pos.
void addpolarcoordxz(const int32_t *pos, int32_t dist, int32_t angle, int32_t *out);
// The same on 16.16 positions.
void MATH_addFixedPolarCoord(const int32_t *pos, int32_t dist, int32_t angle, int32_t *out);
// Float form, the angle in turns: out = pos + dist (fsin, fcos) of the angle
// in x and z; out.y untouched.
void addpolarcoord3xz(const COORD3 *pos, COORD3 *out, float dist, float turns);

// The two points where the tangents from point touch the circle of radius r
// about mid, both with y = 0.  A point inside the circle gives the point of
// the circle toward it, twice.
void AIMATH_getTangentialPoints(const int32_t *mid, int32_t r, const int32_t *point, int32_t *t1, int32_t *t2);
