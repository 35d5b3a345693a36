// The effects director's sound slots and the immediate whistle.
#include "cmn/src/aiaud/aiaudsfx.h"

#include <gtest/gtest.h>

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/options/options.h"
#include "core/intmath.h"
#include "tests/cmn/aiaud/cmtfixture.h"
#include "tests/cmn/audio/audfixture.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> played;
int32_t started = -1;

int32_t play(int32_t id, int32_t volume) {
    played.emplace_back(id, volume);
    return 1;
}
int32_t pan(int32_t, int32_t, int32_t, int32_t) { return 1; }
void crowdEvent(int32_t, int32_t) {}
void homeAway(int32_t, int32_t, int32_t) {}
void crowdStart(int32_t v) { started = v; }
void intensity(int32_t) {}
void chant(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void fade(int32_t) {}
void compression(int32_t, int32_t, int32_t, int32_t) {}

class EffectSlots : public audtest::Audio {
  protected:
    void TearDown() override {
        AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
        audtest::Audio::TearDown();
    }
    void install() {
        AiAUDIOSFX_setSfxCallBack(play, pan, crowdEvent, homeAway, crowdStart, intensity, chant, fade, compression);
    }
};

TEST_F(EffectSlots, InstalledByPlayMode) {
    struct Row {
        int32_t mode;
        bool crowd, chants;
    } rows[] = {{0, true, true}, {1, false, false}, {3, true, false}};
    for (const Row &r : rows) {
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(r.mode);
        install();
        const AIAUDIOSFXSLOTS &s = AiAUDIOSFX_slots;
        EXPECT_EQ(s.playSfx, &play) << r.mode;
        EXPECT_EQ(s.panSfx, &pan) << r.mode;
        EXPECT_EQ(s.crowdStart == &crowdStart, r.crowd) << r.mode;
        EXPECT_EQ(s.crowdIntensity == &intensity, r.crowd) << r.mode;
        EXPECT_EQ(s.playCrowdEvent == &crowdEvent, r.crowd) << r.mode;
        EXPECT_EQ(s.playChant == &chant, r.chants) << r.mode;
        EXPECT_EQ(s.fadeOutChant == &fade, r.chants) << r.mode;
        EXPECT_EQ(s.setCompression == &compression, r.chants) << r.mode;
        EXPECT_EQ(s.playCrowdHomeAwayEvents == &homeAway, r.chants) << r.mode;
    }
    // Nine nulls put every default back: they do nothing.
    AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(AiAUDIOSFX_slots.playSfx(34, 50), -1);
    started = -1;
    AiAUDIOSFX_slots.crowdStart(10);
    EXPECT_EQ(started, -1);
}

TEST_F(EffectSlots, WhistleVolumeFromTheTuning) {
    AiAUDIOTN_tuningSfxTbl.sfxVolume[34] = 90;
    AiAUDIOTN_tuningSfxTbl.sfxMasterVolume = 80;
    struct Row {
        int32_t mode, effect, volume;
    } rows[] = {
        {0, 34, 90 * 80 / 100 * 80 / 100},
        {1, 34, 90 * 80 / 100 * 80 / 100 * 2 / 3},
        {0, 57, 0},
    };
    for (const Row &r : rows) {
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(r.mode);
        install();
        played.clear();
        AiAUDIOSFX_whistleImmediate(r.effect);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], std::make_pair(r.effect, r.volume)) << r.mode << " " << r.effect;
    }
}

}  // namespace

namespace {

TEST(PositionalEffects, VolumeFallsOverTwoThousandFourHundredNinetySixUnits) {
    const int32_t listener[3] = {100, 50, -200};
    struct Row {
        int32_t dx, dz, volume;
    } rows[] = {
        {0, 0, 100},       {1248, 0, 63},  // 100 - 75 x 1248 / 2496 = 62.5
        {0, -2496, 25},    {3000, 4000, 25}, {300, 400, 85},  // d 500: 100 - 15.02
        {-1000, 0, 70},
    };
    for (const Row &r : rows) {
        const int32_t p[3] = {listener[0] + r.dx, 999, listener[2] + r.dz};
        EXPECT_EQ(AiAUDIOSFX_computeVol(p, listener), r.volume) << r.dx << "," << r.dz;
    }
}

TEST(PositionalEffects, PanByBearing) {
    const int32_t listener[3] = {0, 0, 0};
    // Each row turns the listener's heading away from the source's bearing
    // a: straight ahead is centre, 45 degrees (8192) or more is hard over,
    // and a source behind is mirrored to the front on the same side.
    const int32_t ahead[3] = {1000, 0, 0};
    const int32_t a = intatan(0, 1000) * 64 + 16384;
    struct Turn {
        int32_t off, pan;
    } turns[] = {{0, 0},       {4096, -30},   {-4096, 30},  {8192, -60}, {-8192, 60},
                 {8191, -60},  {-8191, 59},   {16384, -60}, {2048, -15}, {32768, 0},
                 {32768 - 4096, -30}, {32768 + 4096, 30}};
    for (const Turn &t : turns)
        EXPECT_EQ(AiAUDIOSFX_computePan(ahead, listener, a + t.off), t.pan) << t.off;
}

TEST(PositionalEffects, BallPeakHeightVolume) {
    struct Row {
        int32_t lowVol, highVol, lowH, highH, h, volume;
    } rows[] = {
        {70, 100, 0, 320, 0, 70},    {70, 100, 0, 320, 160, 85}, {70, 100, 0, 320, 320, 100},
        {70, 100, 0, 320, 999, 100}, {70, 100, 160, 320, 0, 40}, {70, 100, 100, 100, 50, 100},
        {70, 100, 0, 3, 1, 80},
    };
    for (const Row &r : rows)
        EXPECT_EQ(AiAUDIOSFX_getBallPeakHeightVol(r.lowVol, r.highVol, r.lowH, r.highH, r.h), r.volume)
            << r.lowH << ".." << r.highH << " at " << r.h;
}

}  // namespace

namespace {

class DelayedWhistle : public cmttest::Commentary {
  protected:
    void SetUp() override {
        cmttest::Commentary::SetUp();
        AiAUDIO_init();
        AiAUDIOSFX_setSfxCallBack(play, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        played.clear();
    }
    void TearDown() override {
        AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        cmttest::Commentary::TearDown();
    }
    std::vector<int32_t> run(int32_t from, int32_t to) {
        std::vector<int32_t> ids;
        for (int32_t t = from; t <= to; t++) {
            played.clear();
            GameTime.ticks = t;
            GameTime.frameTicks = 1;
            AiAUDIO_updateTimer();
            for (const auto &p : played) ids.push_back(p.first);
        }
        return ids;
    }
};

TEST_F(DelayedWhistle, SoundsOnceWithTheLastIdSet) {
    AiAUDIOSFX_whistleDelayed(35, 15);
    EXPECT_TRUE(run(1, 14).empty());
    EXPECT_EQ(run(15, 40), std::vector<int32_t>{35});
    // A second delayed whistle before the first sounds replaces its id:
    // both timers play the one id kept.
    AiAUDIOSFX_whistleDelayed(35, 10);
    AiAUDIOSFX_whistleDelayed(34, 5);
    EXPECT_EQ(run(41, 80), (std::vector<int32_t>{34, 34}));
}

}  // namespace
