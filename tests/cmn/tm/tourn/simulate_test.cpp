// Simulated results: the drawn outcome against the thresholds, the score
// and shoot-out tables, forfeits, second legs, the number of competition
// draws every fixture takes, and a replay of stored results.
#include "cmn/src/tm/tourn/simulate.h"

#include <vector>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "tests/cmn/tm/tourn/compdbfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

using Simulation = CompDbTest;

// A league of every club of the database, so that each has a bias entry.
void startLeague(const std::vector<uint16_t> &users = {}) {
    // Indexes 0 to 3 stand for the clubs' places in the team list below. Skipping h == a leaves 4
    // * 3 = 12 fixtures, and day++ gives each its own date from day 1 to day 12, so date order and
    // schedule order agree.
    std::vector<TRMFIXTURE> fixtures;
    const int32_t clubs[] = {COMPDB_STRONG, COMPDB_WEAK, COMPDB_NEAR, COMPDB_SHORT};
    uint8_t day = 1;
    for (uint8_t h = 0; h < 4; h++)
        for (uint8_t a = 0; a < 4; a++)
            if (h != a) fixtures.push_back({h, a, 20, day++, 1, 0});
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4)
            .teams({clubs[0], clubs[1], clubs[2], clubs[3]}).schedule(fixtures)
            .finish();
    ASSERT_EQ(TournTest::run(script, users), 1);
    // The seeds are written after the script has run and before a match is simulated, so that
    // draws from the competition's own generator repeat from run to run.
    const uint32_t seeds[6] = {0x2468, 0x1357, 0xACE0, 0xBDF1, 0x7777, 0x0101};
    for (int i = 0; i < 6; i++) gSeason.comp.seeds[i] = seeds[i];
}

// The fixture is a loose copy, not part of the league's schedule, and its group 9 is not one the
// script creates. SIMULATE_match can therefore change it without using up a league fixture.
SCHEDULE fixture(uint16_t home, uint16_t away, uint16_t flags = 0) {
    return TOURNTEST_fixture(home, away, SCHEDULE_makeDateCode(0, 2, 10, 20), flags, 9, 0, 0, 1);
}

// The first four draws steer the match and the scripted source answers 0 after them. With the
// strong club at home, r1 = 24 is a draw, 25 an expected win, 30 an upset and 35 an expected win
// again, so the upsets lie strictly between 25 and 35. The score-table number 34 gives a 1 and a
// 0, which a draw turns into 0-0.
TEST_F(Simulation, DrawnOutcomes) {
    startLeague();
    struct CASE {
        const char *name;
        uint16_t home, away, flags;
        int32_t awayBias;
        std::vector<uint32_t> draws;  // r1, r2, shoot-out row, score-table x
        int32_t homeGoals, awayGoals, decidedBy, homePens, awayPens;
        bool winnerBit;
    };
    // The strong club (rank 15) is the favourite against the weak one (5).
    const CASE cases[] = {
        {"r1 at the draw threshold: expected", COMPDB_STRONG, COMPDB_WEAK, 0, 0, {25, 0, 0, 34}, 1, 0, 0, 0, 0, false},
        {"r1 below it: a draw at the lower number", COMPDB_STRONG, COMPDB_WEAK, 0, 0, {24, 0, 0, 34}, 0, 0, 0, 0, 0,
         false},
        {"r1 between the thresholds: upset", COMPDB_STRONG, COMPDB_WEAK, 0, 0, {30, 0, 0, 34}, 0, 1, 0, 0, 0, false},
        {"r1 at the upset threshold: expected", COMPDB_STRONG, COMPDB_WEAK, 0, 0, {35, 0, 0, 34}, 1, 0, 0, 0, 0, false},
        {"the favourite away", COMPDB_WEAK, COMPDB_STRONG, 0, 0, {90, 0, 0, 300}, 1, 3, 0, 0, 0, false},
        {"near ranks widen the upsets", COMPDB_STRONG, COMPDB_NEAR, 0, 0, {60, 0, 0, 34}, 0, 1, 0, 0, 0, false},
        {"a user fixture", COMPDB_STRONG, COMPDB_WEAK, SCHED_USER, 0, {59, 0, 0, 34}, 0, 1, 0, 0, 0, false},
        {"a must-win draw, r2 39: extra time to the favourite", COMPDB_STRONG, COMPDB_WEAK, SCHED_MUSTWIN, 0,
         {0, 39, 0, 200}, 2, 1, 1, 0, 0, false},
        {"a must-win draw, r2 40: penalties to the other side", COMPDB_STRONG, COMPDB_WEAK, SCHED_MUSTWIN, 0,
         {0, 40, 7, 200}, 1, 1, 2, 3, 5, true},
        {"a bias forces the expected result", COMPDB_STRONG, COMPDB_WEAK, 0, 1, {0, 0, 0, 34}, 0, 1, 0, 0, 0, false},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        // The bias is written for each case, zero included, so none inherits it. In the last case
        // r1 = 0 would be a draw, but the bias of 1 gives the weak club a 0-1 away win.
        TOURN_setTeamBias(COMPDB_WEAK, c.awayBias);
        COMPDBTEST_draws().assign(c.draws.begin(), c.draws.end());
        TOURN_setRandomSource(COMPDBTEST_next);
        SCHEDULE f = fixture(c.home, c.away, c.flags);
        // The counter runs on over the cases, so the cost of one match is the difference around
        // the call.
        const uint32_t before = gSeason.randomCalls;
        ASSERT_EQ(SIMULATE_match(&gSeason.comp, &f, 0), 1);
        // The sum is 4 numbers for the outcome and 256 for the players' statistics. The shoot-out
        // row is drawn even when no shoot-out follows, which is why the score number is the fourth
        // in every case.
        EXPECT_EQ(gSeason.randomCalls - before, 260u);
        EXPECT_EQ(f.homeGoals, c.homeGoals);
        EXPECT_EQ(f.awayGoals, c.awayGoals);
        // The two-bit field is 0 for a plain result, 1 for extra time and 2 for penalties.
        EXPECT_EQ(f.flags >> SCHED_DECIDEDSHIFT & 3, c.decidedBy);
        EXPECT_EQ(f.homePens, c.homePens);
        EXPECT_EQ(f.awayPens, c.awayPens);
        // A plain 0-1 away win leaves the bit clear. In this table it is set just for the
        // shoot-out that the away side takes 3-5.
        EXPECT_EQ((f.flags & SCHED_WINNER) != 0, c.winnerBit);
        EXPECT_TRUE(f.flags & SCHED_PLAYED);
    }
    TOURN_setTeamBias(COMPDB_WEAK, 0);
}

TEST_F(Simulation, ForfeitsDrawNoResult) {
    startLeague({COMPDB_STRONG});
    struct CASE {
        const char *name;
        uint16_t home, away, flags;
        int32_t homeGoals, awayGoals, status;
    };
    const CASE cases[] = {
        {"both forfeit", COMPDB_SHORT, COMPDB_TINY, SCHED_USER | SCHED_MUSTWIN, 0, 0, SIMF_BOTH},
        {"the home side forfeits", COMPDB_SHORT, COMPDB_STRONG, SCHED_USER, 0, 2, SIMF_HOME},
        {"the away side forfeits", COMPDB_STRONG, COMPDB_TINY, SCHED_USER, 2, 0, SIMF_AWAY},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the status read below could still be that of the previous case.
        TOURN_clearForefitStatus();
        SCHEDULE f = fixture(c.home, c.away, c.flags);
        const uint32_t before = gSeason.randomCalls;
        // No scripted source is installed here, because the scores are fixed at 2-0, 0-2 or 0-0
        // and just the number of draws matters.
        SIMULATE_match(&gSeason.comp, &f, 0);
        EXPECT_EQ(gSeason.randomCalls - before, 256u);  // only the players' statistics
        EXPECT_EQ(f.homeGoals, c.homeGoals);
        EXPECT_EQ(f.awayGoals, c.awayGoals);
        // This holds for the must-win fixture too: when both sides forfeit it stays 0-0, with
        // neither extra time nor penalties.
        EXPECT_EQ(f.flags >> SCHED_DECIDEDSHIFT & 3, 0);
        uint16_t home, away;
        EXPECT_EQ(SIMULATE_getForefitStatus(&home, &away), c.status);
        // Both teams of the fixture are reported, including the one that could have fielded a
        // side.
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(away, c.away);
    }
}

TEST_F(Simulation, ALevelAggregateGetsOneMoreGoal) {
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(20).competitions(1).stageCounts({1})
            .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2).teams({COMPDB_STRONG, COMPDB_WEAK})
            .matchesPerPair(2).schedule({{0, 1, 20, 5, 0, 0}, {1, 0, 20, 12, 0, 0}})
            .finish();
    ASSERT_EQ(TournTest::run(script), 1);
    SCHEDULE *legs = gSeason.comp.groups->schedule;
    struct CASE {
        const char *name;
        uint32_t r2;
        int32_t homeGoals, awayGoals;
    };
    const CASE cases[] = {{"r2 49: home", 49, 2, 0}, {"r2 50: away", 50, 1, 1}};
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        // The first leg is written by hand, so the second starts from a known aggregate. Clearing
        // the played flag of the second leg lets both cases use the same two fixtures.
        legs[0].homeGoals = 1;  // the strong club won the first leg 1-0
        legs[0].awayGoals = 0;
        legs[0].flags |= SCHED_PLAYED;
        legs[1].flags &= static_cast<uint16_t>(~SCHED_PLAYED);
        // An upset: the weak club wins its home leg 1-0, level on aggregate.
        COMPDBTEST_draws().assign({30, c.r2, 0, 34});
        TOURN_setRandomSource(COMPDBTEST_next);
        SIMULATE_match(&gSeason.comp, &legs[1], 0);
        // The leg keeps its own score.
        EXPECT_EQ(legs[1].homeGoals, c.homeGoals);
        EXPECT_EQ(legs[1].awayGoals, c.awayGoals);
        // The strong club is at home in leg 1 and away in leg 2, so its total is the left-hand
        // sum. With r2 = 49 the totals are 1 and 2, with r2 = 50 they are 2 and 1.
        EXPECT_NE(legs[0].homeGoals + legs[1].awayGoals, legs[0].awayGoals + legs[1].homeGoals);
    }
}

TEST(ScoreTable, DrawsItsRows) {
    struct CASE {
        uint32_t x;
        int32_t draw, high, low;
    };
    const CASE cases[] = {
        {0, 1, 0, 0},      // (0, 0)
        {33, 1, 0, 0},     // still the first row
        {0, 0, 1, 0},      // an equal pair without the draw option: a one-goal win
        {34, 0, 1, 0},     // (0, 1) ordered
        {34, 1, 0, 0},     // the draw option on an unequal pair: both the lower number
        {99, 0, 2, 0},     // (0, 2)
        {379, 0, 7, 1},    // the last weighted row
        {380 + 34, 0, 1, 0},
    };
    // This is a plain TEST without the fixture class, so it has to clear the season memory and, at
    // the end, remove the random source itself.
    std::memset(&gSeason, 0, sizeof gSeason);
    for (const CASE &c : cases) {
        COMPDBTEST_draws().assign({c.x});
        TOURN_setRandomSource(COMPDBTEST_next);
        int32_t high, low;
        // One number picks the row and the higher score comes out first. The numbers wrap at 380,
        // so 414 gives the same 1-0 as 34.
        _generateScores(&high, &low, c.draw);
        EXPECT_EQ(high, c.high) << c.x << " " << c.draw;
        EXPECT_EQ(low, c.low) << c.x << " " << c.draw;
    }
    TOURN_setRandomSource(nullptr);
}

TEST_F(Simulation, AReplayOfStoredResultsEndsWhereThePlayEnded) {
    startLeague();
    TMCOMPETITION &comp = gSeason.comp;
    uint32_t seeds[6];
    std::memcpy(seeds, comp.seeds, sizeof seeds);
    // The first play: every fixture simulated, each taking 260 numbers, 256
    // when the short club forfeits.
    std::vector<SCHEDULE> first;
    // The search returns the earliest unplayed fixture and sets currentGroup. SIMULATE_match marks
    // the fixture as played, which is what lets the loop end.
    while (SCHEDULE *f = TMCOMP_findNextMatch(&comp)) {
        const uint32_t before = gSeason.randomCalls;
        ASSERT_EQ(SIMULATE_match(&comp, f, 0), 1);
        const bool forfeit = f->homeTeam == COMPDB_SHORT || f->awayTeam == COMPDB_SHORT;
        EXPECT_EQ(gSeason.randomCalls - before, forfeit ? 256u : 260u);
        TMGROUP_updateTeamStats(comp.currentGroup, f);
    }
    TMGROUP *league = comp.groups;
    // A copy is needed because the replay writes its scores into the same schedule.
    first.assign(league->schedule, league->schedule + league->scheduleLength);
    // Seeds and call count are taken before the extra match, whose 260 numbers are not part of the
    // replay. The short club is in 6 of the 12 fixtures, so these take 6 * 256 + 6 * 260 = 3096
    // numbers.
    uint32_t after[6];
    std::memcpy(after, comp.seeds, sizeof after);
    const uint32_t calls = gSeason.randomCalls;
    // One result more than there are fixtures.
    SCHEDULE extra = fixture(COMPDB_STRONG, COMPDB_WEAK);
    // The thirteenth stored result is left over when the twelve fixtures are done, so the replay
    // must end for lack of fixtures and not for lack of results.
    SIMULATE_match(&comp, &extra, 0);
    ASSERT_EQ(TMDB_getNumResults(), league->scheduleLength + 1);

    // The replay from the same seeds.
    std::memcpy(comp.seeds, seeds, sizeof seeds);
    gSeason.randomCalls = 0;
    for (int32_t i = 0; i < league->scheduleLength; i++) {
        league->schedule[i].flags &= static_cast<uint16_t>(~SCHED_PLAYED);
        league->schedule[i].homeGoals = league->schedule[i].awayGoals = 0;
    }
    // Clearing the four table rows also wipes their team ids, so the next line puts them back in
    // slot order.
    std::memset(league->stats + 0, 0, sizeof league->stats[0] * 4);
    for (int32_t i = 0; i < 4; i++) league->stats[i].teamId = league->teamIds[i];
    // The first play ran the group out of fixtures, so its state has to go back to active before
    // it can be played again.
    league->state = TMGS_ACTIVE;
    TMDB_prepareRestore();
    // Preset to 1, so that the 0 expected below shows that the call wrote it.
    int32_t exhausted = 1;
    EXPECT_EQ(TMCOMP_restoreUpdate(&comp, 2, &exhausted), 2);  // ends with no fixture left
    EXPECT_EQ(exhausted, 0);
    for (size_t i = 0; i < first.size(); i++) {
        EXPECT_EQ(league->schedule[i].homeGoals, first[i].homeGoals) << i;
        EXPECT_EQ(league->schedule[i].awayGoals, first[i].awayGoals) << i;
    }
    // Equal scores are not enough: the replay must also draw as many numbers as the play and leave
    // the same seeds, or later matches would take another course.
    EXPECT_EQ(gSeason.randomCalls, calls);
    EXPECT_EQ(std::memcmp(comp.seeds, after, sizeof after), 0);
    // With the results used up the replay stops and says so.
    league->schedule[0].flags &= static_cast<uint16_t>(~SCHED_PLAYED);
    league->state = TMGS_ACTIVE;
    uint8_t h, a;
    // At least the extra result is still unread; the loop takes results until none is left.
    while (TMDB_getResults(&h, &a)) {
    }
    EXPECT_EQ(TMCOMP_restoreUpdate(&comp, 2, &exhausted), 0);
    EXPECT_EQ(exhausted, 1);
    EXPECT_FALSE(league->schedule[0].flags & SCHED_PLAYED);
}

}  // namespace
