// The attract match's choices made without the team selection screen: the
// sides from the fixed pairs or the configuration with their leagues from
// the database, and a stadium that is never one of the three left out.
#include "cmn/src/fescrn/fteamselect.h"

#include "core/calllog.h"
#include <string>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

class AttractChoices : public DbTest {
protected:
    alignas(4) uint8_t varMem[16384];

    void SetUp() override {
        DbTest::SetUp();
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
        FEDB_clear();
        // Group 4 comes before 80 in the file but after it in the league
        // table, so a team in both belongs to 80; 40 is no league of the
        // table.
        DBWDATABASE db = DBTEST_small();
        // 5000 sits in group 4 too, but package teams never look at groups.
        db.groups = {{4, 0, false, true, {45, 9, 5000, 4999}}, {80, 0, false, true, {9, 11}},
                     {40, 0, false, true, {1}}};
        for (uint16_t id : {45, 9, 11, 1, 5000, 4999}) {
            DBWTEAM t;
            t.id = id;
            db.teams.push_back(t);
        }
        for (DBWSTRINGS &s : db.languages) {
            s.groups = {u"Four", u"Eighty", u"Forty"};
            s.teams.resize(db.teams.size(), s.teams[0]);
        }
        ASSERT_TRUE(bind(db));
    }
    void TearDown() override {
        VAR_purge();
        DbTest::TearDown();
    }
};

TEST_F(AttractChoices, LeagueOfATeamFollowsTheTableOrder) {
    const struct {
        uint32_t team;
        int32_t league;
    } rows[] = {{9, 80}, {45, 4}, {11, 80}, {1, 0}, {777, 0}, {5000, 193}, {4999, 4},
                {0xFFFFFFFFu, 193}};
    for (const auto &r : rows) EXPECT_EQ(_getLeagueGivenTeam(r.team), r.league) << "team " << r.team;
}

TEST_F(AttractChoices, SidesComeFromThePairOfOneDrawUnlessConfigured) {
    const uint16_t pairs[8][2] = {{11, 1}, {243, 241}, {45, 44}, {21, 32}, {9, 22}, {461, 325}, {52, 64}, {245, 229}};
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        seedsimrand(seed);
        const uint32_t draw = simrand();
        seedsimrand(seed);
        FESCREEN_FTEAMSELECT_setAttractModeTeams();
        const uint16_t *pair = pairs[draw & 7];
        EXPECT_EQ(FEDB_getSelectedTeam(0), pair[0]) << "seed " << seed;
        EXPECT_EQ(FEDB_getSelectedTeam(1), pair[1]) << "seed " << seed;
        EXPECT_EQ(FEDB_getSelectedLeague(0), _getLeagueGivenTeam(pair[0]));
        EXPECT_EQ(FEDB_getSelectedLeague(1), _getLeagueGivenTeam(pair[1]));
    }
    VAR_setInt("ATTRACT_AWAY_TEAMID", 45);
    FESCREEN_FTEAMSELECT_setAttractModeTeams();
    EXPECT_EQ(FEDB_getSelectedTeam(1), 45);
    EXPECT_EQ(FEDB_getSelectedLeague(1), 4);
    VAR_setInt("ATTRACT_HOME_TEAMID", 9);
    FESCREEN_FTEAMSELECT_setAttractModeTeams();
    EXPECT_EQ(FEDB_getSelectedTeam(0), 9);
    EXPECT_EQ(FEDB_getSelectedLeague(0), 80);
}

TEST_F(AttractChoices, StadiumIsNeverZeroNineteenOrTwentyOne) {
    bool seen[28] = {};
    seedsimrand(7);
    for (int32_t i = 0; i < 2000; ++i) {
        FESCREEN_FTEAMSELECT_setAttractModeStadium();
        const int32_t s = OPTIONS_getStadium();
        ASSERT_TRUE(s > 0 && s < 28 && s != 19 && s != 21) << s;
        seen[s] = true;
    }
    int32_t kinds = 0;
    for (bool b : seen) kinds += b;
    EXPECT_EQ(kinds, 25);  // every other stadium comes up
}

// The default sides of a new mode by text language, "VIDEO_MODE", game mode
// and tournament kind; rows that set nothing leave the slots as they were.
TEST_F(AttractChoices, DefaultTeamsFollowLanguageVideoModeAndGameMode) {
    const struct {
        int8_t language;
        int32_t video, mode, kind;
        int32_t league0, team0, league1, team1;  // -1: left as it was
    } rows[] = {
        {0, 0, 2, 0, 78, 1387, 78, 1386},   {0, 1, 2, 0, 13, 11, 13, 8},    {7, 0, 14, 4, 31, 44, -1, -1},
        {7, 1, 14, 6, 78, 1339, -1, -1},     {7, 0, 14, 1, 76, 245, -1, -1}, {3, 1, 10, 0, 19, -1, -1, -1},
        {5, 1, 6, 0, 53, 461, 53, 241},      {11, 0, 38, 0, 332, 21, -1, -1}, {12, 0, 37, 0, 332, 1, 332, 243},
        {14, 0, 2, 0, -1, -1, -1, -1},       {0, 0, 5, 0, -1, -1, -1, -1},
    };
    for (const auto &r : rows) {
        for (int32_t side = 0; side < 2; ++side) {
            FEDB_setSelectedLeague(side, -1);
            FEDB_setSelectedTeam(side, 1234);
        }
        gCurrentPlayerChoosing = 3;
        gTeamSelectMenuLevel = 1;
        OPTIONS_getCurrActiveOptions()->TextLanguage = r.language;
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), r.mode);
        VAR_setInt("VIDEO_MODE", r.video);
        gTournamentMode = r.kind;
        FTS_setDefaultTeams();
        const std::string row = "language " + std::to_string(r.language) + " mode " + std::to_string(r.mode);
        EXPECT_EQ(FEDB_getSelectedLeague(0), r.league0) << row;
        EXPECT_EQ(FEDB_getSelectedTeam(0), r.team0 < 0 ? 1234 : r.team0) << row;
        EXPECT_EQ(FEDB_getSelectedLeague(1), r.league1) << row;
        EXPECT_EQ(FEDB_getSelectedTeam(1), r.team1 < 0 ? 1234 : r.team1) << row;
        EXPECT_EQ(gCurrentPlayerChoosing, 0) << row;
        EXPECT_EQ(gTeamSelectMenuLevel, 0) << row;
    }
    gTournamentMode = 0;
}

TEST_F(AttractChoices, RatingBarLightsOneToTenSegments) {
    const struct {
        int32_t rating, lit;
    } rows[] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {5, 2}, {19, 9}, {20, 10}, {21, 10}, {127, 10}};
    for (const auto &r : rows) EXPECT_EQ(FESCREEN_FTEAMSELECT_litSegments(r.rating), r.lit) << r.rating;
}

}  // namespace
