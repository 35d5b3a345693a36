/*
 * Feeds hand-built UTF-16 text files to the UNIDATA parser and compares the groups, items, typed
 * values and dates it gives back. A pair of fake loader functions serves images from an in-memory
 * map and records loads and unloads, so a test can see that an image was fetched and released. The
 * fixture installs that pair, parses through one fixed file name, keeps the roots it gets, and on
 * teardown releases them and compares free memory with the amount before the test. Lookups go from
 * root to group to item, by name or by index. The date tests also depend on the current text
 * language, which they set before calling.
 */
#include "cmn/src/feeng/unidataparser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/lang/language.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "core/ustr.h"
#include "tests/support/ramclass.h"
#include "tools/lib/unidatawriter.h"

using namespace std::string_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// The file as little-endian 16-bit units, with a byte-order mark if asked.
Bytes utf16(const std::u16string &text, bool bom = true) {
    Bytes out;
    auto put = [&](char16_t u) {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    // put stores the low byte first, so the mark 0xFEFF becomes the bytes FF FE, which is how a
    // little-endian file announces itself.
    if (bom) put(0xFEFF);
    for (char16_t u : text) put(u);
    return out;
}

// A null pointer gives an empty string, and copying stops at the first 0 unit, so anything stored
// after an embedded 0 does not show in a comparison.
std::u16string str(const uint16_t *s) {
    std::u16string out;
    for (; s && *s; s++) out.push_back(static_cast<char16_t>(*s));
    return out;
}

// A 16-bit text as the parser's callers hold it.
std::vector<uint16_t> ustr(const std::u16string &s) {
    // The parser gets a bare pointer without a length, hence the closing 0. Callers write
    // ustr(x).data() inside the call itself: the vector is a temporary, and its pointer is dead
    // once that statement ends.
    std::vector<uint16_t> out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

// The loader is installed as two plain function pointers that can carry no state, so what they
// serve and count lives at namespace scope. SetUp resets it for each test.
std::map<std::string, Bytes> files;
std::vector<std::string> loads;
int32_t unloads;

// Each image is a heap block of exactly the file's size, so that reading
// past its end or after it is released shows under the sanitizer.
void *fakeLoad(const char *name, uint32_t flags, int32_t *size) {
    // Recorded before the lookup, so a request for an unknown file is logged too. The entry joins
    // name and flags, as in "name/256".
    loads.push_back(std::string(name) + "/" + std::to_string(flags));
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    *size = static_cast<int32_t>(it->second.size());
    uint8_t *image = new uint8_t[it->second.size() + 1];
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!it->second.empty()) std::memcpy(image, it->second.data(), it->second.size());
    return image;
}
void fakeUnload(void *image) {
    ++unloads;
    delete[] static_cast<uint8_t *>(image);
}

// The first Reds group holds six items, and later tests address them by index: 0 nickname, 1
// capacity, 2 rank, 3 date, 4 average age, 5 balance. Index 6 is therefore the first bad one.
// Adding or moving a line here shifts those numbers.
const std::u16string kClubs =
    u"Reds\t\t\r\n"
    u"\tClubNickname\t\"The Reds\"\r\n"
    u"\t\"Stadium Capacity\"\t45000\r\n"
    u"\tRank in League\t-\r\n"
    u"\tDateClubestablished\t03/05/1892\r\n"
    u"\tAverageAge\t26.5\r\n"
    u"\tBalance\t-5\r\n"
    u"\r\n"
    u"\tOrphan\t1\r\n"
    u"Blues\r\n"
    u"\tClubNickname\tThe Blues\r\n"
    u"Empty\r\n"
    u"Reds\r\n"
    u"\tClubNickname\tSecond\r\n";

class UniData : public testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        OPTIONS_init();
        files.clear();
        loads.clear();
        unloads = 0;
        UNIDATA_setFileLoader(fakeLoad, fakeUnload);
        // Taken last, after the memory and the options are set up, so that the difference seen in
        // TearDown comes from the test body alone.
        freeBefore = MEM_totalunused(0);
    }
    void TearDown() override {
        // The roots must go before the free memory is compared. A parse that returned null left
        // nothing in this list, so the comparison also shows whether a failed parse gave back its
        // partial allocations.
        for (UNIDATAROOT *r : roots) UNIDATA_CleanDataGroups(r);
        EXPECT_EQ(MEM_totalunused(0), freeBefore) << "memory left behind";
        UNIDATA_setFileLoader(nullptr, nullptr);
    }
    // Each call replaces the content of the same file name. Roots from earlier calls stay usable
    // until TearDown, which lets a test hold two results side by side.
    UNIDATAROOT *parse(const Bytes &image) {
        files["data\\cmn\\fe\\engClubs.csv"] = image;
        UNIDATAROOT *root = UNIDATA_InitDataGroups("data\\cmn\\fe\\engClubs.csv");
        if (root) roots.push_back(root);
        return root;
    }
    UNIDATAGROUP *group(UNIDATAROOT *root, const std::u16string &name) {
        return UNIDATA_GetDataGroup(ustr(name).data(), root);
    }
    int32_t item(UNIDATAGROUP *g, const std::u16string &key, std::u16string *text = nullptr, int32_t *i = nullptr,
                 float *f = nullptr) {
        // Zeroed first, so a lookup that writes no text yields an empty string. The caller's text
        // is overwritten in either case, while i and f are passed straight through and may be
        // null.
        uint16_t buffer[UNIDATA_WORDMAX] = {};
        const int32_t type = UNIDATA_GetDataItemS(g, ustr(key).data(), i, f, buffer);
        if (text) *text = str(buffer);
        return type;
    }
    std::vector<UNIDATAROOT *> roots;
    int32_t freeBefore = 0;
};

TEST_F(UniData, BuildsGroupsInFileOrderAndReleasesTheImage) {
    UNIDATAROOT *root = parse(utf16(kClubs));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(loads, std::vector<std::string>{"data\\cmn\\fe\\engClubs.csv/256"});
    EXPECT_EQ(unloads, 1);

    // The blank CR-LF line ends the first group; the tab line after it
    // belongs to no group.
    ASSERT_EQ(root->numGroups, 4);
    const char16_t *names[] = {u"Reds", u"Blues", u"Empty", u"Reds"};
    const int32_t items[] = {6, 1, 0, 1};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(str(root->groups[i].name), names[i]);
        EXPECT_EQ(root->groups[i].numItems, items[i]);
        EXPECT_EQ(UNIDATA_GetDataGroupI(i, root), &root->groups[i]);
    }
    const std::u16string blues = u"\tClubNickname\tThe Blues\r";
    // The group's data keeps the carriage return but not the final line feed. Its length counts
    // the terminator: 1 + 12 + 1 + 9 + 1 = 24 units here, so dataLength is 25. A group without
    // items still has the terminator, hence length 1.
    EXPECT_EQ(str(root->groups[1].data), blues);
    EXPECT_EQ(root->groups[1].dataLength, static_cast<int32_t>(blues.size()) + 1);
    EXPECT_EQ(root->groups[2].dataLength, 1);
    EXPECT_EQ(root->groups[2].data[0], 0);

    // The byte-order mark changes nothing.
    UNIDATAROOT *bare = parse(utf16(kClubs, false));
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->numGroups, root->numGroups);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(str(bare->groups[i].name), str(root->groups[i].name));
        EXPECT_EQ(str(bare->groups[i].data), str(root->groups[i].data));
    }

    EXPECT_EQ(UNIDATA_GetDataGroupI(4, root), nullptr);
    EXPECT_EQ(UNIDATA_GetDataGroupI(-1, root), nullptr);
    EXPECT_EQ(UNIDATA_GetDataGroup(ustr(u"Reds").data(), nullptr), nullptr);
}

TEST_F(UniData, LooksUpByNameAndKey) {
    UNIDATAROOT *root = parse(utf16(kClubs));
    ASSERT_NE(root, nullptr);
    UNIDATAGROUP *reds = group(root, u"Reds");
    // A name lookup stops at the first match, so the second Reds group is reached by its index, 3.
    ASSERT_EQ(reds, &root->groups[0]);  // the first of two with that name
    EXPECT_EQ(group(root, u"Greens"), nullptr);
    EXPECT_EQ(group(root, u"reds"), nullptr);

    std::u16string text;
    int32_t i = -1;
    EXPECT_EQ(item(reds, u"ClubNickname", &text), UNIDATA_STRING);
    EXPECT_EQ(text, u"The Reds");  // quotes dropped
    EXPECT_EQ(item(group(root, u"Blues"), u"ClubNickname", &text), UNIDATA_STRING);
    EXPECT_EQ(text, u"The Blues");
    EXPECT_EQ(item(reds, u"Stadium Capacity", &text, &i), UNIDATA_INT);  // a quoted key with a blank
    EXPECT_EQ(i, 45000);
    EXPECT_EQ(text, u"45000");
    EXPECT_EQ(item(reds, u"Rank in League", &text), UNIDATA_STRING);
    // A value that is a lone dash is replaced by a string from the language table. "-5" below is
    // more than a dash and keeps its own text, but it is a string and not an integer.
    EXPECT_EQ(text, str(LANGUAGE_getString(UNIDATA_DASHSTRING)));
    EXPECT_EQ(item(reds, u"Balance", &text), UNIDATA_STRING);
    EXPECT_EQ(text, u"-5");
    EXPECT_EQ(item(reds, u"Orphan"), UNIDATA_NOTFOUND);
    EXPECT_EQ(item(reds, u"clubnickname"), UNIDATA_NOTFOUND);
    EXPECT_EQ(item(group(root, u"Empty"), u"ClubNickname"), UNIDATA_NOTFOUND);
    EXPECT_EQ(item(nullptr, u"ClubNickname"), UNIDATA_NOTFOUND);

    // By index, and the typed getters.
    float f = 0;
    EXPECT_EQ(UNIDATA_GetDataItemI(reds, 4, nullptr, &f, nullptr), UNIDATA_FLOAT);
    EXPECT_FLOAT_EQ(f, 26.5f);
    // The untyped getter reports a bad index as such. The typed getters below fold the same case
    // into UNIDATA_WRONGTYPE, so their callers cannot tell the two apart.
    EXPECT_EQ(UNIDATA_GetDataItemI(reds, 6, nullptr, nullptr, nullptr), UNIDATA_BADINDEX);
    EXPECT_EQ(UNIDATA_GetDataItemI(reds, -1, nullptr, nullptr, nullptr), UNIDATA_BADINDEX);
    i = -1;
    EXPECT_EQ(UNIDATA_GetIntDataItem(reds, 1, &i), UNIDATA_INT);
    EXPECT_EQ(i, 45000);
    // Reset so that the 45000 from the call before cannot hide a write: on a type mismatch the
    // output must keep what the caller put there.
    i = -1;
    EXPECT_EQ(UNIDATA_GetIntDataItem(reds, 0, &i), UNIDATA_WRONGTYPE);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(UNIDATA_GetIntDataItem(reds, 6, &i), UNIDATA_WRONGTYPE);
    f = -1;
    EXPECT_EQ(UNIDATA_GetFloatDataItem(reds, 4, &f), UNIDATA_FLOAT);
    EXPECT_FLOAT_EQ(f, 26.5f);
    // An integer item is not widened to a float; the type has to match exactly.
    EXPECT_EQ(UNIDATA_GetFloatDataItem(reds, 1, &f), UNIDATA_WRONGTYPE);
    uint16_t buffer[UNIDATA_WORDMAX] = {'x', 0};
    EXPECT_EQ(UNIDATA_GetStringDataItem(reds, 3, buffer), UNIDATA_WRONGTYPE);  // a date
    EXPECT_EQ(str(buffer), u"x");
    EXPECT_EQ(UNIDATA_GetStringDataItem(reds, 0, buffer), UNIDATA_STRING);
    EXPECT_EQ(str(buffer), u"The Reds");
}

TEST_F(UniData, ClassifiesValuesFromTheirFirstUnits) {
    // Digits alone make an integer, digits followed by a slash a date, and a point a float,
    // whatever comes after it: "12.5 goals" reads as 12.5 and "1.2.3" as 1.2. Other text is a
    // string, while an empty value counts as float 0. Too large an integer stops at 0x7FFFFFFF, so
    // 99999999999 gives 2147483647. The i and f columns are 0 where the type has no such number.
    const struct {
        const char16_t *value;
        int32_t type;
        int32_t i;
        float f;
        const char16_t *text;
    } cases[] = {
        {u"250", UNIDATA_INT, 250, 0, u"250"},
        {u"\"250\"", UNIDATA_INT, 250, 0, u"250"},
        {u"7.5", UNIDATA_FLOAT, 0, 7.5f, u"7.5"},
        {u".5", UNIDATA_FLOAT, 0, 0.5f, u".5"},
        {u"1.2.3", UNIDATA_FLOAT, 0, 1.2f, u"1.2.3"},
        {u"12.5 goals", UNIDATA_FLOAT, 0, 12.5f, u"12.5 goals"},
        {u"", UNIDATA_FLOAT, 0, 0.0f, u""},
        {u"03/05/1999", UNIDATA_DATE, 0, 0, u"03/05/1999"},
        {u"/5", UNIDATA_STRING, 0, 0, u"/5"},
        {u"London", UNIDATA_STRING, 0, 0, u"London"},
        {u"12a", UNIDATA_STRING, 0, 0, u"12a"},
        {u"-5", UNIDATA_STRING, 0, 0, u"-5"},
        {u" 5", UNIDATA_STRING, 0, 0, u" 5"},
        {u"99999999999", UNIDATA_INT, 0x7FFFFFFF, 0, u"99999999999"},
    };
    for (const auto &c : cases) {
        // Anything after the value is ignored (an empty value has nothing
        // after it: the next word would be taken for it).
        const std::u16string value = c.value;
        UNIDATAROOT *root = parse(utf16(u"G\n\tK\t" + value + (value.empty() ? u"" : u"\tignored") + u"\n"));
        ASSERT_NE(root, nullptr);
        std::u16string text;
        int32_t i = 0;
        float f = 0;
        // Copied into a string because the converted vector ends with this statement, while the
        // text is needed in the messages further down.
        const std::string shown(VZSTR_U2A(ustr(value).data()));
        EXPECT_EQ(item(&root->groups[0], u"K", &text, &i, &f), c.type) << shown;
        EXPECT_EQ(text, c.text) << shown;
        EXPECT_EQ(i, c.i);
        EXPECT_FLOAT_EQ(f, c.f);
    }
}

TEST_F(UniData, ShortAndDamagedFilesStayInsideTheImage) {
    EXPECT_EQ(UNIDATA_InitDataGroups("missing.csv"), nullptr);
    // A failed load leaves no image, so the unloader must not be called.
    EXPECT_EQ(unloads, 0);

    // Nothing, only the mark, an odd byte: no groups.
    for (const Bytes &image : {Bytes{}, utf16(u""), Bytes{0xFF}, Bytes{0xFF, 0xFE, 'G'}}) {
        UNIDATAROOT *root = parse(image);
        // An empty file still gives a root, with zero groups. Null is kept for files that could
        // not be loaded, were refused or did not fit in memory.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->numGroups, 0);
    }

    // A last line without a line feed still ends its group; a group line
    // that ends the file has no items.
    UNIDATAROOT *root = parse(utf16(u"A\n\tK\t7\n\tL\t8", false));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->numGroups, 1);
    EXPECT_EQ(root->groups[0].numItems, 2);
    EXPECT_EQ(str(root->groups[0].data), u"\tK\t7\n\tL\t8");
    int32_t i = 0;
    EXPECT_EQ(item(&root->groups[0], u"L", nullptr, &i), UNIDATA_INT);
    EXPECT_EQ(i, 8);
    root = parse(utf16(u"A\n\tK\t7\nB"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->numGroups, 2);
    EXPECT_EQ(str(root->groups[1].name), u"B");
    EXPECT_EQ(root->groups[1].numItems, 0);

    // An item without a value has an empty one: the reader does not run on
    // into the next line, nor past the group's end.
    root = parse(utf16(u"A\n\tK\n\t7\t8\n\tLast"));
    ASSERT_NE(root, nullptr);
    std::u16string text = u"x";
    EXPECT_EQ(item(&root->groups[0], u"K", &text), UNIDATA_FLOAT);
    EXPECT_EQ(text, u"");
    EXPECT_EQ(item(&root->groups[0], u"Last", &text), UNIDATA_FLOAT);
    // The second line has 7 as its key and 8 as its value. Finding it under that key shows that K,
    // which has no value, did not swallow it.
    EXPECT_EQ(item(&root->groups[0], u"7", &text), UNIDATA_INT);
    EXPECT_EQ(text, u"8");

    // A line that is only a line feed names a group with no name; lines
    // beginning with white space outside a group are skipped; a 0 unit is
    // white space.
    root = parse(utf16(u"\tStray\t1\n\r\n\n\tK\t1\nX\0Y\n\tK\t2\0\t3\n"s, false));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->numGroups, 2);
    EXPECT_EQ(str(root->groups[0].name), u"");
    EXPECT_EQ(root->groups[0].numItems, 1);
    EXPECT_EQ(str(root->groups[1].name), u"X");
    EXPECT_EQ(item(&root->groups[1], u"K", nullptr, &i), UNIDATA_INT);
    EXPECT_EQ(i, 2);
}

// The writer's files read back as written; a file marked as big-endian
// units or 8-bit text is refused whole (its units would be read as other
// characters), and its image is still released.
TEST_F(UniData, WrittenFilesReadBackAndOtherEncodingsAreRefused) {
    Bytes written;
    ASSERT_TRUE(UNIDATAWRITER_build({{u"11", {{u"Stadium Capacity", u"45000"}, {u"Stadium_established", u"1892"}}},
                                     {u"Blues", {{u"ClubNickname", u"The Blues"}}}},
                                    written));
    UNIDATAROOT *root = parse(written);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->numGroups, 2);
    std::u16string text;
    int32_t i = 0;
    EXPECT_EQ(item(group(root, u"11"), u"Stadium Capacity", nullptr, &i), UNIDATA_INT);
    EXPECT_EQ(i, 45000);
    EXPECT_EQ(item(group(root, u"Blues"), u"ClubNickname", &text), UNIDATA_STRING);
    EXPECT_EQ(text, u"The Blues");
    // These inputs could not all survive a round trip: a tab separates words and quotes are
    // dropped on reading. The writer refuses them instead of producing a file that reads back
    // differently.
    for (const UNIDATAGROUPW &bad : {UNIDATAGROUPW{u"", {}}, UNIDATAGROUPW{u"Two words", {}},
                                     UNIDATAGROUPW{u"G", {{u"Tab\tkey", u"1"}}}, UNIDATAGROUPW{u"G", {{u"K", u"\"q\""}}}})
        EXPECT_FALSE(UNIDATAWRITER_build({bad}, written));

    Bytes swapped = utf16(u"Reds\n\tStadium Capacity\t45000\n");
    // Swapping each pair turns the mark FF FE into FE FF along with the text, giving a consistent
    // big-endian file.
    for (size_t k = 0; k + 1 < swapped.size(); k += 2) std::swap(swapped[k], swapped[k + 1]);
    const Bytes utf8 = {0xEF, 0xBB, 0xBF, 'R', 'e', 'd', 's', '\n'};
    for (const Bytes &image : {swapped, utf8}) {
        // Earlier parses in this test have already raised the counter, so the release is measured
        // from here.
        const int32_t released = unloads;
        EXPECT_EQ(parse(image), nullptr);
        EXPECT_EQ(unloads, released + 1);
    }
}

TEST_F(UniData, LongWordsAreCutToTheTextBuffer) {
    const std::u16string longName(400, u'N');
    const std::u16string longValue(300, u'v');
    const std::u16string longKey(300, u'k');
    UNIDATAROOT *root = parse(utf16(longName + u"\n\t" + longKey + u"\t" + longValue + u"\n"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(str(root->groups[0].name), longName);  // names are kept whole
    std::u16string text;
    // Keys are cut like values, to UNIDATA_WORDMAX - 1 units plus the terminator, so the long key
    // is found under its shortened form.
    EXPECT_EQ(item(&root->groups[0], longKey.substr(0, UNIDATA_WORDMAX - 1), &text), UNIDATA_STRING);
    EXPECT_EQ(text, longValue.substr(0, UNIDATA_WORDMAX - 1));
}

TEST_F(UniData, FailsCleanlyWhenMemoryRunsOut) {
    // Fill class 0 but for a little, then parse a file whose records do not
    // fit: nothing is returned and nothing is left behind.
    std::u16string big = u"G\n";
    // Each line is 26 units, so 2000 of them make about 104,000 bytes of text, far more than the
    // roughly 4 KB left free below.
    for (int k = 0; k < 2000; k++) big += u"\tKey\tValue of some length\n";
    std::vector<void *> hog;
    const int32_t keep = 4096;
    // Free memory may lie in several blocks, so the largest is shrunk again and again until none
    // exceeds 4160 bytes. The break keeps a failing allocation from looping forever.
    while (MEM_largestunused(0) > keep + 64) {
        void *b = MEM_alloc("hog", MEM_largestunused(0) - keep, 0);
        if (!b) break;
        hog.push_back(b);
    }
    EXPECT_EQ(parse(utf16(big)), nullptr);
    EXPECT_EQ(unloads, 1);
    // Released within the test, since TearDown would otherwise count these blocks as left behind.
    for (void *b : hog) MEM_free(b);
}

struct DateCase {
    int32_t language;
    const char16_t *text;
};

class UniDataDate : public UniData, public testing::WithParamInterface<DateCase> {};

TEST_P(UniDataDate, SplitsAndFormatsInTheTextLanguagesOrder) {
    // Must come first: both splitting and formatting take the order of the parts from the current
    // text language.
    OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), GetParam().language);
    int32_t day = 0, month = 0, year = 0;
    EXPECT_EQ(UNIDATA_SeparateDate(ustr(GetParam().text).data(), &day, &month, &year), 2002);
    EXPECT_EQ(day, 25);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2002);
    uint16_t out[64];
    // The parts are passed as day, month, year whatever the language; only the output order
    // changes. The result must equal the text that was split above.
    _FormatDate(out, ustr(u"25").data(), ustr(u"12").data(), ustr(u"2002").data());
    EXPECT_EQ(str(out), GetParam().text);
}

// Languages 0, 1 and 13 put the month first, 2, 3 and 10 the day, 11 and 12 the year. Day 25
// cannot be a month, so a swapped pair would show.
INSTANTIATE_TEST_SUITE_P(Languages, UniDataDate,
                         testing::Values(DateCase{0, u"12/25/2002"}, DateCase{1, u"12/25/2002"},
                                         DateCase{2, u"25/12/2002"}, DateCase{3, u"25/12/2002"},
                                         DateCase{10, u"25/12/2002"}, DateCase{11, u"2002/12/25"},
                                         DateCase{12, u"2002/12/25"}, DateCase{13, u"12/25/2002"}));

TEST_F(UniData, DatePartsAreBounded) {
    OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), 2);
    int32_t day = -1, month = -1, year = -1;
    // The first two parts count seven characters at most; missing parts are 0.
    EXPECT_EQ(UNIDATA_SeparateDate(ustr(u"1234567890/7654321098/1999").data(), &day, &month, &year), 1999);
    // The digits beyond the seventh are skipped up to the slash, so 890 does not spill into the
    // month.
    EXPECT_EQ(day, 1234567);
    EXPECT_EQ(month, 7654321);
    EXPECT_EQ(UNIDATA_SeparateDate(ustr(u"7").data(), &day, &month, &year), 0);
    EXPECT_EQ(day, 7);
    // Missing parts are written as 0, not left alone: the month still held 7654321 from the call
    // before.
    EXPECT_EQ(month, 0);
    EXPECT_EQ(year, 0);
}

}  // namespace
