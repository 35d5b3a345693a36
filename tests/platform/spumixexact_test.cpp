// The sound processor stand-in decodes several voices' blocks side by side
// ahead of their renders.  Every output sample must stay what the plain
// one-block-at-a-time path gives: the four-lane decoder against a plain
// scalar decoder, voices decoded ahead against voices left to decode as they
// play, and whole mixes against the bytes the one-voice-at-a-time mixer
// wrote.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/iop/iop.h"
#include "platform/snddrv/adpcm.h"
#include "platform/snddrv/blockcache.h"
#include "platform/snddrv/mix.h"
#include "platform/snddrv/snddrv.h"
#include "platform/snddrv/voice.h"
#include "tests/support/tonegen.h"
#include "tools/lib/spuadpcm.h"

namespace {

// The bytes of a file the test wrote, the file then removed.
std::vector<uint8_t> takeFile(const std::string &path) {
    std::vector<uint8_t> bytes;
    if (FILE *fp = std::fopen(path.c_str(), "rb")) {
        int ch;
        while ((ch = std::fgetc(fp)) != EOF) bytes.push_back(static_cast<uint8_t>(ch));
        std::fclose(fp);
    }
    std::remove(path.c_str());
    return bytes;
}

// The decoder written out plainly, one sample after the other.
void plainDecode(const uint8_t *block, int16_t *out, ADPCMSTATE *state) {
    static const int32_t c1[4] = {0, 60, 115, 98}, c2[4] = {0, 0, -52, -55};
    int32_t filter = block[0] >> 4, shift = block[0] & 15;
    if (filter > 3) filter = 0;
    if (shift > 12) shift = 12;
    for (int32_t i = 0; i < 28; i++) {
        const int32_t byte = block[2 + i / 2];
        int32_t nibble = i % 2 == 0 ? byte >> 4 : byte & 15;
        if (nibble >= 8) nibble -= 16;
        int32_t s = ((nibble << 12) >> shift) + ((c1[filter] * state->y1 + c2[filter] * state->y2 + 32) >> 6);
        if (s > 32767) s = 32767;
        if (s < -32768) s = -32768;
        out[i] = static_cast<int16_t>(s);
        state->y2 = state->y1;
        state->y1 = s;
    }
}

TEST(SpuMixExact, FourLaneDecoderMatchesThePlainDecoder) {
    std::mt19937 rng(7);
    ADPCMSTATE mine[4] = {}, ref[4] = {};
    // Starting points that sit on the clamps, then long runs carried on.
    const int32_t starts[4][2] = {{32767, 32767}, {-32768, -32768}, {32767, -32768}, {0, 0}};
    for (int32_t l = 0; l < 4; l++) mine[l] = ref[l] = ADPCMSTATE{starts[l][0], starts[l][1]};
    for (int32_t round = 0; round < 4000; round++) {
        uint8_t blocks[4][16];
        for (int32_t l = 0; l < 4; l++) {
            for (uint8_t &b : blocks[l]) b = static_cast<uint8_t>(rng());
            // Every filter and shift byte, including the ones read as 0 and 12.
            blocks[l][0] = static_cast<uint8_t>(round * 4 + l);
            if (round % 7 == 0) std::memset(blocks[l] + 2, l % 2 ? 0x77 : 0x88, 14);  // drive into the clamps
        }
        int16_t got[4][28], want[4][28];
        const uint8_t *in[4] = {blocks[0], blocks[1], blocks[2], blocks[3]};
        int16_t *out[4] = {got[0], got[1], got[2], got[3]};
        ADPCMSTATE *st[4] = {&mine[0], &mine[1], &mine[2], &mine[3]};
        ADPCM_decodeblocks4(in, out, st);
        for (int32_t l = 0; l < 4; l++) {
            plainDecode(blocks[l], want[l], &ref[l]);
            ASSERT_EQ(0, std::memcmp(got[l], want[l], sizeof want[l])) << "round " << round << " lane " << l;
            ASSERT_EQ(mine[l].y1, ref[l].y1);
            ASSERT_EQ(mine[l].y2, ref[l].y2);
        }
    }
}

TEST(SpuMixExact, EightLaneDecoderMatchesThePlainDecoder) {
    std::mt19937 rng(8);
    ADPCMSTATE mine[8] = {}, ref[8] = {};
    for (int32_t l = 0; l < 8; l++) mine[l] = ref[l] = ADPCMSTATE{l % 2 ? 32767 : -32768, l % 3 ? -32768 : 32767};
    for (int32_t round = 0; round < 4000; round++) {
        uint8_t blocks[8][16];
        for (int32_t l = 0; l < 8; l++) {
            for (uint8_t &b : blocks[l]) b = static_cast<uint8_t>(rng());
            blocks[l][0] = static_cast<uint8_t>(round * 8 + l * 37);
            if ((round + l) % 7 == 0) std::memset(blocks[l] + 2, l % 2 ? 0x77 : 0x88, 14);
        }
        int16_t got[8][28], want[8][28];
        const uint8_t *in[8];
        int16_t *out[8];
        ADPCMSTATE *st[8];
        for (int32_t l = 0; l < 8; l++) in[l] = blocks[l], out[l] = got[l], st[l] = &mine[l];
        ADPCM_decodeblocks8(in, out, st);
        for (int32_t l = 0; l < 8; l++) {
            plainDecode(blocks[l], want[l], &ref[l]);
            ASSERT_EQ(0, std::memcmp(got[l], want[l], sizeof want[l])) << "round " << round << " lane " << l;
            ASSERT_EQ(mine[l].y1, ref[l].y1);
            ASSERT_EQ(mine[l].y2, ref[l].y2);
        }
    }
}

// A memory of one-shot and looped samples: a sine looped from a block
// boundary, one looped from inside a block, a short one-shot, loud noise.
struct Samples {
    std::vector<uint8_t> mem = std::vector<uint8_t>(0x40000);
    std::vector<uint32_t> at;
    Samples() {
        uint32_t to = 0x100;
        auto put = [&](const std::vector<int16_t> &pcm, SPUADPCMOPTS o) {
            const std::vector<uint8_t> b = SPUADPCM_encode(pcm.data(), static_cast<int32_t>(pcm.size()), o);
            std::memcpy(mem.data() + to, b.data(), b.size());
            at.push_back(to);
            to += static_cast<uint32_t>(b.size() + 16) & ~15u;
        };
        put(TONE_sine(28 * 40, 440.0, 48000.0, 9000.0), SPUADPCMOPTS{1, 28 * 8});
        put(TONE_sine(28 * 33 + 5, 97.0, 48000.0, 30000.0), SPUADPCMOPTS{1, 101});
        put(TONE_sine(28 * 3 + 11, 3000.0, 48000.0, 20000.0), SPUADPCMOPTS{0, 0});
        std::mt19937 rng(3);
        std::vector<int16_t> noise(28 * 20);
        for (int16_t &s : noise) s = static_cast<int16_t>(rng());
        put(noise, SPUADPCMOPTS{1, 0});
    }
};

// Voices decoded ahead (with no block cache, a tiny one whose sets are
// fought over, and the mixer's) against voices left to decode as they play.
// Between frames some blocks of the memory are written over, as a transfer
// would, so kept blocks of the old bytes must not come back.
void playAheadAgainstPlain(SPUBLOCKCACHE *cache) {
    Samples s;
    constexpr int32_t N = 23;
    SPUVOICE ahead[N], plain[N];
    uint32_t steps[N];
    SPUVOICE *list[N];
    std::mt19937 rng(11);
    for (int32_t v = 0; v < N; v++) list[v] = &ahead[v];
    const std::vector<uint8_t> original = s.mem;
    auto key = [&](int32_t v) {
        const uint32_t at = s.at[static_cast<size_t>(v) % s.at.size()];
        SPUVOICE_keyon(&ahead[v], s.mem.data(), static_cast<uint32_t>(s.mem.size()), at);
        SPUVOICE_keyon(&plain[v], s.mem.data(), static_cast<uint32_t>(s.mem.size()), at);
    };
    for (int32_t v = 0; v < N; v++) key(v);
    // Frame sizes of 24, 36 and 48 kHz; steps from standing still to the
    // top pitch at 24 kHz; voices re-keyed and keyed off between frames
    // while they stand inside a block.
    const int32_t frames[3] = {512, 384, 256};
    for (int32_t f = 0; f < 600; f++) {
        const int32_t n = frames[f / 200];
        for (int32_t v = 0; v < N; v++) {
            const uint32_t pitch = v == 0 ? 0 : v == 1 ? 16383 : (rng() % 16384);
            steps[v] = static_cast<uint32_t>(pitch * 16u * 48000u / (48000u * static_cast<uint32_t>(n) / 512u));
            if (rng() % 61 == 0) key(v);
            if (rng() % 97 == 0) SPUVOICE_keyoff(&ahead[v]), SPUVOICE_keyoff(&plain[v]);
        }
        // A residual byte of a block, or a whole block put back as it was
        // (its samples then match the kept ones again).
        if (f % 5 == 0) {
            const size_t at = s.at[rng() % s.at.size()] + 16 * (rng() % 20);
            if (rng() % 2) s.mem[at + 2 + rng() % 14] ^= static_cast<uint8_t>(1 + rng() % 255);
            else std::memcpy(s.mem.data() + at, original.data() + at, 16);
        }
        static SPUAHEAD space[N];
        SPUVOICE_decodeahead(list, steps, N, n, space, cache);
        for (int32_t v = 0; v < N; v++) {
            float a[512], p[512];
            if (!plain[v].on) continue;
            ASSERT_TRUE(ahead[v].on);
            SPUVOICE_render(&ahead[v], steps[v], a, n);
            SPUVOICE_render(&plain[v], steps[v], p, n);
            ASSERT_EQ(0, std::memcmp(a, p, sizeof(float) * static_cast<size_t>(n))) << "frame " << f << " voice " << v;
            ASSERT_EQ(ahead[v].on, plain[v].on);
            ASSERT_EQ(ahead[v].block, plain[v].block);
            ASSERT_EQ(ahead[v].played, plain[v].played);
        }
    }
}

TEST(SpuMixExact, VoicesDecodedAheadPlayAsVoicesDecodingAsTheyGo) {
    for (const int32_t log2sets : {-1, 2, SPUBLOCKCACHE_LOG2SETS}) {
        SCOPED_TRACE(log2sets);
        SPUBLOCKCACHE cache{};
        if (log2sets >= 0) SPUBLOCKCACHE_init(&cache, log2sets);
        playAheadAgainstPlain(log2sets >= 0 ? &cache : nullptr);
        SPUBLOCKCACHE_free(&cache);
    }
}

uint64_t fnv(const std::vector<uint8_t> &b) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t c : b) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Renders frames of a mix of hardware and processor voices to a WAV and
// returns the file's hash.
uint64_t mixHash(int32_t channels, uint8_t fxmode, int32_t rate) {
    const Samples s;
    std::memcpy(SNDDRV_spuram() + 0x10000, s.mem.data(), s.mem.size());
    std::memcpy(IOP_mem(0x40000, static_cast<uint32_t>(s.mem.size())), s.mem.data(), s.mem.size());
    static MIXSTATE m;
    SPUMIXCONFIG c = {};
    c.rate = c.ioprate = rate;
    c.channels = channels;
    c.iopvoices = 4;
    c.spuram = SNDDRV_spuram();
    MIX_init(&m, &c);
    const std::string path = testing::TempDir() + "spumixexact_" + std::to_string(getpid()) + ".wav";
    AUDIOSINK *sink = AUDIO_openwav(path.c_str(), MIX_sinkrate(&m), MIX_sinkchannels(&m));
    std::mt19937 rng(5);
    uint8_t vb[MIX_VOICEBLOCK] = {};
    const uint64_t all = 0xFFFFFFFFFFFFull, some = 0x5A5A5A5A5A5Aull;
    std::memcpy(vb, &some, 8);
    std::memcpy(vb + 8, &all, 8);
    vb[16] = fxmode, vb[17] = 90, vb[18] = 70, vb[20] = vb[22] = 0xFF, vb[21] = vb[23] = 0x3F;
    uint32_t counter[64] = {};
    for (int32_t f = 0; f < 150; f++) {
        for (int32_t v = 0; v < 48 + 4; v++) {
            uint8_t *r = v < 48 ? vb + 32 + 8 * v : vb + 416 + 16 * (v - 48);
            // Key-ons spread over the frames, so voices start while others
            // are part way through a block; some voices go off again.
            if (f == 0 || rng() % 40 == 0) counter[v]++;
            const uint32_t base = v < 48 ? 0x10000u : 0x40000u;
            const uint32_t key = (v * 7 + f) % 53 == 0 ? 0u : (base + s.at[static_cast<size_t>(v) % s.at.size()]) | counter[v] << 23;
            const uint16_t pitch = static_cast<uint16_t>(v == 0 ? 16383 : 512 + (v * 1237 + f * 31) % 14000);
            std::memcpy(r, &key, 4);
            std::memcpy(r + 4, &pitch, 2);
            for (int32_t k = 6; k < (v < 48 ? 8 : 13); k++) r[k] = static_cast<uint8_t>(rng() % 128);
        }
        MIX_beginframe(&m);
        MIX_applyvoiceblock(&m, vb);
        MIX_render(&m, sink);
    }
    AUDIO_close(sink);
    MIX_free(&m);
    const std::vector<uint8_t> bytes = takeFile(path);
    // Sound all through: no run of a tenth of a second is silent.
    const size_t frameBytes = 4, tenth = static_cast<size_t>(rate / 10) * frameBytes;
    EXPECT_GT(bytes.size(), 44u + 15 * tenth);
    for (size_t from = 44; from + tenth <= bytes.size(); from += tenth) {
        bool loud = false;
        for (size_t i = from; i < from + tenth && !loud; i++) loud = bytes[i] != 0;
        EXPECT_TRUE(loud) << "silent from byte " << from;
    }
    return fnv(bytes);
}

TEST(SpuMixExact, WholeMixesKeepTheirBytes) {
    // Hashes of what the mixer wrote when every voice decoded its own blocks
    // one at a time as it played.
    struct Case {
        int32_t channels;
        uint8_t fxmode;
        int32_t rate;
        uint64_t hash;
    };
    const Case cases[] = {
        {2, 0, 48000, 0xc868bbc17eadb98eull},
        {2, 5, 48000, 0xa09bce16d754f81aull},
        {1, 3, 48000, 0x16e9de5c4c2e5f5aull},
        {2, 9, 24000, 0x66d87d022548deebull},
        {2, 5, 44100, 0x126578b3ad30134aull},
    };
    for (const Case &c : cases) {
        const uint64_t h = mixHash(c.channels, c.fxmode, c.rate);
        EXPECT_EQ(h, c.hash) << c.channels << " channels, reverb " << int{c.fxmode} << ", " << c.rate << " Hz";
    }
}

// The sums are rounded to the nearest (ties to even) and held to 16 bits,
// whatever they hold: ties, values past either end, infinities and not a
// number (both read as the lowest value, as lrint gives them), in the
// stereo and six-channel outputs, whole fours and the frame's tail.
TEST(SpuMixExact, SumsAreRoundedAndHeldTo16Bits) {
    const float special[] = {0.5f, 1.5f, 2.5f, -0.5f, -2.5f, 32766.5f, 32767.5f, -32768.5f, -32769.0f, 40000.0f, -1e9f,
                             1e30f, INFINITY, -INFINITY, NAN, -0.0f, 12345.49f, -7.51f};
    std::mt19937 rng(9);
    for (const int32_t channels : {2, 5}) {
        SCOPED_TRACE(channels);
        static MIXSTATE m;
        SPUMIXCONFIG c = {};
        c.rate = c.ioprate = 44100;  // 470 samples a frame: a tail after the fours
        c.channels = channels;
        c.lfe = channels == 5;
        c.spuram = SNDDRV_spuram();
        MIX_init(&m, &c);
        const std::string path = testing::TempDir() + "spumixclip_" + std::to_string(getpid()) + ".wav";
        AUDIOSINK *sink = AUDIO_openwav(path.c_str(), MIX_sinkrate(&m), MIX_sinkchannels(&m));
        MIX_beginframe(&m);
        float sums[MIX_MAXCH][512];
        for (int32_t k = 0; k < m.outch; k++)
            for (int32_t i = 0; i < m.frame; i++) {
                const uint32_t r = rng();
                const float x = r % 3 == 0 ? special[(r >> 8) % (sizeof special / sizeof *special)]
                                           : static_cast<float>(static_cast<int32_t>(r >> 8) % 90000 - 45000) / 2.0f;
                sums[k][i] = m.bus[k][i] = x;
            }
        MIX_render(&m, sink);
        AUDIO_close(sink);
        MIX_free(&m);
        const std::vector<uint8_t> bytes = takeFile(path);
        const int32_t out = MIX_sinkchannels(&m);
        ASSERT_EQ(bytes.size(), 44u + 2u * static_cast<size_t>(out * m.frame));
        // Speaker order of the sink: stereo left, right; six channels FL FR
        // C LFE BL BR.
        const int32_t stereo[2] = {1, 0}, six[6] = {4, 1, 0, 5, 3, 2};
        for (int32_t i = 0; i < m.frame; i++)
            for (int32_t s = 0; s < out; s++) {
                const float x = sums[out == 2 ? stereo[s] : six[s]][i];
                const long r = std::lrint(x);
                const int16_t want = static_cast<int16_t>(r > 32767 ? 32767 : r < -32768 ? -32768 : r);
                int16_t got;
                std::memcpy(&got, &bytes[44 + 2 * static_cast<size_t>(out * i + s)], 2);
                ASSERT_EQ(got, want) << "sample " << i << " speaker " << s << " sum " << x;
            }
    }
}

}  // namespace
