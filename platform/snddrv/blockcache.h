// Decoded ADPCM blocks kept for reuse.  A block's 28 samples depend only on
// its 16 bytes and the two samples decoded before it, so an entry holds both
// and is taken only when they match what the voice is about to decode: a
// memory written since (a transfer, or anyone else) simply misses, and the
// samples are always what decoding would give.  Entries sit in two-way sets
// by block address; an entry handed out in the current round is not
// replaced before the round ends.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/snddrv/adpcm.h"

struct SPUBLOCK {
    uint8_t bytes[ADPCM_BLOCK_BYTES];
    int16_t y1, y2;      // the two samples before the block
    int16_t last, prev;  // its last two samples: the state it leaves
    uint32_t used;       // round it was last stored or handed out in
    int16_t pcm[ADPCM_BLOCK_SAMPLES];
};

struct SPUBLOCKCACHE {
    std::vector<SPUBLOCK> slots;  // two per set
    uint32_t mask;                // sets - 1
    uint32_t round;
};

// Sets of the mixer's cache: 32,768 of two blocks, so that 512 KB of
// samples at consecutive addresses never displace each other (5.5 MB).
constexpr int32_t SPUBLOCKCACHE_LOG2SETS = 15;

void SPUBLOCKCACHE_init(SPUBLOCKCACHE *c, int32_t log2sets);
void SPUBLOCKCACHE_free(SPUBLOCKCACHE *c);
// Starts a round: entries handed out before may be replaced again.
void SPUBLOCKCACHE_newround(SPUBLOCKCACHE *c);
// Finds blocks at[0], at[1], ... of mem in a row, the first decoded from
// *state and each next from the state the one before leaves, until one is
// missing: their samples go to pcm[k] (in place until the round ends),
// *state becomes the state the last one found leaves, and the count found
// is returned.
int32_t SPUBLOCKCACHE_findrun(SPUBLOCKCACHE *c, const uint32_t *at, int32_t count, const uint8_t *mem, ADPCMSTATE *state,
                              const int16_t **pcm);
// Keeps pcm, decoded from block (at address) and *before, unless both ways
// of its set were handed out in this round.
void SPUBLOCKCACHE_put(SPUBLOCKCACHE *c, uint32_t address, const uint8_t *block, const ADPCMSTATE *before,
                       const int16_t *pcm);
