// Stands in until the spatial module provides it: the nearest point to p
// on the line through a and b (x and z; integer points).
#pragma once
#include <cstdint>

void SPATIAL_nearestPointOnLine(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *p);
