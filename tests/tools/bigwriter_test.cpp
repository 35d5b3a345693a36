/*
 * Builds small archives with BIGWRITER_build and checks them through the BIG_ reader functions, so
 * writer and reader have to agree on each layout tried. One parameterised test runs the same three
 * members through seven combinations of form, digit and trailer; the others pin exact bytes,
 * refusals, alignment and the saved file. The tests share only constant data and build their own
 * images, so their order does not matter.
 */
#include "tools/lib/bigwriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/big.h"

namespace {

std::vector<uint8_t> bytes(const char *s) { return std::vector<uint8_t>(s, s + std::strlen(s)); }

// Two names hold capitals, for the lower-case lookup, and one member is empty, for a size of 0.
const std::vector<BIGMEMBER> kMembers = {
    {"data/Team.dat", bytes("team bytes")},
    {"empty", {}},
    {"LOGO.SSH", std::vector<uint8_t>(3000, 0x5A)},
};

// form is the number BIG_typeofheader must return, which is 3 for the digits 3, 6 and 8 alike.
struct Case {
    const char *label;
    BIGWRITEROPTIONS options;
    int32_t form;
};

class BigWriterForms : public testing::TestWithParam<Case> {};

// Every form reads back member by member through the archive reader.
TEST_P(BigWriterForms, ReadsBackThroughTheReader) {
    const Case &c = GetParam();
    std::vector<uint8_t> img;
    ASSERT_EQ(BIGWRITER_build(kMembers, c.options, img), 1);
    EXPECT_EQ(BIG_typeofheader(img.data()), c.form);
    EXPECT_EQ(BIG_count(img.data()), 3);
    // opts sets version 42 in every case, so the 0 shows that it stays out of an image without a
    // trailer.
    EXPECT_EQ(BIG_version(img.data()), c.options.trailer ? c.options.version : 0);

    // The header size plus 10 + 0 + 3000 member bytes must equal the image size, so padding
    // between members or surplus bytes at the end fail the test.
    size_t total = static_cast<size_t>(BIG_sizeofheader(img.data()));
    for (size_t i = 0; i < kMembers.size(); i++) {
        uint32_t off = 0, size = 0;
        // The search uses data/team.dat for data/Team.dat, while BIG_name below must still give
        // the name as written.
        std::string lower = kMembers[i].name;
        for (char &ch : lower) ch = static_cast<char>(std::tolower(ch));
        ASSERT_NE(BIG_locateentryz(img.data(), lower.c_str(), 0, &off, &size), nullptr) << lower;
        ASSERT_EQ(size, kMembers[i].data.size());
        // Fatal on failure, because the comparison after it reads img from off and would run past
        // the end.
        ASSERT_LE(off + size, img.size());
        EXPECT_TRUE(std::equal(kMembers[i].data.begin(), kMembers[i].data.end(), img.begin() + off));
        char name[BIG_NAMEMAX];
        EXPECT_STREQ(BIG_name(img.data(), static_cast<int32_t>(i), name), kMembers[i].name.c_str());
        total += size;
    }
    EXPECT_EQ(total, img.size());
    char past[BIG_NAMEMAX];
    EXPECT_EQ(BIG_name(img.data(), 3, past), nullptr);
}

BIGWRITEROPTIONS opts(BIGFORM form, int32_t digit, bool trailer) {
    BIGWRITEROPTIONS o;
    o.form = form;
    o.digit = digit;
    o.trailer = trailer;
    o.trailerletter = 'q';
    o.version = 42;
    o.trailervalue = 0x01020304;
    return o;
}

INSTANTIATE_TEST_SUITE_P(Forms, BigWriterForms,
                         testing::Values(Case{"compact", opts(BIGFORM_COMPACT, 0, false), 1},
                                         Case{"compactTrailer", opts(BIGFORM_COMPACT, 0, true), 1},
                                         Case{"bigf", opts(BIGFORM_BIGF, 0, false), 2},
                                         Case{"bigfTrailer", opts(BIGFORM_BIGF, 0, true), 2},
                                         Case{"big3", opts(BIGFORM_DIGIT, 3, false), 3},
                                         Case{"big6Trailer", opts(BIGFORM_DIGIT, 6, true), 3},
                                         Case{"big8", opts(BIGFORM_DIGIT, 8, false), 3}),
                         [](const testing::TestParamInfo<Case> &i) { return std::string(i.param.label); });

TEST(BigWriter, ExactBytesOfTheCompactForm) {
    std::vector<uint8_t> img;
    BIGWRITEROPTIONS o;
    o.form = BIGFORM_COMPACT;
    ASSERT_EQ(BIGWRITER_build({{"ab", {7, 8}}}, o, img), 1);
    // Directory: 6 + 3 + 3 + 3 = 15 bytes, so the u16 holds 11; member at 15.
    std::vector<uint8_t> want = {0xC0, 0xFB, 0, 11, 0, 1, 0, 0, 15, 0, 0, 2, 'a', 'b', 0, 7, 8};
    EXPECT_EQ(img, want);
    uint32_t value = 0;
    o.form = BIGFORM_DIGIT;
    o.digit = 4;
    o.trailer = true;
    o.trailerletter = 'Z';
    o.version = 7;
    o.trailervalue = 0xCAFEF00D;
    // img still holds the compact image here; the new one must replace it, not follow it.
    ASSERT_EQ(BIGWRITER_build({{"ab", {7, 8}}}, o, img), 1);
    EXPECT_EQ(std::memcmp(img.data(), "BIG4", 4), 0);
    EXPECT_EQ(std::string(img.begin() + 27, img.begin() + 31), "Z007");
    int32_t version = 0;
    EXPECT_EQ(BIG_debuginfo(img.data(), &version, &value), 8);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(value, 0xCAFEF00Du);
}

TEST(BigWriter, RefusesWhatTheFormCannotHold) {
    std::vector<uint8_t> img;
    BIGWRITEROPTIONS o;
    // The first two cases fail on the name: 256 characters, then a 0 inside it, kept by the
    // explicit length 3. Digits 0 and 9 are refused, though 8 passes above. A one-byte size ends
    // at 255, so 256 bytes do not fit, and the compact form's three-byte size ends at 2^24 - 1,
    // one short of the last member.
    struct {
        BIGFORM form;
        int32_t digit;
        std::vector<BIGMEMBER> members;
    } cases[] = {
        {BIGFORM_BIGF, 0, {{std::string(256, 'n'), {}}}},
        {BIGFORM_BIGF, 0, {{std::string("a\0b", 3), {}}}},
        {BIGFORM_DIGIT, 0, {{"a", {}}}},
        {BIGFORM_DIGIT, 9, {{"a", {}}}},
        // One-byte offsets cannot reach past the directory's 256th byte.
        {BIGFORM_DIGIT, 1, {{std::string(250, 'a'), {1}}}},
        {BIGFORM_DIGIT, 1, {{"a", std::vector<uint8_t>(256, 0)}}},
        {BIGFORM_COMPACT, 0, {{"a", std::vector<uint8_t>(1 << 24, 0)}}},
    };
    for (auto &c : cases) {
        o.form = c.form;
        o.digit = c.digit;
        // Starts non-empty, so the check below shows that a refusal clears what the caller passed.
        img = {1};
        EXPECT_EQ(BIGWRITER_build(c.members, o, img), 0);
        EXPECT_TRUE(img.empty());
    }
    o.form = BIGFORM_BIGF;
    o.trailer = true;
    // A digit is refused as the trailer letter, where q and Z pass above.
    o.trailerletter = '1';
    EXPECT_EQ(BIGWRITER_build(kMembers, o, img), 0);
}

// Aligned members start on multiples of the alignment and read back whole;
// an alignment that is not a power of two is refused.
TEST(BigWriter, AlignsMembersWhenAsked) {
    BIGWRITEROPTIONS o;
    o.align = 16;
    std::vector<uint8_t> img;
    ASSERT_EQ(BIGWRITER_build(kMembers, o, img), 1);
    for (int32_t i = 0; i < static_cast<int32_t>(kMembers.size()); ++i) {
        uint32_t offset = 0, size = 0;
        ASSERT_NE(BIG_locateentryz(img.data(), nullptr, i, &offset, &size), nullptr);
        EXPECT_EQ(offset % 16, 0u) << i;
        ASSERT_EQ(size, kMembers[static_cast<size_t>(i)].data.size());
        EXPECT_TRUE(std::equal(img.begin() + offset, img.begin() + offset + size, kMembers[static_cast<size_t>(i)].data.begin()));
    }
    // 8192 is a power of two, so its refusal shows an upper limit as well.
    for (int32_t bad : {0, 3, 8192}) {
        o.align = bad;
        EXPECT_EQ(BIGWRITER_build(kMembers, o, img), 0) << bad;
    }
}

TEST(BigWriter, SavesTheImage) {
    // A writable array, since mkstemp puts the chosen name over the X's. It also creates the file,
    // so the save has to write over an existing one.
    char path[] = "/tmp/bigwriterXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    BIGWRITEROPTIONS o;
    ASSERT_EQ(BIGWRITER_save(path, kMembers, o), 1);
    std::vector<uint8_t> want, got(4096);
    BIGWRITER_build(kMembers, o, want);
    FILE *f = fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    got.resize(fread(got.data(), 1, got.size(), f));
    fclose(f);
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::remove(path);
    EXPECT_EQ(got, want);
}

}  // namespace
