// The computer's aggressive tackle: its gates, with the one draw it makes.
#include <gtest/gtest.h>

#include <functional>

#include "cmn/src/ai/ptact/aggressive.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

class AggressiveTackle : public MatchFixture {
protected:
    PLAYER *carrier = nullptr, *tackler = nullptr;
    void SetUp() override {
        MatchFixture::SetUp();
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) place(player(side, i), 100 * i - 500, -2000);
        carrier = player(0, 9);
        tackler = player(1, 5);
        place(carrier, 0, 1000);
        place(player(0, 10), 300, 1500);  // an attacker ahead of the ball
        place(tackler, 0, 1120);         // goal-side, 120 from the ball
        Ball.possessor = carrier;
        ballAt(0, 1000);
        secondHalf(0);  // half the match gone
        GameTime.ticks = 1000;
        gCPUprevAggressiveTackleTime = 0;
    }
    // The clock secs into the second half of a match of two 100-second
    // periods (the period clock restarts, the match's seconds run on).
    static void secondHalf(uint32_t secs) {
        GameTime.periodSecs = 100;
        GameTime.clockSecs = secs;
        GameTime.matchSecs = 100 + secs;
    }
    // Seeds the generator so that the tackle's draw satisfies want.
    static void drawWhere(const std::function<bool(int32_t)> &want) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            seedsimrand(seed);
            if (want(AIMATH_randNumInRange(0, 100))) {
                seedsimrand(seed);
                return;
            }
        }
        FAIL() << "no seed";
    }
};

TEST_F(AggressiveTackle, Gates) {
    const struct {
        const char *what;
        std::function<void()> setup;
        int32_t expect;
    } cases[] = {
        {"the plain case tackles", [] {}, 1},
        {"90 ticks after the last, whichever side", [] { gCPUprevAggressiveTackleTime = 911; }, 0},
        {"one booking before 0.7", [] { AIstats.team[1].bookings = 1; }, 0},
        {"one booking after 0.7", [] { AIstats.team[1].bookings = 1, secondHalf(50); }, 1},
        {"two bookings never", [] { AIstats.team[1].bookings = 2, secondHalf(90); }, 0},
        {"a yellow-carded nearest defender never", [this] { tackler->stats->flags |= STATSFLAG_YELLOW; }, 0},
        {"before 0.3 of the match", [] { GameTime.clockSecs = GameTime.matchSecs = 50; }, 0},
        {"a human defending side", [] { Team[1].humanCount = 1; }, 0},
        {"a ball in the air", [] { Ball.pos[1] = 17; }, 0},
        {"too far from the ball", [this] { place(tackler, 0, 1200); }, 0},
    };
    for (const auto &c : cases) {
        TearDown();  // a fresh match for each case
        SetUp();
        c.setup();
        drawWhere([](int32_t r) { return r >= 80; });
        EXPECT_EQ(TACTIC_considerAggressiveTackle(), c.expect) << c.what;
        if (c.expect) {
            EXPECT_EQ(tackler->task, 34) << c.what;
            EXPECT_EQ(gCPUprevAggressiveTackleTime, 1000) << c.what;
        }
    }
}

TEST_F(AggressiveTackle, DrawBelow80NeverTackles) {
    drawWhere([](int32_t r) { return r < 80; });
    EXPECT_EQ(TACTIC_considerAggressiveTackle(), 0);
}

TEST_F(AggressiveTackle, TwoTacklesNinetyTicksApartAcrossSides) {
    drawWhere([](int32_t r) { return r >= 80; });
    ASSERT_EQ(TACTIC_considerAggressiveTackle(), 1);
    // The other side now has the ball, mirrored, 89 ticks later.
    Ball.possessor = player(1, 9);
    place(player(1, 9), 0, -1000);
    place(player(0, 5), 0, -1120);
    place(player(1, 10), 300, -1500);
    ballAt(0, -1000);
    for (int32_t gap : {89, 90}) {
        GameTime.ticks = 1000 + gap;
        drawWhere([](int32_t r) { return r >= 80; });
        EXPECT_EQ(TACTIC_considerAggressiveTackle(), gap >= 90 ? 1 : 0) << gap;
    }
}

TEST_F(AggressiveTackle, CountsPlayersNearerTheAttackedGoalLine) {
    int32_t defenders = 0, attackers = 0;
    TACTIC_getNumDefAttRough(carrier, Ball.pos, &defenders, &attackers);
    EXPECT_EQ(defenders, 1);  // the tackler; the keeper (slot 0) never counts
    EXPECT_EQ(attackers, 1);
}

}  // namespace
