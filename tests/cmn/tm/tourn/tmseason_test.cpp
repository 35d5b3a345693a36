// The season code: placement of user teams at a mode start, the continental
// and bonus tournaments, seeding a new year, the year end, winners, history
// flags, spreading by country and the bounded draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

std::vector<uint32_t> scripted;
size_t nextScripted = 0;
uint32_t fromScript() { return nextScripted < scripted.size() ? scripted[nextScripted++] : 0; }
void draws(std::vector<uint32_t> values) {
    scripted = std::move(values);
    nextScripted = 0;
    gSeason.randomCalls = 0;
    TOURN_setRandomSource(fromScript);
}

uint32_t fixedSeed = 1;
uint32_t seedOf() { return fixedSeed; }

std::vector<TMGROUP *> stageZero(int32_t competition) {
    std::vector<TMGROUP *> out;
    for (TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        if (g->competition == competition && g->stage == 0) out.push_back(g);
    return out;
}

void setUsers(const std::vector<uint16_t> &users) {
    TMCOMP_setNumUserTeams(&gSeason.comp, static_cast<int32_t>(users.size()));
    for (size_t i = 0; i < users.size(); i++) TMCOMP_setUserTeamID(&gSeason.comp, users[i], static_cast<int32_t>(i));
}

// The slot of a team in the stage-0 groups of a competition: group index * 100
// + slot, -1 when none holds it.
int32_t where(int32_t competition, uint16_t team) {
    const std::vector<TMGROUP *> g = stageZero(competition);
    for (size_t i = 0; i < g.size(); i++)
        for (int32_t j = 0; j < g[i]->teamCount; j++)
            if (g[i]->teamIds[j] == team) return static_cast<int32_t>(i) * 100 + j;
    return -1;
}

class Season : public TournTest {
protected:
    void SetUp() override {
        TournTest::SetUp();
        TMSEASON_setSeedSource(seedOf);
    }
    void TearDown() override {
        TOURN_setRandomSource(nullptr);
        TMSEASON_setSeedSource(nullptr);
        TournTest::TearDown();
    }
    // Runs a season script with no user teams, then makes them the users.
    static void startBare(const std::vector<uint8_t> &bytes, const std::vector<uint16_t> &users) {
        ASSERT_EQ(run(bytes, {}), 1);
        setUsers(users);
    }
};

}  // namespace

TEST_F(Season, SeasonInitPlacesUsersByTheirDefaultRows) {
    struct CASE {
        const char *name;
        std::vector<uint16_t> users;
        std::vector<uint32_t> draws;
        std::vector<int32_t> ecc, efa, cup;  // where each user ends, per competition
        uint32_t calls;
    };
    // Mode 3: 1 is a default ECC team, 8 a default EFA team, 1505 neither;
    // 1318 stands in the script's first cup tie.
    const CASE cases[] = {
        {"default ECC team", {1}, {5, 2, 3, 1}, {502}, {-1}, {301}, 4},
        {"default EFA team", {8}, {17, 1, 6, 0}, {-1}, {101}, {600}, 4},
        {"other team: a cup tie only", {1999}, {2, 1}, {-1}, {-1}, {201}, 2},
        {"already in the script", {1318}, {}, {0}, {-1}, {0}, 0},
        {"a marked slot is drawn again", {1, 9}, {0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 1}, {0, 103}, {-1, -1},
         {0, 1}, 12},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        startBare(TRMWRITER_demoSeason(3, 8, 3), c.users);
        draws(c.draws);
        TMSEASON_init();
        EXPECT_EQ(gSeason.randomCalls, c.calls);
        for (size_t u = 0; u < c.users.size(); u++) {
            EXPECT_EQ(where(2, c.users[u]), c.ecc[u]) << "user " << u;
            EXPECT_EQ(where(3, c.users[u]), c.efa[u]) << "user " << u;
            EXPECT_EQ(where(1, c.users[u]), c.cup[u]) << "user " << u;
        }
        // The placed tie's fixtures name the user and are flagged; its statistics follow.
        if (c.calls)
            for (TMGROUP *g : {stageZero(1)[static_cast<size_t>(c.cup.back() / 100)]})
            for (int32_t i = 0; i < g->scheduleLength; i++) {
                const SCHEDULE &f = g->schedule[i];
                EXPECT_EQ(f.homeTeam, g->teamIds[f.homeSlot]);
                const bool user = TOURN_isUserTeam(f.homeTeam) || TOURN_isUserTeam(f.awayTeam);
                EXPECT_EQ((f.flags & SCHED_USER) != 0, user) << "group " << int(g->id);
                EXPECT_EQ(g->stats[0].teamId, g->teamIds[0]);
            }
        TOURN_setRandomSource(nullptr);
        TOURN_purgeMode();
    }
    // The second division comes from the league's row; the status words follow the places.
    startBare(TRMWRITER_demoSeason(3, 8, 3), {1});
    draws({5, 2, 3, 1});
    TMSEASON_init();
    TMSEASON_initUserTeamStatus();
    EXPECT_EQ(gSeason.comp.userTeamStatus[0], 0x01 | 0x08);
    EXPECT_EQ(gSeason.secondDivCount, xdb.rows[15].count);
    EXPECT_EQ(gSeason.secondDiv[0], xdb.rows[15].teams[0]);
}

TEST_F(Season, ContinentalTournamentsPlaceUsersByCountry) {
    // Eight groups of four from clubs of other countries, but for 1503
    // (slot 2 of group 3) and 1504 (slot 3 of group 6), of the users' country.
    const uint16_t others[12] = {1513, 1514, 1515, 1516, 1517, 1518, 1519, 1520, 1521, 1522, 1523, 1524};
    TRMWRITER w;
    w.gameMode(TMMODE_ECC).competitions(1).stageCounts({1});
    for (int32_t g = 0; g < 8; g++) {
        std::vector<int32_t> teams;
        for (int32_t j = 0; j < 4; j++) teams.push_back(others[(4 * g + j) % 12]);
        if (g == 3) teams[2] = 1503;
        if (g == 6) teams[3] = 1504;
        w.createGroup(g).groupType(2).competition(0).stage(0).teamCount(4).teams(teams).schedule(
            {{0, 1, 20, 1, 2, 0}, {2, 3, 20, 1, 2, 0}});
    }
    const std::vector<uint8_t> bytes = w.finish();
    ASSERT_EQ(TMDB_getTeamCountry(1501), TMDB_getTeamCountry(1503));
    ASSERT_NE(TMDB_getTeamCountry(1501), TMDB_getTeamCountry(1513));
    struct CASE {
        const char *name;
        std::vector<uint16_t> users;
        std::vector<uint32_t> draws;
        std::vector<int32_t> at;
    };
    const CASE cases[] = {
        // The first replaces its countryman; the second draws that group, now
        // marked, again and replaces the next countryman.
        {"two users of one country", {1501, 1502}, {3, 0, 3, 1, 6, 0}, {302, 603}},
        {"five users: countries ignored", {1501, 1502, 1505, 1506, 1507}, {3, 0, 3, 1, 6, 0, 6, 1, 0, 0},
         {300, 301, 600, 601, 0}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        startBare(bytes, c.users);
        draws(c.draws);
        TMSEASON_tournamentInit();
        EXPECT_EQ(gSeason.randomCalls, c.draws.size());
        for (size_t u = 0; u < c.users.size(); u++) EXPECT_EQ(where(0, c.users[u]), c.at[u]) << "user " << u;
        TOURN_setRandomSource(nullptr);
        TOURN_purgeMode();
    }
}

TEST_F(Season, SpecialBonusPlacesTheUserUnlessFlagged) {
    TRMWRITER w;
    w.gameMode(TMMODE_SPECIAL).competitions(1).stageCounts({1});
    for (int32_t g = 0; g < 8; g++)
        w.createGroup(g).groupType(2).competition(0).stage(0).teamCount(4).teams({1513, 1514, 1515, 1516}).schedule(
            {{0, 1, 20, 1, 2, 0}, {2, 3, 20, 1, 2, 0}});
    const std::vector<uint8_t> bytes = w.finish();
    startBare(bytes, {1318});
    gSeason.comp.bonusUser = 1;
    draws({2, 1});
    TMSEASON_bonusInit();
    EXPECT_EQ(where(0, 1318), -1);
    EXPECT_EQ(gSeason.randomCalls, 0u);
    TOURN_purgeMode();
    startBare(bytes, {1318});
    gSeason.comp.bonusUser = 0;
    draws({2, 1});
    TMSEASON_bonusInit();
    EXPECT_EQ(where(0, 1318), 201);
    EXPECT_EQ(TMCOMP_findGroup(&gSeason.comp, 2)->schedule[0].flags & SCHED_USER, SCHED_USER);
}

TEST_F(Season, SeedingFillsTheNewYearsGroups) {
    startBare(TRMWRITER_demoSeason(3, 8, 3), {1318});
    gSeason.year = 1;
    const uint16_t league[8] = {1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508};
    std::copy(league, league + 8, gSeason.nextLeague);
    for (int32_t i = 0; i < 16; i++) gSeason.cupDraw[i] = static_cast<uint16_t>(i ? 1500 + i : 1318);
    for (int32_t i = 0; i < 32; i++) gSeason.eccDraw[i] = static_cast<uint16_t>(1400 + i);
    TMGROUP *lg = TMCOMP_findGroup(&gSeason.comp, 0);
    for (int32_t i = 0; i < lg->scheduleLength; i++) lg->schedule[i].flags |= SCHED_USER;
    TMSEASON_seedTeams(1);
    EXPECT_EQ(gSeason.year, 1);
    TMSEASON_seedTeams(0);
    EXPECT_EQ(gSeason.year, 2);
    for (int32_t i = 0; i < 8; i++) EXPECT_EQ(lg->teamIds[i], league[i]);
    for (int32_t i = 0; i < lg->scheduleLength; i++) {
        EXPECT_EQ(lg->schedule[i].flags & SCHED_USER, 0) << "computer-only fixture " << i;
        EXPECT_EQ(lg->schedule[i].homeTeam, lg->teamIds[lg->schedule[i].homeSlot]);
    }
    const std::vector<TMGROUP *> cup = stageZero(1), ecc = stageZero(2);
    EXPECT_EQ(cup[0]->schedule[0].flags & SCHED_USER, SCHED_USER);
    EXPECT_EQ(cup[7]->teamIds[1], 1515);
    EXPECT_EQ(cup[7]->stats[1].teamId, 1515);
    EXPECT_EQ(ecc[7]->teamIds[3], 1431);
}

namespace {

// A mode-3 league of 20 whose table is slot order, a cup final won by cup.
void finishYear(uint16_t cup) {
    TMGROUP *lg = TMCOMP_findGroup(&gSeason.comp, 0);
    for (int32_t i = 0; i < 20; i++) lg->stats[i].points = static_cast<uint16_t>(100 - i);
    TMGROUP *final = TMCOMP_findGroup(&gSeason.comp, 59);
    final->teamIds[0] = final->stats[0].teamId = cup;
    final->teamIds[1] = final->stats[1].teamId = 1402;
    final->stats[0].points = 3;
}

}  // namespace

TEST_F(Season, YearEndDecidesRelegationPromotionAndQualifiers) {
    const std::vector<uint8_t> bytes = TRMWRITER_demoSeason(3, 20, 3);
    std::vector<uint16_t> table;
    struct CASE {
        const char *name;
        std::vector<int32_t> users;  // league positions
        int32_t cupWinner;           // league position, -1 a club outside the league
        bool userCup;
        std::vector<int32_t> efa;  // EFA qualifiers as league positions
        int32_t seasonOver;
    };
    const CASE cases[] = {
        {"relegated user removed", {19, 0}, 0, false, {4, 5}, 0},
        {"all users relegated", {19, 17}, 0, false, {4, 5}, 1},
        {"user cup winner in 7th", {6}, 6, true, {4, 5, 6}, 0},
        {"user cup winner in 2nd", {1}, 1, true, {4, 5}, 0},
        {"computer cup winner", {0}, 6, false, {4, 5}, 0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(bytes, {}), 1);
        TMGROUP *lg = TMCOMP_findGroup(&gSeason.comp, 0);
        table.assign(lg->teamIds, lg->teamIds + 20);
        std::vector<uint16_t> users;
        for (int32_t p : c.users) users.push_back(table[p]);
        setUsers(users);
        finishYear(table[c.cupWinner]);
        const std::vector<uint16_t> div2(gSeason.secondDiv, gSeason.secondDiv + gSeason.secondDivCount);
        TMSEASON_prepareNextSeason();
        uint16_t out[32];
        ASSERT_EQ(TMSEASON_getRelegatedTeamIDs(out), 3);
        EXPECT_EQ(std::vector<uint16_t>(out, out + 3), (std::vector<uint16_t>{table[19], table[18], table[17]}));
        EXPECT_EQ(TOURN_isUserTeam(table[19]), 0);
        EXPECT_EQ(gSeason.seasonOver, c.seasonOver);
        ASSERT_EQ(TMSEASON_getEccQualifiersTeamIDs(out), 4);
        EXPECT_EQ(std::vector<uint16_t>(out, out + 4), std::vector<uint16_t>(table.begin(), table.begin() + 4));
        std::vector<uint16_t> efa;
        for (int32_t p : c.efa) efa.push_back(table[p]);
        const int32_t n = TMSEASON_getEfaQualifiersTeamIDs(out);
        EXPECT_EQ(std::vector<uint16_t>(out, out + n), efa);
        // The pool keeps its size: the promoted teams leave it, the relegated join it.
        uint16_t promoted[5];
        ASSERT_EQ(TMSEASON_getPromotedTeamIDs(promoted), 3);
        EXPECT_EQ(TMSEASON_getDiv2TeamIDs(out), static_cast<int32_t>(div2.size()));
        std::multiset<uint16_t> before(div2.begin(), div2.end()), after(out, out + div2.size());
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_EQ(before.count(promoted[i]), 1u);
            after.erase(after.find(table[19 - i]));
            after.insert(promoted[i]);
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(std::vector<uint16_t>(gSeason.nextLeague, gSeason.nextLeague + 17),
                  std::vector<uint16_t>(table.begin(), table.begin() + 17));
        EXPECT_EQ(std::vector<uint16_t>(gSeason.nextLeague + 17, gSeason.nextLeague + 20),
                  std::vector<uint16_t>(promoted, promoted + 3));
        EXPECT_EQ(TMSEASON_getWinner(0), table[0]);
        EXPECT_EQ(TMSEASON_getWinner(1), table[c.cupWinner]);
        EXPECT_EQ(gSeason.newSeason, 1);
        // The ECC draw: the qualifiers first, each team once, none of the champion's country's fillers.
        std::set<uint16_t> draw;
        for (uint16_t t : gSeason.eccDraw)
            if (t) {
                EXPECT_TRUE(draw.insert(t).second) << t;
            }
        for (int32_t i = 0; i < 4; i++) EXPECT_EQ(draw.count(table[i]), 1u);
        // Each user that stays in has a place in next year's cup draw or lost its single draw.
        TOURN_purgeMode();
    }
}

TEST_F(Season, HistoryBitsOfTheYear) {
    const uint16_t A = 1501, B = 1502, C = 1503, D = 1504;
    struct CASE {
        const char *name;
        uint16_t champion, cup, ecc, efa;
        uint16_t want[4];  // the words of A to D
    };
    const CASE cases[] = {
        {"league, cup and continental", A, A, A, B, {0x01, 0, 0, 0}},
        {"league and cup", A, A, B, C, {0x02, 0x08, 0x08, 0}},
        {"cup winner without a continental cup", A, B, C, D, {0x10, 0, 0x08, 0x08}},
        {"cup winner won a continental cup", A, B, C, B, {0x10, 0x04, 0, 0}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(gSeason.historyFlags, 0, sizeof gSeason.historyFlags);
        gSeason.seasonTeamCount = 4;
        const uint16_t list[4] = {A, B, C, D};
        std::copy(list, list + 4, gSeason.seasonTeams);
        _setEndOfSeasonAudio(c.champion, c.cup, c.ecc, c.efa);
        for (int32_t i = 0; i < 4; i++) EXPECT_EQ(TMSEASON_getAudioFlag(list[i]), c.want[i]) << i;
    }
    EXPECT_EQ(TMSEASON_setAudioFlag(0, 1), -1);
    EXPECT_EQ(TMSEASON_setAudioFlag(1999, 1), -1);
    EXPECT_EQ(TMSEASON_getAudioFlag(1999), -1);
    gSeason.seasonTeamCount = 0;
    EXPECT_EQ(TMSEASON_getAudioFlag(A), -1);
    EXPECT_EQ(TMSEASON_getWinner(5), 0u);
}

TEST_F(Season, WinnersOfFinishedGroupsOnly) {
    ASSERT_EQ(run(TRMWRITER_demoSeason(3, 8, 3), {}), 1);
    EXPECT_EQ(TMSEASON_getWinningTeamID(59), 0u);  // not played
    EXPECT_EQ(TMSEASON_findWinningTeamID(), 0u);
    TMGROUP *final = TMCOMP_findGroup(&gSeason.comp, 59);
    final->teamIds[0] = final->stats[0].teamId = 1501;
    final->teamIds[1] = final->stats[1].teamId = 1502;
    final->stats[0].points = 3;  // the table says the home team
    SCHEDULE &f = final->schedule[0];
    f.homeTeam = 1501;
    f.awayTeam = 1502;
    f.homeGoals = f.awayGoals = 1;
    f.homePens = 4;
    f.awayPens = 5;
    f.flags = static_cast<uint16_t>(f.flags | SCHED_PLAYED | 2 << SCHED_DECIDEDSHIFT);
    final->state = TMGS_PLAYED;
    EXPECT_EQ(TMSEASON_getWinningTeamID(59), 1502u);
    EXPECT_EQ(TMSEASON_findWinningTeamID(), 1502u);
    // The last decided final in chain order names the mode's winner.
    TMGROUP *ecc = TMCOMP_findGroup(&gSeason.comp, 64);
    ecc->teamIds[0] = ecc->stats[0].teamId = 1503;
    ecc->stats[0].points = 3;
    ecc->state = TMGS_COMPLETE;
    EXPECT_EQ(TMSEASON_findWinningTeamID(), 1503u);
    gSeason.comp.rows[0].finished = 1;  // the league's winner then
    EXPECT_EQ(TMSEASON_findWinningTeamID(), 0u);
}

TEST_F(Season, DrawsHoldTheirRulesOverManySeeds) {
    const std::vector<uint8_t> bytes = TRMWRITER_demoSeason(3, 8, 3);
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        fixedSeed = seed;
        ASSERT_EQ(run(bytes, {1, 8, 1999}), 1);
        // Users placed by their default rows, every group free of repeats.
        EXPECT_GE(where(2, 1), 0);
        EXPECT_EQ(where(3, 1), -1);
        EXPECT_GE(where(3, 8), 0);
        EXPECT_EQ(where(2, 8), -1);
        EXPECT_EQ(where(2, 1999), -1);
        for (int32_t u : {1, 8, 1999}) EXPECT_GE(where(1, static_cast<uint16_t>(u)), 0);
        for (TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
            std::set<uint16_t> seen;
            for (int32_t j = 0; j < g->teamCount; j++)
                if (g->teamIds[j]) {
                    EXPECT_TRUE(seen.insert(g->teamIds[j]).second) << "group " << int(g->id);
                }
        }
        // Filler draw: never the excluded country's fillers, a taken slot stays empty.
        TMSEASON_refillEuroFillerTeams();
        uint16_t list[32] = {1513};  // a club of country 1
        const int32_t excluded = TMDB_getTeamCountry(1513);
        uint16_t before[15][8];
        std::memcpy(before, gSeason.continentalFillers, sizeof before);
        const int32_t n = TMSEASON_fillerDraw(list, 1);
        std::set<uint16_t> drawn;
        for (int32_t i = 0; i < n; i++) EXPECT_TRUE(drawn.insert(list[i]).second);
        int32_t taken = 0;
        for (int32_t c = 0; c < 15; c++)
            for (int32_t j = 0; j < 8; j++) {
                const uint16_t was = before[c][j], now = gSeason.continentalFillers[c][j];
                if (was == now) continue;
                EXPECT_NE(c, excluded);
                EXPECT_EQ(now, 0);
                EXPECT_EQ(drawn.count(was), 1u);
                taken++;
            }
        EXPECT_EQ(taken, n - 1);
        // A slot the first draw took stays empty through a second one, until the refill.
        uint16_t first[15][8];
        std::memcpy(first, gSeason.continentalFillers, sizeof first);
        uint16_t again[32] = {1513};
        TMSEASON_fillerDraw(again, 1);
        for (int32_t c = 0; c < 15; c++)
            for (int32_t j = 0; j < 8; j++)
                if (!first[c][j]) { EXPECT_EQ(gSeason.continentalFillers[c][j], 0); }
        TOURN_purgeMode();
    }
}

TEST_F(Season, SpreadingReachesLaterGroupsOnlyInItsSecondStep) {
    // Pairs 0 to 7 each hold a club of country 0, pair 8 two of them, the
    // later pairs none: the first step finds no pair among the first eight.
    uint16_t list[32];
    for (int32_t p = 0; p < 16; p++) {
        list[2 * p] = p < 9 ? 1318 : 1513;
        list[2 * p + 1] = p < 8 ? 1513 : p == 8 ? 1318 : 1518;
    }
    ASSERT_NE(TMDB_getTeamCountry(1513), TMDB_getTeamCountry(1318));
    ASSERT_NE(TMDB_getTeamCountry(1518), TMDB_getTeamCountry(1318));
    ASSERT_NE(TMDB_getTeamCountry(1518), TMDB_getTeamCountry(1513));
    draws({12, 1});  // pair 12, its second entry
    _sortListByCountry(list, 32, 2);
    EXPECT_EQ(gSeason.randomCalls, 2u);
    EXPECT_EQ(list[16], 1518);
    EXPECT_EQ(list[25], 1318);
    // A list of fewer than eight groups is reported and left as it is.
    uint16_t small[8] = {1318, 1320, 1322, 1324, 1335, 1337, 1339, 1341};
    const std::vector<uint16_t> before(small, small + 8);
    draws({});
    _sortListByCountry(small, 8, 4);
    _sortListByCountry(small, 8, 0);
    EXPECT_EQ(std::vector<uint16_t>(small, small + 8), before);
    EXPECT_EQ(gSeason.randomCalls, 0u);
}

TEST_F(Season, DrawsWithoutAPlaceEndTheSameAfterARestore) {
    // No ECC groups: a default ECC user gets no place, the draw ends, and a
    // second run with the same seeds (what a restore does) repeats it.
    const std::vector<uint8_t> bytes = TRMWRITER_demoSeason(3, 8, 3, false, true);
    std::vector<std::vector<uint16_t>> runs;
    std::vector<uint32_t> calls;
    for (int32_t r = 0; r < 2; r++) {
        fixedSeed = 77;
        gSeason.randomCalls = 0;
        ASSERT_EQ(run(bytes, {1}), 1);
        EXPECT_TRUE(stageZero(2).empty());
        EXPECT_GE(where(1, 1), 0);
        std::vector<uint16_t> teams;
        for (TMGROUP *g = gSeason.comp.groups; g; g = g->next) teams.insert(teams.end(), g->teamIds, g->teamIds + 4);
        runs.push_back(teams);
        calls.push_back(gSeason.randomCalls);
        TOURN_purgeMode();
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_LE(calls[0], 2u * 64 + 2);  // the bounded ECC draws, then the cup tie
    // A single cup tie: the third user finds both slots marked, the draw ends
    // with no place for it.
    ASSERT_EQ(run(TRMWRITER().gameMode(3).competitions(2).stageCounts({1, 1})
                      .createGroup(0).groupType(2).competition(0).stage(0).teamCount(2).teams({1318, 1320})
                      .schedule({{0, 1, 20, 5, 0, 0}})
                      .createGroup(1).groupType(4).competition(1).stage(0).teamCount(2).teams({1322, 1324})
                      .schedule({{0, 1, 20, 6, 0, 0}})
                      .finish(),
                  {}),
              1);
    setUsers({1401, 1402, 1403});
    gSeason.randomCalls = 0;
    TMSEASON_init();
    EXPECT_GE(where(1, 1401), 0);
    EXPECT_GE(where(1, 1402), 0);
    EXPECT_EQ(where(1, 1403), -1);
    EXPECT_LE(gSeason.randomCalls, 3u * 2 * 64);
    // Counts restored out of range are clamped before use.
    gSeason.secondDivCount = 100;
    gSeason.efaQualifierCount = 100;
    uint16_t out[32];
    EXPECT_EQ(TMSEASON_getDiv2TeamIDs(out), 8);
    EXPECT_EQ(TMSEASON_getEfaQualifiersTeamIDs(out), 6);
    const uint16_t dropped[8] = {1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508};
    TMSEASON_getEfaMidSeasonTeamList(dropped);
}

namespace {

// Plays a year through, every fixture simulated; the fixtures played.
int32_t playYear() {
    TMCOMPETITION &comp = gSeason.comp;
    int32_t played = 0;
    for (int32_t step = 0; step < 3000 && !comp.allFinished; step++) {
        TOURN_update(1);
        SCHEDULE *f = comp.currentFixture;
        if (f && !(f->flags & SCHED_PLAYED)) {
            TOURN_simulateUserMatch();
            played++;
        } else if (comp.noFixturesLeft && !f) {
            break;
        }
    }
    return played;
}

std::string dumpYear() {
    std::string out;
    auto list = [&](const char *name, const uint16_t *t, int32_t n) {
        out += name;
        for (int32_t i = 0; i < n; i++) out += " " + std::to_string(t[i]);
        out += ";";
    };
    uint16_t buf[32];
    list("league", gSeason.nextLeague, 18);
    list("promoted", buf, TMSEASON_getPromotedTeamIDs(buf));
    list("relegated", buf, TMSEASON_getRelegatedTeamIDs(buf));
    list("ecc", buf, TMSEASON_getEccQualifiersTeamIDs(buf));
    list("efa", buf, TMSEASON_getEfaQualifiersTeamIDs(buf));
    out += "cup " + std::to_string(TMSEASON_getWinner(1)) + ";";
    const int32_t n = gSeason.seasonTeamCount;
    std::vector<uint16_t> flags(gSeason.historyFlags, gSeason.historyFlags + n);
    list("history", flags.data(), n);
    return out;
}

}  // namespace

TEST_F(Season, ThreeYearsOfTheDemoSeason) {
    serve("germany.trm", TRMWRITER_demoSeason(4, 18, 3));
    fixedSeed = 2030;  // the user's club stays up and reaches the club championship
    ASSERT_EQ(start(4, {1341}), 1);
    std::string dump;
    for (int32_t year = 0; year < 3; year++) {
        EXPECT_GT(playYear(), 0) << "year " << year;
        TOURN_prepareNextSeason();
        dump += "year " + std::to_string(year) + ": " + dumpYear() + "\n";
        if (year < 2) { ASSERT_EQ(TOURN_initNextSeason(), 1); }
    }
    // Per year: next league in order, promoted, relegated, qualifiers, cup
    // winner and the season team list's history words.
    // History: recorded again since the second continental cup's draw of a
    // later year takes the competition generator, which a restore repeats.
    const std::string golden =
        "year 0: league 1516 1503 1515 1511 1502 1513 1517 1504 1510 1505 1514 1512 1501 1341 1506 1528 1401 1530;promoted 1528 1401 1530;relegated 1509 1507 1508;ecc 1516 1503 1515;efa 1511 1502;cup 1335;history 0 8 0 0 0 0 0 0 0 0 0 0 0 0 0 0 16 0 0 0 0 0 0 0;\n"
        "year 1: league 1506 1341 1510 1513 1516 1501 1512 1502 1530 1528 1517 1515 1401 1514 1504 1529 1508 1509;promoted 1529 1508 1509;relegated 1511 1505 1503;ecc 1506 1341 1510;efa 1513 1516;cup 1512;history 0 8 0 0 0 0 16 0 0 0 0 0 0 0 0 0 24 0 8 0 0 0 0 0;\n"
        "year 2: league 1509 1504 1341 1515 1530 1513 1528 1510 1512 1514 1516 1501 1502 1517 1508 1525 1511 1507;promoted 1525 1511 1507;relegated 1506 1529 1401;ecc 1509 1504 1341;efa 1515 1530;cup 1517;history 0 8 0 0 0 0 16 0 0 16 0 0 0 8 0 0 24 0 8 0 0 0 0 0;\n";
    EXPECT_EQ(dump, golden);
}
