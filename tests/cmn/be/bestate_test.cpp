/*
 * Drives the match shell's state machine and compares its answers, its state and the calls it
 * leaves in the shared log. Requests go into the event queue of the global be; be_updateState
 * empties that queue and moves be.state between 0 (play), 1 (menu), 2 (replay menu) and 3
 * (automatic replay). Later tests run be_updateSynched, which drains the same queue in the middle
 * of its work, and be_startGame, which posts to it. MatchShell resets the globals once per test,
 * so a test that loops over rows has to undo what the previous row left.
 */
#include "cmn/src/be/bestate.h"

#include "cmn/src/be/beevents.h"
#include "cmn/src/be/berep.h"
#include "cmn/src/rep/replay.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/inputenv.h"
#include "tests/support/ramclass.h"

namespace {

using Log = std::vector<std::string>;

// Arguments of one be_postEvent call. Type 1 asks for the automatic replay, type 2 for the menu in
// first, with second handed on to BEMENU_gotoMenu, and type 3 leaves the current state for play.
struct Ev {
    int32_t type, first, second;
};

// The fields down to events are set up before the drain, the rest is expected after it. paused is
// listed apart from state because the two can part: menu 13 opens with paused still 0, and a menu
// opened and left in one drain ends in state 0 with paused 1 and changed 0.
struct DrainCase {
    const char *name;
    int32_t state;
    int32_t paused;
    int32_t disablePauseMenu;
    int32_t currentMenu;
    std::vector<Ev> events;
    int32_t endState;
    int32_t changed;
    int32_t endPaused;
    Log calls;
};

// Logged for an accepted menu request when the drain began outside the menu state; from state 1
// the request goes straight to BEMENU_gotoMenu.
const Log kOpen = {"AUDOOP_stop", "AUDSYS_pause", "BEINPUT_setHotKeyControlMachine"};
Log join(std::initializer_list<Log> parts) {
    Log out;
    for (const Log &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The state machine's own side effects: what the menus do once opened or
// closed is theirs and left out.
Log stateLog(const Log &all) {
    static const char *const menuWork[] = {"WV_setPauseMode", "FER_setScreenOffset", "INPUTSYS_", "FEMESSAGE_",
                                           "SYSVIBRATE_"};
    Log out;
    for (const std::string &e : all) {
        bool skip = false;
        for (const char *prefix : menuWork) skip = skip || e.rfind(prefix, 0) == 0;
        if (!skip) out.push_back(e);
    }
    return out;
}

class Drain : public MatchShell, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(Drain, EndsInStateWithSideEffectsInOrder) {
    const DrainCase &c = GetParam();
    be.state = c.state;
    besim.paused = c.paused;
    berep = BEREP{};
    if (c.disablePauseMenu) VAR_setInt("DISABLE_PAUSE_MENU", 1);
    bemenu.current = c.currentMenu;
    // A null pointer would mean a full queue, so a case can hold at most four events.
    for (const Ev &e : c.events) ASSERT_NE(be_postEvent(e.type, e.first, e.second), nullptr);

    EXPECT_EQ(be_updateState(), c.changed);
    EXPECT_EQ(be.state, c.endState);
    EXPECT_EQ(be.count, 0);
    EXPECT_EQ(besim.paused, c.endPaused);
    EXPECT_EQ(stateLog(log()), c.calls);
}

// Leave events are judged by the state the drain began with. OldStateDecidesLeave starts in 1, so
// the menu's closing calls run although event 1 came first; OpenThenLeaveSameDrain starts in 0, so
// none run. Menu 11 holds back later BEMENU_gotoMenu calls of the same drain, while the opening
// calls are repeated and a request for 12 still ends in state 2. A disabled menu raises event 176
// and ends in state 0, even from the automatic replay.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, Drain,
    ::testing::Values(
        DrainCase{"NoEvents", 1, 1, 0, 0, {}, 1, 0, 1, {}},
        DrainCase{"MenuFromPlay", 0, 0, 0, 0, {{2, 5, 7}}, 1, 1, 1, join({kOpen, {"BEMENU_gotoMenu(5,7)"}})},
        DrainCase{"ReplayMenu", 0, 0, 0, 0, {{2, 12, 0}}, 2, 1, 1,
                  join({{"BEREP_begin", "CAM_setCamera(18,0)"}, kOpen, {"BEMENU_gotoMenu(12,0)"}})},
        DrainCase{"MenuWithoutPause", 0, 0, 0, 0, {{2, 13, 0}}, 1, 1, 0, join({kOpen, {"BEMENU_gotoMenu(13,0)"}})},
        DrainCase{"MenuDisabled", 0, 0, 1, 0, {{2, 5, 0}}, 0, 0, 0, {"EVENT 176"}},
        DrainCase{"MenuDisabledFromReplay", 3, 1, 1, 0, {{2, 12, 0}}, 0, 1, 1, {"EVENT 176"}},
        DrainCase{"MenuFromAutoReplay", 3, 1, 0, 0, {{2, 12, 0}}, 2, 1, 1,
                  join({{"BEREP_begin", "CAM_setCamera(18,0)"}, kOpen, {"BEMENU_gotoMenu(12,0)"}})},
        DrainCase{"MenuWhileInMenu", 1, 1, 0, 0, {{2, 5, 0}}, 1, 0, 1, {"BEMENU_gotoMenu(5,0)"}},
        DrainCase{"AutoReplay", 0, 0, 0, 0, {{1, 0, 0}}, 3, 1, 1, {}},
        DrainCase{"LeaveAutoReplay", 3, 1, 0, 0, {{3, 0, 0}}, 0, 1, 0, {}},
        DrainCase{"LeaveMenu", 1, 1, 0, 5, {{3, 0, 0}}, 0, 1, 0,
                  {"AUDSYS_resume", "EVENT 176", "GAME_resetAIMode(0)", "BEMENU_exit", "BEMENU_gotoMenu(0,0)"}},
        DrainCase{"LeaveReplayMenuItsMenu", 1, 1, 0, 12, {{3, 0, 0}}, 0, 1, 0,
                  {"BEREP_end", "AUDSYS_resume", "EVENT 176", "GAME_resetAIMode(0)", "BEMENU_exit", "BEMENU_gotoMenu(0,0)"}},
        DrainCase{"LeaveReplayState", 2, 1, 0, 12, {{3, 0, 0}}, 0, 1, 1, {}},
        DrainCase{"LeaveInPlay", 0, 0, 0, 0, {{3, 0, 0}}, 0, 0, 0, {}},
        DrainCase{"OpenThenLeaveSameDrain", 0, 0, 0, 0, {{2, 5, 0}, {3, 0, 0}}, 0, 0, 1,
                  join({kOpen, {"BEMENU_gotoMenu(5,0)"}})},
        DrainCase{"TieMenuBlocksLaterMenus", 0, 0, 0, 0, {{2, 11, 0}, {2, 5, 0}}, 1, 1, 1,
                  join({kOpen, {"BEMENU_gotoMenu(11,0)"}, kOpen})},
        DrainCase{"TieMenuThenReplay", 0, 0, 0, 0, {{2, 11, 0}, {2, 12, 0}}, 2, 1, 1,
                  join({kOpen, {"BEMENU_gotoMenu(11,0)", "BEREP_begin", "CAM_setCamera(18,0)"}, kOpen})},
        DrainCase{"OldStateDecidesLeave", 1, 1, 0, 0, {{1, 0, 0}, {3, 0, 0}}, 0, 1, 0,
                  {"AUDSYS_resume", "EVENT 176", "GAME_resetAIMode(0)", "BEMENU_exit", "BEMENU_gotoMenu(0,0)"}},
        DrainCase{"UnknownTypeIgnored", 0, 0, 0, 0, {{9, 5, 0}}, 0, 0, 0, {}}),
    [](const ::testing::TestParamInfo<DrainCase> &i) { return std::string(i.param.name); });

// The queue holds four requests. Posts beyond that, through be_postEvent or the BE_ functions,
// leave the count at four, and the earlier ones are drained in posting order.
TEST_F(MatchShell, FifthRequestIsDropped) {
    be.state = 1;
    for (int32_t menu = 1; menu <= 4; ++menu) ASSERT_NE(be_postEvent(2, menu, 0), nullptr);
    EXPECT_EQ(be_postEvent(2, 5, 0), nullptr);
    BE_gotoMenu(6, 0);
    BE_postEvent(3);
    EXPECT_EQ(be.count, 4);
    be_updateState();
    Log opened;
    for (const std::string &e : log())
        if (e.rfind("BEMENU_gotoMenu", 0) == 0) opened.push_back(e);
    EXPECT_EQ(opened, (Log{"BEMENU_gotoMenu(1,0)", "BEMENU_gotoMenu(2,0)", "BEMENU_gotoMenu(3,0)",
                          "BEMENU_gotoMenu(4,0)"}));
    EXPECT_NE(be_postEvent(3, 0, 0), nullptr);  // room again after the drain
}

// In the demo's mode a menu opens only while a controller is connected:
// with none nobody could leave it, and it is refused as a disabled one is.
TEST_F(MatchShell, TheDemosMenusOpenOnlyForAConnectedController) {
    INPUTENV_start();
    struct Case {
        int32_t demo, connected, endState;
    } cases[] = {{1, 0, 0}, {1, 1, 1}, {0, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.demo << " " << c.connected);
        // The second row ends with a menu open; without this reset the third would start in state
        // 1 and could not show that its menu was opened.
        be = BESTATE{};
        VAR_setInt("DEMO_MODE", c.demo);
        gInputEnvPads[3].connected = static_cast<uint8_t>(c.connected);
        INPUTENV_fetch(INPUTMODE_MENU);
        EXPECT_EQ(BE_pauseMenuDisabled(), c.endState == 0 ? 1 : 0);
        ASSERT_NE(be_postEvent(2, 5, 0), nullptr);
        be_updateState();
        EXPECT_EQ(be.state, c.endState);
    }
    // The pads are globals that MatchShell does not reset, so the connection is taken back here
    // for the tests that follow.
    gInputEnvPads[3] = INPUTENVPAD{};
    INPUTENV_fetch(INPUTMODE_MENU);
}

// Exit 6 reaches the audio from BE_setExitState itself, with no drain in between; exit 4 logs
// nothing.
TEST_F(MatchShell, RestartExitResumesAudioAtOnce) {
    BE_setExitState(4);
    EXPECT_TRUE(log().empty());
    BE_setExitState(6);
    EXPECT_EQ(be.exit, 6);
    EXPECT_EQ(log(), Log{"AUDSYS_resume"});
}

TEST_F(MatchShell, QueriesOverEveryState) {
    struct Row {
        int32_t state, normal, pause, pauseMenu, replay, autoReplay;
    };
    // The answers overlap: state 2 counts as both pause and replay but not as pause menu, and
    // state 3 is a replay without being a pause.
    for (const Row &r : {Row{0, 1, 0, 0, 0, 0}, Row{1, 0, 1, 1, 0, 0}, Row{2, 0, 1, 0, 1, 0}, Row{3, 0, 0, 0, 1, 1}}) {
        be.state = r.state;
        SCOPED_TRACE(r.state);
        EXPECT_EQ(BE_inNormalGameplayState(), r.normal);
        EXPECT_EQ(BE_inPauseState(), r.pause);
        EXPECT_EQ(BE_inPauseMenuState(), r.pauseMenu);
        EXPECT_EQ(BE_inReplayState(), r.replay);
        EXPECT_EQ(BE_inAutoReplayState(), r.autoReplay);
    }
    struct Exit {
        int32_t exit, exited, userQuit;
    };
    // BE_didUserQuit answers 1 for exit 0 as well, so a caller has to ask BE_isGameExited too; of
    // the values listed, 2 alone gives 0.
    for (const Exit &x : {Exit{0, 0, 1}, Exit{1, 1, 1}, Exit{2, 1, 0}, Exit{3, 1, 1}, Exit{4, 1, 1}, Exit{6, 1, 1}}) {
        be.exit = x.exit;
        SCOPED_TRACE(x.exit);
        EXPECT_EQ(BE_isGameExited(), x.exited);
        EXPECT_EQ(BE_didUserQuit(), x.userQuit);
    }
    struct Play {
        int32_t gameState, inPlay, goal;
    };
    for (const Play &p : {Play{9, 1, 0}, Play{13, 0, 1}, Play{4, 0, 0}}) {
        Game.state = p.gameState;
        EXPECT_EQ(BE_ballInPlay(), p.inPlay);
        EXPECT_EQ(BE_goalScored(), p.goal);
    }
}

// One synched update per state: what runs, and the world time step it leaves.
TEST_F(MatchShell, SynchedUpdateDispatchesByState) {
    struct Row {
        int32_t state;
        int32_t replayActive;
        Log calls;
        int32_t worldStep;
    };
    const Log head = {"BEINPUT_updateSynched", "INPUTSYS_message(3,0,0)", "CHOREO_update(1)", "RMTRANS_update(1)"};
    // The camera's full step is a sixtieth of 65536: 65536 / 60 = 1092.2667. State 2 gives the
    // menu and the camera full steps while the world step follows the replay's half speed, 0x8000;
    // state 1 holds the world at 0 although its replay is set to the same speed.
    const Row rows[] = {
        {0, 0, join({head, {"CAM_update(0.0000)", "BEPOPUP_update", "WVEVENT_updateSynched"}}), 0x10000},
        {1, 1, join({head, {"BEMENU_updateSynched(65536)", "WVEVENT_updateSynched"}}), 0},
        {2, 1,
         join({head,
               {"BEMENU_updateSynched(65536)", "BEREP_updateSynched(65536)", "CAM_update(1092.2667)",
                "WVEVENT_updateSynched"}}),
         0x8000},
        {3, 0, join({head, {"CAM_update(1092.2667)", "BEPOPUP_update", "WVEVENT_updateSynched"}}), 0x10000},
    };
    TESTRAM_init();
    BEREP_init(3 * REPLAY_FULLFRAMEBYTES + 16 * REPLAY_DELTAFRAMEBYTES);
    for (int32_t i = 0; i < 10; ++i) REPLAY_recordFrame();
    besim.paused = 1;  // normal play with the simulation held: the camera gets a zero step
    for (const Row &r : rows) {
        SCOPED_TRACE(r.state);
        // A replay over ten recorded frames, half-way through at half speed.
        // It ends before the state is set: its end event leaves the
        // automatic replay.
        if (r.replayActive) {
            BEREP_begin();
            BEREP_setPercentage(50.0f);
            BEREP_setSpeed(0x8000);
        } else {
            BEREP_end();
        }
        be.state = r.state;
        // Setting up the replay writes to the log too; cleared here, it holds the update's own
        // calls.
        CALLLOG_clear();
        EXPECT_EQ(be_updateSynched(r.state), 1);
        EXPECT_EQ(gReplay_updatePose, r.state > 0);
        EXPECT_EQ(log(), r.calls);
        EXPECT_EQ(BEWORLDTIME_getWorldTimeIncrement(), r.worldStep);
    }
    BEREP_purge();
}

// The queued event is drained inside the update, after the input calls and before CHOREO_update.
// The move from 0 to 3 ends the update there with 0, so neither state's camera or menu work runs
// in this call.
TEST_F(MatchShell, SynchedUpdateStopsWhenStateChanges) {
    BE_postEvent(1);
    EXPECT_EQ(be_updateSynched(0), 0);
    EXPECT_EQ(be.state, 3);
    EXPECT_EQ(log(), (Log{"BEINPUT_updateSynched", "INPUTSYS_message(3,0,0)"}));
}

// A start queues its menu and does not open it, which is why the queue is examined and not
// be.state. This start also sets START_WITH_SIDE_SELECT back to 0, so the second half has to set
// the key again before its restart, which queues no menu.
TEST_F(MatchShell, StartGameInSeasonModeOpensMenuTwo) {
    VAR_setInt("START_WITH_SIDE_SELECT", 1);
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 4);
    bFirstTimeCheck = 0;
    be_startGame(0);
    EXPECT_EQ(bFirstTimeCheck, 1);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, 2);
    EXPECT_EQ(be.events[0].first, 2);
    EXPECT_EQ(be.events[0].second, 1);
    EXPECT_EQ(CALLLOG_countOf("WV_setState(1,0)"), 1);
    EXPECT_EQ(VAR_getInt("START_WITH_SIDE_SELECT"), 0);

    // A restart in the demo keeps the side-select key and the first-time flag.
    be = BESTATE{};
    bFirstTimeCheck = 0;
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
    VAR_setInt("DEMO_MODE", 1);
    VAR_setInt("START_WITH_SIDE_SELECT", 1);
    be_startGame(1);
    EXPECT_EQ(bFirstTimeCheck, 0);
    EXPECT_EQ(be.count, 0);
    EXPECT_EQ(VAR_getInt("START_WITH_SIDE_SELECT"), 1);
}

}  // namespace
