// Conversions between rotation matrices, quaternions, Euler angles in turns
// and the packed 32-bit rotation code.
//
// A quaternion is a COORD4 (x, y, z vector part, w scalar part).  Euler
// angles build m = Rz x Ry x Rx from the elementary rotations of matrix.h.
// The packed code holds x in bits 21-31 and y in bits 10-20 (2048 steps to
// the turn) and z in bits 0-9 (1024 steps).
#pragma once
#include <cstdint>

#include "core/vector.h"

void quattom3(const COORD4 *q, MATRIX3 *m);
void m3toquat(const MATRIX3 *m, COORD4 *q);
void xyzrottom3(MATRIX3 *m, float rx, float ry, float rz);
// Each angle in turns, 0 .. 1.
void m3toxyzrot(const MATRIX3 *m, float *rx, float *ry, float *rz);
void quattoxyzrot(const COORD4 *q, float *rx, float *ry, float *rz);
void xyzrottoquat(COORD4 *q, float rx, float ry, float rz);
void m3torcrot(const MATRIX3 *m, uint32_t *code);
void rcrottom3(uint32_t code, MATRIX3 *m);
