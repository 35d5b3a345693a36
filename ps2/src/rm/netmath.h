// Vector helpers on COORD4 values: x, y and z only, w left as it is.
#pragma once
#include "core/vector.h"

// v times 1 / |v| (a zero vector stays zero).
void VECTOR_normalize(COORD4 *v);
// out = a - b.
void VECTOR_subtract(COORD4 *out, const COORD4 *a, const COORD4 *b);
// a += b.
void VECTOR_sum(COORD4 *a, const COORD4 *b);
// v *= s.
void VECTOR_scale(COORD4 *v, float s);
// |v|.
float VECTOR_length(const COORD4 *v);
