// The competition information records: week numbers, the next fixture,
// group and status records of a running script, fixture lists, the screen
// choice, the competition to view, the team list, standings of every kind
// and the promise that the queries leave the competition as it was.
#include "cmn/src/tm/tourn/tminfo.h"

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

using Info = TournTest;

// The raw bytes of a record, padding included. Both sides of a comparison have to start from the
// same fill, or bytes that nobody writes would differ.
template <typename T>
std::vector<uint8_t> bytesOf(const T &v) {
    const auto *p = reinterpret_cast<const uint8_t *>(&v);
    return std::vector<uint8_t>(p, p + sizeof v);
}

// A digest of everything a query could change: the season record, every
// group and every fixture (the search's visited bit is scratch).
uint64_t seasonDigest() {
    uint64_t h = 1469598103934665603ull;
    // Each byte is xored in and then multiplied, as in FNV-1a, so the order of the bytes counts as
    // well as their values. The unsigned product wraps by definition.
    auto mix = [&h](const void *p, size_t n) {
        const auto *b = static_cast<const uint8_t *>(p);
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    };
    // The season record holds addresses such as the current fixture, so a digest can be compared
    // only with another from the same run.
    mix(&gSeason, sizeof gSeason);
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
        // Only the bytes ahead of the schedule member go in; the fixtures it points to are added
        // one by one below.
        mix(g, offsetof(TMGROUP, schedule));
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            // Works on a copy, so masking the visited bit does not change the schedule being
            // digested.
            SCHEDULE f = g->schedule[i];
            f.flags &= static_cast<uint16_t>(~SCHED_VISITED);
            mix(&f, sizeof f);
        }
    }
    return h;
}

TEST(WeekNumbers, CountFromTheFirstDate) {
    // Months count from 0 and days from 1, so 7 is August. In the last case month 15 is read as
    // 11: 1 January to 1 December is 334 days in a common year, 334 / 7 = 47, and counting from 1
    // gives week 48.
    struct CASE {
        int32_t firstYear, firstMonth, firstDay, year, month, day, week;
    } cases[] = {
        {0, 0, 1, 0, 0, 1, 1},          // the same day
        {0, 0, 1, 0, 0, 15, 3},         // same month: (15 - 1) / 7 + 1
        {0, 11, 20, 1, 0, 3, 3},        // across the year end: (31 - 20 + 3) / 7 + 1
        {0, 7, 10, 0, 9, 5, 9},         // (31 - 10 + 30 + 5) / 7 + 1
        {0, 7, 10, 1, 1, 10, 27},       // Aug 10 to Feb 10: 21 + 30+31+30+31+31 + 10 = 184
        {0, 0, 1, 0, 15, 1, 48},        // a month past the table's end is read as December
    };
    for (const CASE &c : cases)
        EXPECT_EQ(_getWeekNumber(c.firstYear, c.firstMonth, c.firstDay, c.year, c.month, c.day), c.week)
            << c.firstMonth << "/" << c.firstDay << " -> " << c.month << "/" << c.day;
}

// A two-leg tie decided on aggregate (tie-break 3) and a four-team league
// in competition 1, user team 1318.
std::vector<uint8_t> tieAndLeague() {
    // Each schedule entry gives home slot, away slot, a time, day, month and a year offset. The
    // tests read time 8 back as 12 o'clock and time 4 as 11. The league starts on 3 August, a week
    // before the tie, and its last fixture has year offset 1.
    return TRMWRITER().gameMode(22).competitions(2).stageCounts({1, 1})
        .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2).teams({1318, 1320}).matchesPerPair(2)
        .schedule({{0, 1, 8, 10, 7, 0}, {1, 0, 12, 24, 7, 0}})
        .createGroup(1).groupType(2).competition(1).stage(0).teamCount(4).teams({1322, 1324, 1326, 1328})
        .advanceCount(2)
        .schedule({{0, 1, 4, 3, 7, 0}, {2, 3, 4, 3, 7, 0}, {0, 2, 4, 20, 11, 0}, {1, 3, 4, 2, 0, 1}})
        .finish();
}

TEST_F(Info, NextFixtureGroupAndStatusRecords) {
    ASSERT_EQ(run(tieAndLeague(), {1318}), 1);
    // The season's year is added to a fixture's year offset, so the first leg, with offset 0, is
    // expected in year 4.
    gSeason.year = 4;
    TOURN_update(0);
    TMCOMPETITION &comp = gSeason.comp;
    // Stops here when no fixture is current, because the next lines read through the pointer.
    ASSERT_NE(comp.currentFixture, nullptr);
    ASSERT_EQ(comp.currentFixture->homeTeam, 1318);

    // The first query of the season counts from the previous first-match
    // date (none yet: 0/0/0), then reads it.
    TMMATCHINFO m;
    // The filler shows which bytes the query writes. The expected record starts from the same
    // 0xAA, so a field left alone compares equal and a stray write anywhere fails.
    std::memset(&m, 0xAA, sizeof m);
    TOURN_getNextMatchInfo(&m);
    TMMATCHINFO want;
    std::memset(&want, 0xAA, sizeof want);
    want.homeTeam = 1318;
    want.awayTeam = 1320;
    want.hour = 12, want.minute = 0, want.day = 10, want.month = 7, want.year = 4;
    want.competition = 0, want.group = 0, want.stage = 0;
    want.userFixture = 1, want.played = 0, want.homeIsUser = 1, want.awayIsUser = 0;
    want.homeOpener = 1, want.final = 0, want.leg = 1, want.resultKind = 0;
    want.homePens = 0, want.awayPens = 0;  // first-leg goals: not a second leg, left alone
    // Copied from the fixture, so this checks that the number is passed on, not how fixtures are
    // numbered.
    want.matchNumber = comp.currentFixture->matchNumber;
    want.week = static_cast<uint16_t>(_getWeekNumber(0, 0, 0, 4, 7, 10));
    want.noCurrentFixture = 0;
    EXPECT_EQ(bytesOf(m), bytesOf(want));
    // Now from the first fixture of the season: 3 August.
    TOURN_getNextMatchInfo(&m);
    EXPECT_EQ(m.week, 2);  // (31 - 3 + 10)... same month: (10 - 3) / 7 + 1

    TMGROUPINFO g;
    std::memset(&g, 0xAA, sizeof g);
    TOURN_getGroupInfo(&g);
    const TMGROUPINFO wantGroup = {0, 0, 4, 0, 0, 2, 0, 3, 0, 1, 0, 0, 1318, 1320, 2, 0};
    EXPECT_EQ(bytesOf(g), bytesOf(wantGroup));  // tie-break 3 applies to leg 2 only

    TMGLOBALSTATUS s;
    // Zeroed rather than filled, since this record is checked field by field below.
    std::memset(&s, 0, sizeof s);
    TOURN_getGlobalStatus(&s);
    EXPECT_EQ(s.competitionCount, 2);
    EXPECT_EQ(s.seasonComplete, 0);
    EXPECT_EQ(s.domesticSeason, 0);
    EXPECT_EQ(s.americanOrKorean, 0);
    EXPECT_EQ(s.comps[0].stageCount, 1);
    EXPECT_EQ(s.comps[1].stageCount, 1);

    // The second leg reports the first leg's goals.
    TOURN_setRealGameScores(3, 1, 0, 0, 0);
    // The score has to be entered before the updates. After the two calls the tie's second leg is
    // current, with 1320 at home.
    TOURN_update(1);
    TOURN_update(0);
    ASSERT_EQ(comp.currentFixture, &comp.groups->schedule[1]);
    // The last result is the user's first leg, match 2 after the two of 3 August.
    TMSIMRESULTS r;
    // The record is not initialised beforehand, so the query must set all of it for the comparison
    // below to hold.
    TOURN_getLastSimResults(&r);
    const TMSIMRESULTS wantSim = {1318, 1320, 3, 1, 0, 0, 0, 2};
    EXPECT_EQ(bytesOf(r), bytesOf(wantSim));
    std::memset(&m, 0, sizeof m);
    TOURN_getNextMatchInfo(&m);
    EXPECT_EQ(m.leg, 2);
    // The first leg is reported in its own order: 3 are the goals of 1318, although that team is
    // the away side of the fixture now described.
    EXPECT_EQ(m.firstLegHome, 3);
    EXPECT_EQ(m.firstLegAway, 1);
    std::memset(&g, 0, sizeof g);
    TOURN_getGroupInfo(&g);
    EXPECT_EQ(g.tiebreakApplies, 1);

    // Every finished flag set: the season is complete.
    comp.rows[0].finished = comp.rows[1].finished = 1;
    // The flag read 0 from the same call earlier, before the two competitions were marked as
    // finished.
    TOURN_getGlobalStatus(&s);
    EXPECT_EQ(s.seasonComplete, 1);

    // No current fixture: only the no-group bytes.
    comp.currentFixture = nullptr;
    std::memset(&g, 0xAA, sizeof g);
    TOURN_getGroupInfo(&g);
    TMGROUPINFO none;
    std::memset(&none, 0xAA, sizeof none);
    // Every other byte must keep the filler, so a caller can rely on nothing but this flag when
    // there is no group.
    none.noGroup = 1;
    EXPECT_EQ(bytesOf(g), bytesOf(none));
    TMTEAMSTATSINFO t;
    std::memset(&t, 0xAA, sizeof t);
    TOURN_getTeamStatsInfo(&t, 0);
    EXPECT_EQ(t.noGroup, 1);
    // Still the filler: the team statistics follow the same rule as the group record.
    EXPECT_EQ(t.teamId, 0xAAAA);
}

TEST_F(Info, FixtureListsByKindAndCapacity) {
    ASSERT_EQ(run(tieAndLeague(), {1322}), 1);
    TOURN_update(0);
    TMCOMPETITION &comp = gSeason.comp;
    // Room for a header and ten entries. The first entry starts at byte 4, after two 16-bit
    // numbers.
    std::vector<uint8_t> buffer(TMINFO_fixturesBytes(10));
    auto *list = reinterpret_cast<TMFIXTURESINFO *>(buffer.data());
    // The size of a list with i entries is also the offset of entry i. The entry is copied out
    // with memcpy, so its place in the byte buffer needs no particular alignment.
    auto entry = [&](int32_t i) {
        TMFIXTUREENTRY e;
        std::memcpy(&e, buffer.data() + TMINFO_fixturesBytes(i), sizeof e);
        return e;
    };
    // Kind 0 lists all six fixtures, and a capacity of 2 cuts that to two. Kind 1 gives the two
    // matches of user team 1322. The team 65535 filters nothing: kind 2 gives 2 with it and 1 when
    // narrowed to 1324. Kinds 3 and -1 give an empty list.
    struct CASE {
        int32_t kind, capacity;
        uint32_t team;
        int32_t count;
    } cases[] = {
        {0, 10, 65535, 6}, {0, 2, 65535, 2}, {1, 10, 65535, 2}, {2, 10, 1324, 1}, {2, 10, 65535, 2},
        {3, 10, 65535, 0}, {-1, 10, 65535, 0},
    };
    for (const CASE &c : cases) {
        // Refilled for each case, so entries from a longer list cannot hide a write past a shorter
        // capacity.
        std::fill(buffer.begin(), buffer.end(), 0xEE);
        EXPECT_EQ(TOURN_getFixturesInfo(list, c.capacity, c.kind, c.team), c.count) << c.kind;
        uint16_t count;
        // The first two bytes hold the number of entries and are written for an empty list too.
        std::memcpy(&count, buffer.data(), 2);
        EXPECT_EQ(count, c.count);
        // Nothing past the capacity.
        for (size_t i = TMINFO_fixturesBytes(c.capacity); i < buffer.size(); i++) ASSERT_EQ(buffer[i], 0xEE) << i;
    }
    // Schedule order: the league's 3 August fixtures first.
    TOURN_getFixturesInfo(list, 10, 0, 65535);
    const TMFIXTUREENTRY first = entry(0);
    EXPECT_EQ(first.homeTeam, 1322);
    EXPECT_EQ(first.awayTeam, 1324);
    EXPECT_EQ(first.day, 3);
    EXPECT_EQ(first.month, 7);
    EXPECT_EQ(first.hour, 11);
    EXPECT_EQ(first.competition, 1);
    EXPECT_EQ(first.userFixture, 1);
    EXPECT_EQ(first.homeIsUser, 1);
    EXPECT_EQ(first.homeOpener, 0);  // openers are marked in competition 0 only
    EXPECT_EQ(entry(5).year, gSeason.year + 1);  // the February fixture
    uint16_t current;
    // The second header number, at bytes 2 and 3. For kind 0 it is the match number of the current
    // fixture.
    std::memcpy(&current, buffer.data() + 2, 2);
    EXPECT_EQ(current, comp.currentFixture->matchNumber);
    // Kind 2 with a current fixture reports the played entries instead.
    comp.groups->next->schedule[0].flags |= SCHED_PLAYED;
    // One fixture has just been marked as played, so the second header number is 1 for this kind.
    TOURN_getFixturesInfo(list, 10, 2, 65535);
    std::memcpy(&current, buffer.data() + 2, 2);
    EXPECT_EQ(current, 1);
}

TEST_F(Info, ContinentalTeamsHiddenUntilPlaced) {
    ASSERT_EQ(run(tieAndLeague(), {1318}), 1);
    for (const TMGROUP *g : groups())
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            SCHEDULE &f = g->schedule[i];
            // 0x3FFF clears the top two bits before 3 is put in. Without that, an old competition
            // index would mix with the new one.
            f.flags = static_cast<uint16_t>((f.flags & 0x3FFF) | 3 << SCHED_COMPSHIFT);
        }
    std::vector<uint8_t> buffer(TMINFO_fixturesBytes(8));
    auto *list = reinterpret_cast<TMFIXTURESINFO *>(buffer.data());
    // All six fixtures are still listed before the teams are placed; only their team ids read 0.
    EXPECT_EQ(TOURN_getFixturesInfo(list, 8, 0, 65535), 6);
    TMFIXTUREENTRY e;
    std::memcpy(&e, buffer.data() + 4, sizeof e);
    EXPECT_EQ(e.homeTeam, 0);
    EXPECT_EQ(e.awayTeam, 0);
    EXPECT_EQ(TOURN_getFixturesInfo(list, 8, 1, 65535), 0);  // skipped for the user lists
    gSeason.continentalFilled = 1;
    // The two legs of the tie of 1318 appear as soon as the flag is set. Nothing else was changed
    // between the calls.
    EXPECT_EQ(TOURN_getFixturesInfo(list, 8, 1, 65535), 2);
    std::memcpy(&e, buffer.data() + 4, sizeof e);
    EXPECT_EQ(e.homeTeam, 1318);
}

TEST_F(Info, ScreenChoice) {
    ASSERT_EQ(run(tieAndLeague(), {1318}), 1);
    TMCOMPETITION &comp = gSeason.comp;
    struct CASE {
        const char *name;
        // The league and pairs cases use stage 0 for a stage with the user and stage 5 for one
        // without.
        uint8_t mode, finished, advanced, type, stage;  // of competition 0 (stage 0 holds the user)
        int32_t result;
        uint8_t stageChange, advancedAfter, typeAfter;
    } cases[] = {
        {"nothing advanced", 22, 0, 0, 2, 0, 1, 0, 0, 2},
        {"league with the user", 22, 0, 1, 2, 0, 2, 1, 0, 2},
        {"league without the user", 22, 0, 1, 2, 5, 1, 1, 0, 0},
        {"pairs with the user", 22, 0, 1, 5, 0, 3, 1, 0, 5},
        {"pairs, world tour unfinished", 26, 0, 1, 5, 0, 1, 1, 0, 0},
        {"pairs finished", 22, 1, 1, 5, 0, 3, 1, 0, 0},
        {"rounds, non-final advance", 22, 0, 2, 4, 0, 1, 0, 2, 4},
        {"rounds, advance 1", 22, 0, 1, 4, 0, 3, 1, 1, 4},
        {"rounds without the user", 22, 0, 1, 4, 5, 1, 0, 0, 0},
    };
    for (const CASE &c : cases) {
        gSeason.gameMode = c.mode;
        // The previous case leaves its choice in the competition block, so it is cleared to show
        // what this case writes.
        comp.stageChange = comp.stageChangeCompetition = comp.stageChangeStage = 0;
        // All rows are emptied first, so competition 0 is the only one that can have advanced.
        for (TMCOMPROW &r : comp.rows) r = {};
        comp.rows[0] = {1, c.finished, 0, c.advanced, c.type, 0, c.stage};
        EXPECT_EQ(TOURN_gotoScreen(), c.result) << c.name;
        EXPECT_EQ(comp.stageChange, c.stageChange) << c.name;
        // Asking for the screen can use up the mark. A league or pairs stage goes from 1 to 0,
        // while rounds with the user keep 1 or 2 and would give the same answer again.
        EXPECT_EQ(comp.rows[0].advanced, c.advancedAfter) << c.name;
        EXPECT_EQ(comp.rows[0].advancedType, c.typeAfter) << c.name;
        // With nothing advanced no stage is chosen, so the stored stage is not checked.
        if (c.advanced) {
            EXPECT_EQ(comp.stageChangeStage, c.stage) << c.name;
        }
    }
    comp.competitionCount = 0;
    // No competitions gives the same answer as nothing advanced.
    EXPECT_EQ(TOURN_gotoScreen(), 1);
}

TEST_F(Info, CompetitionToView) {
    ASSERT_EQ(run(tieAndLeague(), {1318}), 1);
    TOURN_update(0);
    TMCOMPETITION &comp = gSeason.comp;
    // The third number is the current stage. Here it is 3 in a competition of three stages, one
    // past the last, so the view falls back to stage 2.
    comp.rows[1] = {3, 1, 3, 0, 0, 0, 0};  // competition 1 over: its last stage is 2
    comp.rows[2] = {4, 0, 1, 0, 0, 0, 0};
    comp.rows[3] = {4, 0, 2, 0, 0, 0, 0};
    struct CASE {
        // Choices 0 and 1 both show competition 0 and differ only in the result, 3 or 2. Choice 3
        // shows competition 2 at its current stage 1, and choice 4 shows competition 3 at stage 2.
        int32_t which, result, competition, stage;
    } cases[] = {{0, 3, 0, 0}, {1, 2, 0, 0}, {2, 3, 1, 2}, {3, 2, 2, 1}, {4, 3, 3, 2}};
    for (const CASE &c : cases) {
        // Starts at -1, which is no valid index, so an output that was not written cannot pass for
        // competition 0 or stage 0.
        int32_t competition = -1, stage = -1;
        EXPECT_EQ(TOURN_viewCompetition(c.which, &competition, &stage), c.result) << c.which;
        EXPECT_EQ(competition, c.competition) << c.which;
        EXPECT_EQ(stage, c.stage) << c.which;
        // The choice is stored in the competition block as well as returned, so this call changes
        // the season, unlike the queries tested further down.
        EXPECT_EQ(comp.stageChangeCompetition, c.competition) << c.which;
        EXPECT_EQ(comp.stageChangeStage, c.stage) << c.which;
    }
    int32_t competition = -1, stage = -1;
    // An unknown choice returns 0 and writes neither the outputs nor the stored choice.
    EXPECT_EQ(TOURN_viewCompetition(7, &competition, &stage), 0);
    EXPECT_EQ(competition, -1);
    EXPECT_EQ(comp.stageChangeCompetition, 3);  // the last choice stays
}

TEST_F(Info, QueriesLeaveTheCompetitionAsItWas) {
    ASSERT_EQ(run(tieAndLeague(), {1318}), 1);
    TOURN_update(0);
    TMMATCHINFO m;
    TOURN_getNextMatchInfo(&m);  // reads the first-match date once
    // Has to follow the first next-match query, which stores the first-match date in the season.
    // Taken earlier, the digest would differ for that reason alone.
    const uint64_t before = seasonDigest();
    TOURN_getNextMatchInfo(&m);
    TOURN_getFirstMatchInfo(&m);
    TMGLOBALSTATUS s{};
    TOURN_getGlobalStatus(&s);
    TMSIMRESULTS r{};
    TOURN_getLastSimResults(&r);
    std::vector<uint8_t> buffer(TMINFO_fixturesBytes(8));
    for (int32_t kind = 0; kind < 3; kind++)
        TOURN_getFixturesInfo(reinterpret_cast<TMFIXTURESINFO *>(buffer.data()), 8, kind, 65535);
    TMGROUPINFO g{};
    TOURN_getGroupInfo(&g);
    TMTEAMSTATSINFO t{};
    TOURN_getTeamStatsInfo(&t, 1);
    TMCOMPINFO c{};
    TOURN_getCompetitionInfo(&c);
    auto *standings = new TMSTANDINGSINFO{};
    // Covers the tie in competition 0 and the league in competition 1, two different kinds of
    // standings. Sorting a group in place for display would change the digest.
    for (int32_t competition = 0; competition < 2; competition++) TOURN_getStandingsInfo(standings, competition, 0);
    delete standings;
    TOURN_getTeamsTablePosition(1, 0, 1324);
    EXPECT_EQ(seasonDigest(), before);
}

// ------------------------------------------------------------ standings

// Groups made by hand and chained into the competition block, over the
// tournament memory and the database the queries read the teams from.
class StandingsInfo : public TournTest {
protected:
    // The base class runs first because it prepares what the queries read; only then is the season
    // emptied. continentalFilled is set so that no continental draw counts as pending.
    void SetUp() override {
        TournTest::SetUp();
        std::memset(&gSeason, 0, sizeof gSeason);
        gSeason.gameMode = TMMODE_REGIONAL;
        gSeason.continentalFilled = 1;
        out = new TMSTANDINGSINFO;
        std::memset(out, 0, sizeof *out);
    }
    // The season points to groups owned by this object. It is cleared before the base class cleans
    // up, so no pointer to them outlives the test.
    void TearDown() override {
        delete out;
        std::memset(&gSeason, 0, sizeof gSeason);
        TournTest::TearDown();
    }
    // Appends a group, links the whole chain again and resets the chain's head. The groups are
    // held through unique_ptr, so a reference returned earlier stays valid when the vector grows.
    TMGROUP &add(uint8_t id, uint8_t type, const std::vector<uint16_t> &teams, uint8_t competition = 0,
                 uint8_t stage = 0) {
        groups.push_back(std::make_unique<TMGROUP>(TOURNTEST_group(id, competition, stage, type)));
        TMGROUP &g = *groups.back();
        TOURNTEST_setTeams(g, teams);
        g.teamCount = static_cast<int8_t>(teams.size());
        // Starts from slot order, so a table that is left unsorted lists its teams as they were
        // given.
        for (int32_t i = 0; i < TMGROUP_SLOTS; i++) g.tableOrder[i] = static_cast<uint8_t>(i);
        for (size_t i = 0; i + 1 < groups.size(); i++) groups[i]->next = groups[i + 1].get();
        // Set on every call, so a test that clears the groups and adds new ones gets a chain that
        // begins at the new first group.
        gSeason.comp.groups = groups[0].get();
        return g;
    }
    static void stats(TMGROUP &g, int32_t slot, uint16_t points, uint16_t goalsFor, uint16_t goalsAgainst) {
        g.stats[slot].points = points;
        g.stats[slot].goalsFor = goalsFor;
        g.stats[slot].goalsAgainst = goalsAgainst;
        // The same for each team; tests that need another number of matches have to set it
        // themselves.
        g.stats[slot].played = 3;
    }
    // The fixtures of a group, stored with it.
    void fixtures(TMGROUP &g, const std::vector<SCHEDULE> &list) {
        // Growing the outer vector moves the inner ones but not their fixtures, so schedule
        // pointers given to earlier groups remain valid.
        schedules.push_back(list);
        g.schedule = schedules.back().data();
        g.scheduleLength = static_cast<int32_t>(list.size());
    }
    // The flags stay 0, so the fixture counts as not played.
    static SCHEDULE fixture(uint16_t home, uint16_t away) {
        SCHEDULE f{};
        f.homeTeam = home, f.awayTeam = away;
        return f;
    }
    // extra carries flag bits already shifted into place, such as how the match was decided or the
    // winner bit.
    static SCHEDULE played(uint16_t home, uint16_t away, uint8_t hg, uint8_t ag, uint16_t extra = 0,
                           uint8_t hp = 0, uint8_t ap = 0) {
        SCHEDULE f{};
        f.homeTeam = home, f.awayTeam = away, f.homeGoals = hg, f.awayGoals = ag;
        f.flags = static_cast<uint16_t>(SCHED_PLAYED | extra);
        f.homePens = hp, f.awayPens = ap;
        return f;
    }
    // Team ids of one table from top to bottom, limited to the rows the query reported.
    std::vector<uint16_t> column(int32_t table) const {
        std::vector<uint16_t> ids;
        for (int32_t r = 0; r < out->rowCounts[table]; r++) ids.push_back(out->tables[table][r].teamId);
        return ids;
    }
    std::vector<std::unique_ptr<TMGROUP>> groups;
    std::vector<std::vector<SCHEDULE>> schedules;
    TMSTANDINGSINFO *out;
};

TEST_F(StandingsInfo, LeagueTableSortedWithTheUserMarked) {
    TMGROUP &g = add(0, TMGT_LEAGUE, {10, 11, 12, 13});
    // The points 3, 9, 4 and 1 are out of order on purpose of the sort: the expected column is 11,
    // 12, 10, 13.
    stats(g, 0, 3, 2, 4), stats(g, 1, 9, 6, 1), stats(g, 2, 4, 3, 3), stats(g, 3, 1, 1, 4);
    gSeason.comp.userTeamCount = 1;
    gSeason.comp.userTeamIds[0] = 12;
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->viewKind, 1);
    EXPECT_EQ(out->stageType, TMGT_LEAGUE);
    EXPECT_EQ(out->tableCount, 1);
    EXPECT_EQ(column(0), (std::vector<uint16_t>{11, 12, 10, 13}));
    // Team 12 stands second with 4 points. The 1 after its id marks it as a user team.
    const TMSTANDINGSROW want = {12, 1, 12, 3, 4, 0, 0, 0, 3, 3};
    EXPECT_EQ(bytesOf(out->tables[0][1]), bytesOf(want));
    EXPECT_EQ(out->orderCheck, 0);
    EXPECT_EQ(out->noTables, 0);
    EXPECT_STREQ(out->status, "All Clear");
    EXPECT_EQ(g.tableOrder[0], 0);  // the group itself is not sorted
    // Positions count from 0, so the last of four teams is at 3. A team that is not in the table
    // gives 0, the same answer as the leader.
    EXPECT_EQ(TOURN_getTeamsTablePosition(0, 0, 13), 3);
    EXPECT_EQ(TOURN_getTeamsTablePosition(0, 0, 99), 0);
    // Nothing at a stage without groups.
    std::memset(out, 0, sizeof *out);
    // Competition 1 has no groups here. The call returns 1 and also sets noTables, so the record
    // alone tells a caller that there is nothing to show.
    EXPECT_EQ(TOURN_getStandingsInfo(out, 1, 0), 1);
    EXPECT_EQ(out->noTables, 1);
    EXPECT_STREQ(out->status, "No Group Found!");
}

TEST_F(StandingsInfo, OrderCheckReportsWithoutReordering) {
    // A league stage in the ladder's mode leaves the sort to a plain
    // points order (no tie-break rules): equal points keep stored order.
    TMGROUP &g = add(0, TMGT_LEAGUE, {10, 11, 12});
    stats(g, 0, 6, 3, 3), stats(g, 1, 6, 5, 1), stats(g, 2, 6, 5, 1);  // row 0 has the worse difference
    g.stats[2].goalsFor = 7, g.stats[2].goalsAgainst = 3;               // equal difference, more goals
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(column(0), (std::vector<uint16_t>{10, 11, 12}));
    // Rows 0 and 1 are out of order by difference, 0 against +4. Rows 1 and 2 are level at +4 but
    // out of order by goals, 5 against 7. The later finding is the one reported.
    EXPECT_EQ(out->orderCheck, 2);  // the last pair found
    EXPECT_EQ(out->rowCheck[0], 0);
    EXPECT_EQ(out->rowCheck[1], 2);
}

TEST_F(StandingsInfo, PairsStageGivesATableAndATie) {
    TMGROUP &league = add(0, TMGT_LEAGUE, {10, 11});
    TMGROUP &pair = add(1, TMGT_PLAYOFF, {20, 21});
    stats(league, 1, 3, 1, 0);
    stats(pair, 0, 3, 3, 2), stats(pair, 1, 3, 2, 3);
    // The second leg is stored with 21 at home, 2-1, and is expected as 1-2 from the side of 20.
    // The third fixture has no result, so its leg reads 0xFF.
    fixtures(pair, {played(20, 21, 2, 0), played(21, 20, 2, 1, 1 << SCHED_DECIDEDSHIFT), fixture(20, 21)});
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->tableCount, 2);
    // The stage takes the type of the pair although the league comes first in the chain.
    EXPECT_EQ(out->stageType, TMGT_PLAYOFF);
    EXPECT_EQ(column(0), (std::vector<uint16_t>{11, 10}));
    EXPECT_EQ(column(1), (std::vector<uint16_t>{20, 21}));  // stored order
    // Tie 0 is the pair's: the second leg reads first team, second team; the
    // third is unplayed.
    const TMSTANDINGSTIE want = {0, 0, 2, 0, -1, 0, 0, 0, {{2, 0}, {1, 2}, {0xFF, 0xFF}}, 20, 21, 0, 0};
    EXPECT_EQ(bytesOf(out->ties[0]), bytesOf(want));
    EXPECT_EQ(out->orderCheck, 0);  // checked only for a single table
}

TEST_F(StandingsInfo, SplitGroupGivesTwoTablesOfFive) {
    TMGROUP &g = add(0, TMGT_LEAGUE, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    g.subGroupCount = 2;
    g.subGroups[0] = {0, 5};
    g.subGroups[1] = {5, 5};
    // Points equal to the slot number turn each half upside down: slots 0 to 4 become 14, 13, 12,
    // 11, 10.
    for (int32_t i = 0; i < 10; i++) stats(g, i, static_cast<uint16_t>(i), 0, 0);
    gSeason.comp.userTeamCount = 1;
    gSeason.comp.userTeamIds[0] = 17;
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->tableCount, 2);
    EXPECT_EQ(column(0), (std::vector<uint16_t>{14, 13, 12, 11, 10}));
    EXPECT_EQ(column(1), (std::vector<uint16_t>{19, 18, 17, 16, 15}));
    // Team 17 is in slot 7, inside the second range of 5 to 9, so the user's table is number 1.
    EXPECT_EQ(out->userTable, 1);
}

TEST_F(StandingsInfo, LadderKeepsTheUserAtTheirRung) {
    gSeason.gameMode = TMMODE_LADDER;
    std::vector<uint16_t> teams;
    for (uint16_t i = 0; i < 16; i++) teams.push_back(static_cast<uint16_t>(100 + i));
    TMGROUP &g = add(0, TMGT_LEAGUE, teams);
    // The user is 115, in the last slot. Rung 4 puts that team at index 4 and moves 104 to 114
    // down by one.
    g.ladderPosition = 4;
    out->viewKind = 9;
    // No group has competition 3 or stage 7. The ladder is shown all the same, so these arguments
    // do not select anything in this mode.
    ASSERT_EQ(TOURN_getStandingsInfo(out, 3, 7), 0);
    EXPECT_EQ(out->ladder, 1);
    EXPECT_EQ(out->viewKind, 9);  // left alone
    EXPECT_EQ(column(0), (std::vector<uint16_t>{100, 101, 102, 103, 115, 104, 105, 106, 107, 108, 109, 110, 111,
                                                112, 113, 114}));
    EXPECT_EQ(TOURN_getTeamsTablePosition(5, 5, 115), 4);
}

TEST_F(StandingsInfo, WorldTourNewestFirst) {
    gSeason.gameMode = TMMODE_TOTAL;
    // Each group is one match of team 1, in the order of play, with only the last still to come.
    TMGROUP &a = add(0, TMGT_PLAYOFF, {1, 2});
    TMGROUP &b = add(1, TMGT_PLAYOFF, {1, 3});
    TMGROUP &c = add(2, TMGT_PLAYOFF, {1, 4});
    fixtures(a, {played(1, 2, 2, 0)});
    fixtures(b, {played(1, 3, 1, 1, 2 << SCHED_DECIDEDSHIFT, 4, 3)});
    fixtures(c, {fixture(1, 4)});
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->tableCount, 3);
    EXPECT_EQ(out->ties[0].awayTeam, 4);
    // 0xFF marks the match that is still to be played, so it cannot be taken for a 0-0.
    EXPECT_EQ(out->ties[0].legGoals[0][0], 0xFF);
    // A 1-1 settled on penalties keeps its goals and gives the shoot-out 4-3 separately. The
    // winner field stays -1 in this mode.
    const TMSTANDINGSTIE second = {TMGT_PLAYOFF, 0, 1, 2, -1, 0, 4, 3, {{1, 1}, {0, 0}, {0, 0}}, 1, 3, 0, 0};
    EXPECT_EQ(bytesOf(out->ties[1]), bytesOf(second));
    EXPECT_EQ(out->ties[2].awayTeam, 2);
    // The tables follow the same newest-first order as the ties, so table 0 is the match against
    // team 4.
    EXPECT_EQ(out->tables[0][1].teamId, 4);
    // The user is out: the upcoming match is dropped.
    gSeason.comp.userTeamStatus[0] = 1;
    std::memset(out, 0, sizeof *out);
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->tableCount, 2);
    // With the upcoming match gone, the list starts at the last one played, against team 3.
    EXPECT_EQ(out->ties[0].awayTeam, 3);
    // Every match played: nothing to show.
    c.schedule[0] = played(1, 4, 0, 1);
    std::memset(out, 0, sizeof *out);
    EXPECT_EQ(TOURN_getStandingsInfo(out, 0, 0), 1);
    EXPECT_EQ(out->noTables, 1);
}

TEST_F(StandingsInfo, KnockOutRoundsWithAPenaltyFinal) {
    TMGROUP &s1 = add(1, TMGT_KNOCKOUT, {1, 2});
    TMGROUP &s2 = add(2, TMGT_KNOCKOUT, {3, 4});
    TMGROUP &f = add(3, TMGT_KNOCKOUT, {1, 4}, 0, 1);
    for (TMGROUP *g : {&s1, &s2}) {
        g->playoffRound = 5;
        g->matchesPerPair = 2;
        // Marks all legs as empty first, so the leg without a result in the second semi-final
        // reads as unplayed.
        std::memset(g->resultPairs, 0xFF, sizeof g->resultPairs);
    }
    // The leg pairs are set by hand because no result is counted in this test. They have to agree
    // with the fixtures below.
    s1.resultPairs[0][0] = 2, s1.resultPairs[0][1] = 0, s1.resultPairs[1][0] = 1, s1.resultPairs[1][1] = 1;
    fixtures(s1, {played(1, 2, 2, 0), played(2, 1, 1, 1)});
    fixtures(s2, {played(3, 4, 0, 1), fixture(4, 3)});
    s2.resultPairs[0][0] = 0, s2.resultPairs[0][1] = 1;
    s1.winnerIndex = 0;
    f.playoffRound = 7;
    f.matchesPerPair = 1;
    f.resultPairs[0][0] = f.resultPairs[0][1] = 1;
    // Level after play and 3-5 on penalties. The winner is expected to be side 1 even though the
    // goals are equal.
    fixtures(f, {played(1, 4, 1, 1, 2 << SCHED_DECIDEDSHIFT | SCHED_WINNER, 3, 5)});
    TMPLAYOFF &p = gSeason.comp.playoffs[0];
    p.type = 6;
    p.groupCount = 3;
    // The playoff record lists groups by id, and the rounds are built in this order. Both
    // semi-finals have round 5 and share a round; the final's 7 starts the next one.
    p.groupIds[0] = 1, p.groupIds[1] = 2, p.groupIds[2] = 3;
    gSeason.comp.rows[0].currentStage = 1;
    // Stage 0 is asked for, yet the final of stage 1 is included, because this view shows the
    // whole playoff.
    ASSERT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->viewKind, 2);
    EXPECT_EQ(out->header, 6);
    EXPECT_EQ(out->currentRound, 1);
    EXPECT_EQ(out->roundCount, 2);
    EXPECT_EQ(out->tiesPerRound[0], 2);
    EXPECT_EQ(out->tiesPerRound[1], 1);
    EXPECT_EQ(out->tieCount, 3);
    EXPECT_STREQ(out->status, "All Clear (I guess)");
    const TMSTANDINGSTIE semi = {TMGT_KNOCKOUT, 5, 2, 0, 0, 0, 0, 0, {{2, 0}, {1, 1}, {0, 0}}, 1, 2, 0, 0};
    EXPECT_EQ(bytesOf(out->ties[0]), bytesOf(semi));
    // The first leg went to the away side, but with a leg to play there is no winner yet, which is
    // given as -1.
    EXPECT_EQ(out->ties[1].winner, -1);  // the second leg not played
    EXPECT_EQ(out->ties[1].legGoals[1][0], 0xFF);
    const TMSTANDINGSTIE final = {TMGT_KNOCKOUT, 7, 1, 2, 1, 1, 3, 5, {{1, 1}, {0, 0}, {0, 0}}, 1, 4, 0, 0};
    EXPECT_EQ(bytesOf(out->ties[2]), bytesOf(final));  // the shoot-out winner, the away side
}

TEST_F(StandingsInfo, NeverWritesPastTheRecord) {
    // 49 listed ties: 48 fit.
    TMPLAYOFF &p = gSeason.comp.playoffs[0];
    p.groupCount = TOURN_PLAYOFFGROUPS;
    for (int32_t i = 0; i < TOURN_PLAYOFFGROUPS; i++) {
        TMGROUP &g = add(static_cast<uint8_t>(i), TMGT_KNOCKOUT, {static_cast<uint16_t>(2 * i + 1),
                                                                  static_cast<uint16_t>(2 * i + 2)});
        // The round ids run from 0 to 7 and repeat, so a new round starts again and again along
        // the list.
        g.playoffRound = static_cast<int8_t>(i % 8);  // more rounds than the record holds too
        p.groupIds[i] = static_cast<uint8_t>(i);
    }
    // Two records side by side: the query gets the first, and the second keeps its filler as long
    // as nothing is written past the end.
    TMSTANDINGSINFO *guard = new TMSTANDINGSINFO[2];
    std::memset(guard, 0xEE, 2 * sizeof *guard);
    TMSTANDINGSINFO *rec = &guard[0];
    std::memset(rec, 0, sizeof *rec);
    // A playoff that does not fit returns 1 and sets noTables, although the part that fitted has
    // been written.
    EXPECT_EQ(TOURN_getStandingsInfo(rec, 0, 0), 1);
    EXPECT_EQ(rec->noTables, 1);
    EXPECT_EQ(rec->roundCount, TMINFO_ROUNDS);
    EXPECT_EQ(rec->tieCount, TMINFO_TIES);
    int32_t perRound = 0;
    for (uint8_t n : rec->tiesPerRound) perRound += n;
    // Ids 0 to 5 open six rounds and 6 joins the last of them. 7 opens the seventh and the next 0
    // the eighth, which makes 9 ties before a ninth round would be needed.
    EXPECT_EQ(perRound, 9);  // round id 6 stays in the round before: 9 ties in 8 rounds, then no room
    // 17 split groups: 32 tables, the 17th group left out.
    groups.clear();
    for (int32_t i = 0; i < 17; i++) {
        std::vector<uint16_t> teams;
        for (int32_t t = 0; t < 10; t++) teams.push_back(static_cast<uint16_t>(1000 + 10 * i + t));
        TMGROUP &g = add(static_cast<uint8_t>(i), TMGT_LEAGUE, teams);
        // Two ranges for each of 17 groups would make 34 tables, two more than the record holds.
        g.subGroupCount = 2;
        g.subGroups[0] = {0, 5};
        g.subGroups[1] = {5, 5};
    }
    std::memset(rec, 0, sizeof *rec);
    EXPECT_EQ(TOURN_getStandingsInfo(rec, 0, 0), 1);
    EXPECT_EQ(rec->tableCount, TMINFO_TABLES);
    EXPECT_EQ(rec->noTables, 1);
    // Table 31 belongs to the group with i = 15, whose ids start at 1150. With no points anywhere
    // the slot order stays, so the last row of the second half is slot 9, team 1159.
    EXPECT_EQ(rec->tables[31][4].teamId, 1000 + 150 + 9);  // the 16th group's second table, sorted by points 0
    const uint8_t *after = reinterpret_cast<const uint8_t *>(&guard[1]);
    // Stops at the first changed byte, whose offset tells how far past the record the write went.
    for (size_t i = 0; i < sizeof *guard; i++) ASSERT_EQ(after[i], 0xEE) << i;
    delete[] guard;
}

TEST_F(StandingsInfo, GroupRecordAndModeRules) {
    TMGROUP &g = add(4, TMGT_LEAGUE, {10, 11});
    g.advanceCount = 2;
    g.ingameTiebreaker = 1;
    fixtures(g, {fixture(10, 11)});
    // The current fixture leads to its group through this id, so it has to match the id given to
    // add().
    g.schedule[0].group = 4;
    gSeason.comp.currentFixture = &g.schedule[0];
    struct CASE {
        const char *name;
        uint8_t mode, type;
        int8_t round;
        // through is 2, the group's advanceCount, for the regional league and the friendly. The
        // domestic league and the final give 99 from the same group.
        uint8_t through, friendly, competitionMatch;
    } cases[] = {
        {"league", TMMODE_REGIONAL, TMGT_LEAGUE, 0, 2, 0, 1},
        {"league of a domestic season", 5, TMGT_LEAGUE, 0, 99, 0, 1},
        {"a final", TMMODE_REGIONAL, TMGT_KNOCKOUT, 7, 99, 0, 1},
        {"friendly", TMMODE_REGIONAL, TMGT_USER1, 0, 2, 1, 0},
    };
    for (const CASE &c : cases) {
        // One group is reshaped for each case, so what differs between the results comes from
        // mode, type and round alone.
        gSeason.gameMode = c.mode;
        g.type = c.type;
        g.playoffRound = c.round;
        TMGROUPINFO info{};
        TOURN_getGroupInfo(&info);
        EXPECT_EQ(info.teamsThrough, c.through) << c.name;
        EXPECT_EQ(info.friendly, c.friendly) << c.name;
        EXPECT_EQ(info.competitionMatch, c.competitionMatch) << c.name;
        EXPECT_EQ(info.tiebreakApplies, 1) << c.name;
        EXPECT_EQ(info.fixtureCount, 1u) << c.name;
        EXPECT_EQ(info.noGroup, 0) << c.name;
    }
    // Competition index of the listed fixtures in the two American modes.
    struct MODECASE {
        uint8_t mode;
        int8_t round;
        // The fixture is in competition 2 throughout. The regional mode lists it as 2; Korea gives
        // 0 without a playoff round and 1 with round 3; the third mode changes it to 1 only with
        // round 3.
        uint8_t competition;
    } modes[] = {{TMMODE_REGIONAL, 3, 2}, {TMMODE_KOREA, 0, 0}, {TMMODE_KOREA, 3, 1}, {TMMODE_ZUZ, 3, 1},
                 {TMMODE_ZUZ, 0, 2}};
    g.schedule[0].flags = 2 << SCHED_COMPSHIFT;
    std::vector<uint8_t> buffer(TMINFO_fixturesBytes(1));
    for (const MODECASE &c : modes) {
        gSeason.gameMode = c.mode;
        g.playoffRound = c.round;
        ASSERT_EQ(TOURN_getFixturesInfo(reinterpret_cast<TMFIXTURESINFO *>(buffer.data()), 1, 0, 65535), 1);
        TMFIXTUREENTRY e;
        std::memcpy(&e, buffer.data() + 4, sizeof e);
        EXPECT_EQ(e.competition, c.competition) << int(c.mode) << " round " << int(c.round);
    }
    // The world cup mode shows the current fixture's stage; a domestic
    // season waits for its continental draw.
    g.type = TMGT_LEAGUE;
    // The group and its fixture move to stage 3 together, so a lookup by the fixture's stage still
    // finds the group.
    g.stage = 3;
    g.schedule[0].stage = 3;
    gSeason.gameMode = TMMODE_WORLD;
    // Asks for stage 0, which no longer has a group, and still succeeds because this mode ignores
    // the requested stage.
    EXPECT_EQ(TOURN_getStandingsInfo(out, 0, 0), 0);
    EXPECT_EQ(out->drawPending, 0);
    gSeason.gameMode = 5;
    gSeason.continentalFilled = 0;
    // The tables are still filled and the call returns 0; the missing draw is reported only
    // through drawPending.
    EXPECT_EQ(TOURN_getStandingsInfo(out, 0, 3), 0);
    EXPECT_EQ(out->drawPending, 1);
}

TEST_F(StandingsInfo, CompetitionTeamList) {
    TMCOMPETITION &comp = gSeason.comp;
    std::vector<uint16_t> many;
    // More teams than a group's list in the record can take: 21 are given and 8 are expected back,
    // ending with 207.
    for (uint16_t i = 0; i < 21; i++) many.push_back(static_cast<uint16_t>(200 + i));
    // Of the four groups two are counted, ids 1 and 3. This one is a league, and the third belongs
    // to competition 1.
    add(0, TMGT_LEAGUE, {1, 2});
    add(1, TMGT_USER1, many);
    add(2, TMGT_USER1, {7, 8, 9}, 1);  // another competition
    add(3, TMGT_USER1, {5, 6});
    comp.competitionCount = 2;
    comp.userTeamCount = 1;
    comp.totalTeamCount = 3;
    comp.totalTeams[0] = 1, comp.totalTeams[1] = 2, comp.totalTeams[2] = 5;
    TMCOMPINFO info;
    std::memset(&info, 0, sizeof info);
    TOURN_getCompetitionInfo(&info);
    EXPECT_EQ(info.competitionCount, 2);
    EXPECT_EQ(info.groupCount, 2);
    EXPECT_EQ(info.userTeamCount, 1);
    EXPECT_EQ(info.teamCount, 3);
    EXPECT_EQ(info.teamIds[2], 5);
    EXPECT_EQ(info.knockoutStart, 0);
    EXPECT_EQ(info.groupTeamCounts[0], 8);
    EXPECT_EQ(info.groupTeams[0][7], 207);
    EXPECT_EQ(info.groupTeamCounts[1], 2);
    // The second listed group is the fourth one added, so listed groups are packed together and
    // their index is not the group id.
    EXPECT_EQ(info.groupTeams[1][1], 6);
    // A friendly first: nothing written.
    groups[0]->type = TMGT_USER1;
    std::memset(&info, 0xAA, sizeof info);
    TOURN_getCompetitionInfo(&info);
    // Still the filler, so a caller must not read the record when the first group is a friendly.
    EXPECT_EQ(info.competitionCount, 0xAA);
}

}  // namespace
