/*
 * Writes popup layouts as text, packs them into an archive in memory and checks the objects the
 * loader makes of them. The line reader and the keyword parser are first called directly; the
 * other tests go through BEPOPIO_loadLayout or BEPOPIO_loadFromArchive and look at the result with
 * BEPOPIO_getPopup. Popups are kept in a table by type, and a type that is filled keeps its first
 * popup until the table is set up again. That is why the tests use a new type for each load or
 * call BEPOPIO_init in between.
 */
#include "cmn/src/be/bepopio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/objects/feowidget.h"
#include "tests/support/ramclass.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/popupwriter.h"

namespace {

// Memory is set up before BEPOPIO_init, and the popups are purged after each test, so type numbers
// can be used again.
class Layouts : public testing::Test {
protected:
    std::vector<uint8_t> archive;
    void SetUp() override {
        TESTRAM_init();
        SCREENwidth = 640;
        SCREENheight = 448;
        BEPOPIO_init();
    }
    void TearDown() override { BEPOPIO_purge(); }
    // One layout text under a file name, loaded for a type.
    BEPOPIO_POPUP *load(int32_t type, const std::string &text, const char *file = "pugoal.lay", bool packed = false) {
        archive.clear();
        // The archive holds a single member, stored under the same name that the loader then looks
        // up.
        EXPECT_TRUE(BIGWRITER_build({{file, POPUPWRITER_member(text, packed)}}, BIGWRITEROPTIONS{}, archive));
        BEPOPIO_loadLayout(type, file, archive.data(), static_cast<int32_t>(archive.size()));
        // A refused load gives null here, but for a type filled earlier this returns the older
        // popup.
        return BEPOPIO_getPopup(type);
    }
};

TEST_F(Layouts, LinesMatchTheFirstKeywordOfTheTableInRowOrder) {
    const struct {
        const char *line;
        int32_t id;
        const char *value;
    } cases[] = {
        {"colour4=0x80FF0000", 14, "0x80FF0000"},  // not "colour"
        {"textcolourid=3", 17, "3"},               // not "colour"
        {"colour=0xFF000000", 11, "0xFF000000"},
        {"width=40 \t", 5, "40"},                  // trailing blanks go
        {"  xposition= 7", 3, " 7"},               // leading ones stay
        {"[object 2]", 1, "[object 2]"},           // the whole line
        {"[layout]", 21, "[layout]"},
        {"; xposition=5", 0, ""},
        {"xposition=5 {PSX}", 0, ""},
        {"nothing here", 0, ""},
        {"objectname", 7, ""},                     // no '=': an empty value
    };
    char value[BEPOPIO_LINECHARS + 1];
    for (const auto &c : cases) {
        // The value buffer is shared by all rows, so an ignored line has to empty it as well as
        // return 0; otherwise the text of the row before would show.
        EXPECT_EQ(BEPOPIO_parseLine(c.line, value), c.id) << c.line;
        EXPECT_STREQ(value, c.value) << c.line;
    }
}

TEST_F(Layouts, LinesEndAtCarriageReturnsAndLongLinesAreCut) {
    // The 0xFF byte and the "e" are separate literals because a hex escape would take the "e" as
    // another digit.
    std::string text = "a\n b\r\r\n\nc" + std::string(300, 'x') + "\rd\xFF" + "e";
    BEPOPIO_READER reader{reinterpret_cast<const uint8_t *>(text.data()), 0, static_cast<int32_t>(text.size())};
    char line[BEPOPIO_LINECHARS + 1];
    ASSERT_TRUE(BEPOPIO_readLine(&reader, line));
    EXPECT_STREQ(line, "a\n b");  // a line feed alone does not end a line
    ASSERT_TRUE(BEPOPIO_readLine(&reader, line));
    // One "c" and 254 of the 300 x fill the line's 255 characters, and the other 46 are dropped.
    // The blank line ends before the "c" produced no empty lines.
    EXPECT_EQ(std::string(line), "c" + std::string(254, 'x'));  // the rest is skipped, not a new line
    ASSERT_TRUE(BEPOPIO_readLine(&reader, line));
    EXPECT_STREQ(line, "d");
    EXPECT_FALSE(BEPOPIO_readLine(&reader, line));  // 0xFF then nothing: the end
}

// The objects are given out of depth order, with one or more for each kind of drawing, so both the
// sorting and the reading by type are checked.
TEST_F(Layouts, PropertiesAreStoredByObjectType) {
    POPW_LAYOUT l{"pugoal.lay", {}};
    l.objects.push_back({12, 3, "NAM1", {{"xposition", "4"}, {"colour", "0xFF204060"}, {"colour4", "0x80FF0000"}}});
    l.objects.push_back({24, 1, "", {{"angle", "90-270"}}});
    l.objects.push_back({25, 2, "", {{"angle", "0-360"}}});
    l.objects.push_back({26, 0, "", {{"xposition", "10"}, {"yposition", "20"}, {"width", "100"}, {"height", "5"},
                                     {"starttopleft", "0"}}});
    l.objects.push_back({28, 5, "ZZZZ", {{"vertex2", "-3,9"}, {"colour", "0x40000000"}, {"colour3", "0xFE000000"}}});
    l.objects.push_back({0, 4, "LONGNAME1", {{"sname", "abcdefghijklmnopqrst"}, {"flip_horiz", "1"}}});
    BEPOPIO_POPUP *p = load(3, POPUPWRITER_text(l));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->numObjects, 6);
    // Sorted by depth: line 0, rounds 1 and 2, rectangle 3, picture 4, triangle 5.
    const BEPOPIO_OBJECT &line = *p->objects[0], &q1 = *p->objects[1], &q2 = *p->objects[2], &rect = *p->objects[3],
                         &pic = *p->objects[4], &tri = *p->objects[5];
    // The name NAM1 becomes field 1, while a name outside that pattern, such as ZZZZ, becomes 0.
    EXPECT_EQ(rect.fieldId, 1);
    EXPECT_EQ(rect.rect.flags & 1, 1);
    // Colours are written as alpha, red, green, blue and stored with alpha last and halved: 0xFF
    // becomes 0x7F and 0x80 becomes 0x40. The plain "colour" fills the corners, and "colour4" then
    // replaces the fourth.
    const uint8_t first[4] = {0x20, 0x40, 0x60, 0x7F}, fourth[4] = {0xFF, 0x00, 0x00, 0x40};
    EXPECT_EQ(std::memcmp(&rect.rect.colour[0], first, 4), 0);
    EXPECT_EQ(std::memcmp(&rect.rect.colour[2], first, 4), 0);
    EXPECT_EQ(std::memcmp(&rect.rect.colour[3], fourth, 4), 0);
    // Each quarter turn has one bit: 90 to 270 covers the second and third, 0x2 + 0x4 = 0x6, and a
    // full circle sets all four.
    EXPECT_EQ(q1.round.quarters, 0x6);
    EXPECT_EQ(q2.round.quarters, 0xF);
    // With starttopleft at 0 the line rises from the bottom left, (10, 20 + 5), to the top right,
    // (10 + 100, 20).
    EXPECT_EQ(line.line.x0, 10);
    EXPECT_EQ(line.line.y0, 25);
    EXPECT_EQ(line.line.x1, 110);
    EXPECT_EQ(line.line.y1, 20);
    EXPECT_EQ(tri.fieldId, 0);
    // Vertices and colours are numbered from 1 in the text and from 0 in the record, so vertex2
    // lands at index 1.
    EXPECT_EQ(tri.triangle.vertex[1][0], -3);
    EXPECT_EQ(tri.triangle.vertex[1][1], 9);
    EXPECT_EQ(tri.triangle.colour[1].a, 0x20);
    EXPECT_EQ(tri.triangle.colour[2].a, 0x7F);
    EXPECT_STREQ(pic.name, "LONGNAM");             // cut to its field
    // Twenty letters are cut to fifteen, leaving room for the terminator.
    EXPECT_STREQ(pic.picture.sname, "abcdefghijklmno");
    EXPECT_EQ(pic.picture.flipHoriz, 1);
    // Extent from the screen size down: the line's start x, the lesser y.
    EXPECT_EQ(p->left, 0);  // the rounds have no x of their own here
    EXPECT_EQ(p->top, 0);
}

TEST_F(Layouts, StrayLinesAndExtraObjectsAreIgnoredAndBadCountsRefused) {
    // Positions given before the first object header belong to no object. Object 1 lies beyond the
    // declared count of one, so its huge extent must not reach the popup's width.
    const std::string text =
        ";x\r\nxposition=99\r\nnumobjects=1\r\nyposition=98\r\n[object 0]\r\nobjecttype=4\r\nxposition=30\r\n"
        "yposition=40\r\nwidth=50\r\n[object 1]\r\nobjecttype=12\r\nxposition=-500\r\nwidth=9999\r\n";
    BEPOPIO_POPUP *p = load(3, text);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->numObjects, 1);
    EXPECT_EQ(p->objects[0]->type, 4);
    EXPECT_EQ(p->objects[0]->text.x, 30);
    int32_t left = 0, top = 0;
    EXPECT_EQ(BEPOPUPIO_getPopupWidth(3, &left, &top), 50);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(top, 40);
    // One count below zero and one far too large: both have to refuse the layout as a whole.
    for (const char *count : {"-1", "100000"}) {
        EXPECT_EQ(load(4, std::string(";\r\nnumobjects=") + count + "\r\n"), nullptr) << count;
    }
    // An empty layout has no extent; a missing one neither.
    ASSERT_NE(load(5, ";\r\nnumobjects=0\r\n"), nullptr);
    // The left edge starts at 10000 and the right at -10000, so that any object would pull them
    // in. With no object the width stays -10000 - 10000 = -20000.
    EXPECT_EQ(BEPOPUPIO_getPopupWidth(5, &left, &top), -20000);
    EXPECT_EQ(left, 10000);
    EXPECT_EQ(top, 10000);
    EXPECT_EQ(BEPOPUPIO_getPopupWidth(66, &left, &top), -20000);
    // Neither text nor a packed block, and a type already filled.
    EXPECT_EQ(load(6, "garbage"), nullptr);
    EXPECT_EQ(load(7, std::string("\x10\xFB\xFF\xFF\xFF\xFC", 6)), nullptr);  // unpacks to 16 MB
    // The type was filled at the start of this test, so the new layout is not taken and the old
    // pointer remains valid.
    EXPECT_EQ(load(3, ";\r\nnumobjects=0\r\n"), p);
}

TEST_F(Layouts, TheRedCardShowsItsOwnPicturesAndPackedFilesReadAlike) {
    std::vector<POPW_LAYOUT> demo = POPUPWRITER_demo();
    std::vector<uint8_t> plainArchive, packedArchive;
    for (auto &l : demo) l.packed = false;
    plainArchive = POPUPWRITER_archive(demo);
    for (auto &l : demo) l.packed = true;
    packedArchive = POPUPWRITER_archive(demo);
    // Copies the objects' bytes, since the popups themselves are replaced before the comparison.
    // An unfilled type gives an empty list, so a type missing from just one of the archives is
    // noticed too.
    auto snapshot = [](int32_t type) {
        std::vector<uint8_t> bytes;
        const BEPOPIO_POPUP *p = BEPOPIO_getPopup(type);
        if (!p) return bytes;
        for (int32_t i = 0; i < p->numObjects; ++i) {
            const uint8_t *o = reinterpret_cast<const uint8_t *>(p->objects[i]);
            // Whole records are compared, which means that bytes an object type does not use must
            // also come out alike in both loads.
            bytes.insert(bytes.end(), o, o + sizeof(BEPOPIO_OBJECT));
        }
        return bytes;
    };
    std::vector<std::vector<uint8_t>> plain;
    BEPOPIO_loadFromArchive(plainArchive.data(), static_cast<int32_t>(plainArchive.size()));
    for (int32_t t = 0; t < BEPOPIO_TYPES; ++t) plain.push_back(snapshot(t));
    auto pictures = [](int32_t type) {
        std::vector<std::string> names;
        const BEPOPIO_POPUP *p = BEPOPIO_getPopup(type);
        for (int32_t i = 0; p && i < p->numObjects; ++i)
            if (p->objects[i]->type == 0) names.push_back(p->objects[i]->picture.sname);
        return names;
    };
    EXPECT_EQ(pictures(10), (std::vector<std::string>{"YELB", "YELC"}));
    EXPECT_EQ(pictures(11), (std::vector<std::string>{"REDB", "REDC"}));
    ASSERT_NE(BEPOPIO_getPopup(28), nullptr);
    EXPECT_EQ(BEPOPIO_getPopup(1), nullptr);
    // Without this the filled types would keep the plain popups, and the comparison would test
    // them against themselves.
    BEPOPIO_init();
    BEPOPIO_loadFromArchive(packedArchive.data(), static_cast<int32_t>(packedArchive.size()));
    for (int32_t t = 0; t < BEPOPIO_TYPES; ++t) EXPECT_EQ(snapshot(t), plain[t]) << t;
}

}  // namespace
