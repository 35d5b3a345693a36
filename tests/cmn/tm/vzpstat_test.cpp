// Player season statistics: appearances with their cards, suspensions and
// injuries, the date of the last game, and the random statistics of a
// simulated fixture with the bookings and injuries switches.
#include "cmn/src/tm/vzpstat.h"

#include <string>
#include <vector>

#include "cmn/src/tm/tourn/simulate.h"
#include "tests/cmn/tm/tourn/compdbfixture.h"

namespace {

using PlayerStats = CompDbTest;

const uint32_t TEAM = COMPDB_STRONG, PLAYER = COMPDB_STRONG * 100 + 3;

VZDBPLAYERSTATS stats(uint32_t team = TEAM, uint32_t player = PLAYER, int32_t slot = 1) {
    VZDBPLAYERSTATS s;
    VZDB_readPlayerStats(&s, team, player, slot);
    return s;
}

int32_t injury(const VZDBPLAYERSTATS &s) { return static_cast<int32_t>(s.word >> 13 & 0xFF); }

TEST(DayOfYear, CountsTheMonthsBefore) {
    struct CASE {
        int32_t year, month, day, want;
    };
    const CASE cases[] = {
        {1, 0, 5, 5},     {1, 1, 28, 59},   {1, 2, 1, 60},  {4, 2, 1, 61},  // February has 29 days in year 4
        {1, 11, 31, 365}, {0, 11, 31, 366},
        {1, 14, 31, 365},  // a month past December counts as December
        {1, 15, 31, 365},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(VZPSTAT_dayOfYear(c.year, c.month, c.day), c.want) << c.year << "/" << c.month << "/" << c.day;
}

TEST_F(PlayerStats, CardsSuspensionsAndInjuries) {
    // Events: 'y' / 'Y' a game with one / two yellow cards, 'r' a red card,
    // 'R' a red and two yellows, 'p' a game without cards, 'i' a game with an
    // injury of 2 fixtures, '-' a game missed.  After each: suspended flag.
    struct CASE {
        const char *name;
        std::string events;
        std::string suspended;
        int32_t yellow, red, injuryLeft, appearances;
    };
    const CASE cases[] = {
        {"second yellow of the season, third in the next game", "yy-y", "0100", 3, 0, 0, 3},
        {"playing while suspended clears it and counts nothing", "yyy", "010", 2, 0, 0, 2},
        {"two yellows in one game", "Yp", "10", 2, 0, 0, 1},
        {"a red card", "r-p", "100", 0, 1, 0, 2},
        {"a red with yellows counts one yellow", "R", "1", 1, 1, 0, 1},
        {"an injury of two fixtures, played or not", "i-p", "000", 0, 0, 0, 2},
        {"an injury counts down while missed", "i-", "00", 0, 0, 1, 1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        VZDB_clearAllStats();
        std::string suspended;
        for (char e : c.events) {
            if (e == '-') {
                VZPSTAT_resolvePlayer(PLAYER, TEAM, 100, 1);
            } else {
                const int32_t yellow = e == 'y' ? 1 : e == 'Y' || e == 'R' ? 2 : 0;
                const int32_t red = e == 'r' || e == 'R' ? 1 : 0;
                const int32_t hurt = e == 'i' ? 2 : 0;
                VZPSTAT_updatePlayer(PLAYER, TEAM, 0, yellow, red, hurt, hurt, 1, 3, 10, 70, 1);
            }
            suspended += stats().suspension ? '1' : '0';
        }
        EXPECT_EQ(suspended, c.suspended);
        const VZDBPLAYERSTATS s = stats();
        EXPECT_EQ(s.yellow, c.yellow);
        EXPECT_EQ(s.red, c.red);
        EXPECT_EQ(injury(s), c.injuryLeft);
        EXPECT_EQ(static_cast<int32_t>(s.word & 0xFF), c.appearances);
        EXPECT_EQ(s.teamId, TEAM);
    }
}

TEST_F(PlayerStats, AnAppearanceRecordsTheGame) {
    EXPECT_EQ(VZPSTAT_resolvePlayer(PLAYER, TEAM, 100, 1), 0);  // no record, nothing written
    EXPECT_EQ(VZDB_getNumPlayerStats(), 0);
    EXPECT_EQ(VZPSTAT_updatePlayer(PLAYER, TEAM, 2, 0, 0, 0, 0, 5, 1, 3, 64, 1), 1);
    VZDBPLAYERSTATS s = stats();
    EXPECT_EQ(s.goals, 2);
    EXPECT_EQ(s.valueA, 64);
    EXPECT_EQ(s.word >> 21 & 3, 1u);                   // year 5 modulo 4
    EXPECT_EQ(s.word >> 23, 34u);                      // February 3
    EXPECT_EQ(stats(TEAM, PLAYER, 2).goals, 0);        // another competition's slot
    // A record holding a match in progress is not updated.
    int32_t index = VZDB_readPlayerStats(&s, TEAM, PLAYER, 1);
    s.current = 1;
    VZDB_writePlayerStats(&s, TEAM, PLAYER, index, 1);
    EXPECT_EQ(VZPSTAT_updatePlayer(PLAYER, TEAM, 1, 1, 0, 0, 0, 5, 1, 3, 50, 1), 0);
    EXPECT_EQ(stats().goals, 2);
    EXPECT_EQ(stats().yellow, 0);
}

TEST_F(PlayerStats, SimulatedFixtureStatisticsFollowTheSwitches) {
    struct CASE {
        const char *name;
        uint16_t home, away;
        int32_t bookings, injuries;
        int32_t cards, injured;  // over both teams
    };
    const CASE cases[] = {
        {"both on", COMPDB_STRONG, COMPDB_WEAK, 1, 1, 2, 2},
        {"bookings off", COMPDB_STRONG, COMPDB_WEAK, 0, 1, 0, 2},
        {"injuries off", COMPDB_STRONG, COMPDB_WEAK, 1, 0, 2, 0},
        {"a side without starters has nobody to book or hurt", COMPDB_STRONG, COMPDB_TINY, 1, 1, 1, 1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        VZDB_clearAllStats();
        std::memset(&gSeason, 0, sizeof gSeason);
        OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), c.bookings);
        OPTIONS_setInjuries(OPTIONS_getCurrActiveOptions(), c.injuries);
        // Every number 99: a red card, an injury of one fixture, substitutes
        // stay on the bench.
        TOURN_setRandomSource([]() -> uint32_t { return 99; });
        // The line-ups as they stood (a booked or injured player drops out of the next one).
        const std::vector<VZDBLISTENTRY> lists[2] = {COMPDBTEST_players(c.home), COMPDBTEST_players(c.away)};
        SCHEDULE f = TOURNTEST_fixture(c.home, c.away, SCHEDULE_makeDateCode(0, 1, 3, 20), 0, 0, 0, 0, 1);
        SIMULATE_match(&gSeason.comp, &f, 0);
        EXPECT_EQ(gSeason.randomCalls, c.away == COMPDB_TINY ? 256u : 260u);
        int32_t cards = 0, injured = 0, goals = 0;
        for (int32_t side = 0; side < 2; side++)
            for (const VZDBLISTENTRY &p : lists[side]) {
                const uint16_t team = side ? c.away : c.home;
                VZDBPLAYERSTATS s;
                const int32_t index = VZDB_readPlayerStats(&s, team, p.playerId, 0);
                cards += s.yellow + s.red;
                injured += injury(s) > 0;
                goals += s.goals;
                // Only starters play (a record is kept once there is something to keep).
                if (s.word & 0xFF) {
                    EXPECT_LT(p.position, DBMANAGE_BENCH) << p.playerId;
                    EXPECT_TRUE(s.valueA >= 61 && s.valueA <= 80) << int(s.valueA);
                }
                if (team == COMPDB_TINY) { EXPECT_EQ(index, -1); }
            }
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(injured, c.injured);
        EXPECT_EQ(goals, f.homeGoals + (c.away == COMPDB_TINY ? 0 : f.awayGoals));
        TOURN_setRandomSource(nullptr);
    }
}

}  // namespace
