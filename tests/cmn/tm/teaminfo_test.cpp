// The team information of a match set up from the database's in-game teams
// through the front end's debug set-up, as the match tests start theirs.
#include "cmn/src/tm/teaminfo.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/src/ai/actors.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/be/bematchend.h"
#include "tests/support/simrunner.h"

namespace {

TEST(TeamInfo, TheSidesAreTheDatabaseSquadsOfTheInGameTeams) {
    SIMRUNNER runner;
    runner.start(1);
    const uint16_t ids[2] = {1318, 1335};
    for (int32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        const FETEAMINFO &info = FEteaminfo[side];
        ASSERT_NE(info.team, nullptr);
        ASSERT_NE(info.lineUp, nullptr);
        EXPECT_EQ(info.team->teamId, ids[side]);
        EXPECT_EQ(info.lineUp->teamId, ids[side]);
        EXPECT_EQ(Team[side].dbTeamId, ids[side]);  // the tactics and the manager find the team
        // Eleven starters and five substitutes of the team's 18.
        EXPECT_EQ(info.playerCount, 16);
        EXPECT_EQ(info.starters, 11u);
        EXPECT_EQ(info.squadSize, 16u);
        int32_t keepers = 0;
        for (int32_t s = 0; s < info.playerCount; ++s) {
            ASSERT_NE(info.players[s], nullptr) << s;
            EXPECT_EQ(info.players[s]->playerId, info.playerId[s]) << s;
            EXPECT_EQ(VZDB_getPlayerFieldPosition(info.lineUp, static_cast<uint32_t>(info.playerId[s])),
                      info.role[s]) << s;
            if (s < 11 && info.role[s] == FETEAMINFO_KEEPER) ++keepers;
            if (s >= 11) { EXPECT_EQ(info.role[s], DBMANAGE_BENCH) << s; }
        }
        EXPECT_EQ(keepers, 1);
    }
    char line[64];
    BEMATCHEND_formatFinalScore(line, sizeof line);
    EXPECT_STREQ(line, "FINAL SCORE 1318 0 - 0 1335");
}

}  // namespace
