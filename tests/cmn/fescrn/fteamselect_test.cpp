// The attract match's choices made without the team selection screen: the
// sides from the fixed pairs or the configuration with their leagues from
// the database, and a stadium that is never one of the three left out.
#include "cmn/src/fescrn/fteamselect.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/feeng/engine/fedb.h"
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
        db.groups = {{4, 0, false, true, {45, 9}}, {80, 0, false, true, {9, 11}}, {40, 0, false, true, {1}}};
        for (uint16_t id : {45, 9, 11, 1}) {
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
    } rows[] = {{9, 80}, {45, 4}, {11, 80}, {1, 0}, {777, 0}, {5000, 193}, {0xFFFFFFFFu, 193}};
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

}  // namespace
