// End to end: sounds started by the library come out of the driver
// stand-in's WAV sink on the side they were panned to, and a PCM plane of
// the mono output lands in both channels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndpatch.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

// Named after the process: runs of the same case side by side write files of their own.
std::string wavPath() { return testing::TempDir() + "sndlinkwav_test_" + std::to_string(getpid()) + ".wav"; }

AUDIOSINK *openWav(int32_t rate, int32_t channels) { return AUDIO_openwav(wavPath().c_str(), rate, channels); }

struct Wav {
    int32_t channels = 0;
    std::vector<int16_t> s;
    // Sum of the magnitudes of channel c.
    int64_t level(int32_t c) const {
        int64_t sum = 0;
        for (size_t i = static_cast<size_t>(c); i < s.size(); i += static_cast<size_t>(channels)) sum += std::abs(s[i]);
        return sum;
    }
};

Wav readWav() {
    Wav w;
    FILE *f = std::fopen(wavPath().c_str(), "rb");
    if (!f) return w;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44) {
        w.channels = h[22] | h[23] << 8;
        const uint32_t bytes = h[40] | h[41] << 8 | h[42] << 16 | static_cast<uint32_t>(h[43]) << 24;
        w.s.resize(bytes / 2);
        if (std::fread(w.s.data(), 2, w.s.size(), f) != w.s.size()) w.s.clear();
    }
    std::fclose(f);
    std::remove(wavPath().c_str());
    return w;
}

constexpr uint32_t SAMPLE = 0x6000;
const uint32_t sampleWord = SAMPLE;

// One ADPCM block that loops on itself: a steady 28672.
void writeSample() {
    uint8_t *b = SNDDRV_spuram() + SAMPLE;
    b[0] = 0x00;
    b[1] = 0x07;  // loop start, loop end, repeat
    std::memset(b + 2, 0x77, 14);
}

void startLibrary(uint8_t channels, bool mixer = true) {
    KERNELENV_start(100);
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    o.set.channels = channels;
    if (!mixer)
        for (uint16_t &c : o.set.classes) c = static_cast<uint16_t>(c & ~SNDCLASS_MIXER);
    SNDSYS_setopts(&o);
    SNDDRV_setsinkopener(openWav);
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    GetThreadId();  // the first frame request
}

Wav stopLibrary() {
    SNDSYS_restore();
    SNDDRV_setsinkopener(nullptr);
    return readWav();
}

TEST(SndLinkWav, AHardwareVoiceIsHeardOnTheSideItIsPannedTo) {
    const struct {
        const char *what;
        uint16_t azimuth;
        bool left, right;
    } cases[] = {{"pan 0", 49152, true, false}, {"pan 127", 16383, false, true}, {"middle", 0, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        startLibrary(2);
        writeSample();
        SNDIPATCHHEADER p = {};
        p.addressword = &sampleWord;
        p.samplelength = 28;
        SNDSYS_entercritical();
        SNDVOICE &v = sndgs.voices[0];
        v = SNDVOICE{};
        v.handle = 0x100;
        v.state = SNDVOICE_PLAYING;
        v.channelcount = 1;
        v.headvoice = -1;
        v.outvol = 127;
        v.drylevel = 127;
        v.pitch = 4096;
        v.samplerate = 48000;
        v.azimuth = c.azimuth;
        v.voiceclass = SNDCLASS_HARDWARE | SNDCLASS_PLAIN;
        v.timestamp = sndgs.ticks;
        SNDPLATFORM_playtimbre(&p, nullptr, 0, 4096, 0, 0, 0);
        SNDSYS_leavecritical();
        VCLOCK_step(10 * SNDDRV_FRAME_CYCLES);
        const Wav w = stopLibrary();
        ASSERT_EQ(w.channels, 2);
        ASSERT_GE(w.s.size(), 2u * 512 * 8);
        EXPECT_EQ(w.level(0) > 0, c.left) << w.level(0);
        EXPECT_EQ(w.level(1) > 0, c.right) << w.level(1);
    }
}

TEST(SndLinkWav, APcmPlaneOfMonoOutputLandsInBothChannels) {
    // Without software-mixer voice classes no mixer writes the planes: the
    // test's own samples travel.
    startLibrary(1, false);
    for (int32_t i = 0; i < snddrv.framesize; i++) snddrv.planes[0][i] = 1000;
    VCLOCK_step(6 * SNDDRV_FRAME_CYCLES);
    const Wav w = stopLibrary();
    ASSERT_EQ(w.channels, 2);
    ASSERT_GE(w.s.size(), 2u * 512 * 4);
    EXPECT_GT(w.level(0), 0);
    EXPECT_EQ(w.level(0), w.level(1));
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    o.set.channels = 2;
    SNDSYS_setopts(&o);
}

}  // namespace
