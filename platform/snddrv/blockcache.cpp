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

int32_t SPUBLOCKCACHE_findrun(SPUBLOCKCACHE *c, const uint32_t *at, int32_t count, const uint8_t *mem, ADPCMSTATE *state,
                              const int16_t **pcm) {
    if (c->slots.empty()) return 0;
    SPUBLOCK *const slots = c->slots.data();
    const uint32_t mask = c->mask, round = c->round;
    int32_t y1 = state->y1, y2 = state->y2, k = 0;
    for (; k < count; k++) {
        SPUBLOCK *set = slots + 2 * (at[k] / ADPCM_BLOCK_BYTES & mask);
        const __m128i b = bytesOf(mem + at[k]);
        const ADPCMSTATE before{y1, y2};
        SPUBLOCK *e = same(set[0], b, &before) ? &set[0] : same(set[1], b, &before) ? &set[1] : nullptr;
        if (!e) break;
        e->used = round;
        y1 = e->last, y2 = e->prev;
        pcm[k] = e->pcm;
    }
    state->y1 = y1, state->y2 = y2;
    return k;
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
