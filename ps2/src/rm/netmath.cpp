// Vector helpers; see netmath.h.
#include "ps2/src/rm/netmath.h"

#include <cmath>

float VECTOR_length(const COORD4 *v) {
    alignas(16) COORD4 scratch = *v;
    return std::sqrt(scratch.x * scratch.x + scratch.y * scratch.y + scratch.z * scratch.z);
}

// A zero vector stays as it is, which avoids a division by zero. Otherwise (3, 0, 4) has length 5
// and becomes (0.6, 0, 0.8).
void VECTOR_normalize(COORD4 *v) {
    const float length = VECTOR_length(v);
    if (length > 0.0f) VECTOR_scale(v, 1.0f / length);
}

// The output may be either input, since no component depends on another.
void VECTOR_subtract(COORD4 *out, const COORD4 *a, const COORD4 *b) {
    out->x = a->x - b->x;
    out->y = a->y - b->y;
    out->z = a->z - b->z;
}

void VECTOR_sum(COORD4 *a, const COORD4 *b) {
    a->x += b->x;
    a->y += b->y;
    a->z += b->z;
}

void VECTOR_scale(COORD4 *v, float s) {
    v->x *= s;
    v->y *= s;
    v->z *= s;
}
