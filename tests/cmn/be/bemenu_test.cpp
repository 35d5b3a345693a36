/*
 * Opens in-match menus by id and by event, then checks the recorded calls and the state left in
 * bemenu and be. A menu request goes through BEMENU_gotoMenu, which makes a common set of opening
 * calls and then sends the message for its screen. Raised events instead queue entries in
 * be.events or set be.exit, and a closing menu does both once the screen stack is empty. The call
 * log, pads, variables and game state are shared globals, so tests clear or restore what they go
 * on to count or compare.
 */
#include "cmn/src/be/bemenu.h"

#include "cmn/src/be/beevents.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/pauseMenus/pmcoach.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/inputenv.h"

namespace {

using Log = std::vector<std::string>;

// The calls a menu makes once the common opening is done.
Log afterOpening(const Log &all) {
    // Drops everything up to and including the last of the common opening calls. If that call is
    // absent the result is empty, which looks the same as a menu that does nothing more.
    Log out;
    bool opened = false;
    for (const std::string &e : all) {
        // The copy comes before the test for the marker, so the marker itself stays out of the
        // result.
        if (opened) out.push_back(e);
        if (e == "INPUTSYS_message(6,0,0)") opened = true;
    }
    return out;
}

std::string screen(int32_t n) { return "FEMESSAGE_sendMessage(0,10006," + std::to_string(n) + ")"; }

TEST_F(MatchShell, MenuIdsOpenTheirScreens) {
    struct Case {
        int32_t id;
        int32_t matchOver;
        Log calls;
    } cases[] = {
        {1, 0, {"SYSVIBRATE_cancelAll", screen(94)}},
        {1, 1, {"SYSVIBRATE_cancelAll", "INPUTSYS_message(8,0,0)", screen(101)}},
        {7, 0, {screen(98)}},
        {11, 0, {"INPUTSYS_message(8,0,0)", screen(102)}},
        {16, 0, {screen(95)}},
        {18, 0, {screen(107)}},
        {23, 0, {screen(83)}},
        {24, 0, {screen(44)}},
        {25, 0, {screen(81)}},
        {26, 0, {screen(84)}},
        {12, 0, {}},
        {99, 0, {}},
        {0, 0,
         {"FER_setScreenOffset(0.0,0.0)", "INPUTSYS_message(6,0,2)", "INPUTSYS_message(8,0,0)",
          "FEMESSAGE_sendMessage(0,10008)", "WV_setPauseMode(0)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        CALLLOG_clear();
        bemenu = BEMENU{};
        // Both exit fields start out set so that a reset can be seen. Opening a screen clears
        // both; ids 12 and 99 open nothing and clear just exitState; id 0 leaves both as they
        // were.
        bemenu.exiting = 1;
        bemenu.exitState = 4;
        GameTime.flags = c.matchOver ? GAMETIME_MATCHOVER : 0;
        BEMENU_gotoMenu(c.id, 1);
        const Log all = log();
        // The iterators below reach four entries into the log, so a shorter log has to stop the
        // test here.
        ASSERT_GE(all.size(), 4u);
        // The check starts at the second entry; what the first one holds is left open.
        EXPECT_EQ(Log(all.begin() + 1, all.begin() + 4),
                  (Log{"WV_setPauseMode(2)", "FER_setScreenOffset(0.0,-16.0)", "INPUTSYS_message(6,0,0)"}));
        // SYSVIBRATE_cancelAll is the platform's: it records nothing itself.
        Log expected;
        for (const std::string &e : c.calls)
            if (e != "SYSVIBRATE_cancelAll") expected.push_back(e);
        EXPECT_EQ(afterOpening(all), expected);
        EXPECT_EQ(BEMENU_currentMenu(), c.id);
        EXPECT_EQ(BEMENU_isHotkeyScreen(), 1);
        EXPECT_EQ(bemenu.exitState, c.id == 0 ? 4 : 0);
        EXPECT_EQ(BEMENU_exitingMenu(), c.id == 0 || c.calls.empty() ? 1 : 0);
    }
}

// A press on controller n reaches the in-match engine: it becomes the last
// controller pressed.
void pressOnController(int32_t n) {
    INPUTENV_start();
    gInputEnvPads[n].connected = 1;
    gInputEnvPads[n].state = PADSTATE_CROSS;
    gInputEnvPads[n].pressCode = 26;
    // The pad's state has to be fetched before FEENGINE_process runs, or the engine would have no
    // press to see.
    INPUTENV_fetch(INPUTMODE_MENU);
    FEENGINE_setIngame(1);
    FETEST_pushScreen("pmmain");
    FEENGINE_process();
    FETEST_clearScreens();
    // The pad goes back to unconnected, yet the engine still remembers the press: the caller finds
    // controller 3 afterwards.
    gInputEnvPads[n] = INPUTENVPAD{};
}

TEST_F(MatchShell, TeamManagementAndCoachMenusGoToTheRightSide) {
    pressOnController(3);
    ASSERT_EQ(FEENGINE_getLastControllerPressed(), 3);
    // Starting from -1 makes a controller index set by the next call visible.
    TMMENU_setSideControl(-1);
    BEMENU_gotoMenu(17, 0);
    EXPECT_EQ(TMMENU_getControllerIndex(), -1);  // controller 3 has no side
    INPUTENV_start();
    // Once controller 3 is bound to side 1, the same menu id finds a side to manage.
    INPUTENV_bind(3, 1);
    BEMENU_gotoMenu(17, 0);
    EXPECT_EQ(TMMENU_getControllerIndex(), 3);
    // The log was not cleared between the two calls, so a count of one shows that the attempt
    // without a side did not send this message.
    EXPECT_EQ(CALLLOG_countOf("FEMESSAGE_sendMessage(0,10010,teamManagementInGame,0)"), 1);

    gCurCoachOwner = 1;
    // Four controllers are connected, of which 3 and 5 are bound to side 1. The expected messages
    // go out for 0 and 2, the two without a side, and side control falls to 3.
    for (int32_t c : {0, 2, 3, 5}) gInputEnvPads[c].connected = 1;
    INPUTENV_fetch(INPUTMODE_MENU);
    INPUTENV_bind(5, 1);
    CALLLOG_clear();
    gCoachSubScreen[1] = 2;
    TMMENU_setSideControl(-1);
    BEMENU_gotoMenu(21, 0);
    EXPECT_EQ(afterOpening(log()), (Log{"INPUTSYS_message(30,0,0)", "INPUTSYS_message(30,0,2)", screen(106)}));
    EXPECT_EQ(TMMENU_getControllerIndex(), 3);
    CALLLOG_clear();
    gCoachSubScreen[1] = 4;  // no such screen kind
    BEMENU_gotoMenu(21, 0);
    EXPECT_EQ(CALLLOG_countOf("FEMESSAGE_sendMessage"), 0);
    // The coach globals outlive the test, so they are put back by hand.
    gCurCoachOwner = 0;
    gCoachSubScreen[1] = 0;
}

TEST_F(MatchShell, ClosedMenuHandsBackOnceTheScreensAreGone) {
    BEMENU_init();
    BEMENU_updateSynched(1);  // no menu: nothing
    EXPECT_EQ(CALLLOG_countOf("FEENGINE_process"), 0);
    BEMENU_gotoMenu(1, 0);
    // The exit state has to be set after the menu opens, because opening a screen resets it to 0.
    BEMENU_setExitState(BEEXIT_QUIT);
    BEMENU_signalPadDisconnect();
    BEMENU_exit();
    EXPECT_EQ(CALLLOG_countOf("INPUTSYS_clearInput"), 1);
    FETEST_pushScreen("pmmain");
    // With a screen still on the stack the update runs the engine but queues no event. The
    // hand-over comes with the first update that finds the stack empty.
    BEMENU_updateSynched(1);  // the screens still close
    EXPECT_EQ(CALLLOG_countOf("FEENGINE_process"), 1);
    EXPECT_EQ(be.count, 0);
    FETEST_clearScreens();
    BEMENU_updateSynched(1);
    // The exit chosen in the menu moves on to be.exit, the closing and disconnect flags drop, and
    // one leave event is queued.
    EXPECT_EQ(be.exit, BEEXIT_QUIT);
    EXPECT_EQ(BEMENU_exitingMenu(), 0);
    EXPECT_EQ(BEMENU_isReturnedFromPause(), 1);
    EXPECT_EQ(BEMENU_isPadDisconnect(), 0);
    EXPECT_EQ(CALLLOG_countOf("INPUTSEL_setupAIPad(1)"), 1);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_LEAVE);
}

TEST_F(MatchShell, PauseAndTieCallbacks) {
    BEMENU_init();
    // In the menu column, -1 means that no event may be queued. A restart in the demo still queues
    // menu 1, while the soak run restarts without a menu.
    struct Case {
        int32_t id, soak, gameState, demo, pauseMenuOff, connected;
        int32_t menu, exit;
    } cases[] = {
        {EV_RAISE_PAUSE_MENU, 0, 9, 0, 0, 1, 1, 0},
        {EV_RAISE_SIDE_SELECT_MENU, 0, 9, 0, 0, 1, 16, 0},
        {EV_RAISE_MATCH_STATS, 0, 9, 0, 0, 1, 7, 0},
        {EV_RAISE_PAUSE_MENU, 1, 9, 0, 0, 1, -1, BEEXIT_RESTART},
        {EV_RAISE_PAUSE_MENU, 0, 16, 1, 1, 1, 1, BEEXIT_RESTART},
        {EV_RAISE_PAUSE_MENU, 0, 9, 1, 1, 1, 1, 0},
        // The demo's final whistle with the pause menu on: a connected
        // controller gets the post-match screen; with none nobody could
        // leave it, and the match ends.
        {EV_RAISE_PAUSE_MENU, 0, 16, 1, 0, 1, 1, 0},
        {EV_RAISE_PAUSE_MENU, 0, 17, 1, 0, 0, 1, BEEXIT_RESTART},
        {EV_RAISE_PAUSE_MENU, 0, 9, 1, 0, 0, 1, 0},
    };
    INPUTENV_start();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.soak << " " << c.gameState << " " << c.connected);
        // A fresh state for each row keeps an exit or event of the row before from being counted.
        be = BESTATE{};
        VAR_setInt("SUPER_SOAK", c.soak);
        VAR_setInt("DEMO_MODE", c.demo);
        VAR_setInt("DISABLE_PAUSE_MENU", c.pauseMenuOff);
        gInputEnvPads[2].connected = static_cast<uint8_t>(c.connected);
        // The changed connection reaches the input system with this fetch, so it has to come
        // before the event is sent.
        INPUTENV_fetch(INPUTMODE_MENU);
        Game.state = c.gameState;
        EVENTMGR_sendEvent(c.id, nullptr);
        EXPECT_EQ(be.exit, c.exit);
        if (c.menu < 0) {
            EXPECT_EQ(be.count, 0);
        } else {
            ASSERT_EQ(be.count, 1);
            EXPECT_EQ(be.events[0].first, c.menu);
        }
    }
    gInputEnvPads[2] = INPUTENVPAD{};
    INPUTENV_fetch(INPUTMODE_MENU);
    be = BESTATE{};
    VAR_setInt("SUPER_SOAK", 0);
    EVENTMGR_sendEvent(EV_RAISE_TIE_MENU, nullptr);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].first, BEMENU_ID_TIE);
    EXPECT_EQ(be.events[0].second, 1);
    be = BESTATE{};
    // In a soak run nobody can answer the tie menu: the same event now ends the match, moving the
    // game to state 15, raising the match-over flag and queuing a leave event.
    VAR_setInt("SUPER_SOAK", 1);
    EVENTMGR_sendEvent(EV_RAISE_TIE_MENU, nullptr);
    EXPECT_EQ(Game.state, 15);
    EXPECT_NE(GameTime.flags & GAMETIME_MATCHOVER, 0);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_LEAVE);
}

// BEEXIT_MATCHOVER is stored when be.exit is still 0 and no post-match screen can come, either
// because nothing is presenting or because the pause menu is disabled.
TEST_F(MatchShell, FullTimeWaitsForThePostMatchScreenOnlyWhereOneCanOpen) {
    struct Case {
        int32_t presenting, pauseMenuOff, given;
        int32_t exit;
    } cases[] = {
        {1, 0, 0, 0},                            // the end-of-match sequence raises the post-match screen
        {0, 0, 0, BEEXIT_MATCHOVER},             // nobody presents the match
        {1, 1, 0, BEEXIT_MATCHOVER},             // no pause menu can open
        {0, 1, BEEXIT_RESTART, BEEXIT_RESTART},  // a choice already made stands
        {1, 0, BEEXIT_QUIT, BEEXIT_QUIT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.presenting << " " << c.pauseMenuOff << " " << c.given);
        be = BESTATE{};
        be.exit = c.given;
        CHOREO_setPresenting(c.presenting);
        VAR_setInt("DISABLE_PAUSE_MENU", c.pauseMenuOff);
        BEMENU_fullTime(BEEXIT_MATCHOVER);
        BEMENU_fullTime(BEEXIT_MATCHOVER);  // called again while the match stays over
        EXPECT_EQ(be.exit, c.exit);
    }
    // The presenting flag is global and would carry over into later tests.
    CHOREO_setPresenting(0);
}

}  // namespace
