// The environment record of the current fixture (time of day, climate,
// crowd, pitch wear), the possible final positions and the in-match form
// record, over competitions built by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cmn/src/tm/tourn/tminfo.h"

namespace {

// The ids are far from the slots 0 to 2 that the tests use, so a result that carries a slot where
// a team id belongs cannot match by chance.
enum { HOME = 41, AWAY = 42, OTHER = 43 };

// The slots index the team list given to build, which turns them into team ids. The goals reach
// the schedule only when played is set.
struct GAME {
    uint8_t home, away;  // slots
    bool played;
    uint8_t homeGoals, awayGoals;
    uint16_t flags;
};

// One group of the given teams and games, in date order; the fixture at
// current (a slot of the list) is the current one.
class HandMade : public testing::Test {
protected:
    TMGROUP group;
    // gSeason points into this vector and at group once build has run. Growing or reassigning it
    // outside build would leave currentFixture and group.schedule dangling.
    std::vector<SCHEDULE> schedule;

    // Runs once per test, not once per case. Within a loop over cases, gameMode and the other
    // season fields keep their values until something writes them again; build replaces only the
    // three pointers of comp.
    void SetUp() override { std::memset(&gSeason, 0, sizeof gSeason); }
    void build(const std::vector<uint16_t> &teams, const std::vector<GAME> &games, int32_t current,
               uint16_t currentDate, uint8_t type = TMGT_LEAGUE) {
        // Clears the figures of the previous build, as TMGROUP_updateTeamStats below would
        // otherwise add to them when a test builds once per case.
        std::memset(&group, 0, sizeof group);
        group.type = type;
        group.teamCount = static_cast<int8_t>(teams.size());
        // Team ids and stats rows share one index, the slot, which is also what homeSlot and
        // awaySlot hold.
        for (size_t i = 0; i < teams.size(); i++) group.teamIds[i] = group.stats[i].teamId = teams[i];
        schedule.assign(games.size(), SCHEDULE{});
        for (size_t i = 0; i < games.size(); i++) {
            SCHEDULE &f = schedule[i];
            f.homeTeam = teams[games[i].home];
            f.awayTeam = teams[games[i].away];
            f.homeSlot = games[i].home;
            f.awaySlot = games[i].away;
            // The current fixture takes the caller's date. The others cycle through days 1 to 28
            // of month 0: entry 27 gets day 28 with time slot 0, entry 28 gets day 1 with time
            // slot 4.
            f.date = static_cast<int32_t>(i) == current ? currentDate
                                                        : SCHEDULE_makeDateCode(0, 0, 1 + i % 28, 4 * (i / 28));
            f.flags = games[i].flags;
            f.matchNumber = static_cast<uint16_t>(i + 1);
            if (games[i].played) {
                // Flag and goals must be in the entry before the stats call, which takes its
                // result from that entry; group.schedule is still null at this point. Or-ing keeps
                // the flags the test asked for.
                f.flags |= SCHED_PLAYED;
                f.homeGoals = games[i].homeGoals;
                f.awayGoals = games[i].awayGoals;
                TMGROUP_updateTeamStats(&group, &f);
            }
        }
        group.schedule = schedule.data();
        group.scheduleLength = static_cast<int32_t>(schedule.size());
        gSeason.comp.groups = &group;
        gSeason.comp.currentGroup = &group;
        // A negative index stands for a season without a current fixture.
        gSeason.comp.currentFixture = current >= 0 ? &schedule[current] : nullptr;
    }
};

using Environment = HandMade;
using FormRecord = HandMade;

TEST_F(Environment, TimeOfDayAndClimate) {
    struct CASE {
        const char *what;
        // Months count from 0, so 11 is December. Time slots are quarter hours from 10:00: slot 24
        // is 6 hours on, 16:00, and slot 36 is 19:00. The league matters only for regions below 2.
        int32_t month, slot, region, league;
        int32_t timeOfDay, rain, cloud;  // the chances of the climate
    } cases[] = {
        {"December at 16:00 is an evening match", 11, 24, 8, 0, 2, 40, 75},
        {"June at 16:00 is a day match", 5, 24, 8, 0, 0, 10, 25},
        {"June at 19:00", 5, 36, 8, 0, 2, 10, 25},
        {"region 58 in August", 7, 0, 58, 0, 0, 80, 95},
        {"a dry summer", 6, 0, 63, 0, 0, 0, 0},
        {"an unknown region is temperate", 7, 0, 999, 0, 0, 10, 25},
        {"below 2 the climate league decides", 7, 0, 1, 19, 0, 80, 95},
        {"an unlisted climate league is temperate", 0, 0, 0, 77, 0, 40, 75},
        {"a month past December reads as December", 15, 20, 24, 0, 0, 40, 75},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // Packs the date by hand: month from bit 11, day 10 from bit 6, time slot in the low six
        // bits. Month 15 still fits in the four bits below the top one, which lets the
        // out-of-range month reach the code under test.
        build({HOME, AWAY}, {{0, 1, false, 0, 0, 0}}, 0,
              static_cast<uint16_t>(c.month << 11 | 10 << 6 | c.slot));
        for (unsigned seed = 1; seed <= 40; seed++) {
            std::srand(seed);
            // Predicts the two draws of the call: the first decides rain, the second cloud. An
            // extra draw in TOURN_getEnviromentInfo, or a swapped order, breaks the expectations
            // below.
            const int32_t a = std::rand() % 100, b = std::rand() % 100;
            // Restarts the same sequence, so the call sees the numbers just noted in a and b.
            std::srand(seed);
            TMENVIROINFO env;
            std::memset(&env, 0, sizeof env);
            env.regionCode = static_cast<uint16_t>(c.region);
            env.climateLeague = static_cast<uint8_t>(c.league);
            TOURN_getEnviromentInfo(&env);
            ASSERT_EQ(env.noFixture, 0);
            EXPECT_EQ(env.timeOfDay, c.timeOfDay);
            // A chance of 40 means draws 0 to 39 give rain. With a chance of 0, as in the dry
            // summer, no draw can.
            EXPECT_EQ(env.precipitation, a < c.rain ? 1 : 0) << "seed " << seed;
            EXPECT_EQ(env.overcast, b < c.cloud ? 1 : 0) << "seed " << seed;
        }
    }
    gSeason.comp.currentFixture = nullptr;
    TMENVIROINFO env;
    std::memset(&env, 0, sizeof env);
    TOURN_getEnviromentInfo(&env);
    EXPECT_EQ(env.noFixture, 1);
}

TEST_F(Environment, CrowdAndPitchWear) {
    // One row per occasion. The final at level 1 expects 60 flags against 100 at levels 2 and 3,
    // and a friendly derby expects 80 throughout even though its fixture is marked as a final.
    // Wear does not simply grow with use: 15 home games give 3, 16 and 17 give 0, and 28 give 3
    // again.
    struct CASE {
        const char *what;
        int32_t mode, level;
        bool enabled, derby;
        uint16_t flags;
        int32_t homeGames;
        bool groundsman;
        int32_t crowdFlags, flares, flashes, streamers, wear;
    } cases[] = {
        {"a final, level 3", 22, 3, true, false, SCHED_FINAL, 0, false, 100, 100, 100, 100, 0},
        {"a final, level 2", 22, 2, true, false, SCHED_FINAL, 0, false, 100, 100, 100, 100, 0},
        {"a final, level 1", 22, 1, true, false, SCHED_FINAL, 0, false, 60, 100, 100, 100, 0},
        {"a derby", 22, 1, true, true, 0, 0, false, 40, 50, 80, 50, 0},
        {"the home opener", 22, 1, true, false, SCHED_HOMEOPEN, 0, false, 40, 20, 50, 20, 0},
        {"an ordinary match", 22, 2, true, false, 0, 0, false, 40, 0, 0, 0, 0},
        {"nothing enabled", 22, 0, false, true, SCHED_FINAL, 0, false, 0, 0, 0, 0, 0},
        {"a friendly derby", 2, 1, true, true, SCHED_FINAL, 0, false, 80, 80, 80, 80, 0},
        {"a friendly", 2, 1, true, false, 0, 0, false, 20, 20, 20, 20, 0},
        {"15 home games", 22, 1, true, false, 0, 15, false, 20, 0, 0, 0, 3},
        {"16 home games", 22, 1, true, false, 0, 16, false, 20, 0, 0, 0, 0},
        {"17 home games", 22, 1, true, false, 0, 17, false, 20, 0, 0, 0, 0},
        {"28 home games", 22, 1, true, false, 0, 28, false, 20, 0, 0, 0, 3},
        {"the groundsman", 22, 1, true, false, 0, 15, true, 20, 0, 0, 0, 0},
        {"the cup of a big match", 20, 1, true, false, 0, 9, false, 40, 50, 80, 50, 2},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        std::vector<GAME> games;
        // Each past game is a 1:0 home win in slot 0, so homeGames is exactly the number of
        // matches already played on this ground.
        for (int32_t n = 0; n < c.homeGames; n++) games.push_back({0, 1, true, 1, 0, 0});
        games.push_back({0, 1, false, 0, 0, c.flags});
        // The fixture under test is the last entry, and its December date lies after the month 0
        // dates of the past games.
        build({HOME, AWAY}, games, static_cast<int32_t>(games.size()) - 1, SCHEDULE_makeDateCode(0, 11, 1, 20));
        TMENVIROINFO env;
        std::memset(&env, 0, sizeof env);
        env.flagsLevel = static_cast<uint8_t>(c.level);
        // One switch drives these three effects, while the flags depend on flagsLevel alone; the
        // row with nothing enabled therefore also needs level 0.
        env.flaresEnabled = env.flashesEnabled = env.streamersEnabled = c.enabled ? 1 : 0;
        env.derby = c.derby ? 1 : 0;
        env.groundsman = c.groundsman ? 1 : 0;
        TOURN_getEnviromentInfo(&env);
        EXPECT_EQ(env.crowdFlags, c.crowdFlags);
        EXPECT_EQ(env.crowdFlares, c.flares);
        EXPECT_EQ(env.crowdFlashes, c.flashes);
        EXPECT_EQ(env.crowdStreamers, c.streamers);
        EXPECT_EQ(env.pitchWear, c.wear);
        EXPECT_EQ(env.homeOpener, c.flags & SCHED_HOMEOPEN ? 1 : 0);
    }
}

TEST_F(Environment, TableFiguresOfALeague) {
    // A domestic season: after two rounds the home team leads on goals'
    // order with 4 points; the away team plays its last game.
    gSeason.gameMode = 5;
    build({HOME, AWAY, OTHER},
          {{0, 1, true, 1, 1, 0}, {2, 0, true, 0, 2, 0}, {1, 2, true, 3, 0, 0}, {0, 1, false, 0, 0, 0},
           {2, 1, true, 1, 0, 0}, {0, 2, false, 0, 0, 0}},
          3, SCHEDULE_makeDateCode(0, 3, 1, 20));
    TMENVIROINFO env;
    std::memset(&env, 0, sizeof env);
    TOURN_getEnviromentInfo(&env);
    // The braces widen the small fields to int32_t, so a failure prints numbers, and they refuse a
    // narrowing conversion.
    EXPECT_EQ(int32_t{env.played[0]}, 2);
    EXPECT_EQ(int32_t{env.total[0]}, 4);
    // The away team's defeat stands after the current fixture in the list but is already played,
    // so it counts: 1 + 3 + 0 = 4 points from three games.
    EXPECT_EQ(int32_t{env.played[1]}, 3);
    EXPECT_EQ(int32_t{env.total[1]}, 4);
    EXPECT_EQ(env.homeLastGame, 0);
    EXPECT_EQ(env.awayLastGame, 1);
    EXPECT_EQ(int32_t{env.points[0]}, 4);
    EXPECT_EQ(int32_t{env.points[1]}, 4);
    EXPECT_EQ(int32_t{env.position[0]}, 0);  // level on points: the table's order stays
    EXPECT_EQ(int32_t{env.position[1]}, 1);
    // Both teams have played fewer than five games, so this equals their full points.
    EXPECT_EQ(int32_t{env.pointsLastFive[0]}, 4);
    EXPECT_EQ(int32_t{env.pointsLastFive[1]}, 4);
    EXPECT_EQ(int32_t{env.groupTeamCount}, 3);
    // Home: 4 points, 2 left; away 4 points, 1 left; other 3 points, 1 left.
    const uint8_t want[12] = {
        0, 1,  // worst after a win: others win all they have left
        2, 2,  // worst after a loss
        2, 2,  // worst after a draw
        0, 0,  // best with every game won
        0, 1,  // best with one lost (needs three left: the points stay)
        0, 1,  // best with one drawn
    };
    // Pairs of home and away, places counted from 0. After a home win, home has 7, away can reach
    // 7 and the other 6, and the tie keeps home first. After an away win, away has 7 but home can
    // reach 10, hence place 1. A home draw gives 5, below both 7 and 6, hence 2.
    EXPECT_EQ(std::vector<uint8_t>(env.possible, env.possible + 12), std::vector<uint8_t>(want, want + 12));
    EXPECT_EQ(group.tableOrder[0], 0);  // the competition's own table is not re-sorted
}

TEST(PossiblePositions, ResultsOfTheKinds) {
    // Points and games left are listed in table order, and position and result count from 0. The
    // best cases give the rivals nothing more, the worst cases let them win out, and a tie never
    // changes the order.
    struct CASE {
        const char *what;
        int32_t kind;
        std::vector<int32_t> points, left;
        int32_t position, result;
    } cases[] = {
        {"level with the leader, three left, all won: top", TMINFO_BESTIFALLWON, {10, 10, 5}, {3, 3, 3}, 1, 0},
        {"level after winning all: stays below", TMINFO_BESTIFALLWON, {10, 7}, {0, 1}, 1, 1},
        {"strictly more after winning all: top", TMINFO_BESTIFALLWON, {10, 7}, {0, 2}, 1, 0},
        {"a win while the others win out", TMINFO_WORSTIFWIN, {9, 9, 9}, {1, 2, 3}, 0, 2},
        {"a draw while the others win out", TMINFO_WORSTIFDRAW, {12, 9, 9}, {1, 1, 1}, 0, 0},
        {"a loss while the others win out", TMINFO_WORSTIFLOSE, {12, 9, 9}, {1, 1, 1}, 0, 0},
        {"a loss, level with the team below: ahead in table order", TMINFO_WORSTIFLOSE, {9, 9, 6}, {1, 0, 1}, 1, 1},
        {"one drawn of three", TMINFO_BESTIFONEDRAWN, {10, 4}, {0, 3}, 1, 0},   // 4 + 7 = 11
        {"one lost of three", TMINFO_BESTIFONELOST, {10, 4}, {0, 3}, 1, 1},     // 4 + 6 = 10: level
        {"one lost of two: no gain", TMINFO_BESTIFONELOST, {4, 3}, {0, 2}, 1, 1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(_getTeamsPossiblePosition(c.kind, static_cast<int32_t>(c.points.size()), c.points.data(),
                                            c.left.data(), c.position),
                  c.result);
    }
    // A group of 21 teams: the 21st has its defined place; a longer count is
    // cut to the 21 a group holds.
    std::vector<int32_t> points(30), left(30, 1);
    // Points fall by one per place and each team has one game left. Index 20 has 40 points and
    // reaches 43, which beats 42 at index 18 but only equals 43 at index 17, so the best place is
    // 18.
    for (int32_t i = 0; i < 30; i++) points[i] = 60 - i;
    EXPECT_EQ(_getTeamsPossiblePosition(TMINFO_BESTIFALLWON, 21, points.data(), left.data(), 20), 18);
    EXPECT_EQ(_getTeamsPossiblePosition(TMINFO_WORSTIFLOSE, 21, points.data(), left.data(), 20), 20);
    EXPECT_EQ(_getTeamsPossiblePosition(TMINFO_BESTIFALLWON, 30, points.data(), left.data(), 20), 18);
    // Position 25 lies beyond the cut and gives 0, the same value as first place.
    EXPECT_EQ(_getTeamsPossiblePosition(TMINFO_BESTIFALLWON, 30, points.data(), left.data(), 25), 0);
}

TEST_F(FormRecord, FormHeadToHeadAndPreviousGames) {
    gSeason.gameMode = 22;
    gSeason.year = 3;
    build({HOME, AWAY, OTHER},
          {{0, 1, true, 2, 0, 0},
           {0, 2, true, 1, 1, 0},
           {2, 0, true, 3, 0, 0},
           {0, 1, true, 0, 1, 2 << SCHED_DECIDEDSHIFT},
           {0, 1, false, 0, 0, 0}, {1, 2, false, 0, 0, 0}},
          4, SCHEDULE_makeDateCode(0, 3, 1, 20), TMGT_KNOCKOUT);
    // The away team's games: the first and the fourth.
    schedule[3].homePens = 4;
    // Shoot-out goals are set after build because GAME has no field for them.
    schedule[3].awayPens = 5;
    group.playoffRound = 3;
    schedule[4].flags |= 2 << SCHED_LEGSHIFT;
    TMINGAMEPOPUPINFO info;
    // Filling with a non-zero pattern exposes any checked field that the call leaves unwritten.
    std::memset(&info, 0xAA, sizeof info);
    TOURN_getIngamePopupInfo(&info);
    EXPECT_EQ(info.modeKind, 2);
    EXPECT_EQ(info.roundId, 3);
    EXPECT_EQ(info.leg, 2);
    auto form = [](const TMFORMBLOCK &b) {
        return std::vector<int32_t>{b.valid, b.points, b.wins, b.losses, b.draws};
    };
    // Home won 2:0, drew 1:1, then lost 0:3 and 0:1: 3 + 1 = 4 points.
    EXPECT_EQ(form(info.form[0]), (std::vector<int32_t>{1, 4, 1, 2, 1}));
    EXPECT_EQ(form(info.form[1]), (std::vector<int32_t>{1, 3, 1, 1, 0}));
    EXPECT_EQ(form(info.form[2]), (std::vector<int32_t>{1, 4, 1, 2, 1}));
    const TMHEADTOHEAD h = info.headToHead;
    EXPECT_EQ(h.valid, 1);
    EXPECT_EQ((std::vector<int32_t>{h.homePoints, h.homeWins, h.homeLosses, h.homeDraws}),
              (std::vector<int32_t>{3, 1, 1, 0}));
    EXPECT_EQ((std::vector<int32_t>{h.awayPoints, h.awayWins, h.awayLosses, h.awayDraws}),
              (std::vector<int32_t>{3, 1, 1, 0}));
    // The second most recent game: the home team's third, the away team's first.
    const TMPREVIOUSGAME &p0 = info.previous[0], &p1 = info.previous[1];
    // Goals are in the fixture's own home and away order, not from the team's view, so the home
    // team's 0:3 defeat reads 3 and 0. Opponent and homeTeam are team ids.
    EXPECT_EQ((std::vector<int32_t>{p0.valid, p0.penalties, p0.homeGoals, p0.awayGoals, p0.opponent, p0.homeTeam}),
              (std::vector<int32_t>{1, 0, 3, 0, OTHER, OTHER}));
    EXPECT_EQ((std::vector<int32_t>{p1.valid, p1.penalties, p1.homeGoals, p1.awayGoals, p1.opponent, p1.homeTeam}),
              (std::vector<int32_t>{1, 0, 2, 0, HOME, HOME}));
    EXPECT_EQ(info.homePercentPlayed, 4 * 100 / 5);
    // Away appears in four entries, two of them played. The unplayed current fixture counts
    // towards the total.
    EXPECT_EQ(info.awayPercentPlayed, 2 * 100 / 4);
    EXPECT_EQ(info.year, 3);
    EXPECT_EQ(info.constant4, 4);
    EXPECT_EQ(info.constant7, 7);

    // The other team, with one game played, has no previous game; a team
    // that never hosted its opponent has no head-to-head.
    schedule[4].homeTeam = OTHER;
    // Only the ids change; homeSlot and awaySlot still name the old pair, so the figures expected
    // below follow the ids.
    schedule[4].awayTeam = AWAY;
    // Leaves the other team with just the 1:1 draw as a played game. The stats tallied by build
    // are not redone, so the 1 of 4 below has to come from the schedule.
    schedule[2].flags &= static_cast<uint16_t>(~SCHED_PLAYED);
    TOURN_getIngamePopupInfo(&info);
    EXPECT_EQ(info.previous[0].valid, 0);
    EXPECT_EQ(info.headToHead.valid, 0);
    EXPECT_EQ(info.form[0].valid, 1);
    EXPECT_EQ(info.homePercentPlayed, 1 * 100 / 4);
}

}  // namespace
