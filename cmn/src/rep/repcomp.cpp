// Replay frame coding; see repcomp.h.
#include "cmn/src/rep/repcomp.h"

#include <cstring>

namespace {

// Turns a replay frame into 541 words in coding order and codes the step from one frame to the
// next as a small delta block. kOrder, worked out at compile time, drives the rearrangement in
// both directions; REPLAY_buildDelta and REPLAY_applyDelta work on words in that order.
// Differences wrap modulo 2^32, so one delta serves to go forward by adding and backward by
// subtracting. No state is kept between calls: the caller must supply the frame the delta belongs
// to.
enum { W_ANIM = 0, W_SECONDARY = 175, W_POS = 425, W_BALL = 525, W_COUNTS = 528, W_ORIENT = 529, W_TIME = 533,
       W_MISC = 534 };
// A run costs 11 bits (a 3-bit code and a length byte), so three zero codes at 9 bits are cheaper
// and four at 12 are not. 255 is the most a length byte holds.
enum { CODEWORDS_MAX = (REPLAY_FRAMEWORDS + 4) / 5, RUN_MIN = 4, RUN_MAX = 255 };

// For each coded word: the frame word it comes from, and whether it is a
// shifted position.
struct Order {
    uint16_t from[REPLAY_FRAMEWORDS];
    uint8_t shifted[REPLAY_FRAMEWORDS];
};

// Equal fields of all 25 people lie side by side, so unchanged ones form long zero runs. The puts
// must name every frame word once and add up to 541; a shorter total returns an empty table, which
// fails the assert below.
constexpr Order makeOrder() {
    Order o{};
    int32_t n = 0;
    auto put = [&](int32_t from, int32_t shifted) {
        o.from[n] = static_cast<uint16_t>(from);
        o.shifted[n] = static_cast<uint8_t>(shifted);
        ++n;
    };
    for (int32_t k = 0; k < 7; ++k) put(W_MISC + k, 0);
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) put(W_POS + 4 * i + 1, 1);
    put(W_COUNTS, 0);
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) put(W_POS + 4 * i + 3, 0);
    for (int32_t k = 1; k < 7; ++k)
        for (int32_t i = 0; i < REPLAY_BODIES; ++i) put(W_ANIM + 7 * i + k, 0);
    for (int32_t i = 0; i < REPLAY_BODIES * 10; ++i) put(W_SECONDARY + i, 0);
    for (int32_t k = 0; k < 4; ++k) put(W_ORIENT + k, 0);
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) put(W_ANIM + 7 * i, 0);
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) put(W_POS + 4 * i, 1);
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) put(W_POS + 4 * i + 2, 1);
    for (int32_t k = 0; k < 3; ++k) put(W_BALL + k, 1);
    put(W_TIME, 0);
    return n == REPLAY_FRAMEWORDS ? o : Order{};
}
constexpr Order kOrder = makeOrder();
static_assert(kOrder.from[REPLAY_FRAMEWORDS - 1] == W_TIME && kOrder.from[0] == W_MISC);

uint32_t read16(const uint8_t *p) { return p[0] | uint32_t{p[1]} << 8; }
void write16(uint8_t *p, uint32_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }

}  // namespace

void REPLAY_regular2Optimized(const REPLAY_FRAME *frame, uint32_t words[REPLAY_FRAMEWORDS]) {
    uint32_t flat[REPLAY_FRAMEWORDS];
    std::memcpy(flat, frame, sizeof flat);
    for (int32_t n = 0; n < REPLAY_FRAMEWORDS; ++n) {
        const uint32_t w = flat[kOrder.from[n]];
        // The shift leaves 5 fraction bits of a 16.16 position: 0x18ABC becomes 49, which returns
        // as 0x18800. Coding the returned frame gives 49 again, so repeated steps add no further
        // error.
        words[n] = kOrder.shifted[n] ? static_cast<uint32_t>(static_cast<int32_t>(w) >> REPLAY_POSSHIFT) : w;
    }
}

void REPLAY_optimized2Regular(const uint32_t words[REPLAY_FRAMEWORDS], REPLAY_FRAME *frame) {
    uint32_t flat[REPLAY_FRAMEWORDS];
    for (int32_t n = 0; n < REPLAY_FRAMEWORDS; ++n)
        flat[kOrder.from[n]] = kOrder.shifted[n] ? words[n] << REPLAY_POSSHIFT : words[n];
    std::memcpy(frame, flat, sizeof flat);
}

int32_t REPLAY_buildDelta(const uint32_t previous[REPLAY_FRAMEWORDS], const uint32_t current[REPLAY_FRAMEWORDS],
                          uint8_t *out) {
    uint8_t codes[REPLAY_FRAMEWORDS];
    int32_t nCodes = 0;
    uint8_t *data = out + 4;
    int32_t d = 0;
    auto bytes = [&](uint32_t v, int32_t count) {
        for (int32_t k = 0; k < count; ++k) data[d++] = static_cast<uint8_t>(v >> (8 * k));
    };
    for (int32_t n = 0; n < REPLAY_FRAMEWORDS;) {
        const uint32_t diff = current[n] - previous[n];
        if (diff == 0) {
            // Two equal frames give runs of 255, 255 and 31: three data bytes, a pad byte and one
            // code word, 12 bytes in all with the lengths.
            int32_t run = 1;
            while (n + run < REPLAY_FRAMEWORDS && run < RUN_MAX && current[n + run] == previous[n + run]) ++run;
            if (run >= RUN_MIN) {
                codes[nCodes++] = 2;
                bytes(static_cast<uint32_t>(run), 1);
            } else {
                for (int32_t k = 0; k < run; ++k) codes[nCodes++] = 0;
            }
            n += run;
            continue;
        }
        // The narrower range is tested first. A difference of -2 is 0xFFFFFFFE and goes out as
        // code 5 with byte 0xFE; 0x1234 takes code 3 and three bytes, as there is no code for two
        // positive bytes.
        if (diff <= 0xFF) codes[nCodes++] = 1, bytes(diff, 1);
        else if (diff <= 0xFFFFFF) codes[nCodes++] = 3, bytes(diff, 3);
        else if (diff >= 0xFFFFFF00u) codes[nCodes++] = 5, bytes(diff, 1);
        else if (diff >= 0xFFFF0000u) codes[nCodes++] = 6, bytes(diff, 2);
        else if (diff >= 0xFF000000u) codes[nCodes++] = 7, bytes(diff, 3);
        else codes[nCodes++] = 4, bytes(diff, 4);
        ++n;
    }
    if (d & 1) data[d++] = 0;
    uint8_t *codeWords = data + d;
    const int32_t nWords = (nCodes + 4) / 5;
    for (int32_t w = 0; w < nWords; ++w) {
        uint32_t v = 0;
        for (int32_t m = 0; m < 5; ++m) {
            const int32_t c = 5 * w + m;
            // The first code takes the top bits: codes 1, 0, 0, 0, 2 make 0x1002. Bit 15 stays
            // clear, which the decoder checks.
            v |= uint32_t{c < nCodes ? codes[c] : uint8_t{0}} << (12 - 3 * m);
        }
        write16(codeWords + 2 * w, v);
    }
    // Everything before is even, so the padding is 0 or 2 bytes. The decoder counts it as a code
    // word but has its 541 words before reaching it.
    const int32_t length = (4 + d + 2 * nWords + 2 + 3) & ~3;
    for (int32_t k = 4 + d + 2 * nWords; k < length - 2; ++k) out[k] = 0;
    write16(out, static_cast<uint32_t>(length));
    write16(out + 2, static_cast<uint32_t>(d));
    // The length at the end lets playback and REPLAY_defragment find a delta's start from its end.
    write16(out + length - 2, static_cast<uint32_t>(length));
    return length;
}

int32_t REPLAY_deltaLength(const uint8_t *delta, int32_t available) {
    if (available < 8) return 0;
    const int32_t length = static_cast<int32_t>(read16(delta));
    if (length < 8 || length > REPLAY_MAXDELTABYTES || (length & 3) || length > available) return 0;
    if (static_cast<int32_t>(read16(delta + length - 2)) != length) return 0;
    return length;
}

int32_t REPLAY_applyDelta(uint32_t words[REPLAY_FRAMEWORDS], const uint8_t *delta, int32_t available,
                          int32_t forward) {
    const int32_t length = REPLAY_deltaLength(delta, available);
    if (!length) return 0;
    const int32_t dataBytes = static_cast<int32_t>(read16(delta + 2));
    if ((dataBytes & 1) || 4 + dataBytes + 2 > length - 2) return 0;
    const uint8_t *data = delta + 4;
    const uint8_t *codeWords = data + dataBytes;
    const int32_t nWords = (length - 2 - 4 - dataBytes) / 2;
    int32_t d = 0;
    auto take = [&](int32_t count, uint32_t &v) {
        if (d + count > dataBytes) return false;
        v = 0;
        for (int32_t k = 0; k < count; ++k) v |= uint32_t{data[d++]} << (8 * k);
        return true;
    };
    int32_t n = 0;
    for (int32_t w = 0; w < nWords && n < REPLAY_FRAMEWORDS; ++w) {
        const uint32_t cw = read16(codeWords + 2 * w);
        if (cw & 0x8000) return 0;
        for (int32_t m = 0; m < 5 && n < REPLAY_FRAMEWORDS; ++m) {
            const uint32_t code = (cw >> (12 - 3 * m)) & 7;
            uint32_t v = 0;
            bool ok = true;
            switch (code) {
                case 0: ++n; continue;
                case 2:
                    ok = take(1, v) && v >= RUN_MIN && n + static_cast<int32_t>(v) <= REPLAY_FRAMEWORDS;
                    if (!ok) return 0;
                    n += static_cast<int32_t>(v);
                    continue;
                case 1: ok = take(1, v); break;
                case 3: ok = take(3, v); break;
                case 4: ok = take(4, v); break;
                // Codes 5 to 7 dropped leading 0xFF bytes; the subtraction restores them, 0xFE -
                // 0x100 giving 0xFFFFFFFE.
                case 5: ok = take(1, v), v -= 0x100; break;
                case 6: ok = take(2, v), v -= 0x10000; break;
                default: ok = take(3, v), v -= 0x1000000; break;
            }
            if (!ok) return 0;
            words[n] = forward ? words[n] + v : words[n] - v;
            ++n;
        }
    }
    // Codes that run out before word 541 mean damage, even if each one was readable.
    return n == REPLAY_FRAMEWORDS ? length : 0;
}

int32_t REPLAY_uncompressDeltaFrame(const REPLAY_FRAME *source, REPLAY_FRAME *destination, const uint8_t *delta,
                                    int32_t available, int32_t forward) {
    uint32_t words[REPLAY_FRAMEWORDS];
    REPLAY_regular2Optimized(source, words);
    // The words are a local copy, so a failed delta leaves destination untouched.
    const int32_t length = REPLAY_applyDelta(words, delta, available, forward);
    if (length) REPLAY_optimized2Regular(words, destination);
    return length;
}
