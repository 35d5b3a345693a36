// The simulation's deterministic random source.
//
// Six 32-bit words read as a six-digit number in base 65536, s0 the most
// significant digit.  Every decision of the match simulation and its AI
// draws from simrand, so a match replays from its seed and its command
// stream; commentary, audio and presentation use the core library's random().
#pragma once
#include <cstdint>

// The state, s0 first.  After the first draw every word holds 0 to 65535;
// a fresh seeding leaves full 32-bit sums that the next draw folds.
extern uint32_t simseed[6];

// Restarts the sequence: word i becomes seed plus the i-th character of the
// generator's text, taken as a signed byte.
void seedsimrand(uint32_t seed);
// The next value, 0 to 65535.
uint32_t simrand();
// The n-th draw from now (n >= 1), the state unchanged: what the n-th of
// n further simrand() calls would return.
uint32_t simrand_peek(int32_t n);
// The state n draws on, as after n simrand() calls (none for n <= 0).
void simrand_skip(int32_t n);
// Copies the six state words, s0 first, without drawing.
void simrand_getState(uint32_t out[6]);
// The same arithmetic on a state of the caller's own, for presentation
// that wants a deterministic sequence without touching the simulation's.
void AIMATH_seedState(uint32_t state[6], uint32_t seed);
uint32_t AIMATH_stepState(uint32_t state[6]);
// lo + simrand() modulo (hi - lo + 1); exactly one draw on every call.
// Ranges wider than 65,536 values reach only lo to lo + 65535, an empty
// range (hi < lo) gives lo.
int32_t AIMATH_randNumInRange(int32_t lo, int32_t hi);
