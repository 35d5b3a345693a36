// Player statistics: the record's packing against its unpacked form, the
// totals slot, limits, season maintenance, sorting and the compact save.
#include "cmn/src/db/vzdbstats.h"

#include <cstring>
#include <vector>

#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

using Stats = DbResetTest;

// Returns the record by value and, through index, what VZDB_readPlayerStats() returned: -1 when
// the table holds no such record. Callers hand that index on to the write, so it must come from a
// read of the same team and player.
VZDBPLAYERSTATS read(uint32_t team, uint32_t player, int32_t slot, int32_t *index = nullptr) {
    VZDBPLAYERSTATS s;
    int32_t i = VZDB_readPlayerStats(&s, team, player, slot);
    if (index) *index = i;
    return s;
}

// Adds to the player's slot: goals, yellow and red cards, suspension.
void add(uint32_t team, uint32_t player, int32_t slot, uint16_t goals, uint8_t yellow, uint8_t red,
         uint8_t suspension = 0) {
    // The read comes first because the write stores the whole slot: goals and cards are added to
    // what is there, while suspension replaces the old value. An index of -1 passes through to the
    // write and creates the record, so one call serves both new and known players.
    int32_t i;
    VZDBPLAYERSTATS s = read(team, player, slot, &i);
    s.goals = static_cast<uint16_t>(s.goals + goals);
    s.yellow = static_cast<uint8_t>(s.yellow + yellow);
    s.red = static_cast<uint8_t>(s.red + red);
    s.suspension = suspension;
    ASSERT_EQ(VZDB_writePlayerStats(&s, team, player, i, slot), 1);
}

// Lists the keys in stored order, so a comparison checks the order of the table as well as its
// contents. The key is the first four bytes of each record.
std::vector<uint32_t> keys() {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < DBLists[DB_PLAYERSTATS].count; i++)
        out.push_back(LE_read32(DBLists[DB_PLAYERSTATS].data + DBSTATS_BYTES * i));
    return out;
}

uint32_t key(uint32_t team, uint32_t player) { return VZDB_makePlayerStatID(team, player); }

TEST_F(Stats, RecordPackingAndLimits) {
    int32_t i;
    VZDBPLAYERSTATS s = read(101, 1001, 1, &i);
    EXPECT_EQ(i, -1);
    // A failed read still fills the struct: the key is set and valueA and valueH start at 100.
    // Writing such a default record back stores nothing.
    EXPECT_EQ(s.key, key(101, 1001));
    EXPECT_EQ(s.valueA, 100);
    EXPECT_EQ(s.valueH, 100);
    EXPECT_EQ(s.goals, 0);
    EXPECT_EQ(VZDB_writePlayerStats(&s, 101, 1001, -1, 1), 0);  // nothing to keep
    EXPECT_EQ(VZDB_getNumPlayerStats(), 0);

    // 513 is 2 x 256 + 1, so it needs both goal bytes. They show up as 1, 2 at the end of slot1
    // below, low byte first.
    s.goals = 513;
    s.yellow = 3;
    s.red = 2;
    s.suspension = 5;
    // The stored record orders these values differently: the injury 77 moves from bit 13 to bit 0,
    // the 6 from bit 8 to bit 9, and the 9 leaves the word altogether for the slot's own bytes. A
    // plain copy of the word would therefore fail the checks below.
    s.word = 9 | 6u << 8 | 77u << 13 | 2u << 21 | 300u << 23;  // appearances, injury 2, injury, year, day
    s.valueA = 90;
    s.current = s.flagB = 1;
    s.valueD = 0xAB;
    s.valueE = 0xCD;
    s.valueF = 2;
    s.valueG = 1;
    s.valueH = 44;
    s.valueI = 45;
    s.valueJ = 46;
    s.valueK = 47;
    ASSERT_EQ(VZDB_writePlayerStats(&s, 101, 1001, -1, 1), 1);
    const uint8_t *r = DBLists[DB_PLAYERSTATS].data;
    EXPECT_EQ(LE_read32(r + 4), 77u | 6u << 9 | 2u << 13 | 300u << 15 | 90u << 24);
    const uint8_t slot1[8] = {0, 3, 2, 5, 9, 0, 1, 2};
    EXPECT_EQ(std::memcmp(r + 16, slot1, 8), 0);
    EXPECT_EQ(LE_read32(r + 40), 0x1u | 0x4u | 0xABu << 4 | 0xCDu << 12 | 2u << 20 | 1u << 22 | 44u << 24);
    EXPECT_EQ(r[44] | r[45] << 8 | r[46] << 16, 45 | 46 << 8 | 47 << 16);
    VZDBPLAYERSTATS back = read(101, 1001, 1);
    EXPECT_EQ(std::memcmp(&back.word, &s.word, 4), 0);
    EXPECT_EQ(back.goals, 513);
    // Points count a yellow card once and a red twice: 3 + 2 x 2 = 7.
    EXPECT_EQ(back.points, 7);
    EXPECT_EQ(back.valueD, 0xAB);
    EXPECT_EQ(back.valueK, 47);
    EXPECT_EQ(back.flagB, 1);
    EXPECT_EQ(read(101, 1001, 0).goals, 0);  // the other slots stay empty

    // Values too large for their fields must stop at the limit and not wrap: 3000 goals become
    // 2047 (11 bits), 20 cards 15, a suspension of 9 becomes 7, the injury value 150 becomes 100
    // and valueA 200 becomes 127. The limited suspension of 7 is also what sets sentOff.
    back.goals = 3000;
    back.yellow = back.red = 20;
    back.suspension = 9;
    back.word = 150u << 13;
    back.valueA = 200;
    ASSERT_EQ(VZDB_writePlayerStats(&back, 101, 1001, 0, 1), 1);
    VZDBPLAYERSTATS limited = read(101, 1001, 1);
    EXPECT_EQ(limited.goals, 2047);
    EXPECT_EQ(limited.yellow, 15);
    EXPECT_EQ(limited.red, 15);
    EXPECT_EQ(limited.suspension, 7);
    EXPECT_EQ(limited.sentOff, 1);
    EXPECT_EQ(limited.word >> 13 & 0xFF, 100u);
    EXPECT_EQ(limited.valueA, 127);

    // Clearing the current state of a record with nothing else deletes it.
    VZDBPLAYERSTATS current = read(102, 1003, 0);
    current.current = 1;
    ASSERT_EQ(VZDB_writePlayerStats(&current, 102, 1003, -1, 0), 1);
    EXPECT_EQ(VZDB_erasePlayerCurrentStats(102, 1003), 1);
    EXPECT_EQ(VZDB_erasePlayerCurrentStats(102, 1003), 0);
    // This record still holds goals and cards in slot 1, so it loses its current state but stays
    // in the table.
    EXPECT_EQ(VZDB_erasePlayerCurrentStats(101, 1001), 1);
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(101, 1001)}));
    EXPECT_EQ(read(101, 1001, 1).current, 0);
}

TEST_F(Stats, TotalsSlotAddsTheFourSlots) {
    add(101, 1001, 0, 4, 2, 0, 7);
    add(101, 1001, 2, 1, 0, 1);
    add(101, 1001, 3, 2, 0, 0, 7);
    // Goals are 4 + 1 + 2 = 7 and points 2 yellows + 2 x 1 red = 4. sentOff counts the two slots
    // whose suspension is 7, not the red cards. The suspensions add up to 14, more than one slot
    // can store.
    VZDBPLAYERSTATS t = read(101, 1001, DBSTATS_TOTALS);
    EXPECT_EQ(t.goals, 7);
    EXPECT_EQ(t.yellow, 2);
    EXPECT_EQ(t.red, 1);
    EXPECT_EQ(t.points, 4);
    EXPECT_EQ(t.sentOff, 2);
    EXPECT_EQ(t.suspension, 14);
}

TEST_F(Stats, SortKeysAndSeasonMaintenance) {
    // Player 1002 has two records, one under team 101 and one under 102, which lets the steps
    // below tell matching by player from matching by full key.
    add(101, 1001, 0, 5, 1, 0);
    add(101, 1002, 1, 1, 0, 1);
    add(103, 1004, 0, 9, 3, 0);
    add(102, 1002, 2, 0, 2, 1);
    // Sort 3 ranks by cards, 100 for each point plus the reds: 102/1002 has 4 points and a red
    // (401), 103/1004 has 300, 101/1002 has 201 and 101/1001 has 100. The keys are negative so
    // that an ascending sort puts the highest first.
    VZDB_sortAllPlayerStats(3);
    std::vector<uint32_t> order;
    for (int32_t e = 0; e < DBLists[DB_SORTPLAYER].count; e++) order.push_back(LE_read32(DBLists[DB_SORTPLAYER].data + 4 * e));
    EXPECT_EQ(order, (std::vector<uint32_t>{key(102, 1002), key(103, 1004), key(101, 1002), key(101, 1001)}));
    VZDB_sortAllPlayerStats(2);
    EXPECT_EQ(LE_read32(DBLists[DB_SORTPLAYER].data), key(103, 1004));
    const DBLIST *table = &DBLists[DB_PLAYERSTATS];
    EXPECT_EQ(VZDB_getKeyValue(table, key(103, 1004), 2, 0), -9);
    // The goals of 1004 lie in slot 0, so the same key asked for slot 1 is 0.
    EXPECT_EQ(VZDB_getKeyValue(table, key(103, 1004), 2, 1), 0);
    EXPECT_EQ(VZDB_getKeyValue(table, key(102, 1002), 3, 4), -401);
    EXPECT_EQ(VZDB_getKeyValue(table, key(101, 1001), 3, 0), -100);
    EXPECT_EQ(VZDB_getKeyValue(table, key(101, 1005), 3, 0), 0);
    // Teams: their listed players' totals; 102 does not list 1002.
    const DBLIST *teams = &DBLists[DB_TEAM];
    // Goals 5 + 1 = 6 for players 1001 and 1002; the card points on the next line are 1 + 2 = 3.
    EXPECT_EQ(VZDB_getKeyValue(teams, 101, 7, 0), 6);
    EXPECT_EQ(VZDB_getKeyValue(teams, 101, 8, 0), 3);
    EXPECT_EQ(VZDB_getKeyValue(teams, 102, 8, 0), 0);

    // The "sort player" list names 1002 and 1004: both records of 1002 stay.
    VZDB_clearListNodes(&DBLists[DB_SORTPLAYER]);
    VZDB_addToSortList(&DBLists[DB_SORTPLAYER], key(103, 1004));
    VZDB_addToSortList(&DBLists[DB_SORTPLAYER], key(102, 1002));
    // The result is the number of records removed, here that of 1001, whom the list does not name.
    EXPECT_EQ(VZDB_prunePlayerStatsRecords(), 1);
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(101, 1002), key(102, 1002), key(103, 1004)}));

    // Only red cards outlive the season here: 1004 has goals and yellows alone and loses the
    // record, while both records of 1002 stay with goals and yellows cleared.
    VZDB_carryForwardPlayerStats();
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(101, 1002), key(102, 1002)}));
    VZDBPLAYERSTATS kept = read(102, 1002, 2);
    EXPECT_EQ(kept.red, 1);
    EXPECT_EQ(kept.yellow, 0);
    EXPECT_EQ(kept.goals, 0);
    // The arguments are player, new team, old team. The record moves from key 101/1002 to 0/1002,
    // and the one under team 102 is left alone.
    VZDB_changePlayerStatsTeam(1002, 0, 101);
    VZDB_changePlayerStatsTeam(1005, 0, 101);  // no record: nothing
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(0, 1002), key(102, 1002)}));
    VZDB_delReservePlayersStats();
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(102, 1002)}));
}

TEST_F(Stats, SaveAndLoadFollowTheStoredTeams) {
    add(101, 1001, 0, 300, 1, 0);
    add(101, 1002, 3, 2, 0, 1, 7);
    add(103, 1005, 1, 7, 2, 0);
    add(102, 1004, 0, 1, 0, 0);  // not a player of 102: not saved
    DBLIST *teams = &DBLists[DB_SORTTEAM];
    VZDB_clearListNodes(teams);
    VZDB_addToSortList(teams, 101);
    VZDB_addToSortList(teams, 103);
    const int32_t size = VZDB_getPlayerStatsSaveSize();
    // Two bytes at the start, four for each of the two listed teams, and one entry for each of the
    // three records that belong to them.
    EXPECT_EQ(size, 2 + 8 + 3 * DBSTATS_ENTRYBYTES);
    // The save is rounded up to a multiple of four bytes, so the buffer has three spare bytes for
    // the padding.
    std::vector<uint8_t> save(static_cast<size_t>(size + 3));
    EXPECT_EQ(VZDB_savePlayerStatsChanges(save.data()), (size + 3) & ~3);
    // The mark equals the four records in the table, including the one that was not saved.
    EXPECT_EQ(DBLists[DB_PLAYERSTATS].undoMark, 4);

    // Loaded with the team list in another order.
    VZDB_clearListNodes(teams);
    VZDB_addToSortList(teams, 103);
    VZDB_addToSortList(teams, 101);
    EXPECT_EQ(VZDB_loadPlayerStatsChanges(save.data(), size), (size + 3) & ~3);
    // Loading replaces the table: the unsaved record of 102/1004 is gone, and the reversed team
    // list does not mix up the blocks.
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(101, 1001), key(101, 1002), key(103, 1005)}));
    EXPECT_EQ(read(101, 1001, 0).goals, 300);
    VZDBPLAYERSTATS sent = read(101, 1002, 3);
    // Follows from the saved suspension of 7; valueA comes back as its default of 100.
    EXPECT_EQ(sent.sentOff, 1);
    EXPECT_EQ(sent.red, 1);
    EXPECT_EQ(sent.valueA, 100);
    EXPECT_EQ(read(103, 1005, 1).yellow, 2);

    // A save cut inside an entry, or naming more blocks than it holds,
    // loads only the entries it holds.
    save[0] = 0xFF;
    save[1] = 0x01;
    // The given size covers the start, one team's four bytes, one whole entry and ten bytes of the
    // next, which must be dropped. The result is still the given size rounded up to a multiple of
    // four.
    EXPECT_EQ(VZDB_loadPlayerStatsChanges(save.data(), 2 + 4 + DBSTATS_ENTRYBYTES + 10), 44);
    EXPECT_EQ(keys(), (std::vector<uint32_t>{key(101, 1001)}));
}

}  // namespace
