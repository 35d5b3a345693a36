/*
 * Loads a language's string file through a fake loader and checks what callers get back for
 * present, empty and missing strings. The helpers build small ".loc" images in memory, and the
 * fixture files them under the names that LANGUAGE_SetLanguage asks for. Each load is logged, so
 * tests can tell a skipped load from a repeated one, and free memory is compared to show that
 * files are given back. Dates, currency and the name tables are checked without any string file.
 */
#include "cmn/src/lang/language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/ramclass.h"

namespace {

// Shared with the loader and kept between tests, so the fixture empties both before use.
auto &files = FAKELOADER_files();
auto &loads = FAKELOADER_loads();

// Writes the low n bytes of v, lowest first. The buffer must already reach at + n.
void put(std::vector<uint8_t> &b, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A one-block ".loc" image without index: string n has id n.
std::vector<uint8_t> locImage(const std::vector<std::string> &strings) {
    // The image is a 20-byte file head, a 16-byte block head, and one 4-byte offset per string,
    // with the text appended behind them.
    std::vector<uint8_t> b(20 + 16 + 4 * strings.size());
    put(b, 12, 1, 2);
    put(b, 16, 20, 4);
    put(b, 20 + 12, static_cast<uint32_t>(strings.size()), 4);
    for (size_t s = 0; s < strings.size(); s++) {
        // Offsets count from the block, which starts at byte 20. With three strings the text
        // begins at byte 48, so the first offset is 28; "Play" with its terminator takes 10 bytes
        // and the next offset is 38.
        put(b, 20 + 16 + 4 * s, static_cast<uint32_t>(b.size() - 20), 4);
        for (unsigned char c : strings[s]) {
            b.push_back(c);
            b.push_back(0);
        }
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

// Narrows each unit to a char, which keeps only plain ASCII intact; that covers the strings
// compared here.
std::string text(const uint16_t *s) {
    std::string out;
    for (; *s; s++) out += static_cast<char>(*s);
    return out;
}

// Offers an English and a French file, each with text for ids 0 and 2 and an empty string for id
// 1. LANGUAGE_Init runs last and loads no strings, so a test begins without a language.
class Language : public testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        files.clear();
        loads.clear();
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setPath(0, "art\\");
        FERES_setPath(1, "fe\\");
        FEENGINE_setIngame(0);
        OPTIONS_init();
        files["fe\\eng.loc"] = locImage({"Play", "", "Options"});
        files["fe\\fre.loc"] = locImage({"Jouer", "", "Options"});
        LANGUAGE_Init();
    }
    void TearDown() override {
        LANGUAGE_Purge();
        FERES_setLoadfunc(1, nullptr);
    }
    // Counts string files only, because the keyboard map goes through the same loader and log.
    int32_t locLoads() const {
        int32_t n = 0;
        for (auto &l : loads) n += l.first.find(".loc") != std::string::npos;
        return n;
    }
};

// The answer depends on the state in turn: "no data" without a file, the bare number when ids are
// shown, the text when present, and otherwise a message naming the id.
TEST_F(Language, GetStringInEachCase) {
    EXPECT_EQ(text(LANGUAGE_getString(0)), "no data");
    LANGUAGE_SetLanguage(2);
    EXPECT_EQ(text(LANGUAGE_getString(0)), "Jouer");
    // A present string points into the loaded file.
    const uint8_t *file = static_cast<uint8_t *>(LANGUAGE_getCurrentStringFile());
    const uint8_t *s = reinterpret_cast<const uint8_t *>(LANGUAGE_getString(2));
    // The pointer leads into the loaded image itself, so it is valid only as long as that language
    // stays loaded.
    EXPECT_TRUE(s > file && s < file + files["fe\\fre.loc"].size());
    EXPECT_EQ(text(LANGUAGE_getString(1)), "id 1: NO TEXT");    // empty
    EXPECT_EQ(text(LANGUAGE_getString(3)), "id 3: NO TEXT");    // missing
    // The smallest 32-bit number, written as a subtraction because its positive part does not fit
    // an int.
    EXPECT_EQ(text(LANGUAGE_getString(-2147483647 - 1)), "id -2147483648: NO TEXT");
    LANGUAGE_showStringIDs(1);
    EXPECT_EQ(LANGUAGE_getshowStringIDs(), 1);
    // Id 4242 is not in the file, yet its number is shown without the missing-text message.
    EXPECT_EQ(text(LANGUAGE_getString(4242)), "4242");
    LANGUAGE_showStringIDs(2);  // only exactly 1 shows ids
    EXPECT_EQ(text(LANGUAGE_getString(0)), "Jouer");
}

// Choosing a language loads its strings, then the keyboard map, and records the choice in the
// options. Repeating the same index does nothing.
TEST_F(Language, SetLanguageLoadsOnceAndRecords) {
    LANGUAGE_SetLanguage(2);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].first, "fe\\fre.loc");
    EXPECT_EQ(loads[0].second, FERES_getPermMemClass() | 0x100u);
    EXPECT_EQ(loads[1].first, "art\\engkdb.txt");  // the keyboard map
    EXPECT_EQ(loads[1].second, 0u);
    EXPECT_EQ(LANGUAGE_GetLoadedLanguageID(), 2);
    EXPECT_EQ(OPTIONS_getLocalDefaultLanguage(), 2);

    LANGUAGE_SetLanguage(2);  // already loaded: nothing at all
    EXPECT_EQ(loads.size(), 2u);

    // Inside a match the keyboard table is not rebuilt.
    FEENGINE_setIngame(1);
    LANGUAGE_SetLanguage(0);
    // One more load than before: the string file alone.
    EXPECT_EQ(loads.size(), 3u);
    EXPECT_EQ(text(LANGUAGE_getString(0)), "Play");
    // The check for an already loaded language goes by index, not by file name, so English is
    // loaded again for index 1.
    LANGUAGE_SetLanguage(1);  // another index with the same file: reloaded
    EXPECT_EQ(locLoads(), 3);

    LANGUAGE_SetLanguage(14);  // unknown languages are ignored
    LANGUAGE_SetLanguage(-1);
    EXPECT_EQ(LANGUAGE_GetLoadedLanguageID(), 1);
    EXPECT_EQ(locLoads(), 3);
}

// Comparing free memory with the value before the first load shows that a purge and a refused file
// both give back all that they took.
TEST_F(Language, PurgeAndFailedLoadsLeaveNoFile) {
    int32_t freeBefore = MEM_totalunused(0);
    LANGUAGE_SetLanguage(2);
    EXPECT_LT(MEM_totalunused(0), freeBefore);
    EXPECT_EQ(LANGUAGE_Purge(), 1);
    EXPECT_EQ(MEM_totalunused(0), freeBefore);
    EXPECT_EQ(LANGUAGE_GetLoadedLanguageID(), -1);
    EXPECT_EQ(LANGUAGE_getCurrentStringFile(), nullptr);
    EXPECT_EQ(text(LANGUAGE_getString(0)), "no data");

    LANGUAGE_SetLanguage(3);  // no "ger.loc"
    // The index is recorded even though no file was found, so the loaded id alone does not prove
    // that strings are present.
    EXPECT_EQ(LANGUAGE_GetLoadedLanguageID(), 3);
    EXPECT_EQ(text(LANGUAGE_getString(0)), "no data");

    // A file whose offsets leave it is refused and freed.
    std::vector<uint8_t> bad = locImage({"Spiel"});
    // Byte 36 holds the first string's offset. 0x10000 points far past the end of this small
    // image.
    put(bad, 20 + 16, 0x10000, 4);
    files["fe\\ita.loc"] = bad;
    LANGUAGE_SetLanguage(4);
    EXPECT_EQ(LANGUAGE_getCurrentStringFile(), nullptr);
    EXPECT_EQ(text(LANGUAGE_getString(0)), "no data");
    EXPECT_EQ(MEM_totalunused(0), freeBefore);
}

// The two tables are separate: language 13 has its own string file, "dbg.loc", but shares the
// extension "eng". Index 14 is the first past the end and gives null.
TEST_F(Language, TablesOfNamesAndExtensions) {
    EXPECT_STREQ(localeNames[0], "eng.loc");
    EXPECT_STREQ(localeNames[1], "eng.loc");
    EXPECT_STREQ(localeNames[8], "brp.loc");
    EXPECT_STREQ(localeNames[13], "dbg.loc");
    EXPECT_STREQ(LANGUAGE_GetLangExtension(13), "eng");
    EXPECT_STREQ(LANGUAGE_GetLangExtension(9), "grk");
    EXPECT_EQ(LANGUAGE_GetLangExtension(14), nullptr);
}

struct DateRow {
    int32_t language;
    const char *expected;
};

// Runs once for each row, covering month first, day first with slashes, day first with dots, and
// year first.
class LanguageDate : public testing::TestWithParam<DateRow> {};

TEST_P(LanguageDate, FormatsByTextLanguage) {
    OPTIONS_init();
    OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), GetParam().language);
    // Prefilled so that language 13, which writes nothing, can be told from one that writes an
    // empty string.
    uint16_t out[32] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd', 0};
    // The arguments are day, month, year; 25 cannot be a month, so a swapped order would show in
    // the text.
    LANGUAGE_formatDate(out, 25, 12, 2002);
    EXPECT_EQ(text(out), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageDate,
                         testing::Values(DateRow{0, "12/25/2002"}, DateRow{1, "12/25/2002"}, DateRow{2, "25/12/2002"},
                                         DateRow{10, "25/12/2002"}, DateRow{3, "25.12.2002"},
                                         DateRow{11, "2002/12/25"}, DateRow{12, "2002/12/25"},
                                         DateRow{13, "untouched"}));

// Amounts are multiplied by a rate per language, and languages without one, such as 13 and -1,
// return the amount unchanged. The expected products use float factors, so exact equality holds
// only if the function also works in single precision.
TEST(LanguageCurrency, SinglePrecisionProducts) {
    EXPECT_EQ(LANGUAGE_localizeCurrency(6, 100.0f), 1481.0f);
    EXPECT_EQ(LANGUAGE_localizeCurrency(13, 100.0f), 100.0f);
    EXPECT_EQ(LANGUAGE_localizeCurrency(-1, 100.0f), 100.0f);
    EXPECT_EQ(LANGUAGE_localizeCurrency(9, 2.0f), 2.0f * 509.554f);
    EXPECT_EQ(LANGUAGE_localizeCurrency(11, 1000000.0f), 1000000.0f * 0.000187f);
}

}  // namespace
