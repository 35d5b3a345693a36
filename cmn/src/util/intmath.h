// Integer and 16.16 fixed-point helpers for the simulation's inner loops,
// and the refpack decoder the memory-card code reads its blocks with.
//
// Builds on the core maths module (fixmul, fixedsqrt and its octave tables
// come from there).  A fixed-point vector is three 16.16 values (x, y, z); a
// 3x3 fixed-point matrix is nine 16.16 values, row by row.  Every result is
// exact integer arithmetic, sums wrapping around in 32 bits.
#pragma once
#include <cstdint>

#include "core/intmath.h"

// Entry i: the integer part of 16 x sqrt(i + 1), limited to 255.
extern const uint8_t isqrttbl[256];

// The largest r with r x r not above x.
int32_t isqrt(uint32_t x);

// low when value < low, else value; then high when high is below that (so
// high wins when low > high).
int32_t clamp(int32_t value, int32_t low, int32_t high);

// out = vector x matrix (a row vector times the matrix); out may be vector.
void transform(const int32_t *vector, const int32_t *matrix, int32_t *out);
// out = a x b for 3x3 matrices; out may be a or b.
void transmult(const int32_t *a, const int32_t *b, int32_t *out);
// out[i] = in[i] + offset for count vectors of three integers; out may be in.
void translatemany(int32_t count, const int32_t *in, const int32_t *offset, int32_t *out);

// Compares at most n characters, letters A to Z taken as lower case: the
// difference of the first differing (signed) characters, else 0.
int32_t strnicmp(const char *a, const char *b, int32_t n);

// Unpacks one refpack block into destination, which must hold the header's
// unpacked size.  Neither the 0xFB signature nor the method is checked.
// Returns the unpacked size; 0 for a null source and for a damaged block,
// whose decoding stops at the damage and never writes past the unpacked size.
int32_t unrefpack(const void *source, void *destination);
