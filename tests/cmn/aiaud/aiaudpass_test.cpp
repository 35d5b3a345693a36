#include "cmn/src/aiaud/aiaudpass.h"

#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::Open;
using opentest::Rows;

// A pass: the kick (event 106) at tick 1, the receiver has the ball at 2.
class Pass : public Open {
protected:
    struct SPOT {
        int32_t player, x, z;
    };
    // Side 1's outfield players stand out of the way on the far flank.
    void clearOpponents() {
        for (int32_t i = 12; i < 22; ++i) place(i, 1600, -2400 + 160 * (i - 12));
    }
    Rows pass(const SPOT &from, const SPOT &to, int32_t kind, int32_t prevAction = 0) {
        place(from.player, from.x, from.z);
        place(to.player, to.x, to.z);
        Ball.lastPossessor = p(from.player);
        ConMan.prevBallAction = prevAction;
        const cmt::RESULT r = play("at 1 event 106 player=p" + std::to_string(from.player) + " w2=" +
                                   std::to_string(kind) + "\nat 2 set Ball.possessor p" + std::to_string(to.player) +
                                   "\nend 3");
        EXPECT_EQ(r.error, "");
        return r.rows;
    }
};

TEST_F(Pass, OwnTeamRules) {
    struct Case {
        const char *what;
        SPOT from, to;
        int32_t kind, prev;
        bool backPass;
        Rows rows;
    } cases[] = {
        {"a pass under 81 units", {5, 0, 0}, {6, 50, 20}, 2, 0, false, {}},
        {"a back pass to the keeper", {5, 0, -1200}, {0, 0, -2640}, 2, 0, true, {"2 speak 2545 0 1"}},
        {"the keeper's long ball along the pitch", {0, 0, -2640}, {7, 0, -900}, 0x200, 0, false, {"2 speak 2301 0 1"}},
        {"the keeper's long ball across", {0, 0, -2640}, {7, 1600, -2200}, 0x200, 0, false, {"2 speak 2299 0 1"}},
        {"the keeper's short ball", {0, 0, -2640}, {7, 0, -2200}, 0x200, 0, false, {}},
        {"the keeper's kick without the bit", {0, 0, -2640}, {7, 0, -900}, 0, 0, false, {}},
        {"a corner into the box", {9, 1600, 2600}, {8, 200, 2300}, 0, 2, false, {"2 speak 2509 0 1"}},
        {"a throw-in into the box", {9, 1680, 2000}, {8, 200, 2300}, 0, 5, false, {"2 speak 2536 0 1"}},
        {"a long ball from defence", {5, 0, -1500}, {8, 0, 100}, 0, 0, false, {"2 speak 2554 0 1"}},
        {"a forward kind-2 pass of 1,119", {5, 0, 0}, {8, 0, 1119}, 2, 0, false, {"2 speak 2556 0 1"}},
        {"a forward kind-2 pass of 1,600", {5, 0, -800}, {8, 0, 800}, 2, 0, false, {"2 speak 2558 0 1"}},
        {"a long ball into the attacking third, unmarked", {5, 0, 0}, {8, 0, 1600}, 2, 0, false,
         {"2 speak 2561 0 1"}},
        {"a switch of play", {5, -800, 0}, {8, 800, 100}, 2, 0, false, {"2 speak 2568 0 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        clearOpponents();
        Team[0].backPass = c.backPass;
        CONMAN_initMatch();
        const Rows rows = pass(c.from, c.to, c.kind, c.prev);
        EXPECT_EQ(rows, c.rows) << cmt::difference(rows, c.rows);
        EXPECT_EQ(AiAudio.kicker, nullptr);
    }
    // The corner into the box: its mark and the passer's points.
    matchFixture();
    CONMAN_initMatch();
    pass({9, 1600, 2600}, {8, 200, 2300}, 0, 2);
    EXPECT_EQ(AiAudio.passChainTimes[4], 2u);
    EXPECT_EQ(ConMan.perf[0][9].attack, 3);
}

TEST_F(Pass, RoughChanceCanGoBelowZero) {
    // A forward kind-2 pass of 1,200: graded 2559 only when the rough chance
    // is exactly 0.  An opponent near the receiver (chance 1) and then one
    // within 48 in front of the passer (minus 2) make -1, which counts as
    // a safe pass (2556); in the other order the walk stops at 0.
    struct Case {
        SPOT first, second;
        int32_t chance;
        Rows rows;
    } cases[] = {
        {{12, 0, 1100}, {13, 0, 20}, -1, {"2 speak 2556 0 1"}},
        {{12, 0, 20}, {13, 0, 1100}, 0, {"2 speak 2559 0 1"}},
        {{12, 1600, 0}, {13, 1600, 400}, 2, {"2 speak 2556 0 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chance);
        matchFixture();
        clearOpponents();
        place(c.first.player, c.first.x, c.first.z);
        place(c.second.player, c.second.x, c.second.z);
        place(5, 0, 0);
        place(8, 0, 1200);
        EXPECT_EQ(PASS_getRoughChance(p(5), p(8), nullptr), c.chance);
        const Rows rows = pass({5, 0, 0}, {8, 0, 1200}, 2);
        EXPECT_EQ(rows, c.rows) << cmt::difference(rows, c.rows);
    }
}

TEST_F(Pass, InterceptionRules) {
    // Side 0's p5 passes from deep in the other half; side 1's p15 cuts it
    // out near side 0's goal-side of the pitch.
    struct Case {
        const char *what;
        SPOT from, to, mate;
        int32_t kind, prev;
        Rows rows;
    } cases[] = {
        // The bearing to the team-mate 91 units off the pass: cut out.
        {"a pass toward a team-mate cut out", {5, 0, 0}, {15, 0, 800}, {9, 1000, 1600}, 2, 0, {"2 speak 1580 0 1"}},
        // 43 degrees off: not that pass; a plain midfield interception.
        {"an interception in midfield", {5, 0, 0}, {15, 0, 800}, {9, 1500, 1600}, 2, 0, {"2 speak 1591 0 1"}},
        // Both bearings near the half turn, on one side of it: cut out.
        {"near the half turn, one side", {5, 0, 2400}, {15, -40, -1000}, {9, -40, 1100}, 2, 0,
         {"2 speak 1580 0 1", "2 crowd 22"}},
        // Either side of the half turn: the difference is not wrapped, so
        // they count as far apart.
        {"either side of the half turn", {5, 0, 2400}, {15, -40, -1000}, {9, 40, 1100}, 2, 0,
         {"2 speak 1588 0 1", "2 crowd 22"}},
        {"a throw-in won", {5, 0, 0}, {15, 0, 800}, {9, 1500, 1600}, 0, 5, {"2 speak 2528 0 1"}},
        {"a short ball nicked", {5, 0, 0}, {15, 0, 60}, {9, 1500, 1600}, 2, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        clearOpponents();
        for (int32_t i = 1; i < 11; ++i) place(i, -1600, -2400 + 100 * i);
        place(c.mate.player, c.mate.x, c.mate.z);
        AiAudio.passChainTimes[2] = 5;
        const Rows rows = pass(c.from, c.to, c.kind, c.prev);
        EXPECT_EQ(rows, c.rows) << cmt::difference(rows, c.rows);
        EXPECT_EQ(AiAudio.passChainTimes[2], 0u) << "an interception clears the marks";
    }
}

}  // namespace
