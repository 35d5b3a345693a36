// Group standings: counting results, the table order with its tie-break
// passes, the ladder and the knock-out leg results.
#include "cmn/src/tm/tourn/tmgroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/tm/tourn/tourn.h"

namespace {

// One match written in slots, the positions inside the group, not in team ids. The last three
// fields default to 0, so {0, 1, 2, 0} is a plain 2-0 win of slot 0 over slot 1.
struct RESULT {
    uint8_t home, away;  // slots
    uint8_t homeGoals, awayGoals;
    uint8_t decidedBy = 0, homePens = 0, awayPens = 0;
};

struct GROUPFIXTURE {
    TMGROUP group;
    std::vector<SCHEDULE> fixtures;
    // The group is zeroed first and then filled: slot i gets team id 100 + i in both the id list
    // and its statistics, which have to agree for a fixture's team to be found.
    explicit GROUPFIXTURE(int32_t teams, std::vector<uint8_t> rules = {6, 1, 9, 11, 12}) {
        std::memset(&group, 0, sizeof group);
        group.id = 1;
        group.type = TMGT_LEAGUE;
        group.teamCount = static_cast<int8_t>(teams);
        for (int32_t i = 0; i < teams; i++) group.teamIds[i] = group.stats[i].teamId = static_cast<uint16_t>(100 + i);
        group.tiebreakerCount = static_cast<uint8_t>(rules.size());
        for (size_t i = 0; i < rules.size(); i++) group.tiebreakerRules[i] = rules[i];
        // 0xFF marks a leg pair as empty. Left at zero, the pairs would read as legs already
        // played 0-0.
        std::memset(group.resultPairs, 0xFF, sizeof group.resultPairs);
    }
    // Turns the slots into team ids, marks the fixture as played and has it counted at once. The
    // fixture is returned because counting can change its flags, which the Korean cases check.
    SCHEDULE count(const RESULT &r, uint16_t flags = 0) {
        SCHEDULE f;
        std::memset(&f, 0, sizeof f);
        f.homeTeam = group.teamIds[r.home];
        f.awayTeam = group.teamIds[r.away];
        f.homeGoals = r.homeGoals;
        f.awayGoals = r.awayGoals;
        f.homePens = r.homePens;
        f.awayPens = r.awayPens;
        // The shift binds tighter than the bitwise or, so decidedBy lands in its own bits beside
        // the caller's flags.
        f.flags = static_cast<uint16_t>(flags | SCHED_PLAYED | r.decidedBy << SCHED_DECIDEDSHIFT);
        TMGROUP_updateTeamStats(&group, &f);
        return f;
    }
    // Sorts the group in place and returns slots, not team ids, cut to the teams in use.
    std::vector<int32_t> table() {
        TMGROUP_sort(&group);
        return std::vector<int32_t>(group.tableOrder, group.tableOrder + group.teamCount);
    }
};

class Standings : public ::testing::Test {
protected:
    // Counting depends on the game mode in the global season, so a mode left by an earlier test
    // would change the points here.
    void SetUp() override { std::memset(&gSeason, 0, sizeof gSeason); }
};

TEST_F(Standings, ResultSequencesGiveTheTableOrder) {
    struct CASE {
        const char *name;
        int32_t teams;
        std::vector<uint8_t> rules;
        std::vector<RESULT> results;
        std::vector<int32_t> order;
    };
    const std::vector<uint8_t> league = {6, 1, 9, 11, 12};
    // In the second case slots 0, 1 and 2 have 3 points each. Slot 2 leads with a difference of
    // +4; slots 0 and 1 both have +1, and slot 1 goes ahead with 3 goals to 1.
    const CASE cases[] = {
        {"three level on points, goal difference and goals stay in slot order", 3, league,
         {{0, 1, 1, 0}, {1, 2, 1, 0}, {2, 0, 1, 0}}, {0, 1, 2}},
        {"goal difference, then goals scored", 4, league,
         {{0, 3, 1, 0}, {1, 3, 3, 2}, {2, 3, 4, 0}}, {2, 1, 0, 3}},
        {"an empty rule list orders by points alone", 4, {},
         {{0, 3, 1, 0}, {1, 3, 3, 2}, {2, 3, 4, 0}}, {0, 1, 2, 3}},
        {"codes 9, 11 and 12 change nothing", 3, {9, 11, 12},
         {{2, 0, 5, 0}, {1, 0, 1, 0}}, {1, 2, 0}},
        {"same points as the leader cannot go top on slot order", 3, league,
         {{1, 0, 1, 0}, {2, 0, 1, 0}}, {1, 2, 0}},
        {"the script's points are not used: a win is 3, two draws 2", 3, league,
         {{0, 2, 1, 1}, {0, 2, 0, 0}, {1, 2, 1, 0}}, {1, 0, 2}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        GROUPFIXTURE g(c.teams, c.rules);
        // A nonzero win value in the group must not reach the table: in the last case slot 1 leads
        // with 3 points for one win, ahead of two teams with 2.
        g.group.points[0] = 1;  // a script's win points
        for (const RESULT &r : c.results) g.count(r);
        EXPECT_EQ(g.table(), c.order);
    }
}

TEST_F(Standings, CountsPointsGoalsAndRuns) {
    GROUPFIXTURE g(2);
    // W, W, L, W for slot 0.
    g.count({0, 1, 2, 0});
    // Slot 0 is the away side here, so its goal has to be credited from the away column.
    g.count({1, 0, 0, 1});
    g.count({0, 1, 0, 3});
    g.count({1, 0, 1, 4});
    // These are references into the group, so the checks after the later draw read the updated
    // totals.
    const TMTEAMSTATS &a = g.group.stats[0], &b = g.group.stats[1];
    EXPECT_EQ(a.played, 4);
    EXPECT_EQ(a.points, 9);
    EXPECT_EQ(a.wins, 3);
    EXPECT_EQ(a.losses, 1);
    // 2 + 1 + 0 + 4 scored over the four matches, and 0 + 0 + 3 + 1 conceded.
    EXPECT_EQ(a.goalsFor, 7);
    EXPECT_EQ(a.goalsAgainst, 4);
    EXPECT_EQ(a.winningRun, 1);  // the win after the loss starts a new run
    EXPECT_EQ(a.losingRun, 0);
    EXPECT_EQ(b.losingRun, 1);
    EXPECT_EQ(b.winningRun, 0);
    g.count({0, 1, 1, 1});  // a draw leaves both runs
    EXPECT_EQ(a.winningRun, 1);
    EXPECT_EQ(a.draws, 1);
    EXPECT_EQ(a.points, 10);
}

TEST_F(Standings, KoreanDrawsAreSettledByHowTheyWereDecided) {
    gSeason.gameMode = TMMODE_KOREA;
    struct CASE {
        const char *name;
        uint8_t groupId;
        RESULT result;
        int32_t homePoints, awayPoints, played;
        bool winnerBit;
    };
    const CASE cases[] = {
        {"level without extra time or penalties: nothing counted", 1, {0, 1, 1, 1}, 0, 0, 0, false},
        {"extra time: home counted the winner", 1, {0, 1, 1, 1, 1}, 3, 0, 1, true},
        {"penalties to the away side", 1, {0, 1, 1, 1, 2, 3, 4}, 0, 3, 1, false},
        {"penalties to the home side", 1, {0, 1, 1, 1, 2, 5, 4}, 3, 0, 1, true},
        {"group 5 counts a plain draw", 5, {0, 1, 1, 1}, 1, 1, 1, false},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        GROUPFIXTURE g(2);
        g.group.id = c.groupId;
        // SCHED_WINNER is already set on the way in, so the away win on penalties shows that
        // counting clears the bit, not merely that it leaves it unset.
        const SCHEDULE f = g.count(c.result, SCHED_WINNER);
        EXPECT_EQ(g.group.stats[0].points, c.homePoints);
        EXPECT_EQ(g.group.stats[1].points, c.awayPoints);
        EXPECT_EQ(g.group.stats[0].played, c.played);
        // The home side scores one goal in each case, so its goal total is 1 when the match was
        // counted and 0 when it was not.
        EXPECT_EQ(g.group.stats[0].goalsFor, c.played);
        if (c.played && c.groupId != 5) { EXPECT_EQ((f.flags & SCHED_WINNER) != 0, c.winnerBit); }
    }
}

TEST_F(Standings, FixturesOfOtherTeamsChangeNothing) {
    GROUPFIXTURE g(2);
    g.group.type = TMGT_KNOCKOUT;
    // Set up as a two-leg knock-out, so an accepted fixture would write a leg pair as well as the
    // statistics.
    g.group.fixtureCount = 2;
    const TMGROUP before = g.group;
    SCHEDULE f;
    std::memset(&f, 0, sizeof f);
    f.homeTeam = 100;
    f.awayTeam = 999;  // not in the group
    f.homeGoals = 3;
    f.flags = SCHED_PLAYED | 1 << SCHED_LEGSHIFT;
    TMGROUP_updateTeamStats(&g.group, &f);
    // The home team is in slot 0 of this group, yet not even its side of the result may be
    // counted.
    EXPECT_EQ(std::memcmp(&before, &g.group, sizeof before), 0);
}

TEST_F(Standings, LegResultsReadFromTheSlotZeroSide) {
    GROUPFIXTURE g(2);
    g.group.type = TMGT_KNOCKOUT;
    g.group.fixtureCount = 3;
    g.count({0, 1, 0, 0}, 1 << SCHED_LEGSHIFT);
    // Slot 0 is away and scores 1, so the stored pair is 1-2, turned round from the fixture's 2-1.
    g.count({1, 0, 2, 1}, 2 << SCHED_LEGSHIFT);  // the second leg 2-1 with slot 1 at home
    EXPECT_EQ(g.group.resultPairs[0][0], 0);
    EXPECT_EQ(g.group.resultPairs[1][0], 1);
    EXPECT_EQ(g.group.resultPairs[1][1], 2);
    g.count({0, 1, 4, 4}, 3 << SCHED_LEGSHIFT);
    g.count({1, 0, 5, 5}, 4 << SCHED_LEGSHIFT);  // a fourth leg finds no empty pair among the three
    // Still 4 and not 5: the extra leg does not overwrite the last pair.
    EXPECT_EQ(g.group.resultPairs[2][0], 4);
    EXPECT_EQ(g.group.resultPairs[3][0], 0xFF);
    EXPECT_EQ(g.group.resultPairs[3][1], 0xFF);
}

TEST_F(Standings, SubGroupsSortOnlyTheirOwnRange) {
    GROUPFIXTURE g(10, {});
    g.group.subGroupCount = 2;
    // Each range is a first slot and a length: slots 0 to 2 here and 5 to 7 in the next, leaving
    // 3, 4, 8 and 9 outside.
    g.group.subGroups[0] = {0, 3};
    g.group.subGroups[1] = {5, 3};
    // 20 is not a slot of a ten-team group, so each entry the sort leaves alone can be recognised
    // afterwards.
    std::memset(g.group.tableOrder, 20, sizeof g.group.tableOrder);
    g.count({2, 0, 1, 0});
    g.count({6, 5, 1, 0});
    g.count({3, 4, 1, 0});  // outside both ranges
    TMGROUP_subSort(&g.group);
    const std::vector<int32_t> order(g.group.tableOrder, g.group.tableOrder + 10);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 0, 1, 20, 20, 6, 5, 7, 20, 20}));
}

TEST_F(Standings, LadderClimbsFromTheBottom) {
    struct CASE {
        const char *name;
        std::vector<RESULT> results;
        int32_t position;
    };
    // Twenty results are more than the 15 steps between rung 15 and rung 0, so the position has to
    // stop at each end.
    const std::vector<RESULT> won(20, RESULT{0, 1, 2, 0}), lost(20, RESULT{0, 1, 0, 1});
    const CASE cases[] = {
        {"every fixture won stops at the top", won, 0},
        {"every fixture lost stays at the bottom", lost, 15},
        {"two wins, a draw", {{0, 1, 1, 0}, {0, 1, 1, 0}, {0, 1, 1, 1}}, 14},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        GROUPFIXTURE g(2);
        std::vector<SCHEDULE> schedule;
        // The ladder is worked out from the schedule, so the counted copies are kept, with both
        // their played and user flags.
        for (const RESULT &r : c.results) schedule.push_back(g.count(r, SCHED_USER));
        SCHEDULE unplayed = schedule.front();
        unplayed.flags = SCHED_USER;  // not counted until played
        // A home defeat if it were read, whichever case it was copied from.
        unplayed.awayGoals = 9;
        schedule.push_back(unplayed);
        // The pointer is taken after the last push_back, since growing the vector can move its
        // fixtures.
        g.group.schedule = schedule.data();
        g.group.scheduleLength = static_cast<int32_t>(schedule.size());
        TMGROUP_ladderSort(&g.group);
        EXPECT_EQ(g.group.ladderPosition, c.position);
    }
}

}  // namespace
