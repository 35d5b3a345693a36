// The front end's default match options and its debug team set-up from
// the database.
#include "cmn/src/fescrn/fedebug.h"

#include <gtest/gtest.h>

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/support/teamsides.h"

namespace {

TEST(FeDebugDefaults, WriteTheFriendlyDefaultsIntoTheActiveOptions) {
    OPTIONS_init();
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // These five options start at values other than the expected ones (half length 4 against 0,
    // difficulty 3 against 1), so a default that is never written fails the check instead of
    // passing on a leftover.
    OPTIONS_setHalfLength(o, 4);
    OPTIONS_setDifficultyLevel(o, 3);
    OPTIONS_setInternalGameMode(o, 10);
    OPTIONS_setRefereeStrictnessValue(o, 9);
    OPTIONS_setInternalDerby(o, 1);
    FEDEBUG_setDefaultFEOptions();
    // Pairs each getter with its expected default, so a new option needs only one more row.
    const struct {
        int32_t (*get)(const GAMEOPTIONS *);
        int32_t value;
    } fields[] = {
        {OPTIONS_getInternalPitchType, 1},     {OPTIONS_getInternalTieMode, 3},
        {OPTIONS_getInternalPreFabLeague, 21}, {OPTIONS_getInternalPreFabCup, 5},
        {OPTIONS_getInternalRoundType, 9},     {OPTIONS_getInternalLeg, 3},
        {OPTIONS_getInternalDerby, 0},         {OPTIONS_getCinemas, 1},
        {OPTIONS_getAutoReplay, 0},            {OPTIONS_getDifficultyLevel, 1},
        {OPTIONS_getInternalGameMode, 2},      {OPTIONS_getRefereeStrictnessValue, 5},
        {OPTIONS_getTimeOfDay, 1},             {OPTIONS_getHalfLength, 0},
        {OPTIONS_getSubstitutions, 0},         {OPTIONS_getInjuries, 1},
    };
    for (const auto &f : fields) EXPECT_EQ(f.get(o), f.value);
}

using FeDebugTeams = DbTest;

TEST_F(FeDebugTeams, EachSideFromItsDatabaseTeam) {
    // 20 listed: 11 starters, 5 on the bench and 4 reserves, who stay out.
    ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(20))));
    // The squad's line-up is read straight from the database as the reference for the roles
    // checked in the loop below.
    VZDBMANAGE manage;
    VZDB_readManage(&manage, LINEUP_CLUB, 0);
    // A stale count on side 1 proves that a team that is not found resets the side: it must read 0
    // afterwards, not 5.
    FEteaminfo[1].playerCount = 5;
    FEDEBUG_setDefaultFETeamInfo(0, LINEUP_CLUB);
    FEDEBUG_setDefaultFETeamInfo(1, 999);  // not in the database
    FEDEBUG_setDefaultFETeamInfo(2, LINEUP_CLUB);  // no such side: nothing
    const FETEAMINFO &club = FEteaminfo[0], &none = FEteaminfo[1];
    ASSERT_NE(club.team, nullptr);
    EXPECT_EQ(club.team->teamId, LINEUP_CLUB);
    EXPECT_EQ(club.lineUp->teamId, LINEUP_CLUB);
    // 11 starters plus 5 on the bench; the 4 reserves of the 20 are not counted.
    EXPECT_EQ(club.playerCount, 16);
    EXPECT_EQ(club.starters, 11u);
    EXPECT_EQ(club.winTarget, -1);
    for (int32_t i = 0; i < club.playerCount; i++) {
        SCOPED_TRACE(i);
        // The side's arrays run in parallel: entry i of the ids, roles, players and statistics
        // must all describe the same player.
        const int32_t position = VZDB_getPlayerFieldPosition(&manage, static_cast<uint32_t>(club.playerId[i]));
        EXPECT_LT(position, DBMANAGE_RESERVE);
        EXPECT_EQ(club.role[i], position);
        EXPECT_EQ(club.players[i]->playerId, static_cast<uint32_t>(club.playerId[i]));
        EXPECT_EQ(club.playerStats[i]->playerId, club.playerId[i]);
        EXPECT_EQ(club.playerStats[i]->teamId, LINEUP_CLUB);
    }
    EXPECT_EQ(none.playerCount, 0);
    // A side without a team still points at a record, one whose id is 0, so the pointer alone does
    // not tell whether a team was found.
    ASSERT_NE(none.team, nullptr);
    EXPECT_EQ(none.team->teamId, 0);

    // Forgetting the team data empties the sides filled from it, and only
    // those.
    TEAMSIDES_setDefault();
    // Filled after the demo sheet is set, so at shutdown side 1 holds database data and side 0
    // does not.
    FEDEBUG_setDefaultFETeamInfo(1, LINEUP_CLUB);
    FEDEBUG_shutdown();
    EXPECT_EQ(FEteaminfo[1].team, nullptr);
    EXPECT_EQ(FEteaminfo[1].playerCount, 0);
    EXPECT_EQ(FEteaminfo[0].playerCount, 16);  // the demo sheet stays
    // The club loaded into this side earlier also had 16 players, so the count is backed up by the
    // first id.
    EXPECT_EQ(FEteaminfo[0].playerId[0], 1);
}

}  // namespace
