// The title road's screens over the real front end: the legal screen's and
// the title's times on the virtual clock, the main menu's idle time-out,
// its carousel and buttons, the options hub's language and the road from
// the title to the loading screen of a friendly.
#include "cmn/src/fescrn/fetitle.h"

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fsm.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/fetopmenu.h"
#include "cmn/src/options/options.h"
#include "core/thread.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"

namespace {

using Shown = std::vector<FLOWSHOWN>;
using Log = std::vector<std::string>;

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

class TitleRoad : public LoopTest {
protected:
    FLOWDRIVER fe;
    void TearDown() override {
        fe.shutdown();
        LoopTest::TearDown();
    }
    std::string mode() const { return FEMODE_getCurrentMode() ? FEMODE_getCurrentMode()->name : ""; }
    // Frames until the clock reads tick (none when it is past).
    void runTo(uint32_t tick) {
        while (static_cast<int32_t>(now() - tick) < 0 && FEENGINE_getQuitState() == 0) fe.frame();
    }
    // The intro road up to the title; the tick the title was set up on.
    uint32_t showTitle() {
        fe.boot();
        FLOWDRIVER::answer(1, {{FEMODE_FORWARD}});
        for (int32_t i = 0; i < 40 && FEMODE_getActiveScreenID() != 5; ++i) fe.frame();
        EXPECT_EQ(FEMODE_getActiveScreenID(), 5);
        return now();
    }
    // A button let go on the active screen, as the engine sends it; true when
    // the screen went on (a forward among the messages of the next frame).
    bool buttonUpGoesOn(uint32_t word = 0) {
        const size_t mark = fe.messages.size();
        FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_BUTTONUP, 0, word);
        fe.frame();
        for (size_t i = mark; i < fe.messages.size(); ++i)
            if (fe.messages[i].rfind("FEMESSAGE_sendMessage(0,10014", 0) == 0) return true;
        return false;
    }
    bool shown(const char (&id)[5]) {
        const FEOBJECT *o = FEOBJ_findObj(FESCREEN_getActiveScreen(), FE_ID(id));
        return o && !(o->flags & FEOBJ_HIDDEN);
    }
    bool attractStarted() { return !fe.calls("FETM_initMode(1,").empty(); }
};

// The legal screen moves on once the clock has passed its set-up by 2 ticks.
TEST_F(TitleRoad, TheLegalScreenGoesOnAfterTwoTicks) {
    fe.boot();
    FLOWDRIVER::answer(1, {{FEMODE_FORWARD}});
    for (int32_t i = 0; i < 20 && FEMODE_getActiveScreenID() != 2; ++i) fe.frame();
    ASSERT_EQ(FEMODE_getActiveScreenID(), 2);
    const uint32_t entry = now();
    runTo(entry + 2);
    fe.frame();  // entry + 3: passed
    EXPECT_EQ(FEMODE_getActiveScreenID(), 2);
    fe.frame();  // the next legal screen is shown on the frame after the forward
    EXPECT_EQ(FEMODE_getActiveScreenID(), 3);
}

// The title's times: input locked for 400 ticks, the prompt's blink, the
// attract match 3,000 ticks after showing (input does not restart it), 120
// with the soak switch (the lock still holds it until 401).
TEST_F(TitleRoad, TheTitlesTimesCountFromItsShowing) {
    const struct {
        int32_t soak;
        uint32_t attract;  // ticks after the title's set-up
    } rows[] = {{0, 3001}, {1, 401}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.soak);
        VAR_setInt("SUPER_SOAK", r.soak);
        const uint32_t entry = showTitle();
        runTo(entry + 399);
        EXPECT_FALSE(shown("PRES")) << "hidden while locked";
        EXPECT_FALSE(buttonUpGoesOn()) << "a press at 399+1 is still locked";  // its frame is entry + 400
        runTo(entry + 401);
        EXPECT_TRUE(shown("PRES")) << "shown once unlocked";
        const uint32_t unlocked = now();
        if (r.soak == 0) {
            runTo(unlocked + 99);
            EXPECT_TRUE(shown("PRES"));
            runTo(unlocked + 100);
            EXPECT_FALSE(shown("PRES")) << "shown 100 ticks";
            runTo(unlocked + 149);
            EXPECT_FALSE(shown("PRES"));
            runTo(unlocked + 150);
            EXPECT_TRUE(shown("PRES")) << "hidden 50 ticks";
            // An input event does not restart the count (a real press would
            // leave the title).
            FEENGINE_fakeEventBodge();
            runTo(entry + r.attract - 1);
            EXPECT_FALSE(attractStarted());
        }
        runTo(entry + r.attract);
        EXPECT_TRUE(attractStarted()) << "at " << now() - entry;
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    VAR_setInt("SUPER_SOAK", 0);
}

// A button held as the title shows must be let go first; 15 frames after
// that the title takes a press (sound 5, forward to the main menu).
TEST_F(TitleRoad, AHeldButtonIsLetGoThenFifteenFramesPass) {
    fe.boot();
    FLOWDRIVER::answer(1, {{FEMODE_FORWARD}});
    FLOWDRIVER::hold(PADSTATE_CROSS);
    for (int32_t i = 0; i < 40 && FEMODE_getActiveScreenID() != 5; ++i) fe.frame();
    ASSERT_EQ(FEMODE_getActiveScreenID(), 5);
    const uint32_t entry = now();
    runTo(entry + 500);
    EXPECT_FALSE(buttonUpGoesOn()) << "still held";
    FLOWDRIVER::hold(0);
    fe.frame();  // let go: 15 frames of skipping start
    for (int32_t i = 0; i < 12; ++i) fe.frame();
    EXPECT_FALSE(buttonUpGoesOn()) << "inside the skip frames";
    fe.run(3);
    EXPECT_TRUE(buttonUpGoesOn());
    fe.run(2);
    EXPECT_EQ(mode(), "topMenu");
}

// The main menu's idle time: 30,000 ticks since the last input event; a
// press moves it, a pop-up holds it off.
TEST_F(TitleRoad, TheMainMenuStartsTheAttractMatchWhenIdle) {
    VAR_setInt("ATTRACT_HOME_TEAMID", 1318);
    VAR_setInt("ATTRACT_AWAY_TEAMID", 1335);
    fe.boot("topMenu");
    fe.run(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 6);
    const uint32_t entry = now() - 1;  // the menu was shown a frame ago
    runTo(entry + 20000);
    fe.press(PADSTATE_CIRCLE);
    const uint32_t pressed = FEENGINE_getLastEvent();
    runTo(entry + 30001 + 5);
    EXPECT_FALSE(attractStarted()) << "the press restarted the count";
    runTo(pressed + 30000);
    EXPECT_FALSE(attractStarted());
    runTo(pressed + 30002);
    EXPECT_TRUE(attractStarted());
    EXPECT_EQ(fe.calls("FETM_initMode"), (Log{"FETM_initMode(1,2,1318,1335)"}));
    EXPECT_EQ(OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()), 1);
    fe.run(3);
    EXPECT_EQ(fe.shown.back(), (FLOWSHOWN{"topMenu", 26, "load"})) << "through the loading screen";
    EXPECT_EQ(FEENGINE_getQuitState(), 2);

    // With the quit question up the count never ends.
    fe.shutdown();
    fe = FLOWDRIVER();
    fe.boot("topMenu");
    fe.run(2);
    FLOWDRIVER::answer(44, {});
    fe.send(10024);
    fe.run(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 44);
    runTo(now() + 31000);
    EXPECT_FALSE(attractStarted());
}

// The carousel stops at its ends; "BTN2" only on the first entry; a
// pointer click outside the icons keeps the entry; while the autoload
// machine is busy the buttons do nothing.
TEST_F(TitleRoad, TheCarouselStopsAtItsEnds) {
    fe.boot("topMenu");
    fe.run(2);
    FESCREENREC *menu = FESCREEN_getActiveScreen();
    ASSERT_EQ(FEMODE_getActiveScreenID(), 6);
    const struct {
        uint32_t word;
        int32_t entry;
        bool second;
    } steps[] = {{FETOPMENU_PREVIOUS, 0, true}, {FETOPMENU_NEXT, 1, false},  {FETOPMENU_NEXT, 2, false},
                 {FETOPMENU_NEXT, 3, false},    {FETOPMENU_NEXT, 3, false},  {0x80000000u, 3, false},
                 {FETOPMENU_PREVIOUS, 2, false}, {FETOPMENU_PREVIOUS, 1, false}, {FETOPMENU_PREVIOUS, 0, true}};
    for (const auto &s : steps) {
        FESCREEN_messageProc(menu, FESMSG_BUTTONUP, 0, s.word);
        EXPECT_EQ(FESCREEN_TOPMENU_getEntry(), s.entry) << std::hex << s.word;
        EXPECT_EQ(shown("BTN2"), s.second) << s.entry;
    }
    // Activation by entry.
    FEOBJECT *b1 = FEOBJ_findObj(menu, FE_ID("BTN1"));
    ASSERT_NE(b1, nullptr);
    FESCREEN_messageProc(menu, FESMSG_BUTTONUP, 0, FETOPMENU_NEXT);
    const size_t mark = fe.messages.size();
    FESCREEN_messageProc(menu, FESMSG_CONSOLE, FE_WORD(b1), 0);
    fe.frame();
    ASSERT_GT(fe.messages.size(), mark);
    EXPECT_EQ(fe.messages[mark].rfind("FEMESSAGE_sendMessage(0,10017", 0), 0u) << fe.messages[mark];
    // The pad's confirm on the highlighted first button: the entry's game.
    FESCREEN_messageProc(menu, FESMSG_BUTTONUP, 0, FETOPMENU_PREVIOUS);
    const size_t pressMark = fe.messages.size();
    fe.press(PADSTATE_CROSS);
    ASSERT_GT(fe.messages.size(), pressMark);
    EXPECT_EQ(fe.messages[pressMark].rfind("FEMESSAGE_sendMessage(0,10016", 0), 0u) << fe.messages[pressMark];
    // A busy autoload machine: nothing.
    fe.boot("topMenu");
    fe.run(2);
    menu = FESCREEN_getActiveScreen();
    FSMTABLE *autoload = LOADSAVEFSM_getStateMachine(1);
    ASSERT_NE(autoload, nullptr);
    const int32_t state = autoload->current;
    autoload->current = AL_IDLE + 1;
    const size_t before = fe.messages.size();
    FESCREEN_messageProc(menu, FESMSG_CONSOLE, FE_WORD(FEOBJ_findObj(menu, FE_ID("BTN1"))), 0);
    fe.frame();
    autoload->current = state;
    for (size_t i = before; i < fe.messages.size(); ++i)
        EXPECT_NE(fe.messages[i].rfind("FEMESSAGE_sendMessage(0,1001", 0), 0u) << fe.messages[i];
}

// The options hub: a language changed and left shows the "not saved"
// dialog once, then the hub leaves as back does.
TEST_F(TitleRoad, AChangedLanguageAsksOnceOnLeaving) {
    fe.boot("topMenu");
    fe.run(2);
    fe.send(10022);
    fe.run(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 13);
    FESCREENREC *hub = FESCREEN_getActiveScreen();
    const int32_t original = OPTIONS_getCurrActiveOptions()->TextLanguage;
    FESCREEN_messageProc(hub, FESMSG_CONSOLEACT, FE_WORD(FEOBJ_findObj(hub, FE_ID("ARR2"))), FETOPMENU_NEXT);
    EXPECT_NE(OPTIONS_getCurrActiveOptions()->TextLanguage, original) << "the demo's data holds two languages";
    FESCREEN_messageProc(hub, FESMSG_CONSOLEACT, FE_WORD(FEOBJ_findObj(hub, FE_ID("ARL2"))), 0);
    EXPECT_EQ(OPTIONS_getCurrActiveOptions()->TextLanguage, original) << "back at the language of opening";
    FLOWDRIVER::answer(126, {{10016}});
    FESCREEN_messageProc(hub, FESMSG_BACK, 0, 0);
    fe.run(6);
    const Shown expected = {{"topMenu", 6, "topmenu"}, {"topMenu", 13, "ophub"}, {"topMenu", 126, "message1"},
                            {"topMenu", 13, "ophub"},  {"topMenu", 6, "topmenu"}};
    EXPECT_EQ(fe.shown, expected);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 6);

    // With the installed language Japanese there is no language choice.
    OPTIONS_setLocalInstalledLanguage(11);
    fe.send(10022);
    fe.run(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 13);
    const char languageControls[][5] = {"ARL2", "ARR2", "ENG0", "BTN5"};
    for (const auto &id : languageControls) EXPECT_FALSE(shown(id)) << id;
    EXPECT_TRUE(shown("BTN1"));
    OPTIONS_setLocalInstalledLanguage(0);
}

// From the title, presses lead through the main menu and the friendly's
// screens to the loading screen, which sets the match up and goes on.
TEST_F(TitleRoad, TheRoadFromTheTitleToTheLoadingScreen) {
    const uint32_t entry = showTitle();
    for (int32_t type : {7, 9, 10, 8}) FLOWDRIVER::answer(type, {{FEMODE_FORWARD}});
    FLOWDRIVER::answer(51, {{10016}});
    FLOWDRIVER::answer(52, {{10020}});
    runTo(entry + 401);
    EXPECT_TRUE(buttonUpGoesOn());
    fe.run(3);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 6);
    FESCREENREC *menu = FESCREEN_getActiveScreen();
    FESCREEN_messageProc(menu, FESMSG_CONSOLE, FE_WORD(FEOBJ_findObj(menu, FE_ID("BTN1"))), 0);
    fe.run(40);
    const Shown expected = {{"introMode", 1, "bootup"},    {"introMode", 128, "fevideo"}, {"introMode", 2, "legalscr"},
                            {"introMode", 3, "legalstd"},  {"introMode", 128, "fevideo"}, {"introMode", 5, "title"},
                            {"topMenu", 6, "topmenu"},     {"topMenu", 51, "bkmsg3"},     {"topMenu", 6, "topmenu"},
                            {"topMenu", 52, "bkmsg2"},     {"topMenu", 6, "topmenu"},
                            {"friendly", 7, "fteam"},      {"friendly", 9, "kitsel"},     {"friendly", 10, "stadsel"},
                            {"friendly", 8, "fcontr"},     {"friendly", 26, "load"}};
    EXPECT_EQ(fe.shown, expected);
    EXPECT_EQ(FEENGINE_getQuitState(), 2);
    EXPECT_EQ(mode(), "pauseMenu");
    EXPECT_EQ(fe.calls("FETM_gotoBackEnd"), (Log{"FETM_gotoBackEnd"}));
    EXPECT_EQ(OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()), 37);
}

}  // namespace
