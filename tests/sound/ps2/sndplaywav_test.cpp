// End to end: a patch parsed and played on an allocated hardware voice is
// heard from the driver stand-in's WAV sink, at the pitch of its note and on
// the side of its pan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndctrl.h"
#include "sound/ps2/snddrvlink.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndpatchwriter.h"
#include "tools/lib/spuadpcm.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

// Named after the process: runs of the same case side by side write files of their own.
std::string wavPath() { return testing::TempDir() + "sndplaywav_test_" + std::to_string(getpid()) + ".wav"; }

AUDIOSINK *openWav(int32_t rate, int32_t channels) { return AUDIO_openwav(wavPath().c_str(), rate, channels); }

// The interleaved stereo samples of the WAV file.
std::vector<int16_t> readWav() {
    std::vector<int16_t> s;
    FILE *f = std::fopen(wavPath().c_str(), "rb");
    if (!f) return s;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44 && (h[22] | h[23] << 8) == 2) {
        const uint32_t bytes = h[40] | h[41] << 8 | h[42] << 16 | static_cast<uint32_t>(h[43]) << 24;
        s.resize(bytes / 2);
        if (std::fread(s.data(), 2, s.size(), f) != s.size()) s.clear();
    }
    std::fclose(f);
    std::remove(wavPath().c_str());
    return s;
}

constexpr uint32_t SAMPLE = 0x6000;  // where the bank would have placed the sample
constexpr int32_t PERIOD = 48;       // 1 kHz at 48 kHz
constexpr int32_t LENGTH = 12 * 28;  // 7 periods, whole blocks

// A looping 1 kHz sine in sound RAM.
void writeSine() {
    std::vector<int16_t> pcm(LENGTH);
    for (int32_t i = 0; i < LENGTH; i++) pcm[static_cast<size_t>(i)] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * i / PERIOD));
    const std::vector<uint8_t> adpcm = SPUADPCM_encode(pcm.data(), LENGTH, {1, 0});
    std::memcpy(SNDDRV_spuram() + SAMPLE, adpcm.data(), adpcm.size());
}

std::vector<uint8_t> sinePatch(int32_t pan) {
    SNDPATCHWRITER w;
    w.tag(SNDTAG_RATE, 48000, 2).tag(SNDTAG_LENGTH, LENGTH).tag(SNDTAG_LOOPSTART, 0).tag(SNDTAG_LOOPEND, LENGTH);
    w.tag(SNDTAG_PAN, pan).tag(SNDTAG_CLASS, SNDCLASS_HARDWARE | SNDCLASS_PLAIN, 2).addressword(SAMPLE);
    return w.finish();
}

// Plays the patch at the note for 20 frames; the WAV's samples.
std::vector<int16_t> playFor(const std::vector<uint8_t> &patch, uint8_t note) {
    KERNELENV_start(100);
    SNDDRV_setsinkopener(openWav);
    EXPECT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    GetThreadId();  // the first frame request
    writeSine();
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    o.note = note;
    SNDSYS_entercritical();
    const int32_t h = SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(patch.size()), patch.data(), 0, 0, &o);
    SNDSYS_leavecritical();
    EXPECT_GE(h, 0);
    VCLOCK_step(20 * SNDDRV_FRAME_CYCLES);
    EXPECT_EQ(SNDover(h), 0);
    SNDSYS_restore();
    SNDDRV_setsinkopener(nullptr);
    return readWav();
}

struct Channel {
    int64_t level = 0;
    int32_t crossings = 0;       // rising zero crossings
    int32_t first = -1, last = -1;  // the first and last of them (frames)
    // Hz over the stretch the sound was heard.
    double frequency() const { return crossings > 1 ? (crossings - 1) * 48000.0 / (last - first) : 0; }
};

Channel measure(const std::vector<int16_t> &s, int32_t c) {
    Channel r;
    int16_t prev = 0;
    for (size_t i = static_cast<size_t>(c); i < s.size(); i += 2) {
        r.level += std::abs(s[i]);
        if (prev < 0 && s[i] >= 0) {
            r.crossings++;
            r.last = static_cast<int32_t>(i / 2);
            if (r.first < 0) r.first = r.last;
        }
        prev = s[i];
    }
    return r;
}

TEST(SndPlayWav, AnOctaveUpSoundsAtTwiceTheFrequency) {
    const std::vector<int16_t> low = playFor(sinePatch(64), 60);
    const std::vector<int16_t> high = playFor(sinePatch(64), 72);
    ASSERT_GE(low.size(), 2u * 512 * 16);
    ASSERT_EQ(low.size(), high.size());
    const Channel l = measure(low, 0), h = measure(high, 0);
    EXPECT_NEAR(l.frequency(), 1000.0, 10.0);
    EXPECT_NEAR(h.frequency(), 2000.0, 20.0);
    EXPECT_GT(l.crossings, 100);
}

TEST(SndPlayWav, AMonoSampleIsHeardOnTheSideOfItsPan) {
    const struct {
        int32_t pan;
        bool left, right;
    } cases[] = {{0, true, false}, {127, false, true}, {64, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan);
        const std::vector<int16_t> s = playFor(sinePatch(c.pan), 60);
        ASSERT_GE(s.size(), 2u * 512 * 16);
        EXPECT_EQ(measure(s, 0).level > 0, c.left) << measure(s, 0).level;
        EXPECT_EQ(measure(s, 1).level > 0, c.right) << measure(s, 1).level;
    }
}

}  // namespace
