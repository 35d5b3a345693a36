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

// inthypot's divisors, sintbl[256 - v] >> 1 for v from 0 to 128 (23170 to
// 32768), each with the reciprocal r = ceil(2^46 / d), below 2^32.  For n
// below 2^31, (n r) >> 46 is n / d exactly: n r / 2^46 exceeds n / d by
// n e / (d 2^46), with e = r d - 2^46 below d, so by less than 1 / d, and
// n / d is at least 1 / d short of the next whole number.
struct INTMATH_HYPOTDIVISOR {
    uint32_t d, r;
};
constexpr int32_t INTMATH_HYPOTDIVISORS = 129;
struct INTMATH_HYPOTTABLE {
    INTMATH_HYPOTDIVISOR at[INTMATH_HYPOTDIVISORS];
};
extern const INTMATH_HYPOTTABLE intmath_hypotDivisors;

// Magnitude of a 32-bit value as unsigned, so that the most negative value
// gives 2^31 instead of overflowing.
inline uint32_t intmath_magnitude(int32_t v) {
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// The longer of |ax - bx| and |az - bz|, the differences wrapping as 32-bit
// arithmetic does.  While it is under 2^17, inthypot of the two differences
// is never below it (intmath.cpp checks the divisor table for that), so a
// point that far along either axis needs no length to be known as far.
inline uint32_t intmath_longerAxis(int32_t ax, int32_t az, int32_t bx, int32_t bz) {
    const uint32_t x = intmath_magnitude(static_cast<int32_t>(static_cast<uint32_t>(ax) - static_cast<uint32_t>(bx)));
    const uint32_t z = intmath_magnitude(static_cast<int32_t>(static_cast<uint32_t>(az) - static_cast<uint32_t>(bz)));
    return x > z ? x : z;
}

// (lo << 32) / hi for lo below hi: the quotient fits 32 bits, so one
// 64-by-32 division gives it in place of the library's 64-by-64 routine.
inline uint32_t intmath_fraction32(uint32_t lo, uint32_t hi) {
#if defined(__i386__) || defined(__x86_64__)
    uint32_t q, r;
    __asm__("divl %4" : "=a"(q), "=d"(r) : "a"(0u), "d"(lo), "rm"(hi) : "cc");
    return q;
#else
    return static_cast<uint32_t>((static_cast<uint64_t>(lo) << 32) / hi);
#endif
}

// The table index of the arc tangent of lo / hi (lo below hi): the ratio
// in 256ths, rounded.
inline uint32_t intmath_atanindex(uint32_t lo, uint32_t hi) {
    if (lo < (1u << 23)) return (lo * 256 + (hi >> 1)) / hi;
    uint32_t q = intmath_fraction32(lo, hi);
    return (q >> 24) + ((q >> 23) & 1);
}

// The table's arc tangent of the shorter of two magnitudes over the longer
// (lo and hi, lo <= hi): 128 for equal ones.  intatan and inthypot of one
// vector both start from it.
inline uint32_t intmath_octantAngle(uint32_t lo, uint32_t hi) {
    return lo == hi ? 128 : atantbl[intmath_atanindex(lo, hi)];
}

// intatan(x, y) from v, the octant angle of |x| and |y|.
inline int32_t intmath_atanFrom(int32_t x, int32_t y, uint32_t v) {
    bool neg = false;
    int32_t base = 0;
    if (y < 0) {
        neg = true;
        base = 512;
    }
    if (x < 0) {
        neg = !neg;
        base = -base;
    }
    if (intmath_magnitude(y) < intmath_magnitude(x)) {
        base += neg ? -256 : 256;
        neg = !neg;
    }
    const int32_t a = static_cast<int32_t>(v);
    return neg ? base - a : base + a;
}

// Angle of the vector (x, y): integer units -512 .. 512, fixed -32768 .. 32768.
// The integer one is inline: the match asks for it several million times.
inline int32_t intatan(int32_t x, int32_t y) {
    const uint32_t ux = intmath_magnitude(x), uy = intmath_magnitude(y);
    return intmath_atanFrom(x, y, uy < ux ? intmath_octantAngle(uy, ux) : intmath_octantAngle(ux, uy));
}
int32_t fixedatan(int32_t x, int32_t y);

// Length of (a, b) for magnitudes below 65536, truncated.
// The length divided by the cosine of the angle from the a axis, the angle
// as intatan(b, a) gives it folded into 0 .. 256 (v from the a axis while
// |b| <= |a|, else 256 - v): within 45 degrees of the a axis that is |a|
// over the cosine, beyond it |b| over the sine, so that the divisor never
// falls below half of 1.0.  Both divisors are the entry 256 - v of the sine
// table, and an angle of exactly 128 (v = 128 with |b| the larger) takes |a|
// with the 45-degree entry.
// inthypot(a, b) from the magnitudes and v, their octant angle.
inline int32_t intmath_hypotFrom(uint32_t ua, uint32_t ub, uint32_t v) {
    const uint32_t m = ub <= ua || v == 128 ? ua : ub;
    const uint32_t n = m << 15;
    const INTMATH_HYPOTDIVISOR &h = intmath_hypotDivisors.at[v];
    if (n < (1u << 31)) return static_cast<int32_t>(static_cast<uint32_t>((static_cast<uint64_t>(n) * h.r) >> 46));
    return static_cast<int32_t>(n / h.d);
}

inline int32_t inthypot(int32_t a, int32_t b) {
    const uint32_t ua = intmath_magnitude(a), ub = intmath_magnitude(b);
    return intmath_hypotFrom(ua, ub, ub <= ua ? intmath_octantAngle(ub, ua) : intmath_octantAngle(ua, ub));
}

// Integer angle (-256 .. 256) whose sine is the 16.16 value s.
int32_t intarcsin(int32_t s);
// Integer angle whose sine is a / b (|a| below 131072).
int32_t intasin(int32_t a, int32_t b);
// Integer angle (0 .. 512) whose cosine is the 16.16 value c.
int32_t intarccos(int32_t c);

// 16.16 square root by a straight line per octave (within 0.85 per cent).
int32_t fixedsqrt(int32_t x);
