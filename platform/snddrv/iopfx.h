// The I/O-processor voices' effect: a multi-tap delay line described by the
// effect descriptor the library sends (function 2).
//
// Type-0 descriptor: an 8-byte head ("FX", type 0, 0, counts a, b and c, and
// byte 7 the effect's output level, 255 unity), then a + b + c entries of 4
// bytes: big-endian delay in milliseconds, level 0..127, pan 0..127 (0 left,
// 127 right).  The first a entries are output taps, the next b feed the
// delayed signal back into the line (their pans are not used), the last c
// have no meaning here.  Any other descriptor (type 10 names an engine this
// stand-in does not have) leaves the effect off.
#pragma once
#include <cstdint>

enum { IOPFX_TAPS = 32, IOPFX_LINE = 65536 };

struct IOPFXTAP {
    int32_t delay;  // samples, 1 .. IOPFX_LINE - 1
    float left, right;
};

struct IOPFX {
    int32_t on;
    int32_t taps, feedbacks;
    IOPFXTAP tap[IOPFX_TAPS], back[IOPFX_TAPS];
    float output;
    int32_t write;  // next line sample written
    float line[IOPFX_LINE];
};

// Takes a descriptor (length bytes, already checked against its type) at the
// mixer's rate; a descriptor without taps, or of another type, turns the
// effect off.  Entries beyond IOPFX_TAPS of a kind are ignored, delays are
// held to the line, and feedback is scaled down to a total gain of 0.9 so
// that the line always decays.
void IOPFX_set(IOPFX *fx, const uint8_t *descriptor, int32_t length, int32_t rate);
void IOPFX_off(IOPFX *fx);
// Feeds n samples of in through the line and adds the taps to left and right.
void IOPFX_run(IOPFX *fx, const float *in, int32_t n, float *left, float *right);
