// Players in teams: the player lists of teams and groups, the teams a
// player is on, reading a player as one of a team, and the repair of squads
// after a created player is deleted.
#include "cmn/src/db/vzdbsquad.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "core/lebytes.h"
#include "core/random.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

using Squads = DbResetTest;

std::vector<uint32_t> entries(int32_t table) {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < DBLists[table].count; i++) out.push_back(LE_read32(DBLists[table].data + 4 * i));
    return out;
}

void addTransfer(uint16_t player, uint16_t fromIndex, uint16_t toIndex) {
    int32_t i = VZDB_addRecord(&DBLists[DB_TRANSFER], player);
    ASSERT_GE(i, 0);
    uint8_t *r = DBLists[DB_TRANSFER].data + 8 * i;
    VZDB_put16(r, player);
    VZDB_put16(r + 4, fromIndex);
    VZDB_put16(r + 6, toIndex);
}

uint32_t key(uint32_t team, uint32_t player) { return VZDB_makePlayerStatID(team, player); }

TEST_F(Squads, PlayerListsOfTeamsAndGroups) {
    EXPECT_EQ(VZDB_listPlayersOfTeam(101), 2);
    EXPECT_EQ(entries(DB_SORTPLAYER), (std::vector<uint32_t>{key(101, 1001), key(101, 1002)}));
    EXPECT_EQ(VZDB_listPlayersOfTeam(999), 0);
    // The parent's leagues in order, each player once.
    VZDBTEAM t;
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    ASSERT_EQ(VZDB_addPlayerToTeam(5000, 1001), 1);
    ASSERT_EQ(VZDB_addPlayerToTeam(5000, 1003), 1);
    ASSERT_EQ(VZDB_addTeamToGroup(30, 5000), 1);
    EXPECT_EQ(VZDB_listPlayersOfGroup(10), 5);
    EXPECT_EQ(entries(DB_SORTPLAYER), (std::vector<uint32_t>{key(101, 1001), key(101, 1002), key(103, 1004),
                                                             key(103, 1005), key(102, 1003)}));
    // Sorted by value, highest first, from the player records.
    VZDB_sortPlayerList(4, 0);
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], entries(DB_SORTPLAYER).front(), 4, 0), -900);
    EXPECT_EQ(entries(DB_SORTPLAYER).back() & 0xFFFF, 1003u);
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], key(101, 1005), 4, 0), -500);
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], key(0, 1004), 1, 0), 21);
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], key(0, 1004), 6, 0), 1004);
}

// Groups of a damaged file that list each other: both walks below a group,
// its teams and its players, end after as many group reads as a tree of them
// could need, and still find what the tree below holds.
bool walksThroughLoopedGroups() {
    enum { LOOPED = 10 };  // the custom groups' room
    VZDBGROUP g;
    for (int i = 0; i < LOOPED; i++)
        if (!VZDB_createNewGroup(&g, 0)) return false;
    for (uint32_t id = DBGROUP_FIRSTCUSTOMID; id < static_cast<uint32_t>(DBGROUP_FIRSTCUSTOMID) + LOOPED; id++) {
        if (!VZDB_readGroup(&g, id)) return false;
        g.parentFlag = 1;
        g.memberCount = 0;
        g.members[g.memberCount++] = 10;
        for (uint32_t other = DBGROUP_FIRSTCUSTOMID; other < static_cast<uint32_t>(DBGROUP_FIRSTCUSTOMID) + LOOPED; other++)
            if (other != id) g.members[g.memberCount++] = static_cast<uint16_t>(other);
        if (!VZDB_writeGroup(&g, id)) return false;
    }
    VZDB_listTeamsOfGroup(DBGROUP_FIRSTCUSTOMID);
    const std::vector<uint32_t> teams = entries(DB_SORTTEAM);
    VZDB_listPlayersOfGroup(DBGROUP_FIRSTCUSTOMID);
    return std::set<uint32_t>(teams.begin(), teams.end()) == std::set<uint32_t>{101, 102, 103} &&
           entries(DB_SORTPLAYER) == std::vector<uint32_t>{key(101, 1001), key(101, 1002), key(103, 1004),
                                                           key(103, 1005), key(102, 1003)};
}

// The walks run in a child that an alarm ends if they do not.
TEST_F(Squads, WalksThroughGroupsThatListEachOtherEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            std::fprintf(stderr, walksThroughLoopedGroups() ? "WALKS OK\n" : "WALKS BAD\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "WALKS OK");
}

TEST_F(Squads, TeamsAPlayerIsOn) {
    VZDBTEAM t;
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    ASSERT_EQ(VZDB_addPlayerToTeam(5000, 1003), 1);
    addTransfer(1003, 1, 2);               // team index 1 (102) to index 2 (103)
    addTransfer(1003, 2, DB_NOTEAM);       // and on to no team
    EXPECT_EQ(VZDB_listTeamsPlayerIsOn(1003), 4);
    std::vector<uint32_t> teams = entries(DB_SORTTEAM);
    std::sort(teams.begin() + 2, teams.end());  // the transfers in their table's order
    EXPECT_EQ(teams, (std::vector<uint32_t>{102, 5000, 0, 103}));
    EXPECT_EQ(VZDB_listTeamsPlayerIsOn(1002), 1);
    VZDBPLAYER p;
    EXPECT_EQ(VZDB_readPlayerFromTeam(&p, 1002, 101), 1);
    EXPECT_EQ(p.playerId, 1002);
    EXPECT_EQ(VZDB_readPlayerFromTeam(&p, 1002, 102), 0);
    EXPECT_EQ(VZDB_readPlayerFromTeam(&p, 1002, 999), 0);
    EXPECT_EQ(VZDB_readPlayerFromTeam(&p, 999, 101), 0);
}

// Twenty file players; a created team holding fifteen of them and a created
// player.
class DeletedPlayers : public DbResetTest {
protected:
    void SetUp() override {
        DbResetTest::SetUp();
        DBWDATABASE db = DBTEST_small();
        for (uint16_t id = 1006; id <= 1020; id++) {
            DBWPLAYER p;
            p.id = id;
            db.players.push_back(p);
            for (auto &l : db.languages) l.players.push_back({u"Pat", u"Player"});
        }
        ASSERT_TRUE(rebind(db));
        ASSERT_EQ(VZDB_createNewTeam(&team, 0), 1);
        for (uint32_t id = 1006; id <= 1020; id++) ASSERT_EQ(VZDB_addPlayerToTeam(5000, id), 1);
        ASSERT_EQ(VZDB_createNewPlayer(&created, 0), 1);
        ASSERT_EQ(VZDB_addPlayerToTeam(5000, created.playerId), 1);
    }
    std::set<uint32_t> squadOf(uint32_t teamId) {
        VZDBTEAM t;
        VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
        EXPECT_EQ(VZDB_readTeam(&t, teamId, 0), 1);
        int32_t n = VZDB_getListOfTeamPlayers(&t.manage, listed, 0);
        std::set<uint32_t> ids;
        for (int32_t e = 0; e < n; e++) ids.insert(listed[e].playerId);
        EXPECT_EQ(ids.size(), static_cast<size_t>(n)) << "a player listed twice";
        return ids;
    }
    VZDBTEAM team;
    VZDBPLAYER created;
};

TEST_F(DeletedPlayers, ACreatedTeamIsToppedUpToSixteen) {
    addTransfer(created.playerId, 0, 3);
    seedrandom(11);
    ASSERT_EQ(VZDB_delPlayerCustom(created.playerId), 1);
    EXPECT_EQ(VZDB_readPlayer(nullptr, created.playerId), 0);
    std::set<uint32_t> squad = squadOf(5000);
    EXPECT_EQ(squad.size(), 16u);
    EXPECT_EQ(squad.count(created.playerId), 0u);
    EXPECT_EQ(VZDB_findRecordNext(&DBLists[DB_TRANSFER], created.playerId, nullptr), -1);  // his transfers go
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 0);  // created teams take players directly
}

TEST_F(DeletedPlayers, FileTeamsAreToppedUpByFreeTransfersAndDrawsEnd) {
    // Team 101 holds two players: fourteen free transfers would be needed,
    // but only the players it does not list can be drawn, and each once.
    seedrandom(3);
    EXPECT_EQ(VZDB_resolveDeletedPlayer(1001, 0), 1);
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 0);
    EXPECT_EQ(VZDB_resolveDeletedPlayer(1001, 1), 1);
    const DBLIST &moves = DBLists[DB_TRANSFER];
    ASSERT_EQ(moves.count, 14);
    for (int32_t x = 0; x < moves.count; x++) {
        const uint8_t *r = moves.data + 8 * x;
        EXPECT_EQ(LE_read16(r + 2), 1u);  // free
        EXPECT_EQ(LE_read16(r + 4), static_cast<uint32_t>(DB_NOTEAM));
        EXPECT_EQ(LE_read16(r + 6), 0u);  // team 101's index
        EXPECT_GE(LE_read16(r), 1003u);
    }
    EXPECT_EQ(squadOf(101).size(), 16u);  // each drawn player once
    // A created team whose every possible player is in it already stays short.
    DBLists[DB_TEAM].customMax = DBLists[DB_TEAM].customCount + 1;
    VZDBTEAM small;
    ASSERT_EQ(VZDB_createNewTeam(&small, 0), 1);
    for (int32_t i = 0; i < DBLists[DB_PLAYER].count; i++)
        VZDB_addPlayerToTeam(small.teamId, LE_read16(VZDB_getRawPlayer(i)));
    ASSERT_EQ(VZDB_removePlayerFromTeam(small.teamId, 1001), 1);
    ASSERT_EQ(VZDB_addPlayerToTeam(small.teamId, 1001), 1);
    EXPECT_EQ(VZDB_resolveDeletedPlayer(1001, 1), 1);
    EXPECT_EQ(squadOf(small.teamId).size(), static_cast<size_t>(DBLists[DB_PLAYER].count - 1));
}

TEST_F(Squads, PlayerSpeechIdNeedsEveryPlayerInTheList) {
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1004), 1);
    EXPECT_EQ(VZDB_resolvePlayerSpeechID(&p), 0);  // set already
    p.speechId = 0;
    VZDB_clearListNodes(&DBLists[DB_SORTPLAYER]);
    EXPECT_EQ(VZDB_resolvePlayerSpeechID(&p), 0);  // the list is not complete
    EXPECT_EQ(p.speechId, 0);
}

}  // namespace
