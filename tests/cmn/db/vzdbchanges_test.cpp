// Change blocks: golden bytes, sizes, round trips through the save section
// onto the file state, bit-plane order, the identity, read-only tables and
// blocks that do not fit their table.
#include "cmn/src/db/vzdbchanges.h"

#include <cstring>

#include "cmn/src/db/vzdbreset.h"
#include "cmn/src/db/vzdbsection.h"
#include "cmn/src/db/vzlist.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/support/text16.h"

namespace {

using Changes = DbTest;

// An ASSERT macro needs a function that returns void. When it fails it leaves only this helper,
// and the calling test goes on.
void addCustom(int32_t table, const std::u16string &s) { ASSERT_EQ(DBTEST_addCustomName(table, s), 1); }

TEST_F(Changes, HeaderSizesAndReadOnlyTables) {
    ASSERT_TRUE(bind(DBTEST_small()));
    uint8_t block[64] = {};
    // No custom names: count 1 and a body holding only n = 0.
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_GROUPNAME], block, 0), 12 + 4 + 4);
    // The first word holds the count in its low bits and the table index in its top byte, here 20
    // for the group names. A string table counts its whole image as one entry, so the count is 1
    // even without strings.
    EXPECT_EQ(LE_read32(block), 1u | 20u << 24);
    EXPECT_EQ(std::memcmp(block + 4, DBLists[DB_GROUP].stamp, 8), 0);
    EXPECT_EQ(LE_read32(block + 12), 0u);
    // No custom links: an empty block.
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_PLAYERLINK], block, 0), 12);
    // Links are counted singly, so with none the word holds just the table index 24, and the
    // header is the whole block.
    EXPECT_EQ(LE_read32(block), 24u << 24);
    // A body of 4 + 4 + 6 = 14 bytes reports 12 + 12 + 4.
    addCustom(DB_GROUPNAME, u"Cu");
    // The result is the header, the body rounded down to whole words, and one word more: 12 + 12 +
    // 4 = 28 for the 26 bytes really used. A block without a body gets no extra word.
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_GROUPNAME], block, 0), 28);
    // The pattern shows whether the refused save has touched the buffer.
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
    // A link record has 6 bytes. DBLINK_CUSTOM lies in the high byte of its first little-endian
    // word, so it is shifted down and set in byte 1.
    links.data[6 * 2 + 1] |= DBLINK_CUSTOM >> 8;  // an edited file player
    // Byte 4 holds the low part of the name index. The file has five names, 0 to 4, so Newman is 5
    // and Oldham is 6.
    links.data[6 * 2 + 4] = 5;
    links.data[6 * 5] = 0;  // a new player's link after the file's
    links.data[6 * 5 + 1] = DBLINK_CUSTOM >> 8;
    links.data[6 * 5 + 4] = 6;
    // The records were written straight into the table's memory, so the counts must be brought up
    // by hand: six links, two of them custom, the edited one and the new one.
    links.count = 6;
    links.customCount = 2;
    void *names = VZDB_saveTableToMemory(&DBLists[DB_PLAYERSNAME]);
    void *linkBlock = VZDB_saveTableToMemory(&links);
    ASSERT_NE(names, nullptr);
    // Each saved link takes 8 bytes, its 16-bit index and then the 6-byte record. The memory block
    // has the exact size 28, without the extra word that VZDB_saveChanges reports.
    EXPECT_EQ(MEM_size(linkBlock), 12 + 2 * 8);

    // Binding the strings again drops the custom names and links, so whatever is found below has
    // come from the two blocks.
    ASSERT_EQ(VZDB_initDatabaseStrings(stringImage.data(), static_cast<uint32_t>(stringImage.size())), 1);
    EXPECT_GT(VZDB_loadTableFromMemory(&DBLists[DB_PLAYERSNAME], names), 0);
    EXPECT_GT(VZDB_loadTableFromMemory(&links, linkBlock), 0);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 7);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].customCount, 2);
    EXPECT_EQ(links.count, 6);
    EXPECT_EQ(links.customCount, 2);
    // Link 5 lies after the file's five links. It reads correctly only if the links and the names
    // they index are both restored in their old order.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(VZDB_getPlayerStringPtr(5))), u"Oldham");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(VZDB_getPlayerStringPtr(2))), u"Newman");
    // A block cut short is refused and changes nothing.
    EXPECT_EQ(VZDB_loadChanges(&DBLists[DB_PLAYERSNAME], names, MEM_size(names) - 1), 0);
    // Header and first entry are complete, but the header announces two links. The size must be
    // checked against the count before anything is applied.
    EXPECT_EQ(VZDB_loadChanges(&links, linkBlock, 12 + 8), 0);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 7);
    // The saved blocks belong to the caller and are freed with MEM_free.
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
    // The body starts with the number of strings. The count of 1 in the header stands for the
    // whole image.
    LE_write32(block.data() + 12, 2);
    uint8_t *e = block.data() + 16;
    const char16_t cup[] = u"Cup!";
    // Each entry has a 4-byte head with the length in bytes at offset 2, terminator included: four
    // characters and a zero make 5 x 2 = 10. The next entry follows after 4 + 10 = 14 bytes.
    e[2] = 10;
    std::memcpy(e + 4, cup, 10);
    e += 14;
    // The length is stored little-endian: 3000 is 0x0BB8, so 0xB8 goes first and 0x0B after it.
    e[2] = static_cast<uint8_t>(2 * huge.size());
    e[3] = static_cast<uint8_t>(2 * huge.size() >> 8);
    std::memcpy(e + 4, huge.data(), 2 * huge.size());
    // The block counts as loaded although its second string is skipped, so a result above 0 does
    // not promise that each entry was taken.
    EXPECT_GT(VZDB_loadChanges(&names, block.data(), static_cast<int32_t>(block.size())), 0);
    EXPECT_EQ(names.count, 5);  // the file's 3, "Kept" and "Cup!"
    // Loading strings appends to the names already present, so Kept stays and is counted beside
    // Cup!.
    EXPECT_EQ(names.customCount, 2);
    // The list carries its own count in its first word, which must agree with the descriptor's.
    EXPECT_EQ(VZLIST_word(names.data, 0), 5u);
}

using SavedChanges = DbResetTest;

// Gives a table's block trimmed to its exact size. The length comes from VZDB_getBlockSize,
// because the result of VZDB_saveChanges can be a word larger than what is written. The table's
// block must fit the 20000-byte buffer.
std::vector<uint8_t> saved(int32_t table) {
    std::vector<uint8_t> block(20000, 0);
    int32_t bytes = VZDB_getBlockSize(&DBLists[table], 0);
    VZDB_saveChanges(&DBLists[table], block.data(), 0);
    block.resize(static_cast<size_t>(bytes));
    return block;
}

// Builds the expected 12 bytes: the word with count and table index, then the 8-byte stamp of the
// bound file, taken from the group table.
std::vector<uint8_t> header(uint32_t word) {
    std::vector<uint8_t> h(12);
    LE_write32(h.data(), word);
    std::memcpy(h.data() + 4, DBLists[DB_GROUP].stamp, 8);
    return h;
}

// Copies the bytes out, so that they outlive a later bind or change of the table they were read
// from.
std::vector<uint8_t> raw(const uint8_t *at, size_t n) { return std::vector<uint8_t>(at, at + n); }

// Compares two dumps entry by entry, which needs the same tables in the same order. The sizes are
// asserted first because the loop indexes both vectors.
void expectSame(const std::vector<DBTESTDUMP> &before, const std::vector<DBTESTDUMP> &after) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); i++)
        EXPECT_TRUE(before[i].bytes == after[i].bytes) << "table " << DBLists[before[i].table].name;
}

TEST_F(SavedChanges, GoldenBlocks) {
    // An empty transfer table: the header alone; loading it empties the table.
    EXPECT_EQ(saved(DB_TRANSFER), header(3u << 24));
    std::vector<uint8_t> empty = saved(DB_TRANSFER);
    // The added transfer gives the empty block something to remove. A transfer block replaces the
    // table's content and does not add to it.
    ASSERT_GE(VZDB_addRecord(&DBLists[DB_TRANSFER], 1001), 0);
    EXPECT_GT(VZDB_loadChanges(&DBLists[DB_TRANSFER], empty.data(), 12), 0);
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 0);
    // One edited file team (index 0) and one created team (index 3): both
    // records whole, in index order; the result counts one word more.
    VZDBTEAM t;
    ASSERT_EQ(VZDB_readTeam(&t, 101, 0), 1);
    DBTEST_setText(t.longName, u"Edited");
    ASSERT_EQ(VZDB_writeTeam(&t, 101), 1);
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    // The header says two records of table 1. The record bodies are copied from the live tables
    // here, before the rebind further down replaces them.
    std::vector<uint8_t> expect = header(2u | 1u << 24), body = raw(VZDB_getRawTeam(0), 244);
    expect.insert(expect.end(), body.begin(), body.end());
    body = raw(VZDB_getRawTeam(3), 244);
    expect.insert(expect.end(), body.begin(), body.end());
    std::vector<uint8_t> teams = saved(DB_TEAM);
    EXPECT_EQ(teams, expect);
    uint8_t block[600];
    // Two records of 244 bytes make 488. The result and VZDB_getSaveSize both include the extra
    // word, while the block itself is 500 bytes long.
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_TEAM], block, 0), 12 + 488 + 4);
    EXPECT_EQ(VZDB_getSaveSize(&DBLists[DB_TEAM], 0), 12 + 488 + 4);
    // Onto the file state: the created team is appended, the edited one replaced.
    ASSERT_TRUE(rebind(DBTEST_small()));
    EXPECT_GT(VZDB_loadChanges(&DBLists[DB_TEAM], teams.data(), static_cast<int32_t>(teams.size())), 0);
    EXPECT_EQ(DBLists[DB_TEAM].count, 4);
    // The edited file team and the created one both count as custom, though only the created one
    // adds a record to the table.
    EXPECT_EQ(DBLists[DB_TEAM].customCount, 2);
    EXPECT_EQ(raw(VZDB_getRawTeam(0), 244), raw(teams.data() + 12, 244));
    EXPECT_EQ(raw(VZDB_getRawTeam(3), 244), raw(teams.data() + 12 + 244, 244));
    // A body of 8 bytes (one custom link) reports 24 for a 20-byte block.
    DBLists[DB_PLAYERLINK].data[1] |= DBLINK_CUSTOM >> 8;
    DBLists[DB_PLAYERLINK].customCount = 1;
    EXPECT_EQ(VZDB_saveChanges(&DBLists[DB_PLAYERLINK], block, 0), 24);
    // This is the true length, 12 + 8, and the value to use for the bytes a block occupies.
    EXPECT_EQ(VZDB_getBlockSize(&DBLists[DB_PLAYERLINK], 0), 20);
}

TEST_F(SavedChanges, EveryTableComesBackThroughTheSection) {
    // The changes must reach each dumped table, which the loop after the reset verifies.
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    std::vector<DBTESTDUMP> before = DBTEST_dump();
    std::vector<uint8_t> section(DBSECTION_BYTES, 0xEE);
    ASSERT_EQ(VZDB_saveSection(section.data(), DBSECTION_ALL), 1);
    ASSERT_EQ(VZDB_resetAllDatabaseChanges(mainImage.data(), static_cast<uint32_t>(mainImage.size()),
                                           stringImage.data(), static_cast<uint32_t>(stringImage.size())),
              1);
    std::vector<DBTESTDUMP> reset = DBTEST_dump();
    // A table whose reset state equals its changed state would pass the comparison below without
    // having been restored, so each one must differ here.
    for (size_t i = 0; i < reset.size(); i++)
        EXPECT_NE(reset[i].bytes, before[i].bytes) << "not changed by the user: " << DBLists[reset[i].table].name;
    EXPECT_EQ(VZDB_loadSection(section.data()), 1);
    expectSame(before, DBTEST_dump());
    // The user-created player is back and reads with his names.
    VZDBPLAYER p;
    // Reading him back takes his player record, link and name strings together, so it also shows
    // that the separately stored blocks still fit each other.
    ASSERT_EQ(VZDB_readPlayer(&p, DBPLAYER_FIRSTCREATEDID), 1);
    EXPECT_EQ(TEXT16(p.secondName), u"Made");
}

TEST_F(SavedChanges, ASectionOfAnotherDatabaseOrWithABadBlockChangesNothing) {
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    std::vector<uint8_t> good(DBSECTION_BYTES, 0);
    ASSERT_EQ(VZDB_saveSection(good.data(), DBSECTION_ALL), 1);
    ASSERT_TRUE(rebind(DBTEST_small()));
    std::vector<DBTESTDUMP> before = DBTEST_dump();
    // The offsets are positions in the section: the identity fills the first 8 bytes and the
    // transfer block follows. Where 12 is added, the block's header is skipped; a further 4 + 2
    // skips the string count and reaches the first entry's length.
    const struct {
        const char *what;
        uint32_t at, value;
        int32_t result;
    } cases[] = {
        {"identity, first half", 0, 0x1234, DBSECTION_WRONGDATABASE},
        {"identity, second half", 4, 0x1234, DBSECTION_WRONGDATABASE},
        {"transfers beyond capacity", 8, 301u | 3u << 24, 0},
        {"teams beyond their custom room", 20040, 13u | 1u << 24, 0},
        {"a link index beyond the table", 28476 + 12, 0xFFFF, 0},
        {"a group-name image running past its slot", 38812 + 12 + 4 + 2, 0xFFFF, 0},
    };
    for (const auto &c : cases) {
        std::vector<uint8_t> bad = good;
        // The identity is changed with an exclusive or, which makes it differ whatever the bound
        // file holds. A value of 0xFFFF marks the 16-bit fields, so that their neighbours stay
        // intact; the other cases replace a whole header word.
        if (c.at < 8)
            LE_write32(bad.data() + c.at, LE_read32(bad.data() + c.at) ^ c.value);
        else if (c.value == 0xFFFF)
            VZDB_put16(bad.data() + c.at, c.value);
        else
            LE_write32(bad.data() + c.at, c.value);
        EXPECT_EQ(VZDB_loadSection(bad.data()), c.result) << c.what;
        // The other blocks of the section are still good. Nothing may have been applied from them
        // either, so the whole section has to be checked before the first table changes.
        expectSame(before, DBTEST_dump());
    }
}

TEST_F(SavedChanges, HostileBlocksLeaveTheTableAsItWas) {
    const int32_t fullTransfers = 12 + 301 * 8;
    std::vector<uint8_t> big(fullTransfers, 0);
    struct Case {
        const char *what;
        int32_t table;
        std::vector<uint8_t> block;
        int32_t applied;  // the block is taken (its entries may still be skipped)
    };
    // Puts a proper header with the bound file's stamp before the body, so that a case is refused
    // for its count or body and not for its header.
    auto block = [](uint32_t word, std::vector<uint8_t> body) {
        std::vector<uint8_t> b = header(word);
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    std::vector<uint8_t> edited(244, 0), editedPlayer(24, 0), created(244, 0);
    VZDB_put16(edited.data(), 999);  // an edited team the files do not hold
    LE_write32(edited.data() + 56, 1u << 15);
    VZDB_put16(editedPlayer.data(), 999);
    LE_write32(editedPlayer.data() + 4, 1u << 25);
    std::vector<uint8_t> link(8, 0);
    // Indices run from 0 to capacity - 1, so the capacity itself is the first one outside the
    // table.
    VZDB_put16(link.data(), static_cast<uint32_t>(DBLists[DB_PLAYERLINK].capacity));
    // One string is announced with a length of 10 bytes, but only 2 bytes follow its head.
    const std::vector<uint8_t> truncated = {1, 0, 0, 0, 0, 0, 10, 0, 'a', 0};
    // Names are 16-bit: an odd length would leave every later one misaligned.
    const std::vector<uint8_t> oddName = {2, 0, 0, 0, 0, 0, 3, 0, 'a', 0, 'b', 1, 0, 2, 0, 'c', 0};
    // Eleven well-formed entries of 6 bytes, each a head and a lone terminator. Nothing but their
    // number can be the reason for the refusal.
    std::vector<uint8_t> tooMany(4 + 11 * 6, 0);
    tooMany[0] = 11;
    for (int i = 0; i < 11; i++) tooMany[4 + 6 * i + 2] = 2;
    const Case cases[] = {
        {"transfers beyond capacity", DB_TRANSFER, block(301u | 3u << 24, std::vector<uint8_t>(301 * 8, 1)), 0},
        {"transfer body cut short", DB_TRANSFER, block(2u | 3u << 24, std::vector<uint8_t>(8, 1)), 0},
        {"line-ups beyond capacity", DB_TEAMMANAGE, block(63u | 4u << 24, std::vector<uint8_t>(63 * 284, 1)), 0},
        {"teams beyond the custom room", DB_TEAM, block(13u | 1u << 24, std::vector<uint8_t>(13 * 244, 0)), 0},
        {"an edited team of an unknown id", DB_TEAM, block(1u | 1u << 24, edited), 1},
        {"an edited player of an unknown id", DB_PLAYER, block(1u | 2u << 24, editedPlayer), 1},
        {"a link index beyond the table", DB_PLAYERLINK, block(1u | 24u << 24, link), 0},
        {"a truncated string image", DB_PLAYERSNAME, block(1u | 23u << 24, truncated), 0},
        {"a name of odd length", DB_PLAYERSNAME, block(2u | 23u << 24, oddName), 0},
        {"more strings than the custom room", DB_GROUPNAME, block(1u | 20u << 24, tooMany), 0},
    };
    for (const Case &c : cases) {
        DBTESTDUMP before = DBTEST_dumpTable(c.table);
        int32_t result = VZDB_loadChanges(&DBLists[c.table], c.block.data(), static_cast<int32_t>(c.block.size()));
        // Only zero or not zero is compared, as a block that is taken reports a size. Both rows
        // with an unknown id are taken, yet their record is skipped and the dump must stay the
        // same.
        EXPECT_EQ(result != 0, c.applied != 0) << c.what;
        EXPECT_TRUE(DBTEST_dumpTable(c.table).bytes == before.bytes) << c.what;
    }
}

TEST(ChangeBlocks, BitPlaneOrder) {
    // Records 1010 0000 and 0110 0000: bit 0 of both (1, 0), bit 1 (0, 1),
    // bit 2 (1, 1), then zeros: 1001 1100 0000 0000.
    uint8_t records[2] = {0xA0, 0x60}, stream[2] = {}, back[2] = {};
    EXPECT_EQ(VZDB_reorderSelectedRecords(records, stream, 2, 1, nullptr, 1), 2);
    EXPECT_EQ(stream[0], 0x9C);
    EXPECT_EQ(stream[1], 0x00);
    // The last argument gives the direction, 1 into bit planes and 0 back. The argument order
    // stays the same, so the records come first even when they are the output.
    EXPECT_EQ(VZDB_reorderSelectedRecords(back, stream, 2, 1, nullptr, 0), 2);
    EXPECT_EQ(back[0], 0xA0);
    EXPECT_EQ(back[1], 0x60);
    // With a selection only the marked record takes part.
    uint8_t one[1] = {}, selection[1] = {0x2};
    // Selection bits count from the lowest, so 0x2 picks record 1, while the planes start from a
    // record's highest bit. The planes of a single record are the record itself, hence 0x60.
    EXPECT_EQ(VZDB_reorderSelectedRecords(records, one, 2, 1, selection, 1), 1);
    EXPECT_EQ(one[0], 0x60);
}

TEST_F(SavedChanges, TransfersInBitPlaneOrderLoad) {
    uint8_t records[3 * 8], image[12 + 3 * 8] = {};
    // The multiplier is odd, so the 24 bytes 5, 42, 79 and so on all differ, and a byte put in the
    // wrong place cannot go unnoticed.
    for (int i = 0; i < 24; i++) records[i] = static_cast<uint8_t>(i * 37 + 5);
    // The flag in the header word tells the loader to turn the body back into records. The stamp
    // is left zero, and the block is still accepted.
    LE_write32(image, 3u | 3u << 24 | DBCHANGE_BITPLANE);
    VZDB_reorderSelectedRecords(records, image + 12, 3, 8, nullptr, 1);
    EXPECT_GT(VZDB_loadChanges(&DBLists[DB_TRANSFER], image, sizeof image), 0);
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 3);
    EXPECT_EQ(std::memcmp(DBLists[DB_TRANSFER].data, records, sizeof records), 0);
}

TEST_F(SavedChanges, IdentityOfTheBoundFile) {
    uint8_t id[8];
    VZDB_saveGUID(id);
    EXPECT_EQ(std::memcmp(id, mainImage.data() + DBI_GUID, 8), 0);
    EXPECT_EQ(VZDB_compareGUID(id), 1);
    for (int half = 0; half < 2; half++) {
        uint8_t other[8];
        std::memcpy(other, id, 8);
        // Flips one bit in byte 3, then in byte 7, the last byte of each half, so a comparison
        // that covers only one of the two words fails.
        other[4 * half + 3] ^= 1;
        EXPECT_EQ(VZDB_compareGUID(other), 0) << half;
    }
}

TEST_F(SavedChanges, ASaveThatWouldOverrunASlotFails) {
    // The custom room of second names filled with strings at the 30-byte
    // allowance: their image (4 + 124 x 34 bytes) outgrows the 4,228-byte slot.
    for (int i = 0; i < 124; i++) {
        // Twelve fixed letters and two that vary give 14 characters, 30 bytes with the terminator
        // and 34 with the entry's head. The pair differs for each i: 0 gives Aa, 26 gives Ab.
        std::u16string second = u"Longsecondna" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
        ASSERT_EQ(DBTEST_addCustomName(DB_PLAYERSNAME, second), 1) << i;
    }
    // That is 4232 bytes, just 4 more than the slot holds, so this is a close test of the limit.
    EXPECT_EQ(VZDB_getBlockSize(&DBLists[DB_PLAYERSNAME], 0), 12 + 4 + 124 * 34);
    std::vector<uint8_t> section(DBSECTION_BYTES + 16, 0xEE);
    EXPECT_EQ(VZDB_saveSection(section.data(), DBSECTION_ALL), 0);
    // Not one byte may be written, not even for the tables that would fit, so the sizes must be
    // checked before the first block is saved. The 16 bytes past the section guard its end.
    for (uint8_t b : section) ASSERT_EQ(b, 0xEE);
    // Without that table the rest fits.
    EXPECT_EQ(VZDB_saveSection(section.data(), DBSECTION_ALL & ~0x40u), 1);
}

}  // namespace
