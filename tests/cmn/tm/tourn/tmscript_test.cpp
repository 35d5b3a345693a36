// Competition scripts: the groups and fixtures that assembled scripts build,
// the operand bytes every command takes, and hostile scripts stopped
// before a mode starts.
#include "cmn/src/tm/tourn/tmscript.h"

#include <algorithm>
#include <functional>
#include <set>

#include "cmn/src/tm/tourn/tmdb.h"
#include "core/mem.h"
#include "tests/cmn/calllogview.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

using Scripts = TournTest;

// Takes year, month, day, slot, while a script's fixture record lists home, away, slot, day,
// month, year. The record {0, 1, 36, 2, 9, 0} is therefore expected as date(0, 9, 2, 36) with
// slots 0 and 1.
uint16_t date(int year, int month, int day, int slot) { return SCHEDULE_makeDateCode(year, month, day, slot); }

// Moves a leg number into its place in the fixture flags, so it can be combined with the other
// flag bits by OR. Legs count from 1; a fixture without a leg number keeps 0 there.
uint16_t leg(int n) { return static_cast<uint16_t>(n << SCHED_LEGSHIFT); }

// What one group must look like after its script has run: the group record and its schedule in
// order. The live group's schedule is compared with fixtures entry by entry, so the order of the
// vector matters.
struct EXPECTED {
    TMGROUP group;
    std::vector<SCHEDULE> fixtures;
};

// Copies the first count teams of a database row. Nothing checks count against the row's length,
// so the caller has to stay within it.
std::vector<uint16_t> rowTeams(int row, int count) {
    return std::vector<uint16_t>(xdb.rows[row].teams, xdb.rows[row].teams + count);
}

// Id 0 stands for a slot without a team and is refused first, so an open fixture is not taken for
// a user's even if the list held a 0.
bool isUser(uint16_t team, const std::vector<uint16_t> &users) {
    return team && std::find(users.begin(), users.end(), team) != users.end();
}

// Resolved fixtures of a group whose teams are known.
void resolve(EXPECTED &e, const std::vector<uint16_t> &users) {
    for (SCHEDULE &f : e.fixtures) {
        // Slots index the group's teamIds, so the teams must be set before this runs. In the cup,
        // slots 0 and 1 of group 0 become 1322 and 1324, and user 1322 gives both legs SCHED_USER.
        f.homeTeam = e.group.teamIds[f.homeSlot];
        f.awayTeam = e.group.teamIds[f.awaySlot];
        if (isUser(f.homeTeam, users) || isUser(f.awayTeam, users)) f.flags |= SCHED_USER;
    }
}

// No golden script names tie-break rules, so these five, in this order, are what a league group is
// expected to receive by itself. Knock-out and play-off groups are expected without them.
void leagueRules(TMGROUP &g) {
    g.tiebreakerCount = 5;
    const uint8_t rules[5] = {6, 1, 9, 11, 12};
    std::copy(rules, rules + 5, g.tiebreakerRules);
}

// An empty result table is all 0xFF bytes, not zeros, so a zeroed group would not match even
// before a match is played.
void noResults(TMGROUP &g) { std::memset(g.resultPairs, 0xFF, sizeof g.resultPairs); }

// Checks a random draw without knowing its outcome: the first count teams must come from pool,
// must not be the excluded team, and must differ from one another. insert reports false in second
// when the team was seen before, which catches duplicates.
void expectTeamsFrom(const TMGROUP &g, int count, const std::vector<uint16_t> &pool, uint16_t never) {
    std::set<uint16_t> seen;
    for (int i = 0; i < count; i++) {
        EXPECT_NE(std::find(pool.begin(), pool.end(), g.teamIds[i]), pool.end()) << "slot " << i;
        EXPECT_NE(g.teamIds[i], never) << "slot " << i;
        EXPECT_TRUE(seen.insert(g.teamIds[i]).second) << "slot " << i;
    }
}

// start and expected are functions because of when they must run: start after the season has been
// wiped for this case, expected after start has succeeded, since it may look into the groups just
// built.
struct GOLDEN {
    const char *name;
    std::function<int32_t()> start;  // runs the script; TOURN_initMode's result
    std::vector<uint16_t> users;
    std::function<std::vector<EXPECTED>()> expected;  // may read drawn teams from gSeason
};

// Every ordered pair once, so two teams meet twice with the home side swapped; 20 teams give 20 *
// 19 = 380 fixtures. k moves on after a has been stepped, so the pairs are numbered 1 to 380.
// Slots cycle through 20 to 23, and 28 days by 12 months make 336 dates a year: pair 380 gets slot
// 20, day 17, month 1, year 1. No two pairs share a date.
std::vector<TRMFIXTURE> allPairsTwice(int teams) {
    std::vector<TRMFIXTURE> out;
    int k = 0;
    for (int h = 0; h < teams; h++)
        for (int a = 0; a < teams; a++, k += h != a)
            if (h != a)
                out.push_back({static_cast<uint8_t>(h), static_cast<uint8_t>(a), static_cast<uint8_t>(20 + k % 4),
                               static_cast<uint8_t>(1 + k % 28), static_cast<uint8_t>(k / 28 % 12),
                               static_cast<uint8_t>(k / 336)});
    return out;
}

// Collects the cases in one list, each self-contained. The lambdas outlive this function, so what
// they need from it is captured by copy. Besides building the expected groups, some of the
// expected functions make checks of their own on drawn teams or season fields.
std::vector<GOLDEN> goldenCases() {
    std::vector<GOLDEN> cases;
    cases.push_back({"friendly", [] {
                         TournTest::serve("friendly.trm", TRMWRITER_friendly());
                         return TournTest::start(TMMODE_FRIENDLY, {1318, 1335});
                     },
                     {1318, 1335}, [] {
                         // The helper takes the group number, competition, stage and type. Fields
                         // not assigned afterwards are expected at whatever the helper sets, so a
                         // new group field needs a look there as well as here.
                         EXPECTED e{TOURNTEST_group(0, 0, 0, TMGT_KNOCKOUT), {}};
                         TMGROUP &g = e.group;
                         g.teamCount = 2;
                         g.matchesPerPair = 1;
                         g.points[0] = 3;
                         g.points[1] = 1;
                         g.ingameTiebreaker = 2;
                         TOURNTEST_setTeams(g, {1318, 1335});
                         g.fixtureCount = 1;
                         noResults(g);
                         g.state = TMGS_ACTIVE;
                         g.scheduleLength = 1;
                         // After the two teams come date, flags, group, stage, home slot and away
                         // slot. Teams are given directly here; most other cases pass 0, 0 and
                         // leave them to resolve().
                         e.fixtures = {TOURNTEST_fixture(1318, 1335, date(0, 7, 7, 42),
                                                         SCHED_MUSTWIN | SCHED_USER | leg(1), 0, 0, 0, 1)};
                         return std::vector<EXPECTED>{e};
                     }});

    const std::vector<TRMFIXTURE> league = allPairsTwice(20);
    // league is captured by value in both lambdas, so the script and the expectation are built
    // from the same fixtures, and any difference comes from the interpreter.
    cases.push_back({"20-team double round robin", [league] {
                         return TournTest::run(TRMWRITER()
                                                   .gameMode(3).competitions(1).stageCounts({1})
                                                   .createGroup(0).groupType(2).competition(0).stage(0)
                                                   .teamCount(20).dbGroup(0).points(3, 1, 0).matchesPerPair(2)
                                                   .schedule(league).finish(),
                                               {1318});
                     },
                     {1318}, [league] {
                         EXPECTED e{TOURNTEST_group(0, 0, 0, TMGT_LEAGUE), {}};
                         TMGROUP &g = e.group;
                         g.teamCount = 20;
                         g.points[0] = 3;
                         g.points[1] = 1;
                         g.matchesPerPair = 2;
                         leagueRules(g);
                         TOURNTEST_setTeams(g, rowTeams(0, 20));
                         g.fixtureCount = 255;  // saturated: the schedule length counts them
                         noResults(g);
                         g.state = TMGS_ACTIVE;
                         g.scheduleLength = 380;
                         // The teams start as 0 and the flags as 0: league fixtures get neither a
                         // leg number nor the must-win flag. resolve() then fills in the teams and
                         // marks the user's matches.
                         for (const TRMFIXTURE &f : league)
                             e.fixtures.push_back(TOURNTEST_fixture(0, 0, date(f.year, f.month, f.day, f.slot), 0, 0, 0,
                                                                    f.home, f.away));
                         resolve(e, {1318});
                         return std::vector<EXPECTED>{e};
                     }});

    cases.push_back({"cup of two-leg ties with a bye", [] { return TournTest::run(TOURNTEST_cupWithBye(), {1322}); },
                     {1322}, [] {
                         std::vector<EXPECTED> out;
                         const std::vector<std::vector<uint16_t>> ties = {{1322, 1324}, {1337, 1339}, {1341, 1335}};
                         // Group and slot each first-round winner goes to: ties 0 and 1 meet in
                         // group 3, and tie 2 goes to slot 0 of group 4, whose slot 1 belongs to
                         // the bye.
                         const uint8_t targets[3][2] = {{3, 0}, {3, 1}, {4, 0}};
                         for (uint8_t t = 0; t < 5; t++) {
                             const bool first = t < 3;
                             EXPECTED e{TOURNTEST_group(t, 0, first ? 0 : 1, TMGT_KNOCKOUT), {}};
                             TMGROUP &g = e.group;
                             g.playoffRound = first ? 1 : 2;
                             g.teamCount = 2;
                             g.matchesPerPair = 2;
                             g.ingameTiebreaker = 3;  // two fixtures: a two-leg tie
                             g.advanceCount = 1;
                             g.advanceGroups[0] = first ? targets[t][0] : 5;
                             // Groups 3 and 4 both lead to group 5, into slot t - 3: the winner of
                             // group 3 takes slot 0, that of group 4 slot 1.
                             g.advanceSlots[0] = first ? targets[t][1] : t - 3;
                             g.fixtureCount = 2;
                             g.scheduleLength = 2;
                             noResults(g);
                             // Legs are 14 days apart: days 9 and 23 of month 8 in the first
                             // round, days 7 and 21 of month 9 in the second. The second leg swaps
                             // the slots.
                             const int month = first ? 8 : 9, day = first ? 9 : 7;
                             e.fixtures = {TOURNTEST_fixture(0, 0, date(0, month, day, 36), leg(1), t, g.stage, 0, 1),
                                           TOURNTEST_fixture(0, 0, date(0, month, day + 14, 36), leg(2), t, g.stage, 1, 0)};
                             // Only the first round has its teams, so it alone is active and
                             // resolved. Groups 3 and 4 keep team ids of 0 in their fixtures until
                             // winners arrive.
                             if (first) {
                                 TOURNTEST_setTeams(g, ties[t]);
                                 g.state = TMGS_ACTIVE;
                                 resolve(e, {1322});
                             }
                             // The bye team is recorded in the bye fields alone; the group's team
                             // list is still expected without it, although its slot is already
                             // known.
                             if (t == 4) {
                                 g.byeCount = 1;
                                 g.byeTeamIds[0] = 1318;
                                 g.byeSlots[0] = 1;
                             }
                             out.push_back(e);
                         }
                         // The last group differs from the ties before it: a single fixture, so
                         // must-win and in-game tiebreaker 2 rather than 3, the final flag, and no
                         // group to advance to. Its round is 7, not the 3 that counting on from
                         // the earlier rounds would give.
                         EXPECTED final{TOURNTEST_group(5, 0, 2, TMGT_KNOCKOUT), {}};
                         final.group.playoffRound = 7;
                         final.group.teamCount = 2;
                         final.group.matchesPerPair = 1;
                         final.group.ingameTiebreaker = 2;
                         final.group.fixtureCount = 1;
                         final.group.scheduleLength = 1;
                         noResults(final.group);
                         final.fixtures = {TOURNTEST_fixture(0, 0, date(0, 10, 12, 40),
                                                             SCHED_FINAL | SCHED_MUSTWIN | leg(1), 5, 2, 0, 1)};
                         out.push_back(final);
                         return out;
                     }});

    cases.push_back({"knock-out ties dealt in pairs from one list", [] {
                         TRMWRITER w;
                         w.gameMode(21).competitions(1);
                         // Both groups name the same team list and neither names teams, which is
                         // what makes the interpreter deal the list out in pairs.
                         for (int g = 0; g < 2; g++)
                             w.createGroup(g).groupType(4).competition(0).stage(0).teamCount(2).dbGroup(30)
                                 .matchesPerPair(2).schedule({{0, 1, 36, 2, 9, 0}, {1, 0, 36, 16, 9, 0}});
                         return TournTest::run(w.finish(), {1322});
                     },
                     {1322}, [] {
                         EXPECT_EQ(gSeason.comp.knockoutGroups, 1);
                         std::vector<EXPECTED> out;
                         for (uint8_t t = 0; t < 2; t++) {
                             EXPECTED e{TOURNTEST_group(t, 0, 0, TMGT_KNOCKOUT), {}};
                             e.group.teamCount = 2;
                             e.group.dbGroup = 30;
                             e.group.matchesPerPair = 2;
                             e.group.ingameTiebreaker = 3;
                             e.group.pairFill = 1;
                             e.group.state = TMGS_ACTIVE;
                             // The list's next two teams, in list order.
                             TOURNTEST_setTeams(e.group, {xdb.rows[30].teams[2 * t], xdb.rows[30].teams[2 * t + 1]});
                             e.group.fixtureCount = e.group.scheduleLength = 2;
                             noResults(e.group);
                             e.fixtures = {TOURNTEST_fixture(0, 0, date(0, 9, 2, 36), leg(1), t, 0, 0, 1),
                                           TOURNTEST_fixture(0, 0, date(0, 9, 16, 36), leg(2), t, 0, 1, 0)};
                             resolve(e, {1322});
                             out.push_back(e);
                         }
                         return out;
                     }});

    cases.push_back({"mode 19 best of three", [] {
                         TRMWRITER w;
                         w.gameMode(19).competitions(1).stageCounts({4});
                         // Group numbers run 0, 1, 5: gaps are allowed, and the groups are
                         // expected in the order the script creates them.
                         w.createGroup(0).groupType(5).competition(0).stage(0).teamCount(2).teams({1318, 1320})
                             .matchesPerPair(3).schedule({{0, 1, 30, 1, 3, 0}, {1, 0, 30, 4, 3, 0}, {0, 1, 30, 7, 3, 0}});
                         w.createGroup(1).groupType(5).competition(0).stage(1).teamCount(2)
                             .schedule({{0, 1, 30, 1, 4, 0}, {1, 0, 30, 4, 4, 0}});
                         w.createGroup(5).groupType(2).competition(0).stage(3).teamCount(5).dbGroup(63)
                             .schedule({{0, 1, 31, 1, 5, 1}, {2, 3, 31, 1, 5, 1}, {4, 0, 31, 2, 5, 1}});
                         return TournTest::run(w.finish(), {1320});
                     },
                     {1320}, [] {
                         EXPECTED bo3{TOURNTEST_group(0, 0, 0, TMGT_PLAYOFF), {}};
                         bo3.group.teamCount = 2;
                         bo3.group.matchesPerPair = 3;
                         TOURNTEST_setTeams(bo3.group, {1318, 1320});
                         bo3.group.state = TMGS_ACTIVE;
                         bo3.group.fixtureCount = bo3.group.scheduleLength = 3;
                         noResults(bo3.group);
                         for (int n = 0; n < 3; n++)  // must win: mode 19, not two fixtures, not group 5
                             bo3.fixtures.push_back(TOURNTEST_fixture(0, 0, date(0, 3, 1 + 3 * n, 30),
                                                                      SCHED_MUSTWIN | leg(n + 1), 0, 0, n % 2, 1 - n % 2));
                         resolve(bo3, {1320});
                         // The script gives this group no teams, so it is not active and its
                         // fixtures are not resolved. With two fixtures it is a two-leg tie:
                         // in-game tiebreaker 3 and no must-win flag, unlike the best of three.
                         EXPECTED two{TOURNTEST_group(1, 0, 1, TMGT_PLAYOFF), {}};
                         two.group.teamCount = 2;
                         two.group.ingameTiebreaker = 3;
                         two.group.fixtureCount = two.group.scheduleLength = 2;
                         noResults(two.group);
                         two.fixtures = {TOURNTEST_fixture(0, 0, date(0, 4, 1, 30), leg(1), 1, 1, 0, 1),
                                         TOURNTEST_fixture(0, 0, date(0, 4, 4, 30), leg(2), 1, 1, 1, 0)};
                         // Group 5 of stage 3: filled and resolved at once, but not active, no must-win.
                         EXPECTED five{TOURNTEST_group(5, 0, 3, TMGT_LEAGUE), {}};
                         five.group.teamCount = 5;
                         five.group.dbGroup = 63;
                         leagueRules(five.group);
                         TOURNTEST_setTeams(five.group, rowTeams(63, 5));
                         five.group.fixtureCount = five.group.scheduleLength = 3;
                         noResults(five.group);
                         // The last number of these script records is 1, so the dates fall in year
                         // 1, and slot 31 is the third number of the record. As in the other
                         // leagues there are no leg numbers.
                         five.fixtures = {TOURNTEST_fixture(0, 0, date(1, 5, 1, 31), 0, 5, 3, 0, 1),
                                          TOURNTEST_fixture(0, 0, date(1, 5, 1, 31), 0, 5, 3, 2, 3),
                                          TOURNTEST_fixture(0, 0, date(1, 5, 2, 31), 0, 5, 3, 4, 0)};
                         resolve(five, {1320});
                         return std::vector<EXPECTED>{bo3, two, five};
                     }});

    cases.push_back({"mode 24 ladder", [] {
                         return TournTest::run(TRMWRITER()
                                                   .gameMode(24).competitions(1)
                                                   .createGroup(0).groupType(2).competition(0).stage(0)
                                                   .teamCount(16).dbGroup(40)
                                                   .schedule({{0, 1, 20, 2, 2, 0}, {2, 3, 20, 2, 2, 0}})
                                                   .finish(),
                                               {1320});
                     },
                     {1320}, [] {
                         // Dereferencing groups is sound here because the caller has already
                         // required start to return 1. The draw is random, so the teams are
                         // checked by rule first and then copied into the expected group.
                         const TMGROUP &got = *gSeason.comp.groups;
                         // The user takes the bottom rung and plays its first game from there.
                         expectTeamsFrom(got, 15, rowTeams(40, 32), 1320);
                         EXPECT_EQ(got.teamIds[15], 1320);
                         EXPECTED e{TOURNTEST_group(0, 0, 0, TMGT_LEAGUE), {}};
                         e.group.teamCount = 16;
                         e.group.dbGroup = 40;
                         leagueRules(e.group);
                         // After the checks above the drawn teams count as given; comparing them
                         // with themselves leaves the other fields of the group as the real test.
                         TOURNTEST_setTeams(e.group, std::vector<uint16_t>(got.teamIds, got.teamIds + 16));
                         e.group.state = TMGS_ACTIVE;
                         e.group.ingameTiebreaker = 3;  // two fixtures, whatever the group
                         e.group.fixtureCount = e.group.scheduleLength = 2;
                         // The position is an index into teamIds, so 15 is the last of 16 rungs
                         // and 0 would be the top.
                         e.group.ladderPosition = 15;
                         noResults(e.group);
                         // The ladder's other fixtures stay open at stage 0.
                         e.fixtures = {TOURNTEST_fixture(1320, got.teamIds[14], date(0, 2, 2, 20), SCHED_USER, 0, 0,
                                                         15, 14),
                                       TOURNTEST_fixture(0, 0, date(0, 2, 2, 20), 0, 0, 0, 2, 3)};
                         return std::vector<EXPECTED>{e};
                     }});

    cases.push_back({"bonus mode with team source 6", [] {
                         TRMWRITER w;
                         w.gameMode(25).competitions(1);
                         w.createGroup(0).groupType(4).competition(0).stage(0).teamSource(6).teamCount(2).dbGroup(58)
                             .schedule({{0, 1, 24, 3, 6, 0}});
                         w.createGroup(1).groupType(4).competition(0).stage(1).teamSource(6).teamCount(2)
                             .schedule({{0, 1, 24, 10, 6, 0}});
                         return TournTest::run(w.finish(), {1318});
                     },
                     {1318}, [] {
                         const std::vector<const TMGROUP *> got = TournTest::groups();
                         // The lines below index both groups, so the case stops here unless there
                         // are exactly two.
                         if (got.size() != 2) return std::vector<EXPECTED>{};
                         // The pool the byes may come from: the first 8 teams of the 12 rows 42 to
                         // 53, 96 entries in all.
                         std::vector<uint16_t> top8;
                         for (int r = 42; r <= 53; r++)
                             for (int i = 0; i < 8; i++) top8.push_back(xdb.rows[r].teams[i]);
                         // The user's bye draw: two teams of the 32-team draw, neither the user.
                         const uint16_t t0 = got[0]->byeTeamIds[0], t1 = got[1]->byeTeamIds[0];
                         EXPECT_NE(std::find(top8.begin(), top8.end(), t0), top8.end());
                         EXPECT_NE(std::find(top8.begin(), top8.end(), t1), top8.end());
                         EXPECT_NE(t0, t1);
                         EXPECT_NE(t0, 1318);
                         EXPECT_NE(t1, 1318);
                         // Then the bonus list of the first group's team list takes the stage-0 slots.
                         expectTeamsFrom(*got[0], 2, rowTeams(58, 4), 1318);
                         EXPECT_EQ(gSeason.comp.bonusUser, 0);
                         EXPECTED a{TOURNTEST_group(0, 0, 0, TMGT_KNOCKOUT), {}};
                         a.group.teamSource = 6;
                         a.group.teamCount = 2;
                         a.group.dbGroup = 58;
                         // Both slots are taken by the bonus list, slot 1 included, although the
                         // bye fields below also name slot 1. The bye team therefore shows up in
                         // byeTeamIds and not in teamIds.
                         TOURNTEST_setTeams(a.group, {got[0]->teamIds[0], got[0]->teamIds[1]});
                         a.group.byeCount = 1;
                         a.group.byeTeamIds[0] = t0;
                         a.group.byeSlots[0] = 1;
                         a.group.state = TMGS_ACTIVE;
                         a.group.fixtureCount = a.group.scheduleLength = 1;
                         noResults(a.group);
                         a.fixtures = {TOURNTEST_fixture(0, 0, date(0, 6, 3, 24), leg(1), 0, 0, 0, 1)};
                         // The user was ruled out of both slots above, so this fills in the teams
                         // but sets no user flag.
                         resolve(a, {1318});
                         // The stage 1 group keeps its bye, here for slot 0, but has no teams yet:
                         // it is neither active nor resolved.
                         EXPECTED b{TOURNTEST_group(1, 0, 1, TMGT_KNOCKOUT), {}};
                         b.group.teamSource = 6;
                         b.group.teamCount = 2;
                         b.group.byeCount = 1;
                         b.group.byeTeamIds[0] = t1;
                         b.group.byeSlots[0] = 0;
                         b.group.fixtureCount = b.group.scheduleLength = 1;
                         noResults(b.group);
                         b.fixtures = {TOURNTEST_fixture(0, 0, date(0, 6, 10, 24), leg(1), 1, 1, 0, 1)};
                         return std::vector<EXPECTED>{a, b};
                     }});

    cases.push_back({"custom league", [] {
                         // One chosen team followed by 63 zeros. The settings must be in place
                         // before start, which gets an empty user list because the user's team
                         // comes from here.
                         uint16_t chosen[64] = {1318};
                         TOURN_customSettings(0, 1, 0, chosen);
                         TournTest::serve("x_l4.trm", TRMWRITER()
                                                          .gameMode(29).competitions(1)
                                                          .createGroup(0).groupType(2).competition(0).stage(0)
                                                          .teamSource(3).teamCount(4).dbGroup(30)
                                                          .schedule({{0, 1, 20, 5, 1, 0}, {2, 3, 20, 5, 1, 0}})
                                                          .finish());
                         return TournTest::start(TMMODE_CUSTOM, {});
                     },
                     {1318}, [] {
                         // One team was chosen and the league has four, so the remaining places
                         // must have been filled from elsewhere. Which teams came in is not fixed,
                         // so the expected group reads them back from the season.
                         EXPECT_EQ(gSeason.customTeamCount, 4);
                         EXPECTED e{TOURNTEST_group(0, 0, 0, TMGT_LEAGUE), {}};
                         e.group.teamSource = 3;
                         e.group.teamCount = 4;
                         e.group.dbGroup = 30;
                         leagueRules(e.group);
                         TOURNTEST_setTeams(e.group, std::vector<uint16_t>(gSeason.customTeams, gSeason.customTeams + 4));
                         e.group.state = TMGS_ACTIVE;
                         e.group.ingameTiebreaker = 3;  // two fixtures, whatever the group
                         e.group.fixtureCount = e.group.scheduleLength = 2;
                         noResults(e.group);
                         e.fixtures = {TOURNTEST_fixture(0, 0, date(0, 1, 5, 20), 0, 0, 0, 0, 1),
                                       TOURNTEST_fixture(0, 0, date(0, 1, 5, 20), 0, 0, 0, 2, 3)};
                         // The user's slot is not assumed: whichever of the two fixtures holds
                         // 1318 is the one expected to carry the user flag.
                         resolve(e, {1318});
                         return std::vector<EXPECTED>{e};
                     }});
    return cases;
}

TEST_F(Scripts, BuildEveryFieldOfTheirGroupsAndFixtures) {
    for (const GOLDEN &c : goldenCases()) {
        SCOPED_TRACE(c.name);
        // The purge has to come before the wipe: memset clears the pointer to the groups, and
        // after that the previous case's groups could no longer be reached to release them.
        TOURN_purgeMode();
        std::memset(&gSeason, 0, sizeof gSeason);
        // A failed ASSERT leaves the test at once, so expected() does not run on a season without
        // groups.
        ASSERT_EQ(c.start(), 1) << TMSCRIPT_lastError();
        const std::vector<EXPECTED> want = c.expected();
        const std::vector<const TMGROUP *> got = groups();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); i++) {
            TOURNTEST_expectGroup(want[i].group, *got[i]);
            // The schedule length is compared, not fixtureCount, which stops at 255 while the
            // 20-team league has 380 fixtures.
            ASSERT_EQ(static_cast<size_t>(got[i]->scheduleLength), want[i].fixtures.size());
            for (size_t f = 0; f < want[i].fixtures.size(); f++) {
                // Match numbers, home openers and the search mark are the stage machine's set-up, tested with it.
                SCHEDULE fixture = got[i]->schedule[f];
                fixture.flags &= static_cast<uint16_t>(~(SCHED_HOMEOPEN | SCHED_VISITED));
                // Copying the expected number makes this field equal by construction, which takes
                // it out of the comparison. The mask above does the same for two flag bits; both
                // work on a copy, so the live schedule is untouched.
                fixture.matchNumber = want[i].fixtures[f].matchNumber;
                TOURNTEST_expectFixture(want[i].fixtures[f], fixture, static_cast<int32_t>(f));
            }
        }
        EXPECT_EQ(gSeason.scriptLoaded, 1);
    }
}

TEST_F(Scripts, KeepTheHeadAndCompetitionRecords) {
    TRMWRITER w;
    // The order of the calls matters: the play-off commands carry no competition number and follow
    // competition(2), and teamCount comes after subGroups on purpose of the last check.
    w.gameMode(3).seasonType(1).numYears(4).numRelegated(3).competitions(4).stageCounts({1, 3, 5, 4})
        .seasonDataPresent(1).numQualifiers(2).qualify(1, 7, 8).numPrequalifiers(1).prequalify(1337, 2, 3)
        .customName(u"Demo Cup").customDbId(4321).groupCount(9).createGroup(0).competition(2).playoffType(6)
        .playoffGroups({4, 5, 6}).userGroups({0, 3}).subGroups({0, 2}).teamCount(4);
    ASSERT_EQ(run(w.finish()), 1) << TMSCRIPT_lastError();
    const SEASON &s = gSeason;
    EXPECT_EQ(s.gameMode, 3);
    EXPECT_EQ(s.comp.mode, 3);
    EXPECT_EQ(s.seasonType, 1);
    EXPECT_EQ(s.numYears, 4);
    EXPECT_EQ(s.numRelegated, 3);
    EXPECT_EQ(s.comp.competitionCount, 4);
    EXPECT_EQ(s.comp.rows[2].stageCount, 5);
    EXPECT_EQ(s.seasonDataPresent, 1);
    EXPECT_EQ(s.qualifierCount, 2);
    // The announced count and the used count are separate: the script announces 2 qualifiers but
    // supplies one, and that one lands in row 1, the rule number it names.
    EXPECT_EQ(s.qualifiersUsed, 1);
    // Packs two bytes into one number so a single check covers both: 7 * 256 + 8 = 1800.
    EXPECT_EQ(s.qualifiers[1][0] << 8 | s.qualifiers[1][1], 7 << 8 | 8);
    EXPECT_EQ(s.prequalifiersUsed, 1);
    EXPECT_EQ(s.prequalifiers[0].teamId, 1337);
    EXPECT_EQ(s.prequalifiers[0].b, 3);
    EXPECT_EQ(std::u16string(s.customName, s.customName + 8), u"Demo Cup");
    // The name has eight characters, at 0 to 7, so the end mark belongs at index 8.
    EXPECT_EQ(s.customName[8], 0);
    EXPECT_EQ(s.comp.customDbId, 4321);
    EXPECT_EQ(s.comp.groupCount, 9);
    EXPECT_EQ(s.comp.playoffs[2].type, 6);
    EXPECT_EQ(s.comp.playoffs[2].groupCount, 3);
    EXPECT_EQ(s.comp.playoffs[2].groupIds[2], 6);
    EXPECT_EQ(s.comp.userGroupCount, 2);
    EXPECT_EQ(s.comp.userGroupIds[1], 3);
    // Sub-group sizes run to the next first slot; the last one's to the team
    // count known when the command ran (0 here: it came later).
    const TMGROUP &g = *s.comp.groups;
    EXPECT_EQ(g.subGroupCount, 2);
    // The first sub-group runs from slot 0 to the next first slot, 2, giving size 2.
    EXPECT_EQ(g.subGroups[0].size, 2);
    EXPECT_EQ(g.subGroups[1].firstSlot, 2);
    EXPECT_EQ(g.subGroups[1].size, 0);
}

TEST_F(Scripts, DemoScriptsRunAndTheFriendlyIsTheBuiltInOne) {
    const std::vector<uint8_t> written = TRMWRITER_friendly();
    // The demo writer's friendly has to match the built-in script byte for byte, so a change to
    // either must be made in both.
    EXPECT_EQ(written, std::vector<uint8_t>(TM_scriptFriendly, TM_scriptFriendly + TM_scriptFriendlyBytes));
    // Each script is paired with the number of groups it builds. The tournament must stay last,
    // because the checks after the loop read the groups left by the final run.
    const std::pair<std::vector<uint8_t>, size_t> scripts[] = {
        {TRMWRITER_demoLeague(), 1}, {TRMWRITER_demoCup(), 7}, {TRMWRITER_demoWorldTour(), 1},
        {TRMWRITER_demoTournament(), 5}};
    for (const auto &[bytes, count] : scripts) {
        ASSERT_EQ(run(bytes, {1318}), 1) << TMSCRIPT_lastError();
        EXPECT_EQ(groups().size(), count);
    }
    // The tournament's groups of four play each pair once.
    EXPECT_EQ(gSeason.comp.groups->scheduleLength, 6);
    EXPECT_EQ(gSeason.comp.groups->next->teamIds[0], 1335);
}

// Every opcode followed by the end, with bytes after the end that must not
// be read: the interpreter stops right after the end.
TEST_F(Scripts, EveryCommandTakesItsOperandBytes) {
    // operands holds values, bytes their encoded size, and the two differ where a value takes two
    // bytes: {2, 1318, 1335} is a one-byte count and two two-byte ids, 5 bytes in all.
    struct CASE {
        int32_t opcode;
        std::vector<int32_t> operands;
        int32_t bytes;
    };
    std::vector<CASE> cases = {
        {0, {1}, 1}, {1, {2}, 1}, {2, {1}, 1}, {3, {1}, 1}, {4, {1, 1, 1, 1, 1, 1, 1, 1}, 8}, {5, {1}, 1}, {6, {1}, 1},
        {7, {1}, 1}, {9, {1}, 1}, {10, {1, 1, 1}, 3}, {11, {3, 1, 0}, 3}, {12, {2}, 1}, {13, {1}, 1}, {14, {1}, 1},
        {15, {1}, 1}, {16, {1, 1}, 2}, {17, {1}, 1}, {18, {1}, 1}, {19, {1}, 1}, {20, {1}, 1},
        {21, {2, 1318, 1335}, 5}, {22, {1}, 1}, {23, {1}, 1}, {24, {1318, 1, 1}, 4}, {25, {1, 1, 1}, 3},
        {26, {2, 0, 0, 0, 0, 1, 1}, 7}, {27, {2, 1318, 0, 1335, 1}, 7}, {28, {2, 0, 1}, 3}, {29, {0, 1, 1}, 3},
        {30, {1}, 1}, {31, {2, 0, 1}, 3}, {32, {1}, 1}, {33, {2, 0, 1}, 3}, {34, {1}, 1}, {35, {1}, 1},
        {36, {1}, 1}, {37, {1}, 1}, {38, std::vector<int32_t>(16, 0x41), 32}, {39, {1234}, 2}};
    // The commands from 40 to 53 each take one byte, so they share a single row shape.
    for (int32_t op = 40; op <= 53; op++) cases.push_back({op, {7}, 1});
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.opcode);
        TOURN_purgeMode();
        // A group is created first because a command that works on a group is refused while there
        // is none.
        std::vector<uint8_t> bytes = TRMWRITER().createGroup(0).command(c.opcode, c.operands).finish();
        ASSERT_FALSE(bytes.empty());
        // The length is taken before the extra bytes go on. 54 is refused as an unknown command,
        // so reading even one byte past the end would fail the run and not merely move the cursor.
        const size_t used = bytes.size();
        bytes.insert(bytes.end(), {54, 54, 54, 54});
        ASSERT_EQ(TMSCRIPT_initCompetition(&gSeason, bytes.data(), static_cast<uint32_t>(bytes.size())), 1)
            << TMSCRIPT_lastError();
        EXPECT_EQ(script.cursor - script.start, static_cast<ptrdiff_t>(used));
        // Two bytes create the group, one is the opcode, then come the operands and one end byte.
        // For opcode 21 that is 2 + 1 + 5 + 1 = 9.
        EXPECT_EQ(static_cast<int32_t>(used), 2 + 1 + c.bytes + 1);
    }
    // The schedule: 8 bytes per record and its end.
    TOURN_purgeMode();
    std::vector<uint8_t> bytes = TRMWRITER().createGroup(0).schedule({{0, 1, 1, 1, 1, 0}, {1, 0, 1, 2, 1, 0}}).finish();
    // Group creation 2, opcode 1, two records of 8, the schedule's end and the script's end: 21
    // bytes. The 54 added next must stay unread, hence the size minus 1 below.
    ASSERT_EQ(bytes.size(), 2u + 1 + 16 + 1 + 1);
    bytes.push_back(54);
    ASSERT_EQ(TMSCRIPT_initCompetition(&gSeason, bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
    EXPECT_EQ(script.cursor - script.start, static_cast<ptrdiff_t>(bytes.size() - 1));
}

TEST_F(Scripts, PackageScriptsCarryEndBytesAsOperands) {
    // Team id 0x01FF holds an end byte; only the package copy keeps it.
    const std::vector<uint8_t> package =
        TRMWRITER(true).gameMode(2).createGroup(0).groupType(4).teamCount(2).teams({0x01FF, 0x0102}).finish();
    ASSERT_FALSE(package.empty());
    std::vector<uint8_t> trailing = package;
    trailing.insert(trailing.end(), {0, 0});  // past the double end: never copied
    ASSERT_EQ(TOURN_setCustomScript(trailing.data(), static_cast<uint32_t>(trailing.size())), 1);
    EXPECT_EQ(TOURN_scriptLength(), package.size());
    ASSERT_EQ(start(TMMODE_BUFFER, {}), 1) << TMSCRIPT_lastError();
    EXPECT_EQ(gSeason.comp.groups->teamIds[0], 0x01FF);
    EXPECT_EQ(gSeason.comp.groups->teamIds[1], 0x0102);
    // The disc copy ends at the first 0xFF, ending the script early; a
    // single-end image runs the same through either copy.
    const uint8_t *end = TOURN_copyScript(package.data(), static_cast<uint32_t>(package.size()));
    // Four two-byte commands make 8 bytes, the team list's opcode and count 2 more, and the high
    // byte of 0x01FF is the 11th. The 0xFF after it is taken for the end.
    EXPECT_EQ(end - TOURN_allocScriptBuffer(), 11);
    const std::vector<uint8_t> disc = TRMWRITER().gameMode(2).createGroup(0).teamCount(3).finish();
    ASSERT_EQ(TOURN_setCustomScript(disc.data(), static_cast<uint32_t>(disc.size())), 1);
    ASSERT_EQ(start(TMMODE_BUFFER, {}), 1) << TMSCRIPT_lastError();
    EXPECT_EQ(gSeason.comp.groups->teamCount, 3);
}

// Scripts the interpreter must refuse: each stops with a report, leaves no
// group behind and starts nothing.
TEST_F(Scripts, HostileScriptsStopBeforeTheModeStarts) {
    const std::vector<uint8_t> cup = TRMWRITER_demoCup();
    std::vector<uint8_t> tempo = TRMWRITER().command(40, {0}).finish();
    // Dropping the end byte leaves a bare two-byte command that can be repeated without ever
    // closing the script.
    tempo.pop_back();
    std::vector<uint8_t> endless;  // 4,096 bytes of commands without an end
    while (endless.size() < TOURN_PACKAGEBYTES) endless.insert(endless.end(), tempo.begin(), tempo.end());
    // One fixture more than the limit; the records are all zero, so the count is the sole reason
    // for the refusal.
    std::vector<TRMFIXTURE> many(TMSCRIPT_MAXFIXTURES + 1);
    // package selects the copy that brings the bytes in: true goes through TOURN_setCustomScript,
    // false through TOURN_copyScript, which stops at the first 0xFF.
    struct CASE {
        const char *name;
        std::vector<uint8_t> bytes;
        bool package;
    };
    // Operand lists are flat: 66 zeros are 22 byes of list, place and slot, and 44 ones are 22
    // pairs of id and slot. raw() writes bytes the typed calls would not produce: 21, 3, 5, 38
    // announces three team ids but holds one, 5 * 256 + 38 = 1318.
    const std::vector<CASE> cases = {
        {"cut inside an operand", std::vector<uint8_t>(cup.begin(), cup.begin() + 20), false},
        {"cut inside a schedule", std::vector<uint8_t>(cup.begin(), cup.begin() + 60), false},
        {"cut inside a count", TRMWRITER().createGroup(0).raw({21, 3, 5, 38}).finish(), false},
        {"no end within 4,096 bytes", endless, true},
        {"unknown command 54", TRMWRITER().createGroup(0).raw({54}).finish(), false},
        {"unknown command 254", TRMWRITER().raw({254}).finish(), false},
        {"group command first", TRMWRITER().gameMode(2).groupType(4).finish(), false},
        {"first group not 0", TRMWRITER().createGroup(3).finish(), false},
        {"group 0 twice", TRMWRITER().createGroup(0).createGroup(0).finish(), false},
        {"competition 8", TRMWRITER().createGroup(0).competition(8).finish(), false},
        {"9 competitions", TRMWRITER().competitions(9).finish(), false},
        {"22 teams", TRMWRITER().createGroup(0).teamCount(22).finish(), false},
        {"22 team ids", TRMWRITER().createGroup(0).teams(std::vector<int32_t>(22, 1318)).finish(), false},
        {"advance position 8", TRMWRITER().createGroup(0).advance(8, 1, 0).finish(), false},
        {"advance slot 21", TRMWRITER().createGroup(0).advance(0, 1, 21).finish(), false},
        {"9 advancing", TRMWRITER().createGroup(0).advanceCount(9).finish(), false},
        {"9 tie-break rules", TRMWRITER().createGroup(0).tiebreakerCount(9).finish(), false},
        {"tie-break rule 8", TRMWRITER().createGroup(0).tiebreakerRule(1, 8).finish(), false},
        {"qualifier rule 6", TRMWRITER().qualify(6, 1, 1).finish(), false},
        {"22 byes", TRMWRITER().createGroup(0).byesFromLists(std::vector<int32_t>(66, 0)).finish(), false},
        {"bye list 66", TRMWRITER().createGroup(0).byesFromLists({66, 0, 0}).finish(), false},
        {"bye past its list", TRMWRITER().createGroup(0).byesFromLists({4, 12, 0}).finish(), false},
        {"bye slot 21", TRMWRITER().createGroup(0).byesFromLists({0, 0, 21}).finish(), false},
        {"22 bye ids", TRMWRITER().createGroup(0).byeTeams(std::vector<int32_t>(44, 1)).finish(), false},
        {"5 sub-groups", TRMWRITER().createGroup(0).subGroups({0, 1, 2, 3, 4}).finish(), false},
        {"sub-group 4", TRMWRITER().createGroup(0).subGroup(0, 2, 4).finish(), false},
        {"50 play-off groups", TRMWRITER().createGroup(0).playoffGroups(std::vector<int32_t>(50, 1)).finish(), false},
        {"33 user groups", TRMWRITER().userGroups(std::vector<int32_t>(33, 1)).finish(), false},
        {"fixture slot 21", TRMWRITER().createGroup(0).schedule({{0, 21, 1, 1, 1, 0}}).finish(), false},
        {"too many fixtures", TRMWRITER().createGroup(0).schedule(many).finish(), false},
        {"team list 66", TRMWRITER().createGroup(0).groupType(2).dbGroup(66).finish(), false},
        {"39 teams for one group", TRMWRITER().createGroup(0).groupType(2).dbGroup(65).finish(), false},
    };
    std::vector<uint8_t> prequalifiers;
    {
        TRMWRITER w;
        // The loop runs up to and including the limit, so it writes one pre-qualifier too many.
        for (int i = 0; i <= TOURN_PREQUALIFIERS; i++) w.prequalify(1318, 0, 0);
        prequalifiers = w.finish();
    }
    std::vector<CASE> all = cases;
    all.push_back({"41 pre-qualifiers", prequalifiers, false});
    // Measured once, before the first script. Every case must come back to this same figure, so a
    // refused script that keeps even one block fails its own case and those after it.
    const int32_t freeBytes = MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass()));
    for (const CASE &c : all) {
        SCOPED_TRACE(c.name);
        // An empty image would be refused as well and let the case pass without testing what its
        // name says.
        ASSERT_FALSE(c.bytes.empty());
        // The log is emptied so that the check for TMCOMP_ calls sees this case alone; one such
        // call would mean the mode had begun to start.
        CALLLOG_clear();
        std::memset(&gSeason, 0, sizeof gSeason);
        if (c.package)
            ASSERT_EQ(TOURN_setCustomScript(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), 1);
        else
            TOURN_copyScript(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(start(TMMODE_BUFFER, {1318}), 0);
        // start returning 0 is not enough: the refusal must also leave an error text, so a failure
        // from another cause does not pass silently.
        EXPECT_STRNE(TMSCRIPT_lastError(), "");
        EXPECT_EQ(gSeason.comp.groups, nullptr);
        EXPECT_EQ(gSeason.scriptLoaded, 0);
        EXPECT_TRUE(CALLLOGVIEW_calls("TMCOMP_").empty());
        EXPECT_EQ(MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass())), freeBytes);
    }
}

}  // namespace
