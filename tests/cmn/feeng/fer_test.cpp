/*
 * Checks the front-end drawing layer by the calls it passes on, not by pixels. The tests set
 * colours, fonts, alpha and offsets through FER_ functions, then compare the RMFONT_ and RMSIMPLE_
 * calls that CALLLOGVIEW_calls reads back as text. The fixture brings the layer into one known
 * front-end state and empties the log, and tests with several drawing steps clear the log again
 * before the step they measure, so the order of clear, act and read matters. Font metrics are the
 * exception: they are compared with numbers taken straight from FONT_getrectw.
 */
#include "cmn/src/feeng/fer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/rm/rmfont.h"
#include "core/font.h"
#include "tests/cmn/calllogview.h"

namespace {

void parse(const std::string &text, int32_t set = 0) {
    FER_parsePreference(text.data(), static_cast<int32_t>(text.size()), set);
}

class Fer : public testing::Test {
protected:
    void SetUp() override {
        FEENGINE_setIngame(0);
        FER_setIngameMode(0);
        RMFONT_removeAllFonts();
        FER_init();
        FER_setScreenOffset(0, 0);
        // Comes last because the font and init calls above may log lines of their own, which would
        // upset tests that count or index the log.
        CALLLOG_clear();
    }
};

// A "[colour]" entry's stored word, the word its font slots get and the word
// its text is drawn with at an alpha.
TEST_F(Fer, ColourEntriesBecomeStoredSlotAndDrawnWords) {
    // Slots want the second and fourth numbers of an entry swapped, so 250, 255, 0, 183 is stored
    // as FAFF00B7 but reaches its slot as FAB700FF. Drawing then replaces the first byte with the
    // layer's own alpha, whatever the entry said: 0.5 * 255 = 127.5 is cut to 7F, and the entry's
    // 0A is gone.
    const struct {
        const char *entry;
        float alpha;
        uint32_t stored, slot, drawn;
    } cases[] = {
        {"0, 255, 0, 0", 1.0f, 0x00FF0000, 0x000000FF, 0xFF0000FF},
        {"250, 255, 0, 183", 1.0f, 0xFAFF00B7, 0xFAB700FF, 0xFFB700FF},
        {"10,20,30,40", 0.5f, 0x0A141E28, 0x0A281E14, 0x7F281E14},
    };
    for (const auto &c : cases) {
        parse(std::string("[colour]\n") + c.entry + "\n");
        FER_setFontColours();
        FER_setTextColour(1);  // away from 0, so that 0 is a change
        FER_setAlpha(c.alpha);
        CALLLOG_clear();
        EXPECT_EQ(FER_getTextColour(0), c.stored) << c.entry;
        FER_setTextColour(0);
        char slot[40], drawn[64];
        std::snprintf(slot, sizeof slot, "RMFONT_setColour(0,%08X)", c.slot);
        std::snprintf(drawn, sizeof drawn, "RMFONT_drawTextW(0,0,%08X,A)", c.drawn);
        const uint16_t text[] = {'A', 0};
        FER_drawText(text, 0.9f, 0.2f);
        const auto log = CALLLOGVIEW_calls("RMFONT_");
        ASSERT_GE(log.size(), 9u);
        // The slot must be coloured before anything else happens to a font and the text drawn
        // after all of it; the calls between are left open.
        EXPECT_EQ(log[0], slot) << c.entry;
        EXPECT_EQ(log.back(), drawn) << c.entry;
        FER_setAlpha(1.0f);
    }
}

TEST_F(Fer, SettingTheSameTextColourTouchesTheSlotsOnce) {
    FER_setTextColour(5);
    FER_setTextColour(5);
    // One change writes four font slots. Eight lines here would mean that the repeated colour was
    // not skipped.
    EXPECT_EQ(CALLLOGVIEW_calls("RMFONT_setColour").size(), 4u);
}

TEST_F(Fer, ImagesGetHalfTexelCoordinatesMirroredByTheModeBits) {
    // Read as little-endian 16-bit numbers, bytes 4 to 7 give a page of 256 by 256, the divisor of
    // the coordinates below.
    alignas(16) uint8_t page[16] = {};
    page[5] = 1;  // 256
    page[7] = 1;  // 256
    FETEXDESC d{};
    d.page = reinterpret_cast<SHAPE *>(page);
    d.pageX = 64;
    d.pageY = 128;
    d.width = 64;
    d.height = 32;
    // The pairs run top left, top right, bottom left, bottom right. Mode bit 0x100 swaps left and
    // right, and 0x200 on top of it swaps top and bottom. Half a texel is 8/4096, so the left edge
    // moves in from 1024 to 1032 and the right edge from 2048 to 2040, which keeps sampling inside
    // the image.
    const struct {
        uint32_t mode;
        const char *uv;
    } cases[] = {
        // u0 = 64/256 + 0.5/256, u1 = 128/256 - 0.5/256, t0 = 128/256 + 0.5/256,
        // t1 = 160/256 - 0.5/256, in 1/4096 units: 1032, 2040, 2056, 2552.
        {0, "1032 2056,2040 2056,1032 2552,2040 2552"},
        {0x100, "2040 2056,1032 2056,2040 2552,1032 2552"},
        {0x300, "2040 2552,1032 2552,2040 2056,1032 2056"},
    };
    for (const auto &c : cases) {
        CALLLOG_clear();
        FER_drawShape(&d, c.mode, 10, 20, 64, 32);
        const auto log = CALLLOGVIEW_calls("RMSIMPLE_drawQuad");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], std::string("RMSIMPLE_drawQuad(1,10,20,64,32,FFFFFFFF,") + c.uv +
                              ")");
    }
    // Off the window, or without a page: nothing.
    CALLLOG_clear();
    // Both rectangles merely touch the window: one begins at x 640, the other ends at -10 + 10 =
    // 0.
    FER_drawShape(&d, 0, 640, 0, 10, 10);
    FER_drawShape(&d, 0, -10, 0, 10, 10);
    d.page = nullptr;
    FER_drawShape(&d, 0, 0, 0, 10, 10);
    EXPECT_TRUE(CALLLOGVIEW_calls("RMSIMPLE_drawQuad").empty());
}

TEST_F(Fer, RectanglesRoundHalvesAwayFromZeroAndScaleAlpha) {
    const uint32_t corners[4] = {0xFF102030, 0x80102030, 0x00102030, 0xFF000000};
    FER_setAlpha(0.5f);
    FER_setScreenOffset(0, -16);
    CALLLOG_clear();
    // Alpha is rounded here, not cut as for text: FF at 0.5 becomes 80 and 80 becomes 40, while
    // the colour bytes stay. The top edge is 16.5 moved by -16, which comes out as 1.
    FER_drawRect(corners, -2.5f, 16.5f, 10.49f, 0.5f);
    EXPECT_EQ(CALLLOGVIEW_calls("RMSIMPLE_drawQuad"),
              (std::vector<std::string>{"RMSIMPLE_drawQuad(0,-3,1,10,1,10203080,10203040,10203000,00000080,-)"}));
    // Adding 0.5 and cutting would turn -0.5 into 0, so the negative rows hold the rule for the
    // other side of zero.
    const struct {
        float in;
        int32_t out;
    } rounding[] = {{-0.5f, -1}, {-1.49f, -1}, {0.5f, 1}, {2.5f, 3}, {-2.51f, -3}, {0.0f, 0}};
    for (const auto &r : rounding) EXPECT_EQ(FER_round(r.in), r.out) << r.in;
}

TEST_F(Fer, PreferenceTextsGiveColoursAndFontsAndIgnoreWhatDoesNotFit) {
    // Row -1 fills many rows at once, yet 9 and 12 stay without its font. Slot 4 is outside the
    // table and must not land in slot 3. The last name loses its leading blanks, ends at the comma
    // and keeps its trailing blank.
    std::string text =
        "; front-end preferences\n"
        "[colour]\n250, 255, 0, 183\n"
        "[colour] ; second\n1,2,3,4\n"
        "[font]\n-1, 0, demobig\n"
        "[font]\n12, 1, demokor\n"
        "[font]\n14, 0, toofar\n"
        "[font]\n3, 4, noslot\n"
        "[font]\n2, 2,  demosmall , trailing\n";
    for (int i = 0; i < 20; ++i) text += "[colour]\n9,9,9,9\n";  // beyond the table of 16
    parse(text, 1);
    EXPECT_EQ(FER_getPrefColour(0, 1), 0xFAFF00B7u);
    EXPECT_EQ(FER_getPrefColour(1, 1), 0x01020304u);
    // Twenty-two colours were given, so index 15 is the last one kept.
    EXPECT_EQ(FER_getPrefColour(15, 1), 0x09090909u);
    for (int row : {0, 8, 13}) EXPECT_STREQ(FER_getFontPrefFont(row, 0, 1), "demobig") << row;
    for (int row : {9, 12}) EXPECT_STREQ(FER_getFontPrefFont(row, 0, 1), "") << row;
    EXPECT_STREQ(FER_getFontPrefFont(12, 1, 1), "demokor");
    EXPECT_STREQ(FER_getFontPrefFont(2, 2, 1), "demosmall ");
    EXPECT_STREQ(FER_getFontPrefFont(3, 3, 1), "");
    EXPECT_STREQ(FER_getFontPrefFont(0, 0, 0), "") << "the other set is untouched";

    FER_setIngameMode(1);
    CALLLOG_clear();
    // In-game mode reads set 1, where row 12 names a font for slot 1 alone. The other slots are
    // still loaded, with null.
    FER_loadFonts(12);
    EXPECT_EQ(CALLLOGVIEW_calls("RMFONT_loadFont"),
              (std::vector<std::string>{"RMFONT_loadFont(null,0)", "RMFONT_loadFont(data\\feart\\demokor.sfn,1)",
                                        "RMFONT_loadFont(null,2)", "RMFONT_loadFont(null,3)"}));
    FER_setFont(1);
    EXPECT_EQ(FER_getFont(), 1);
    FER_setIngameMode(0);
}

// Text is measured in the current slot's font (the built-in one for a slot
// whose file is missing) and moved by the screen offset.
TEST_F(Fer, TextIsMeasuredInTheCurrentFontAndMovedByTheOffset) {
    const uint16_t text[] = {'A', 'B', 'C', 0};
    float x = -1, y = -1, w = -1, h = -1;
    FER_getTextRect(text, &x, &y, &w, &h);
    EXPECT_EQ(w, 0.0f) << "no font";
    RMFONT_loadFont("data\\feart\\missing.sfn", 1);
    FER_setFont(1);
    ASSERT_EQ(FER_getFont(), 1);
    FER_setScreenOffset(10, -16);
    FER_getTextRect(text, &x, &y, &w, &h);
    float ex = 0, ey = 0, ew = 0, eh = 0;
    // Measured without the layer, so it has no offset: x and y differ by 10 and -16 while the size
    // must match. The check for a width above 0 rules out two empty results agreeing.
    FONT_getrectw(RMFONT_getFontHandle(RMFONT_EMBEDDED), text, &ex, &ey, &ew, &eh);
    EXPECT_GT(ew, 0.0f);
    EXPECT_EQ(x, ex + 10);
    EXPECT_EQ(y, ey - 16);
    EXPECT_EQ(w, ew);
    EXPECT_EQ(h, eh);
    FER_getTextRect(text, nullptr, nullptr, nullptr, nullptr);
    // w still holds the width measured above, so a 0 shows that a null text writes an empty size
    // instead of leaving the output alone.
    FER_getTextRect(nullptr, &x, nullptr, &w, nullptr);
    EXPECT_EQ(w, 0.0f);
}

}  // namespace
