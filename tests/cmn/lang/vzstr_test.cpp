/*
 * Checks 16-bit string helpers against hand-written expectations: Shift-JIS and byte conversion,
 * in-place encoding, C-style string operations, number parsing and the keyboard table. Inputs
 * mostly come from wide() as zero-terminated vectors, and text() turns results back into
 * std::string for comparison. Several helpers return shared buffers, so their tests look at
 * pointers and at earlier results as well as at the new text. The keyboard tests serve a file
 * image from memory through a registered loader, which must be in place before load() builds the
 * table.
 */
#include "cmn/src/lang/vzstr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

// Going through unsigned char keeps bytes from 0x80 up positive, so 0xE9 widens to 0x00E9 and not
// 0xFFE9. The closing 0 is part of the vector: wide("") has one element.
std::vector<uint16_t> wide(const char *s) {
    std::vector<uint16_t> v;
    for (; *s; s++) v.push_back(static_cast<unsigned char>(*s));
    v.push_back(0);
    return v;
}

// Keeps only the low byte of each unit, so a wrong high byte doesn't show here; tests that care
// compare the units themselves.
std::string text(const uint16_t *s) {
    std::string out;
    for (; *s; s++) out += static_cast<char>(*s);
    return out;
}

struct SjisRow {
    int32_t c;
    uint16_t code;
};

class VzstrSjis : public testing::TestWithParam<SjisRow> {};

TEST_P(VzstrSjis, FullWidthCode) { EXPECT_EQ(VZSTR_ascii2sjis(GetParam().c), GetParam().code) << GetParam().c; }

// The rows take both ends of the letter runs: 'A' + 25 is 0x8260 + 25 = 0x8279, and 'a' + 25 is
// 0x8281 + 25 = 0x829A. Control characters, 127, bytes above ASCII and negative values give 0.
INSTANTIATE_TEST_SUITE_P(Table, VzstrSjis,
                         testing::Values(SjisRow{'A', 0x8260}, SjisRow{'Z', 0x8279}, SjisRow{'a', 0x8281},
                                         SjisRow{'z', 0x829A}, SjisRow{'0', 0x824F}, SjisRow{'5', 0x8254},
                                         SjisRow{' ', 0x8140}, SjisRow{'"', 0x8168}, SjisRow{'@', 0x8197},
                                         SjisRow{'\\', 0x818F}, SjisRow{'~', 0x8150}, SjisRow{'\t', 0},
                                         SjisRow{127, 0}, SjisRow{0xE9, 0}, SjisRow{-1, 0}));

TEST(Vzstr, Unicode2SjisSwapsBytes) {
    std::vector<uint16_t> in = {'A', 0x0135, '\t', 'z', 0};  // 0x0135 counts by its low byte '5'
    uint16_t out[8];
    // The filler shows where writing stopped: a slot that still holds 0x5A5A was not touched.
    std::fill(std::begin(out), std::end(out), 0x5A5A);
    VZSTR_unicode2sjis(in.data(), out, 3);
    // The code 0x8260 is stored as 0x6082, which puts the lead byte 0x82 first in memory on a
    // little-endian machine.
    EXPECT_EQ(out[0], 0x6082);
    EXPECT_EQ(out[1], 0x5482);
    EXPECT_EQ(out[2], 0);  // the tab has no code
    EXPECT_EQ(out[3], 0);  // max reached: the terminator
    EXPECT_EQ(out[4], 0x5A5A);
}

TEST(Vzstr, ByteConversions) {
    uint16_t out[8];
    std::fill(std::begin(out), std::end(out), 0x5A5A);
    VZSTR_ansii2unicode("\xE9tage", out, 3);  // max characters, then the terminator
    EXPECT_EQ(out[0], 0x00E9);
    EXPECT_EQ(text(out + 1), "ta");
    EXPECT_EQ(out[4], 0x5A5A);
    VZSTR_ansii2unicode("abc", out, 0);
    EXPECT_EQ(out[0], 0);
    VZSTR_ansii2unicode(nullptr, out, 5);
    EXPECT_EQ(out[0], 0);

    char bytes[8];
    std::vector<uint16_t> in = {0x0141, 'b', 0x20AC, 0};
    VZSTR_unicode2ansii(in.data(), bytes, 7);
    EXPECT_STREQ(bytes, "Ab\xAC");  // high bytes are lost
    VZSTR_unicode2ansii(in.data(), bytes, 1);
    EXPECT_STREQ(bytes, "A");
}

TEST(Vzstr, NineA2UCallsReuseTheFirstBuffer) {
    std::vector<uint16_t *> got;
    for (int i = 0; i < 9; i++) got.push_back(FESUB_A2U(std::string(1, static_cast<char>('a' + i)).c_str()));
    EXPECT_EQ(got[8], got[0]);
    // Starts at 1 because the ninth call has replaced "a" in the first buffer with "i". A count of
    // 1 for each pointer shows that the buffers are distinct.
    for (int i = 1; i < 8; i++) {
        EXPECT_EQ(std::count(got.begin(), got.begin() + 8, got[i]), 1);
        EXPECT_EQ(text(got[i]), std::string(1, static_cast<char>('a' + i)));  // still intact
    }
    EXPECT_EQ(text(got[0]), "i");
    // Handing out an empty buffer advances the same rotation.
    uint16_t *next = FESUB_getNextFreeBuffer();
    // Nine calls went once round the eight buffers and used the first again, so the second is
    // next; its "b" has been cleared.
    EXPECT_EQ(next, got[1]);
    EXPECT_EQ(next[0], 0);

    // A text longer than a buffer is cut to 255 characters.
    std::string longText(300, 'x');
    EXPECT_EQ(text(FESUB_A2U(longText.c_str())).size(), 255u);
}

// VZSTR_U2A has a buffer of its own: it never overwrites a live FESUB_A2U
// result, whatever the rotation.
TEST(Vzstr, U2AKeepsRotatingBuffersIntact) {
    strBufferCount = 0;
    uint16_t *kept = FESUB_A2U("keep me");
    // 699 characters exceed both the 255 of a rotating buffer and the 511 that VZSTR_U2A keeps, so
    // the cut is exercised too.
    std::vector<uint16_t> big(700, 'q');
    big.back() = 0;
    char *a = VZSTR_U2A(big.data());
    EXPECT_EQ(std::strlen(a), 511u);
    EXPECT_EQ(text(kept), "keep me");
    EXPECT_STREQ(VZSTR_U2A(wide("Hi").data()), "Hi");
}

TEST(Vzstr, EncodeAndUnencode) {
    // 0x3042 has a high byte of its own and passes through both ways. The 'C' is already encoded:
    // encoding leaves it at 0x0F43, and decoding makes it plain, so the round trip doesn't restore
    // this input.
    std::vector<uint16_t> s = {'A', 'B', 0x3042, 0x0F00 | 'C', 0};
    VZSTR_encodeUString(s.data());
    EXPECT_EQ(s, (std::vector<uint16_t>{0x0F41, 0x0F42, 0x3042, 0x0F43, 0}));
    VZSTR_unEncodeUString(s.data());
    EXPECT_EQ(s, (std::vector<uint16_t>{'A', 'B', 0x3042, 'C', 0}));

    // The N forms change only the first n characters and write no terminator.
    std::vector<uint16_t> t = wide("abcd");
    VZSTR_encodeUStringN(t.data(), 2);
    EXPECT_EQ(t, (std::vector<uint16_t>{0x0F61, 0x0F62, 'c', 'd', 0}));
    VZSTR_unEncodeUStringN(t.data(), 1);
    EXPECT_EQ(t, (std::vector<uint16_t>{'a', 0x0F62, 'c', 'd', 0}));

    // n above a rotating buffer's 255 characters is cut to it.
    std::vector<uint16_t> longText(400, 'x');
    longText.back() = 0;
    VZSTR_encodeUStringN(longText.data(), 1000);
    EXPECT_EQ(std::count(longText.begin(), longText.end(), 0x0F00 | 'x'), 255);
    EXPECT_EQ(longText[255], 'x');
    EXPECT_EQ(longText[399], 0);
}

TEST(Vzstr, StringOperations) {
    uint16_t buf[16];
    std::vector<uint16_t> abc = wide("abc"), de = wide("de");
    std::copy(abc.begin(), abc.end(), buf);
    // The last argument limits the whole result including its terminator, not the characters
    // added. At 5 there is no room for the 0, so the call returns null and leaves buf as it was; 6
    // is just enough.
    EXPECT_EQ(VZSTR_strncat(buf, de.data(), 5), nullptr);  // 3 + 2 reaches 5
    EXPECT_EQ(text(buf), "abc");
    EXPECT_EQ(VZSTR_strncat(buf, de.data(), 6), buf);
    EXPECT_EQ(text(buf), "abcde");
    EXPECT_EQ(text(VZSTR_strcat(buf, abc.data())), "abcdeabc");

    std::fill(std::begin(buf), std::end(buf), 0x5A5A);
    VZSTR_strncpy(buf, abc.data(), 5);
    // The short source is padded with zeros up to the count of 5, and the sixth slot stays
    // untouched.
    EXPECT_EQ(std::vector<uint16_t>(buf, buf + 6), (std::vector<uint16_t>{'a', 'b', 'c', 0, 0, 0x5A5A}));
    std::fill(std::begin(buf), std::end(buf), 0x5A5A);
    VZSTR_strncpy(buf, wide("abcdef").data(), 3);
    EXPECT_EQ(buf[2], 'c');
    EXPECT_EQ(buf[3], 0x5A5A);  // no terminator
    VZSTR_strncpy(buf, abc.data(), 0);
    EXPECT_EQ(buf[0], 'a');

    std::vector<uint16_t> s = wide("a.b.c");
    EXPECT_EQ(VZSTR_strrchr(s.data(), '.'), s.data() + 3);
    EXPECT_EQ(VZSTR_strrchr(s.data(), 'z'), nullptr);
    EXPECT_EQ(text(VZSTR_strrev(s.data())), "c.b.a");
    std::vector<uint16_t> empty = wide("");
    EXPECT_EQ(text(VZSTR_strrev(empty.data())), "");
}

// A prefix picks the base in either case shown: 0x, 0B and 0o. A leading zero alone doesn't mean
// octal, so "012" is 12. Parsing stops at the first character that is no digit of the base, as
// with the 'Z' after 0x1f.
TEST(Vzstr, AtolBases) {
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("123").data()), 123);
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("-42x").data()), -42);
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("0x1fZ").data()), 31);
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("0B101").data()), 5);
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("0o17").data()), 15);
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("012").data()), 12);
    EXPECT_EQ(FESUB_VZCHAR_atol(wide("").data()), 0);
}

// The keyboard map file, loaded through the resource placeholder's loader
// slot 1 into a block of exactly the file's size.
std::vector<uint16_t> keyboardFile;
int32_t keyboardLoads;

// Any other file name fails, so asking for the wrong file shows up as a table of question marks.
// No terminator is appended, so the reader can't count on a zero to find the end.
void *loadKeyboard(const char *name, uint32_t flags) {
    keyboardLoads++;
    if (std::strcmp(name, "engkdb.txt") != 0) return nullptr;
    int32_t bytes = static_cast<int32_t>(keyboardFile.size() * 2);
    void *block = MEM_alloc("kbd", bytes, flags);
    if (block) std::memcpy(block, keyboardFile.data(), static_cast<size_t>(bytes));
    return block;
}

class VzstrKeyboard : public testing::Test {
protected:
    // The memory heap has to exist before the loader runs, since loadKeyboard allocates its block
    // from it.
    void SetUp() override {
        TESTRAM_init();
        FERES_setPath(0, "");
        FERES_setLoadfunc(1, loadKeyboard);
        keyboardLoads = 0;
    }
    void TearDown() override { FERES_setLoadfunc(1, nullptr); }
    // Expects exactly one loader call since the counter was last cleared, so a test that calls
    // load() again must set keyboardLoads to 0 first.
    void load(const std::u16string &s) {
        keyboardFile.assign(s.begin(), s.end());
        int32_t freeBefore = MEM_totalunused(0);
        VZSTR_initVKeyConversionTables(0);
        EXPECT_EQ(keyboardLoads, 1);
        EXPECT_EQ(MEM_totalunused(0), freeBefore);  // the file is freed again
    }
};

TEST_F(VzstrKeyboard, MapUntilEnd) {
    // Each row tries one rule: a byte order mark in front, a code above 255, a row with a single
    // tab, a leading zero read as decimal (0233 is 233), a code below 32, and a row after END.
    load(u"\uFEFF65\t\tA\r\n300\t\tX\r\n49\t\t1\r\n67\tC\r\n0233\t\t\u00E9\r\n20\t\tT\r\nEND\r\n66\t\tB\r\n");
    EXPECT_EQ(VZSTR_scodeTOUnicode(65), 'A');
    EXPECT_EQ(VZSTR_scodeTOUnicode(49), '1');
    EXPECT_EQ(VZSTR_scodeTOUnicode(233), 0x00E9);
    EXPECT_EQ(VZSTR_scodeTOUnicode(66), '?');  // after "END"
    EXPECT_EQ(VZSTR_scodeTOUnicode(67), '?');  // one tab only
    // 300 cut to a byte would be 300 - 256 = 44, so this entry would hold 'X' if the code wrapped.
    EXPECT_EQ(VZSTR_scodeTOUnicode(44), '?');  // not listed; 300 is ignored, not wrapped
    EXPECT_EQ(VZSTR_scodeTOUnicode(300), 0);
    EXPECT_EQ(VZSTR_scodeTOUnicode(20), 0);    // below 32
    // The table did take the row for 20; it is the lookup that returns 0 below 32.
    EXPECT_EQ(scTOUincode[20], 'T');
    for (int32_t c = 32; c < 256; c++) {
        if (c != 65 && c != 49 && c != 233) {
            EXPECT_EQ(VZSTR_scodeTOUnicode(c), '?') << c;
        }
    }
}

// Without "END" the scan stops at the end of the file, also inside a line.
TEST_F(VzstrKeyboard, MapWithoutEndStopsAtTheFileEnd) {
    load(u"65\t\tA\r\n66\t\tB");
    EXPECT_EQ(VZSTR_scodeTOUnicode(65), 'A');
    EXPECT_EQ(VZSTR_scodeTOUnicode(66), 'B');
    keyboardLoads = 0;
    // The last row ends before its character. The 'B' from the previous load must be gone as well,
    // so each build starts from a cleared table.
    load(u"65\t\tA\r\n66\t\t");
    EXPECT_EQ(VZSTR_scodeTOUnicode(66), '?');
    keyboardLoads = 0;
    load(u"70\t\tF\r\nEN");
    EXPECT_EQ(VZSTR_scodeTOUnicode(70), 'F');
}

TEST_F(VzstrKeyboard, MissingMapLeavesQuestionMarks) {
    FERES_setLoadfunc(1, nullptr);
    // A stale entry, to prove that the table is reset even when no file can be loaded.
    scTOUincode[65] = 'A';
    VZSTR_initVKeyConversionTables(2);
    EXPECT_EQ(VZSTR_scodeTOUnicode(65), '?');
}

}  // namespace
