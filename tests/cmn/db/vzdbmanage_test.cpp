// Line-up records: the custom record's bytes, storing and reading back,
// transfers in and out, small and absent teams, hostile custom records and
// the rules that decide which players a team may field.
#include "cmn/src/db/vzdbmanage.h"

#include <cstring>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "core/lebytes.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

// Gives each test a bound line-up database whose club has an 18-man squad: eleven starters and
// seven others. Tests that need another squad size rebind.
class Manage : public LineupTest {
protected:
    // The base fixture must be set up before the bind. If the bind fails, the fatal assertion in
    // SetUp keeps the test body from running.
    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(18))));
    }
    // Finds the team's raw custom record, or null when the team has none. The pointer leads into
    // the table's own memory, so it must be fetched again after a rebind or a deletion.
    static const uint8_t *custom(uint32_t teamId) {
        const DBLIST &t = DBLists[DB_TEAMMANAGE];
        int32_t i = VZDB_findRecordNext(&t, teamId, nullptr);
        return i < 0 ? nullptr : t.data + t.recordSize * i;
    }
};

TEST_F(Manage, CustomRecordBytes) {
    VZDBMANAGE m = read();
    m.lineup1 = 2;
    m.lineup2 = 1;
    m.captain = 6;
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    const uint8_t *r = custom(LINEUP_CLUB);
    ASSERT_NE(r, nullptr);
    // The team id comes first, then the captain 6 at offset 2 and the bench size 5 in the low bits
    // of the word at offset 4.
    const uint8_t head[16] = {LINEUP_CLUB & 0xFF, LINEUP_CLUB >> 8, 6, 0, 5, 0, 0, 0, 0x90, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(r, head, 16), 0);
    // A slot has 4 bytes: shirt, place and the 16-bit player id. The eleven starters take offsets
    // 16 to 59, so the last one is at 16 + 40.
    const uint8_t keeper[4] = {1, 0, 1, 0}, lastStarter[4] = {11, 30, 11, 0};
    EXPECT_EQ(std::memcmp(r + 16, keeper, 4), 0);
    EXPECT_EQ(std::memcmp(r + 16 + 40, lastStarter, 4), 0);
    // The 40 squad slots run from 60 to 219. Players 12 to 18 use the first seven, and the eighth
    // must be all zero.
    const uint8_t firstSub[4] = {12, 32, 12, 0}, lastReserve[4] = {18, 33, 18, 0}, none[4] = {};
    EXPECT_EQ(std::memcmp(r + 60, firstSub, 4), 0);
    EXPECT_EQ(std::memcmp(r + 60 + 4 * 6, lastReserve, 4), 0);
    EXPECT_EQ(std::memcmp(r + 60 + 4 * 7, none, 4), 0);
    // Ten 16-bit roles fill 220 to 239. The eleven starters stored after them end at 284, the size
    // of the record.
    EXPECT_EQ(LE_read16(r + 220), m.roles[0]);
    EXPECT_EQ(LE_read16(r + 238), m.roles[9]);
    const uint8_t storedKeeper[4] = {0, 0, 1, 0}, storedLast[4] = {30, 0, 11, 0};  // place first, then 0
    EXPECT_EQ(std::memcmp(r + 240, storedKeeper, 4), 0);
    EXPECT_EQ(std::memcmp(r + 280, storedLast, 4), 0);

    // Nine players: the reduced formation (two fall-backs down) is written
    // in bits 19-26 and into the record given.
    ASSERT_TRUE(rebind(LINEUPTEST_database(LINEUPTEST_squad(9))));
    m = read();
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    // Eleven places less nine players make two fall-backs, written as 2 << 19. Bench size and
    // formation are both 0 here, so the rest of the word is empty.
    EXPECT_EQ(LE_read32(custom(LINEUP_CLUB) + 4), 0u | 2u << 19);
    EXPECT_EQ(m.reducedFormation, 2);
    EXPECT_EQ(VZDB_writeManage(&m, 999, 0), 0);
}

TEST_F(Manage, StoredLineupReadsBackWithTheUsersArrangement) {
    VZDBMANAGE m = read();
    EXPECT_EQ(VZDB_teamHasCustomManageData(LINEUP_CLUB), 0);
    // Swapping exchanges places: players 2 and 3 start at places 2 and 4 and end at 4 and 2. In
    // the next swap 12 takes place 21 and 9 goes to the bench place 32.
    ASSERT_EQ(VZDB_swapPlayersInTeam(&m, 2, 3, 0), 1);   // two defenders change places
    ASSERT_EQ(VZDB_swapPlayersInTeam(&m, 9, 12, 0), 1);  // a substitute starts
    m.roles[2] = 10;
    m.captain = 5;
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    EXPECT_EQ(VZDB_teamHasCustomManageData(LINEUP_CLUB), 1);
    VZDBMANAGE back = read();
    EXPECT_EQ(LINEUPTEST_players(back), LINEUPTEST_players(m));
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&back, 2), 4);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&back, 3), 2);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&back, 12), 21);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&back, 9), 32);
    EXPECT_EQ(back.benchSize, m.benchSize);
    EXPECT_EQ(std::memcmp(back.roles, m.roles, sizeof m.roles), 0);
    EXPECT_EQ(back.roles[2], 10);
    EXPECT_EQ(back.captain, 5);
    // The first call removes the record, and the second finds none and reports 0.
    EXPECT_EQ(VZDB_deleteTeamCustomManageData(LINEUP_CLUB), 1);
    EXPECT_EQ(VZDB_deleteTeamCustomManageData(LINEUP_CLUB), 0);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&(back = read()), 2), 2);  // the file's line-up again
}

TEST_F(Manage, TransfersSmallAndAbsentTeams) {
    // Five players: listed in order as squad slots, unresolved.
    VZDBMANAGE small = read(LINEUP_SMALL);
    EXPECT_EQ(LINEUPTEST_players(small), "R:101/1 B:102/2 B:103/3 B:104/4 B:105/5 ");
    EXPECT_EQ(small.starters[0].playerId, 0);
    EXPECT_EQ(small.places, 0);
    // A player who leaves drops out; he joins the other team as a reserve
    // with no shirt while it has too few players to resolve.
    ASSERT_EQ(VZDB_transferPlayer(5, LINEUP_CLUB, LINEUP_SMALL, 1), 1);
    EXPECT_EQ(VZDB_getPlayerPositionDef(&(small = read(LINEUP_CLUB)), 5), nullptr);
    // The club still fields eleven after player 5 has left, so another man has taken the open
    // place.
    EXPECT_EQ(LINEUPTEST_count(small, 0), 11);
    small = read(LINEUP_SMALL);
    EXPECT_EQ(LINEUPTEST_players(small), "R:101/1 B:102/2 B:103/3 B:104/4 B:105/5 R:5/0 ");
    // An absent team reads as an empty line-up.
    VZDBMANAGE absent, empty;
    // The whole record is compared bytewise below, so the pattern would betray a field that the
    // read of an absent team leaves unset.
    std::memset(&absent, 0x5A, sizeof absent);
    VZDB_emptyManage(&empty);
    EXPECT_EQ(VZDB_readManage(&absent, 999, 0), 1);
    EXPECT_EQ(std::memcmp(&absent, &empty, sizeof absent), 0);
    EXPECT_EQ(VZDB_resolveManage(&absent, 999, 0), 0);
}

TEST_F(Manage, CustomCountsByKindOfTeam) {
    VZDBMANAGE m = read();
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    m = read(LINEUP_NATIONAL);
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_NATIONAL, 0), 1);
    m = read(LINEUP_SMALL);
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_SMALL, 0), 1);
    // The club and the small team count as league line-ups. The small one counts even though it
    // has too few players to resolve.
    EXPECT_EQ(VZDB_getNumManageLeague(), 2);
    EXPECT_EQ(VZDB_getNumManageNational(), 1);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].count, 3);
}

TEST_F(Manage, HostileCustomRecordIsReadWithinBounds) {
    ASSERT_TRUE(rebind(LINEUPTEST_database(LINEUPTEST_squad(40))));
    int32_t i = VZDB_addRecord(&DBLists[DB_TEAMMANAGE], LINEUP_CLUB);
    ASSERT_GE(i, 0);
    uint8_t *r = DBLists[DB_TEAMMANAGE].data + DBLists[DB_TEAMMANAGE].recordSize * i;
    VZDB_put16(r, LINEUP_CLUB);
    LE_write32(r + 4, 0x7FFu | 0xFFu << 11);  // bench 2047, formation 255
    // The slots run from 16 to 219, right up to the roles. Their ids are s % 40 + 1, so the 51
    // slots name 40 players and the last eleven repeat the starters 1 to 11.
    for (int32_t s = 0; s < 51; s++) {        // 11 starters and 40 squad slots, all taken
        uint8_t *slot = r + 16 + 4 * s;
        slot[0] = 0;
        slot[1] = static_cast<uint8_t>(s < 11 ? 200 + s : 40);
        VZDB_put16(slot + 2, static_cast<uint32_t>(s % 40 + 1));
    }
    for (int32_t s = 0; s < 11; s++) {
        r[240 + 4 * s] = 250;
        VZDB_put16(r + 242 + 4 * s, static_cast<uint32_t>(s + 1));
    }
    VZDBMANAGE m = read();
    VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
    // Each player may be listed once only. If the repeated ids were counted, the list would come
    // to 51.
    EXPECT_LE(VZDB_getListOfTeamPlayers(&m, listed, 0), 40);
    // The stored number is kept as it is, and only the placing of the starters falls back to
    // another formation.
    EXPECT_EQ(m.formation, 255);
    // No formation 255: the file's first formation places the starters.
    EXPECT_EQ(LINEUPTEST_count(m, 0), 11);
    // Clears the formation to 0 and leaves the bench at 2047, which the read must bring down to 5.
    LE_write32(r + 4, 0x7FFu);
    m = read();
    EXPECT_EQ(LINEUPTEST_count(m, 0), 11);
    EXPECT_EQ(m.benchSize, 5);
    EXPECT_LE(VZDB_getListOfTeamPlayers(&m, listed, 0), 40);
}

TEST(ManageRules, ValidPlayersOutBeatsInBeatsSquad) {
    const uint16_t squad[] = {1, 2, 3}, in[] = {3, 4}, out[] = {2, 4};
    // Player 2 is in the squad but leaves, 3 is in both squad and arrivals, and 4 arrives and
    // leaves, so out decides. Player 5 is in no list.
    const struct {
        uint32_t player;
        int32_t valid;
    } cases[] = {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 0}};
    for (const auto &c : cases) EXPECT_EQ(VZDB_isPlayerValid(c.player, squad, 3, in, 2, out, 2), c.valid) << c.player;
    // With a count of 0 the out list is not looked at, so the arrival of 4 stands.
    EXPECT_EQ(VZDB_isPlayerValid(4, squad, 3, in, 2, out, 0), 1);
}

TEST(ManageRules, LinesAndDots) {
    // The pairs sit on both sides of each border: 8 and 9, 25 and 26, 31 and 32. From 32 on, where
    // the bench begins, and below 0 there is no line, and the result is -1.
    const int32_t lines[][2] = {{0, 0},  {1, 1},   {8, 1},   {9, 2},   {25, 2}, {26, 3},
                                {31, 3}, {32, -1}, {35, -1}, {36, -1}, {-1, -1}};
    for (const auto &l : lines) EXPECT_EQ(VZDB_pos2line(l[0]), l[1]) << l[0];
    EXPECT_EQ(MANAGE_countDots(11, 0), 1);
    EXPECT_EQ(MANAGE_countDots(12, 0), 0);
    EXPECT_EQ(MANAGE_countDots(3, 2), 0);
    EXPECT_EQ(MANAGE_countDots(14, 2), 1);
    EXPECT_EQ(MANAGE_countDots(5, 3), 3);
    EXPECT_EQ(MANAGE_countDots(15, 0), 0);
}

}  // namespace
