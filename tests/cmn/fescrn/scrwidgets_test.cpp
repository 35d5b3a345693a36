// The screen helpers against the real widgets: texts they set reach text
// and button widgets, the scrolling text is built and cycles seamlessly,
// texts are measured, and the jukebox caption is drawn in its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cmn/src/audio/audmsc.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/fescrn/scrmode.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/rm/rm.h"
#include "core/thread.h"
#include "tests/support/fe/fewidgets.h"
#include "tests/support/text16.h"

namespace {

// Each test adds widgets by id to the one started screen, calls a helper, and reads the result
// from the widget's text or position or from the recorded drawing calls. Text sizes are measured
// at run time, so the expectations hold only margins and limits as fixed numbers. The helpers keep
// state outside the screen, so it is released before the screen is stopped.
class HelpersOnWidgets : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override { screen = FEWT_start(); }
    void TearDown() override {
        tabUninit();
        scrollTextUninit();
        purgeTerritoryText();
        FEWT_stop();
    }
};

TEST_F(HelpersOnWidgets, TerritoryAndTabTitlesReachTheWidgets) {
    auto *territory = FEWT_add<FEOBJ_TEXT>(screen, 1, FE_ID("TERR"), 0, 0, 200, 20);
    auto *tab0 = FEWT_add<FEOBJ_BUTTON>(screen, 2, FE_ID("TAB0"), 0, 30, 100, 20);
    auto *tab1 = FEWT_add<FEOBJ_BUTTON>(screen, 2, FE_ID("TAB1"), 100, 30, 100, 20);
    setTerritoryText(FEWT_u16(u"North"));
    // Storing the territory is one step and showing it another: this call hands the stored text to
    // TERR.
    setScreenModeSpecifics(screen);
    ASSERT_NE(territory->text, nullptr);
    EXPECT_EQ(TEXT16(territory->text), u"North");

    const FEOBJID buttons[] = {FE_ID("TAB0"), FE_ID("TAB1")};
    // Three tabs share two buttons. No titles are passed in, so they are set one by one before a
    // tab is chosen. With tab 2 current, the second button wraps to tab 0, Home.
    tabInit(screen, 3, 2, buttons, nullptr, nullptr, nullptr);
    tabSetTitleStr(0, FEWT_u16(u"Home"));
    tabSetTitleStr(1, FEWT_u16(u"Away"));
    tabSetTitleStr(2, FEWT_u16(u"Cup"));
    tabSetVisible(screen, 2);
    ASSERT_NE(tab0->text, nullptr);
    ASSERT_NE(tab1->text, nullptr);
    EXPECT_EQ(TEXT16(tab0->text), u"Cup");
    EXPECT_EQ(TEXT16(tab1->text), u"Home");
}

TEST_F(HelpersOnWidgets, ScrollingTextIsDoubledPastTheObjectAndWrapsAfterOneCopy) {
    ticks = 500;
    const std::u16string copy = std::u16string(SCROLLTEXT_PADDING, u' ') + u"GOAL";
    const float copyWidth = FEWT_width(copy.c_str());
    ASSERT_GT(copyWidth, 0);
    // The text doubles until it covers the object and one copy more, so the object stays filled
    // while the text moves by a whole copy. With an object one copy and 1 wide, two copies are 1
    // short, so there are four.
    const struct {
        float objectWidth;
        int copies;
    } cases[] = {{0, 1}, {copyWidth - 1, 2}, {copyWidth + 1, 4}, {3 * copyWidth + 1, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.objectWidth);
        auto *t = FEWT_add<FEOBJ_TEXT>(screen, 1, FE_ID("SCRL"), 300, 10, c.objectWidth, 20);
        scrollTextInit(&t->h, FEWT_u16(u"GOAL"));
        std::u16string want;
        for (int i = 0; i < c.copies; i++) want += copy;
        ASSERT_NE(t->text, nullptr);
        EXPECT_EQ(TEXT16(t->text), want);
        // One copy's width later the text stands where it started.
        ticks = ticks + static_cast<int32_t>(copyWidth) + 3;
        scrollTextTick();
        EXPECT_FLOAT_EQ(t->h.x, 300.0f - 3.0f + (copyWidth - static_cast<float>(static_cast<int32_t>(copyWidth))));
        scrollTextUninit();
    }
    // A message longer than the block is cut to it; no object, nothing.
    auto *t = FEWT_add<FEOBJ_TEXT>(screen, 1, FE_ID("LONG"), 0, 0, 10000, 20);
    const std::u16string longMessage(3000, u'x');
    scrollTextInit(&t->h, reinterpret_cast<const uint16_t *>(longMessage.c_str()));
    ASSERT_NE(t->text, nullptr);
    // The end mark takes one of the SCROLLTEXT_BYTES / 2 characters, so the length must be
    // strictly smaller.
    EXPECT_LT(TEXT16(t->text).size(), static_cast<size_t>(SCROLLTEXT_BYTES / 2));
    scrollTextInit(nullptr, FEWT_u16(u"GOAL"));
}

TEST_F(HelpersOnWidgets, TextDimsMeasureOneLineOrWrappedLines) {
    const float one = FEWT_width(u"ONE"), two = FEWT_width(u"ONE TWO");
    float height = 0;
    FER_getTextRect(FEWT_u16(u"ONE"), nullptr, nullptr, nullptr, &height);
    // The wrap width counts only with TEXTDIMS_WRAP: the first row passes 0 and still gets one
    // line. In the third row THREE moves to a second line, so the width stays that of ONE TWO
    // while the height doubles.
    const struct {
        const char16_t *text;
        uint32_t flags;
        float wrap;
        float width, height;
    } cases[] = {
        {u"ONE TWO", 0, 0, two, height},
        {u"ONE TWO", TEXTDIMS_WRAP, two + 1, two, height},
        {u"ONE TWO THREE", TEXTDIMS_WRAP, two + 1, two, 2 * height},
        {u"ONE ONE ONE", TEXTDIMS_WRAP, one + 1, one, 3 * height},
        {nullptr, TEXTDIMS_WRAP, 100, 0, 0},
    };
    for (const auto &c : cases) {
        // Starting from -1 shows that both results are written, even the zeros for a null text.
        float w = -1, h = -1;
        getTextDims(c.text ? FEWT_u16(c.text) : nullptr, 0, c.flags, &w, &h, c.wrap);
        EXPECT_EQ(w, c.width) << c.flags << " " << c.wrap;
        EXPECT_EQ(h, c.height) << c.flags << " " << c.wrap;
    }
    // Both results may be null; the call only has to return.
    getTextDims(FEWT_u16(u"ONE"), 0, 0, nullptr, nullptr, 0);
}

TEST_F(HelpersOnWidgets, ChyronBoxAndLinesSitInTheTitleSafeCorner) {
    // The position in the list is the string id, so the song's ids 1 to 3 pick the title, artist
    // and album.
    FEWT_strings({u"", u"Anthem", u"The Band", u"First Album"});
    const float *safe = RM_initTitleSafe();
    EXPECT_EQ(safe[2], 600.0f);
    AUDMSCSONG song{};
    song.titleId = 1;
    song.artistId = 2;
    song.albumId = 3;
    JUKEBOX_newSongCallback(&song);
    // Cleared after the song is announced, so that only the drawing is in the log.
    CALLLOG_clear();
    _JUKEBOX_renderChyron();
    const std::vector<FEWTTEXT> drawn = FEWT_texts();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].text, "\"Anthem\"");
    EXPECT_EQ(drawn[1].text, "The Band");
    EXPECT_EQ(drawn[2].text, "First Album");
    float lineHeight = 0;
    FER_getTextRect(FEWT_u16(u"Anthem"), nullptr, nullptr, nullptr, &lineHeight);
    // The widest line sets the box (here the fixed line, whose text the
    // table does not hold).
    float widest = 0;
    for (const FEWTTEXT &d : drawn) {
        const std::u16string text(d.text.begin(), d.text.end());
        widest = std::max(widest, FEWT_width(text.c_str()));
    }
    // The box leaves 5 on each side of the widest line and is at least 110 wide.
    float width = widest + 10;
    if (width < 110) width = 110;
    // The safe area starts at 20 and is 600 wide, and the box ends 5 before its right edge. A box
    // of 110 would start at 505.
    const float x = 20 + 600 - width - 5, y = 25;
    for (size_t k = 0; k < drawn.size(); k++) {
        EXPECT_EQ(drawn[k].x, static_cast<int>(x + 5)) << k;
        EXPECT_EQ(drawn[k].y, static_cast<int>(y + 5 + static_cast<float>(k) * (lineHeight + 2))) << k;
    }
    const std::vector<std::string> boxes = CALLLOGVIEW_calls("RMSIMPLE_drawQuad(0,");
    ASSERT_EQ(boxes.size(), 1u);
    char want[64];
    // The height is four lines, three gaps of 2 and a margin of 5 above and below, which makes the
    // 16.
    std::snprintf(want, sizeof want, "RMSIMPLE_drawQuad(0,%d,%d,%d,%d,0000007F", static_cast<int>(x),
                  static_cast<int>(y), static_cast<int>(width), static_cast<int>(4 * lineHeight + 16));
    // Only the beginning of the call is compared; the arguments after the first colour are left
    // open.
    EXPECT_EQ(boxes[0].rfind(want, 0), 0u) << boxes[0];
}

}  // namespace
