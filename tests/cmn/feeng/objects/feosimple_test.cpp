// The simple drawing widgets: rectangles, arcs, texts, fade texts, titles
// and groups, and the registration of every built type.
#include <gtest/gtest.h>

#include "cmn/src/feeng/engine/fenav.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// The screen pointer is good only between SetUp and TearDown, so each test adds its own widgets to
// it.
class Simple : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override { screen = FEWT_start(); }
    void TearDown() override { FEWT_stop(); }
};

TEST_F(Simple, EveryBuiltTypeHasItsHandler) {
    const struct {
        uint8_t code;
        FEOBJHANDLER handler;
    } cases[] = {{2, FEOBJ_BUTTON_message},  {12, FEOBJ_RECT_message},   {13, FEOBJ_RECT_message},
                 {28, FEOBJ_RECT_message},   {1, FEOBJ_TEXT_message},    {20, FEOBJ_GROUP_message},
                 {0, FEOBJ_PICTURE_message}, {5, FEOBJ_BAR_message},     {8, FEOBJ_ANIMB_message},
                 {7, FEOBJ_ANIMP_message},   {9, FEOBJ_SLIDE_message},   {6, FEOBJ_SBAR_message},
                 {22, FEOBJ_FADETEXT_message}, {10, FEOBJ_CHECK_message}, {29, FEOBJ_TITLE_message},
                 {24, FEOBJ_ARC_message},    {25, FEOBJ_ARC_message},    {27, FEOBJ_ARC_message},
                 {26, FEOBJ_LINE_message}};
    // The code is printed as an int because a uint8_t would be streamed as a character.
    for (const auto &c : cases) EXPECT_EQ(FEOBJ_findObjCreator(c.code), c.handler) << int(c.code);
    // The default screen's groups are real group widgets.
    FEOBJECT *g = FEOBJ_findObj(FESCREEN_getDefaultScreen(), FE_ID("GRP3"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->handler, FEOBJ_GROUP_message);
    EXPECT_EQ(FEOBJ_sendMessage(g, 261, 0, 0), 1);
}

TEST_F(Simple, RectanglesAndArcsDrawByTheirType) {
    // Types 12, 13 and 28 share one struct and one handler, so the type code alone decides whether
    // a quad, a box or a triangle is drawn.
    auto *rect = FEWT_add<FEOBJ_RECT>(screen, 12, FE_ID("RECT"), 10, 20, 30, 40);
    auto *box = FEWT_add<FEOBJ_RECT>(screen, 13, FE_ID("BOX "), 1, 2, 3, 4);
    auto *tri = FEWT_add<FEOBJ_RECT>(screen, 28, FE_ID("TRI "), 5, 6, 7, 8);
    // The bounds show the rounding to whole pixels, with halves going away from zero: -2.5 becomes
    // -3, 2.5 becomes 3, 10.4 becomes 10 and 10.6 becomes 11.
    auto *arc = FEWT_add<FEOBJ_ARC>(screen, 25, FE_ID("ARC "), -2.5f, 2.5f, 10.4f, 10.6f);
    // The expected call has 5 segments, so the upper digit of 0x35 does not count.
    arc->segments = 0x35;
    // The colour goes in with alpha first and reaches the quad with alpha last: FF102030 becomes
    // 102030FF. The box and triangle calls log their colours unchanged.
    FEOBJ_sendMessage(&rect->h, 515, 0, 0xFF102030u);
    for (uint32_t &c : box->colours) c = 0x80FFFFFFu;
    for (uint32_t &c : tri->colours) c = 0x01020304u;
    CALLLOG_clear();
    for (FEOBJECT *o : {&rect->h, &box->h, &tri->h, &arc->h}) FEOBJ_sendMessage(o, 262, 0, 0);
    EXPECT_EQ(CALLLOGVIEW_calls("RMSIMPLE_drawQuad(0,"),
              (std::vector<std::string>{"RMSIMPLE_drawQuad(0,10,20,30,40,102030FF,-)"}));
    EXPECT_EQ(CALLLOGVIEW_calls("FER_draw"),
              (std::vector<std::string>{"FER_drawBox(80FFFFFF,1,2,3,4)", "FER_drawTriangle(01020304,5,6,7,8)",
                                        "FER_drawInverseArc(5,00000000,-3,3,10,11)"}));
    // The arc's no-draw flag holds it back; the rectangle's does not.
    rect->h.flags |= FEOBJ_NODRAW;
    arc->h.flags |= FEOBJ_NODRAW;
    CALLLOG_clear();
    FEOBJ_sendMessage(&rect->h, 283, 0, 0);
    FEOBJ_sendMessage(&arc->h, 283, 0, 0);
    EXPECT_EQ(CALLLOGVIEW_calls("RMSIMPLE_drawQuad(0,").size(), 1u);
    EXPECT_TRUE(CALLLOGVIEW_calls("FER_drawInverseArc").empty());
}

TEST_F(Simple, RectangleShowAndHideKeepTheStateByte) {
    auto *rect = FEWT_add<FEOBJ_RECT>(screen, 12, FE_ID("RECT"), 0, 0, 8, 8);
    // The state starts at 1 and not 0, so that a reset by message 273 or 272 would show.
    rect->h.state = 1;
    FEOBJ_sendMessage(&rect->h, 273, 0, 0);
    EXPECT_TRUE(FEOBJ_isHidden(&rect->h));
    EXPECT_EQ(rect->h.state, 1);
    CALLLOG_clear();
    FEOBJ_sendMessage(&rect->h, 262, 0, 0);
    EXPECT_TRUE(CALLLOGVIEW_calls("RMSIMPLE_drawQuad").empty());
    FEOBJ_sendMessage(&rect->h, 272, 0, 0);
    EXPECT_FALSE(FEOBJ_isHidden(&rect->h));
    EXPECT_EQ(rect->h.state, 1);
    FEOBJ_hide(&rect->h);  // the default hide resets it
    EXPECT_EQ(rect->h.state, 0);
}

TEST_F(Simple, TextTakesIdsCopiesAndReloads) {
    FEWT_strings({u"zero", u"ONE TWO THREE", u"Play"});
    // One unit wider than "ONE TWO", so two words fit on the first line and the third has to wrap.
    auto *t = FEWT_add<FEOBJ_TEXT>(screen, 1, FE_ID("TEXT"), 100, 50, FEWT_width(u"ONE TWO") + 1, 20);
    // The id is set before message 259, and the draw that follows shows its string without a
    // separate text message.
    t->textId = 1;
    t->layout = FEOTEXT_WRAP;
    FEOBJ_sendMessage(&t->h, 259, 0, 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    std::vector<FEWTTEXT> drawn = FEWT_texts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "ONE TWO");
    EXPECT_EQ(drawn[1].text, "THREE");
    EXPECT_EQ(drawn[0].x, 100);
    EXPECT_GT(drawn[1].y, drawn[0].y);

    const std::u16string own = u"OWN";
    // Own text takes the place of the id, which falls back to 0. That is why the reload by message
    // 602 finds nothing to look up and leaves the copy alone.
    FEOBJ_sendMessage(&t->h, 601, FE_WORD(own.c_str()), 0);
    EXPECT_EQ(t->textId, 0);
    EXPECT_NE(t->text, FEWT_u16(own.c_str())) << "the text is copied";
    FEOBJ_sendMessage(&t->h, 602, 0, 0);  // no id: the copy stays
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    EXPECT_EQ(FEWT_texts().at(0).text, "OWN");

    FEOBJ_sendMessage(&t->h, 600, 0, 2);
    // The string table changes after id 2 was chosen. Message 602 looks the same id up again, so
    // "Play" becomes "Jouer".
    FEWT_strings({u"zero", u"one", u"Jouer"}, 2);  // a language change
    FEOBJ_sendMessage(&t->h, 602, 0, 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    EXPECT_EQ(FEWT_texts().at(0).text, "Jouer");
    FEOBJ_sendMessage(&t->h, 600, 0, 0xFFFF);  // -1: no text
    EXPECT_EQ(t->text, nullptr);
}

TEST_F(Simple, WrappedTextSkipsEmptyLinesAndAlignsPastTheLeftEdge) {
    // The doubled newline makes an empty middle line. It is neither drawn nor given a row: THREE
    // lands one advance below ONE, not two.
    const std::u16string text = u"ONE\n\nTHREE";
    auto *t = FEWT_add<FEOBJ_TEXT>(screen, 1, FE_ID("TEXT"), 100, 50, 400, 20);
    t->layout = FEOTEXT_WRAP;
    FEOBJ_sendMessage(&t->h, 601, FE_WORD(text.c_str()), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    float advance = 0;
    FER_getTextRect(FEWT_u16(u"THREE"), nullptr, nullptr, nullptr, &advance);
    // The advance is measured and not written as a number, so the check follows the font in use.
    // An advance of 0 has to stop the test, since two lines on the same row would then pass.
    ASSERT_GT(advance, 0);
    std::vector<FEWTTEXT> drawn = FEWT_texts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].y - drawn[0].y, static_cast<int>(advance)) << "one advance apart";

    const std::u16string wide = u"A TEXT WIDER THAN ITS BOX";
    auto *right = FEWT_add<FEOBJ_TEXT>(screen, 1, FE_ID("RGHT"), 100, 50, 20, 20);
    // With layout 2 the text is not held at the left edge of its box: being wider than 20, it
    // starts at an x below 100.
    right->layout = 2;
    FEOBJ_sendMessage(&right->h, 601, FE_WORD(wide.c_str()), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&right->h, 262, 0, 0);
    EXPECT_LT(FEWT_texts().at(0).x, 100);
}

TEST_F(Simple, FadeCounterRunsAndWrapsAtLengthZero) {
    auto *f = FEWT_add<FEOBJ_FADETEXT>(screen, 22, FE_ID("FADE"), 0, 0, 100, 100);
    f->h.handler = FEOBJ_FADETEXT_message;
    FEOBJ_sendMessage(&f->h, 259, 0, 0);
    EXPECT_EQ(f->state, FEOFADE_STEADY);
    struct Case {
        int length, message, ticks, state, counter;
    };
    // With length 5 a fade in counts up and ends on the fifth tick at 4, the length less one; a
    // fade out counts down from 5 to 0. With length 0 the results are those of an eight-bit
    // counter: the fade in ends at once at 255, and the fade out passes from 0 to 255 and needs
    // 256 ticks.
    const Case cases[] = {
        {5, 2300, 4, FEOFADE_IN, 4},     {5, 2300, 5, FEOFADE_STEADY, 4}, {5, 2301, 4, FEOFADE_OUT, 1},
        {5, 2301, 5, FEOFADE_STEADY, 0}, {0, 2300, 1, FEOFADE_STEADY, 255}, {0, 2301, 255, FEOFADE_OUT, 1},
        {0, 2301, 256, FEOFADE_STEADY, 0},
    };
    // One widget runs all rows, so each row also relies on its message starting the fade afresh.
    // The first row, for example, stops in the middle of a fade in.
    for (const Case &c : cases) {
        FEOFADE_setFadeFrames(&f->h, c.length);
        FEOBJ_sendMessage(&f->h, c.message, 0, 0);
        for (int i = 0; i < c.ticks; ++i) FEOBJ_sendMessage(&f->h, 263, 0, 0);
        EXPECT_EQ(f->state, c.state) << c.length << " " << c.message << " " << c.ticks;
        EXPECT_EQ(f->counter, c.counter) << c.length << " " << c.message << " " << c.ticks;
    }
}

TEST_F(Simple, FadeTextHoldsThirtyTwoLinesOnTheirRows) {
    auto *f = FEWT_add<FEOBJ_FADETEXT>(screen, 22, FE_ID("FADE"), 10, 100, 100, 100);
    FEOBJ_sendMessage(&f->h, 259, 0, 0);
    f->lineSpacing = 12;
    const std::u16string line = u"L";
    // One more than the widget holds: the count stays at 32 after the 33rd line.
    for (int i = 0; i < 33; ++i) FEOBJ_sendMessage(&f->h, 2303, FE_WORD(line.c_str()), 0);
    EXPECT_EQ(f->lineCount, 32);
    FEOW_freeText(&f->lines[1]);  // an empty slot keeps its row
    CALLLOG_clear();
    FEOBJ_sendMessage(&f->h, 262, 0, 0);
    std::vector<FEWTTEXT> drawn = FEWT_texts();
    // 32 lines less the freed one. The second text drawn comes from slot 2, at 100 + 2 * 12 = 124;
    // closing the gap would have put it at 112.
    ASSERT_EQ(drawn.size(), 31u);
    EXPECT_EQ(drawn[0].y, 100);
    EXPECT_EQ(drawn[1].y, 124);
    FEOBJ_sendMessage(&f->h, 2302, 0, 0);
    EXPECT_EQ(f->lineCount, 0);
    EXPECT_EQ(f->lines[0], nullptr);
}

TEST_F(Simple, TitleLanguageColumnOutOfRangeIsZero) {
    auto *t = FEWT_add<FEOBJ_TITLE>(screen, 29, FE_ID("TITL"), 0, 0, 0, 0);
    FEOBJ_sendMessage(&t->h, 2400, 0, 5);
    EXPECT_EQ(FEOTITLE_getLanguageColumn(), 5);
    // A column of 20 is not clamped to the highest one but falls back to 0. The 5 stored before
    // makes that change visible. The getter takes no widget, so the column is not read from a
    // particular title.
    FEOBJ_sendMessage(&t->h, 2400, 0, 20);
    EXPECT_EQ(FEOTITLE_getLanguageColumn(), 0);
}

TEST_F(Simple, GroupHilitesItsMemberOrTheFirstUsableOther) {
    FEOBJECT *group = FEOBJ_findObj(FESCREEN_getDefaultScreen(), FE_ID("GRP1"));
    auto *a = FEWT_add<FEOBJ_RECT>(screen, 12, FE_ID("AAAA"), 0, 0, 8, 8);
    auto *b = FEWT_add<FEOBJ_RECT>(screen, 12, FE_ID("BBBB"), 0, 0, 8, 8);
    auto *c = FEWT_add<FEOBJ_RECT>(screen, 12, FE_ID("CCCC"), 0, 0, 8, 8);
    auto *d = FEWT_add<FEOBJ_RECT>(screen, 12, FE_ID("DDDD"), 0, 0, 8, 8);
    // A rectangle joins a group just by carrying the group's id. Hiding b and moving d to GRP2
    // then leaves a and c as the usable members.
    for (auto *o : {a, b, c, d}) o->h.group = FE_ID("GRP1");
    b->h.flags |= FEOBJ_HIDDEN;
    d->h.group = FE_ID("GRP2");
    FEOBJ_hilite(&a->h, 0);  // the group remembers the hilited member
    EXPECT_EQ(reinterpret_cast<FEOBJ_GROUP *>(group)->member, &a->h);
    // The hilite has to be removed first, or the check after message 268 would pass whatever the
    // group did.
    FEOBJ_unhilite(&a->h);
    FEOBJ_sendMessage(group, 268, 0, 0);
    EXPECT_TRUE(FEOBJ_isHilited(&a->h));
    FEOBJ_unhilite(&a->h);

    // The remembered member can no longer be used, so the group searches its members and lands on
    // c, which it then remembers in place of a.
    a->h.flags |= FEOBJ_DISABLED;
    FEOBJ_sendMessage(group, 268, 0, 0);
    EXPECT_TRUE(FEOBJ_isHilited(&c->h)) << "the hidden one and the other group's are passed over";
    EXPECT_EQ(reinterpret_cast<FEOBJ_GROUP *>(group)->member, &c->h);
    FEOBJ_unhilite(&c->h);

    // Now a and c are disabled, b is hidden and d belongs elsewhere. With no candidate left the
    // message hilites nothing.
    c->h.flags |= FEOBJ_DISABLED;
    FEOBJ_sendMessage(group, 268, 0, 0);
    for (auto *o : {a, b, c, d}) EXPECT_FALSE(FEOBJ_isHilited(&o->h));
}

}  // namespace
