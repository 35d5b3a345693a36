// The layout writer: the header and tag stream it writes, string offsets,
// and what it refuses.
#include "tools/lib/blywriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Assembles the value low byte first, so the checks don't depend on the host's byte order. It has
// no bounds check: at + 3 must lie inside b.
uint32_t u32(const std::vector<uint8_t> &b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(BlyWriter, WritesHeaderStreamDataAndStrings) {
    BLYFILE f;
    f.artDir = "title";
    f.edition = 0x0203;
    f.records = {BLY_object(2), BLY_prop(18, {BLY_id("PLAY")}), BLY_inline("ab"), BLY_text(9, "b.ssh", {7})};
    std::vector<uint8_t> b;
    ASSERT_EQ(BLYWRITER_build(f, b), 1);
    EXPECT_EQ(u32(b, 4), 1u);
    EXPECT_EQ(b[14], 0x03);
    EXPECT_EQ(b[15], 0x02);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.data() + 16)), "title");
    const std::vector<uint8_t> stream = {19, 1, 18, 1, 252, 'a', 'b', 253, 9, 2, 255};
    // Each record gives its tag, then how many 32-bit words it owns in the data block: 19 has one
    // (the 2), 18 has one (the id), 9 has two (string offset, then 7). Inline text sits in the
    // stream itself between 252 and 253 and takes no data words; 255 ends the stream.
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), b.begin() + 32));
    const uint32_t data = u32(b, 8);
    EXPECT_EQ(data % 4, 0u);
    EXPECT_EQ(u32(b, data), 2u);
    EXPECT_EQ(u32(b, data + 4), BLY_id("PLAY"));
    const uint32_t text = u32(b, data + 8);
    EXPECT_EQ(u32(b, data + 12), 7u);
    EXPECT_STREQ(reinterpret_cast<const char *>(b.data() + text), "b.ssh");
    EXPECT_EQ(BLY_id("AB"), 0x41420000u);
}

TEST(BlyWriter, RefusesWhatTheFormatCannotHold) {
    std::vector<BLYFILE> cases(5);
    cases[0].artDir = std::string(17, 'a');
    cases[1].records = {BLY_prop(7, std::vector<uint32_t>(128, 0))};
    cases[2].objectCount = 0x10000;
    // 0xFD is 253, the byte that closes inline text in the stream.
    cases[3].records = {BLY_inline(std::string("a\xFD", 2))};
    cases[4].records = {BLY_text(9, std::string("a\0b", 3))};
    for (const BLYFILE &f : cases) {
        // Starts non-empty, so the check below proves that a refusal clears the output.
        std::vector<uint8_t> b = {1};
        EXPECT_EQ(BLYWRITER_build(f, b), 0);
        EXPECT_TRUE(b.empty());
    }
    BLYFILE sixteen;
    sixteen.artDir = std::string(16, 'd');  // the whole field, no NUL
    std::vector<uint8_t> b;
    EXPECT_EQ(BLYWRITER_build(sixteen, b), 1);
}

}  // namespace
