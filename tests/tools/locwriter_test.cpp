/*
 * Builds string tables in memory with LOCWRITER_build and checks them through the LOCALE reader,
 * so the writer's layout is judged by what the reader returns. One set of blocks feeds both the
 * round trip and the save test, which compares the file on disk with the built image. Tables that
 * break a rule must give 0.
 */
#include "tools/lib/locwriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/locale.h"

namespace {

// A null pointer and a stored empty string both come back empty, so callers check for null first.
std::u16string read(const uint16_t *s) {
    std::u16string out;
    for (; s && *s; s++) out += static_cast<char16_t>(*s);
    return out;
}

// The second block is one string short, so its string 2 must read as null, while the empty string
// in the first must not.
const std::vector<std::vector<std::u16string>> kBlocks = {
    {u"Play", u"", u"Caf\u00e9"},
    {u"Jouer", u"Options"},
};

// Every string of every block reads back through the table reader, with
// and without the id index; the image passes the reader's check.
TEST(LocWriter, ReadsBackInEveryLanguage) {
    for (bool indexed : {false, true}) {
        LOCTABLE t;
        t.indexed = indexed;
        if (indexed) t.ids = {900, 7, 31};  // not in order: the writer sorts the index
        t.blocks = kBlocks;
        t.current = 1;
        std::vector<uint8_t> img;
        ASSERT_EQ(LOCWRITER_build(t, img), 1);
        ASSERT_EQ(LOCALE_validate(img.data(), static_cast<int32_t>(img.size())), 1);
        void *file = LOCALE_create(img.data());
        EXPECT_EQ(LOCALE_getstate(file, LOCALE_CURRENTBLOCK), 1);
        EXPECT_EQ(LOCALE_getstate(file, LOCALE_BLOCKCOUNT), 2);
        EXPECT_EQ(LOCALE_getstate(file, LOCALE_INDEXED), indexed ? 1 : 0);
        for (int32_t block = 0; block < 2; block++) {
            LOCALE_setstate(file, LOCALE_CURRENTBLOCK, block);
            for (size_t n = 0; n < 3; n++) {
                // ids[n] names string n of each block, so id 900 must still give string 0 after
                // the index is sorted.
                int32_t id = indexed ? t.ids[n] : static_cast<int32_t>(n);
                const uint16_t *s = LOCALE_getstr(file, id);
                if (n < kBlocks[block].size()) {
                    ASSERT_NE(s, nullptr) << block << " " << n;
                    EXPECT_EQ(read(s), kBlocks[block][n]);
                } else {
                    EXPECT_EQ(s, nullptr) << "block " << block << " lacks string " << n;
                }
            }
        }
        if (indexed) {
            // 8 falls between the ids 7 and 31, so a search that settles for a neighbour would
            // show here.
            EXPECT_EQ(LOCALE_getstr(file, 8), nullptr);
        }
    }
}

TEST(LocWriter, RefusesWhatTheFormatCannotHold) {
    std::vector<uint8_t> img(3, 1);
    LOCTABLE zero;
    // The explicit length keeps the zero inside the string; without it the string would end at
    // "a".
    zero.blocks = {{std::u16string(u"a\0b", 3)}};
    EXPECT_EQ(LOCWRITER_build(zero, img), 0);
    EXPECT_TRUE(img.empty());

    LOCTABLE dup;
    dup.indexed = true;
    dup.ids = {4, 4};
    dup.blocks = {{u"x", u"y"}};
    EXPECT_EQ(LOCWRITER_build(dup, img), 0);

    LOCTABLE idsWithoutIndex;
    idsWithoutIndex.ids = {1};
    idsWithoutIndex.blocks = {{u"x"}};
    EXPECT_EQ(LOCWRITER_build(idsWithoutIndex, img), 0);

    LOCTABLE badCurrent;
    badCurrent.blocks = {{u"x"}};
    badCurrent.current = 0x10000;
    EXPECT_EQ(LOCWRITER_build(badCurrent, img), 0);
}

TEST(LocWriter, SaveWritesTheBuiltImage) {
    LOCTABLE t;
    t.blocks = kBlocks;
    std::vector<uint8_t> img;
    ASSERT_EQ(LOCWRITER_build(t, img), 1);
    char path[] = "/tmp/locwriterXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(LOCWRITER_save(path, t), 1);
    FILE *f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    // The 16 spare bytes let a file longer than the image show up as a difference.
    std::vector<uint8_t> saved(img.size() + 16);
    saved.resize(std::fread(saved.data(), 1, saved.size(), f));
    std::fclose(f);
    unlink(path);
    EXPECT_EQ(saved, img);
    EXPECT_EQ(LOCWRITER_save("/nonexistent-dir/x.loc", t), 0);
}

}  // namespace
