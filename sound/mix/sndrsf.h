// The voice resampler (linear interpolation at a 16.16 pitch ratio, with a
// look-ahead of 4 source frames carried across slices) and the time
// stretch (changes a sound's duration without its pitch by keeping,
// repeating or cutting segments at the splice points of the sound's
// stretch data).
#pragma once
#include <cstdint>

#include "sound/mix/sfilter.h"

struct RSFSTATE {
    SFILTERNODE node;
    int32_t ratio;    // 16.16, 65536 unchanged
    uint32_t phase;   // 16.16, below 1.0 between calls
    int16_t primed;
    int16_t histoffset;
    float history[4];
};
static_assert(sizeof(void *) != 4 || sizeof(RSFSTATE) == 56);

enum { TIMESTRETCH_CARRY = 510, TIMESTRETCH_OUT = 1020 };

// Stretch data: byte 1 the half segment length h (N = 2h), bytes 2..5 the
// big-endian source frame count, then one splice offset byte per segment.
struct TIMESTRETCHSTATE {
    SFILTERNODE node;
    const uint8_t *data;   // the next splice offset
    const uint8_t *end;    // one past the last
    int32_t handle;        // packet player, or -1
    float ratio;           // output duration / input duration, 0.5..2.0
    float error;           // accumulated length error in frames
    int32_t n;             // segment length
    int32_t remaining;     // source frames not yet consumed
    int32_t carried;       // frames held in carry
    int32_t ready;         // frames in out
    int32_t readpos;       // read position in out
    float carry[TIMESTRETCH_CARRY];
    float out[TIMESTRETCH_OUT];
};

void SFILTER_rsfinit(SFILTERNODE *node, int32_t quality, int32_t flag);
void SFILTER_rsfsetpitch(SFILTERNODE *node, int32_t ratio);
int32_t SFILTER_rsf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);

// data of bytes bytes (at least 6); splice offsets past the end read as 0.
void SFILTER_timestretchinit(SFILTERNODE *node, const uint8_t *data, uint32_t bytes, int32_t voice);
// value / 4096, limited to 0.5..2.0.
void SFILTER_timestretchsetratio(SFILTERNODE *node, int32_t value);
int32_t SFILTER_timestretch(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
