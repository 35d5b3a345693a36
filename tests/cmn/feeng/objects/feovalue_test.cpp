// The value widgets: bar, slider and scroll bar.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// A list stand-in: answers its metrics and records the rest.
struct LISTANSWERS {
    int32_t items = 0, rows = 0;               // 1008, 1006
    int32_t total = 0, visible = 0, scroll = 0;  // 1200/1201, 1202/1203, 1204/1205
} answers;

int32_t listHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case 1008: return answers.items;
    case 1006: return answers.rows;
    case 1200:
    case 1201: return answers.total;
    case 1202:
    case 1203: return answers.visible;
    case 1204:
    case 1205: return answers.scroll;
    default: return FETEST_objectHandler(o, message, p1, p2);
    }
}

int32_t stepProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // The first parameter carries the address of the sender's step, and the screen answers by
    // writing through it. The message is still passed on afterwards.
    if (message == 1304) *FE_PTR<int32_t>(p1) = 3;
    return FETEST_screenProc(screen, message, p1, p2);
}

class Values : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    FEOBJECT *list = nullptr;
    void SetUp() override {
        screen = FEWT_start();
        // The answers are global, so numbers from an earlier test have to go.
        answers = LISTANSWERS{};
        list = FETEST_addObject(screen, FE_ID("LIST"));
        list->handler = list->defaultHandler = listHandler;
    }
    void TearDown() override { FEWT_stop(); }
    // Builds a slider whose track starts at 4 and whose thumb travels 100 for values from 0 to 10,
    // so one step of the value is 10 pixels. The fields are filled in before message 259
    // initialises the widget.
    FEOBJ_SLIDE *slider(uint8_t orientation) {
        auto *s = FEWT_add<FEOBJ_SLIDE>(screen, 9, FE_ID("SLID"), 100, 200, 120, 20);
        std::snprintf(s->shapeFile, sizeof s->shapeFile, "btn.ssh");
        s->ids[4] = FE_ID("BTNN");
        s->ids[5] = FE_ID("BTNH");
        s->ids[6] = FE_ID("BTNP");
        s->orientation = orientation;
        s->trackOffset[0] = 4;
        s->travelEnd = 100;
        s->maximum = 10;
        FEOBJ_sendMessage(&s->h, 259, 0, 0);
        return s;
    }
    static std::vector<std::string> sounds() { return CALLLOGVIEW_calls("FEOSND_play"); }
};

TEST_F(Values, BarPiecesFollowValueMaximumDirectionAndStretch) {
    // A stretched bar is a single piece: 50 of 100 on a width of 200 gives 100 pixels. Direction 2
    // works on the height, 8 * 50 / 100 = 4, and starts at 50 + 4 = 54, so it fills from the
    // bottom. Direction 1 lays its pieces from right to left. Without stretching, a value of 0 or
    // a maximum of 0 still draws the two end pieces, with nothing between them.
    const struct {
        int32_t value, maximum;
        uint8_t direction;
        bool stretch;
        std::vector<FEWTQUAD> pieces;
    } cases[] = {
        {50, 100, 0, false, {{100, 50, 11, 8}, {110, 50, 10, 8}, {120, 50, 12, 8}}},
        {100, 100, 1, false, {{160, 50, 11, 8}, {150, 50, 10, 8}, {140, 50, 10, 8}, {130, 50, 10, 8}, {120, 50, 12, 8}}},
        {0, 100, 0, false, {{100, 50, 11, 8}, {110, 50, 12, 8}}},
        {100, 0, 0, false, {{100, 50, 11, 8}, {110, 50, 12, 8}}},
        {50, 100, 0, true, {{100, 50, 100, 8}}},
        {50, 100, 2, true, {{100, 54, 200, 4}}},
    };
    for (const auto &c : cases) {
        auto *b = FEWT_add<FEOBJ_BAR>(screen, 5, FE_ID("BAR "), 100, 50, 200, 8);
        std::snprintf(b->shapeFile, sizeof b->shapeFile, "bar.ssh");
        b->shapeId = FE_ID("BARM");
        if (c.stretch) b->h.flags2 |= 0x40;
        FEOBJ_sendMessage(&b->h, 259, 0, 0);
        // Message 259 sets the maximum to 100, so a row's own maximum has to be stored after it.
        EXPECT_EQ(b->maximum, 100);
        b->maximum = c.maximum;
        b->value = c.value;
        b->direction = c.direction;
        CALLLOG_clear();
        FEOBJ_sendMessage(&b->h, 262, 0, 0);
        EXPECT_EQ(FEWT_quads(), c.pieces) << c.value << "/" << c.maximum << " dir " << int(c.direction);
        FEOBJ_sendMessage(&b->h, 260, 0, 0);
    }
}

TEST_F(Values, BarValueStaysInRange) {
    auto *b = FEWT_add<FEOBJ_BAR>(screen, 5, FE_ID("BAR "), 0, 0, 100, 8);
    FEOBJ_sendMessage(&b->h, 259, 0, 0);
    // Each step starts from the value the last one left. Message 1102 sets the value and 1103 adds
    // to it: 150 is cut to 100, then 40, then 40 - 50 is raised to 0, then 70, and 70 + 70 is cut
    // to 100.
    const struct {
        int32_t message, p1, value;
    } steps[] = {{1102, 150, 100}, {1102, 40, 40}, {1103, -50, 0}, {1103, 70, 70}, {1103, 70, 100}};
    for (const auto &s : steps) {
        // A negative step travels as an unsigned word and is read back as signed.
        FEOBJ_sendMessage(&b->h, s.message, static_cast<uint32_t>(s.p1), 0);
        EXPECT_EQ(b->value, s.value) << s.message << " " << s.p1;
    }
}

TEST_F(Values, SliderLimitsPlaySoundsAndPlaceTheThumb) {
    FEOBJ_SLIDE *s = slider(0);
    // Initialising does not place the thumb. Its offset stays 0, not the track's 4, until the
    // first value message.
    EXPECT_EQ(s->thumbOffset[0], 0);
    FEOBJ_sendMessage(&s->h, 1300, 0, 5);
    EXPECT_EQ(s->thumbOffset[0], 54);  // track 4 + travel 100 * 5 / 10
    // The steps build on each other. Setting the value to exactly 10 is no limit, but stepping on
    // from there is, and plays sound 9. A step back to 9 clears the flag and plays sound 7.
    // Setting 30 is cut to 10 and flagged without a sound. Message 1303 lowers the maximum to 6,
    // which pulls the value down with it and sets the flag.
    const struct {
        int32_t message, p2, value;
        const char *sound;  // sound and priority
        bool limit;
    } steps[] = {
        {1300, 10, 10, nullptr, false},
        {1302, 1, 10, "9,2", true},
        {1302, -1, 9, "7,0", false},
        {1302, -20, 0, "9,2", true},
        {1300, 30, 10, nullptr, true},
        {1303, 6, 6, nullptr, true},
    };
    for (const auto &k : steps) {
        CALLLOG_clear();
        FEOBJ_sendMessage(&s->h, k.message, 0, static_cast<uint32_t>(k.p2));
        EXPECT_EQ(FEOBJ_sendMessage(&s->h, 1301, 0, 0), k.value) << k.message << " " << k.p2;
        const std::string request = "FEOSND_play(" + std::to_string(FE_ID("SLID")) + "," + (k.sound ? k.sound : "") + ")";
        EXPECT_EQ(sounds(), k.sound ? std::vector<std::string>{request} : std::vector<std::string>{});
        EXPECT_EQ((s->sliderFlags & FEOSLIDE_LIMIT) != 0, k.limit) << k.message << " " << k.p2;
    }
    // A maximum of 0 puts the thumb at the start of its travel.
    FEOBJ_sendMessage(&s->h, 1303, 0, 0);
    EXPECT_EQ(s->value, 0);
    EXPECT_EQ(s->thumbOffset[0], 4);
    // The slider stands at 0 with a maximum of 0, so a step up would be a limit with its sound.
    // Being disabled keeps it silent.
    s->h.flags |= FEOBJ_DISABLED;
    CALLLOG_clear();
    FEOBJ_sendMessage(&s->h, 1302, 0, 1);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Values, SliderStepsAskTheScreenAndReportChanges) {
    FEOBJ_SLIDE *s = slider(0);
    gFeTestMsgs.clear();
    // A step of 0 makes the slider ask the screen through message 1304. With no answer the value
    // does not change, and so no message 22 reports a change.
    FEOBJ_sendMessage(&s->h, 1304, 0, 0);  // the screen leaves the step at 0
    EXPECT_EQ(s->value, 0);
    EXPECT_EQ(FETEST_messages(1304).size(), 1u);
    EXPECT_TRUE(FETEST_messages(22).empty());
    // A step given in the message is used as it is: 0 + 2 = 2, then 1305 takes 1 away. Each change
    // is reported once, which makes two messages 22.
    FEOBJ_sendMessage(&s->h, 1304, 0, 2);
    EXPECT_EQ(s->value, 2);
    FEOBJ_sendMessage(&s->h, 1305, 0, 1);
    EXPECT_EQ(s->value, 1);
    EXPECT_EQ(FETEST_messages(22).size(), 2u);
    // This procedure answers the question with 3, so the value goes from 1 to 4.
    screen->procedure = stepProc;
    FEOBJ_sendMessage(&s->h, 1304, 0, 0);
    EXPECT_EQ(s->value, 4);

    // A target list gives the range: items less visible rows.
    answers.items = 12;
    answers.rows = 5;
    FEOBJ_sendMessage(&s->h, 1306, 0, FE_ID("LIST"));
    // 12 items less 5 visible rows leave 7 positions, and the value restarts at 0.
    EXPECT_EQ(s->maximum, 7);
    EXPECT_EQ(s->value, 0);
    // An id that no object has is still stored as the target, but the range stays as it was.
    FEOBJ_sendMessage(&s->h, 1306, 0, FE_ID("none"));
    EXPECT_EQ(s->maximum, 7);
    EXPECT_EQ(s->target, FE_ID("none"));
}

TEST_F(Values, SliderThumbShowsPressOnlyForItsAxis) {
    const struct {
        uint8_t orientation;
        uint32_t buttons;
        bool pressed;
    } cases[] = {
        {0, FEBTN_LEFT, true}, {0, FEBTN_RIGHT, false}, {0, FEBTN_LEFT | FEBTN_RIGHT, false},
        {0, FEBTN_UP, false},  {1, FEBTN_UP, true},     {1, FEBTN_DOWN, true}, {1, FEBTN_LEFT, false},
    };
    // Both sliders carry the same id, so they are kept by pointer, with the orientation as index.
    FEOBJ_SLIDE *sliders[2] = {slider(0), slider(1)};
    for (const auto &c : cases) {
        FEOBJ_SLIDE *s = sliders[c.orientation];
        // Assigning the flags drops a press left by the row before and hilites the slider again,
        // which message 269 had undone.
        s->h.flags = FEOBJ_HILITABLE | FEOBJ_HILITED;
        FEOBJ_sendMessage(&s->h, 264, 0, c.buttons);
        EXPECT_EQ(FEOBJ_isPressed(&s->h) != 0, c.pressed) << int(c.orientation) << " " << std::hex << c.buttons;
        CALLLOG_clear();
        FEOBJ_sendMessage(&s->h, 262, 0, 0);
        ASSERT_EQ(FEWT_quads().size(), 1u);
        // The width tells which thumb picture was drawn: 42 for the pressed one, 41 for the
        // hilited one.
        EXPECT_EQ(FEWT_quads()[0].w, c.pressed ? 42 : 41);
        FEOBJ_sendMessage(&s->h, 269, 0, 0);
        EXPECT_FALSE(FEOBJ_isHilited(&s->h));
    }
}

TEST_F(Values, ScrollBarThumbFollowsTheList) {
    auto *b = FEWT_add<FEOBJ_SBAR>(screen, 6, FE_ID("SBAR"), 600, 100, 10, 124);
    b->orientation = 1;
    // The sizes have to be in place before message 259, which works out the travel from them.
    b->trackSize[0] = 10;
    b->trackSize[1] = 112;
    b->thumbSize[0] = 10;
    b->thumbSize[1] = 20;
    FEOBJ_sendMessage(&b->h, 259, 0, 0);
    EXPECT_EQ(b->travel[1], 100);
    FEOBJ_sendMessage(&b->h, 1219, 0, FE_ID("LIST"));
    // The travel of 100 less the thumb of 20 leaves 80 pixels of movement, starting at 6. Position
    // 40 of 50 - 10 = 40 is the far end, 6 + 80 = 86, and position 20 is halfway, 46. A list that
    // fits, or is shorter than its view, keeps the thumb at 6.
    const struct {
        int visible, total, position;
        float thumb;
    } cases[] = {
        {10, 50, 0, 6}, {10, 50, 40, 86}, {10, 50, 20, 46}, {50, 50, 0, 6}, {60, 50, 0, 6},
    };
    for (const auto &c : cases) {
        answers.visible = c.visible;
        answers.total = c.total;
        answers.scroll = c.position;
        // The bar asks the list for its numbers on the tick, so new answers take effect here.
        FEOBJ_sendMessage(&b->h, 263, 0, 0);
        EXPECT_EQ(b->thumb[1], c.thumb) << c.visible << " " << c.total << " " << c.position;
        EXPECT_EQ(FEOBJ_sendMessage(&b->h, 1217, 0, 0), static_cast<int>(c.thumb));
    }
    EXPECT_EQ(FEOBJ_sendMessage(&b->h, 1218, 0, 0), 80);
    // Sized by the visible share.
    b->barFlags |= FEOSBAR_PROPORTIONAL;
    answers.visible = 25;
    answers.total = 100;
    answers.scroll = 50;
    FEOBJ_sendMessage(&b->h, 263, 0, 0);
    // A quarter of the list is visible, so the thumb takes a quarter of the travel, 25. The
    // remaining 75 pixels are shared over 100 - 25 = 75 positions, which puts position 50 at 6 +
    // 50 = 56.
    EXPECT_EQ(b->thumbSize[1], 25);
    EXPECT_EQ(b->thumb[1], 56);
}

TEST_F(Values, ScrollBarArrowsCommandTheList) {
    const struct {
        uint8_t orientation;
        uint32_t buttons;
        int32_t command;
    } cases[] = {
        {1, FEBTN_UP, 1208}, {1, FEBTN_DOWN, 1209}, {0, FEBTN_LEFT, 1211}, {0, FEBTN_RIGHT, 1210}, {1, FEBTN_LEFT, 0},
    };
    // The list is longer than its view, without which the bar takes no press.
    answers.visible = 5;
    answers.total = 20;
    for (const auto &c : cases) {
        auto *b = FEWT_add<FEOBJ_SBAR>(screen, 6, FE_ID("SBAR"), 0, 0, 10, 100);
        b->orientation = c.orientation;
        FEOBJ_sendMessage(&b->h, 259, 0, 0);
        FEOBJ_sendMessage(&b->h, 1219, 0, FE_ID("LIST"));
        // The tick has to come before the press, so that the bar knows the list's size.
        FEOBJ_sendMessage(&b->h, 263, 0, 0);
        FEOBJ_sendMessage(&b->h, 264, 0, c.buttons);
        EXPECT_TRUE(FEOBJ_isPressed(&b->h));
        // Emptied between press and release, so what is found below was sent by the release. The
        // bar's questions about size and position do not show up, because listHandler answers them
        // without recording.
        gFeTestMsgs.clear();
        FEOBJ_sendMessage(&b->h, 265, 0, c.buttons);
        EXPECT_FALSE(FEOBJ_isPressed(&b->h));
        std::vector<int32_t> got;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == FE_ID("LIST")) got.push_back(m.message);
        // A vertical bar accepts the press of the left button but sends the list nothing on
        // release, hence the empty result for command 0.
        EXPECT_EQ(got, c.command ? std::vector<int32_t>{c.command} : std::vector<int32_t>{}) << c.command;
        FEOBJ_sendMessage(&b->h, 269, 0, 0);
        EXPECT_EQ(b->barFlags, 0);
    }
    // A list that fits takes no press.
    auto *b = FEWT_add<FEOBJ_SBAR>(screen, 6, FE_ID("SBAR"), 0, 0, 10, 100);
    // As many visible as there are in total, so there is nothing to scroll.
    answers.visible = 20;
    FEOBJ_sendMessage(&b->h, 1219, 0, FE_ID("LIST"));
    FEOBJ_sendMessage(&b->h, 263, 0, 0);
    FEOBJ_sendMessage(&b->h, 264, 0, FEBTN_DOWN);
    EXPECT_FALSE(FEOBJ_isPressed(&b->h));
}

}  // namespace
