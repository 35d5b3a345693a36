// The encoder linked into the sound library: in DTS output every driver
// frame leaves as one burst, which the driver stand-in sends to its sink as
// 512 stereo 16-bit frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/snddrv/snddrv.h"
#include "sound/ps2/snddrvlink.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tests/sound/dts/dtsfixture.h"

namespace {

std::string wavPath;
AUDIOSINK *openWav(int32_t rate, int32_t channels) { return AUDIO_openwav(wavPath.c_str(), rate, channels); }

std::vector<int16_t> readWav(const std::string &path, int32_t *rate, int32_t *channels) {
    std::vector<int16_t> s;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return s;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44) {
        *channels = h[22] | h[23] << 8;
        *rate = h[24] | h[25] << 8 | h[26] << 16;
        s.resize((h[40] | h[41] << 8 | h[42] << 16 | static_cast<uint32_t>(h[43]) << 24) / 2);
        if (std::fread(s.data(), 2, s.size(), f) != s.size()) s.clear();
    }
    std::fclose(f);
    return s;
}

// Runs the library in 5.1 DTS output for 12 driver frames, the encoder
// linked or not: the last burst in the tag buffer, and the WAV's samples.
struct Outcome {
    std::vector<uint8_t> last;
    std::vector<int16_t> wav;
    int32_t rate = 0, channels = 0;
    bool captured = false;
};
Outcome run(bool linked) {
    Outcome r;
    wavPath = testing::TempDir() + "dtslink_test_" + std::to_string(getpid()) + ".wav";
    SNDDRV_setsinkopener(openWav);
    KERNELENV_start(100);
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    const SNDSETTINGS before = o.set;
    o.set.format = SNDFORMAT_DTS;
    o.set.channels = 5;
    o.set.dtsparam = 70;
    SNDSYS_setopts(&o);
    if (linked) { EXPECT_EQ(SNDSYS_linkdts(), 0); }
    EXPECT_EQ(SNDSYSI_init(sndtest::heap, sndtest::HEAPBYTES), 0);
    if (snddrv.dtsframe) {
        r.captured = snddrv.capture != nullptr;
        GetThreadId();
        VCLOCK_step(12 * SNDDRV_FRAME_CYCLES);
        r.last.assign(snddrv.dtsframe, snddrv.dtsframe + DTS_BURSTBYTES);
    }
    EXPECT_GE(SNDSYS_restore(), 0);
    sndgs.dtsquerymemsize = nullptr;
    sndgs.dtsinit = nullptr;
    sndgs.dtsencode = nullptr;
    o.set = before;
    SNDSYS_setopts(&o);
    SNDDRV_setsinkopener(nullptr);
    r.wav = readWav(wavPath, &r.rate, &r.channels);
    std::remove(wavPath.c_str());
    return r;
}

TEST(DtsLink, WithoutTheEncoderLinkedDtsOutputRunsWithSilentBursts) {
    const Outcome r = run(false);
    ASSERT_EQ(r.last.size(), static_cast<size_t>(DTS_BURSTBYTES));
    EXPECT_FALSE(r.captured);
    EXPECT_EQ(r.last, std::vector<uint8_t>(DTS_BURSTBYTES, 0));
    ASSERT_GE(r.wav.size(), 8u * 1024);
    EXPECT_EQ(r.wav, std::vector<int16_t>(r.wav.size(), 0));
}

TEST(DtsLink, DtsOutputSendsOneBurstPerDriverFrame) {
    const Outcome r = run(true);
    const std::vector<uint8_t> &last = r.last;
    const std::vector<int16_t> &wav = r.wav;
    ASSERT_EQ(last.size(), static_cast<size_t>(DTS_BURSTBYTES));
    EXPECT_TRUE(r.captured);
    EXPECT_EQ(r.rate, 48000);
    ASSERT_EQ(r.channels, 2);
    ASSERT_GE(wav.size(), 8u * 1024);
    // Every burst in the stream, from the second on, starts with the
    // preamble and the frame's sync word; the last is the encoder's last.
    const size_t bursts = wav.size() / 1024;
    for (size_t b = 1; b < bursts; b++) {
        const uint16_t *w = reinterpret_cast<const uint16_t *>(wav.data() + 1024 * b);
        EXPECT_EQ(w[0], 0xF872) << b;
        EXPECT_EQ(w[1], 0x4E1F) << b;
        EXPECT_EQ(w[2], 0x000B) << b;
        EXPECT_EQ(w[3], 0x3EE8) << b;
        EXPECT_EQ(w[4], 0x7FFE) << b;
        EXPECT_EQ(w[5], 0x8001) << b;
    }
    const uint8_t *tail = reinterpret_cast<const uint8_t *>(wav.data() + 1024 * (bursts - 1));
    EXPECT_EQ(std::vector<uint8_t>(tail, tail + DTS_BURSTBYTES), last);
    // Nothing plays: every scale factor of the five channels is 0.
    for (int32_t i = 0; i < 5 * 24; i++)
        EXPECT_EQ(dtstest::field(last.data(), DTSI_layout(2).scales + 7 * i, 7), 0u) << i;
}

}  // namespace
