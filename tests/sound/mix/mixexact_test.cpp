// The mixer's speed work must not change a single output sample: ZVXA
// blocks decoded several voices side by side against the plain decoder, and
// a long mix of every kind of voice against the bytes the mixer wrote when
// each voice decoded its own blocks one at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "sound/mix/sndmix.h"
#include "sound/mix/sndunpack.h"
#include "tests/sound/mix/mixfixture.h"
#include "tools/lib/zvxaencoder.h"

using namespace mixtest;

namespace {

std::vector<int16_t> tone(int32_t n, double w, double amp, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int16_t> s(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        const double x = amp * std::sin(w * i) + static_cast<double>(rng() % 2001) - 1000.0;
        s[static_cast<size_t>(i)] = static_cast<int16_t>(x > 32767 ? 32767 : x < -32768 ? -32768 : x);
    }
    return s;
}

uint64_t fnv(uint64_t h, const int16_t *p, size_t n) {
    const uint8_t *b = reinterpret_cast<const uint8_t *>(p);
    for (size_t i = 0; i < 2 * n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(ZvxaLanes, BlocksDecodedSideBySideAreTheBlocksDecodedOneByOne) {
    std::mt19937 rng(9);
    // Random blocks with every header byte (filters read modulo 4, shifts
    // up to 15), some driven to large values, from histories far apart.
    std::vector<uint8_t> data(15 * 600);
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(rng());
    for (size_t b = 0; b < 600; b++) {
        data[15 * b] = static_cast<uint8_t>(b * 7);
        if (b % 5 == 0) std::memset(&data[15 * b + 1], b % 2 ? 0x77 : 0x88, 14);
    }
    for (int32_t round = 0; round < 60; round++) {
        const int32_t count = 1 + round % 21;  // more than one group of lanes, too
        std::vector<SND::XAAHEAD> plans(static_cast<size_t>(count));
        std::vector<SND::XAAHEAD *> list;
        for (SND::XAAHEAD &a : plans) {
            a.n = static_cast<int32_t>(rng() % (SND::XAAHEAD_BLOCKS + 1));
            const size_t from = rng() % (600 - SND::XAAHEAD_BLOCKS);
            for (int32_t k = 0; k < a.n; k++) a.at[k] = &data[15 * (from + static_cast<size_t>(k))];
            a.before[0] = {static_cast<float>(static_cast<int32_t>(rng() % 200001) - 100000) / 3.0f,
                           static_cast<float>(static_cast<int32_t>(rng() % 200001) - 100000) / 7.0f};
            list.push_back(&a);
        }
        SND::decodeahead(list.data(), count);
        for (int32_t p = 0; p < count; p++) {
            const SND::XAAHEAD &a = plans[static_cast<size_t>(p)];
            SND::MXAPACKET packet = {0, a.before[0].y1, a.before[0].y2, nullptr, nullptr};
            for (int32_t k = 0; k < a.n; k++) {
                float want[28];
                packet.count = 28;
                packet.source = a.at[k];
                packet.dest = want;
                SND::decodexac(&packet);
                ASSERT_EQ(0, std::memcmp(want, a.pcm[k], sizeof want)) << "round " << round << " plan " << p << " block " << k;
                ASSERT_EQ(0, std::memcmp(&packet.y1, &a.before[k + 1].y1, 4));
                ASSERT_EQ(0, std::memcmp(&packet.y2, &a.before[k + 1].y2, 4));
            }
        }
    }
}

TEST_F(Mixer, LongMixesOfEveryVoiceKindKeepTheirBytes) {
    MIX_destroy();
    start(32, 2);
    // Sounds: 16-bit looped, ZVXA looped from inside a block, ZVXA looped
    // from the start, ZVXA one-shots short enough to end and be restarted.
    struct Sound {
        std::vector<uint8_t> data;
        int32_t format, length, loopstart, loopend;
    };
    std::vector<Sound> sounds;
    for (int32_t k = 0; k < 8; k++) {
        const int32_t n = 2000 + 977 * k;
        const std::vector<int16_t> s = tone(n, 0.003 + 0.011 * k, 6000.0 + 3000.0 * k, static_cast<uint32_t>(k));
        switch (k % 4) {
        case 0: sounds.push_back({pcm16(s), 7, n, 0, n - 1}); break;
        case 1: sounds.push_back({ZVXA_encode(s.data(), s.size()), 10, n, 15 + 28 * k, n - 1 - 9 * k}); break;
        case 2: sounds.push_back({ZVXA_encode(s.data(), s.size()), 10, n, 0, n - 1}); break;
        default: sounds.push_back({ZVXA_encode(s.data(), s.size()), 10, n / 3, 0, 0}); break;
        }
    }
    std::mt19937 rng(2024);
    auto begin = [&](int32_t v) {
        const Sound &s = sounds[static_cast<size_t>(v + static_cast<int32_t>(rng() % 3)) % sounds.size()];
        ASSERT_EQ(MIX_playinit(v, s.format, 1, s.data.data(), 0, nullptr, 1, static_cast<uint32_t>(s.length),
                               s.loopstart, s.loopend, static_cast<uint32_t>(s.data.size()), 0, 0),
                  0);
        // Exactly 1, slow, fast and the top; a few voices filtered.
        const int32_t pitches[] = {65536, 0x20000, 30000, 65536 + 12345, 50001, 0x1FFFF, 65535, 99999};
        MIX_setpitch(v, pitches[rng() % 8]);
        if (v % 9 == 4) MIX_setlowpass(v, 0.3f);
        if (v % 11 == 6) MIX_sethighpass(v, 400);
        SNDMIX_setdrygain(v, 0, static_cast<float>(rng() % 100) / 900.0f);
        SNDMIX_setdrygain(v, 1, static_cast<float>(rng() % 100) / 900.0f);
        MIX_play(v);
    };
    for (int32_t v = 0; v < 32; v++) begin(v);
    std::vector<int16_t> l(1024), r(1024);
    uint64_t h = 1469598103934665603ull;
    int64_t samples = 0, loud = 0;
    for (int32_t call = 0; call < 600; call++) {
        for (int32_t v = 0; v < 32; v++) {
            const uint32_t what = rng() % 64;
            if (what == 0) begin(v);
            else if (what == 1) MIX_stop(v);
            else if (what == 2) MIX_setpitch(v, 20000 + static_cast<int32_t>(rng() % 111000));
            else if (what == 3) SNDMIX_setdrygain(v, static_cast<int32_t>(rng() % 2), static_cast<float>(rng() % 100) / 900.0f);
            else if (MIXI_voice(v)->state == 0 && what < 8) begin(v);  // one-shots that ended come back
        }
        // Slices of every size the callers use: 512, 256, and 1,024 in two.
        const int32_t frames = call % 5 == 3 ? 1024 : call % 7 == 2 ? 256 : 512;
        int16_t *planes[2] = {l.data(), r.data()};
        MIX_audio(planes, frames);
        h = fnv(h, l.data(), static_cast<size_t>(frames));
        h = fnv(h, r.data(), static_cast<size_t>(frames));
        for (int32_t i = 0; i < frames; i++) loud += (l[static_cast<size_t>(i)] != 0) + (r[static_cast<size_t>(i)] != 0);
        samples += 2 * frames;
    }
    EXPECT_GT(loud, samples * 9 / 10);  // the mix sounds all through
    EXPECT_EQ(h, 0xf27f21a8c93607e0ull);
}
