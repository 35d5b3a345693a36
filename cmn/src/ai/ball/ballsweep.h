// Swept tests of one forecast step against the goal frame and the nets.
//
// Positions are three 16.16 values (x, y, z).  Each test finds the fraction
// f of the segment start -> end at which the ball reaches its surface; a
// hit needs 0 <= f < best and the contact point start + f (end - start)
// inside the surface's extent, and then replaces best with f.  With extent
// 0 (the net tests) a crossing of the surface's plane before best answers 1
// at once and best stays.  The surfaces belong to the goal on the end
// point's side.  Results: 1 hit, 0 none.
#pragma once
#include <cstdint>

int32_t BALL_checkPostCollision(const int32_t *start, const int32_t *end, int32_t &best);
int32_t BALL_checkCrossbarCollision(const int32_t *start, const int32_t *end, int32_t &best);
int32_t BALL_checkBackNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent);
int32_t BALL_checkInsideSideNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent);
int32_t BALL_checkInsideTopNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent);
int32_t BALL_checkOutsideTopNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent);
int32_t BALL_checkOutsideSideNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent);
int32_t BALL_checkGoalLineCollision(const int32_t *start, const int32_t *end, int32_t &best);

// The primitives, 16.16 throughout.  out = n / d; no answer for d of 0 or a
// quotient that does not fit.
int32_t BALL_intersection1DPlaneLine(int32_t d, int32_t n, int32_t &out);
// The fraction at which a motion (dy, dz) meets the line of direction
// (h, dd) in the y-z plane, e and f the line's point minus the start.
int32_t BALL_intersection2DPlaneLine(int32_t dy, int32_t dz, int32_t h, int32_t dd, int32_t e, int32_t f,
                                     int32_t &out);
// The fraction at which a motion (dx, dz) enters the circle of squared
// radius r2 (whole units) around (cx, cz), the midpoint minus the start.
// It may lie outside 0 to 1.0.
int32_t BALL_intersectionCircleLine(int32_t cx, int32_t cz, int32_t dx, int32_t dz, int32_t r2, int32_t &out);
