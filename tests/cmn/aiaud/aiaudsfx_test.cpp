// The effects director's sound slots, whistles, transitions, positional
// ball and body sounds, player calls, stadium noises and thunder.
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudio.h"

#include <gtest/gtest.h>

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmtrans.h"
#include "cmn/src/util/var.h"
#include "core/thread.h"
#include "core/intmath.h"
#include "tests/cmn/aiaud/cmtfixture.h"
#include "tests/cmn/audio/audfixture.h"

namespace {

// Filled by play() with the id and volume of each call, in order. It outlives a single test, so a
// test clears it just before the action it measures.
std::vector<std::pair<int32_t, int32_t>> played;
int32_t started = -1;

// Returns 1 so that a call reaching this recorder differs from one reaching the default slot,
// which returns -1.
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

// Tests how callbacks are put into the global slot table. The slots and the play mode outlive a
// test, so TearDown puts back the default slots and mode 0 before the base fixture is taken down;
// otherwise later tests would still call these recorders.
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

// The play mode decides which callbacks are accepted: both plain effect slots are filled in all
// three modes, mode 1 refuses crowd and chants, and mode 3 refuses just the chant group. That
// group includes the compression and home/away slots as well as the chants themselves.
TEST_F(EffectSlots, InstalledByPlayMode) {
    struct Row {
        int32_t mode;
        bool crowd, chants;
    } rows[] = {{0, true, true}, {1, false, false}, {3, true, false}};
    for (const Row &r : rows) {
        // The mode has to be set before install(), because the choice is made while the callbacks
        // are being installed, not when a slot is called.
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
    // The -1 is a marker: had crowdStart() still been in the slot, the call would have changed it
    // to 10.
    started = -1;
    AiAUDIOSFX_slots.crowdStart(10);
    EXPECT_EQ(started, -1);
}

// Traces the whistle's integer arithmetic, where each division truncates in turn. With a table
// entry of 90 and a master of 80, 90 x 80 / 100 = 72, then 72 x 80 / 100 = 57. Play mode 1 takes
// two thirds of that, 57 x 2 / 3 = 38. Effect 57 is expected at volume 0, yet the call still
// reaches the slot, so silence here is a zero volume and not a missing call.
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
        // The mode affects the volume as well as the slots, so it is set and the slots are
        // installed again for each row.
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

// Volume drops in a straight line from 100 at the listener to 25 at 2,496 units and stays at 25
// beyond, as the row 5,000 units away shows. Distance is measured on the ground plane.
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
        // The height of 999 is far from the listener's 50 but must not matter: the row with no x
        // or z offset still expects the full 100.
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
    // Brings the arctangent to the heading's scale, where 65,536 is a full turn, and adds a
    // quarter turn (16,384). The result is the heading that looks straight at the source, so an
    // offset of 0 must give pan 0.
    const int32_t a = intatan(0, 1000) * 64 + 16384;
    // Pan is -60 x offset / 8192 within 45 degrees, rounded down and not towards zero: 8191 gives
    // -59.99 and so -60, while -8191 gives 59.99 and so 59. Behind the listener, 32768 - 4096
    // folds to 4096 in front and gives -30.
    struct Turn {
        int32_t off, pan;
    } turns[] = {{0, 0},       {4096, -30},   {-4096, 30},  {8192, -60}, {-8192, 60},
                 {8191, -60},  {-8191, 59},   {16384, -60}, {2048, -15}, {32768, 0},
                 {32768 - 4096, -30}, {32768 + 4096, 30}};
    for (const Turn &t : turns)
        EXPECT_EQ(AiAUDIOSFX_computePan(ahead, listener, a + t.off), t.pan) << t.off;
}

// The volume is interpolated between two heights: 160 of 320 gives 70 + 30 x 160 / 320 = 85. It is
// capped at the top but not at the bottom, so height 0 under a low bound of 160 gives 70 - 30 =
// 40. Equal bounds leave no range to divide by and give the high volume. The multiplication comes
// before the division: 30 x 1 / 3 = 10 gives 80, where 1 / 3 first would lose the rise.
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

// Runs the commentary timers by hand and listens through the plain effect slot. The recorder is
// installed after AiAUDIO_init(), and the other eight slots keep their silent defaults.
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
    // Advances the game clock one tick at a time over from..to, both included, and gathers the ids
    // sounded. frameTicks is 1 to match the step. Successive calls should continue the range, as
    // 1-14, 15-40 and 41-80 do, so that time never runs backwards for pending timers.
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
    // A delay of 15 is silent for fourteen updates and sounds on the fifteenth. Running on to 40
    // shows that it does not repeat.
    EXPECT_TRUE(run(1, 14).empty());
    EXPECT_EQ(run(15, 40), std::vector<int32_t>{35});
    // A second delayed whistle before the first sounds replaces its id:
    // both timers play the one id kept.
    AiAUDIOSFX_whistleDelayed(35, 10);
    AiAUDIOSFX_whistleDelayed(34, 5);
    EXPECT_EQ(run(41, 80), (std::vector<int32_t>{34, 34}));
}

}  // namespace

namespace {

// One call of the panned slot, with the arguments in the order they were received.
struct PANNED {
    int32_t kind, id, pan, volume;
};
std::vector<PANNED> panned;
// Returns 7, a value unlike the -1 of a refused sound, so a test can see that the slot's own
// result is passed back to the caller.
int32_t panRecord(int32_t kind, int32_t id, int32_t p, int32_t volume) {
    panned.push_back({kind, id, p, volume});
    return 7;
}

// Records both plain and panned effects. Positional sounds need an active camera to hear them, so
// SetUp places one above the centre with heading 0. Camera, weather and tuning table are global,
// and TearDown restores them for the tests that follow.
class Effects : public cmttest::Commentary {
  protected:
    void SetUp() override {
        cmttest::Commentary::SetUp();
        AiAUDIO_init();
        AiAUDIOSFX_setSfxCallBack(play, panRecord, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        played.clear();
        panned.clear();
        camData.active = 1;
        camData.output.pos[0] = 0, camData.output.pos[1] = 300, camData.output.pos[2] = 0;
        camData.output.heading = 0.0f;
        GameTime.frameTicks = 1;
    }
    void TearDown() override {
        camData.active = 0;
        OPTIONS_getCurrActiveOptions()->DerivedWeather = 0;
        CALLLOG_clear();
        AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        AiAUDIOTN_tuningSfxTbl = AUDDBG_defaultTuning();
        cmttest::Commentary::TearDown();
    }
    std::vector<int32_t> pannedIds() {
        std::vector<int32_t> ids;
        for (const PANNED &p : panned) ids.push_back(p.id);
        return ids;
    }
};

// The first blast sounds at once and the others come from timers: two in all at half time, three
// at full time. The second loop starts at tick 71, going on from the first, so the clock keeps
// moving forward.
TEST_F(Effects, HalfAndFullTimeWhistles) {
    AiAUDIOSFX_whistleHalftime();
    EXPECT_EQ(played.size(), 1u);
    for (int32_t t = 1; t <= 70; ++t) {
        GameTime.ticks = t;
        AiAUDIO_updateTimer();
    }
    EXPECT_EQ(played.size(), 2u);
    played.clear();
    AiAUDIOSFX_whistleFulltime();
    for (int32_t t = 71; t <= 300; ++t) {
        GameTime.ticks = t;
        AiAUDIO_updateTimer();
    }
    // Three blasts of effect 35 at one volume are expected. The volume is taken from the first
    // record, and the empty check keeps a silent run from reading played[0], so it fails on the
    // comparison.
    EXPECT_EQ(played, (std::vector<std::pair<int32_t, int32_t>>(3, {35, played.empty() ? 0 : played[0].second})));
}

// Leaves the screen transitions reporting the direction: a split runs one
// way, a door swings either way in turn, and none running reports 2 (-1:
// nothing started since the last one was stopped).
void transitionDirection(int32_t direction) {
    if (direction == 1) {
        RMTRANS_start(3, 0.0f);
    } else if (direction == 0) {
        RMTRANS_start(7, 0.0f);
        // The two directions of a door alternate, so if the first start did not report 0, a second
        // one does.
        if (RMTRANS_queryDirection() != 0) RMTRANS_start(7, 0.0f);
    } else {
        // Both -1 and 2 come here, and the check below expects 2 for either.
        RMTRANS_start(0, 0.0f);
    }
    ASSERT_EQ(RMTRANS_queryDirection(), direction < 0 ? 2 : direction);
}

// For kind 3 the direction picks the effect: 1 gives 53, 0 gives 54 and 2 gives 55. Kinds 1, 8 and
// 14 are silent even while a direction is reported.
TEST_F(Effects, TransitionsByKindDirectionAndAtMostOncePerSecond) {
    struct Row {
        int32_t kind, direction, effect;  // -1 nothing plays
    } rows[] = {{3, -1, 55}, {3, 1, 53}, {3, 0, 54}, {3, 2, 55}, {1, 1, -1}, {8, 0, -1}, {14, 0, -1}, {0, -1, 55}};
    // (A running or finished transition always has a direction, so a kind's
    // own effect gives way to the direction's.)
    for (const Row &r : rows) {
        transitionDirection(r.direction);
        played.clear();
        // Moves a full second past the previous row's call; without it the rate limit would
        // silence each row after the first.
        KERNELENV_stepTicks(TIMERhz);
        AiAUDIOSFX_playTransition(r.kind);
        if (r.effect < 0) {
            EXPECT_TRUE(played.empty()) << r.kind;
        } else {
            ASSERT_EQ(played.size(), 1u) << r.kind;
            EXPECT_EQ(played[0], std::make_pair(r.effect, static_cast<int32_t>(AiAUDIOTN_tuningSfxTbl.sfxVolume[r.effect])));
        }
    }
    // Within a second of the last one (a silent one counts too) nothing plays.
    KERNELENV_stepTicks(TIMERhz);
    played.clear();
    AiAUDIOSFX_playTransition(3);
    // One tick short of a second the call is refused, and the refusal does not restart the wait:
    // one more tick completes the second since the last accepted call, and the sound plays.
    KERNELENV_stepTicks(TIMERhz - 1);
    AiAUDIOSFX_playTransition(3);
    EXPECT_EQ(played.size(), 1u);
    KERNELENV_stepTicks(1);
    AiAUDIOSFX_playTransition(3);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(Effects, BounceAndKickRanges) {
    // The rows sit on both sides of each limit: below 5 nothing sounds, 5 to 48 gives effect 2, 49
    // to 96 gives 1, and 97 upwards gives 0.
    struct Bounce {
        uint32_t strength;
        int32_t effect;  // -1 none
    } bounces[] = {{4, -1}, {5, 2}, {48, 2}, {49, 1}, {96, 1}, {97, 0}, {400, 0}};
    for (const Bounce &b : bounces) {
        panned.clear();
        GameTime.ticks += 100;  // past the 30-tick limit of each id
        AiAudio.bounceStrength = b.strength;
        AiAUDIOSFX_bounceSfx();
        // The strength is used up by the call even when it is too weak to sound, so one bounce
        // cannot be heard again on the next update.
        EXPECT_EQ(AiAudio.bounceStrength, 0u);
        EXPECT_EQ(pannedIds(), b.effect < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{b.effect}) << b.strength;
    }
    // With flag 2 or no flags the strength picks the effect; with flag 8 the ball's height does,
    // 40, 10 and 0 giving 17, 18 and 0. Bits 0x100 and 0x200 silence the kick, and 0x200 wins over
    // flag 2: strength 50 with 0x202 plays nothing.
    struct Kick {
        int32_t strength, flags, height;
        std::vector<int32_t> effects;  // the last is the kick; grunts before it
    } kicks[] = {
        {0, 2, 0, {25}},   {40, 2, 0, {24}},  {90, 2, 0, {23}},  {10, 0, 0, {21}}, {50, 0, 0, {20}},
        {50, 8, 40, {17}}, {50, 8, 10, {18}}, {50, 8, 0, {0}},   {50, 0x100, 0, {}}, {50, 0x202, 0, {}},
    };
    for (const Kick &k : kicks) {
        panned.clear();
        GameTime.ticks += 100;
        Ball.pos[1] = k.height;
        AiAUDIOSFX_kickSfx(cmt::player(3), k.strength, k.flags);
        EXPECT_EQ(pannedIds(), k.effects) << k.strength << " " << k.flags;
    }
    Ball.pos[1] = 0;
    // A strong kick is 19 or the other strong kick, 44, with a grunt first
    // at times; a second sound of one id within 30 ticks is dropped.
    seedrandom(3);
    std::vector<int32_t> seen;
    // Forty kicks from a fixed seed are enough for both alternatives to turn up, while each single
    // kick must still end with one of them.
    for (int32_t i = 0; i < 40; ++i) {
        panned.clear();
        GameTime.ticks += 100;
        AiAUDIOSFX_kickSfx(cmt::player(3), 80, 0);
        ASSERT_FALSE(panned.empty());
        const int32_t kick = panned.back().id;
        EXPECT_TRUE(kick == 19 || kick == 44) << kick;
        for (size_t j = 0; j + 1 < panned.size(); ++j) EXPECT_TRUE(panned[j].id >= 9 && panned[j].id <= 16);
        seen.push_back(kick);
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), 19), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), 44), 0);
    panned.clear();
    AiAUDIOSFX_playSfxPanVol(26, Ball.pos);
    EXPECT_EQ(AiAUDIOSFX_playSfxPanVol(26, Ball.pos), -1);
    // Exactly 30 ticks after the first sound the id is free again; the refused call in between did
    // not extend the wait.
    GameTime.ticks += 30;
    EXPECT_EQ(AiAUDIOSFX_playSfxPanVol(26, Ball.pos), 7);
    // No camera: nothing plays.
    camData.active = 0;
    // The id limit has long passed here, so the -1 can come from nothing but the inactive camera.
    GameTime.ticks += 100;
    EXPECT_EQ(AiAUDIOSFX_playSfxPanVol(26, Ball.pos), -1);
}

// Over 20,000 ticks of play with the away side on the ball, each call must differ from the two
// before it. The minimum of 50 calls keeps the loop from passing on too few samples.
TEST_F(Effects, PlayerCallsNeverRepeatTheLastTwo) {
    Game.state = 9;
    Ball.possessor = cmt::player(14);  // the away side: ids 17..32
    seedrandom(11);
    for (int32_t t = 1; t <= 20000; ++t) {
        GameTime.ticks = t;
        AiAUDIOSFX_updatePlayerCalls();
    }
    ASSERT_GT(panned.size(), 50u);
    for (size_t i = 0; i < panned.size(); ++i) {
        EXPECT_EQ(panned[i].kind, 1);
        EXPECT_GE(panned[i].id, 17);
        EXPECT_LE(panned[i].id, 32);
        EXPECT_GE(panned[i].pan, -75);
        EXPECT_LE(panned[i].pan, 75);
        if (i >= 1) { EXPECT_NE(panned[i].id, panned[i - 1].id); }
        if (i >= 2) { EXPECT_NE(panned[i].id, panned[i - 2].id); }
    }
    // Not out of play, nor with the ball loose.
    panned.clear();
    // The away player still has the ball, so the silence is due to the state alone.
    Game.state = 8;
    for (int32_t t = 20001; t <= 21000; ++t) {
        GameTime.ticks = t;
        AiAUDIOSFX_updatePlayerCalls();
    }
    EXPECT_TRUE(panned.empty());
}

// Stadium noises are checked for id and pan range, then thunder is run through the same 20,000
// ticks twice, dry and in rain. The dry run shows that the timing advances without a sound.
TEST_F(Effects, StadiumNoisesRepeatAndThunderSoundsOnlyInRain) {
    Game.state = 9;
    seedrandom(5);
    for (int32_t t = 1; t <= 6000; ++t) {
        GameTime.ticks = t;
        AiAUDIOSFX_updateMiscNoises();
    }
    ASSERT_FALSE(panned.empty());
    for (const PANNED &p : panned) {
        EXPECT_TRUE((p.id >= 36 && p.id <= 43) || (p.id >= 45 && p.id <= 49)) << p.id;
        EXPECT_GE(p.pan, -90);
        EXPECT_LE(p.pan, 90);
    }
    // Thunder: its timing runs in any weather, but it sounds (and asks for
    // a weather remark) only in rain.
    panned.clear();
    AiAUDIO_init();
    std::vector<uint32_t> dryTicks;
    for (int32_t t = 1; t <= 20000; ++t) {
        GameTime.ticks = t;
        // A change of thunderTick across one update is the only sign of thunder in dry weather, as
        // no sound is recorded.
        const uint32_t before = gAiAudSfx.thunderTick;
        AiAUDIOSFX_updateThunder();
        if (gAiAudSfx.thunderTick != before) dryTicks.push_back(gAiAudSfx.thunderTick);
    }
    EXPECT_FALSE(dryTicks.empty());
    EXPECT_TRUE(panned.empty());
    OPTIONS_getCurrActiveOptions()->DerivedWeather = 2;
    AiAUDIO_init();
    int32_t remarks = 0;
    for (int32_t t = 1; t <= 20000; ++t) {
        GameTime.ticks = t;
        const size_t before = panned.size();
        AiAUDIOSFX_updateThunder();
        // Each clap arms the commentary's weather remark 180 ticks on.
        if (panned.size() != before) {
            // The timer is inspected before AiAUDIO_updateTimer() runs at the end of this step,
            // while its delay is still the full 180.
            ASSERT_NE(AiAudio.timerHead, nullptr);
            EXPECT_EQ(AiAudio.timerHead->callback, &AiAUDIOGEN_callWeatherWorse);
            EXPECT_EQ(AiAudio.timerHead->delay, 180u);
            ++remarks;
        }
        AiAUDIO_updateTimer();
    }
    ASSERT_FALSE(panned.empty());
    // Steps with a new sound are counted once each, so equal totals mean that no step played two
    // claps.
    EXPECT_EQ(remarks, static_cast<int32_t>(panned.size()));
    for (const PANNED &p : panned) {
        EXPECT_TRUE(p.id == 50 || p.id == 51);
        EXPECT_GE(p.pan, -20);
        EXPECT_LE(p.pan, 20);
    }
}

}  // namespace
