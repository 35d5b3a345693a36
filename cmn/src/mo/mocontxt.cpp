// The per-state frame cache and the packed-frame decoder.
#include "cmn/src/mo/mocontxt.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

#include "core/lebytes.h"

int32_t gMoContextCalls;
int32_t gMoContextCount;
int32_t gMoContextPacked;
int32_t gMoContextUnpacked;

// The ring entries hold their pose values at an even offset.
static_assert(offsetof(MOCONTXT, buffer) % 4 == 0 && MOCONTXT_FRAMEBYTES % 4 == 0 && MOANIM_FRAMEPOSE % 2 == 0);

namespace {

void empty(MOCONTXT *c) {
    c->lowest = c->next = 0;
    c->lowestPos = c->nextPos = 0;
}

MOFRAME cached(const MOCONTXT *c, int32_t i) { return c->frame[(c->lowestPos + i - c->lowest) & 3]; }

// Decodes the packed frame src into the ring entry at pos against prev.
MOFRAME decode(MOCONTXT *c, int32_t pos, MOFRAME src, MOFRAME prev) {
    const MOANIM *row = c->row;
    uint8_t *out = c->buffer[pos];
    const int32_t count = static_cast<int32_t>(MOANIM_valueCount(row)) - 9;
    // Frames in the image sit at any byte offset: the previous values are
    // copied byte-wise into the ring entry (whose pose values are aligned),
    // then decoded in place.
    const size_t bytes = count > 0 ? static_cast<size_t>(count) * 2 : 0;
    std::memcpy(out, src, MOANIM_FRAMEPOSE);
    std::memcpy(out + MOANIM_FRAMEPOSE, prev + MOANIM_FRAMEPOSE, bytes);
    auto *values = reinterpret_cast<int16_t *>(out + MOANIM_FRAMEPOSE);
    MOANIM_unpackFrame(values, values, src + MOANIM_FRAMEPOSE, MOANIM_widths(row), count);
    return out;
}

}  // namespace

void MOANIM_unpackFrame(int16_t *out, const int16_t *previous, const uint8_t *packed, const uint8_t *widths,
                        int32_t count) {
    if (count <= 0) return;
    // Most values do not change from frame to frame (width 0): they are
    // copied at once, and only the values with a width are visited, found
    // sixteen widths at a time.
    if (out != previous) std::memmove(out, previous, static_cast<size_t>(count) * 2);
    uint32_t window = LE_read16(packed) << 16 | LE_read16(packed + 2);
    packed += 4;
    int32_t p = 0;
    auto apply = [&](int32_t j) {
        const int32_t w = widths[j];
        const int32_t delta = static_cast<int32_t>(window << p) >> (32 - w);
        p += w;
        out[j] = static_cast<int16_t>(out[j] + delta);
        if (p >= 16) {
            window = window << 16 | LE_read16(packed);
            packed += 2;
            p -= 16;
        }
    };
    int32_t j = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; j + 16 <= count; j += 16) {
        const __m128i w16 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(widths + j));
        uint32_t used = ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(w16, zero))) & 0xFFFFu;
        for (; used; used &= used - 1) apply(j + __builtin_ctz(used));
    }
    for (; j < count; j++)
        if (widths[j]) apply(j);
}

void MOCONTXT_setAnim(MOCONTXT *cache, MOANIM *row) {
    cache->row = row;
    if (static_cast<int32_t>(row->slot) != cache->slot) {
        empty(cache);
        cache->slot = row->slot;
    }
}

void MOCONTXT_clear(MOCONTXT *cache) {
    empty(cache);
    cache->slot = -1;
}

MOFRAME MOCONTXT_locateFrame(MOCONTXT *c, int32_t i) {
    gMoContextCalls++;
    const MOANIM *row = c->row;
    const int32_t frames = MOANIM_valueCount(row) >= MOANIM_FRAME0ONLY ? 1 : MOANIM_getFrameCount(row);
    if (i > frames - 1) i = frames - 1;
    if (i < 0) i = 0;
    if (i >= c->lowest && i < c->next) return cached(c, i);
    int32_t n;
    if (i >= c->next && c->next > 0) {
        n = i - c->next + 1;
    } else {
        c->lowest = 0, c->next = 1, c->lowestPos = 0, c->nextPos = 1;
        c->source[0] = c->frame[0] = MOANIM_locateFrame0(row);
        n = i;
    }
    gMoContextCount++;
    const bool whole = (MOANIM_headerFlags(row) & MOANIM_WHOLEFRAMES) != 0;
    for (int32_t k = 0; k < n + 2 && c->next < frames; k++) {
        const int32_t prev = (c->nextPos - 1) & 3, pos = c->nextPos;
        MOFRAME src = MOANIM_advanceFrame(c->source[prev], 1);
        c->source[pos] = src;
        if (whole) {
            c->frame[pos] = src;
            gMoContextUnpacked++;
        } else {
            c->frame[pos] = decode(c, pos, src, c->frame[prev]);
            gMoContextPacked++;
        }
        c->next++;
        c->nextPos = (c->nextPos + 1) & 3;
        if (c->next - c->lowest == 5) {
            c->lowest++;
            c->lowestPos = (c->lowestPos + 1) & 3;
        }
    }
    return cached(c, i);
}
