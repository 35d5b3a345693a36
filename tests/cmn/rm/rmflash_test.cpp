// Crowd camera flashes: the spots read from the placements, the firing
// intervals by level, one flash's life frame by frame, the ring of flash
// records (full, wrapped, unlinked in the middle), the switches and the
// scripted sequences' "flash" commands.
#include "cmn/src/rm/rmflash.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmvisualcommand.h"
#include "core/random.h"
#include "lib/sgr/sgr_im.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tools/lib/effectswriter.h"

namespace {

// Only x varies between spots, so a test can tell from a position which placement a spot was read
// from.
EFFECTLINE spot(const char *name, float x) { return {"flash", name, {x, 100.0f, 0.0f}, {}, {}, {}}; }

class RmFlash : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        // A fixed seed makes the random countdowns repeat from run to run, so the range checks on
        // them cannot pass once and fail the next time.
        seedrandom(7);
        EVENTMGR_purge();
        placements({spot("crowd", 1.0f)});
    }
    void TearDown() override {
        RMFLASH_purge(nullptr);
        RMEFFECTS_deleteEffects();
        EVENTMGR_purge();
    }
    // Goes the same way as real data: the lines become effects text, the parser stores them, and
    // RMFLASH_init reads the spots out of the parsed effects. Parsing must therefore come before
    // the init. A test may call it again to replace the single crowd spot from SetUp.
    static void placements(const std::vector<EFFECTLINE> &lines) {
        const std::string text = EFFECTSWRITER_text(lines);
        RMEFFECTS_parseEffectsData(text.c_str(), static_cast<int32_t>(text.size()));
        RMFLASH_init(nullptr);
    }
    // Flashes drawn by the last frame (six vertices each).
    static int32_t drawn() {
        // The flashes of a frame share one kept primitive of two triangles each, so 12 vertices
        // mean two flashes. No primitive at all counts as none drawn.
        const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(0);
        return p ? p->count / 6 : 0;
    }
    // The records of the run in use, from the start along the ring.
    static std::vector<int32_t> run() {
        std::vector<int32_t> r;
        const _FLASH_LIST_ITEM *f = pFlashActiveListStart;
        // The walk is bounded by the count, not by the end pointer, because in a full ring the
        // record after the end is the start again. Subtracting the array base turns a record into
        // its index.
        for (int32_t n = 0; n < nNumFlashesActive; ++n, f = f->next) r.push_back(static_cast<int32_t>(f - aFlashes));
        return r;
    }
    static void expectRingWhole() {
        const _FLASH_LIST_ITEM *f = &aFlashes[0];
        // A hundred steps along next must lead back to record 0, with each back link agreeing on
        // the way. The ASSERT leaves only this helper, so the calling test still runs on after a
        // broken link.
        for (int32_t n = 0; n < RMFLASH_FLASHES; ++n, f = f->next) ASSERT_EQ(f->next->previous, f);
        EXPECT_EQ(f, &aFlashes[0]) << "one ring of 100";
        // With nothing in use the start must sit just behind the end, because the next record
        // handed out is the one after the end.
        if (nNumFlashesActive == 0) { EXPECT_EQ(pFlashActiveListEnd->next, pFlashActiveListStart); }
    }
};

TEST_F(RmFlash, SpotsTakeTheirTypeFromTheNameAndStopAt250) {
    std::vector<EFFECTLINE> lines = {spot("crowd", 0), spot("neutral", 1), spot("sideline", 2), spot("home", 3)};
    placements(lines);
    ASSERT_EQ(nNumFlashPointEmitters, 4);
    // Only "sideline" gives the sideline type here; "neutral" and "home" fall to the crowd like
    // "crowd" itself.
    const int32_t types[4] = {RMFLASH_CROWD, RMFLASH_CROWD, RMFLASH_SIDELINE, RMFLASH_CROWD};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(aFlashPointEmitters[i].type, types[i]) << i;
        EXPECT_EQ(aFlashPointEmitters[i].position[0], static_cast<float>(i));
    }
    // Ten placements more than the table holds: the surplus is dropped while reading, and a direct
    // add to the full table then reports -1.
    lines.assign(260, spot("sideline", 5));
    placements(lines);
    EXPECT_EQ(nNumFlashPointEmitters, RMFLASH_SPOTS);
    const float at[3] = {0, 0, 0};
    EXPECT_EQ(_addEmitter_Point(at, RMFLASH_CROWD), -1);
}

TEST_F(RmFlash, IntervalsBetweenFlashesFollowTheLevel) {
    // The last two rows show the level being clamped: 7 behaves like 2 and -1 like 0. The second
    // column is the longest countdown in ticks.
    static const struct {
        int32_t level;
        float longest;
    } cases[] = {{2, 100.0f}, {1, 500.0f}, {0, 2000.0f}, {7, 100.0f}, {-1, 2000.0f}};
    for (const auto &c : cases) {
        placements({spot("crowd", 1.0f)});
        RMFLASH_AllOn(c.level);
        float previous = aFlashPointEmitters[0].countdown;
        int32_t fired = 0;
        float lowest = 1e9f, highest = 0.0f;
        for (int32_t tick = 0; tick < 20000; ++tick) {
            const int32_t before = nNumFlashesActive;
            RMFLASH_renderStep(1.0f);
            const float now = aFlashPointEmitters[0].countdown;
            // A countdown only falls between firings, so a rise from one tick to the next marks
            // the moment a new one was drawn.
            if (now > previous) {  // a new countdown: the spot fired
                ++fired;
                lowest = std::fmin(lowest, now);
                highest = std::fmax(highest, now);
                // An old flash may end in the very step that starts the new one, so the count is
                // only required not to drop.
                EXPECT_GT(nNumFlashesActive, before - 1);
            }
            previous = now;
        }
        EXPECT_GE(lowest, 23.3f) << c.level;
        EXPECT_LE(highest, c.longest) << c.level;
        EXPECT_GT(highest, c.longest * 0.8f) << c.level << ": the range is used";
        // If each countdown were the longest possible, level 2 would fire 20000 / 100 = 200 times.
        // Random shorter ones must give more than that.
        EXPECT_GT(fired, static_cast<int32_t>(20000 / c.longest)) << c.level;
    }
}

TEST_F(RmFlash, OneFlashLivesTwentyFourFramesShrinkingAndFading) {
    RMFLASH_AllOn(2);
    aFlashPointEmitters[0].countdown = 1e9f;  // the spot keeps quiet
    _FLASH_LIST_ITEM *f = _RMFLASH_ListItemAdd();
    ASSERT_NE(f, nullptr);
    // The add only supplies a linked record here; the test fills in the look that a firing spot
    // would otherwise choose.
    f->alpha = 255;
    f->size = 20.0f;
    f->image = 1;
    std::vector<int32_t> alphas;
    std::vector<float> sizes;
    for (int32_t frame = 0; frame < 30; ++frame) {
        // Without clearing, the primitive of an earlier frame would still be at index 0 and the
        // loop would never see the flash disappear.
        SGRIM_clearKept();
        RMFLASH_renderStep(1.0f);
        if (drawn() == 0) break;
        alphas.push_back(static_cast<int32_t>(SGRIM_keptPrimitive(0)->colour[0] >> 24));
        const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(0);
        // Vertices 0 and 1 span the full width of the square, so half of it is the flash's size.
        sizes.push_back((p->vertex[1].x - p->vertex[0].x) / 2.0f);
    }
    // A frame is drawn before the flash ages, so the frames show ages 0 to 23. The next age, 24,
    // is past 23.3 and the flash is gone: 24 frames.
    ASSERT_EQ(alphas.size(), 24u);
    // Alpha falls to 0.8 of itself per tick and is cut to a whole number each time: 255, 204,
    // 163.2 to 163, 130.4 to 130. The cutting matters later on: it brings frame 20 down to 1,
    // where 255 times 0.8 to the 20th would still be almost 3.
    EXPECT_EQ((std::vector<int32_t>(alphas.begin(), alphas.begin() + 4)), (std::vector<int32_t>{255, 204, 163, 130}));
    EXPECT_EQ(alphas[20], 1) << "the twentieth frame after the first";
    EXPECT_GT(alphas[19], 1);
    EXPECT_FLOAT_EQ(sizes[0], 20.0f) << "the first frame is drawn as it went off";
    // The size loses five percent per tick, and 0.95 to the 20th is about 0.358.
    EXPECT_NEAR(sizes[20] / 20.0f, 0.358f, 0.005f);
    EXPECT_EQ(nNumFlashesActive, 0) << "removed at 23.3 ticks";
}

TEST_F(RmFlash, TheRingHoldsOneHundredAndRelinksWhatItFrees) {
    expectRingWhole();
    for (int32_t i = 0; i < RMFLASH_FLASHES; ++i) ASSERT_NE(_RMFLASH_ListItemAdd(), nullptr);
    EXPECT_EQ(_RMFLASH_ListItemAdd(), nullptr) << "full";
    // Free the first 60 from the start, then take 30: the run wraps past 99.
    for (int32_t i = 0; i < 60; ++i) _RMFLASH_ListItemRemove(pFlashActiveListStart);
    for (int32_t i = 0; i < 30; ++i) ASSERT_NE(_RMFLASH_ListItemAdd(), nullptr);
    std::vector<int32_t> expected;
    for (int32_t i = 60; i < 100; ++i) expected.push_back(i);
    for (int32_t i = 0; i < 30; ++i) expected.push_back(i);
    EXPECT_EQ(run(), expected);
    // One from the middle goes back as the first free record, the end and
    // the start move inwards.
    _RMFLASH_ListItemRemove(&aFlashes[80]);
    // Record 80 was just put behind the end, 29. Taking 29 out moves the end back to 28, so the
    // free records now begin with 29, then 80, the order the two adds below must follow.
    _RMFLASH_ListItemRemove(pFlashActiveListEnd);
    _RMFLASH_ListItemRemove(pFlashActiveListStart);
    expected.erase(std::find(expected.begin(), expected.end(), 80));
    expected.pop_back();
    expected.erase(expected.begin());
    EXPECT_EQ(run(), expected);
    EXPECT_EQ(_RMFLASH_ListItemAdd(), &aFlashes[29]) << "the end's old record is the first free";
    EXPECT_EQ(_RMFLASH_ListItemAdd(), &aFlashes[80]);
    expectRingWhole();
    const std::vector<int32_t> r = run();
    // A faulty relink could put one record into the run twice; the set would then be smaller than
    // the list.
    EXPECT_EQ(std::set<int32_t>(r.begin(), r.end()).size(), r.size());
    while (nNumFlashesActive) _RMFLASH_ListItemRemove(pFlashActiveListStart);
    _RMFLASH_ListItemRemove(&aFlashes[3]);  // nothing in use: nothing happens
    EXPECT_EQ(nNumFlashesActive, 0);
    expectRingWhole();
}

TEST_F(RmFlash, AFullRingEndsTheSpotPassForTheFrame) {
    placements({spot("crowd", 0), spot("crowd", 1), spot("crowd", 2)});
    RMFLASH_AllOn(2);
    // One record stays free. At age 1 the others are far from the end of their life, so a step of
    // one tick frees none of them.
    for (int32_t i = 0; i < RMFLASH_FLASHES - 1; ++i) _RMFLASH_ListItemAdd()->age = 1.0f;
    // Half a tick is left, so a step of 1 would fire each of the three spots if the pass reached
    // them.
    for (RMFLASH_SPOT &s : aFlashPointEmitters) s.countdown = 0.5f;
    // The old flashes age by one tick, stay, and hold the ring.
    RMFLASH_renderStep(1.0f);
    EXPECT_EQ(nNumFlashesActive, RMFLASH_FLASHES);
    EXPECT_GE(aFlashPointEmitters[0].countdown, 23.3f) << "fired";
    EXPECT_GE(aFlashPointEmitters[1].countdown, 23.3f) << "no record: a new countdown, no flash";
    EXPECT_FLOAT_EQ(aFlashPointEmitters[2].countdown, 0.5f) << "not reached this frame";
}

TEST_F(RmFlash, SwitchesAndTheirEffectOnAgeing) {
    RMFLASH_OneTypeOn(RMFLASH_CROWD, 1);
    RMFLASH_OneTypeOn(RMFLASH_SIDELINE, 9);
    EXPECT_EQ(gCameraFlashExcitementLevel[RMFLASH_SIDELINE], 2);
    RMFLASH_OneTypeOff(RMFLASH_CROWD);
    EXPECT_EQ(boCameraFlashesOn, 1) << "the sideline type is still on";
    RMFLASH_OneTypeOn(2, 0);  // no such type
    // Had the unknown type been mistaken for the crowd, its switch would be on and its level 0.
    // The level of 1 also shows that switching a type off keeps its level.
    EXPECT_EQ(gbEmitterTypeActive[RMFLASH_CROWD], 0);
    EXPECT_EQ(gCameraFlashExcitementLevel[RMFLASH_CROWD], 1);
    RMFLASH_OneTypeOff(RMFLASH_SIDELINE);
    EXPECT_EQ(boCameraFlashesOn, 0);

    RMFLASH_AllOn(2);
    _FLASH_LIST_ITEM *f = _RMFLASH_ListItemAdd();
    f->alpha = 255;
    f->size = 10.0f;
    aFlashPointEmitters[0].countdown = 1e9f;
    RMFLASH_renderStep(1.0f);
    RMFLASH_renderStep(1.0f);
    // Two steps give the flash an age above zero, so a reset while switched off would show as well
    // as further ageing.
    const float age = f->age;
    RMFLASH_AllOff();
    SGRIM_clearKept();
    RMFLASH_renderStep(1.0f);
    EXPECT_EQ(SGRIM_keptCount(), 0) << "nothing drawn while off";
    EXPECT_EQ(f->age, age) << "nor aged";
    gFlashesEnabledForConfig = 0;
    RMFLASH_AllOn(2);
    RMFLASH_renderStep(1.0f);
    EXPECT_EQ(f->age, age) << "switched off by the configuration";
    gFlashesEnabledForConfig = 1;
    RMFLASH_renderStep(4.0f);
    EXPECT_FLOAT_EQ(f->age, age + 4.0f) << "goes on from where it was";
    // The sign is dropped and 50 is cut to 6, so with the 4 ticks before it the age has grown by
    // 10. That is still within the flash's life, so the record remains in use.
    RMFLASH_renderStep(-50.0f);
    EXPECT_FLOAT_EQ(f->age, age + 10.0f) << "a step counts by its size, at most six ticks";
}

TEST_F(RmFlash, FlashCommandsOfTheVisualEvent) {
    ASSERT_EQ(EVENTMGR_payloadSize(185), static_cast<int32_t>(sizeof(RMVISUALCOMMAND)));
    // A count of -1 stands for the real number of arguments; a smaller one hides the last words
    // from the handler although they are in memory.
    auto send = [](const char *name, std::vector<int32_t> args, int32_t count = -1) {
        RMVISUALCOMMAND c{};
        std::strncpy(c.name, name, sizeof c.name);
        c.count = count < 0 ? static_cast<int32_t>(args.size()) : count;
        c.args = args.data();
        EVENTMGR_sendEvent(185, &c);
    };
    struct State {
        int32_t on, active0, active1, level0, level1;
        bool operator==(const State &) const = default;
    };
    auto state = [] {
        return State{boCameraFlashesOn, gbEmitterTypeActive[0], gbEmitterTypeActive[1],
                     gCameraFlashExcitementLevel[0], gCameraFlashExcitementLevel[1]};
    };
    // The first word picks the action: 0 all on, 1 all off, 2 one type on, 3 one type off. The
    // second is the level and the fourth the type; the third has no effect. Each row starts from
    // the state the row before left, so the order of the rows matters.
    static const struct {
        const char *name;
        std::vector<int32_t> args;
        int32_t count;
        State after;
    } cases[] = {
        {"flash", {0, 2, 99, 0}, -1, {1, 1, 1, 2, 2}},
        {"flash", {0, 7, 0, 0}, -1, {1, 1, 1, 2, 2}},
        {"flash", {0, -1, 0, 0}, -1, {1, 1, 1, 0, 0}},
        {"flash", {1, 0, 0, 0}, -1, {0, 0, 0, 0, 0}},
        {"flash", {2, 0, 0, 1}, -1, {1, 0, 1, 0, 0}},
        {"flash", {2, 2, 0, 0}, -1, {1, 1, 1, 2, 0}},
        {"flash", {3, 0, 0, 2}, -1, {1, 1, 1, 2, 0}},  // type 2: nothing
        {"flash", {3, 0, 0, 0}, -1, {1, 0, 1, 2, 0}},
        {"flash", {3, 0, 0, 1}, 3, {1, 0, 1, 2, 0}},   // the type word is not there
        {"streamer", {1, 0, 0, 0}, -1, {1, 0, 1, 2, 0}},
        {"flash", {9, 0, 0, 0}, -1, {1, 0, 1, 2, 0}},
        {"flash", {3, 0, 0, 1}, -1, {0, 0, 0, 2, 0}},
    };
    // Only the switches need a known start, since the first row sets both levels.
    RMFLASH_AllOff();
    for (const auto &c : cases) {
        send(c.name, c.args, c.count);
        EXPECT_EQ(state(), c.after) << c.name << " " << c.args[0] << "," << c.args[1] << "," << c.args[3];
    }
    RMFLASH_AllOn(1);
    RMFLASH_OOPSCleanUp();
    EXPECT_EQ(boCameraFlashesOn, 0);
}

}  // namespace
