// Playing patches and steering them: timbre choice, the voice values a start
// sets, volume ramps, release, remaining time, play options and panning.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sound/cmn/sndctrl.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndpatchwriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Tests run with the critical section held: SetUp enters it once the library is up, and TearDown
// stops the voices and leaves it before the shutdown. Time moves when a test calls ticks(), which
// runs the 100 Hz server directly, so values can be checked after an exact count.
class SndCtrl : public sndtest::Running {
  protected:
    SNDPLAYOPTS o{};
    void SetUp() override {
        sndtest::Running::SetUp();
        SNDplaysetdef(&o);
        SNDSYS_entercritical();
    }
    void TearDown() override {
        SNDstopall();
        SNDSYS_leavecritical();
        sndtest::Running::TearDown();
    }
    int32_t play(const Bytes &p) { return SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(p.size()), p.data(), 0, 0, &o); }
    // The head voice of a live handle (a failure and a blank record else).
    SNDVOICE &voice(int32_t h) {
        static SNDVOICE none;
        const int32_t v = SNDVOICEI_get(h);
        if (v >= 0) return sndgs.voices[v];
        ADD_FAILURE() << "handle " << h << " is not live";
        none = SNDVOICE{};
        return none;
    }
    void ticks(int32_t n) {
        for (int32_t i = 0; i < n; i++) SNDSYSI_100hzserver();
    }
};

TEST_F(SndCtrl, PlayOptionDefaults) {
    SNDPLAYOPTS d;
    // A pattern, not zeros, so that a field the call leaves alone cannot pass for one whose
    // default is 0, such as azimuth.
    std::memset(&d, 0x5A, sizeof(d));
    EXPECT_EQ(SNDplaysetdef(&d), 0);
    EXPECT_EQ(d.volume, 127);
    EXPECT_EQ(d.pitchbend, 64);
    EXPECT_EQ(d.note, 60);
    EXPECT_EQ(d.velocity, 127);
    EXPECT_EQ(d.drylevel, 127);
    EXPECT_EQ(d.fxsend, 127);
    EXPECT_EQ(d.azimuth, 0);
    EXPECT_EQ(d.position2, 0);
    EXPECT_EQ(d.pitchmult, 4096);
    EXPECT_EQ(d.timemult, 4096);
    EXPECT_EQ(d.tempomult, 4096);
    EXPECT_EQ(d.distortion, 0);
    EXPECT_EQ(d.lowpass, 65535);
    EXPECT_EQ(d.highpass, 0);
}

TEST_F(SndCtrl, VelocityAndNoteSplitsChooseTheTimbre) {
    // Velocity splits at 64 and note at 60; the timbre is 2 for the upper velocities plus 1 for
    // the upper notes, so 64/60 gives 3 and 63/59 gives 0. Velocity 0 matches no timbre and the
    // start fails.
    const Bytes p = SNDPW_splitpatch();
    const struct {
        uint8_t velocity, note;
        int32_t timbre;  // -1: none plays
    } cases[] = {{10, 30, 0}, {10, 80, 1}, {100, 30, 2}, {100, 80, 3}, {63, 59, 0}, {64, 60, 3}, {1, 0, 0}, {0, 60, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << int(c.velocity) << " note " << int(c.note));
        o.velocity = c.velocity;
        o.note = c.note;
        const int32_t h = play(p);
        if (c.timbre < 0) {
            EXPECT_EQ(h, SNDERR_NOSLOT);
            continue;
        }
        ASSERT_GE(h, 0);
        const SNDVOICE &v = voice(h);
        // Detune and volume tell which timbre sounds: number t is tuned to note 60 + t and has
        // volume 100 + t. Velocity 100 at note 80 takes timbre 3: (80 - 63) * 100 = 1700 cents and
        // 100 * 103 / 127 = 81.
        EXPECT_EQ(v.detune, (c.note - (60 + c.timbre)) * 100);
        EXPECT_EQ(v.voicevol, c.velocity * (100 + c.timbre) / 127);
        EXPECT_EQ(v.keygroup, 0);
        SNDstop(h);
    }
}

TEST_F(SndCtrl, AStartSetsTheVoiceFromTheTimbreAndTheOptions) {
    SNDPATCHWRITER w;
    w.tag(12, 0).tag(19, 127).tag(28, 0).tag(14, 127).tag(133, 1000).tag(132, 32000, 2).envelope({{10, 100}});
    const Bytes p = w.finish();
    o.note = 72;
    o.azimuth = 100;
    o.position2 = 20000;
    o.volume = 90;
    o.fxsend = 64;
    sndgs.fxbus[SNDFXBUS_HARDWARE].masterlevel = 127;
    const int32_t h = play(p);
    ASSERT_GE(h, 0);
    const SNDVOICE &v = voice(h);
    EXPECT_EQ(v.voiceclass, SNDCLASS_HARDWARE | SNDCLASS_PLAIN);
    EXPECT_LT(SNDVOICEI_get(h), sndgs.opts.set.hwvoices);
    // Note 72 is an octave above 60: 1200 cents, so the pitch doubles from 4096 to 8192.
    EXPECT_EQ(v.detune, 1200);
    EXPECT_EQ(v.linearpitch, 8192);
    EXPECT_EQ(v.pitch, 8192);
    EXPECT_EQ(v.panazimuth, 49152);
    EXPECT_EQ(v.azimuth, 49252);
    EXPECT_EQ(v.position2, 16383);
    EXPECT_EQ(v.progvol, 90 << 16);
    EXPECT_EQ(v.envlevel, 0);
    EXPECT_EQ(v.envticks, 10);
    // Levels are 16.16 fixed point: 100 in 10 ticks makes 655360 a tick, exactly 10 in the high
    // half.
    EXPECT_EQ(v.envstep, (100 << 16) / 10);
    EXPECT_EQ(v.samplerate, 32000);
    EXPECT_EQ(v.samplelength, 1000u);
    EXPECT_EQ(v.fxlevel, 127 * 64 * 127 >> 6);
    EXPECT_EQ(v.outvol, 0);  // the envelope starts at 0
    ticks(9);  // the one segment ends on the 10th tick, and with it the sound
    // 90 appears twice: the program volume, and the envelope after 9 steps of 10. The other two
    // factors are at the full 127 and the divisor is 127 cubed, so the result is 8100 / 127, cut
    // to 63.
    EXPECT_EQ(voice(h).outvol, 127 * 90 * 90 * 127 / 2048383);
    ticks(1);
    EXPECT_EQ(SNDover(h), 1);
    sndgs.fxbus[SNDFXBUS_HARDWARE].masterlevel = 0;
}

TEST_F(SndCtrl, VolumeRampsFadeAndStop) {
    SNDPATCHWRITER w;
    w.tag(133, 1000);
    const Bytes p = w.finish();
    // Volume -1 asks for a fade that ends in a stop; a ramp to 0 leaves a silent voice playing.
    // The high half drops the fraction: on the way from 127 to 64 about 64.6 is left after 99
    // ticks, which reads 64. The fade to -1 covers 128 in 100 ticks, so 0.28 is left after 99 and
    // reads 0.
    const struct {
        const char *what;
        int32_t ticks, volume;
        int32_t runFor;     // ticks run
        bool playing;       // after them
        int32_t progvol;    // high half, when playing
    } cases[] = {
        {"0 ticks to 0: silence after one tick", 0, 0, 1, true, 0},
        {"100 ticks to 64 are not there after 99", 100, 64, 99, true, 64},
        {"100 ticks to -1: still playing after 99", 100, -1, 99, true, 0},
        {"and stopped on the 100th", 100, -1, 100, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t h = play(p);
        ASSERT_GE(h, 0);
        EXPECT_EQ(SNDautovol(h, c.ticks, c.volume), SNDVOICEI_get(h));
        ticks(c.runFor);
        EXPECT_EQ(SNDover(h), c.playing ? 0 : 1);
        if (c.playing) { EXPECT_EQ(SNDCTRL_getprogvol(h), c.progvol); }
        SNDstop(h);
    }

    // Setting the volume it already has ends the call and leaves the ramp
    // stopped; another volume takes at once.
    const int32_t h = play(p);
    SNDautovol(h, 50, 0);
    EXPECT_EQ(SNDvol(h, 127), 0);
    EXPECT_EQ(voice(h).rampstep, 0);
    ticks(5);
    EXPECT_EQ(SNDCTRL_getprogvol(h), 127);
    EXPECT_EQ(SNDvol(h, 40), SNDVOICEI_get(h));
    EXPECT_EQ(SNDCTRL_getprogvol(h), 40);
    EXPECT_EQ(voice(h).outvol, 40);
}

TEST_F(SndCtrl, ReleaseEntersTheReleaseSegment) {
    // Segments are {ticks, level}, and a negative tick count holds the level. release is the index
    // of the segment to jump to, -1 for none. Halfway through 30 ticks from 127 to 0 the level is
    // 63.5, within the tolerance of 1 around 64.
    const struct {
        const char *what;
        std::vector<SNDPW_SEG> env;
        int32_t release;
        int32_t after;      // ticks run after the release
        bool playing;
        int32_t level;      // envelope level (high half) then
    } cases[] = {
        {"no release segment stops the sound", {{-1, 127}}, -1, 0, false, 0},
        {"a 30-tick release halfway", {{-1, 127}, {30, 0}}, 1, 15, true, 64},
        {"ends with its envelope", {{-1, 127}, {30, 0}}, 1, 30, false, 0},
        {"a release of no time reaches its level at once", {{-1, 127}, {0, 20}, {-1, 20}}, 1, 0, true, 20},
        {"and goes on to the next segment", {{-1, 127}, {0, 20}, {-1, 20}}, 1, 5, true, 20},
        {"a held release segment holds", {{-1, 127}, {-5, 50}}, 1, 50, true, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SNDPATCHWRITER w;
        w.envelope(c.env, c.release);
        const Bytes p = w.finish();
        const int32_t h = play(p);
        ASSERT_GE(h, 0);
        ticks(3);
        SNDrelease(h);
        ticks(c.after);
        ASSERT_EQ(SNDover(h), c.playing ? 0 : 1);
        // Leaving here also keeps c.env[1] below from reading past the end in the first case,
        // which has one segment.
        if (!c.playing) continue;
        EXPECT_EQ(voice(h).envsegment, c.after > 0 && c.env[1].ticks == 0 ? 2 : 1);
        EXPECT_NEAR(voice(h).envlevel >> 16, c.level, 1);
        SNDstop(h);
    }
}

TEST_F(SndCtrl, AShortLayerEndsAloneAndTheGroupPlaysOn) {
    SNDPATCHWRITER w;
    w.envelope({{-1, 127}}).nexttimbre().envelope({{5, 127}});
    const Bytes p = w.finish();
    const int32_t h = play(p);
    ASSERT_GE(h, 0);
    // Kept because the record is looked at after its voice has ended. An ended holder stays
    // SNDVOICE_ENDED, not free, while another layer plays, and the handle still finds the group;
    // all become free when the last layer stops.
    const int32_t holder = SNDVOICEI_get(h);
    ticks(5);  // the second layer, the group's holder, has ended
    EXPECT_EQ(sndgs.voices[holder].state, SNDVOICE_ENDED);
    EXPECT_EQ(SNDover(h), 0);
    int32_t playing = 0;
    for (int32_t v = 0; v < sndgs.totalvoices; v++) playing += sndgs.voices[v].state == SNDVOICE_PLAYING;
    EXPECT_EQ(playing, 1);
    EXPECT_GE(SNDautovol(h, 0, -1), 0);  // the handle still steers the rest
    ticks(1);
    EXPECT_EQ(SNDover(h), 1);
    for (int32_t v = 0; v < sndgs.totalvoices; v++) EXPECT_EQ(sndgs.voices[v].state, SNDVOICE_FREE) << v;
}

TEST_F(SndCtrl, RemainingTime) {
    // Times are in hundredths of a second: 44100 samples at 44100 Hz give 100. An octave up plays
    // twice as fast, for 50, and a time multiplier of 2048, half of 4096, doubles the time to 200.
    const struct {
        const char *what;
        int32_t loopend, note, timemult;
        int32_t expected;
    } cases[] = {
        {"a one-shot", 0, 60, 4096, 100},
        {"an octave up", 0, 72, 4096, 50},
        {"stretched", 0, 60, 2048, 200},
        {"a loop has no estimate", 44100, 60, 4096, SNDERR_NOESTIMATE},
        {"nor has a time multiplier of 0", 0, 60, 0, SNDERR_NOESTIMATE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SNDPATCHWRITER w;
        w.tag(140, 0x24).tag(160, 7).tag(132, 44100, 2).tag(133, 44100).tag(134, 0).tag(135, c.loopend);
        const Bytes p = w.finish();
        o.note = static_cast<uint8_t>(c.note);
        o.timemult = static_cast<uint16_t>(c.timemult);
        const int32_t h = play(p);
        ASSERT_GE(h, 0);
        EXPECT_GE(SNDVOICEI_get(h), sndgs.opts.set.hwvoices + sndgs.opts.set.iopvoices);  // a mixer voice
        EXPECT_EQ(SNDtimeremaining(h), c.expected);
        SNDstop(h);
    }
    EXPECT_EQ(SNDtimeremaining(-1), SNDERR_NOESTIMATE);
}

TEST_F(SndCtrl, ControlsReachTheVoice) {
    SNDPATCHWRITER w;
    w.tag(10, 2).tag(19, 100).tag(133, 1000);
    const Bytes p = w.finish();
    const int32_t h = play(p);
    ASSERT_GE(h, 0);
    const int32_t head = SNDVOICEI_get(h);
    SNDVOICE &v = sndgs.voices[head];
    EXPECT_EQ(SNDpitchmult(h, 8192), head);
    EXPECT_EQ(v.pitch, 8192);
    // A control that changes nothing returns 0, not the head voice; the second bend below does the
    // same.
    EXPECT_EQ(SNDpitchmult(h, 8192), 0);
    EXPECT_EQ(SNDpitchbend(h, 127), head);  // 2 semitones a full bend
    // A full bend is 63 steps above the centre of 64, so it falls just short of the 200-cent
    // range: 63 * 200 >> 6 = 196.
    EXPECT_EQ(v.linearpitch, iSNDdetunetolinear((63 * 200) >> 6));
    EXPECT_EQ(SNDpitchbend(h, 127), 0);
    EXPECT_EQ(SNDCTRL_drylevel(h, 12), head);
    EXPECT_EQ(v.drylevel, 12);
    sndgs.fxbus[SNDFXBUS_HARDWARE].masterlevel = 64;
    EXPECT_EQ(SNDfxlevel(h, 0, 127), head);
    EXPECT_EQ(v.fxlevel, 100 * 127 * 64 >> 6);
    EXPECT_EQ(SNDfxmasterlevel(0x40, 0), 0);
    EXPECT_EQ(v.fxlevel, 0);
    EXPECT_EQ(SNDCTRL_timemult(h, 2048), 0);
    EXPECT_EQ(v.timemult, 2048);
    EXPECT_EQ(SNDCTRL_timemult(-5, 2048), 0);
    EXPECT_EQ(SND3dpos(h, 16384, -30000), head);
    EXPECT_EQ(v.azimuth, 16384);
    // -30000 is clamped to -16384, one further from 0 than the upper limit of 16383.
    EXPECT_EQ(v.position2, -16384);
    EXPECT_EQ(SNDCTRL_lowpass(h, 1000), head);
    EXPECT_EQ(SNDCTRL_highpass(h, 10), head);
    EXPECT_EQ(SNDstop(h), head);
    // The plus turns each lambda into a plain function pointer, giving the list one element type.
    // The handle is dead since the stop above.
    for (auto *fn : {+[](int32_t x) { return SNDrelease(x); }, +[](int32_t x) { return SNDstop(x); },
                     +[](int32_t x) { return SNDCTRL_getprogvol(x); }, +[](int32_t x) { return SNDpitchbend(x, 3); }})
        EXPECT_EQ(fn(h), SNDERR_BADHANDLE);
}

TEST(SndPan, PanAzimuthAndSpeakerGains) {
    // Pan 0..127 spans the front half circle, 65536 units to a turn: 64 is straight ahead, and 0
    // is a quarter turn to one side, at 65536 - 16384 = 49152. Values outside are clamped.
    EXPECT_EQ(SNDI_pantoazimuth(64), 0);
    EXPECT_EQ(SNDI_pantoazimuth(0), 49152);
    EXPECT_EQ(SNDI_pantoazimuth(127), 16383);
    EXPECT_EQ(SNDI_pantoazimuth(-5), 49152);
    EXPECT_EQ(SNDI_pantoazimuth(500), 16383);
    EXPECT_EQ(SNDI_equalpower(0), 0);
    EXPECT_EQ(SNDI_equalpower(64), 96);
    EXPECT_EQ(SNDI_equalpower(127), 127);

    sndgs.opts.set.channels = 2;
    sndgs.opts.set.speakers[1][0] = 16384;
    sndgs.opts.set.speakers[1][1] = 49152;
    // Built from the channel count and the speaker azimuths, so it comes after them.
    SNDI_precalcaztospkrvol();
    // Azimuths 0 and 32768 lie a quarter turn from both speakers and give each the same gain. The
    // factor 258 takes 0..127 up to the 16-bit range: 127 * 258 = 32766.
    const struct {
        uint16_t azimuth;
        int16_t right, left;  // speakers at 16384 and 49152
    } cases[] = {{0, 95 * 258, 95 * 258}, {16384, 127 * 258, 0}, {49152, 0, 127 * 258}, {32768, 95 * 258, 95 * 258}};
    for (const auto &c : cases) {
        int16_t g[SNDSYS_SPEAKERS] = {};
        SNDI_aztospkrvol(c.azimuth, g);
        EXPECT_EQ(g[0], c.right) << c.azimuth;
        EXPECT_EQ(g[1], c.left) << c.azimuth;
    }
}

}  // namespace
