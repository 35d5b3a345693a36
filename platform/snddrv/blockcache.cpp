#include "platform/snddrv/blockcache.h"

#include <cstring>

#include <emmintrin.h>

namespace {

// Whether e was decoded from these bytes (b) after these two samples.
bool same(const SPUBLOCK &e, __m128i b, const ADPCMSTATE *before) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(e.bytes));
    return e.y1 == before->y1 && e.y2 == before->y2 && _mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xFFFF;
}

__m128i bytesOf(const uint8_t *block) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(block)); }

SPUBLOCK *setOf(SPUBLOCKCACHE *c, uint32_t address) { return &c->slots[2 * (address / ADPCM_BLOCK_BYTES & c->mask)]; }

}  // namespace

void SPUBLOCKCACHE_init(SPUBLOCKCACHE *c, int32_t log2sets) {
    // Cleared entries are true ones: a block of zero bytes after two zero
    // samples decodes to silence.
    c->mask = (1u << log2sets) - 1u;
    c->slots.assign(2 * (static_cast<size_t>(c->mask) + 1), SPUBLOCK{});
    c->round = 0;
}

void SPUBLOCKCACHE_free(SPUBLOCKCACHE *c) {
    std::vector<SPUBLOCK>().swap(c->slots);
    c->mask = 0;
}

void SPUBLOCKCACHE_newround(SPUBLOCKCACHE *c) { c->round++; }

const int16_t *SPUBLOCKCACHE_find(SPUBLOCKCACHE *c, uint32_t address, const uint8_t *block, ADPCMSTATE *state) {
    if (c->slots.empty()) return nullptr;
    SPUBLOCK *set = setOf(c, address);
    const __m128i b = bytesOf(block);
    for (int32_t w = 0; w < 2; w++)
        if (same(set[w], b, state)) {
            SPUBLOCK &e = set[w];
            e.used = c->round;
            *state = ADPCMSTATE{e.last, e.prev};
            return e.pcm;
        }
    return nullptr;
}

void SPUBLOCKCACHE_put(SPUBLOCKCACHE *c, uint32_t address, const uint8_t *block, const ADPCMSTATE *before,
                       const int16_t *pcm) {
    // Entries hold the samples before as 16 bits: a state that is no pair of
    // samples is not kept (it would match another when cut short).
    if (c->slots.empty() || before->y1 != static_cast<int16_t>(before->y1) || before->y2 != static_cast<int16_t>(before->y2))
        return;
    SPUBLOCK *set = setOf(c, address);
    const __m128i b = bytesOf(block);
    for (int32_t w = 0; w < 2; w++)
        if (same(set[w], b, before)) {
            set[w].used = c->round;
            return;
        }
    // The way last used longer ago goes, unless it is held this round.
    const uint32_t age0 = c->round - set[0].used, age1 = c->round - set[1].used;
    SPUBLOCK &e = age0 >= age1 ? set[0] : set[1];
    if (e.used == c->round) return;
    std::memcpy(e.bytes, block, sizeof e.bytes);
    e.y1 = static_cast<int16_t>(before->y1);
    e.y2 = static_cast<int16_t>(before->y2);
    e.last = pcm[ADPCM_BLOCK_SAMPLES - 1];
    e.prev = pcm[ADPCM_BLOCK_SAMPLES - 2];
    e.used = c->round;
    std::memcpy(e.pcm, pcm, sizeof e.pcm);
}
