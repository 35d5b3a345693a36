// The main pause screen over recording objects: the activation guards on
// the virtual clock, resuming (at a period end too), the choices that are
// greyed out, and the clock texts.
#include "cmn/src/pauseMenus/pmpausg.h"

#include "cmn/src/input/inputsel.h"
#include "cmn/src/rep/repstate.h"
#include "core/ustr.h"
#include "tests/cmn/pauseMenus/pmfixture.h"

namespace {

const std::initializer_list<const char *> kChoices = {"RESM", "RPLY", "CAMS", "TEAM", "CONS", "OPTN",
                                                     "FACT", "SCOR", "BOOK", "RSTM", "QUIT"};

class MainPause : public PauseScreenTest {
protected:
    void SetUp() override {
        PauseScreenTest::SetUp();
        m_replay.deltaCount = 9;  // ten frames held
        Game.state = GAMESTATE_INPLAY;
    }
    void TearDown() override {
        m_replay.deltaCount = -1;
        PauseScreenTest::TearDown();
    }
    void open(std::initializer_list<const char *> extra = {}) {
        push(94, PMPAUSG_messageProc, kChoices);
        for (const char *id : {"CONT", "TEHO", "TEAW", "SCHM", "SCAW", "TIM3"}) FETEST_addObject(screen, FEOBJ_strToID(id));
        for (const char *id : {"BR2a", "BR3a"}) FETEST_addObject(screen, FEOBJ_strToID(id));
        for (const char *id : extra) FETEST_addObject(screen, FEOBJ_strToID(id));
        send(FESMSG_MODESPECIFICS);
    }
    bool resumed() const { return events() == std::vector<int32_t>{BEEVENT_LEAVE}; }
};

// Activations are dropped for 10 ticks after opening and while a button
// held at opening stays down (the 10 restart at its release); the console
// buttons resume only 61 ticks after opening, never once the match is over.
TEST_F(MainPause, GuardsOnTheVirtualClock) {
    struct Row {
        const char *what;
        bool heldAtOpening;
        int32_t releaseAfter;  // ticks, with the button held
        int32_t ticks;         // ticks after opening (or release) before the press
        int32_t message;       // 31 on "RESM", or a console button 15/16
        bool matchOver;
        bool resumes;
    };
    const Row rows[] = {
        {"held: nothing", true, 40, -1, FESMSG_CONSOLE, false, false},
        {"released at t, t + 9", true, 30, 9, FESMSG_CONSOLE, false, false},
        {"released at t, t + 10", true, 30, 10, FESMSG_CONSOLE, false, true},
        {"not held, 9 ticks", false, 0, 9, FESMSG_CONSOLE, false, false},
        {"not held, 10 ticks", false, 0, 10, FESMSG_CONSOLE, false, true},
        {"back at 60 ticks", false, 0, 60, FESMSG_BACK, false, false},
        {"back at 61 ticks", false, 0, 61, FESMSG_BACK, false, true},
        {"forward at 61 ticks", false, 0, 61, FESMSG_FORWARD, false, true},
        {"back at 61, match over", false, 0, 61, FESMSG_BACK, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        FETEST_clearScreens();
        clearMatch();
        GameTime.flags = r.matchOver ? GAMETIME_MATCHOVER : 0;
        gInputEnvPads[0].state = r.heldAtOpening ? PADSTATE_CROSS : 0;
        open();
        if (r.heldAtOpening) {
            tick(r.releaseAfter);
            gInputEnvPads[0].state = 0;
        }
        if (r.ticks >= 0) tick(r.ticks);
        if (r.message == FESMSG_CONSOLE) activate("RESM");
        else send(r.message, 0, 0);
        EXPECT_EQ(resumed(), r.resumes);
        EXPECT_EQ(PMPAUSG_inPause(), r.resumes ? 0 : 1);
    }
}

// Resuming with the clock frozen at a period end goes on to the next
// period exactly once; "CONT" on the post-match screen ends the match.
TEST_F(MainPause, ResumeAtAPeriodEndAndContinue) {
    GameTime.flags = GAMETIME_FROZEN | GAMETIME_PERIODOVER;
    open();
    tick(61);
    send(FESMSG_BUTTONUP, 0, 1u << 16);
    EXPECT_EQ(events(), (std::vector<int32_t>{BEEVENT_LEAVE}));
    EXPECT_EQ(be.exit, BEEXIT_NEXTHALF);
    clearMatch();
    activate("RESM");
    EXPECT_EQ(events(), (std::vector<int32_t>{BEEVENT_LEAVE}));
    EXPECT_EQ(be.exit, BEEXIT_NEXTHALF);
    // A release whose word does not name the first record does not count.
    clearMatch();
    send(FESMSG_BUTTONUP, 0, 2u << 16);
    EXPECT_TRUE(events().empty());
    // Over: no resume; "CONT" sets the exit state of a finished match.
    GameTime.flags |= GAMETIME_MATCHOVER;
    send(FESMSG_BUTTONUP, 0, 1);
    EXPECT_TRUE(events().empty());
    activate("CONT");
    EXPECT_EQ(be.exit, BEEXIT_OVER);
    EXPECT_TRUE(events().empty());
}

// Each choice's mode message; the ones that open a dialog leave the main
// menu inactive; team management needs a pad with a side.
TEST_F(MainPause, ChoicesSendTheirMessages) {
    open({"EXIT"});
    tick(10);
    struct Row {
        const char *choice;
        bool withSide;
        std::vector<std::string> calls;
        bool deactivates;
    };
    const Row rows[] = {
        {"RPLY", true, {"FEMESSAGE_sendMessage(0,10016)"}, false},
        {"CAMS", true, {"FEMESSAGE_sendMessage(0,10017)"}, false},
        {"TEAM", true, {"FEMESSAGE_sendMessage(0,10018)"}, false},
        {"TEAM", false, {"FEOSND_play(0,0,2)"}, false},
        {"FACT", true, {"FEMESSAGE_sendMessage(0,10021)"}, false},
        {"RSTM", true, {"FEMESSAGE_sendMessage(0,10024)"}, true},
        {"QUIT", true, {"FEMESSAGE_sendMessage(0,10025)"}, true},
        {"EXIT", true, {"FEMESSAGE_sendMessage(0,10026)"}, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.choice) + (r.withSide ? "" : " without a side"));
        INPUTSEL_removeAllPad();
        if (r.withSide) INPUTENV_bind(0, 0);
        PMPAUSG_SetMainMenuActive(1);
        tick();
        clearMatch();
        CALLLOG_clear();
        activate(r.choice);
        std::vector<std::string> calls;
        for (const std::string &c : CALLLOGVIEW_entries())
            if (c.rfind("FEMESSAGE_sendMessage", 0) == 0 || c.rfind("FEOSND_play", 0) == 0) calls.push_back(c);
        EXPECT_EQ(calls, r.calls);
        if (std::string(r.choice) == "RPLY") {
            ASSERT_EQ(be.count, 1);
            EXPECT_EQ(be.events[0].type, BEEVENT_GOTOMENU);
            EXPECT_EQ(be.events[0].first, 12) << "the replay menu";
        }
        gFeTestMsgs.clear();
        tick();
        EXPECT_EQ(got(FEMSG_DISABLE, {"RESM"}), r.deactivates ? "RESM" : "");
    }
}

// The greyed-out choices for each situation, applied on the first tick
// after the main menu became active.
TEST_F(MainPause, Availability) {
    struct Row {
        const char *what;
        int32_t gameState;
        int32_t replayFrames;
        bool shootOut, clockZeroEnded, internalMode12, demo, noOptions, oneGame;
        const char *disabled;
    };
    const Row rows[] = {
        {"in play", GAMESTATE_INPLAY, 4, false, false, false, false, false, false, ""},
        {"kick-off", GAMESTATE_KICKOFF, 4, false, false, false, false, false, false, ""},
        {"a throw-in", GAMESTATE_THROWIN, 4, false, false, false, false, false, false, "CAMS BR3a"},
        {"three replay frames", GAMESTATE_INPLAY, 3, false, false, false, false, false, false, "RPLY BR2a"},
        {"shoot-out", GAMESTATE_INPLAY, 4, true, false, false, false, false, false, "RPLY TEAM BR2a"},
        {"clock 0, period ended", GAMESTATE_INPLAY, 4, false, true, false, false, false, false, "RPLY BR2a"},
        {"internal mode 12", GAMESTATE_INPLAY, 4, false, false, true, false, false, false, "RSTM"},
        {"demo", GAMESTATE_INPLAY, 4, false, false, false, true, false, false,
         "RPLY CAMS TEAM FACT SCOR BOOK RSTM"},
        {"demo, no options, one game", GAMESTATE_INPLAY, 4, false, false, false, true, true, true,
         "RPLY CAMS TEAM OPTN FACT SCOR BOOK RSTM QUIT"},
    };
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const GAMEOPTIONS saved = *options;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        FETEST_clearScreens();
        Game.state = r.gameState;
        m_replay.deltaCount = r.replayFrames - 1;
        GameTime.periodType = r.shootOut ? PERIOD_SHOOTOUT : PERIOD_FIRST;
        GameTime.clockSecs = r.clockZeroEnded ? 0 : 30;
        Game.flags = r.clockZeroEnded ? GAMETIME_PERIODOVER : 0;
        OPTIONS_setInternalGameMode(options, r.internalMode12 ? 12 : 2);
        VAR_setInt("DEMO_MODE", r.demo);
        VAR_setInt("DISABLE_OPTIONS_MENU", r.noOptions);
        VAR_setInt("DEMO_ONE_GAME_ONLY", r.oneGame);
        open();
        gFeTestMsgs.clear();
        tick();
        EXPECT_EQ(got(FEMSG_DISABLE, {"RESM", "RPLY", "CAMS", "TEAM", "CONS", "OPTN", "FACT", "SCOR", "BOOK", "RSTM",
                                      "QUIT", "BR2a", "BR3a"}),
                  r.disabled);
        gFeTestMsgs.clear();
        tick();
        EXPECT_EQ(got(FEMSG_DISABLE, {"RPLY", "CAMS"}), "") << "only the first tick after a change";
    }
    *options = saved;
    // A dialog closing re-activates the menu: the next tick applies it all again.
    FETEST_clearScreens();
    VAR_setInt("DEMO_MODE", 0);
    Game.state = GAMESTATE_THROWIN;
    open();
    tick();
    gFeTestMsgs.clear();
    PMPAUSG_SetMainMenuActive(0);
    tick();
    EXPECT_EQ(got(FEMSG_DISABLE, {"RESM", "QUIT"}), "RESM QUIT");
    gFeTestMsgs.clear();
    PMPAUSG_SetMainMenuActive(1);
    tick();
    EXPECT_EQ(got(FEMSG_ENABLE, {"RESM", "QUIT"}), "RESM QUIT");
    EXPECT_EQ(got(FEMSG_HILITE, {"RESM"}), "RESM") << "enabled from disabled";
    EXPECT_EQ(got(FEMSG_DISABLE, {"CAMS"}), "CAMS");
}

// Scores are shown modulo 100, the clock as minutes and seconds.
TEST_F(MainPause, ClockTexts) {
    open();
    gWVWorld.overlay.side[0].nGoals = 105;
    gWVWorld.overlay.side[1].nGoals = 3;
    gWVWorld.overlay.nClockSeconds = 125;
    gFeTestMsgs.clear();
    PMPAUSG_renderPauseClockInfo(screen);
    std::vector<std::string> texts;
    for (const char *id : {"SCHM", "SCAW", "TIM3"})
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == FEOBJ_strToID(id) && m.message == 601) {
                const uint16_t *t = FE_PTR<const uint16_t>(m.p1);
                texts.emplace_back(t, t + USTR_length(t));
            }
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "3", "2:05"}));
    gWVWorld.overlay = {};
}

TEST(PauseEmblem, ByInternalGameMode) {
    const struct {
        int32_t mode;
        const char *file;
    } rows[] = {{37, "l0332.ssh"}, {38, "l0332.ssh"}, {1, "lFRIE.ssh"}, {2, "lFRIE.ssh"},
                {6, "lFRIE.ssh"},  {10, "lSEAS.ssh"}, {14, "lTOUR.ssh"}, {0, "lTOUR.ssh"}};
    for (const auto &r : rows) EXPECT_STREQ(PMPAUSG_emblemFile(r.mode), r.file) << r.mode;
}

}  // namespace
