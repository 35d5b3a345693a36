// The DTS encoder's test helpers: an encoder started on memory of the sizes
// it asks for, PCM signals made in memory, and an MSB-first reader over the
// burst's word-swapped stream.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "sound/dts/src/dts.h"
#include "sound/dts/src/dtsi.h"

namespace dtstest {

// Reads the burst as the stream it carries: stream byte n at burst byte n ^ 1.
inline uint32_t bits(const uint8_t *burst, uint32_t pos, int32_t count) {
    uint32_t v = 0;
    for (int32_t i = 0; i < count; i++, pos++) v = v << 1 | ((burst[(pos >> 3) ^ 1] >> (7 - (pos & 7))) & 1);
    return v;
}
// A field at a bit position of the frame (behind the 64-bit preamble).
inline uint32_t field(const uint8_t *burst, int32_t pos, int32_t count) {
    return bits(burst, static_cast<uint32_t>(DTSI_PREAMBLEBITS + pos), count);
}
inline int32_t signedfield(const uint8_t *burst, int32_t pos, int32_t count) {
    const uint32_t v = field(burst, pos, count);
    return static_cast<int32_t>(v << (32 - count)) >> (32 - count);
}

// 16-byte aligned blocks.
struct Block {
    std::vector<uint8_t> bytes;
    explicit Block(size_t n, uint8_t fill = 0) : bytes(n + 32, fill) {}
    uint8_t *at() {
        const uintptr_t a = reinterpret_cast<uintptr_t>(bytes.data());
        return bytes.data() + ((16 - (a & 15)) & 15);
    }
};

// Six 512-sample inputs; channels() gives the encoder's pointer array.
struct Pcm {
    alignas(16) int16_t s[6][DTS_FRAMESAMPLES] = {};
    const int16_t *p[6];
    Pcm() {
        for (int32_t c = 0; c < 6; c++) p[c] = s[c];
    }
    const int16_t *const *channels() const { return p; }
    // A sine of amplitude a at f Hz, continuing from sample `start`.
    void tone(int32_t c, double f, double a, int64_t start) {
        for (int32_t n = 0; n < DTS_FRAMESAMPLES; n++)
            s[c][n] =
                static_cast<int16_t>(std::lround(a * std::sin(2 * M_PI * f * static_cast<double>(start + n) / 48000)));
    }
    void fill(int32_t c, int16_t v) {
        for (int16_t &x : s[c]) x = v;
    }
};

struct Encoder {
    int32_t mode, quality, persistent = 0, scratchbytes = 0;
    Block memory{0}, scratch{0};
    Encoder(int32_t m, int32_t q) : mode(m), quality(q) {
        EXPECT_EQ(DTS_querymemsize(m, q, &persistent, &scratchbytes), 0);
        memory = Block(static_cast<size_t>(persistent), 0xA5);
        scratch = Block(static_cast<size_t>(scratchbytes), 0x5A);
        EXPECT_EQ(DTS_init(m, q, memory.at()), 0);
    }
    int32_t encode(const Pcm &pcm, uint8_t *burst) { return DTS_encode(pcm.channels(), burst, scratch.at()); }
    int32_t channels() const { return mode == DTS_MODE_FOUR ? 4 : 5; }
};

}  // namespace dtstest
