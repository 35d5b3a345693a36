// Defender counts, the breakaway lanes and the run makers on placed
// scenarios; side 0 attacks the goal at +z (G = 2760).
#include "cmn/src/ai/ptact/breakaway.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmn/src/ai/spatial/airun.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/tact/airun.h"
#include "tests/cmn/ai/ptact/tacticscenario.h"
#include "tests/cmn/calllogview.h"

namespace {

class Breakaway : public TacticScenario {
protected:
    PLAYER *carrier = player(0, 9);
};

TEST_F(Breakaway, DefenderCounts) {
    // The carrier at (0, cz) with the keeper at (0, kz) and one defender.
    // With the keeper at 2700 his point Q is (0, 2400).
    struct Case {
        const char *name;
        int32_t cz, kz, dx, dz;
        bool keeper;
        int32_t exact, rough;
    } cases[] = {
        // The keeper farther from goal than the carrier: nobody counts.
        {"keeper passed", 2000, 1500, 150, 2300, false, 0, 1},
        // 1760 from goal: a defender 500 wide and 1029 from Q counts by the
        // first rule (1229 < e = 1900), though not within 400 across.
        {"far from goal: the first rule", 500, 2700, 500, 1500, true, 1, 1},
        // 1060 from goal the first rule is off, and 500 across is too wide.
        {"near goal: too wide for the second", 1700, 2700, 500, 2300, true, 0, 1},
        {"near goal: 150 across and deeper", 1700, 2700, 150, 2300, true, 1, 1},
        // Behind the touch point by more than 50.
        {"near goal: behind the carrier", 1700, 2700, 150, 1600, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        scenario(carrier, {{0, 9, 0, c.cz, 0}, {1, 0, 0, c.kz, 0}, {1, 4, c.dx, c.dz, 0}});
        DISTANGLE record{};
        int32_t count = -1;
        const int32_t *P = PLAYER_position(carrier);
        EXPECT_EQ(TACTIC_getNumDefenderToNetExact(carrier, P, &record, &count), c.keeper ? player(1, 0) : nullptr);
        EXPECT_EQ(count, c.exact);
        EXPECT_EQ(record.dist, 2760 - c.cz);
        EXPECT_EQ(record.angle, 0);
        EXPECT_EQ(TACTIC_getNumDefenderToNetRough(carrier, P, &record, &count), c.keeper ? player(1, 0) : nullptr);
        EXPECT_EQ(count, c.rough);
    }
}

TEST_F(Breakaway, EndLineCount) {
    // Within |G - z| + 800 = 1800 (rough) of (0, 2760).
    scenario(carrier, {{0, 9, 0, 1760, 0}, {1, 4, 0, 961, 0}, {1, 5, 0, 960, 0}, {1, 0, 0, 2700, 0}});
    const int32_t *P = PLAYER_position(carrier);
    EXPECT_EQ(TACTIC_getNumDefenderToEndline(carrier, P), 1);
}

TEST_F(Breakaway, LaneWidths) {
    // A defender 6 across for every 7 along the lane: inside the lane of
    // width 8.0 (half-width 8/8 of the length), outside that of 10.0 (8/10),
    // which is the lane from inside a penalty area.  A keeper in the lane is
    // handed back, never counted.
    struct Case {
        const char *name;
        int32_t cz, dx, dz;
        int32_t open, count;
    } cases[] = {
        {"outside the box: width 8.0", 1000, 600, 1700, 0, 1},
        {"inside the box: width 10.0", 2000, 300, 2350, 1, 0},
        {"nobody in the lane", 1000, 1500, 1100, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        scenario(carrier, {{0, 9, 0, c.cz, 0}, {1, 0, 0, 2650, 0}, {1, 4, c.dx, c.dz, 0}});
        PLAYER *keeper = nullptr;
        int32_t count = 0;
        EXPECT_EQ(TACTIC_breakAwayPosAndNumDefender(&Team[0], PLAYER_position(carrier), &keeper, &count), c.open);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(keeper, player(1, 0));
    }
}

TEST_F(Breakaway, OpenShotAndTheCachedBreakaway) {
    // From (0, 1000): a defender 600 wide at 1700 closes the breakaway lane
    // but not the shooting lane; one on the line closes both.  The keeper is
    // handed back by either.
    struct Case {
        const char *name;
        int32_t dx, dz;
        int32_t breakaway, openShot;
    } cases[] = {
        {"wide of the shot", 600, 1700, 0, 1},
        {"on the line", 0, 1700, 0, 0},
        {"nobody near", 1500, 1100, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        scenario(carrier, {{0, 9, 0, 1000, 0}, {1, 0, 0, 2650, 0}, {1, 4, c.dx, c.dz, 0}});
        const int32_t *P = PLAYER_position(carrier);
        PLAYER *keeper = nullptr;
        EXPECT_EQ(TACTIC_openShot(&Team[0], P, &keeper), c.openShot);
        EXPECT_EQ(keeper, player(1, 0));
        keeper = nullptr;
        gUpdatedFrame = -1;  // no decision this tick: the lane test
        EXPECT_EQ(TACTIC_breakAwayPos(&Team[0], P, &keeper), c.breakaway);
        EXPECT_EQ(keeper, player(1, 0));
    }
    // In the tick of a decision the decision's flag is answered, whatever
    // the lane holds.
    TACTIC_initFindOption(carrier);
    ASSERT_EQ(gUpdatedFrame, GAMETIME_getTimer());
    for (int32_t flag : {0, 1}) {
        gIsBreakAway = flag;
        PLAYER *keeper = nullptr;
        EXPECT_EQ(TACTIC_breakAwayPos(&Team[0], PLAYER_position(carrier), &keeper), flag);
        EXPECT_EQ(keeper, nullptr) << "no lane test";
    }
}

TEST_F(Breakaway, ThroughOnGoal) {
    // Side 0 attacks the goal at +z, side 1 the one at -z; everyone else
    // parked at the far end.
    struct Case {
        const char *name;
        int32_t side, z, keeperZ;
        int32_t possessor;  // 0 nobody, 1 the player, 2 a team-mate
        int32_t expected;
    } cases[] = {
        {"nobody nearer the goal", 0, 1500, 1000, 0, 1},
        {"the keeper on his line", 0, 1500, 2700, 0, 0},
        {"level with the keeper", 0, 1500, 1500, 0, 1},
        {"in his own half", 0, -500, -1000, 0, 0},
        {"he has the ball", 0, 1500, 1000, 1, 1},
        {"a team-mate has the ball", 0, 1500, 1000, 2, 0},
        {"toward -z", 1, -1500, -1000, 0, 1},
        {"toward -z, the keeper on his line", 1, -1500, -2700, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(c.side == 0 ? -1 : 1);
        PLAYER *runner = player(c.side, 9);
        place(runner, 100, c.z);
        place(player(1 - c.side, 0), 100, c.keeperZ);
        Ball.possessor = c.possessor == 1 ? runner : c.possessor == 2 ? player(c.side, 5) : nullptr;
        DISTANGLE record{};
        EXPECT_EQ(TACTIC_onBreakAway(runner, &record), c.expected);
        if (c.possessor != 2 && c.z * (c.side == 0 ? 1 : -1) > 0) {
            EXPECT_EQ(record.dx, -100);
            EXPECT_EQ(record.dz, (c.side == 0 ? 2760 : -2760) - c.z);
        }
    }
}

TEST_F(Breakaway, NoRunOfAnEmptyPatternIsMade) {
    gNumRuns = 3;  // three patterns without places or conditions
    scenario(carrier, {{0, 9, 0, 0, 0}});
    TACTIC_checkRuns(carrier);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) EXPECT_NE(player(0, i)->task, TASK_ATTACKRUN) << i;
    gNumRuns = 0;
}

// The possessor just behind halfway, two forwards level behind the offside
// line the last man draws at 300 (at -300 for the mirrored side), the rest of
// the defence at 850.
TEST_F(Breakaway, ThroughPassRunsAreTheSameForEitherEnd) {
    int32_t sent[2][3];
    for (int32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const int32_t s = side == 0 ? 1 : -1;  // the mirror: x and z negated
        park(-s);
        PLAYER *possessor = player(side, 9);
        const int32_t other = 1 - side;
        scenario(possessor, {{side, 9, 0, -100 * s, 0},
                             {side, 8, -500 * s, 250 * s, 0},
                             {side, 10, 450 * s, 250 * s, 0},
                             {side, 7, 0, 400 * s, 0},  // beyond the line: left out
                             {other, 0, 0, 2600 * s, 0},
                             {other, 1, -700 * s, 850 * s, 0},
                             {other, 2, -250 * s, 300 * s, 0},
                             {other, 3, 250 * s, 850 * s, 0},
                             {other, 4, 700 * s, 850 * s, 0}});
        Team[other].lastMan = player(other, 2);
        // Both forwards qualify; the later in roster order is sent, to 2/3
        // of the way to the corner of his region nearest the goal.
        int32_t v[3];
        SPATIAL_getClosestToNetVertexCoord(v, player(side, 10));
        const int32_t px = static_cast<int32_t>(0.6666667f * v[0]);
        const int32_t pz = static_cast<int32_t>(-100 * s + 0.6666667f * (v[2] + 100 * s));
        ASSERT_GT(std::abs(pz), 300);
        EXPECT_EQ(TACTIC_checkThroughPassRuns(possessor), 1);
        const PLAYER *runner = player(side, 10);
        EXPECT_EQ(runner->task, TASK_ATTACKRUN);
        EXPECT_EQ(runner->runRequest[RUNREQ_DEST], px);
        EXPECT_EQ(runner->runRequest[RUNREQ_DEST + 2], pz);
        sent[side][0] = px, sent[side][2] = pz;
        // The same forward already running is left out: the other goes.
        EXPECT_EQ(TACTIC_checkThroughPassRuns(possessor), 1);
        EXPECT_EQ(player(side, 8)->task, TASK_ATTACKRUN);
        player(side, 10)->task = 0;
        player(side, 8)->task = 0;
    }
    EXPECT_NEAR(sent[0][0], -sent[1][0], 1);
    EXPECT_NEAR(sent[0][2], -sent[1][2], 1);
}

}  // namespace
