// One ADPCM voice of the sound processor stand-in: plays blocks from a
// memory at a 16.16 step per output sample with 4-point interpolation.
#pragma once
#include <cstdint>

#include "platform/snddrv/adpcm.h"

struct SPUBLOCKCACHE;

// Blocks one frame of a voice can decode at most: 2,049 source samples at the
// top pitch (four times the rate) in a frame, and the block in hand.
constexpr int32_t SPUVOICE_AHEAD = 76;

// Blocks decoded ahead for one voice's coming render: at[k] is where block k
// lies, src[k] its samples (in pcm[k], or kept in a block cache).
struct SPUAHEAD {
    uint32_t at[SPUVOICE_AHEAD];
    const int16_t *src[SPUVOICE_AHEAD];
    int16_t pcm[SPUVOICE_AHEAD][ADPCM_BLOCK_SAMPLES];
};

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
    const int16_t *cur;  // the samples of the block being played: pcm when null
    int32_t pos;         // next sample of the block
    ADPCMSTATE state;
    float hist[4];       // samples n-1 .. n+2 around the play position n
    uint32_t frac;       // fraction of the play position (16 bits)
    uint32_t played;     // whole samples played since the key-on
    // Blocks decoded ahead for the coming render (SPUVOICE_decodeahead),
    // taken in order from aheadi; the render lets go of them.
    const SPUAHEAD *ahead;
    int32_t aheadn, aheadi;
};

// Keys on at address of mem (address + 16 <= memsize, checked by the caller).
void SPUVOICE_keyon(SPUVOICE *v, const uint8_t *mem, uint32_t memsize, uint32_t address);
void SPUVOICE_keyoff(SPUVOICE *v);
// Renders n samples into out at step (16.16 source samples per output
// sample); after the end the rest is 0 and v->on becomes 0.
void SPUVOICE_render(SPUVOICE *v, uint32_t step, float *out, int32_t n);
// Decodes, for each playing voice of the list, the blocks its next render of
// n samples at steps[i] will reach, up to sixteen voices side by side so
// that their decoding chains overlap.  The render then takes them in place
// of decoding; every sample, address and status stays what it would have
// been.  space holds one SPUAHEAD per voice of the list and lives until the
// renders.  With a cache (or null), blocks found there are not decoded again
// and those decoded are kept in it; the renders must come before the next
// call with the same cache.
void SPUVOICE_decodeahead(SPUVOICE *const *voices, const uint32_t *steps, int32_t count, int32_t n, SPUAHEAD *space,
                          SPUBLOCKCACHE *cache);
