// The crowd mixing server on crowd-data images from the writer: init
// checks and relocation, the event-level envelope, the control slew, fades
// and what reaches the sound library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/audio/scrowd.h"
#include "core/random.h"
#include "sound/cmn/sndctrl.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/crdwriter.h"

namespace {

// The recorders below append to this one list, so it shows the order between different kinds of
// call. SetUp empties it for each test.
std::vector<std::string> calls;

// The handle returned is 100 plus the patch number, so later entries tell the tracks apart: patch
// 3 is handle 103 and patch 4 is 104.
int32_t recPlay(int32_t bank, int32_t patch, const SNDPLAYOPTS *o) {
    calls.push_back("play " + std::to_string(bank) + " " + std::to_string(patch) + " v" + std::to_string(o->volume));
    return 100 + patch;
}
int32_t recVol(int32_t h, int32_t v) {
    calls.push_back("vol " + std::to_string(h) + " " + std::to_string(v));
    return 0;
}
int32_t recBend(int32_t h, int32_t b) {
    calls.push_back("bend " + std::to_string(h) + " " + std::to_string(b));
    return 0;
}
int32_t recStop(int32_t h) {
    calls.push_back("stop " + std::to_string(h));
    return 0;
}

// Two tracks, no spreads: low 100, high 300, fall 10 ticks, rise 20 ticks;
// event 0 climbs 200 at 50 a tick with a release value of 0x10000; event 1
// has a one-shot patch and a ceiling of 150.  Track 0's volume curve is 100
// everywhere, its pitch curve level / 8; track 1 is silent.
CRDDESC smallCrowd(int8_t controlShare) {
    CRDDESC d;
    d.controlShare = controlShare;
    d.low = 100;
    d.fall = 10;
    d.high = 300;
    d.rise = 20;
    // The fourth value is the event's ceiling and the fifth its climb per tick in 16.16 fixed
    // point, so 50 << 16 is 50 levels a tick. A patch of -1 means the event has no one-shot.
    d.events[0] = {1, -1, 200, 400, 50 << 16, 0x10000};
    d.events[1] = {1, 5, 100, 150, 10 << 16, 0x10000};
    CRDTRACKDESC t0, t1;
    t0.patch = 3;
    t0.volume.assign(512, 100);
    // The curve runs from 0 to 511 / 8 = 63, which fits int8_t, and it first changes at level 8.
    for (int i = 0; i < 512; i++) t0.pitch.push_back(static_cast<int8_t>(i / 8));
    t1.patch = 4;
    d.tracks = {t0, t1};
    return d;
}

class SndCrowd : public sndtest::Running {
  protected:
    // A member and not a local, because the server keeps pointers into the image after the init.
    // It has to stay in place until the crowd is restored.
    std::vector<uint8_t> image;
    void SetUp() override {
        sndtest::Running::SetUp();
        calls.clear();
        // The doubles go in after the base class has started the library, and the fixed seed makes
        // the random spreads repeat from run to run.
        SNDCROWD_calls = {recPlay, recVol, recBend, recStop};
        seedrandom(7);
    }
    void TearDown() override {
        // A test may end with the crowd still running, so it is restored while the library is up
        // and the image still exists. The real calls return before the base class shuts the
        // library down.
        if (cs.state != SNDCROWD_IDLE) SNDcrowdrestore();
        SNDCROWD_defaultCalls();
        sndtest::Running::TearDown();
    }
    // An ASSERT in a helper leaves only the helper: after a failed start the test body still runs
    // on, with the failure recorded.
    void start(const CRDDESC &d, int32_t volume = 127) {
        image = CRDWRITER_build(d);
        ASSERT_EQ(SNDcrowdinit(2, image.data(), static_cast<uint32_t>(image.size())), 0);
        ASSERT_EQ(SNDcrowdstart(volume), 0);
    }
    int32_t level() const { return cs.eventLevel >> 16; }
    // Ticks until the envelope leaves `phase`; -1 after 1000.
    int32_t ticksIn(int32_t phase) {
        // The tick on which the phase changes is counted, and the limit keeps an envelope that
        // never moves on from hanging the test.
        for (int32_t n = 1; n <= 1000; n++) {
            iSNDcrowdserver();
            if (cs.phase != phase) return n;
        }
        return -1;
    }
};

TEST(SndCrowdInit, RefusedWhileTheLibraryIsStopped) {
    // This is a plain TEST without the fixture, so nothing has started the library and the init
    // must refuse before it takes up any state.
    ASSERT_EQ(SNDSYS_inited(), 0);
    std::vector<uint8_t> img = CRDWRITER_build(smallCrowd(0));
    EXPECT_EQ(SNDcrowdinit(0, img.data(), static_cast<uint32_t>(img.size())), -14);
    EXPECT_EQ(cs.state, SNDCROWD_IDLE);
}

TEST_F(SndCrowd, InitChecksTheImage) {
    const std::vector<uint8_t> good = CRDWRITER_build(smallCrowd(0));
    // The size cases write 'C' to byte 0, which leaves the magic valid, so the size passed in is
    // what fails. The image itself keeps its full length.
    struct Case {
        const char *what;
        size_t at;
        uint8_t value;
        size_t size;
        int32_t result;
    } cases[] = {
        {"bad magic", 3, 'm', good.size(), -7},
        {"version 3", 4, 3, good.size(), -11},
        {"curve past the end", 0, 'C', good.size() - 1, -8},
        {"header cut short", 0, 'C', 100, -8},
        {"curve offset into the header", 296, 0, good.size(), -8},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> img = good;
        img[c.at] = c.value;
        // The offset is four bytes wide, so clearing the first byte alone could leave a value that
        // still points at a curve.
        if (c.at == 296) std::memset(img.data() + 296, 0, 4);
        EXPECT_EQ(SNDcrowdinit(0, img.data(), static_cast<uint32_t>(c.size)), c.result) << c.what;
        EXPECT_EQ(cs.state, SNDCROWD_IDLE) << c.what;
        // Byte 5 marks an image as relocated. A refused image must keep 0 there, or a later init
        // would take its offsets for pointers.
        EXPECT_EQ(img[5], 0) << c.what;
    }
    std::vector<uint8_t> img = good;
    ASSERT_EQ(SNDcrowdinit(0, img.data(), static_cast<uint32_t>(img.size())), 0);
    EXPECT_EQ(SNDcrowdinit(0, img.data(), static_cast<uint32_t>(img.size())), -16);
}

TEST_F(SndCrowd, ASecondInitDoesNotRelocateAgain) {
    image = CRDWRITER_build(smallCrowd(0));
    ASSERT_EQ(SNDcrowdinit(0, image.data(), static_cast<uint32_t>(image.size())), 0);
    EXPECT_EQ(image[5], 1);
    // The copy is taken after the first relocation. If the second init added the base address
    // again, the image and the curve pointer would both differ from it.
    const std::vector<uint8_t> once = image;
    const int8_t *curve = cs.volumeCurve[0];
    EXPECT_EQ(curve[0], 100);
    ASSERT_EQ(SNDcrowdrestore(), 0);
    ASSERT_EQ(SNDcrowdinit(0, image.data(), static_cast<uint32_t>(image.size())), 0);
    EXPECT_EQ(image, once);
    EXPECT_EQ(cs.volumeCurve[0], curve);
    EXPECT_EQ(cs.pitchCurve[0][511], 63);
}

// Attack 0 -> 200 at 50 a tick; release to 100 over 100 / 33 a tick; rise to
// 300 in 20 ticks; fall to 100 in 10; then rising again.
TEST_F(SndCrowd, EnvelopeCycle) {
    // Starting the crowd already sets off event 0, so the envelope is in its attack with 200 as
    // target: 200 / 50 = 4 ticks.
    start(smallCrowd(0));
    EXPECT_EQ(cs.phase, 0);
    EXPECT_EQ(cs.levelTarget, 200 << 16);
    EXPECT_EQ(ticksIn(0), 4);
    EXPECT_EQ(level(), 200);
    // 6553600 / 33 is cut to 198593, and 33 such steps fall 31 short of the full 100 levels. The
    // 34th tick covers the rest and must land exactly on 100. The rise step of 655360 divides
    // evenly and needs no extra tick.
    EXPECT_EQ(cs.levelStep, (100 << 16) / 33);
    EXPECT_EQ(ticksIn(1), 34);  // the truncated step needs one tick more than 33
    EXPECT_EQ(cs.eventLevel, 100 << 16);
    EXPECT_EQ(cs.levelStep, (200 << 16) / 20);
    EXPECT_EQ(ticksIn(2), 20);
    EXPECT_EQ(level(), 300);
    EXPECT_EQ(ticksIn(3), 10);
    EXPECT_EQ(level(), 100);
    EXPECT_EQ(cs.phase, 2);
}

TEST_F(SndCrowd, EventsAtTheCeilingOnlyPlayTheirOneShot) {
    start(smallCrowd(0), 90);
    ASSERT_EQ(ticksIn(0), 4);  // level 200, above event 1's ceiling
    calls.clear();
    // The level of 200 is above the ceiling of 150, so the event must not disturb the envelope.
    // Its one-shot still plays, at the crowd's own volume of 90.
    const int32_t phase = cs.phase, target = cs.levelTarget;
    EXPECT_EQ(SNDcrowdevent(1), 0);
    EXPECT_EQ(cs.phase, phase);
    EXPECT_EQ(cs.levelTarget, target);
    EXPECT_EQ(calls, std::vector<std::string>{"play 2 5 v90"});
    calls.clear();
    for (int32_t e : {2, 16, -1}) EXPECT_EQ(SNDcrowdevent(e), -8) << e;
    EXPECT_TRUE(calls.empty());
}

TEST_F(SndCrowd, ControlSlewsFourATick) {
    // With a share of 100 the control level alone decides the mix, which is why mixedLevel reaches
    // 511 as well.
    start(smallCrowd(100));
    ASSERT_EQ(SNDcrowdcontrol(511), 0);
    EXPECT_EQ(SNDcrowdcontrol(512), -8);
    // 127 ticks of 4 make 508. The next step would overshoot, so it is shortened to 3; on the way
    // down 511 goes to 507 and then by 2 to 505.
    for (int32_t i = 0; i < 127; i++) iSNDcrowdserver();
    EXPECT_EQ(cs.controlLevel, 508);
    iSNDcrowdserver();
    EXPECT_EQ(cs.controlLevel, 511);
    EXPECT_EQ(cs.mixedLevel, 511);
    ASSERT_EQ(SNDcrowdcontrol(505), 0);
    iSNDcrowdserver();
    EXPECT_EQ(cs.controlLevel, 507);
    iSNDcrowdserver();
    EXPECT_EQ(cs.controlLevel, 505);
}

TEST_F(SndCrowd, OnlyChangedValuesAreSent) {
    start(smallCrowd(100), 127);
    // Both tracks start at volume 0, and the first server tick sends their real values.
    EXPECT_EQ(calls[0], "play 2 3 v0");
    EXPECT_EQ(calls[1], "play 2 4 v0");
    calls.clear();
    iSNDcrowdserver();
    // 100 x 127 / 128 on track 0; track 1's silent curve sends volume 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"bend 103 0", "vol 103 99", "bend 104 0", "vol 104 0"}));
    calls.clear();
    iSNDcrowdserver();
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(SNDcrowdcontrol(8), 0);
    iSNDcrowdserver();  // level 4: pitch 0 still
    EXPECT_TRUE(calls.empty());
    iSNDcrowdserver();  // level 8: pitch 1
    EXPECT_EQ(calls, std::vector<std::string>{"bend 103 1"});
}

TEST_F(SndCrowd, FadeOutStopsAndResumeFadesBackIn) {
    start(smallCrowd(100), 100);
    ASSERT_EQ(SNDcrowdfade(10, 0), 0);
    EXPECT_EQ(cs.state, SNDCROWD_FADING);
    // A fade from 100 over 10 ticks takes 10 a tick, so 10 is left after nine. The tenth stops
    // both tracks without sending a volume of 0 first.
    for (int32_t i = 0; i < 9; i++) iSNDcrowdserver();
    EXPECT_EQ(cs.volume >> 16, 10);
    calls.clear();
    iSNDcrowdserver();
    EXPECT_EQ(cs.state, SNDCROWD_FADEDOUT);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop 103", "stop 104"}));
    EXPECT_EQ(cs.resumeVolume, 100);
    // A volume set while faded out only changes what a resume returns to.
    ASSERT_EQ(SNDcrowdvol(50), 0);
    EXPECT_EQ(cs.volume, 0);
    calls.clear();
    iSNDcrowdserver();
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(SNDcrowdresume(5), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"play 2 3 v0", "play 2 4 v0"}));
    std::vector<int32_t> volumes;
    // The resume climbs to the 50 set during the silence, 50 / 5 = 10 a tick. The sixth tick shows
    // that it then holds and does not run past.
    for (int32_t i = 0; i < 6; i++) {
        iSNDcrowdserver();
        volumes.push_back(cs.volume >> 16);
    }
    EXPECT_EQ(volumes, (std::vector<int32_t>{10, 20, 30, 40, 50, 50}));
    EXPECT_EQ(cs.state, SNDCROWD_RUNNING);
    EXPECT_EQ(SNDcrowdresume(5), -16);
}

TEST_F(SndCrowd, RandRangeStaysInsideTheSpread) {
    for (int32_t r : {0, 1, 100, 65536, 1 << 20}) {
        // Spreads above 65536 are treated as 65536, so 1 << 20 is checked against that bound. The
        // range includes -c but not c, and a spread of 0 must give exactly 0.
        const int32_t c = r > 65536 ? 65536 : r;
        for (int32_t i = 0; i < 200; i++) {
            const int32_t v = SNDCROWDI_randrange(r);
            EXPECT_GE(v, -c);
            EXPECT_TRUE(c == 0 ? v == 0 : v < c) << r << " " << v;
        }
    }
}

}  // namespace
