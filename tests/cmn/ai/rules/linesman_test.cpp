// The linesmen: the signal each picks from the rules' events, where each
// goes for it, and the flag that goes up once.
#include <gtest/gtest.h>

#include <array>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/rules/linesman.h"
#include "tests/cmn/ai/rules/rulesenv.h"

namespace {

using P = std::array<int32_t, 3>;
// Copies three consecutive int32_t values, so a destination can be kept and compared by value
// after the actor's own vector has changed.
P point(const int32_t *p) { return {p[0], p[1], p[2]}; }

class LinesmanFixture : public RulesFixture {
protected:
    // The base SetUp runs first, then the linesmen's events and state are set up, and only then
    // are their actors moved through LinesMan[i].actor. Possessor and last men are cleared at the
    // end so that a test sees an offside situation only if it builds one.
    void SetUp() override {
        RulesFixture::SetUp();
        LINESMAN_registerEvents();
        LINESMAN_init();
        LINESMAN_initmatch();
        // On their touchlines: linesman 0 at negative x, 1 at positive x.
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t at[3] = {i ? X : -X, 0, 0};
            _ACTOR_hardBlip__X(LinesMan[i].actor, at, nullptr);
        }
        Ball.possessor = Ball.lastPossessor = nullptr;
        Team[0].lastMan = Team[1].lastMan = nullptr;
    }
    // Gives the next table row a fresh match, so signals, swapped ends and last men do not carry
    // over.
    void again() {
        TearDown();
        SetUp();
    }
    static void ballAt(int32_t x, int32_t z) {
        Ball.pos[0] = x;
        Ball.pos[2] = z;
    }
    // Advances the clock by one tick and runs the linesmen alone; no other rules task moves on
    // here.
    static void step() {
        GameTime.frameTicks = 1;
        ++GameTime.ticks;
        LINESMAN_control();
    }
    static P dest(int32_t i) { return point(_ACTOR_getPrimaryDest__X(LinesMan[i].actor)); }
    static constexpr int32_t X = 1776 + 48;  // halfWidth + 48
};

// Signals are read straight after the event, with no step in between, so the event handler itself
// must have set them. With event 81 and the ball at x 500, linesman 1 gets signal 2 while linesman
// 0 keeps following with 1.
TEST_F(LinesmanFixture, SignalsFollowTheEventTheBallsSideAndTheDefendingEnd) {
    struct Row {
        const char *what;
        int32_t event, ballX;
        bool offside, lastMan, swapEnds;
        int32_t signal0, signal1;
    } rows[] = {
        {"throw-in on the +x side", 81, 500, false, false, false, 1, 2},
        {"a ball on x = 0 is on neither side", 81, 0, false, false, false, 1, 1},
        {"corner on the -x side", 82, -500, false, false, false, 6, 1},
        {"goal kick on the -x side", 83, -500, false, false, false, 5, 1},
        {"offside: the linesman on the defending end follows play", 8, 0, true, true, false, 1, 3},
        {"offside positions", 73, 0, true, true, false, 1, 4},
        {"the second half swaps the ends they watch", 8, 0, true, true, true, 3, 1},
        {"no last man: both keep following play", 8, 0, true, false, false, 1, 1},
        {"a restart being placed", 19, 0, false, false, false, 0, 0},
        {"a foul", 4, 0, false, false, false, 8, 8},
        {"back in play", 0, 0, false, false, false, 1, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        again();
        ballAt(r.ballX, 0);
        if (r.swapEnds) Team[0].end = 1, Team[1].end = 0;
        // Possession by side 1 makes side 0 the defender, so Team[0].lastMan is the one that
        // counts. With side 0 at end 0 linesman 1 signals; with the ends swapped it is linesman 0.
        if (r.offside) Ball.possessor = player(1, 9);  // side 0 defends
        if (r.lastMan) Team[0].lastMan = player(0, 2);
        EVENTMGR_sendEvent(r.event, nullptr);
        EXPECT_EQ(LinesMan[0].signal, r.signal0);
        EXPECT_EQ(LinesMan[1].signal, r.signal1);
    }
}

// The ball's z is cut off at the halfway line: linesman 0 goes to max(z, 0) and linesman 1 to
// min(z, 0). The ball's x of 300 has no effect, since both stay on their own touchline.
TEST_F(LinesmanFixture, FollowingPlayEachKeepsLevelWithTheBallInTheHalfHeWatches) {
    struct Row {
        int32_t ballZ;
        P dest0, dest1;
    } rows[] = {
        {0, {-X, 0, 0}, {X, 0, 0}},         // on the halfway line: both wait there
        {1000, {-X, 0, 1000}, {X, 0, 0}},   // linesman 0 watches the +z half
        {-700, {-X, 0, 0}, {X, 0, -700}},
    };
    for (const Row &r : rows) {
        ballAt(300, r.ballZ);
        EVENTMGR_sendEvent(0, nullptr);
        step();
        EXPECT_EQ(dest(0), r.dest0) << r.ballZ;
        EXPECT_EQ(dest(1), r.dest1) << r.ballZ;
    }
}

// A throw-in at z 1000 puts linesman 0 at 1000 + 192 and linesman 1 at 1000 - 520; at z -1000 the
// two offsets change places with opposite signs. The corner at 300 puts both at 300 - 192 = 108.
TEST_F(LinesmanFixture, ARestartBeingPlacedSendsEachToHisRestartSpot) {
    struct Row {
        int32_t state, restartZ;
        int32_t z0, z1;
    } rows[] = {
        {GAMESTATE_THROWIN, -1000, -480, -1192},
        {GAMESTATE_THROWIN, 1000, 1192, 480},
        {GAMESTATE_CORNER, 300, 108, 108},
        {GAMESTATE_GOALKICK, 0, 1896, -1896},  // not a set piece along the line: the out-of-play spots
    };
    for (const Row &r : rows) {
        Game.state = r.state;
        Ball.restartPos[2] = r.restartZ;
        EVENTMGR_sendEvent(19, nullptr);
        // Puts the actors on their destinations at once, so positions can be checked without
        // running any movement.
        LINESMAN_blipToDest();
        EXPECT_EQ(LinesMan[0].actor->pos[2], r.z0) << r.state << " " << r.restartZ;
        EXPECT_EQ(LinesMan[1].actor->pos[2], r.z1) << r.state << " " << r.restartZ;
        EXPECT_EQ(LinesMan[1].actor->pos[0], X);
    }
}

TEST_F(LinesmanFixture, AfterOffsidePositionsTheFlagGoesUpOnceAndHeFollowsPlayAtOnce) {
    Ball.possessor = player(1, 9);
    Team[0].lastMan = player(0, 2);
    ballAt(0, 1000);
    const P before = dest(1);
    EVENTMGR_sendEvent(73, nullptr);
    step();
    EXPECT_EQ(LinesMan[1].signal, LINESIGNAL_FOLLOW);
    EXPECT_EQ(LinesMan[1].signalShown, 1);
    EXPECT_EQ(dest(1), before);  // not moved on in the tick the flag went up
    step();
    EXPECT_EQ(dest(1), (P{X, 0, 0}));
    // Nothing at all while a script controls the match.
    Game.flags |= GAMEFLAG_SCRIPT;
    // Event 4 gave both linesmen signal 8 in the signal table; under the script flag the step
    // shows no flag and leaves the destination alone.
    EVENTMGR_sendEvent(4, nullptr);
    step();
    EXPECT_EQ(LinesMan[1].signalShown, 0);
    EXPECT_EQ(dest(1), (P{X, 0, 0}));
}

}  // namespace
