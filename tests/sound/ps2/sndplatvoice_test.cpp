// The platform voices: what each operation writes into the voice block, the
// end of finished voices, and the frames played.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/calllog.h"
#include "sound/cmn/sndpatch.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/mix/sndmix.h"
#include "sound/mix/sndrsf.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

constexpr uint32_t SAMPLE = 0x6000;  // sound-RAM address of the test sample
// The patch header holds a pointer to this word, not the address itself, so the word sits at
// namespace scope and outlives each header that patch() returns by value.
const uint32_t sampleWord = SAMPLE;

// The default 2800 samples make 100 ADPCM blocks of 28 samples and 16 bytes, 1600 bytes in all, so
// a test can place the play position 160 bytes in and still be inside the sample.
SNDIPATCHHEADER patch(uint32_t length = 2800) {
    SNDIPATCHHEADER p = {};
    p.addressword = &sampleWord;
    p.samplelength = length;
    p.samplerate = 24000;
    p.sampleformat = 5;
    p.loopend = -1;
    return p;
}

// A one-key sound on voice v, as the voice layer leaves it before the start.
void prepare(int32_t v, uint16_t azimuth = 0) {
    SNDVOICE &r = sndgs.voices[v];
    // The whole record is reset first, so levels, gains or a freed state left by an earlier case
    // cannot leak in. A test that needs another field, such as fxlevel, has to set it after this
    // call.
    r = SNDVOICE{};
    r.handle = 0x100 | v;
    r.state = SNDVOICE_PLAYING;
    r.channelcount = 1;
    r.channelvoice[0] = static_cast<int16_t>(v);
    r.headvoice = -1;
    r.outvol = 127;
    r.drylevel = 127;
    r.pitch = 4096;
    r.samplerate = 24000;
    r.azimuth = azimuth;
    r.voiceclass = SNDCLASS_HARDWARE | SNDCLASS_PLAIN;
    // The age of a voice is counted from this tick, so preparing it again also restarts its age.
    r.timestamp = sndgs.ticks;
}

struct Slot {
    uint32_t key;
    uint16_t pitch;
    uint8_t first, second;
};

// Reads back one 8-byte hardware slot: a 32-bit key word, a little-endian 16-bit pitch, then the
// left and right level bytes.
Slot hw(int32_t v) {
    const uint8_t *s = snddrv.voiceblock + SNDVB_HW + 8 * v;
    return {SNDDRV_rd32(s), static_cast<uint16_t>(s[4] | s[5] << 8), s[6], s[7]};
}

// The masks hold one bit per voice, lowest bit first: voice 27 is bit 3 of byte 3.
bool maskBit(int32_t offset, int32_t v) { return (snddrv.voiceblock[offset + v / 8] >> (v % 8)) & 1; }

class SndPlatVoice : public sndtest::Running {};

TEST_F(SndPlatVoice, OperationsWriteTheVoiceBlock) {
    constexpr int32_t V = 2;
    const SNDIPATCHHEADER p = patch();
    struct Case {
        const char *what;
        std::function<void()> run;
        Slot want;  // key word's address bits only; the counter is checked apart
        bool keyed;
    } cases[] = {
        // Straight ahead on stereo: both speakers at the equal-power middle
        // (95 of 127 -> 24510), pitch 24000 / 48000.
        {"play", [&] { SNDPLATFORM_playtimbre(&p, nullptr, V, 4096, 0, 0, 0); }, {SAMPLE, 2048, 94, 94}, true},
        {"setvol with chosen gains",
         [&] {
             // The start works out the speaker gains from the azimuth, so the chosen gains must be
             // written after it. The wanted levels fit 100 x 32767 / 32768, cut to 99, and 100 x
             // 16384 / 32768 = 50.
             SNDPLATFORM_playtimbre(&p, nullptr, V, 4096, 0, 0, 0);
             snddrv.speaker[V].gain[0] = 16384;  // right
             snddrv.speaker[V].gain[1] = 32767;  // left
             sndgs.voices[V].outvol = 100;
             SNDPLATFORM_setvol(V);
         },
         {SAMPLE, 2048, 99, 50}, true},
        {"pitch above the cap",
         [&] {
             SNDPLATFORM_playtimbre(&p, nullptr, V, 4096, 0, 0, 0);
             // At 48000 the rate no longer scales the pitch, so 0xFFFF would go out as 65535; the
             // slot is expected to hold the cap, 16383.
             sndgs.voices[V].samplerate = 48000;
             sndgs.voices[V].pitch = 0xFFFF;
             SNDPLATFORM_setpitch(V);
         },
         {SAMPLE, 16383, 94, 94}, true},
        {"stop",
         [&] {
             // Only the key word is cleared by a stop. Pitch and levels keep the values of the
             // start, which is why the wanted slot still lists them.
             SNDPLATFORM_playtimbre(&p, nullptr, V, 4096, 0, 0, 0);
             SNDPLATFORM_stop(V);
         },
         {0, 2048, 94, 94}, false},
        {"hard left",
         [&] {
             // The azimuth divides a full turn into 65536 steps: 0 is ahead, 16384 right and 49152
             // left. It is set before the start, which turns it into gains.
             sndgs.voices[V].azimuth = 49152;
             SNDPLATFORM_playtimbre(&p, nullptr, V, 4096, 0, 0, 0);
         },
         {SAMPLE, 2048, 126, 0}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prepare(V);
        // prepare() resets the voice record but not the voice block. Without this, values written
        // by the previous case could satisfy the checks of this one.
        std::memset(snddrv.voiceblock + SNDVB_HW + 8 * V, 0, 8);
        c.run();
        const Slot got = hw(V);
        // The low 23 bits are the address; the bits above them are the key-on counter, which
        // varies with the number of starts.
        EXPECT_EQ(got.key & 0x7FFFFF, c.want.key);
        EXPECT_EQ(got.key != 0, c.keyed);
        EXPECT_EQ(got.pitch, c.want.pitch);
        EXPECT_EQ(got.first, c.want.first);
        EXPECT_EQ(got.second, c.want.second);
        EXPECT_EQ(sndgs.voices[V].state == SNDVOICE_FREE, !c.keyed);
        EXPECT_TRUE(maskBit(SNDVB_DRYMASK, V));
        EXPECT_FALSE(maskBit(SNDVB_FXMASK, V));
    }
}

TEST_F(SndPlatVoice, ARepeatedStartChangesTheKeyOnCounter) {
    const SNDIPATCHHEADER p = patch();
    prepare(4);
    SNDPLATFORM_playtimbre(&p, nullptr, 4, 4096, 0, 0, 0);
    const uint32_t first = hw(4).key;
    SNDPLATFORM_playtimbre(&p, nullptr, 4, 4096, 0, 0, 0);
    const uint32_t second = hw(4).key;
    EXPECT_EQ(first & 0x7FFFFF, SAMPLE);
    EXPECT_EQ(second & 0x7FFFFF, SAMPLE);
    // One step of the counter is bit 23, just above the address. The subtraction is unsigned, so
    // the difference stays 0x800000 even when the counter wraps to zero.
    EXPECT_EQ(second - first, 0x800000u);
}

TEST_F(SndPlatVoice, FiltersOnAHardwareOrIopVoiceChangeNothing) {
    const SNDIPATCHHEADER p = patch();
    for (const int32_t v : {3, 48}) {  // a hardware and an I/O-processor voice
        SCOPED_TRACE(v);
        prepare(v);
        SNDPLATFORM_playtimbre(&p, nullptr, v, 4096, 0, 0, 0);
        std::vector<uint8_t> before(snddrv.voiceblock, snddrv.voiceblock + SNDDRV_VOICEBYTES);
        // Cleared after the start, so that only calls made by the four filter operations are
        // counted.
        CALLLOG_clear();
        SNDPLATFORM_timemult(v, 8192);
        SNDPLATFORM_setdistortlevel(v, 50);
        SNDPLATFORM_lowpass(v, 4000);
        SNDPLATFORM_highpass(v, 300);
        EXPECT_EQ(std::memcmp(before.data(), snddrv.voiceblock, SNDDRV_VOICEBYTES), 0);
        EXPECT_EQ(CALLLOG_count(), 0);
    }
    // A mixer voice forwards them.
    prepare(60);
    // prepare() marks the voice as hardware class and nothing has been started on it, yet the
    // filter arrives: the voice number decides the route. Mixer voices begin at 56 here, so 60 is
    // mixer voice 4.
    SNDPLATFORM_lowpass(60, 12000);
    ASSERT_NE(MIXI_voice(4), nullptr);
    EXPECT_NE(MIXI_voice(4)->lowpass, nullptr);
}

TEST_F(SndPlatVoice, AnIopVoiceGetsChannelLevelsAndSends) {
    const SNDIPATCHHEADER p = patch();
    constexpr int32_t V = 50;  // I/O-processor voice 2
    prepare(V, 16384);         // on the right speaker
    sndgs.voices[V].fxlevel = 16384;
    SNDPLATFORM_playtimbre(&p, nullptr, V, 4096, 0, 0, 0);
    // I/O-processor slots are 16 bytes each and follow their own numbering, which starts at voice
    // 48.
    const uint8_t *s = snddrv.voiceblock + SNDVB_IOP + 16 * 2;
    EXPECT_EQ(SNDDRV_rd32(s) & 0x7FFFFF, SAMPLE);
    EXPECT_EQ(s[4] | s[5] << 8, 2048);  // 24000 at a voice rate of 48000
    EXPECT_EQ(s[6], 126);               // 127 x 127 x 32766 / (127 x 32767)
    EXPECT_EQ(s[7], 0);
    EXPECT_EQ(s[12], 63);               // 127 x 16384 / 32767
    EXPECT_EQ(SNDDRV_rd32(snddrv.status + SNDDRV_STATUS_IOP + 8), 0u);
}

TEST_F(SndPlatVoice, AFinishedVoiceIsFreedOnlyMoreThanFiveTicksAfterItsStart) {
    const SNDIPATCHHEADER p = patch();
    const struct {
        uint32_t after;
        bool freed;
    } cases[] = {{5, false}, {6, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        prepare(7);
        SNDPLATFORM_playtimbre(&p, nullptr, 7, 4096, 0, 0, 0);
        // The status word carries the current play address. 160 bytes past the start is 10 blocks,
        // so the frame count must be 280.
        SNDDRV_wr32(snddrv.status + SNDDRV_STATUS_HW + 4 * 7, SAMPLE + 160);
        EXPECT_EQ(SNDPLATFORM_getcurframe(7), 160 * 28 / 16);
        SNDDRV_wr32(snddrv.status + SNDDRV_STATUS_HW + 4 * 7, 0);  // the driver has ended it
        // The tick is set relative to the voice's own timestamp, giving an age of exactly 5 or 6.
        // A zero status word alone does not free the voice; at age 5 it must still hold its key.
        sndgs.ticks = sndgs.voices[7].timestamp + c.after;
        SNDDRV_updatevoices();
        EXPECT_EQ(hw(7).key == 0, c.freed);
        EXPECT_EQ(sndgs.voices[7].state == SNDVOICE_FREE, c.freed);
    }
}

// A software-mixer key takes its own data block as its sound's time-stretch
// data, and the time multiplier reaches the stretch; a key without a block
// plays without one.
TEST_F(SndPlatVoice, AMixerKeyStretchesByItsOwnDataBlock) {
    const SNDSETTINGS &set = sndgs.opts.set;
    // The first voice after the hardware and I/O-processor ranges, which is mixer voice 0.
    const int32_t v = set.hwvoices + set.iopvoices;
    ASSERT_LT(v, sndgs.totalvoices);
    // Half segment 32 (N = 64), 640 source frames, ten splice offsets.
    static const uint8_t stretch[16] = {0, 32, 0, 0, 2, 128, 5, 9, 3, 7, 1, 0, 4, 6, 8, 2};
    static int16_t pcm[640];
    for (bool withBlock : {true, false}) {
        SCOPED_TRACE(withBlock ? "with a block" : "without");
        SNDIPATCHHEADER p = patch(640);
        p.sampleformat = 7;
        p.voiceclass = SNDCLASS_MIXER;
        // The mixer reads samples from main memory, so no sound-RAM address is given; the samples
        // and their size in bytes go to the start call instead.
        p.addressword = nullptr;
        p.chandata[0] = withBlock ? stretch : nullptr;
        p.chandatalength[0] = withBlock ? sizeof stretch : 0;
        prepare(v);
        sndgs.voices[v].voiceclass = SNDCLASS_MIXER;
        // A time multiplier of 4096 means normal speed, so 8192 must show up as a stretch ratio of
        // 2.0.
        ASSERT_EQ(SNDPLATFORM_playtimbre(&p, pcm, v, 8192, 0, 0, 0, sizeof pcm), 0);
        const SNDMIXVOICE *m = MIXI_voice(0);
        ASSERT_NE(m, nullptr);
        if (!withBlock) {
            EXPECT_EQ(m->stretch, nullptr);
        } else {
            ASSERT_NE(m->stretch, nullptr);
            const TIMESTRETCHSTATE *t = reinterpret_cast<const TIMESTRETCHSTATE *>(m->stretch);
            EXPECT_EQ(t->n, 64);
            EXPECT_EQ(t->remaining, 640);
            EXPECT_EQ(t->ratio, 2.0f);
            EXPECT_EQ(t->handle, -1);
        }
        // Ends the key so that the pass without a block starts on an idle voice.
        SNDPLATFORM_stop(v);
    }
}

// Does not use the running fixture, because the output format has to be chosen before the sound
// system starts. Each case therefore starts and restores the system itself.
TEST(SndPlatVoiceOutput, MonoAndTheFourChannelMirror) {
    KERNELENV_start(100);
    const SNDIPATCHHEADER p = patch();
    struct Case {
        const char *what;
        uint8_t format, channels;
        Slot voice, mirror;  // mirror unused without DTS
    } cases[] = {
        // Mono: 24576 on both gains whatever the azimuth.
        {"mono", SNDFORMAT_PCM, 1, {SAMPLE, 2048, 95, 95}, {0, 0, 0, 0}},
        // Four channels (front right, rear right, rear left, front left),
        // the sound on the right front speaker: g[0] = 32766.
        {"DTS", SNDFORMAT_DTS, 2, {SAMPLE, 2048, 0, 126}, {SAMPLE, 2048, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SNDSYSOPTS o;
        SNDSYS_getopts(&o);
        o.set.format = c.format;
        o.set.channels = c.channels;
        SNDSYS_setopts(&o);
        ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
        const bool dts = c.format == SNDFORMAT_DTS;
        EXPECT_EQ(sndgs.opts.set.hwvoices, dts ? 24 : 48);
        prepare(3, 8192);
        SNDPLATFORM_playtimbre(&p, nullptr, 3, 4096, 0, 0, 0);
        // With DTS the 48 hardware slots serve 24 voices: slot v drives the front pair and slot v
        // + 24 the rear pair, so voice 3 is mirrored in 27.
        const Slot v = hw(3), m = hw(27);
        EXPECT_EQ(v.key & 0x7FFFFF, c.voice.key);
        EXPECT_EQ(v.pitch, c.voice.pitch);
        EXPECT_EQ(v.first, c.voice.first);
        EXPECT_EQ(v.second, c.voice.second);
        if (dts) {
            // The full key words are compared, counter included, so both halves must have been
            // keyed the same number of times.
            EXPECT_EQ(m.key, v.key);
            EXPECT_EQ(m.pitch, v.pitch);
            EXPECT_EQ(m.first, c.mirror.first);
            EXPECT_EQ(m.second, c.mirror.second);
            EXPECT_TRUE(maskBit(SNDVB_DRYMASK, 27));
            SNDPLATFORM_stop(3);
            EXPECT_EQ(hw(27).key, 0u);
        } else {
            // Without DTS slot 27 belongs to a separate voice, which nobody has started.
            EXPECT_EQ(m.key, 0u);
        }
        EXPECT_GE(SNDSYS_restore(), 0);
    }
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    o.set.format = SNDFORMAT_PCM;
    o.set.channels = 2;
    // The options outlast the restore, and the DTS case has brought the voice count down to 24, so
    // it is put back along with the format for tests that run later in the process.
    o.set.hwvoices = 48;
    SNDSYS_setopts(&o);
}

}  // namespace
