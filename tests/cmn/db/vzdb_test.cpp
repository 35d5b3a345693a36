// Database tables: memory, reservation, the binding of the data file with
// its stamps and identity, reset tables, and malformed files.
#include "cmn/src/db/vzdb.h"

#include <cstring>

#include "cmn/src/db/vzdbrecords.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

using Tables = DbTest;

// The rows give, for each main table, the counts that the bind must set and the word of the image
// header that locates its records, so data is compared with the image itself and not with the
// generator's input.
TEST_F(Tables, BindCopiesRecordsStampsAndIdentity) {
    DBWDATABASE db = DBTEST_small();
    ASSERT_TRUE(bind(db)) << DBTEST_aborts();
    // Capacity is the file's share plus the custom room: 100 + 10 groups, 400 + 12 teams and 8000
    // + 124 players. The last column is the position in the header of the offset of that table's
    // image.
    const struct {
        int32_t table, count, capacity, customMax;
        uint32_t imageOffset;
    } rows[] = {{DB_GROUP, 3, 110, 10, 84}, {DB_TEAM, 3, 412, 12, 88}, {DB_PLAYER, 5, 8124, 124, 92}};
    for (const auto &r : rows) {
        const DBLIST &t = DBLists[r.table];
        EXPECT_EQ(t.count, r.count) << t.name;
        EXPECT_EQ(t.baseCount, r.count) << t.name;
        EXPECT_EQ(t.capacity, r.capacity) << t.name;
        EXPECT_EQ(t.customMax, r.customMax) << t.name;
        EXPECT_EQ(std::memcmp(t.stamp, db.stamp, 8), 0) << t.name;
        EXPECT_EQ(t.fileWord, 0x11223344u) << t.name;
        // A table image opens with 8 bytes of its own before the first record, hence the + 8 after
        // following the offset.
        const uint8_t *image = mainImage.data() + LE_read32(mainImage.data() + r.imageOffset) + 8;
        // Only count records are compared, since the table's memory runs on to its capacity and
        // the image does not.
        EXPECT_EQ(std::memcmp(t.data, image, static_cast<size_t>(r.count * t.recordSize)), 0) << t.name;
    }
    EXPECT_EQ(std::memcmp(currentGUID, db.identity, 8), 0);
    EXPECT_EQ(LE_read16(VZDB_getRawTeam(2)), 103u);
    EXPECT_EQ(LE_read16(VZDB_getRawPlayer(4)), 1005u);
    EXPECT_EQ(DBLists[DB_TRANSFER].undoTable, &DBLists[DB_TRANSFERUNDO]);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].undoTable, &DBLists[DB_TEAMMANAGEUNDO]);
    EXPECT_EQ(DBLists[DB_SORTPLAYER].sortTarget, &DBLists[DB_PLAYER]);
    EXPECT_EQ(DBLists[DB_TEAM].undoTable, nullptr);
    // Reset tables are bound by VZDB_initializeResetLists alone, so after a plain bind they must
    // still be empty. The loop relies on their indices being consecutive.
    for (int32_t i = DB_GROUPRESET; i <= DB_PLAYERSNAMERESET; i++) {
        EXPECT_EQ(DBLists[i].data, nullptr) << DBLists[i].name;
        EXPECT_EQ(DBLists[i].count, 0) << DBLists[i].name;
    }
    // Tables in the database's class, the big ones in class 0.
    EXPECT_EQ(MEM_type(DBLists[DB_GROUP].data) & MEMF_CLASSMASK, static_cast<uint32_t>(VZDB_getMemoryClass()));
    EXPECT_EQ(MEM_type(DBLists[DB_PLAYER].data) & MEMF_CLASSMASK, 0u);
}

TEST_F(Tables, BindingAgainRestoresTheFileState) {
    ASSERT_TRUE(bind(DBTEST_small()));
    DBLIST *teams = &DBLists[DB_TEAM];
    // The three file teams hold indices 0 to 2, so the added one lands at 3. The custom count is
    // raised by a separate call, which makes both counts differ from the file state before the
    // second bind.
    ASSERT_EQ(VZDB_addRecord(teams, 5000), 3);
    VZDB_increaseCustomCount(teams);
    ASSERT_EQ(VZDB_initDatabaseData(mainImage.data(), static_cast<uint32_t>(mainImage.size())), 1);
    EXPECT_EQ(teams->count, 3);
    EXPECT_EQ(teams->baseCount, 3);
    EXPECT_EQ(teams->customCount, 0);
    EXPECT_EQ(VZDB_findRecordNext(teams, 5000, nullptr), -1);
}

TEST_F(Tables, NamesAndFlags) {
    ASSERT_TRUE(bind(DBTEST_small()));
    // A name that matches no table gives 0, which is also the index of the group table, so a
    // result of 0 does not by itself prove a match.
    const struct {
        const char *name;
        int32_t index;
    } names[] = {{"group", 0}, {"player stats", 25}, {"player name link", 24}, {"team manage undo", 8},
                 {"no such table", 0}, {"", 0}};
    for (const auto &n : names) EXPECT_EQ(VZDB_findTableByName(n.name), n.index) << n.name;

    uint32_t before = VZDB_getDBFileFlags();
    EXPECT_EQ(before & 2, 0u);
    VZDB_increaseCustomCount(&DBLists[DB_PLAYER]);
    // Bit 2 of the flags records that a custom count has been raised. It is not derived from the
    // present counts, so bringing the count back down does not clear it.
    EXPECT_EQ(VZDB_getDBFileFlags() & 2, 2u);
    VZDB_decreaseCustomCount(&DBLists[DB_PLAYER]);
    EXPECT_EQ(VZDB_getDBFileFlags() & 2, 2u);  // sticky
}

TEST_F(Tables, PurgeTwiceIsHarmless) {
    ASSERT_TRUE(bind(DBTEST_small()));
    VZDB_purgeDatabaseMemory();
    EXPECT_EQ(DBLists[DB_PLAYER].data, nullptr);
    // The table pointers are already null here. The second purge must not release the same blocks
    // again, which the memory check after it would show.
    VZDB_purgeDatabaseMemory();
    EXPECT_EQ(MEM_validate(), 1);
    EXPECT_GT(VZDB_initDatabaseMemory(), 0);  // for TearDown
}

TEST_F(Tables, MaximumDatabaseFitsAndFillsItsCustomRoom) {
    // These are the largest file shares: with 10, 12 and 124 custom records on top they reach the
    // capacities 110, 412 and 8124.
    DBWDATABASE db = DBWRITER_generate(100, 400, 8000);
    ASSERT_TRUE(bind(db)) << DBTEST_aborts();
    EXPECT_EQ(DBLists[DB_GROUP].count, 100);
    EXPECT_EQ(DBLists[DB_TEAM].count, 400);
    EXPECT_EQ(DBLists[DB_PLAYER].count, 8000);
    EXPECT_EQ(DBLists[DB_PLAYERLINK].count, 8000);
    // Every table of the database's class holds its capacity.
    for (int32_t i : {DB_GROUP, DB_TEAMMANAGE, DB_SORTPLAYER, DB_PLAYERSTATS}) {
        DBLIST &t = DBLists[i];
        // Filling starts at the file's count and runs to the last slot, so the memory behind the
        // stated capacity is really written. The ids from 60000 up lie apart from the file's.
        for (int32_t n = t.count; n < t.capacity; n++) ASSERT_GE(VZDB_addRecord(&t, 60000u + n), 0) << t.name;
        // With count equal to capacity the next add must give -1 and write nothing past the table.
        EXPECT_EQ(VZDB_addRecord(&t, 65535), -1) << t.name;
    }
    EXPECT_EQ(MEM_validate(), 1);
    EXPECT_EQ(DBTEST_aborts(), "");
}

TEST_F(Tables, GroupNameRoomBeyondTheClassIsFatal) {
    DBWDATABASE db = DBTEST_small();
    db.listSlack[0] = 40000;  // far more than the database's class has left
    // The image is built without binding it, because the result of the failing call is what the
    // test looks at.
    ASSERT_TRUE(DBWRITER_buildMain(db, mainImage));
    // The result -1 stands for memory that could not be had. A malformed file gives 0 instead, as
    // the next test shows.
    EXPECT_EQ(VZDB_initDatabase(mainImage.data(), static_cast<uint32_t>(mainImage.size())), -1);
    // The group names take the top of the class first: the table after them
    // that no longer fits is named.
    EXPECT_EQ(DBTEST_aborts(), "Cannot allocate database table player stats (57600 bytes)\n");
}

TEST_F(Tables, MalformedDataFilesChangeNothing) {
    ASSERT_TRUE(bind(DBTEST_small()));
    const std::vector<uint8_t> good = mainImage;
    const uint32_t groupsAt = LE_read32(good.data() + 84), playersAt = LE_read32(good.data() + 92);
    // Rows with offset 0 are the cuts, and their value is the length that is kept. In the others
    // the value is written at the offset: 101 groups is one above the file share of 100, and 6
    // players is one more than the image holds.
    const DBTESTDAMAGE rows[] = {
        {"cut header", 0, 100},
        {"stamp without the format's tag", 4, 0},
        {"group image beyond the end", 84, static_cast<uint32_t>(good.size()) - 4},
        {"team image offset huge", 88, 0xFFFFFFF0u},
        {"groups above the file share", groupsAt, 101},
        {"player count past the image", playersAt, 6},
        {"cut player records", 0, static_cast<uint32_t>(good.size()) - 1},
    };
    for (const DBTESTDAMAGE &r : rows) {
        std::vector<uint8_t> bad = DBTEST_damaged(good, r);
        EXPECT_EQ(VZDB_initDatabaseData(bad.data(), static_cast<uint32_t>(bad.size())), 0) << r.what;
        // The counts are those of the good bind at the top. They hold only if an image is checked
        // as a whole before the first table is touched.
        EXPECT_EQ(DBLists[DB_GROUP].count, 3) << r.what;
        EXPECT_EQ(DBLists[DB_PLAYER].count, 5) << r.what;
    }
    std::vector<uint8_t> badSizes = good;
    // The list sizes matter when the memory is laid out, so this image goes to VZDB_initDatabase
    // and not to VZDB_initDatabaseData.
    LE_write32(badSizes.data() + 116, 27);  // a list smaller than its header
    EXPECT_EQ(VZDB_initDatabase(badSizes.data(), static_cast<uint32_t>(badSizes.size())), 0);

    // A header zeroed: neither file is taken, nor are the reset tables bound to it.
    std::vector<uint8_t> zeroedMain = good, zeroedStrings = stringImage;
    std::fill(zeroedMain.begin(), zeroedMain.begin() + 64, 0);
    std::fill(zeroedStrings.begin(), zeroedStrings.begin() + 64, 0);
    EXPECT_EQ(VZDB_initDatabase(zeroedMain.data(), static_cast<uint32_t>(zeroedMain.size())), 0);
    EXPECT_EQ(VZDB_checkDatabaseStrings(zeroedStrings.data(), static_cast<uint32_t>(zeroedStrings.size())), 0);
    // The string image is intact in this call, so the refusal comes from the main image alone.
    EXPECT_EQ(VZDB_initializeResetLists(zeroedMain.data(), static_cast<uint32_t>(zeroedMain.size()),
                                        stringImage.data(), static_cast<uint32_t>(stringImage.size())),
              0);
}

TEST_F(Tables, ResetTablesPointIntoTheImages) {
    ASSERT_TRUE(bind(DBTEST_small()));
    ASSERT_EQ(VZDB_initializeResetLists(mainImage.data(), static_cast<uint32_t>(mainImage.size()),
                                        stringImage.data(), static_cast<uint32_t>(stringImage.size())),
              1);
    // A reference to the descriptor, not a copy, so the checks after the purge see its new state.
    const DBLIST &teams = DBLists[DB_TEAMRESET];
    EXPECT_EQ(teams.flags, DBF_READONLY);
    EXPECT_EQ(teams.count, 3);
    // The table borrows the image's memory: mainImage must stay alive and must not be resized
    // while the reset tables are bound.
    EXPECT_EQ(teams.data, mainImage.data() + LE_read32(mainImage.data() + 88) + 8);
    EXPECT_EQ(DBLists[DB_PLAYERLINKRESET].count, 5);
    // A name list starts right at its offset, without the 8 bytes that precede the records of a
    // main table.
    EXPECT_EQ(DBLists[DB_TEAMNAMERESET].data, stringImage.data() + LE_read32(stringImage.data() + 88));
    EXPECT_EQ(VZDB_addRecord(&DBLists[DB_TEAMRESET], 999), -1);
    VZDB_purgeResetLists();
    EXPECT_EQ(teams.data, nullptr);
    EXPECT_EQ(std::memcmp(teams.stamp, "none", 4), 0);
    // A string image whose link table runs past its end binds nothing.
    LE_write32(stringImage.data() + 96, static_cast<uint32_t>(stringImage.size()) - 2);
    // The link table now starts two bytes before the end of the string image. The main image is
    // still good, yet the team table stays unbound: both images are accepted or neither is.
    EXPECT_EQ(VZDB_initializeResetLists(mainImage.data(), static_cast<uint32_t>(mainImage.size()),
                                        stringImage.data(), static_cast<uint32_t>(stringImage.size())),
              0);
    EXPECT_EQ(teams.data, nullptr);
}

}  // namespace
