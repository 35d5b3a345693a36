// The engine frame: pad input into screen messages on the virtual clock,
// console buttons, the go-to-screen queue and the match seed.
#include "cmn/src/feeng/engine/feengine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/random.h"
#include "core/thread.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/inputenv.h"
#include "tests/support/ramclass.h"

namespace {

struct Event {
    int32_t message;
    uint32_t tick;  // since the press
    bool operator==(const Event &) const = default;
};

std::vector<Event> gEvents;
uint32_t gStart;

int32_t timedProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 13 || message == 14 || message == 15 || message == 16 || message == 18 || message == 31 ||
        message == 39)
        gEvents.push_back(Event{message, static_cast<uint32_t>(TIMER_gettick()) - gStart});
    return FETEST_screenProc(screen, message, p1, p2);
}

class FeInput : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        INPUTENV_start();
        FEENGINE_setIngame(0);
        FETEST_start();
        screen = FETEST_pushScreen("menu");
        screen->procedure = timedProc;
        gInputEnvPads[0].connected = 1;
        gEvents.clear();
    }
    void TearDown() override {
        FEENGINE_purge();
        gInputEnvPads[0] = INPUTENVPAD{};
    }
    // One frame: a tick of the clock, the pads read, the engine's step.
    void frame() {
        KERNELENV_stepTicks(1);
        INPUTENV_fetch(INPUTMODE_MENU);
        FEENGINE_process();
    }
    // Holds the pad state for ticks frames (the first frame is tick 0 of
    // the press), then releases it for a few frames.
    void hold(uint16_t state, int32_t ticks) {
        frame();
        gStart = static_cast<uint32_t>(TIMER_gettick()) + 1;
        gInputEnvPads[0].state = state;
        for (int32_t i = 0; i < ticks; ++i) frame();
        gInputEnvPads[0].state = 0;
        for (int32_t i = 0; i < 3; ++i) frame();
    }
    FESCREENREC *screen = nullptr;
};

TEST_F(FeInput, HeldDirectionRepeats) {
    hold(PADSTATE_DOWN, 135);
    // The last message before the release was an up: nothing at the release.
    EXPECT_EQ(gEvents, (std::vector<Event>{{13, 0}, {14, 80}, {13, 120}, {14, 123}, {13, 130}, {14, 133}}));
    const auto downs = FETEST_messages(13);
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs[0].p2, FEBTN_DOWN);
    // Released right after a down: the up follows at the release.
    gEvents.clear();
    hold(PADSTATE_UP, 121);
    ASSERT_FALSE(gEvents.empty());
    EXPECT_EQ(gEvents.back(), (Event{14, 121}));
}

TEST_F(FeInput, HeldButtonGivesOneDownAndOneUp) {
    hold(PADSTATE_SQUARE, 200);
    EXPECT_EQ(gEvents, (std::vector<Event>{{13, 0}, {14, 80}}));
    gEvents.clear();
    hold(PADSTATE_SQUARE, 30);
    EXPECT_EQ(gEvents, (std::vector<Event>{{13, 0}, {14, 30}}));
}

TEST_F(FeInput, ConsoleButtons) {
    struct Case {
        const char *slotId;
        int32_t slot;
        uint16_t state;
        std::vector<int32_t> messages;
        const char *sound;
    };
    const Case cases[] = {
        {"FRWD", FECONSOLE_FORWARD, PADSTATE_CROSS, {13, 15}, "FEOSND_play(0,5,0)"},
        {"IBAC", FECONSOLE_BACK, PADSTATE_TRIANGLE, {13, 16}, "FEOSND_play(0,4,0)"},
        {"NEXT", FECONSOLE_FORWARD, PADSTATE_CROSS, {13, 31, 18}, "FEOSND_play(0,5,0)"},
        {"THRD", FECONSOLE_THIRD, PADSTATE_SQUARE, {13, 31, 18}, "FEOSND_play(0,5,0)"},
        {nullptr, FECONSOLE_FORWARD, PADSTATE_CROSS, {13, 14}, nullptr},  // no id: a plain up
    };
    for (const Case &c : cases) {
        for (FEOBJID &id : screen->console) id = 0;
        if (c.slotId) screen->console[c.slot] = FEOBJ_strToID(c.slotId);
        gEvents.clear();
        gFeTestMsgs.clear();
        CALLLOG_clear();
        hold(c.state, 10);
        std::vector<int32_t> got;
        for (const Event &e : gEvents) got.push_back(e.message);
        EXPECT_EQ(got, c.messages) << (c.slotId ? c.slotId : "none");
        EXPECT_EQ(CALLLOGVIEW_calls("FEOSND_play").size(), c.sound ? 1u : 0u);
        if (c.sound) { EXPECT_EQ(CALLLOG_countOf(c.sound), 1) << c.slotId; }
        if (got.size() == 3) {
            const auto acts = FETEST_messages(18);
            ASSERT_EQ(acts.size(), 1u);
            EXPECT_EQ(FE_PTR<FEOBJECT>(acts[0].p1)->id, FEOBJ_strToID(c.slotId));
        }
    }
}

TEST_F(FeInput, ForwardOnTheSecondGroupAndBlockedScreens) {
    screen->console[FECONSOLE_FORWARD] = FE_ID("FRWD");
    FEOBJECT *o = FEOBJ_findObj(screen, FE_ID("OBJ1"));
    o->group = FE_ID("GRP2");
    FESCREEN_changeHilitedObject(screen, o);
    hold(PADSTATE_CROSS, 10);
    EXPECT_EQ(gEvents, (std::vector<Event>{{13, 0}, {14, 10}}));
    // A disabled forward object makes the slot unusable too.
    o->group = 0;
    FETEST_addObject(screen, FE_ID("FRWD"), FEOBJ_HILITABLE | FEOBJ_DISABLED);
    gEvents.clear();
    hold(PADSTATE_CROSS, 10);
    EXPECT_EQ(gEvents, (std::vector<Event>{{13, 0}, {14, 10}}));
    // Flag 0x1 stops input to the screen.
    screen->flags |= FESCREEN_NOINPUT;
    gEvents.clear();
    hold(PADSTATE_CROSS, 10);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(FeInput, HiddenSequenceCounts) {
    const uint16_t sequence[9] = {PADSTATE_L1, PADSTATE_R1, PADSTATE_L1, PADSTATE_R1, PADSTATE_L2,
                                  PADSTATE_R2, PADSTATE_L2, PADSTATE_R2, PADSTATE_SELECT};
    for (int i = 0; i < 3; ++i) hold(sequence[i], 2);
    EXPECT_EQ(FEENGINE_getSequenceCount(), 3);
    hold(PADSTATE_SELECT, 2);  // out of order: back to the start
    EXPECT_EQ(FEENGINE_getSequenceCount(), 0);
    hold(PADSTATE_CROSS, 2);  // not a button of the sequence: no change
    for (int i = 0; i < 8; ++i) hold(sequence[i], 2);
    hold(PADSTATE_CROSS, 2);
    EXPECT_EQ(FEENGINE_getSequenceCount(), 8);
    gEvents.clear();
    hold(sequence[8], 2);
    EXPECT_EQ(FEENGINE_getSequenceCount(), 0);
    EXPECT_EQ(FEENGINE_getWideScreenOverlay(), 1);
    EXPECT_EQ(gEvents, (std::vector<Event>{{13, 0}, {13, 0}, {14, 2}}));  // the last press twice
}

TEST_F(FeInput, PressesReportTheirController) {
    gInputEnvPads[0] = INPUTENVPAD{};
    gInputEnvPads[5].connected = 1;
    gInputEnvPads[5].pressCode = INPUTPRESS_OTHER;
    gInputEnvPads[5].state = PADSTATE_CROSS;
    frame();
    EXPECT_EQ(FEENGINE_getLastControllerPressed(), 5);
    gInputEnvPads[5] = INPUTENVPAD{};
}

TEST_F(FeInput, QueuedScreenChangesAreTakenByTheNextStep) {
    FEENGINE_setIngame(1);
    ASSERT_EQ(FEENGINE_queueGotoScreen(FEGOTO_SHOW, 0, "pmmain"), 1);
    ASSERT_EQ(FEENGINE_queueGotoScreen(FEGOTO_DIALOG, 0, "nosuchscreen"), 1);
    EXPECT_EQ(FEENGINE_isGotoScreenPending(), 1);
    FEENGINE_process();
    EXPECT_EQ(FEENGINE_isGotoScreenPending(), 0);
    EXPECT_STREQ(FEENGINE_getCurrScreenName(), "pmmain");
    char previous[16];
    FEENGINE_getPrevScreen(previous);
    EXPECT_STREQ(previous, "matchsel");
    EXPECT_EQ(FEENGINE_queueGotoScreen(FEGOTO_REMOVE, 0, nullptr), 1);
    FEENGINE_process();
    EXPECT_EQ(FEENGINE_isGotoScreenPending(), 0);
    for (int i = 0; i < FEGOTO_QUEUE; ++i) ASSERT_EQ(FEENGINE_queueGotoScreen(FEGOTO_REMOVE, 0, nullptr), 1);
    EXPECT_EQ(FEENGINE_queueGotoScreen(FEGOTO_REMOVE, 0, nullptr), 0);
    EXPECT_EQ(FEENGINE_queueGotoScreen(7, 0, "x"), 0);
    FEENGINE_process();
    EXPECT_EQ(FEENGINE_isGotoScreenPending(), 0);
    // In a match a go-to-screen goes to the pause-menu mode; in the front
    // end it does nothing.
    CALLLOG_clear();
    FEENGINE_gotoScreen("pmsubs", 0);
    FEENGINE_setIngame(0);
    FEENGINE_gotoScreen("pmform", 0);
    EXPECT_EQ(CALLLOGVIEW_calls("PMMODE_"), (std::vector<std::string>{"PMMODE_gotoScreenHack(pmsubs)"}));
}

TEST_F(FeInput, TheVirtualScreenSizeReachesTheWidgets) {
    // The engine starts its virtual screen at 640 x 480; a new size is what
    // the widgets and pop-ups place themselves by, as whole pixels.
    EXPECT_EQ(SCREENwidth, 640);
    EXPECT_EQ(SCREENheight, 480);
    FEENGINE_setScreenDim(704.0f, 448.75f);
    float wh[2];
    FEENGINE_getScreenDim(wh);
    EXPECT_EQ(wh[1], 448.75f);
    EXPECT_EQ(SCREENwidth, 704);
    EXPECT_EQ(SCREENheight, 448);
    FEENGINE_setScreenDim(640.0f, 480.0f);
}

TEST(FeSeed, RandomSeedOverridesTheClock) {
    TESTRAM_init();
    ASSERT_EQ(VAR_init(750, 51200, 0), 1);
    AICMD_preAlloc();
    AICMD_init();
    VAR_setInt("RANDOM_SEED", 1234);
    FERAND_init();
    const uint32_t got[2] = {RANDOM_next(), RANDOM_next()};
    seedrandom(1234);
    const uint32_t want[2] = {RANDOM_next(), RANDOM_next()};
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(got[1], want[1]);
    AICMD_purge();
    AICMD_deAlloc();
}

}  // namespace
