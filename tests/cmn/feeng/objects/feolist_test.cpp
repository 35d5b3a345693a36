// The list widget: cursor, scrolling and pages, formats and composed cells,
// drawing, in-place editing and attached objects.
#include <gtest/gtest.h>

#include <string>

#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/vzstr.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// Widens one byte to one 16-bit unit, which is right for the ASCII texts used here but would not
// decode UTF-8.
std::u16string u16(const std::string &s) { return std::u16string(s.begin(), s.end()); }

// The default shape is five one-column items with three rows shown. Three rows of 16 pixels fill
// the height of 48 that make() gives the widget, so two items start out of view.
struct LISTSHAPE {
    int32_t items = 5, columns = 1, visibleColumns = 1, visibleRows = 3;
    uint16_t flags = 0;  // extra list flags (wrap)
    const char *format = "{%s}";
    int16_t cellWidth = 40, cellHeight = 16;
};

class List : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override {
        screen = FEWT_start();
        VZSTR_initVKeyConversionTables(0);
    }
    void TearDown() override { FEWT_stop(); }

    // Builds a list at (100, 50), 300 x 48, and brings it up. The fields and the format are set
    // before message 259, which parses and reserves from them, and the items are added after it
    // because init clears the buffers. Item i has the text of its own index, so a drawn text tells
    // which item it came from.
    FEOBJ_LIST *make(const LISTSHAPE &s, FEOBJID id = FE_ID("LIST")) {
        auto *l = FEWT_add<FEOBJ_LIST>(screen, 4, id, 100, 50, 300, 48);
        l->itemLength = 63;
        l->gridColumns = static_cast<int16_t>(s.columns);
        l->gridRows = 40;
        l->cellWidth = s.cellWidth;
        l->cellHeight = s.cellHeight;
        l->visibleColumns = static_cast<int16_t>(s.visibleColumns);
        l->visibleRows = static_cast<int16_t>(s.visibleRows);
        l->repeatRate = -1;
        l->normalColour = 0;
        l->currentColour = 1;
        l->markedColour = 2;
        l->unavailableColour = 4;
        l->listFlags = s.flags;
        l->editLength = 16;
        // The cast to uint8_t keeps a char above 127 from being sign-extended when it is stored.
        for (int32_t i = 0; s.format[i]; ++i) l->format[i] = static_cast<uint8_t>(s.format[i]);
        FEOBJ_sendMessage(&l->h, 259, 0, 0);
        for (int32_t i = 0; i < s.items; ++i) add(l, std::to_string(i));
        return l;
    }
    // The converted text ends with this call, so tests that read cells later depend on the list
    // having kept its own copy.
    static void add(FEOBJ_LIST *l, const std::string &text) {
        const std::u16string t = u16(text);
        FEOBJ_sendMessage(&l->h, 1003, FE_WORD(t.c_str()), 0);
    }
    // Cells are stored item by item: with 3 columns, item 2 column 1 is cell 2 * 3 + 1 = 7. A null
    // text comes back as "(null)" so that a failure can be told from an empty cell.
    static std::u16string cell(FEOBJ_LIST *l, int32_t item, int32_t column) {
        const uint16_t *t = l->cells[item * l->columnCount + column].text;
        return t ? std::u16string(reinterpret_cast<const char16_t *>(t)) : u"(null)";
    }
    static std::vector<std::string> sounds() { return CALLLOGVIEW_calls("FEOSND_play"); }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const FEWTTEXT &t : FEWT_texts()) out.push_back(t.text);
        return out;
    }
    // The colour word of each drawn text.
    static std::vector<unsigned> colours() {
        // Reads the third argument of each logged text call as hexadecimal, in drawing order.
        std::vector<unsigned> out;
        for (const std::string &e : CALLLOGVIEW_calls("RMFONT_drawTextW(")) {
            int x = 0, y = 0;
            unsigned c = 0;
            std::sscanf(e.c_str(), "RMFONT_drawTextW(%d,%d,%X,", &x, &y, &c);
            out.push_back(c);
        }
        return out;
    }
    // The colour word a text of colour index is drawn in.
    static unsigned colourWord(int32_t index) {
        // Draws one character to learn the word that belongs to a colour index. This empties the
        // call log, so expected words must be worked out before the draw under test is logged.
        CALLLOG_clear();
        FER_setTextColour(index);
        FER_drawText(FEWT_u16(u"c"), 0, 0);
        const std::vector<unsigned> c = colours();
        return c.empty() ? 0 : c[0];
    }
    // The expected log entry carries the id "LIST", so it matches only lists made with the default
    // id.
    static std::string snd(int32_t sound, int32_t priority) {
        return "FEOSND_play(" + std::to_string(static_cast<int>(FE_ID("LIST"))) + "," + std::to_string(sound) + "," +
               std::to_string(priority) + ")";
    }
};

TEST_F(List, InitReservesItemsAndSetsTheGridFlags) {
    // 3 columns by the 40 rows set in make() give 120 items.
    auto *l = make({.items = 0, .columns = 3});
    EXPECT_EQ(l->maxItems, 120);
    EXPECT_EQ(l->listFlags & (FEOLIST_VERTICAL | FEOLIST_HORIZONTAL | FEOLIST_WHOLECELLS),
              FEOLIST_VERTICAL | FEOLIST_HORIZONTAL | FEOLIST_WHOLECELLS);
    // Slot 0 already carries the current mark while the list holds no items.
    EXPECT_EQ(l->status[0], FEOITEM_CURRENT);
    add(l, "a");
    add(l, "b");
    // A second init keeps the buffers and clears them.
    uint16_t *items = l->items;
    // The same pointer after init shows the buffer was reused, and the zero first unit shows that
    // the old text "a" is gone.
    FEOBJ_sendMessage(&l->h, 259, 0, 0);
    EXPECT_EQ(l->items, items);
    EXPECT_EQ(l->items[0], 0);
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1008, 0, 0), 0);
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1012, 0, 0), 0);  // an empty list's current item

    // Ring items: only visible rows + 1 slots.
    auto *ring = make({.items = 0, .flags = FEOLIST_RING}, FE_ID("RING"));
    EXPECT_EQ(ring->reservedSlots, 4);
}

// Sends one direction message per case to a new list and checks cursor, scroll, sounds and
// messages together.
TEST_F(List, CursorMovesWrapsAndPlaysItsSounds) {
    const uint16_t W = FEOLIST_WRAP;
    // 1015 is up, 1016 down, 1017 right and 1018 left, and the fields ending in 2 hold the state
    // afterwards. Sound 7 goes with a step and 9 with a blocked edge; a wrap onto another item
    // plays 7 twice. Scrolling moves just far enough: 10 items in 4 columns make 3 rows, so
    // wrapping up to item 9 in row 2 with 2 rows shown gives (2 - 1) * 16 = 16.
    const struct {
        uint16_t flags;
        int32_t items, columns, visibleColumns, visibleRows, current;
        float scrollY;
        int32_t message;
        int32_t current2;
        float scrollX2, scrollY2;
        std::vector<std::pair<int, int>> sounds;
        bool moved;
    } cases[] = {
        // 10 items in 4 columns: the last row holds 8 and 9.
        {0, 10, 4, 4, 3, 9, 0, 1017, 9, 0, 0, {{9, 2}}, false},
        {W, 10, 4, 4, 3, 9, 0, 1017, 8, 0, 0, {{7, 2}, {7, 2}}, true},
        {W, 10, 4, 4, 3, 8, 0, 1018, 9, 0, 0, {{7, 2}, {7, 2}}, true},
        {0, 10, 4, 4, 3, 1, 0, 1016, 5, 0, 0, {{7, 2}}, true},
        {0, 10, 4, 4, 3, 9, 0, 1016, 9, 0, 0, {{9, 2}}, false},
        {W, 10, 4, 4, 3, 9, 0, 1016, 0, 0, 0, {{7, 2}, {7, 2}}, true},
        {0, 10, 4, 4, 3, 1, 0, 1015, 1, 0, 0, {{9, 2}}, false},
        {W, 10, 4, 4, 3, 1, 0, 1015, 9, 0, 0, {{7, 2}, {7, 2}}, true},
        {W, 10, 4, 4, 2, 1, 0, 1015, 9, 0, 16, {{7, 2}, {7, 2}}, true},
        // A single column scrolls the row into view.
        {0, 6, 1, 1, 3, 2, 0, 1016, 3, 0, 16, {{7, 2}}, true},
        {0, 6, 1, 1, 3, 3, 32, 1015, 2, 0, 32, {{7, 2}}, true},
        {0, 6, 1, 1, 3, 3, 48, 1015, 2, 0, 32, {{7, 2}}, true},
        // Without columns a sideways press scrolls by pixels; at 0 it is an edge.
        {0, 6, 1, 1, 3, 2, 0, 1018, 2, 0, 0, {{9, 2}}, false},
        {W, 1, 1, 1, 3, 0, 0, 1016, 0, 0, 0, {{7, 2}}, false},
    };
    for (const auto &c : cases) {
        auto *l = make({.items = c.items, .columns = c.columns, .visibleColumns = c.visibleColumns,
                        .visibleRows = c.visibleRows, .flags = c.flags});
        // Cursor and scroll are written directly so that a case can start anywhere, including off
        // a cell boundary of the view. The logs are cleared afterwards so that only the tested
        // message is counted.
        l->current = static_cast<int16_t>(c.current);
        l->scrollY = c.scrollY;
        CALLLOG_clear();
        gFeTestMsgs.clear();
        FEOBJ_sendMessage(&l->h, c.message, 0, 0);
        const std::string what = std::to_string(c.message) + " from " + std::to_string(c.current) + " flags " +
                                 std::to_string(c.flags);
        EXPECT_EQ(l->current, c.current2) << what;
        EXPECT_EQ(l->scrollX, c.scrollX2) << what;
        EXPECT_EQ(l->scrollY, c.scrollY2) << what;
        std::vector<std::string> expected;
        for (auto [s, p] : c.sounds) expected.push_back(snd(s, p));
        EXPECT_EQ(sounds(), expected) << what;
        // 1047 reports a changed current item, not a key press: the one-item wrapping list plays
        // sound 7 but lands on the same item and sends none.
        EXPECT_EQ(FETEST_messages(1047).size(), c.moved ? 1u : 0u) << what;
        // 22 goes out once per press with the direction message as its last value, even when the
        // cursor was blocked.
        EXPECT_EQ(FETEST_messages(22), (std::vector<FETESTMSG>{{0, 22, 0, static_cast<uint32_t>(c.message)}}))
            << what;
    }
}

// Item 0 is marked current from init on, so a single step down has to take the mark off it. A mark
// left behind would show two current items.
TEST_F(List, MovingOffAnItemClearsItsCurrentMark) {
    auto *l = make({.items = 4});
    FEOBJ_sendMessage(&l->h, 1016, 0, 0);
    EXPECT_EQ(l->status[0] & FEOITEM_CURRENT, 0);
}

TEST_F(List, PagesScrollsAndTheirLimits) {
    // Five items in one column, three rows shown.
    auto *l = make({.items = 5});
    CALLLOG_clear();
    // Five rows are 80 pixels and the view is 48, so the furthest scroll is 32. A full page of 48
    // is cut to that, which puts row 2 at the top, and the cursor has to follow to row 2 or later.
    FEOBJ_sendMessage(&l->h, 1213, 0, 0);
    EXPECT_EQ(l->scrollY, 32);
    EXPECT_GE(l->current, 2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{snd(7, 0)}));
    // The next page runs into the end: 9 at priority 2 first, 7 at priority 0
    // after, and the sound object keeps the first.
    CALLLOG_clear();
    FEOBJ_sendMessage(&l->h, 1213, 0, 0);
    EXPECT_EQ(l->scrollY, 32);
    EXPECT_EQ(sounds(), (std::vector<std::string>{snd(9, 2), snd(7, 0)}));
    // A page back from 32 stops at 0. Rows 0 to 2 are then visible, and the cursor ends on the
    // last of them.
    FEOBJ_sendMessage(&l->h, 1212, 0, 0);
    EXPECT_EQ(l->scrollY, 0);
    EXPECT_EQ(l->current, 2);

    // Scroll into view from an index far beyond the count.
    auto *big = make({.items = 20}, FE_ID("BIG "));
    // Index 100 is brought down to the last item, 19. Showing it in the bottom row puts row 17 at
    // the top, so the scroll is 17 * 16 = 272, and 1024 answers that top row.
    FEOBJ_sendMessage(&big->h, 1011, 0, 100);
    EXPECT_EQ(big->current, 19);
    EXPECT_EQ(big->scrollY, 17 * 16);
    EXPECT_EQ(FEOBJ_sendMessage(&big->h, 1024, 0, 0), 17);

    // Scroll positions are validated, and refused on a hidden list.
    FEOBJ_sendMessage(&big->h, 1207, 0, 1000);
    EXPECT_EQ(big->scrollY, 20 * 16 - 48);
    FEOBJ_sendMessage(&big->h, 1207, 0, 0xFFFFFFFFu);  // unsigned: a huge value, not -1
    EXPECT_EQ(big->scrollY, 20 * 16 - 48);
    // The request for 16 is a valid position that would change the scroll, so the unchanged 272
    // shows the refusal. The flag is taken off again because the scrolling below needs a visible
    // list.
    big->h.flags |= FEOBJ_HIDDEN;
    FEOBJ_sendMessage(&big->h, 1207, 0, 16);
    FEOBJ_sendMessage(&big->h, 1016, 0, 0);
    EXPECT_EQ(big->scrollY, 20 * 16 - 48);
    EXPECT_EQ(big->current, 19);
    big->h.flags &= ~FEOBJ_HIDDEN;

    // Cell scrolling: down stops at the last page, up wraps with the wrap flag.
    FEOBJ_sendMessage(&big->h, 1207, 0, 0);
    // 17 one-cell steps reach the last page; the other 13 must leave the scroll where it is.
    for (int i = 0; i < 30; ++i) FEOBJ_sendMessage(&big->h, 1001, 0, 0);
    EXPECT_EQ(big->scrollY, 17 * 16);
    big->listFlags |= FEOLIST_WRAP;
    // Wrapping up from 0 goes to 19 * 16 = 304, with the last item in the top row. That is past
    // the limit of 272 that 1207 keeps to.
    big->scrollY = 0;
    FEOBJ_sendMessage(&big->h, 1000, 0, 0);
    EXPECT_EQ(big->scrollY, 19 * 16);
}

TEST_F(List, CursorAndScrollTests) {
    // 10 items in 4 columns fill rows of 4, 4 and 2. 1036 answers whether the cursor could move in
    // a direction and 1037 whether the view could scroll. Down from 5 reaches item 9, but down
    // from 6 would need item 10, which does not exist. Right can scroll because only 2 of the 4
    // columns are shown.
    auto *l = make({.items = 10, .columns = 4, .visibleColumns = 2});
    const struct {
        int32_t message;
        uint32_t direction;
        bool wrap;
        int32_t current;
        int32_t answer;
    } cases[] = {
        {1036, FEBTN_UP, false, 0, 0},    {1036, FEBTN_UP, true, 0, 1},      {1036, FEBTN_DOWN, false, 5, 1},
        {1036, FEBTN_DOWN, false, 6, 0},  {1036, FEBTN_RIGHT, false, 9, 0},  {1036, FEBTN_LEFT, false, 8, 0},
        {1036, FEBTN_LEFT, false, 9, 1},  {1037, FEBTN_UP, false, 0, 0},     {1037, FEBTN_DOWN, false, 0, 1},
        {1037, FEBTN_RIGHT, false, 0, 1}, {1037, FEBTN_LEFT, false, 0, 0},
    };
    for (const auto &c : cases) {
        // One list serves all the cases, so the wrap flag is set or cleared each time and does not
        // carry over from the case before.
        l->listFlags = static_cast<uint16_t>(c.wrap ? l->listFlags | FEOLIST_WRAP : l->listFlags & ~FEOLIST_WRAP);
        l->current = static_cast<int16_t>(c.current);
        EXPECT_EQ(FEOBJ_sendMessage(&l->h, c.message, 0, c.direction), c.answer)
            << c.message << " " << c.direction << " from " << c.current;
    }
    // The last case left the cursor on item 0, from which down would reach item 4. The 0 answered
    // here therefore comes from the disabled flag alone.
    l->h.flags |= FEOBJ_DISABLED;
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1036, 0, FEBTN_DOWN), 0);
}

// Valid items are 0 to 2 here. Reads outside them answer 0, and writes or removals outside them
// change nothing, so index 3, one past the end, is as invalid as 500.
TEST_F(List, OutOfRangeIndicesAreIgnored) {
    auto *l = make({.items = 3});
    FEOBJ_sendMessage(&l->h, 1027, 500, 0x02);
    FEOBJ_sendMessage(&l->h, 1028, 0xFFFFFFFFu, 0x02);
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1029, 500, 0), 0);
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1030, 0, 3), 0);
    FEOBJ_sendMessage(&l->h, 1004, 0, 7);
    EXPECT_EQ(l->itemCount, 3);
    const std::u16string t = u"x";
    // Both messages ask for an index or count far above the grid's capacity of 1 * 40 items, and
    // the count has to stop at that capacity.
    FEOBJ_sendMessage(&l->h, 1010, FE_WORD(t.c_str()), 100000);
    FEOBJ_sendMessage(&l->h, 1043, 0, 100000);
    EXPECT_EQ(l->itemCount, l->maxItems);
    FEOBJ_sendMessage(&l->h, 1025, 0, 0);  // no zero columns
    EXPECT_EQ(l->gridColumns, 1);
    FEOBJ_sendMessage(&l->h, 1026, 0, 1000);  // more rows than reserved
    EXPECT_EQ(l->itemCount, l->reservedItems);
}

// Removing item 1 moves item 2 to index 1 and item 3 to index 2. The mark set on item 3 must be
// found at index 2, so status has to move along with the text.
TEST_F(List, RemovingAnItemMovesTheLaterOnesDown) {
    auto *l = make({.items = 4});
    FEOBJ_sendMessage(&l->h, 1027, 3, FEOITEM_MARKED);
    FEOBJ_sendMessage(&l->h, 1004, 0, 1);
    EXPECT_EQ(l->itemCount, 3);
    EXPECT_EQ(std::u16string(FE_PTR<const char16_t>(FEOBJ_sendMessage(&l->h, 1030, 0, 1))), u"2");
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1029, 2, 0) & FEOITEM_MARKED, FEOITEM_MARKED);
}

// The press plays the refusal sound and must not set the pressed flag. The release is sent as
// well, because a 265 passed on at that point would still confirm the item.
TEST_F(List, ConfirmOnAnUnavailableItemIsRefused) {
    auto *l = make({.items = 2});
    FEOBJ_sendMessage(&l->h, 1027, 0, FEOITEM_UNAVAILABLE);
    CALLLOG_clear();
    gFeTestMsgs.clear();
    FEOBJ_sendMessage(&l->h, 264, 0, 0x40000000);
    EXPECT_EQ(sounds(), (std::vector<std::string>{snd(0, 2)}));
    FEOBJ_sendMessage(&l->h, 265, 0, 0x40000000);
    EXPECT_TRUE(FETEST_messages(265).empty());
    EXPECT_FALSE(l->h.flags & FEOBJ_PRESSED);
}

// Commands before a brace group describe the column which that group closes: w gives the width,
// and ar and al give alignment 2 and 0.
TEST_F(List, FormatsParseIntoColumns) {
    auto *l = make({.items = 0, .format = "w40 ar{%s}w200 al{%s}"});
    ASSERT_EQ(l->columnCount, 2);
    EXPECT_EQ(l->columns[0].width, 40);
    EXPECT_EQ(l->columns[0].alignment, 2);
    EXPECT_EQ(l->columns[1].width, 200);
    EXPECT_EQ(l->columns[1].alignment, 0);
    EXPECT_EQ(l->columns[1].kind, FEOCOL_TEXT);

    // Fonts: the last one given up to a column, else the list's.
    const std::u16string f = u"{%s}f2{%s}{%o}";
    // Column 0 comes before f2 and keeps the list's font 1, while f2 stays in force for both
    // columns after it. Column -1 stands for no column and also answers the list's font.
    l->font = 1;
    FEOBJ_sendMessage(&l->h, 1002, FE_WORD(f.c_str()), 0);
    ASSERT_EQ(l->columnCount, 3);
    EXPECT_EQ(FEOLIST_getColumnFontID(l, 0), 1);
    EXPECT_EQ(FEOLIST_getColumnFontID(l, 2), 2);
    EXPECT_EQ(FEOLIST_getColumnFontID(l, -1), 1);
    EXPECT_EQ(l->columns[2].kind, FEOCOL_OBJECT);

    // A bad command is reported once and skipped.
    const std::u16string bad = u"w30 q!{%s}";
    CALLLOG_clear();
    FEOBJ_sendMessage(&l->h, 1002, FE_WORD(bad.c_str()), 0);
    EXPECT_EQ(l->columnCount, 1);
    EXPECT_EQ(l->columns[0].width, 30);
    EXPECT_EQ(l->columns[0].templateGiven, 1u);
}

TEST_F(List, SetItemComposesCells) {
    // An item is split at its semicolons, and each part replaces %s in the template of its column.
    // Missing parts leave empty cells and surplus parts are dropped: "a;b;c;d" in two columns
    // gives "a" and "<b>". A leading {c3} becomes the cell's own colour and is not part of its
    // text. A dot in a template comes out as a space, and %q and %% add nothing.
    const struct {
        const char *format, *item;
        std::vector<std::u16string> cells;
        int colour;  // the second cell's own colour, -1 none
    } cases[] = {
        {"w50 ac{%s}w50{%s}", "12;{c3}ABC", {u"12", u"ABC"}, 3},
        {"{No.%s}", "7", {u"No 7"}, -1},
        {"{%s}{%s}{%s}", "a", {u"a", u"", u""}, -1},
        {"{%s}{<%s>}", "a;b;c;d", {u"a", u"<b>"}, -1},
        {"{%s%q}{%o}", "x;OBJ1", {u"x", u"OBJ1"}, -1},
        {"{%s%%s}", "x", {u"xs"}, -1},
    };
    for (const auto &c : cases) {
        auto *l = make({.items = 0, .format = c.format});
        const std::u16string item = u16(c.item);
        FEOBJ_sendMessage(&l->h, 1003, FE_WORD(item.c_str()), 0);
        ASSERT_EQ(l->columnCount, static_cast<int16_t>(c.cells.size())) << c.format;
        for (size_t k = 0; k < c.cells.size(); ++k) EXPECT_EQ(cell(l, 0, k), c.cells[k]) << c.format << " " << k;
        if (c.colour >= 0) {
            // Bit 0 of the flags says that the cell has a colour of its own; the colour field
            // counts together with it.
            EXPECT_EQ(l->cells[1].flags & 1, 1);
            EXPECT_EQ(l->cells[1].colour, c.colour);
        }
        // The stored width must belong to the composed text, "No 7" for example, and not to the
        // item's "7".
        EXPECT_EQ(l->cells[0].width, FEWT_width(reinterpret_cast<const char16_t *>(l->cells[0].text)));
    }
}

TEST_F(List, LongItemsAreCutWithoutTouchingTheCallersText) {
    auto *l = make({.items = 0, .format = "{%s}{-%s-}"});
    // A slot of 8 units holds 7 characters and a terminator, so "abcdefg" fills it completely.
    // Init is sent again because the buffers are laid out for the item length.
    l->itemLength = 8;
    FEOBJ_sendMessage(&l->h, 259, 0, 0);
    std::u16string text = u"abcdefghijkl;mnop";
    const std::u16string before = text;
    FEOBJ_sendMessage(&l->h, 1003, FE_WORD(text.c_str()), 0);
    EXPECT_EQ(text, before);
    EXPECT_EQ(cell(l, 0, 0), u"abcdefg");
    EXPECT_EQ(cell(l, 0, 1), u"");  // the slot is full
    // Templates that add text stay inside the slot too.
    FEOBJ_sendMessage(&l->h, 1005, 0, 0);
    const std::u16string two = u"ab;cdef";
    FEOBJ_sendMessage(&l->h, 1003, FE_WORD(two.c_str()), 0);
    EXPECT_EQ(cell(l, 0, 0), u"ab");
    // "ab" with its terminator takes 3 of the 8 units, "-cde" takes 4 and the final terminator
    // takes the last one. The "f" and the closing "-" no longer fit.
    EXPECT_EQ(cell(l, 0, 1), u"-cde");
    EXPECT_EQ(l->items[7], 0);
    EXPECT_EQ(l->items[8], 0);  // the next slot is untouched
}

TEST_F(List, DrawShowsTheVisibleItemsInTheirColours) {
    auto *l = make({.items = 2});
    CALLLOG_clear();
    FEOBJ_sendMessage(&l->h, 262, 0, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(FEWT_texts()[1].y, 50 + 16);
    // No scrolled flag may be left once the list has been drawn.
    EXPECT_FALSE(l->listFlags & FEOLIST_SCROLLED);

    // A wrapping list goes on from its first item after its last, but never
    // draws an item twice: a short list leaves its other cells empty.
    l->listFlags |= FEOLIST_WRAP;
    CALLLOG_clear();
    FEOBJ_sendMessage(&l->h, 262, 0, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"0", "1"}));
    auto *w = make({.items = 5, .flags = FEOLIST_WRAP}, FE_ID("WRAP"));
    // Scrolled by 48, the view starts at item 3. Three rows show 3 and 4, and then item 0 in the
    // place of the missing item 5.
    w->scrollY = 3 * 16;
    CALLLOG_clear();
    FEOBJ_sendMessage(&w->h, 262, 0, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"3", "4", "0"}));

    // Status colours are fixed over the format's and the cell's colours.
    auto *c = make({.items = 0, .format = "c5{%s}"}, FE_ID("COLR"));
    // The format asks for colour 5 and each cell for 3. Item 0 is drawn in 3, so the cell beats
    // the format; the unavailable and marked items take 4 and 2 from make(), so status beats both.
    for (const char *t : {"{c3}a", "{c3}b", "{c3}c"}) add(c, t);
    FEOBJ_sendMessage(&c->h, 1027, 1, FEOITEM_UNAVAILABLE);
    FEOBJ_sendMessage(&c->h, 1027, 2, FEOITEM_MARKED);
    const std::vector<unsigned> expected = {colourWord(3), colourWord(4), colourWord(2)};
    CALLLOG_clear();
    FEOBJ_sendMessage(&c->h, 262, 0, 0);
    EXPECT_EQ(colours(), expected);
}

TEST_F(List, HighlightImageBeforeRectangle) {
    auto *l = make({.items = 3});
    std::snprintf(l->hiliteFile, sizeof l->hiliteFile, "btn.ssh");
    l->hiliteShape = FE_ID("BTNH");
    // Init runs again after the highlight file and shape are named. It clears the items, so one is
    // added for the highlight to sit on.
    FEOBJ_sendMessage(&l->h, 259, 0, 0);
    add(l, "a");
    l->hiliteSize[0] = 300;
    l->hiliteSize[1] = 16;
    l->hiliteColours[0] = 0xFF112233;
    l->h.flags |= FEOBJ_HILITED | 0x20;
    const struct {
        uint32_t mode;
        size_t quads, rects;
    } cases[] = {{FEOHILITE_IMAGE | FEOHILITE_RECT, 1, 0}, {FEOHILITE_RECT, 0, 1}, {0, 0, 0}};
    // With both modes set only the image is drawn. It keeps its 41 x 20 and is not stretched to
    // the 300 x 16 of hiliteSize, which would cover one row.
    for (const auto &c : cases) {
        l->hiliteMode = c.mode;
        CALLLOG_clear();
        FEOBJ_sendMessage(&l->h, 262, 0, 0);
        EXPECT_EQ(FEWT_quads().size(), c.quads) << c.mode;
        if (c.quads) { EXPECT_EQ(FEWT_quads()[0], (FEWTQUAD{100, 50, 41, 20})); }
        EXPECT_EQ(CALLLOGVIEW_calls("RMSIMPLE_drawQuad(0,").size(), c.rects) << c.mode;
    }
    // Not hilited: no highlight, unless a linked list of its ring is.
    l->hiliteMode = FEOHILITE_IMAGE;
    l->h.flags &= ~FEOBJ_HILITED;
    auto *b = make({.items = 1}, FE_ID("LSTB"));
    auto *c = make({.items = 1}, FE_ID("LSTC"));
    // The links close a ring l, b, c and back to l. The hilited list is two links away, so looking
    // at the next list only would miss it, and with none hilited the walk has to stop on coming
    // round to l.
    l->linked = b;
    b->linked = c;
    c->linked = l;
    CALLLOG_clear();
    FEOBJ_sendMessage(&l->h, 262, 0, 0);
    EXPECT_TRUE(FEWT_quads().empty());
    c->h.flags |= FEOBJ_HILITED;
    CALLLOG_clear();
    FEOBJ_sendMessage(&l->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads().size(), 1u);
}

TEST_F(List, EditingACellRebuildsTheItem) {
    auto *l = make({.items = 0, .format = "w60{%s}w60{%s}w60{%s}"});
    add(l, "A;B;C");
    // 1031 opens column 1 for editing, 1033 answers whether an edit is open and 1032 ends it. The
    // cursor starts behind the existing text, and the screen's highlight stays locked for as long
    // as the edit is open.
    FEOBJ_sendMessage(&l->h, 1031, 0, 1);
    ASSERT_EQ(FEOBJ_sendMessage(&l->h, 1033, 0, 0), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(l->edit.text)), u"B");
    EXPECT_EQ(l->edit.cursor, 1);
    EXPECT_TRUE(FESCREEN_isHiliteLocked());
    // The chosen character is set directly; the release of 'k' then inserts it at the cursor,
    // turning "B" into "Bx". The item is composed again from all its cells, so "A" and "C" must
    // come through unchanged.
    l->edit.selected = 'x';
    FEOBJ_sendMessage(&l->h, 265, 0, 'k');
    EXPECT_EQ(cell(l, 0, 0), u"A");
    EXPECT_EQ(cell(l, 0, 1), u"Bx");
    EXPECT_EQ(cell(l, 0, 2), u"C");
    FEOBJ_sendMessage(&l->h, 1032, 0, 0);
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1033, 0, 0), 0);
    EXPECT_FALSE(FESCREEN_isHiliteLocked());

    // A join longer than the item is cut.
    auto *s = make({.items = 0, .format = "w60{%s}w60{%s}"}, FE_ID("SHRT"));
    // A slot of 6 units leaves 5 characters and a terminator. "abcz" with its terminator takes 5
    // units, so the second cell has room for its terminator only and loses its text.
    s->itemLength = 6;
    FEOBJ_sendMessage(&s->h, 259, 0, 0);
    add(s, "abc;de");
    FEOBJ_sendMessage(&s->h, 1031, 0, 0);
    s->edit.selected = 'z';
    FEOBJ_sendMessage(&s->h, 265, 0, 'k');
    EXPECT_EQ(cell(s, 0, 0), u"abcz");
    EXPECT_EQ(cell(s, 0, 1), u"");
    FEOBJ_sendMessage(&s->h, 1032, 0, 0);
}

TEST_F(List, AttachedObjectsFollowTheirCell) {
    auto *l = make({.items = 0, .format = "w50{%s}w30{%o}"});
    add(l, "x;PLA1");
    add(l, "y;PLA2");
    l->scrollY = 0;
    FEOBJECT *p = FETEST_addObject(screen, FE_ID("PLA2"));
    // The object is found by matching its id with the text of the object column. "PLA2" is in row
    // 1 behind a column 50 wide, so it moves to (150, 66), and the answer 1 means that it was
    // moved.
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1044, FE_WORD(p), 0), 1);
    EXPECT_EQ(p->x, 100 + 50);
    EXPECT_EQ(p->y, 50 + 16);
    EXPECT_EQ(p->clip[2], 100 + 640);
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1044, FE_WORD(p), 0), 0);  // already in place
    // No cell names this id, so the object is parked at the screen's width and height, just
    // outside the visible area, and the answer is 0.
    FEOBJECT *q = FETEST_addObject(screen, FE_ID("NONE"));
    EXPECT_EQ(FEOBJ_sendMessage(&l->h, 1044, FE_WORD(q), 0), 0);
    EXPECT_EQ(q->x, SCREENwidth);
    EXPECT_EQ(q->y, SCREENheight);
}

TEST_F(List, ItemCellsAreRemovedAndInserted) {
    auto *l = make({.items = 0, .format = "{%s}{%s}{%s}"});
    add(l, "ab;cd;ef");
    // The limit is one past the item's slot, which keeps an insertion from running into the next
    // item.
    const uint16_t *end = l->items + l->itemLength;
    // The cells of an item are packed one behind the other. "WXYZ" is two units longer than "cd",
    // so "ef" has to move up and its cell has to follow it.
    FEOLIST_insertItemCell(l->cells, 0, 1, 3, FEWT_u16(u"WXYZ"), end);
    EXPECT_EQ(cell(l, 0, 1), u"WXYZ");
    EXPECT_EQ(cell(l, 0, 2), u"ef");
    FEOLIST_removeItemCell(l->cells, 0, 0, 3);
    EXPECT_EQ(cell(l, 0, 0), u"");
    EXPECT_EQ(cell(l, 0, 1), u"WXYZ");
    EXPECT_EQ(cell(l, 0, 2), u"ef");
    uint16_t buffer[8];
    // The size is counted in 16-bit units and includes the terminator, so 3 units return two
    // characters although the buffer could hold more.
    FEOLIST_getItemCell(l->cells, 0, 1, 3, buffer, 3);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(buffer)), u"WX");
}

}  // namespace
