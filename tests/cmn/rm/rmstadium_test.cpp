// Stadium dressing: the boards' slide and hold by match ticks, the corner
// flags' frames by core-timer ticks, and the sideline flags' sides, caps
// and light values.
#include "cmn/src/rm/rmstadium.h"

#include <cstring>
#include <string>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/wv/wvworld.h"
#include "core/thread.h"
#include "lib/sgr/sgr_var.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/support/printlines.h"

namespace {

// Drives the stadium dressing by setting its clocks by hand and reading back what it leaves in
// globals. RmBoards points rmad's iterators at its own float arrays, and at() sets the match tick
// and renders, so the tests read the slide from those arrays and the state from rmad.sets. The
// pitch test watches texture bindings, the corner test steps the core ticks, and RmSle loads
// effect records into gWVWorld.smallFlags. The renders carry state from one call to the next, so
// the order of ticks in a test matters.
class RmBoards : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        GameTime = GAMETIME{};
        // The scene's variables: one modifiable four-float vector each.
        float *data[3] = {uv0, uv1, fade};
        for (int32_t i = 0; i < 3; ++i) {
            vars[i] = VEXO::Model::Variable{"v", 4, static_cast<uint16_t>(1 | (4 << 1)), 16,
                                            reinterpret_cast<uint8_t *>(data[i])};
            iters[i] = SGR_VEXOIter{&vars[i], &vars[i] + 1, &vars[i]};
        }
        rmad.pVarItarUVOffset0 = &iters[0];
        rmad.pVarItarUVOffset1 = &iters[1];
        rmad.pVarItarXFade = &iters[2];
        rmad.sync = 0;
        RMADBOARDS_init();
    }
    void TearDown() override {
        RMADBOARDS_purge();
        rmad = RMADSTATE{};
    }
    void at(int32_t tick) {
        GameTime.ticks = tick;
        RMADBOARDS_render();
    }
    // Filled with 9, a value the boards don't produce in these tests, so an untouched float can be
    // told from one written as 0.
    float uv0[4] = {9, 9, 9, 9}, uv1[4] = {9, 9, 9, 9}, fade[4] = {9, 9, 9, 9};
    VEXO::Model::Variable vars[3];
    SGR_VEXOIter iters[3];
};

// A slide moves y by a third of the texture over 120 ticks: tick 60 gives 60 / 120 / 3 = 1/6. The
// hold begins at 121 and lasts until more than 900 ticks have passed since the slide began, so 901
// is the first tick to leave it. One render later, at 902, the next slide starts, and 962 is 60
// ticks into it: 1/3 + 1/6 = 1/2.
TEST_F(RmBoards, TheSlideClimbsAThirdInOneTwentyTicksThenHoldsUntilNineHundred) {
    ASSERT_EQ(rmad.nSets, 1);
    const RMADBOARDSET &s = rmad.sets[0];
    EXPECT_EQ(s.state, 3);
    static const struct {
        int32_t tick;
        float y;
        int32_t state, frame;
    } rows[] = {
        {0, 0.0f, 4, 0},     {60, 0.5f / 3, 4, 0},   {120, 1.0f / 3, 4, 0}, {121, 1.0f / 3, 5, 1},
        {899, 1.0f / 3, 5, 1}, {900, 1.0f / 3, 5, 1}, {901, 1.0f / 3, 3, 1}, {902, 1.0f / 3, 4, 1},
        {962, 1.5f / 3, 4, 1}, {1023, 2.0f / 3, 5, 2},
    };
    for (const auto &r : rows) {
        at(r.tick);
        EXPECT_FLOAT_EQ(uv0[1], r.y) << r.tick;
        EXPECT_EQ(uv1[1], uv0[1]) << r.tick;
        EXPECT_EQ(s.state, r.state) << r.tick;
        EXPECT_EQ(s.frame, r.frame) << r.tick;
    }
    EXPECT_EQ(uv0[0], 0.0f);
    EXPECT_EQ(uv1[0], 0.0f);
    EXPECT_EQ(fade[3], 0.0f);
    EXPECT_EQ(s.startTime, 902);
}

// A sync takes two renders: the first leaves the hold for state 3 and clears the flag, the second
// starts the slide at its own tick, 201. The 121 ticks to the next hold lead to 322, and the same
// steps later give 324 + 121 = 445 and a new start at 447.
TEST_F(RmBoards, ASyncEndsTheHoldAndTheThirdImageWrapsToTheFirst) {
    const RMADBOARDSET &s = rmad.sets[0];
    at(0);
    at(121);  // image 1 reached, holding
    ASSERT_EQ(s.state, 5);
    EXPECT_EQ(RMADBOARDS_syncTransition(), 1);
    at(200);  // 700 ticks of hold left, yet the hold ends
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(rmad.sync, 0);
    at(201);
    EXPECT_EQ(s.startTime, 201);
    at(322);
    EXPECT_FLOAT_EQ(uv0[1], 2.0f / 3);
    RMADBOARDS_syncTransition();
    at(323);
    at(324);
    at(445);  // the third image's slide ends on a full turn of the texture
    EXPECT_FLOAT_EQ(uv0[1], 1.0f);
    EXPECT_EQ(s.frame, 0);
    RMADBOARDS_syncTransition();
    at(446);
    at(447);
    EXPECT_FLOAT_EQ(uv0[1], 0.0f) << "the next slide starts from the first image";
    // A clock running backwards (a replay's) ends the slide where it began.
    at(400);
    EXPECT_FLOAT_EQ(uv0[1], 0.0f);
    EXPECT_EQ(s.state, 5);
    EXPECT_EQ(s.frame, 0);
}

TEST_F(RmBoards, UnboundVariablesLeaveTheSetAlone) {
    RMADBOARDS_purge();
    rmad.pVarItarXFade = nullptr;
    RMADBOARDS_init();
    at(0);
    at(60);
    EXPECT_EQ(uv0[1], 9.0f);
    EXPECT_EQ(rmad.sets[0].state, 3);
}

using RmPitch = rmtest::Fixture;

// Both pages are bound under the one id "detl": a free kick, throw-in and goal kick want the fine
// page hi, the other states in the table the page lo. The rows run in order, and a repeated wish,
// as from in play to corner, leaves the binding as it is.
TEST_F(RmPitch, TheFineDetailIsBoundForSetPiecesOnlyWhenTheWishChanges) {
    static SGR_Texture hi{}, lo{};
    hi.pageId = 0x6465746Cu;  // "detl"
    lo.pageId = 0x64746C32u;  // "dtl2"
    static SGR_TexObj set{};
    set.pages[0] = &lo;
    set.pages[1] = &hi;
    set.count = 2;
    static SGR_Obj pitch{};
    pitch.texObjs[0] = &set;
    pitch.texObjCount = 1;
    RMPITCH_init(&pitch);
    const int32_t saved = Game.state;
    static const struct {
        int32_t state;
        const SGR_Texture *bound;  // under "detl", null: no binding yet
    } rows[] = {
        {GAMESTATE_FREEKICK, nullptr},  // fine, as init left it: nothing to do
        {GAMESTATE_INPLAY, &lo},        {GAMESTATE_CORNER, &lo},     {GAMESTATE_THROWIN, &hi},
        {GAMESTATE_GOALKICK, &hi},      {GAMESTATE_KICKOFF, &lo},
    };
    for (const auto &r : rows) {
        Game.state = r.state;
        RMPITCH_render(&pitch);
        EXPECT_EQ(pitch.bindingCount, r.bound ? 1 : 0) << r.state;
        if (r.bound) {
            EXPECT_EQ(pitch.bindings[0].pageId, 0x6465746Cu);
            EXPECT_EQ(pitch.bindings[0].page, r.bound) << r.state;
        }
    }
    Game.state = saved;
    // An object without textures is left alone.
    RMPITCH_init(nullptr);
    Game.state = GAMESTATE_INPLAY;
    RMPITCH_render(nullptr);
    Game.state = saved;
}

using RmCorner = rmtest::Fixture;

TEST_F(RmCorner, FlagsStandAtTheCornersAndChangeFrameEveryTenTicks) {
    gWVWorld.pitch.dimensions[0] = 6800.0f;
    gWVWorld.pitch.dimensions[1] = 10500.0f;
    ticks = 5000;
    RMCORNER_init(nullptr);
    const float want[4][2] = {{3400, 5250}, {-3400, 5250}, {-3400, -5250}, {3400, -5250}};
    for (int32_t i = 0; i < 4; ++i) {
        const auto &f = gWVWorld.cornerFlags[i];
        EXPECT_EQ(f.nAnimationFrame, 0x666C6761u) << i;  // "flga"
        EXPECT_EQ(f.position.x, want[i][0]) << i;
        EXPECT_EQ(f.position.z, want[i][1]) << i;
        EXPECT_EQ(f.position.w, 1.0f);
        // Upright: turned a quarter back about x, then moved to the corner.
        EXPECT_NEAR(f.transform[6], -1.0f, 1e-6) << i;
        EXPECT_NEAR(f.transform[9], 1.0f, 1e-6) << i;
        EXPECT_EQ(f.transform[12], want[i][0]);
        EXPECT_EQ(f.transform[14], want[i][1]);
        EXPECT_EQ(f.transform[15], 1.0f);
    }
    std::string frames;
    for (int32_t t = 5000; t <= 5040; ++t) {
        ticks = t;
        RMCORNER_render(nullptr);
        frames += static_cast<char>(gWVWorld.cornerFlags[2].nAnimationFrame & 0xFF);
        EXPECT_EQ(gWVWorld.cornerFlags[0].nAnimationFrame, gWVWorld.cornerFlags[3].nAnimationFrame);
    }
    // The first render moves on from flga at once, so 5000 to 5009 show b. Each later ten ticks
    // show the next letter, a follows d, and the 41st sample, at 5040, is b again.
    EXPECT_EQ(frames, std::string(10, 'b') + std::string(10, 'c') + std::string(10, 'd') + std::string(10, 'a') + "b");
}

class RmSle : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        gWVWorld.smallFlags.nCount[0] = gWVWorld.smallFlags.nCount[1] = 0;
    }
    void TearDown() override {
        gpEffects = nullptr;
        gnNumEffects = 0;
    }
    // A, B and C get different numbers, from 10, 20 and 30 upwards, so that a swapped field shows
    // in the checks. The light travels in D[3].
    static RMEFFECT flag(const char *name, float light = 0.0f, const char *kind = "flag") {
        RMEFFECT e{};
        std::strncpy(e.kind, kind, sizeof e.kind);
        std::strncpy(e.name, name, sizeof e.name);
        for (int32_t k = 0; k < 3; ++k) {
            e.A[k] = 10.0f + k;
            e.B[k] = 20.0f + k;
            e.C[k] = 30.0f + k;
        }
        e.D[3] = light;
        return e;
    }
    static void load(const std::vector<RMEFFECT> &table) {
        // The placements as the effect file would leave them.
        static std::vector<RMEFFECT> placed;
        // Assign first, then take the address, since the assignment may move the storage. The
        // vector is static so that gpEffects still points at live records after this call;
        // TearDown clears the pointer.
        placed = table;
        gpEffects = placed.data();
        gnNumEffects = static_cast<int32_t>(placed.size());
        RMSLE_loadSLEData();
    }
    static const auto &record(int32_t side, int32_t i) { return gWVWorld.smallFlags.aFlag[side][i]; }
};

// A name changes the side only if the word before its underscore is home or away. Other names stay
// on the side last chosen, starting with home: in the first case both plain flags follow away_b,
// giving 1 and 3. In the last, homeless and away have no underscore and so stay with away_x.
TEST_F(RmSle, SidesFollowTheNamesWordBeforeTheUnderscore) {
    std::string longAway(RMEFFECTS_NAMEBYTES, 'y');  // fills the field without an end
    std::memcpy(&longAway[0], "away", 4);
    static const struct {
        std::vector<std::string> names;
        int32_t home, away;
    } cases[] = {
        {{"home_a", "away_b", "plain", "plain"}, 1, 3},
        {{"plain", "away_a", "home_b", "plain"}, 3, 1},
        {{"away_x", "homeless", "away"}, 0, 3},
    };
    for (const auto &c : cases) {
        std::vector<RMEFFECT> table = {flag("", 0, "smoke")};
        for (const std::string &n : c.names) table.push_back(flag(n.c_str()));
        gWVWorld.smallFlags.nCount[0] = gWVWorld.smallFlags.nCount[1] = 0;
        load(table);
        EXPECT_EQ(gWVWorld.smallFlags.nCount[0], c.home) << c.names[0];
        EXPECT_EQ(gWVWorld.smallFlags.nCount[1], c.away) << c.names[0];
    }
    // A name that fills its field is read no further than the field.
    gWVWorld.smallFlags.nCount[0] = gWVWorld.smallFlags.nCount[1] = 0;
    RMEFFECT full = flag("");
    std::memcpy(full.name, longAway.data(), sizeof full.name);
    load({flag("away_a"), full});
    EXPECT_EQ(gWVWorld.smallFlags.nCount[1], 2);
}

TEST_F(RmSle, RecordsTakeThePlacementAndTheLightWithinTheCaps) {
    std::vector<RMEFFECT> table;
    const float lights[] = {-20.0f, 140.0f, 300.0f};
    for (float l : lights) table.push_back(flag("home_a", l));
    // With the three above this makes 47 home flags, and ten away flags follow. Both are more than
    // the caps, yet a single warning is expected.
    for (int32_t i = 0; i < 44; ++i) table.push_back(flag("home_b"));
    for (int32_t i = 0; i < 10; ++i) table.push_back(flag("away_a"));
    table.push_back(flag("home_c", 0, "godray"));  // another kind ends the run
    table.push_back(flag("home_c"));
    // A record of an earlier load is cleared.
    gWVWorld.smallFlags.aFlag[1][20].nWhichFlag = 1;
    PRINTLINES_start();
    load(table);
    EXPECT_EQ(gWVWorld.smallFlags.nCount[0], RMSLE_MAXHOME);
    EXPECT_EQ(gWVWorld.smallFlags.nCount[1], RMSLE_MAXAWAY);
    EXPECT_EQ(PRINTLINES_starting("RMSLE: more than").size(), 1u);
    EXPECT_EQ(record(1, 20).nWhichFlag, 0);
    EXPECT_EQ(record(0, 40).nWhichFlag, 0);
    EXPECT_EQ(record(1, 7).nWhichFlag, 1);
    // The light is divided by 255 and held between 0 and 1: -20 gives 0, 140 gives about 0.549 and
    // 300 gives 1.
    const float want[] = {0.0f, 140.0f / 255.0f, 1.0f};
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(record(0, i).fLightInterpolateValue, want[i]) << i;
    const auto &r = record(0, 0);
    EXPECT_EQ(r.nWhichFlag, 1);
    EXPECT_EQ(r.position.x, 10.0f);
    EXPECT_EQ(r.position.z, 12.0f);
    EXPECT_EQ(r.position.w, 1.0f);
    EXPECT_EQ(r.rotation.y, 21.0f);
    EXPECT_EQ(r.rotation.w, 1.0f);
    EXPECT_EQ(r.placementC.x, 30.0f);
    EXPECT_EQ(r.placementC.w, 1.0f);
    EXPECT_EQ(r.nLightSetA, 0);
    EXPECT_EQ(r.nLightSetB, 1);
}

}  // namespace
