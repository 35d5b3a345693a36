// Team lists of the competition engine: the built-in table against the demo
// database, the drawn lists, the custom fill, countries, ranks and the
// comparable league of the running fixture.
#include "cmn/src/tm/tourn/tmdb.h"

#include <algorithm>
#include <set>

#include "cmn/src/db/vzdb.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/demodb.h"

namespace {

using TeamLists = TournTest;

// Derives the six draw seeds from one number, each cut to 16 bits. seed(1) starts with 7919 and
// then 47112, as 7919 + 104729 = 112648 less 65536. The sums are unsigned, so a large s wraps
// instead of overflowing.
void seed(uint32_t s) {
    for (int i = 0; i < 6; i++) gSeason.comp.seeds[i] = (s * 7919u + static_cast<uint32_t>(i) * 104729u) & 0xFFFF;
}

// Both end rows are included. The result is a set, so a team standing in two rows counts once and
// the size can be below the sum of the row counts.
std::set<uint16_t> rowsTeams(int first, int last) {
    std::set<uint16_t> out;
    for (int r = first; r <= last; r++) out.insert(xdb.rows[r].teams, xdb.rows[r].teams + xdb.rows[r].count);
    return out;
}

TEST_F(TeamLists, EveryRowHoldsDistinctTeamsOfTheDemoDatabase) {
    std::set<uint16_t> demo;
    for (const DBWTEAM &t : DEMODB_database().teams) demo.insert(t.id);
    ASSERT_EQ(xdb.rowCount, TMDB_ROWS);
    // Pairs of row number and expected team count, a sample of the rows rather than the whole
    // table.
    const std::pair<int, int> counts[] = {{0, 20}, {1, 18}, {2, 20}, {4, 12}, {5, 20}, {9, 10}, {12, 12},
                                          {30, 4}, {40, 32}, {41, 18}, {42, 8}, {57, 8}, {63, 5}, {65, 39}};
    for (auto [row, count] : counts) EXPECT_EQ(xdb.rows[row].count, count) << row;
    EXPECT_STREQ(xdb.rows[65].name, "International");
    for (int r = 0; r < TMDB_ROWS; r++) {
        const TMDBROW &row = xdb.rows[r];
        // An assertion that ends the test, because the loop below uses the count to index the
        // row's teams.
        ASSERT_LE(row.count, TMDB_ROWTEAMS);
        std::set<uint16_t> seen;
        for (int i = 0; i < row.count; i++) {
            EXPECT_EQ(demo.count(row.teams[i]), 1u) << "row " << r << " team " << row.teams[i];
            // insert() reports false for an id already in the set, which is how a repeat inside
            // one row shows up.
            EXPECT_TRUE(seen.insert(row.teams[i]).second) << "row " << r << " repeats " << row.teams[i];
        }
    }
    // The dummy rows repeat row 10.
    for (int r : {9, 13, 14}) EXPECT_TRUE(std::equal(xdb.rows[r].teams, xdb.rows[r].teams + 10, xdb.rows[10].teams));
}

TEST_F(TeamLists, DrawsAndFillsGiveWhatTheyPromise) {
    const std::set<uint16_t> top8 = rowsTeams(42, 53);
    std::set<uint16_t> topDogTeams;
    // topDogs holds row numbers, not team ids, so each entry is first resolved to the teams of its
    // row.
    for (uint16_t r : topDogs) topDogTeams.insert(xdb.rows[r].teams, xdb.rows[r].teams + xdb.rows[r].count);
    for (uint32_t s = 0; s < 20; s++) {
        SCOPED_TRACE(s);
        seed(s);
        // With 0 as the left-out team, the check that leaveOut is absent also proves that the
        // drawn list has no empty entry.
        for (uint16_t leaveOut : {uint16_t(1318), uint16_t(1511), uint16_t(0)}) {
            TMDBREQUEST r{};
            r.row = TMDB_DRAW32;
            r.leaveOut = leaveOut;
            // The second argument alternates with the seed, so both values are run against the
            // same expectations.
            TMDB_getTeamIDs(&r, s % 2);
            ASSERT_EQ(r.count, 32);
            std::set<uint16_t> got(r.teams, r.teams + 32);
            EXPECT_EQ(got.size(), 32u);
            EXPECT_EQ(got.count(leaveOut), 0u);
            for (uint16_t t : got) EXPECT_EQ(top8.count(t), 1u) << t;
            // The request is cleared between the draws, so teams of the 32 list cannot pass for
            // teams of the 16 list.
            r = TMDBREQUEST{};
            r.row = TMDB_DRAW16;
            r.leaveOut = leaveOut;
            TMDB_getTeamIDs(&r, 1);
            ASSERT_EQ(r.count, 16);
            for (int i = 0; i < 16; i++) {
                EXPECT_NE(r.teams[i], leaveOut);
                EXPECT_EQ(topDogTeams.count(r.teams[i]), 1u) << r.teams[i];
            }
        }
        // Any other row: its teams in order without the left-out one.
        TMDBREQUEST r{};
        r.row = 4;
        // Row 4 has 12 teams. Without the one at index 3, 11 remain and the team from index 4
        // moves up into its place.
        r.leaveOut = xdb.rows[4].teams[3];
        TMDB_getTeamIDs(&r, 0);
        ASSERT_EQ(r.count, 11);
        EXPECT_EQ(r.teams[3], xdb.rows[4].teams[4]);
        // The league list with its second division, the left-out team's place
        // taken, then shuffled and spread: the same teams less that one.
        r = TMDBREQUEST{};
        r.row = 0;
        r.leaveOut = 1320;
        TMDB_getGroupTeamIDs(&r, 1, 1, 1);
        // 20 teams of row 0 and 6 of row 15, less team 1320, give 25.
        ASSERT_EQ(r.count, 25);
        std::set<uint16_t> want = rowsTeams(0, 0);
        want.insert(xdb.rows[15].teams, xdb.rows[15].teams + 6);
        want.erase(1320);
        // The list was shuffled, so it is compared as a set; together with the count of 25 this
        // also rules out repeats.
        EXPECT_EQ(std::set<uint16_t>(r.teams, r.teams + r.count), want);
        EXPECT_EQ(r.teams[25], 0);
    }
    // Custom fills: no repeats; a pool too small for the list ends with the
    // teams it has and empty entries after them.
    std::set<uint16_t> leagues = rowsTeams(0, 13);
    // The lists below start with 1318, so the pool must hold it whether or not one of the rows
    // does.
    leagues.insert(1318);
    for (int32_t count : {8, 20, 32, 64}) {
        SCOPED_TRACE(count);
        seed(static_cast<uint32_t>(count));
        // The first two entries are preset and the other 62 start as 0, which means empty.
        uint16_t list[64] = {1318, 1335};
        TMDB_fillCustomTeamList(list, count);
        std::set<uint16_t> got;
        for (int32_t i = 0; i < count; i++)
            if (list[i]) {
                EXPECT_TRUE(got.insert(list[i]).second) << list[i];
                EXPECT_EQ(leagues.count(list[i]), 1u) << list[i];
            }
        // The smaller of list length and pool size: a pool of 50 teams would fill a list of 64
        // with 50 and leave 14 entries empty.
        EXPECT_EQ(got.size(), static_cast<size_t>(std::min<int32_t>(count, static_cast<int32_t>(leagues.size()))));
    }
}

TEST_F(TeamLists, CountriesRanksAndComparableLeagues) {
    const std::pair<uint16_t, int32_t> countries[] = {
        {1318, 0}, {1514, 1}, {1519, 2},  // first appearances in the first divisions
        {1525, 0}, {1401, 1},             // second-division clubs: their first division's row
        {9999, 0},
    };
    // An unknown team gives 0, the same answer as a team of the first country, so the result alone
    // does not tell them apart; TMDB_validTeamID does.
    for (auto [team, country] : countries) EXPECT_EQ(TMDB_getTeamCountry(team), country) << team;
    EXPECT_EQ(TMDB_validTeamID(1530), 1);
    EXPECT_EQ(TMDB_validTeamID(9999), 0);
    EXPECT_EQ(TMDB_getTeamName(1318), 1318);
    EXPECT_EQ(TMDB_getTeamName(9999), 0);
    EXPECT_EQ(TMDB_getTeamRank(9999), 1);  // a team the database does not hold

    SCHEDULE fixture{};
    struct CASE {
        int32_t mode, competition, league;
    };
    // Mode, competition, expected league. Some modes depend on the competition: mode 3 gives 13
    // for competition 0 and 15 for competition 1.
    const CASE cases[] = {{2, 0, 999},  {18, 0, 39},  {19, 0, 83},   {20, 0, 69},  {21, 0, 64},  {22, 0, 335},
                          {23, 0, 337}, {29, 0, 337}, {24, 0, 336},  {25, 0, 338}, {32, 0, 338}, {26, 0, 339},
                          {27, 0, 340}, {3, 0, 13},   {3, 1, 15},    {10, 1, 191}, {13, 0, 80},  {15, 1, 12},
                          {12, 0, 999}, {16, 1, 999}, {17, 0, 999},  {5, 2, 64},   {9, 3, 69}};
    for (const CASE &c : cases) {
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        // The competition index is read from the fixture's flag bits, so shifting it into place is
        // enough to choose the competition.
        fixture.flags = static_cast<uint16_t>(c.competition << SCHED_COMPSHIFT);
        gSeason.comp.currentFixture = &fixture;
        EXPECT_EQ(TOURN_getComparableLeagueID(), c.league) << c.mode << "/" << c.competition;
    }
    // The fixture is a local variable, so the global season record must drop its pointer before
    // the test returns.
    gSeason.comp.currentFixture = nullptr;
}

}  // namespace
