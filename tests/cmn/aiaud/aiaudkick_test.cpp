/*
 * Checks which line the commentary speaks after a kick, and when. Each case rebuilds the match,
 * places the kicker, sets the ball's flight and forecast landing point, and then plays a small
 * script in which event 106 reports the kick. Some kinds are spoken in the same tick; others arm a
 * callback that judges the flight a number of ticks later, so the forecast has to be in place
 * before the script starts. An expected row begins with the tick of the line, followed by "speak"
 * and the phrase number; an empty list means silence.
 */
#include "cmn/src/aiaud/aiaudkick.h"

#include <functional>

#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::Open;
using opentest::Rows;

class Kick : public Open {
protected:
    void SetUp() override {
        Open::SetUp();
        Ball.peakHeight = 300;
    }
    // The ball left the kicker's foot and flies on its own.
    static void flight(int32_t kicker) {
        Ball.lastKicker = p(kicker);
        Ball.possessor = nullptr;
    }
};

TEST_F(Kick, KindsCommentedAtOnce) {
    struct Case {
        const char *what;
        int32_t kind;
        Rows rows;
        bool armed;
    } cases[] = {
        {"0x10 in the attacking half, even with the header bit", 0x18, {"1 speak 2469 0 1"}, false},
        {"0x20 in the attacking half", 0x20, {"1 speak 2471 0 1"}, false},
        {"0x800: a flick, kept as a header", 0x800, {"1 speak 2460 0 1"}, false},
        {"a cross from the attacking half waits 6 ticks", 0x4, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        place(9, 1300, 500);
        // With a carrier on the ball the delayed check cannot finish during the script, so an
        // armed callback is still there to be seen.
        Ball.possessor = p(9);  // the checks are not due
        expectRows("at 1 event 106 player=p9 w2=" + std::to_string(c.kind), c.rows);
        EXPECT_EQ(AiAudio.kickCallback != nullptr, c.armed);
        EXPECT_EQ(AiAudio.kicker, p(9));
        EXPECT_EQ(AiAudio.kickPos[2], 500);
    }
    // Reads what the last row of the table left behind, so the cross has to stay last.
    EXPECT_EQ(AiAudio.kickDelay, 6u);
    // The flick is kept as kind 8; forecast out, it is not commented.
    matchFixture();
    place(9, 1300, 500);
    forecastOut();
    expectRows("at 1 event 106 player=p9 w2=0x800", {});
    EXPECT_EQ(AiAudio.kickType, 8u);
    EXPECT_EQ(AiAudio.kickFlagB, 1u);
    EXPECT_EQ(ConMan.ballAction, 1);
}

TEST_F(Kick, HeaderSequenceAfter31Ticks) {
    // Style 2 recorded before two headers 98 ticks apart: the second is
    // phase 3 (2467); with style 1 it is phase 4 (2462).  The first check of
    // each says the plain lines (2464 forward, 2463 for style 1).
    struct Case {
        int32_t styleEvent;
        int32_t secondAt;
        Rows rows;
        int32_t phase;
    } cases[] = {
        {100, 100, {"22 speak 2464 0 1", "120 speak 2467 0 1"}, 3},
        {99, 100, {"22 speak 2463 0 1", "120 speak 2462 0 1"}, 4},
        {100, 32, {"22 speak 2464 0 1"}, 0},  // 30 ticks: no phase
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondAt);
        matchFixture();
        Ball.peakHeight = 300;
        place(9, 0, 500);
        flight(9);
        landAt(0, 1700);
        const std::string at = std::to_string(c.secondAt);
        // The speech-done at 23 ends the line spoken at 22; without it the announcer would still
        // be busy when the second header is judged.
        expectRows("at 1 event " + std::to_string(c.styleEvent) + "\nat 2 event 106 player=p9 w2=8\n" +
                       "at 23 speech-done\nat " + at + " event 106 player=p9 w2=8\nend 130",
                   c.rows);
        EXPECT_EQ(AiAudio.kickPhase, c.phase);
    }
    // A low ball or one going back is not a header worth a line.
    matchFixture();
    place(9, 0, 500);
    flight(9);
    landAt(0, 1700);
    // Only the peak height differs from the cases above, so the silence comes from the low ball
    // alone.
    Ball.peakHeight = 103;
    expectRows("at 2 event 106 player=p9 w2=8\nend 30", {});
}

TEST_F(Kick, GoalKickLandingZones) {
    // The short band is 1280 deep at the +z end and 1440 at the -z end: a
    // kick coming down 1,300 from its own goal line is short only from -z.
    struct Case {
        const char *what;
        int32_t keeper, x, z;
        bool out;
        Rows rows;
    } cases[] = {
        {"-z end, 1,300 out: short", 0, 0, -1340, false, {"46 speak 2520 0 1"}},
        {"+z end, 1,300 out: not short", 11, 0, 1340, false, {"46 speak 2522 0 1"}},
        {"-z end, short and wide", 0, 1500, -1340, false, {"46 speak 2525 0 1"}},
        {"-z end, own half, wide", 0, 1500, -800, false, {"46 speak 2523 0 1"}},
        {"beyond halfway, wide", 0, 1500, 300, false, {"46 speak 2524 0 1"}},
        {"+z end beyond halfway, wide", 11, -1500, -300, false, {"46 speak 2524 0 1"}},
        {"out behind its own goal line", 0, 0, -2700, true, {"46 speak 2518 0 1"}},
        {"+z end, out behind its own goal line", 11, 0, 2700, true, {"46 speak 2518 0 1"}},
        {"out over a touch line", 0, 1700, 0, true, {"46 speak 2519 0 1"}},
        {"out, but landing inside", 0, 0, 0, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        ConMan.ballAction = 8;
        flight(c.keeper);
        landAt(c.x, c.z);
        // Comes after the landing point is set. Being out is not enough for a line: the landing
        // point also has to lie outside, as the last row shows with a landing at 0, 0.
        if (c.out) forecastOut();
        expectRows("at 1 event 106 player=p" + std::to_string(c.keeper) + "\nend 50", c.rows);
    }
    // Beyond halfway and central: 2522 about 40 % of the time, else 2517.
    int32_t near = 0, far = 0;
    // Fixed seeds make the choice repeatable. At 40 % the 40 runs should give about 16 near and 24
    // far, so the limits below leave wide room and only catch a choice that has become one-sided.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        matchFixture();
        ConMan.ballAction = 8;
        flight(0);
        landAt(0, 300);
        const std::vector<int32_t> s =
            spoken(play("seed " + std::to_string(seed) + "\nat 1 event 106 player=p0\nend 50"));
        // An assertion rather than an expectation, because the next statement reads the first
        // element.
        ASSERT_EQ(s.size(), 1u);
        (s[0] == 2522 ? near : far) += 1;
        EXPECT_TRUE(s[0] == 2522 || s[0] == 2517);
    }
    EXPECT_GT(near, 5);
    EXPECT_GT(far, 12);
}

TEST_F(Kick, ClearanceBands) {
    struct Case {
        const char *what;
        int32_t kicker, x, z, landZ, action;
        Rows rows;
        int32_t actionAfter;
    } cases[] = {
        {"off the line, central, band 1120", 1, 0, -2600, -1000, 0, {"46 speak 1576 0 1"}, 7},
        {"from the box, band 800", 1, 600, -2300, -700, 0, {"46 speak 1575 0 1"}, 7},
        {"from deep, band 400", 1, 1300, -2000, -300, 0, {"46 speak 1574 0 1"}, 7},
        {"from deep, short of band 400", 1, 1300, -2000, -600, 0, {}, 0},
        {"a free kick is no clearance", 1, 1300, -2000, -300, 3, {}, 3},
        {"the keeper's long ball", 0, 0, -2640, -300, 0, {"46 speak 2288 0 1"}, 7},
        {"the keeper's goal kick is a goal kick", 0, 0, -2640, 500, 8, {"46 speak 2524 0 1"}, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        Ball.peakHeight = 300;
        place(c.kicker, c.x, c.z);
        // The ball is put where the kicker stands, so the kick starts from the position under
        // test.
        Ball.pos[0] = c.x;
        Ball.pos[2] = c.z;
        place(12, c.x + 200, c.z);  // an opponent closing in
        ConMan.ballAction = c.action;
        flight(c.kicker);
        // A goal kick lands wide at x 1500, which selects 2524; the clearances land in the centre.
        landAt(c.action == 8 ? 1500 : 0, c.landZ);
        CONMAN_initMatch();
        // Set again after CONMAN_initMatch, so that the kick sees the row's action whatever that
        // call does to it.
        ConMan.ballAction = c.action;
        expectRows("at 1 event 106 player=p" + std::to_string(c.kicker) + "\nend 50", c.rows);
        EXPECT_EQ(ConMan.ballAction, c.actionAfter);
    }
}

TEST_F(Kick, CrossConditions) {
    struct Case {
        const char *what;
        std::function<void()> change;
        Rows rows;
    } cases[] = {
        {"a cross from the flank", [] {}, {"7 speak 2676 0 1"}},
        {"from further out", [this] { place(9, 1300, 700); }, {"7 speak 2675 0 1"}},
        {"from a corner", [] { ConMan.ballAction = 2; }, {}},
        {"from a throw-in", [] { ConMan.ballAction = 5; }, {}},
        {"landing short of the goal line band", [] { landAt(0, 2500); }, {}},
        {"a ball along the ground", [] { Ball.peakHeight = 15; }, {}},
        {"from inside the box", [this] { place(9, 900, 2300); }, {}},
        {"touched by another player since", [] { Ball.lastKicker = cmt::player(14); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        Ball.peakHeight = 300;
        place(9, 1300, 2300);
        flight(9);
        landAt(0, 2600);
        // Runs last, so that it overrides the good cross set up just above.
        c.change();
        expectRows("at 1 event 106 player=p9 w2=4\nend 10", c.rows);
    }
    // Never while a phrase plays or is queued.
    matchFixture();
    Ball.peakHeight = 300;
    place(9, 1300, 2300);
    flight(9);
    landAt(0, 2600);
    // Event 95 starts a line at 0 and no speech-done follows, so the check at 7 finds the
    // announcer busy and drops the cross.
    expectRows("at 0 event 95\nat 1 event 106 player=p9 w2=4\nend 10", {"0 speak 2664 0 1"});
}

TEST_F(Kick, DistanceNeedsTheKickersFlight) {
    matchFixture();
    place(9, 100, 500);
    AiAUDIOGEN_startKick(p(9), 0);
    // Filled with ones so that the zeros expected below must have been written by the call.
    int32_t d[4] = {1, 1, 1, 1};
    landAt(400, 1300);
    AiAUDIO_getKickDistance(d);
    EXPECT_EQ(std::vector<int32_t>(d, d + 4), std::vector<int32_t>({0, 0, 0, 0})) << "last kicked by nobody";
    Ball.lastKicker = p(9);
    AiAUDIO_getKickDistance(d);
    // From (100, 500) to (400, 1300) is 300 across and 800 along. The distance is the longer part
    // plus half the shorter, 800 + 150 = 950, followed by the two parts.
    EXPECT_EQ(std::vector<int32_t>(d, d + 4), std::vector<int32_t>({800 + 150, 300, 800, 0}));
    // In state 8 the distance is 0 even though the kicker and landing point still hold, and the
    // check reports 1.
    Game.state = 8;
    AiAUDIO_getKickDistance(d);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(AiAUDIOGEN_checkKick(), 1);
}

}  // namespace
