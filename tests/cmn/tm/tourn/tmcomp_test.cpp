// The stage machine: date codes, the fixture searches, knock-out winners,
// best-of-three series and competitions played through to their winners.
#include "cmn/src/tm/tourn/tmcomp.h"

#include <cstring>
#include <utility>
#include <vector>

#include "cmn/src/tm/tourn/schedule.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

using Stages = TournTest;

// Year, month, day and time share one 16-bit code with the year weighing most, so codes compare
// with a plain <. Months count from 0, so 11 is the last. The time is a slot number and not an
// hour: slot 23 reads as 15:45.
TEST(DateCodes, PackUnpackAndOrder) {
    const uint16_t code = SCHEDULE_makeDateCode(1, 11, 31, 23);
    int32_t day, month, year, hour, minute;
    SCHEDULE_getDate(code, &day, &month, &year);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(year, 1);
    EXPECT_EQ(SCHEDULE_getTime(code, &hour, &minute), 23);
    EXPECT_EQ(hour, 15);
    EXPECT_EQ(minute, 45);
    // Dropping the time leaves the code of slot 0 on the same date, which makes two fixtures of
    // one day compare equal.
    EXPECT_EQ(SCHEDULE_getDateCodeNoTime(code), SCHEDULE_makeDateCode(1, 11, 31, 0));
    // Each code below orders after the one before it.
    const uint16_t ordered[] = {SCHEDULE_makeDateCode(0, 0, 1, 63), SCHEDULE_makeDateCode(0, 0, 2, 0),
                                SCHEDULE_makeDateCode(0, 1, 1, 0), SCHEDULE_makeDateCode(0, 11, 31, 63),
                                SCHEDULE_makeDateCode(1, 0, 0, 0)};
    // Neighbours are compared, so each pair tests one carry: slot 63 of day 1 must stay below slot
    // 0 of day 2, and the last slot of year 0 below the first code of year 1.
    for (size_t i = 1; i < sizeof ordered / sizeof ordered[0]; i++) EXPECT_LT(ordered[i - 1], ordered[i]) << i;
}

// The script's fixture fields are home slot, away slot, time, day, month and year. Both day 4
// fixtures come first although their time slot 30 is later than the 10 of day 5. Equal dates go by
// group, then by place in the schedule, which puts {0, 0} and {0, 1} before {1, 0}.
TEST_F(Stages, NextFixtureByDateThenGroupListThenSchedule) {
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(2).teams({1318, 1320})
            .schedule({{0, 1, 10, 5, 0, 0}, {1, 0, 10, 5, 0, 0}, {0, 1, 30, 4, 0, 0}})
            .createGroup(1).groupType(2).competition(0).stage(0).teamCount(2).teams({1322, 1324})
            .schedule({{0, 1, 10, 5, 0, 0}, {1, 0, 30, 4, 0, 0}})
            .finish();
    ASSERT_EQ(run(script), 1);
    TMCOMPETITION &comp = gSeason.comp;
    std::vector<std::pair<int, int>> order;
    while (SCHEDULE *f = TMCOMP_findNextMatch(&comp)) {
        ASSERT_EQ(comp.currentFixture, f);
        ASSERT_EQ(comp.nextMatchGroup, comp.currentGroup->id);
        order.push_back({f->group, static_cast<int>(f - comp.currentGroup->schedule)});
        EXPECT_EQ(f->matchNumber, order.size() - 1);  // numbered in the same order
        // Nothing is simulated here. Without the flag the search would return the same fixture for
        // ever.
        f->flags |= SCHED_PLAYED;
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {0, 0}, {0, 1}, {1, 0}}));
    // The search that finds nothing also clears the current group and has moved both groups to the
    // played state.
    EXPECT_EQ(comp.nextMatchGroup, -1);
    EXPECT_EQ(comp.currentGroup, nullptr);
    for (const TMGROUP *g : groups()) EXPECT_EQ(g->state, TMGS_PLAYED);
    // Each team's first home fixture of competition 0 is marked.
    const SCHEDULE *g0 = comp.groups->schedule;
    // Team 1318 is at home in fixtures 2 and 0, and fixture 2 is the earlier by date. Fixture 1 is
    // the one home game of 1320.
    EXPECT_TRUE(g0[2].flags & SCHED_HOMEOPEN);
    EXPECT_TRUE(g0[1].flags & SCHED_HOMEOPEN);
    EXPECT_FALSE(g0[0].flags & SCHED_HOMEOPEN);
    // Match numbers start at 0, so number 3 is the fourth fixture in playing order, {0, 1}.
    EXPECT_EQ(TMCOMP_getMatchNumber(&comp, 3), &g0[1]);
}

// Goals and penalties are those of the leg's own home and away side, so in leg 2 homeGoals belongs
// to slot 1. The winner bit names a slot instead: set means slot 1, whichever side that team was
// on.
struct LEG {
    uint8_t homeGoals, awayGoals;
    uint8_t decidedBy = 0, homePens = 0, awayPens = 0;
    bool winnerBit = false;
    bool played = true;
    bool decidedTie = false;
};

// The group is built by hand, with 1318 in slot 0 and 1320 in slot 1. After 0-0 and 1-1 the
// aggregate is level and slot 0 has the one away goal, so it goes through. When leg 2 was settled
// in extra time or on penalties its winner bit overrides the sums: slot 0 leads 3-1 on aggregate
// in one case and still loses.
TEST_F(Stages, KnockOutWinners) {
    struct CASE {
        const char *name;
        std::vector<LEG> legs;  // leg 2 has the slot-1 team at home
        bool slot1User;
        int32_t winner;
    };
    const CASE cases[] = {
        {"one leg: home win", {{2, 1}}, false, 0},
        {"one leg: level goals go to slot 1", {{1, 1}}, false, 1},
        {"one leg: extra time won away", {{1, 2, 1}}, false, 1},
        {"one leg: penalties, slot 0 scores more", {{1, 1, 2, 5, 4}}, false, 0},
        {"one leg: penalties level go to slot 1", {{1, 1, 2, 4, 4}}, false, 1},
        {"two legs: aggregate", {{2, 0}, {1, 0}}, false, 0},
        {"two legs: aggregate for slot 1", {{0, 1}, {1, 1}}, false, 1},
        {"two legs: away goals", {{1, 2}, {1, 0}}, false, 1},
        {"two legs: away goals for slot 0", {{0, 0}, {1, 1}}, false, 0},
        {"two legs: level on everything, nobody a user", {{1, 1}, {1, 1}}, false, 0},
        {"two legs: level on everything, slot 1 a user", {{1, 1}, {1, 1}}, true, 1},
        {"two legs: extra time in leg 2 follows its winner bit", {{3, 0}, {1, 0, 1, 0, 0, true}}, false, 1},
        {"two legs: penalties in leg 2 follow its winner bit", {{0, 0}, {0, 0, 2, 5, 4, false}}, false, 0},
        {"three legs: decided after two", {{1, 0}, {0, 0, 0, 0, 0, false}, {0, 0, 0, 0, 0, false, true, true}},
         false, 0},
        {"three legs: third never played", {{0, 1}, {2, 0, 0, 0, 0, true}, {0, 0, 0, 0, 0, false, false}}, false, 1},
        {"three legs: open decider by goals", {{1, 0}, {1, 0}, {0, 2}}, false, 1},
        {"three legs: open decider on penalties", {{1, 0}, {1, 0}, {1, 1, 2, 4, 3, false}}, false, 0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        TMGROUP g = TOURNTEST_group(3, 0, 0, TMGT_KNOCKOUT);
        TOURNTEST_setTeams(g, {1318, 1320});
        std::vector<SCHEDULE> schedule;
        for (size_t i = 0; i < c.legs.size(); i++) {
            const LEG &l = c.legs[i];
            // For the second leg both the team ids and the slot indexes are swapped. Leg numbers
            // are stored from 1, so i = 0 becomes leg 1.
            SCHEDULE f = TOURNTEST_fixture(i == 1 ? 1320 : 1318, i == 1 ? 1318 : 1320, 0,
                                           static_cast<uint16_t>((i + 1) << SCHED_LEGSHIFT), 3, 0, i == 1, i != 1);
            f.homeGoals = l.homeGoals;
            f.awayGoals = l.awayGoals;
            f.homePens = l.homePens;
            f.awayPens = l.awayPens;
            f.flags |= static_cast<uint16_t>(l.decidedBy << SCHED_DECIDEDSHIFT);
            if (l.played) f.flags |= SCHED_PLAYED;
            if (l.winnerBit) f.flags |= SCHED_WINNER;
            if (l.decidedTie) f.flags |= SCHED_DECIDEDTIE;
            schedule.push_back(f);
        }
        // The group borrows the vector's storage, so the pointer is taken after the last
        // push_back, which could have moved it, and the vector has to outlive the call below.
        g.schedule = schedule.data();
        g.scheduleLength = static_cast<int32_t>(schedule.size());
        gSeason.comp.userTeamCount = 1;
        // Team 1337 is in neither slot, so the tie then has no user team. Being a user matters for
        // a tie level on everything: 1-1 and 1-1 goes to slot 0, or to slot 1 if that is the user.
        gSeason.comp.userTeamIds[0] = c.slot1User ? 1320 : 1337;
        EXPECT_EQ(_getPlayoffWinningIndex(&gSeason.comp, &g), c.winner);
    }
}

// Plays the mode through: each user fixture with the score the callback
// gives (home, away), everything else simulated.  The user fixtures in the
// order they came up.
template <typename SCORE>
std::vector<SCHEDULE *> playThrough(SCORE score, int32_t limit = 200) {
    // Each step is an update with 0, which brings up the next user fixture, then the score for it,
    // then an update with 1, which takes the score in and moves the competition on. The returned
    // pointers lead into the groups' schedules, so they show the final flags and dates and are
    // valid as long as the competition memory is.
    TMCOMPETITION &comp = gSeason.comp;
    std::vector<SCHEDULE *> played;
    // The limit ends the loop for a competition that never sets allFinished.
    for (int32_t step = 0; step < limit && !comp.allFinished; step++) {
        TOURN_update(0);
        SCHEDULE *f = comp.currentFixture;
        // The current fixture can be null, or one that has been played already; a score is entered
        // just for an open user fixture.
        if (f && (f->flags & SCHED_USER) && !(f->flags & SCHED_PLAYED)) {
            const std::pair<int, int> s = score(*f);
            TOURN_setRealGameScores(static_cast<uint8_t>(s.first), static_cast<uint8_t>(s.second), 0, 0, 0);
            played.push_back(f);
        }
        TOURN_update(1);
    }
    return played;
}

// The user team wins every fixture 2-0.
auto userWins(uint16_t user) {
    // The user id is captured by value because the returned lambda outlives this call.
    return [user](const SCHEDULE &f) { return f.homeTeam == user ? std::make_pair(2, 0) : std::make_pair(0, 2); };
}

// Called after the script has run and before the first update, so that the simulated matches come
// out the same every time.
void fixSeeds() {
    const uint32_t seeds[6] = {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0x0F0F, 0xF0F0};
    std::memcpy(gSeason.comp.seeds, seeds, sizeof seeds);
}

TEST_F(Stages, LeaguePlaysToItsChampion) {
    ASSERT_EQ(run(TRMWRITER_demoLeague(), {1318}), 1);
    fixSeeds();
    TMCOMPETITION &comp = gSeason.comp;
    const std::vector<SCHEDULE *> user = playThrough(userWins(1318));
    EXPECT_EQ(user.size(), 6u);
    // The dates rise strictly, so the user's fixtures came up in calendar order and never two at
    // one time.
    for (size_t i = 1; i < user.size(); i++) EXPECT_LT(user[i - 1]->date, user[i]->date);
    EXPECT_EQ(comp.allFinished, 1);
    EXPECT_EQ(comp.rows[0].finished, 1);
    EXPECT_EQ(comp.rows[0].advanced, 1);
    TMGROUP *league = comp.groups;
    for (int32_t i = 0; i < league->scheduleLength; i++) EXPECT_TRUE(league->schedule[i].flags & SCHED_PLAYED);
    // tableOrder has to be sorted before it is read, and it holds slots, not team ids, hence the
    // lookup through teamIds.
    TMGROUP_sort(league);
    EXPECT_EQ(league->teamIds[league->tableOrder[0]], 1318);
    // Six wins at 3 points each.
    EXPECT_EQ(league->stats[0].points, 18);
    int32_t played = 0;
    for (int32_t s = 0; s < 4; s++) played += league->stats[s].played;
    // The 12 fixtures count once for each of their two teams.
    EXPECT_EQ(played, 24);
}

TEST_F(Stages, SameDayFixturesBeforeTheUsersKickOffWaitForIt) {
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4).teams({1318, 1320, 1322, 1324})
            .schedule({{2, 3, 10, 4, 0, 0}, {0, 1, 20, 5, 0, 0}, {2, 3, 4, 5, 0, 0}, {3, 2, 30, 5, 0, 0},
                       {2, 3, 0, 6, 0, 0}})
            .finish();
    ASSERT_EQ(run(script, {1318}), 1);
    fixSeeds();
    const SCHEDULE *f = gSeason.comp.groups->schedule;
    // The update stops at the user's fixture on day 5, slot 20. Fixture 2 has the earlier slot 4
    // of that day and is held back all the same, so a date-ordered search alone does not explain
    // the order of play.
    TOURN_update(0);
    EXPECT_EQ(gSeason.comp.currentFixture, &f[1]);
    EXPECT_TRUE(f[0].flags & SCHED_PLAYED);    // the day before
    EXPECT_FALSE(f[2].flags & SCHED_PLAYED);   // same day, earlier kick-off
    EXPECT_FALSE(f[3].flags & SCHED_PLAYED);
    TOURN_setRealGameScores(1, 0, 0, 0, 0);
    TOURN_update(1);
    EXPECT_TRUE(f[2].flags & SCHED_PLAYED);
    EXPECT_TRUE(f[3].flags & SCHED_PLAYED);
    EXPECT_TRUE(f[4].flags & SCHED_PLAYED);
    // The marker stays on the held-back fixture of the user's day, although the day 6 fixture has
    // been played as well.
    EXPECT_EQ(gSeason.comp.lastSimulated, &f[2]);
    EXPECT_EQ(gSeason.comp.allFinished, 1);
}

TEST_F(Stages, CupWithByesPlaysToTheFinal) {
    ASSERT_EQ(run(TOURNTEST_cupWithBye(), {1322}), 1);
    fixSeeds();
    TMCOMPETITION &comp = gSeason.comp;
    const std::vector<SCHEDULE *> user = playThrough(userWins(1322));
    EXPECT_EQ(user.size(), 5u);  // two legs, two legs, the final
    EXPECT_EQ(comp.rows[0].finished, 1);
    EXPECT_EQ(comp.rows[0].currentStage, 3);
    EXPECT_EQ(comp.allFinished, 1);
    const TMGROUP *semi = TMCOMP_findGroup(&comp, 4);
    // The team with the bye is already in its slot, while slot 1 of group 3 is filled with the
    // winner of group 1, found through that group's winnerIndex.
    EXPECT_EQ(semi->teamIds[1], 1318);  // the bye
    EXPECT_EQ(semi->state, TMGS_COMPLETE);
    const TMGROUP *first = TMCOMP_findGroup(&comp, 3);
    EXPECT_EQ(first->teamIds[0], 1322);
    EXPECT_EQ(first->teamIds[1], TMCOMP_findGroup(&comp, 1)->teamIds[TMCOMP_findGroup(&comp, 1)->winnerIndex]);
    const TMGROUP *final = TMCOMP_findGroup(&comp, 5);
    // The semi-final has handed its winner on to slot 1 of the final and is complete. The final
    // ends as played, so its winner is worked out from the score instead of being read from
    // winnerIndex.
    ASSERT_EQ(final->state, TMGS_PLAYED);
    EXPECT_EQ(final->teamIds[0], 1322);
    EXPECT_EQ(final->teamIds[1], semi->teamIds[semi->winnerIndex]);
    EXPECT_EQ(final->teamIds[_getPlayoffWinningIndex(&comp, final)], 1322);
    for (const TMGROUP *g : groups())
        for (int32_t i = 0; i < g->scheduleLength; i++) EXPECT_TRUE(g->schedule[i].flags & SCHED_PLAYED);
}

TEST_F(Stages, AUserKnockedOutEndsTheMode) {
    ASSERT_EQ(run(TRMWRITER_demoCup(), {1322}), 1);
    fixSeeds();
    TMCOMPETITION &comp = gSeason.comp;
    const std::vector<SCHEDULE *> user =
        playThrough([](const SCHEDULE &f) { return f.homeTeam == 1322 ? std::make_pair(0, 1) : std::make_pair(1, 0); });
    EXPECT_EQ(user.size(), 2u);
    // The mode ends because no user is left in it, not because the cup was won: the row has moved
    // to stage 1 and stays unfinished.
    EXPECT_EQ(comp.allFinished, 1);
    EXPECT_EQ(comp.userTeamStatus[0], 1);
    EXPECT_EQ(comp.rows[0].currentStage, 1);
    EXPECT_EQ(comp.rows[0].finished, 0);
}

TEST_F(Stages, BestOfThreeEndsEarlyWhenDecided) {
    struct CASE {
        const char *name;
        std::pair<int, int> leg1, leg2;  // (home, away); leg 2 has 1320 at home
    };
    const CASE cases[] = {
        {"2-0 in legs", {1, 0}, {0, 1}},
        {"a win and a draw", {2, 0}, {1, 1}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> script =
            TRMWRITER().gameMode(TMMODE_KOREA).competitions(1).stageCounts({1})
                .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2).teams({1318, 1320})
                .matchesPerPair(3).ingameTiebreaker(2)
                .schedule({{0, 1, 20, 5, 0, 0}, {1, 0, 20, 8, 0, 0}, {0, 1, 20, 11, 0, 0}})
                .finish();
        ASSERT_EQ(run(script, {1318}), 1);
        std::vector<std::pair<int, int>> scores = {c.leg1, c.leg2};
        size_t next = 0;
        // There are just two scores, so if a third game were asked for, at() would throw and fail
        // the test.
        const std::vector<SCHEDULE *> user = playThrough([&](const SCHEDULE &) { return scores.at(next++); });
        EXPECT_EQ(user.size(), 2u);
        const TMGROUP *g = gSeason.comp.groups;
        const SCHEDULE &third = g->schedule[2];
        // The third game is closed without being played: it gets the played flag so that the
        // search passes over it, the decided flag to tell it from a real 0-0, and no goals.
        EXPECT_EQ(third.flags & (SCHED_PLAYED | SCHED_DECIDEDTIE), SCHED_PLAYED | SCHED_DECIDEDTIE);
        EXPECT_EQ(third.homeGoals + third.awayGoals, 0);
        EXPECT_FALSE(g->schedule[1].flags & SCHED_WINNER);  // slot 0 took the tie
        EXPECT_EQ(_getPlayoffWinningIndex(&gSeason.comp, g), 0);
        EXPECT_EQ(gSeason.comp.rows[0].finished, 1);
    }
}

// Slot 0 is the top rung and slot 15 the bottom, where the user team 2015 starts. The script names
// slot 0 as the opponent in all four fixtures, but the rung above the user is written in when a
// game comes up: 2014 first, then 2013 after a win.
TEST_F(Stages, LadderSeedsEachGameFromTheUsersRung) {
    std::vector<int32_t> teams;
    for (int32_t i = 0; i < 16; i++) teams.push_back(2000 + i);
    std::vector<TRMFIXTURE> fixtures;
    for (uint8_t d = 1; d <= 4; d++) fixtures.push_back({15, 0, 20, d, 3, 0});
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(TMMODE_LADDER).competitions(1).stageCounts({1})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(16).teams(teams).schedule(fixtures)
            .finish();
    ASSERT_EQ(run(script, {2015}), 1);
    TMCOMPETITION &comp = gSeason.comp;
    const SCHEDULE *f = comp.groups->schedule;
    TOURN_update(0);  // the first game is seeded from the bottom rung
    ASSERT_EQ(comp.currentFixture, &f[0]);
    EXPECT_EQ(f[0].homeTeam, 2015);
    EXPECT_EQ(f[0].awayTeam, 2014);
    EXPECT_EQ(comp.allFinished, 0);
    TOURN_setRealGameScores(2, 0, 0, 0, 0);  // one rung up
    TOURN_update(1);
    ASSERT_EQ(comp.currentFixture, &f[1]);
    EXPECT_EQ(f[1].awayTeam, 2013);
    // The defeat comes on rung 14 and drops the user to 15. That ends the mode with two of the
    // four fixtures unused.
    TOURN_setRealGameScores(0, 1, 0, 0, 0);  // back to the bottom: the climb is over
    TOURN_update(1);
    EXPECT_EQ(comp.groups->ladderPosition, 15);
    EXPECT_EQ(comp.allFinished, 1);
    EXPECT_EQ(comp.rows[0].finished, 1);
}

TEST_F(Stages, UserStatusFollowsTheCompetitionsLeft) {
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(3).competitions(2).stageCounts({1, 2})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(2).teams({1318, 1320})
            .schedule({{0, 1, 20, 5, 0, 0}})
            .createGroup(1).groupType(4).competition(1).stage(1).teamCount(2).teams({1322, 1324})
            .schedule({{0, 1, 20, 6, 0, 0}})
            .finish();
    ASSERT_EQ(run(script, {1318}), 1);
    TMCOMPETITION &comp = gSeason.comp;
    comp.userTeamStatus[0] = 0x01;  // in competition 1, but in none of its active groups
    EXPECT_EQ(TMCOMP_userTeamsStatusUpdate(&comp, 1), 1);
    EXPECT_EQ(comp.userTeamStatus[0], 0x02);
    EXPECT_EQ(comp.simDisabled, 0);  // the league is still to play
    // Flag and group state are both set by hand because no fixture search runs here to move the
    // group on.
    comp.groups->schedule[0].flags |= SCHED_PLAYED;
    comp.groups->state = TMGS_PLAYED;
    EXPECT_EQ(TMCOMP_userTeamsStatusUpdate(&comp, 1), 1);
    EXPECT_EQ(comp.simDisabled, 1);
    // Outside the season modes a user out of every active group is out.
    comp.mode = 22;
    // The mode is switched in the running competition. The status 1 that results is the same value
    // a user knocked out of the cup gets.
    comp.userTeamStatus[0] = 0;
    EXPECT_EQ(TMCOMP_userTeamsStatusUpdate(&comp, 0), 0);
    EXPECT_EQ(comp.userTeamStatus[0], 1);
}

TEST_F(Stages, AStageWithoutGroupsPassesAtOnce) {
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(22).competitions(2).stageCounts({1, 2})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(2).teams({1318, 1320})
            .schedule({{0, 1, 20, 5, 0, 0}})
            .createGroup(1).groupType(2).competition(1).stage(1).teamCount(2).teams({1322, 1324})
            .schedule({{0, 1, 20, 6, 0, 0}})
            .finish();
    ASSERT_EQ(run(script, {1318}), 1);
    TMCOMPETITION &comp = gSeason.comp;
    // Competition 1 has two stages but its one group belongs to stage 1, so stage 0 has nothing to
    // wait for. Competition 0 still has an unplayed fixture and stays at stage 0.
    EXPECT_EQ(TMCOMP_advance(&comp), 0);
    EXPECT_EQ(comp.rows[1].currentStage, 1);
    EXPECT_EQ(comp.rows[1].advanced, 1);
    EXPECT_EQ(comp.rows[0].currentStage, 0);
}

TEST_F(Stages, ACompetitionThatCannotMoveStaysAsItIs) {
    // Competition 1's only group never gets teams: no fixture is left and
    // its stage can never complete.
    const std::vector<uint8_t> script =
        TRMWRITER().gameMode(22).competitions(2).stageCounts({1, 1})
            .createGroup(0).groupType(2).competition(0).stage(0).teamCount(2).teams({1318, 1320})
            .schedule({{0, 1, 20, 5, 0, 0}})
            .createGroup(1).groupType(4).competition(1).stage(0).teamCount(2)
            .schedule({{0, 1, 20, 6, 0, 0}})
            .finish();
    ASSERT_EQ(run(script, {1318}), 1);
    fixSeeds();
    // The lower limit of 20 steps is what ends this loop, since allFinished stays 0.
    playThrough(userWins(1318), 20);
    TMCOMPETITION &comp = gSeason.comp;
    EXPECT_EQ(comp.rows[0].finished, 1);
    EXPECT_EQ(comp.rows[1].finished, 0);
    EXPECT_EQ(comp.allFinished, 0);
    EXPECT_EQ(comp.noFixturesLeft, 1);
    // Further updates must have no effect: not one random number is drawn and the stage stays
    // where it was.
    const uint32_t calls = gSeason.randomCalls;
    TOURN_update(0);
    TOURN_update(1);
    EXPECT_EQ(gSeason.randomCalls, calls);
    EXPECT_EQ(comp.rows[1].currentStage, 0);
}

}  // namespace
