// The sound library's shared arithmetic: its own random generator (never the
// simulation's), an integer sine, float sine, cosine and square-root series
// for filter design, primes for delay-line lengths, and 64-bit multiply and
// divide helpers for stream timing.
#pragma once
#include <cstdint>

enum {
    SNDI_RANDWORDS = 6,     // words of the random generator's state
    SNDI_SINENTRIES = 257,  // quarter-wave sine table, both ends included
};

// The generator's start words, and its state s0..s5 (s5 counts the steps).
extern const uint32_t SNDIrandseedorig[SNDI_RANDWORDS];
extern uint32_t SNDIrandseed[SNDI_RANDWORDS];
// 65535 x sin(i x pi / 512) for i = 0..256.
extern const uint16_t sndsintbl[SNDI_SINENTRIES];

// Each state word := its start word + seed.
void SNDI_randomseed(uint32_t seed);
// The next random word: s4..s0 summed with carries, s5 counting steps.
uint32_t iSNDrandom();
// Roughly uniform in -x .. x-1 for x clamped to 0..65536.
int32_t randrange(int32_t x);
// Sine of a (1024 units to the turn) scaled to +-65535.
int32_t iSNDsin(int32_t a);

// Float series: x above 2 pi is brought down by whole turns, negative x is
// taken as it is.
float SNDI_sin(float x);
float SNDI_cos(float x);
// sqrt(1 + x) by its binomial series to the 7th power (small x).
float SNDI_rootof1plusx(float x);
// floor(sqrt(n)) by counting squares; 0 for n below 1.
int32_t SNDI_cheapsqrt(int32_t n);
// The smallest prime at least max(a x b / 1000, 3).
int32_t SNDI_findprime(int32_t a, int32_t b);
// 16 x SNDI_findprime(a, b / 16).
int32_t SNDI_findmult16(int32_t a, int32_t b);

// The full product of two 32-bit words.
uint64_t iSNDmulu64(uint32_t a, uint32_t b);
// The 32-bit quotient x / d by 32 steps of shift and subtract, for a
// quotient that fits in 32 bits (the high word of x below d); d = 0 gives
// 0xFFFFFFFF rather than a trap.
uint32_t iSNDdivu64(uint64_t x, uint32_t d);
