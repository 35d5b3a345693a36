// Output set-up: what the platform makes of the options before start-up and
// while running; the speaker gains of each layout and the surround phase.
#include <gtest/gtest.h>

#include "sound/cmn/sndvoice.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

// Starts from the options in force and overrides just the fields these tests vary. The speaker
// azimuths, voice classes and other settings stay as SNDSYS_getopts returned them, and nothing
// takes effect until the caller passes the result to SNDSYS_setopts.
SNDSYSOPTS defaults() {
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    o.set.format = SNDFORMAT_PCM;
    o.set.channels = 2;
    o.set.lfe = 0;
    o.set.hwvoices = 48;
    o.set.mixrate = 48000;
    o.set.driverbyte = 25;
    return o;
}

// Each case asks for one set of options and compares what the platform put in force. Unsupported
// requests are adjusted, not failed: 30000 Hz goes up to 36000, 60 hardware voices come down to
// 48, and DTS leaves 24. While the library runs, the mixer rate and voice count stay as they were
// at start-up, even when the channel change is accepted.
TEST(SndOutput, TheOptionsBecomeWhatThePlatformCanPlay) {
    KERNELENV_start(100);
    struct Case {
        const char *what;
        bool running;
        uint8_t format, channels;
        uint16_t mixrate;
        uint8_t hwvoices;
        // What is in force afterwards.
        uint8_t wantFormat, wantChannels, wantLfe, wantHw;
        uint16_t wantRate;
    } cases[] = {
        {"PCM 5.1 becomes stereo", false, SNDFORMAT_PCM, 5, 48000, 48, SNDFORMAT_PCM, 2, 0, 48, 48000},
        {"DTS stereo becomes four channels", false, SNDFORMAT_DTS, 2, 48000, 48, SNDFORMAT_DTS, 4, 0, 24, 48000},
        {"DTS five channels with LFE", false, SNDFORMAT_DTS, 5, 48000, 48, SNDFORMAT_DTS, 5, 1, 24, 48000},
        {"mono, rates rounded up", false, SNDFORMAT_PCM, 1, 30000, 60, SNDFORMAT_PCM, 1, 0, 48, 36000},
        {"a low rate", false, SNDFORMAT_PCM, 0, 11025, 48, SNDFORMAT_PCM, 1, 0, 48, 24000},
        {"PCM to DTS while running is refused", true, SNDFORMAT_DTS, 4, 24000, 24, SNDFORMAT_PCM, 2, 0, 48, 48000},
        {"mono while running", true, SNDFORMAT_PCM, 1, 24000, 24, SNDFORMAT_PCM, 1, 0, 48, 48000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Going back to the defaults before any start-up keeps one case's DTS or mono from
        // becoming the next one's starting point.
        SNDSYSOPTS o = defaults();
        SNDSYS_setopts(&o);
        if (c.running) { ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0); }
        o.set.format = c.format;
        o.set.channels = c.channels;
        o.set.mixrate = c.mixrate;
        o.set.hwvoices = c.hwvoices;
        o.set.driverbyte = 77;
        EXPECT_EQ(SNDSYS_setopts(&o), 0);
        const SNDSETTINGS &s = sndgs.opts.set;
        EXPECT_EQ(s.format, c.wantFormat);
        EXPECT_EQ(s.channels, c.wantChannels);
        EXPECT_EQ(s.lfe, c.wantLfe);
        EXPECT_EQ(s.hwvoices, c.wantHw);
        EXPECT_EQ(s.mixrate, c.wantRate);
        // A format change while running drops the whole request, yet SNDSYS_setopts still returns
        // 0. The driver byte shows it: 25 from the defaults survives a refusal, while an accepted
        // call puts 77 in the options and in the live voice block.
        const bool refused = c.running && c.format != c.wantFormat;
        EXPECT_EQ(s.driverbyte, refused ? 25 : 77);
        if (c.running) {
            EXPECT_EQ(snddrv.voiceblock[SNDVB_DRIVERBYTE], refused ? 25 : 77);
            EXPECT_GE(SNDSYS_restore(), 0);
        } else {
            EXPECT_EQ(sndgs.totalvoices, s.hwvoices + s.iopvoices + s.mixvoices);
        }
    }
    SNDSYSOPTS o = defaults();
    SNDSYS_setopts(&o);
}

TEST(SndOutput, EachSpeakerHasFullGainAtItsOwnAzimuth) {
    // The speaker azimuths are the platform's defaults, read with the options.
    SNDSYSOPTS o = defaults();
    SNDSYS_setopts(&o);
    for (uint8_t n = 1; n <= 5; n++) {
        SCOPED_TRACE(int(n));
        // Written straight into the settings, because SNDSYS_setopts would turn PCM with five
        // channels into stereo. The gain table depends on the layout, so it has to be computed
        // again after each change.
        sndgs.opts.set.channels = n;
        SNDI_precalcaztospkrvol();
        for (int32_t k = 0; k < n; k++) {
            int16_t g[SNDSYS_SPEAKERS] = {};
            SNDI_aztospkrvol(sndgs.opts.set.speakers[n - 1][k], g);
            // Full gain is 127 * 258 = 32766, the same scale as the 95 * 258 below.
            for (int32_t j = 0; j < n; j++) EXPECT_EQ(g[j], j == k ? 32766 : 0) << k << " " << j;
        }
    }
    // Stereo, straight ahead and behind: both at the equal-power middle.
    sndgs.opts.set.channels = 2;
    SNDI_precalcaztospkrvol();
    for (const uint16_t az : {0, 32768}) {
        int16_t g[SNDSYS_SPEAKERS] = {};
        SNDI_aztospkrvol(az, g);
        EXPECT_EQ(g[0], 95 * 258);
        EXPECT_EQ(g[1], 95 * 258);
    }
    // Pan 127 (azimuth 16383) is the right speaker alone.
    int16_t g[SNDSYS_SPEAKERS] = {};
    // Index 0 is therefore the right speaker and index 1 the left.
    SNDI_aztospkrvol(16383, g);
    EXPECT_EQ(g[0], 32766);
    EXPECT_EQ(g[1], 0);
}

// Only signs change, never magnitudes. Azimuths 0x4000 to 0xBFFF count as rear, and the cases sit
// on both edges. From an in-phase pair, a rear sound negates the smaller gain: (50, 100) becomes
// (-50, 100).
TEST(SndOutput, TheSurroundPhaseFollowsThePreviousPairAndTheQuadrant) {
    const struct {
        const char *what;
        uint16_t az;
        int16_t a, b, preva, prevb, wantA, wantB;
    } cases[] = {
        {"front after in phase", 0x0000, 100, 50, 100, 50, 100, 50},
        {"rear after in phase", 0x4000, 100, 50, 100, 50, 100, -50},
        {"rear, the smaller first, after in phase with the smaller first", 0x8000, 50, 100, 50, 100, -50, 100},
        {"front after out of phase", 0x2000, 100, 50, 100, -50, 100, 50},
        {"front, the smaller first, after out of phase", 0x3FFF, 50, 100, -50, 100, 50, 100},
        {"rear after out of phase", 0xBFFF, 100, 50, 100, -50, 100, -50},
        {"front after both negative keeps their signs", 0xC000, 100, 50, -100, -50, -100, -50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int16_t a = c.a, b = c.b;
        SNDI_dolby(c.az, &a, &b, c.preva, c.prevb);
        EXPECT_EQ(a, c.wantA);
        EXPECT_EQ(b, c.wantB);
    }
}

}  // namespace
