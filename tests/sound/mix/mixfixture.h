// A software mixer on a private sound heap, without the rest of the
// library: one or more voices, 1 or 2 output channels, and sample helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndmix.h"

namespace mixtest {

inline std::vector<uint8_t> pcm16(const std::vector<int16_t> &s) {
    std::vector<uint8_t> b(s.size() * 2);
    for (size_t i = 0; i < s.size(); i++) {
        b[2 * i] = static_cast<uint8_t>(s[i] & 0xFF);
        b[2 * i + 1] = static_cast<uint8_t>((s[i] >> 8) & 0xFF);
    }
    return b;
}

// A 16-bit stereo WAV file (nothing when it cannot be written), for
// listening to what a test renders.
inline void writewav(const char *path, uint32_t rate, const std::vector<int16_t> &l, const std::vector<int16_t> &r) {
    FILE *f = std::fopen(path, "wb");
    if (!f) return;
    const uint32_t n = static_cast<uint32_t>(l.size() < r.size() ? l.size() : r.size()), bytes = n * 4;
    const uint32_t head[] = {0x46464952u, 36 + bytes, 0x45564157u, 0x20746D66u, 16, 0x00020001u, rate,
                             rate * 4, 0x00100004u, 0x61746164u, bytes};
    std::fwrite(head, sizeof(head), 1, f);
    for (uint32_t i = 0; i < n; i++) {
        const int16_t s[2] = {l[i], r[i]};
        std::fwrite(s, sizeof(s), 1, f);
    }
    std::fclose(f);
}

inline std::vector<int32_t> ended;
inline void onended(int32_t v) { ended.push_back(v); }

class Mixer : public ::testing::Test {
  protected:
    alignas(64) static inline uint8_t heap[0x40000];
    void start(uint8_t voices, uint8_t channels) {
        std::memset(heap, 0, sizeof(heap));
        SNDMEMI_init(heap, sizeof(heap));
        ended.clear();
        const MIXCONFIG c = {48000, voices, channels, 0, 0, onended};
        ASSERT_EQ(MIX_create(&c), 0);
    }
    void SetUp() override { start(4, 2); }
    void TearDown() override {
        MIX_destroy();
        MIX_setallocator(nullptr, nullptr);
        SNDMIX_setwetbustype(0);
        sndgs.pool = nullptr;
    }
    // A looped 16-bit voice over data (loop over all of it), playing at
    // pitch 1 with gains g0, g1 in force from the start.
    void loopvoice(int32_t v, const std::vector<uint8_t> &data, float g0, float g1) {
        const int32_t frames = static_cast<int32_t>(data.size() / 2);
        ASSERT_EQ(MIX_playinit(v, 7, 1, data.data(), 0, nullptr, 1, frames, 0, frames - 1,
                               static_cast<uint32_t>(data.size()), 0, 0), 0);
        MIX_setpitch(v, 65536);
        SNDMIX_setdrygain(v, 0, g0);
        SNDMIX_setdrygain(v, 1, g1);
        MIX_play(v);
    }
    // Renders frames into two planes.
    void render(int32_t frames, std::vector<int16_t> *l, std::vector<int16_t> *r) {
        l->assign(static_cast<size_t>(frames > 0 ? frames : 0) + 512, 12345);
        r->assign(l->size(), 12345);
        int16_t *planes[2] = {l->data(), r->data()};
        MIX_audio(planes, frames);
    }
};

}  // namespace mixtest
