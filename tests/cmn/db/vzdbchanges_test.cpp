// Change blocks of the name lists and links: sizes, round trips, read-only
// tables and blocks that do not fit.
#include "cmn/src/db/vzdbchanges.h"

#include <cstring>

#include "cmn/src/db/vzlist.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

using Changes = DbTest;

void addCustom(int32_t table, const std::u16string &s) { ASSERT_EQ(DBTEST_addCustomName(table, s), 1); }

TEST_F(Changes, HeaderSizesAndReadOnlyTables) {
    ASSERT_TRUE(bind(DBTEST_small()));
    uint8_t block[64] = {};
    // No custom names: count 1 and a body holding only n = 0.
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_GROUPNAME], block, 0), 12 + 4 + 4);
    EXPECT_EQ(LE_read32(block), 1u | 20u << 24);
    EXPECT_EQ(std::memcmp(block + 4, DBLists[DB_GROUP].stamp, 8), 0);
    EXPECT_EQ(LE_read32(block + 12), 0u);
    // No custom links: an empty block.
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_PLAYERLINK], block, 0), 12);
    EXPECT_EQ(LE_read32(block), 24u << 24);
    // A body of 4 + 4 + 6 = 14 bytes reports 12 + 12 + 4.
    addCustom(DB_GROUPNAME, u"Cu");
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_GROUPNAME], block, 0), 28);
    std::memset(block, 0xAB, sizeof block);
    DBLists[DB_GROUPNAME].flags |= DBF_READONLY;
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_GROUPNAME], block, 0), 0);
    EXPECT_EQ(block[0], 0xAB);
    EXPECT_EQ(VZDB_loadChanges(&DBLists[DB_GROUPNAME], block, sizeof block), 0);
    DBLists[DB_GROUPNAME].flags &= ~DBF_READONLY;  // the descriptors outlive the test
}

TEST_F(Changes, NamesAndLinksComeBackOnTheFileState) {
    ASSERT_TRUE(bind(DBTEST_small()));
    addCustom(DB_PLAYERSNAME, u"Newman");
    addCustom(DB_PLAYERSNAME, u"Oldham");
    DBLIST &links = DBLists[DB_PLAYERLINK];
    links.data[6 * 2 + 1] |= DBLINK_CUSTOM >> 8;  // an edited file player
    links.data[6 * 2 + 4] = 5;
    links.data[6 * 5] = 0;  // a new player's link after the file's
    links.data[6 * 5 + 1] = DBLINK_CUSTOM >> 8;
    links.data[6 * 5 + 4] = 6;
    links.count = 6;
    links.customCount = 2;
    void *names = VZDB_saveTableToMemory(&DBLists[DB_PLAYERSNAME]);
    void *linkBlock = VZDB_saveTableToMemory(&links);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(MEM_size(linkBlock), 12 + 2 * 8);

    ASSERT_EQ(VZDB_initDatabaseStrings(stringImage.data(), static_cast<uint32_t>(stringImage.size())), 1);
    EXPECT_GT(VZDB_loadTableFromMemory(&DBLists[DB_PLAYERSNAME], names), 0);
    EXPECT_GT(VZDB_loadTableFromMemory(&links, linkBlock), 0);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 7);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].customCount, 2);
    EXPECT_EQ(links.count, 6);
    EXPECT_EQ(links.customCount, 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(VZDB_getPlayerStringPtr(5))), u"Oldham");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(VZDB_getPlayerStringPtr(2))), u"Newman");
    // A block cut short is refused and changes nothing.
    EXPECT_EQ(VZDB_loadChanges(&DBLists[DB_PLAYERSNAME], names, MEM_size(names) - 1), 0);
    EXPECT_EQ(VZDB_loadChanges(&links, linkBlock, 12 + 8), 0);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 7);
    MEM_free(names);
    MEM_free(linkBlock);
}

TEST_F(Changes, StringsThatNoLongerFitAreNotCounted) {
    ASSERT_TRUE(bind(DBTEST_small()));
    std::u16string huge(1500, u'h');  // more than the group-name list's custom room
    addCustom(DB_GROUPNAME, u"Kept");
    DBLIST &names = DBLists[DB_GROUPNAME];
    // Build the block by hand: two entries, the second too long for the list.
    std::vector<uint8_t> block(12 + 4 + 4 + 10 + 4 + 2 * huge.size(), 0);
    LE_write32(block.data(), 1u | 20u << 24);
    LE_write32(block.data() + 12, 2);
    uint8_t *e = block.data() + 16;
    const char16_t cup[] = u"Cup!";
    e[2] = 10;
    std::memcpy(e + 4, cup, 10);
    e += 14;
    e[2] = static_cast<uint8_t>(2 * huge.size());
    e[3] = static_cast<uint8_t>(2 * huge.size() >> 8);
    std::memcpy(e + 4, huge.data(), 2 * huge.size());
    EXPECT_GT(VZDB_loadChanges(&names, block.data(), static_cast<int32_t>(block.size())), 0);
    EXPECT_EQ(names.count, 5);  // the file's 3, "Kept" and "Cup!"
    EXPECT_EQ(names.customCount, 2);
    EXPECT_EQ(VZLIST_word(names.data, 0), 5u);
}

}  // namespace
