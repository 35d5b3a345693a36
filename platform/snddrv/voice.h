// One ADPCM voice of the sound processor stand-in: plays blocks from a
// memory at a 16.16 step per output sample with 4-point interpolation.
#pragma once
#include <cstdint>

#include "platform/snddrv/adpcm.h"

struct SPUVOICE {
    const uint8_t *mem;  // the memory it plays from
    uint32_t memsize;
    int32_t on;          // 1 while playing
    uint32_t block;      // address of the block being played
    uint32_t next;       // address of the next block to decode
    uint32_t loop;       // last loop start seen
    int32_t ending;      // the last block has been decoded
    int32_t tail;        // samples fetched past the end
    int16_t pcm[ADPCM_BLOCK_SAMPLES];
    int32_t pos;         // next sample of pcm
    ADPCMSTATE state;
    float hist[4];       // samples n-1 .. n+2 around the play position n
    uint32_t frac;       // fraction of the play position (16 bits)
    uint32_t played;     // whole samples played since the key-on
};

// Keys on at address of mem (address + 16 <= memsize, checked by the caller).
void SPUVOICE_keyon(SPUVOICE *v, const uint8_t *mem, uint32_t memsize, uint32_t address);
void SPUVOICE_keyoff(SPUVOICE *v);
// Renders n samples into out at step (16.16 source samples per output
// sample); after the end the rest is 0 and v->on becomes 0.
void SPUVOICE_render(SPUVOICE *v, uint32_t step, float *out, int32_t n);
