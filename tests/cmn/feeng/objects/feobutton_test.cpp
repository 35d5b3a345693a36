// Buttons, animated buttons and pictures, and check boxes.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// Drives buttons, check boxes, animated buttons and animated pictures through numbered messages,
// then checks their fields, the quads and texts they draw and the messages they route on. A test
// fills in the object's fields, sends 259 to load its files, and then sends 263 to advance time or
// 262 to draw; 260 releases what was loaded. Draw calls collect in a shared log, so a test clears
// the log right before the draw it wants to read. The looks and frames in the test art differ in
// width, so a quad's width tells which one was drawn.
class Buttons : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override { screen = FEWT_start(); }
    void TearDown() override {
        // The in-game flag belongs to the engine, not to the screen, and some tests end with it at
        // 1. Without this reset, later tests would find their labels 4 pixels lower.
        FEENGINE_setIngame(0);
        FEWT_stop();
    }
    // A button of count states; the states named in files have the looks
    // of "btn.ssh".
    FEOBJ_BUTTON *button(int count, std::vector<int> withFiles) {
        auto *b = FEWT_add<FEOBJ_BUTTON>(screen, 2, FE_ID("BUTN"), 100, 200, 80, 30);
        b->stateCount = static_cast<int8_t>(count);
        b->states = static_cast<FEOBUTTONSTATE *>(FERES_reservememadr("states", 100 * count, 0));
        // The names and ids must be in place before message 259 below, which loads them. A state
        // left out of the list has no looks, and stepping passes over it.
        for (int s : withFiles) {
            std::snprintf(b->states[s].shapeFile, sizeof b->states[s].shapeFile, "btn.ssh");
            const uint32_t ids[4] = {FE_ID("BTNN"), FE_ID("BTNH"), FE_ID("BTNP"), FE_ID("BTND")};
            for (int k = 0; k < 4; ++k) b->states[s].ids[k] = ids[k];
        }
        FEOBJ_sendMessage(&b->h, 259, 0, 0);
        return b;
    }
    // Routes message m (p2 0) of o to the recording object "OBJ1".
    static void routeToRecorder(FEOBJECT *o, uint16_t m) {
        o->routes = static_cast<FEROUTE *>(MEM_alloc("routes", sizeof(FEROUTE), 0));
        // The route sends on the same number m that triggered it, so recorded(m) counts how often
        // the object passed the message on. A test that needs another p2 changes routes[0].p2
        // afterwards.
        o->routes[0] = FEROUTE{-1, -1, m, 0, 0, FE_ID("OBJ1"), m, 0, 0};
        o->routeCount = 1;
    }
    static int recorded(int32_t m) { return static_cast<int>(FETEST_messages(m).size()); }
};

TEST_F(Buttons, LooksByPriorityAndTheLabelDropsInAMatch) {
    FEOBJ_BUTTON *b = button(1, {0});
    // The width names the look: 40 normal, 41 hilited, 42 pressed, 43 disabled. Disabled wins over
    // pressed and pressed over hilited, so the case with all three flags gives 43.
    const struct {
        uint32_t flags;
        int8_t state;
        int width;
    } cases[] = {
        {0, 0, 40},
        {FEOBJ_HILITED, 0, 41},
        {FEOBJ_PRESSED, 0, 42},
        {FEOBJ_HILITED | FEOBJ_PRESSED, 0, 42},
        {FEOBJ_DISABLED | FEOBJ_PRESSED | FEOBJ_HILITED, 0, 43},
        {0, 1, 42},  // the state byte shows the pressed look
        {FEOBJ_DISABLED, 1, 43},
    };
    for (const auto &c : cases) {
        // Flags and state are both overwritten in full, so no case depends on the one before it.
        b->h.flags = FEOBJ_HILITABLE | c.flags;
        b->h.state = c.state;
        CALLLOG_clear();
        FEOBJ_sendMessage(&b->h, 262, 0, 0);
        ASSERT_EQ(FEWT_quads().size(), 1u);
        EXPECT_EQ(FEWT_quads()[0], (FEWTQUAD{100, 200, c.width, 20})) << c.flags << " " << int(c.state);
    }
    const std::u16string label = u"GO";
    FEOBJ_sendMessage(&b->h, 904, FE_WORD(label.c_str()), 0);
    b->textOffset[0] = 5;
    b->textOffset[1] = 6;
    // The label is placed from the button's corner plus its offset: x is 100 + 5 = 105 and y is
    // 200 + 6 = 206. In a match y becomes 210.
    for (int ingame : {0, 1}) {
        FEENGINE_setIngame(ingame);
        CALLLOG_clear();
        FEOBJ_sendMessage(&b->h, 262, 0, 0);
        EXPECT_EQ(FEWT_texts(), (std::vector<FEWTTEXT>{{105, 206 + 4 * ingame, "GO"}}));
    }
}

TEST_F(Buttons, StepsSkipUnselectableStatesAndTheLockHoldsThem) {
    FEOBJ_BUTTON *b = button(3, {2});
    // Only state 2 has looks. A step from 2 goes round past 0 and 1 and ends on 2 again, and from
    // 0 both directions end on 2.
    const struct {
        int8_t from;
        int32_t message;
        int8_t to;
    } steps[] = {{2, 900, 2}, {0, 900, 2}, {0, 901, 2}};
    for (size_t i = 0; i < 3; ++i) {
        b->current = steps[i].from;
        FEOBJ_sendMessage(&b->h, steps[i].message, 0, 0);
        EXPECT_EQ(FEOBJ_sendMessage(&b->h, 903, 0, 0), steps[i].to) << i;
    }
    FEOBJ_sendMessage(&b->h, 909, 0, 2);  // none selectable: one round, unchanged
    // The starting state 1 is itself not selectable. With nothing to land on, a step must stop
    // after one round and leave the index alone instead of looping forever.
    b->current = 1;
    FEOBJ_sendMessage(&b->h, 900, 0, 0);
    FEOBJ_sendMessage(&b->h, 901, 0, 0);
    EXPECT_EQ(b->current, 1);
    // Message 908 undoes what 909 does, for the state given in p2. State 0 can now be landed on,
    // so the step from 1 ends there.
    FEOBJ_sendMessage(&b->h, 908, 0, 0);
    FEOBJ_sendMessage(&b->h, 900, 0, 0);
    EXPECT_EQ(b->current, 0);

    // State 1 is set first to show that the lock (906) also puts the state byte back to 0. After
    // it, steps and activation (279) change nothing.
    b->h.state = 1;
    FEOBJ_sendMessage(&b->h, 906, 0, 0);
    EXPECT_EQ(b->h.state, 0);
    FEOBJ_sendMessage(&b->h, 900, 0, 0);
    FEOBJ_sendMessage(&b->h, 901, 0, 0);
    FEOBJ_sendMessage(&b->h, 279, 0, 0);
    EXPECT_EQ(b->current, 0);
    EXPECT_EQ(b->h.state, 0);
    // Message 902 sets the index directly. It works under the lock, and it reaches state 2
    // although 909 has just taken that state out of the stepping.
    FEOBJ_sendMessage(&b->h, 902, 0, 2);
    EXPECT_EQ(b->current, 2);
    // Once 907 lifts the lock, the same 279 that was ignored above switches the state byte to 1.
    FEOBJ_sendMessage(&b->h, 907, 0, 0);
    FEOBJ_sendMessage(&b->h, 279, 0, 0);
    EXPECT_EQ(b->h.state, 1);
    FEOBJ_sendMessage(&b->h, 260, 0, 0);
    EXPECT_EQ(b->stateCount, 0);
    EXPECT_EQ(b->states, nullptr);
}

TEST_F(Buttons, CheckBoxTogglesOnlyOnAnExactConfirm) {
    auto *c = FEWT_add<FEOBJ_CHECK>(screen, 10, FE_ID("CHCK"), 0, 0, 16, 16);
    routeToRecorder(&c->h, 265);
    // The helper sets p2 to 0; the route must carry 0x40000 here so that it matches only that
    // button value.
    c->h.routes[0].p2 = 0x40000;
    // The value carries over from case to case, so the order matters: 0x40000 turns the box on,
    // the same with the up bit leaves it on, 0x40000000 turns it off, the disabled and hidden
    // cases leave it off, and the last 0x40000 turns it on again.
    const struct {
        uint32_t flags, buttons;
        int value;
    } cases[] = {
        {0, 0x40000, 1}, {0, 0x40000 | FEBTN_UP, 1}, {0, 0x40000000, 0}, {FEOBJ_DISABLED, 0x40000, 0},
        {FEOBJ_HIDDEN, 0x40000, 0}, {0, 0x40000, 1},
    };
    for (const auto &k : cases) {
        c->h.flags = FEOBJ_HILITABLE | FEOBJ_PRESSED | k.flags;
        FEOBJ_sendMessage(&c->h, 265, 0, k.buttons);
        EXPECT_EQ(FEOBJ_sendMessage(&c->h, 1401, 0, 0), k.value) << std::hex << k.buttons << " " << k.flags;
    }
    // Three cases toggle the box, but the 0x40000000 one does not match the route's p2, so the
    // recorder gets two messages.
    EXPECT_EQ(recorded(265), 2) << "each 0x40000 toggle is passed on";
    FEOBJ_sendMessage(&c->h, 1400, 0, 0);
    EXPECT_EQ(c->value, 0);
}

TEST_F(Buttons, AnimatedButtonStillHiliteAndFinish) {
    auto *b = FEWT_add<FEOBJ_ANIMB>(screen, 8, FE_ID("ANIB"), 50, 60, 40, 8);
    std::snprintf(b->shapeFile, sizeof b->shapeFile, "anim.ssh");
    // In this art frame n is 20 + n pixels wide, so the widths 22 and 21 expected below mean
    // frames 2 and 1.
    b->anims[0] = FEANIM{};
    b->anims[0].frameCount = 1;  // normal: frames 0 and 1, then it ends
    b->anims[0].defaultDelay = 1;
    b->anims[1] = FEANIM{};
    b->anims[1].firstFrame = 2;  // hilited: from frame 2
    b->anims[1].frameCount = 3;
    b->anims[1].defaultDelay = 1;
    routeToRecorder(&b->h, 2102);
    FEOBJ_sendMessage(&b->h, 259, 0, 0);
    EXPECT_EQ(b->frameCount, 4);

    FEOBJ_sendMessage(&b->h, 2100, 0, 0xFFFFFFFFu);  // still, frame kept
    FEOBJ_hilite(&b->h, 0);
    // Five ticks at a delay of 1 would move a running animation on. The button was made still, so
    // hiliting picks the other animation but it stays on its first frame, 2.
    for (int i = 0; i < 5; ++i) FEOBJ_sendMessage(&b->h, 263, 0, 1);
    CALLLOG_clear();
    FEOBJ_sendMessage(&b->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{50, 60, 22, 8}})) << "the hilited animation's first frame";

    FEOBJ_unhilite(&b->h);
    FEOBJ_sendMessage(&b->h, 2101, 0, 0);
    // Clearing the recorded messages here makes the count below cover only the ticks after the
    // restart.
    gFeTestMsgs.clear();
    // Six ticks are more than the two frames need. The surplus shows that the end is reported once
    // and that the last frame, 1, stays on show.
    for (int i = 0; i < 6; ++i) FEOBJ_sendMessage(&b->h, 263, 0, 1);
    EXPECT_EQ(recorded(2102), 1) << "once, when the animation ends";
    CALLLOG_clear();
    FEOBJ_sendMessage(&b->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{50, 60, 21, 8}}));

    b->textOffset[1] = 10;
    FEOBJ_sendMessage(&b->h, 600, 0, 0);
    const std::u16string label = u"X";
    b->text = FEOW_copyText(FEWT_u16(label.c_str()), "otext");
    // The label's y is 60 + 10 = 70, and 74 in a match, the same shift of 4 as on the plain
    // button.
    for (int ingame : {0, 1}) {
        FEENGINE_setIngame(ingame);
        CALLLOG_clear();
        FEOBJ_sendMessage(&b->h, 262, 0, 0);
        EXPECT_EQ(FEWT_texts().at(0).y, 70 + 4 * ingame);
    }
}

TEST_F(Buttons, AnimatedPictureFramesAndStreams) {
    auto *p = FEWT_add<FEOBJ_ANIMP>(screen, 7, FE_ID("ANIP"), 5, 6, 40, 8);
    std::snprintf(p->shapeFile, sizeof p->shapeFile, "anim.ssh");
    p->anim.frameCount = 3;
    p->anim.defaultDelay = 1;
    FEOBJ_sendMessage(&p->h, 259, 0, 0);
    // A picture loaded without streaming has no request pending, which -1 stands for.
    EXPECT_EQ(p->streamMark, 65535);
    EXPECT_EQ(p->request, -1);
    // Two ticks bring the picture to frame 1, width 21, not to frame 2.
    FEOBJ_sendMessage(&p->h, 263, 0, 1);
    FEOBJ_sendMessage(&p->h, 263, 0, 1);
    CALLLOG_clear();
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{5, 6, 21, 8}}));
    FEOBJ_sendMessage(&p->h, 260, 0, 0);

    // A streamed file: its frame count is read at byte 8 and bounded; the
    // flag files load from "flags", the others from "anims".
    const struct {
        const char *name, *path;
        std::vector<uint8_t> bytes;
        int frames;
    } files[] = {
        {"intro.ssh", "anims\\intro.ssh", {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 2, 3, 4}, 3},
        {"flagital.ssh", "flags\\flagital.ssh", {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 2, 3, 4}, 3},
        {"claim.ssh", "anims\\claim.ssh", {0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 1, 2}, 2},  // 10,000 in 12 bytes
        {"many.ssh", "anims\\many.ssh", std::vector<uint8_t>(400, 0xFF), FEOBJ_MAXFRAMES},
        {"short.ssh", "anims\\short.ssh", {0, 0, 0, 0, 0, 0, 0, 0, 3}, 0},  // too short for the count
    };
    for (const auto &f : files) {
        FAKELOADER_files()[std::string("data\\feart\\") + f.path] = f.bytes;
        std::snprintf(p->shapeFile, sizeof p->shapeFile, "%s", f.name);
        // The flags are set afresh for each file because message 260 at the end of the round
        // leaves the still flag on.
        p->animFlags = FEOANIM_STREAMING;
        FEOBJ_sendMessage(&p->h, 259, 0, 0);
        // Even the file that is too short for a count is kept as data; it just has no frames.
        ASSERT_NE(p->data, nullptr) << f.name;
        EXPECT_EQ(p->frameCount, f.frames) << f.name;
        CALLLOG_clear();
        FEOBJ_sendMessage(&p->h, 262, 0, 0);
        EXPECT_TRUE(FEWT_quads().empty()) << "streamed frames are not drawn";
        FEOBJ_sendMessage(&p->h, 260, 0, 0);
        EXPECT_EQ(p->data, nullptr);
        EXPECT_TRUE(p->animFlags & FEOANIM_STILL);
    }
    EXPECT_EQ(FEOANIMP_streamFrameCount(nullptr, 100), 0);
}

TEST_F(Buttons, StreamCompletionFindsItsPictureOrFreesTheData) {
    auto *p = FEWT_add<FEOBJ_ANIMP>(screen, 7, FE_ID("ANIP"), 0, 0, 8, 8);
    p->animFlags = FEOANIM_STREAMING;
    // The completion callback finds the picture by this number, so it is set by hand in place of a
    // real load.
    p->request = 7;
    auto make = [] {
        auto *d = static_cast<uint8_t *>(MEM_alloc("stream", 16, 0));
        std::memset(d, 0, 16);
        d[8] = 4;
        return d;
    };
    // No picture waits for request 8, so the callback returns 0 and the picture stays empty. The
    // test does not touch the buffer again after handing it over.
    EXPECT_EQ(FEOBJ_ANIMP_loadFileDoneCB(make(), 8), 0);
    EXPECT_EQ(p->data, nullptr);
    // The matching number attaches the buffer, reads the count 4 from byte 8 and sets the request
    // back to -1, so the picture no longer waits.
    EXPECT_EQ(FEOBJ_ANIMP_loadFileDoneCB(make(), 7), 1);
    EXPECT_NE(p->data, nullptr);
    EXPECT_EQ(p->frameCount, 4);
    EXPECT_EQ(p->request, -1);
    FEOANIMP_purgeStreamingData(&p->h);
    EXPECT_EQ(p->data, nullptr);
}

}  // namespace
