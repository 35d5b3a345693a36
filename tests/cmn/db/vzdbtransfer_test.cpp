// Transfers: the checks with their codes, collapsed moves, a return home,
// money, the lists of a team's moves and the records of a deleted created
// team.
#include "cmn/src/db/vzdbtransfer.h"

#include <cstring>
#include <string>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

// Clubs 201 (18 players), 202 (16), 203 (20, budget 400), 204 (40) and the
// national team 205 of nation 7; players 1 to 94 in squad order, worth 500
// each (player 10 of club 201 worth 300), of nation 3; free players 95
// (nation 7) and 96 (nation 3).  Team indexes 0 to 4.
DBWDATABASE transferDatabase() {
    DBWDATABASE db;
    const uint16_t sizes[4] = {18, 16, 20, 40};
    DBWGROUP league{10, 0, false, true, {}};
    DBWSTRINGS eng{"eng", {u"League"}, {}, {}};
    uint16_t player = 1;
    for (uint16_t t = 0; t < 5; t++) {
        DBWTEAM team;
        team.id = static_cast<uint16_t>(201 + t);
        // The budget of 400 lies between the two player values, 300 and 500, so club 203 can pay
        // for player 10 but for nobody else.
        team.budget = t == 2 ? 400 : 100000;
        if (t == 4) {
            team.club = false;
            team.nation = 7;
        }
        // Testing t < 4 first keeps the fifth team out of sizes, which has four entries, and
        // leaves that team without players. Ids run on from squad to squad: 201 has 1 to 18, 202
        // has 19 to 34, 203 has 35 to 54 and 204 has 55 to 94.
        for (uint16_t k = 0; t < 4 && k < sizes[t]; k++)
            team.squad.push_back({player++, static_cast<uint8_t>(k + 1), static_cast<uint8_t>(k < 11 ? k : 32)});
        db.teams.push_back(team);
        league.members.push_back(team.id);
        // Names are matched to teams by position, so one entry is added for each team in the same
        // order; the player names below follow the same rule.
        eng.teams.push_back({u"T", u"Team", u"Team", u"Team"});
    }
    db.groups = {league};
    for (uint16_t id = 1; id <= 96; id++) {
        DBWPLAYER p;
        p.id = id;
        p.value = id == 10 ? 300 : 500;
        p.nationality = id == 95 ? 7 : 3;
        db.players.push_back(p);
        eng.players.push_back({u"Pat", u"Player"});
    }
    db.languages = {eng};
    return db;
}

class Transfers : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(bind(transferDatabase()));
    }
    // Writes the whole transfer table as text, one "player:from>to" per 8-byte record, with an f
    // after it when the free flag at offset 2 is set. The teams are indexes, not ids, and 32767
    // stands for no team: "5:0>2f " is player 5 from club 201 to club 203 without payment.
    static std::string records() {
        std::string s;
        const DBLIST &t = DBLists[DB_TRANSFER];
        for (int32_t i = 0; i < t.count; i++) {
            const uint8_t *r = t.data + 8 * i;
            s += std::to_string(LE_read16(r)) + ":" + std::to_string(LE_read16(r + 4)) + ">" +
                 std::to_string(LE_read16(r + 6)) + (LE_read16(r + 2) ? "f " : " ");
        }
        return s;
    }
    static int32_t bankroll(uint32_t teamId) {
        VZDBTEAM team;
        EXPECT_EQ(VZDB_readTeam(&team, teamId, 0), 1);
        // The signed type lets the tests add and subtract fees without unsigned wrap-around.
        return static_cast<int32_t>(team.bankroll);
    }
};

// The table runs before any move, so each row sees the squads as built. Rows that expect
// DBT_REFUSED set the free flag, which rules out money as the reason.
TEST_F(Transfers, ErrorCodes) {
    struct Case {
        const char *what;
        uint32_t player, from, to;
        int32_t free, code;
    } cases[] = {
        {"a club of 17 or more sells", 1, 201, 202, 0, DBT_ALLOWED},
        {"a club of 16 cannot sell", 19, 202, 201, 0, DBT_SELLERSHORT},
        {"a club of 40 cannot buy", 1, 201, 204, 1, DBT_BUYERFULL},
        {"the buyer's bankroll is below the value", 1, 201, 203, 0, DBT_NOMONEY},
        {"a free move needs no money", 1, 201, 203, 1, DBT_ALLOWED},
        {"a player cheap enough", 10, 201, 203, 0, DBT_ALLOWED},
        {"from and to the same team", 1, 201, 201, 1, DBT_REFUSED},
        {"not in the from-team", 19, 201, 203, 1, DBT_REFUSED},
        {"already in the to-team", 2, 0, 201, 1, DBT_REFUSED},
        {"a club player to a national team", 1, 201, 205, 1, DBT_REFUSED},
        {"a free player of the nation", 95, 0, 205, 1, DBT_ALLOWED},
        {"a free player of another nation", 96, 0, 205, 1, DBT_REFUSED},
        {"an absent player", 999, 0, 201, 1, DBT_REFUSED},
        {"an absent team", 1, 201, 299, 1, DBT_REFUSED},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VZDB_transferErrorQuery(c.player, c.from, c.to, c.free), c.code) << c.what;
    // Club 203 sells here with its budget of 400: the bankroll that counts is the buyer's, and 201
    // has plenty.
    EXPECT_EQ(VZDB_transferErrorQuery(36, 203, 201, 0), DBT_ALLOWED);
    // Once moved, a player is in the to-team and has left the from-team.
    ASSERT_EQ(VZDB_transferPlayer(96, 0, 201, 1), 1);
    EXPECT_EQ(VZDB_transferErrorQuery(96, 0, 202, 1), DBT_REFUSED);    // his move out of no team exists
    EXPECT_EQ(VZDB_transferErrorQuery(96, 203, 202, 1), DBT_REFUSED);  // not in 203
    EXPECT_EQ(VZDB_transferErrorQuery(95, 0, 201, 1), DBT_ALLOWED);
    ASSERT_EQ(VZDB_transferPlayer(95, 0, 205, 1), 1);
    // Player 95 is the whole squad of team 205, so the minimum squad size holds for a national
    // team that gives a player up, too.
    EXPECT_EQ(VZDB_transferErrorQuery(95, 205, 201, 1), DBT_SELLERSHORT);  // one player
    EXPECT_EQ(VZDB_transferPlayer(19, 202, 201, 0), 0);
    // Player 96 moved first but is listed second, so the table is ordered by player id and not by
    // time. The refused sale of player 19 left no record.
    EXPECT_EQ(records(), "95:32767>4f 96:32767>0f ");
}

// Player 5 goes from 201 to 202, on to 203 and back to 201. One record has to serve the whole
// trip, and his statistics have to be re-keyed at each step, because their id is made from team
// and player.
TEST_F(Transfers, MovesCollapseAndAReturnHomeDeletesTheRecord) {
    // Statistics follow the player.
    ASSERT_GE(VZDB_addRecord(&DBLists[DB_PLAYERSTATS], VZDB_makePlayerStatID(201, 5)), 0);
    LE_write32(DBLists[DB_PLAYERSTATS].data, VZDB_makePlayerStatID(201, 5));
    // The marker byte lies behind the 4-byte id. Finding 77 again later shows that the record
    // itself was kept and only its id rewritten.
    DBLists[DB_PLAYERSTATS].data[7] = 77;

    ASSERT_EQ(VZDB_transferPlayer(5, 201, 202, 0), 1);
    EXPECT_EQ(records(), "5:0>1 ");
    EXPECT_EQ(LE_read32(DBLists[DB_PLAYERSTATS].data), VZDB_makePlayerStatID(202, 5));
    // The home club stores its line-up while he is away: 17 players.
    VZDBMANAGE manage;
    ASSERT_EQ(VZDB_readManage(&manage, 201, 0), 1);
    // Storing the line-up now fixes it at 17 entries without player 5, so his return has to add
    // him to stored data and can't rely on the original squad.
    ASSERT_EQ(VZDB_writeManage(&manage, 201, 0), 1);
    ASSERT_EQ(VZDB_transferPlayer(5, 202, 203, 1), 1);  // 202 now has 17 players
    // The origin stays at index 0 while the destination and the free flag come from the latest
    // move. Two separate records would have shown 0>1 and 1>2.
    EXPECT_EQ(records(), "5:0>2f ");
    EXPECT_EQ(LE_read32(DBLists[DB_PLAYERSTATS].data), VZDB_makePlayerStatID(203, 5));
    EXPECT_EQ(DBLists[DB_PLAYERSTATS].data[7], 77);
    uint8_t record[8];
    // The result tells what a move would mean for the table: 2 for a return to the original club,
    // where the record goes away, 0 for player 5, who already has a record, and 1 for player 40,
    // who has none.
    EXPECT_EQ(VZDB_transferFillRecord(5, 203, 201, 0, record), 2);
    EXPECT_EQ(VZDB_transferFillRecord(5, 203, 202, 0, record), 0);
    EXPECT_EQ(VZDB_transferFillRecord(40, 203, 202, 0, record), 1);

    ASSERT_EQ(VZDB_transferPlayer(5, 203, 201, 1), 1);
    EXPECT_EQ(records(), "");
    EXPECT_EQ(LE_read32(DBLists[DB_PLAYERSTATS].data), VZDB_makePlayerStatID(201, 5));
    // Back home he is a reserve in the first empty slot of the custom line-up.
    const uint8_t *custom = DBLists[DB_TEAMMANAGE].data;
    // An entry has 4 bytes: the second is the position, 33, and the last two are the player id in
    // little-endian order. The 17 stored players fill slots 0 to 16, so he lands in slot 17, at
    // byte 16 + 4 * 17 = 84, and slot 18 must still have id 0.
    const uint8_t reserve[4] = {0, 33, 5, 0};
    EXPECT_EQ(std::memcmp(custom + 16 + 4 * 17, reserve, 4), 0);
    EXPECT_EQ(LE_read16(custom + 16 + 4 * 18 + 2), 0u);
    ASSERT_EQ(VZDB_readManage(&manage, 201, 0), 1);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&manage, 5), 33);
}

TEST_F(Transfers, MoneyListsAndCounts) {
    const int32_t seller = bankroll(201), buyer = bankroll(202);
    ASSERT_EQ(VZDB_transferPlayer(2, 201, 202, 0), 1);
    ASSERT_EQ(VZDB_transferPlayer(3, 201, 202, 1), 1);
    ASSERT_EQ(VZDB_transferPlayer(96, 0, 201, 0), 1);
    // Club 201 earns 500 for player 2 and pays 500 for player 96; a player who comes from no team
    // still costs his value unless the move is free.
    EXPECT_EQ(bankroll(201), seller + 500 - 500);
    EXPECT_EQ(bankroll(202), buyer - 500);  // the free move costs nothing
    EXPECT_EQ(VZDB_getTeamBankrollAdjustment(202), -500);

    uint16_t in[40], out[40];
    int32_t inCount = -1, outCount = -1;
    // The result is arrivals minus departures, here 1 - 2. With a limit of 1 both counts stop at 1
    // and the result becomes 0, so a short array changes the result as well. Since -1 is also the
    // answer for team 0, it does not mark an error by itself.
    EXPECT_EQ(VZDB_fillTransfers(201, in, out, &inCount, &outCount, 40), -1);
    EXPECT_EQ(inCount, 1);
    EXPECT_EQ(in[0], 96);
    EXPECT_EQ(outCount, 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(VZDB_fillTransfers(201, in, out, &inCount, &outCount, 1), 0);  // kept within the arrays
    EXPECT_EQ(outCount, 1);
    EXPECT_EQ(VZDB_fillTransfers(0, in, out, &inCount, &outCount, 40), -1);  // no team

    // A team's count takes in both directions: one arrival and two departures for 201. The other
    // two totals split the three records into two moves between clubs and one out of no team.
    EXPECT_EQ(VZDB_getNumTransfersByTeam(201), 3);
    EXPECT_EQ(VZDB_getNumTransfersByTeam(202), 2);
    EXPECT_EQ(VZDB_getNumTransfersLeague(), 2);
    EXPECT_EQ(VZDB_getNumTransfersNational(), 1);
    VZDBTEAM team;
    ASSERT_EQ(VZDB_readTeam(&team, 202, 0), 1);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    int32_t n = VZDB_getListOfTeamPlayers(&team.manage, list, 0);
    // The list is the squad of 16 with both arrivals added, so it reflects the transfer table and
    // not just the stored squad.
    EXPECT_EQ(n, 18);
    EXPECT_EQ(VZDB_findPlayerOnTeamList(3, n, list), 17);  // joined as reserves
    EXPECT_EQ(list[17].position, 33);
    EXPECT_EQ(VZDB_findPlayerOnTeamList(1, n, list), -1);

    // Clearing a team removes the moves it takes part in and returns their number; the move of
    // player 96 to 201 does not touch 202 and stays.
    EXPECT_EQ(VZDB_clearTeamTransferRecords(202), 2);
    EXPECT_EQ(records(), "96:32767>0 ");
}

TEST_F(Transfers, DeletingACreatedTeamKeepsLaterTeamsMoves) {
    // Creating a team needs a free custom slot, so the limit is raised by the two teams made
    // below. They get indexes 5 and 6, after the five bound teams.
    DBLists[DB_TEAM].customMax = DBLists[DB_TEAM].customCount + 2;
    VZDBTEAM a, b;
    ASSERT_EQ(VZDB_createNewTeam(&a, 0), 1);
    ASSERT_EQ(VZDB_createNewTeam(&b, 0), 1);
    ASSERT_EQ(VZDB_transferPlayer(95, 0, a.teamId, 1), 1);
    ASSERT_EQ(VZDB_transferPlayer(96, 0, b.teamId, 1), 1);
    ASSERT_EQ(records(), "95:32767>5f 96:32767>6f ");
    VZDB_delTeamCustom(a.teamId);
    // The record into the deleted team is gone, and the other one changes from index 6 to 5
    // because the second team moved down. Without that shift it would point past the last team,
    // while the team id of b still finds it.
    EXPECT_EQ(records(), "96:32767>5f ");
    uint16_t in[40], out[40];
    int32_t inCount, outCount;
    EXPECT_EQ(VZDB_fillTransfers(b.teamId, in, out, &inCount, &outCount, 40), 1);
    EXPECT_EQ(in[0], 96);
}

}  // namespace
