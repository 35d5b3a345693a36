// Integer and 16.16 fixed-point trigonometry, square root and division.
//
// Every result is exact integer arithmetic over fixed tables, so that a match
// replays identically on every machine.  Angles come in two forms: integer
// angles of 1024 units to the turn (only the low 10 bits count) and fixed
// angles of 65536 units to the turn (only the low 16 bits count).  The angle
// of a vector (x, y) is measured from +y (0) towards +x (a quarter turn).
#pragma once
#include <cstdint>

// Quarter-wave sine, 16.16, truncated toward zero (entry 256 is 1.0).
extern const int32_t sintbl[257];
// Arc tangent of i/256 in integer angle units, rounded (0 .. 128).
extern const uint8_t atantbl[257];
// Arc tangent of i/256 in fixed angle units, rounded (0 .. 8192); entry 257
// repeats 8192 so that interpolation may read one entry past 256.
extern const int32_t fatantbl[258];
// Arc sine of i/512 in integer angle units, rounded (0 .. 246); entries 512
// and 513 are padding.
extern const uint8_t asintbl[514];
// Per-octave line of the fixed square root: slope and intercept for the
// values whose highest set bit is n.
extern const int32_t sqrttablea[33];
extern const int32_t sqrttableb[33];

// Rounded 16.16 product: the 64-bit product plus one half, shifted right 16.
inline int32_t fixmul(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) * b + 0x8000) >> 16);
}

// 16.16 quotient a / b; b must not be 0.
int32_t fixeddiv(int32_t a, int32_t b);

int32_t intsin(int32_t angle);
int32_t intcos(int32_t angle);
void intsincos(int32_t angle, int32_t *sinOut, int32_t *cosOut);

int32_t fixedsin(int32_t angle);
int32_t fixedcos(int32_t angle);
// Its cosine rounds differently from fixedcos (usually one unit higher).
void fixedsincos(int32_t angle, int32_t *sinOut, int32_t *cosOut);

// Angle of the vector (x, y): integer units -512 .. 512, fixed -32768 .. 32768.
int32_t intatan(int32_t x, int32_t y);
int32_t fixedatan(int32_t x, int32_t y);

// Length of (a, b) for magnitudes below 65536, truncated.
int32_t inthypot(int32_t a, int32_t b);

// Integer angle (-256 .. 256) whose sine is the 16.16 value s.
int32_t intarcsin(int32_t s);
// Integer angle whose sine is a / b (|a| below 131072).
int32_t intasin(int32_t a, int32_t b);
// Integer angle (0 .. 512) whose cosine is the 16.16 value c.
int32_t intarccos(int32_t c);

// 16.16 square root by a straight line per octave (within 0.85 per cent).
int32_t fixedsqrt(int32_t x);
