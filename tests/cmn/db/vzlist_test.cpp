// String lists: block header, add, delete, change, copy, append, merge and
// the change images, with the block invariant checked after every step.
#include "cmn/src/db/vzlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Block = std::vector<uint8_t>;

// Reads a 32-bit word of the block. The header takes words 0 to 6, 28 bytes, so word 7 is the
// offset of the first record.
uint32_t word(const Block &b, int n) { return VZLIST_word(b.data(), n); }

// 28 <= end of offsets <= data start <= data end <= last usable, and the
// records still read as given.
void expectList(const Block &b, const std::vector<std::string> &records) {
    // The block is checked before its records are read, since reading follows the offsets stored
    // in it. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(VZLIST_CheckList(b.data(), static_cast<uint32_t>(b.size())));
    ASSERT_EQ(word(b, 0), records.size());
    for (size_t i = 0; i < records.size(); i++) {
        int32_t n = VZLIST_GetRecordLength(b.data(), static_cast<int32_t>(i));
        const char *r = static_cast<const char *>(VZLIST_GetRecord(b.data(), static_cast<int32_t>(i)));
        ASSERT_NE(r, nullptr);
        // The string is built from pointer and length, not up to a terminator, so an empty record
        // compares correctly too.
        EXPECT_EQ(std::string(r, static_cast<size_t>(n)), records[i]) << "record " << i;
    }
}

Block list(uint32_t size, uint32_t allowance, const std::vector<std::string> &records) {
    // The filler bytes show whether VZLIST_InitList sets everything it relies on, which a zeroed
    // block could hide.
    Block b(size, 0xEE);
    VZLIST_InitList(b.data(), allowance, size);
    for (const std::string &r : records) {
        // A new block has no offset slots, so one must be reserved before each add. The results
        // are ignored here; a block that is too small shows up later as a wrong record count.
        VZLIST_AllocSpace(b.data(), 1);
        VZLIST_AddRecord(b.data(), r.data(), static_cast<int32_t>(r.size()));
    }
    return b;
}

TEST(VzList, NewBlockHeaderAndAppendNeedsRoom) {
    Block b(100);
    EXPECT_EQ(VZLIST_InitList(b.data(), 8, 100), 1);
    // In an empty block the offsets and the data both begin and end at 28, right behind the
    // header. Word 6 is the last usable byte, 100 - 1 = 99, and not the size.
    const uint32_t header[7] = {0, 8, 28, 28, 28, 28, 99};
    for (int i = 0; i < 7; i++) EXPECT_EQ(word(b, i), header[i]) << "word " << i;
    EXPECT_EQ(VZLIST_AddRecord(b.data(), "ab", 2), 0);  // no free offset slot
    EXPECT_EQ(VZLIST_AllocSpace(b.data(), 1), 1);
    EXPECT_EQ(VZLIST_AddRecord(b.data(), "ab", 2), 1);
    expectList(b, {"ab"});
    EXPECT_EQ(VZLIST_GetRecord(b.data(), -1), nullptr);
    EXPECT_EQ(VZLIST_GetRecord(b.data(), 1), nullptr);
    EXPECT_EQ(VZLIST_GetRecordLength(b.data(), 1), 0);
    // Room is planned for the full allowance: 65 free bytes hold 5 more of 8 + 4, not 6.
    EXPECT_EQ(VZLIST_AllocSpace(b.data(), 6), 0);
    // The header takes 28 bytes, one offset 4 and "ab" 2, which leaves 99 - 34 = 65. Five more
    // records at 12 bytes need 60, while six would need 72.
    EXPECT_EQ(VZLIST_AllocSpace(b.data(), 5), 1);
}

// Each step is applied to the block and to a plain vector, and the two must agree afterwards. The
// vector changes only when the call reports success, so refused steps must leave the records as
// they were.
TEST(VzList, AddDeleteChangeSequenceKeepsTheBlock) {
    Block b = list(120, 4, {});
    std::vector<std::string> model;
    enum Op { ADD, DEL, CHANGE };
    // The steps cover shrinking a record, growing the last one, deleting at the end and at the
    // front, an index past the end, an empty record and a text of 200 bytes that can't fit in 120.
    // The index of an ADD is not used, as records go to the end.
    const struct Step {
        Op op;
        int32_t index;
        std::string text;
        int32_t result;
    } steps[] = {
        {ADD, 0, "alpha", 1},  {ADD, 0, "be", 1},       {ADD, 0, "gamma!", 1},  {DEL, 1, "", 1},
        {DEL, 5, "", 0},       {CHANGE, 0, "a", 1},     {CHANGE, 1, "gamma-gamma", 1},
        {ADD, 0, "delta", 1},  {DEL, 2, "", 1},         {DEL, 0, "", 1},        {CHANGE, 3, "x", 0},
        {ADD, 0, "", 1},       {CHANGE, 0, std::string(200, 'z'), 0},           {DEL, 1, "", 1},
    };
    for (const Step &s : steps) {
        int32_t r = 0;
        const int32_t n = static_cast<int32_t>(s.text.size());
        if (s.op == ADD) {
            VZLIST_AllocSpace(b.data(), 1);
            r = VZLIST_AddRecord(b.data(), s.text.data(), n);
            if (r) model.push_back(s.text);
        } else if (s.op == DEL) {
            r = VZLIST_DeleteRecord(b.data(), s.index);
            // Later records move down by one, so the indexes in the following steps count from the
            // shortened list.
            if (r) model.erase(model.begin() + s.index);
        } else {
            Block before = b;
            r = VZLIST_ChangeRecord(b.data(), s.index, s.text.data(), n);
            if (r)
                model[static_cast<size_t>(s.index)] = s.text;
            else
                EXPECT_EQ(b, before) << "a refused change leaves the block as it was";
        }
        EXPECT_EQ(r, s.result) << s.op << " " << s.index << " " << s.text;
        expectList(b, model);
    }
}

TEST(VzList, CopyKeepsDestinationSizeAndAppendAddsEverything) {
    Block src = list(80, 6, {"one", "two"});
    Block dst(120, 0xAA);
    VZLIST_InitList(dst.data(), 9, 120);
    ASSERT_EQ(VZLIST_CopyList(dst.data(), src.data()), 1);
    expectList(dst, {"one", "two"});
    // The copy brings over the records, but the allowance of 9 and the last usable byte 119 stay
    // those of the destination. Taking over the source's values would lose the extra 40 bytes.
    EXPECT_EQ(word(dst, 1), 9u);
    EXPECT_EQ(word(dst, 6), 119u);
    for (size_t i = 80; i < 120; i++) ASSERT_EQ(dst[i], 0) << "cleared beyond the source at " << i;
    Block small(60);
    VZLIST_InitList(small.data(), 6, 60);
    // The 60-byte block is refused for the 80-byte source, although header, two offsets and six
    // text bytes come to just 42.
    EXPECT_EQ(VZLIST_CopyList(small.data(), src.data()), 0);

    ASSERT_EQ(VZLIST_AppendList(dst.data(), src.data()), 1);
    expectList(dst, {"one", "two", "one", "two"});
}

TEST(VzList, QuickSaveLoadAndMergeRestoreTheList) {
    Block full = list(200, 8, {"a", "bb", "ccc", "dddd"});
    // Saving takes two calls: the first, without a buffer, returns the size and the second writes.
    // The image has 4 leading bytes, then 4 bytes and the text for each record from index 2 on, 19
    // in all. A base of 0 yields the 4 leading bytes alone.
    std::vector<uint8_t> image(static_cast<size_t>(VZLIST_QuickSaveChanges(full.data(), 2, nullptr, 0)));
    EXPECT_EQ(image.size(), 4u + (4 + 3) + (4 + 4));
    EXPECT_EQ(VZLIST_QuickSaveChanges(full.data(), 2, image.data(), 1), static_cast<int32_t>(image.size()));
    EXPECT_EQ(VZLIST_QuickSaveChanges(full.data(), 0, nullptr, 0), 4);

    Block part = list(200, 8, {"a", "bb"});
    // The result is the number of records appended. The image continues a list of two records, so
    // the target must already hold the first two.
    EXPECT_EQ(VZLIST_QuickLoadChanges(part.data(), image.data(), static_cast<int32_t>(image.size())), 2);
    expectList(part, {"a", "bb", "ccc", "dddd"});
    // A truncated image appends nothing.
    Block other = list(200, 8, {"a"});
    // With one byte missing, "ccc" would still be complete, yet nothing is appended: the image is
    // taken whole or not at all.
    EXPECT_EQ(VZLIST_QuickLoadChanges(other.data(), image.data(), static_cast<int32_t>(image.size()) - 1), 0);
    expectList(other, {"a"});

    // A change stream replaces record 1 and appends beyond the base.
    const uint32_t picks[] = {1, 3};
    Block edited = list(200, 8, {"a", "XY", "ccc", "dddd"});
    std::vector<uint8_t> stream(static_cast<size_t>(VZLIST_SaveChanges(edited.data(), picks, 2, nullptr, 0)));
    VZLIST_SaveChanges(edited.data(), picks, 2, stream.data(), 1);
    Block base = list(200, 8, {"a", "bb", "ccc"});
    Block out(300);
    VZLIST_InitList(out.data(), 8, 300);
    ASSERT_EQ(VZLIST_MergeChanges(base.data(), stream.data(), static_cast<int32_t>(stream.size()), out.data()), 1);
    expectList(out, {"a", "XY", "ccc", "dddd"});
    Block refused(300);
    VZLIST_InitList(refused.data(), 8, 300);
    EXPECT_EQ(VZLIST_MergeChanges(base.data(), stream.data(), static_cast<int32_t>(stream.size()) - 2, refused.data()), 0);
}

TEST(VzList, CheckRefusesMalformedBlocks) {
    Block good = list(64, 4, {"ab", "cd"});
    EXPECT_EQ(VZLIST_CheckList(good.data(), 64), 1);
    EXPECT_EQ(VZLIST_CheckList(good.data(), 63), 0);  // last usable offset beyond the bytes
    // Each row spoils one word of a valid block. A count of 3 has only two offsets behind it, and
    // 0x40000000 times 4 bytes wraps to 0 in 32 bits, so a plain product would let it pass.
    // Offsets 10 and 20 point into the header, and 100 lies beyond the block.
    struct Row {
        int word;
        uint32_t value;
    } rows[] = {{0, 3}, {0, 0x40000000}, {2, 32}, {3, 24}, {4, 60}, {5, 70}, {7, 10}, {8, 20}, {8, 100}};
    for (const Row &r : rows) {
        // A fresh copy for each row keeps the faults apart, so a refusal can only come from the
        // word named in the message.
        Block b = good;
        std::memcpy(b.data() + 4 * r.word, &r.value, 4);
        EXPECT_EQ(VZLIST_CheckList(b.data(), 64), 0) << "word " << r.word << " = " << r.value;
    }
}

}  // namespace
