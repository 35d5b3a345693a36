// The in-match wrappers: each in-match screen entered from the pause
// screen and left again through the pause-menu mode on the demo's layouts
// (flags raised and cleared, the pause screen back); the options' camera
// on leaving; the controls' refresh of the computer sides; the team pages'
// prompt pictures and tick order; the chat screen.
#include "cmn/src/pauseMenus/pmwrap.h"

#include "cmn/src/be/bemenu.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/feflow.h"
#include "tests/cmn/pauseMenus/pmfixture.h"
#include "tests/support/fe/demofe.h"

namespace {

// Runs each wrapper procedure on a small made-up screen. The camera data and the active options
// are globals, so they are copied after the base set-up and put back before the base tear-down;
// otherwise a scheme or option set in one test would carry over into the next.
class Wrappers : public PauseScreenTest {
protected:
    CAM_DATA savedCamera{};
    GAMEOPTIONS saved{};
    void SetUp() override {
        PauseScreenTest::SetUp();
        savedCamera = camData;
        saved = *OPTIONS_getCurrActiveOptions();
        // The flags start at 0, so a 1 seen later was raised by the screen under test.
        gInSideSelect = gInOptions = gInTeamManagement = 0;
    }
    void TearDown() override {
        camData = savedCamera;
        *OPTIONS_getCurrActiveOptions() = saved;
        PauseScreenTest::TearDown();
    }
    std::vector<std::string> calls(const std::string &prefix) const { return CALLLOGVIEW_calls(prefix.c_str()); }
};

// Both passes must end at the option's scheme 3. In the first the camera stands at 5 and leaving
// has to move it; in the second it already matches.
TEST_F(Wrappers, OptionsSwitchTheCameraOnlyWhenItChanged) {
    camData.active = 1;
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed);
        OPTIONS_getCurrActiveOptions()->Camera = 3;
        camData.scheme = changed ? 5 : 3;
        push(107, PMMSG_OPTIONS_messageProc, {"RESM"});
        CALLLOG_clear();
        EXPECT_EQ(send(FESMSG_MODESPECIFICS, 0, 77), 1);
        EXPECT_EQ(gInOptions, 1);
        EXPECT_EQ(CALLLOG_countOf("FOPTION_initOptionsPointer"), 1) << "the options screen sets itself up";
        // Set again after opening, so that what the leaving step finds does not depend on what the
        // opening did to the camera.
        camData.scheme = changed ? 5 : 3;
        send(FESMSG_REMOVING);
        EXPECT_EQ(gInOptions, 0);
        EXPECT_EQ(camData.scheme, 3);
        FETEST_clearScreens();
    }
}

TEST_F(Wrappers, ControlsRefreshTheComputerSidesUnlessTheMatchEnded) {
    // An exit of 0 means the match goes on, and leaving sets up the computer pad once. With
    // BEEXIT_QUIT stored the match is over and the call must not appear, though the side-select
    // flag is cleared in both cases.
    for (const int32_t exit : {0, static_cast<int32_t>(BEEXIT_QUIT)}) {
        SCOPED_TRACE(exit);
        push(95, PMMSG_CONTROL_messageProc, {"RESM"});
        send(FESMSG_MODESPECIFICS);
        EXPECT_EQ(gInSideSelect, 1);
        be.exit = exit;
        CALLLOG_clear();
        send(FESMSG_REMOVING);
        EXPECT_EQ(gInSideSelect, 0);
        EXPECT_EQ(CALLLOG_countOf("INPUTSEL_setupAIPad(1)"), exit ? 0 : 1);
        be.exit = 0;
        FETEST_clearScreens();
    }
    // A leave request from the menu owner: sound 5, back to the pause menu,
    // a refresh, and still the controls screen's own message.
    push(95, PMMSG_CONTROL_messageProc, {"RESM"});
    send(FESMSG_MODESPECIFICS);
    // Events and logged calls from the opening are dropped here, so the counts below belong to the
    // leave request alone.
    clearMatch();
    CALLLOG_clear();
    send(17, 0, 1);
    EXPECT_EQ(CALLLOG_countOf("FEOSND_play(0,5,2)"), 1);
    EXPECT_EQ(CALLLOG_countOf("INPUTSEL_setupAIPad(1)"), 1);
    ASSERT_EQ(be.count, 1);
    // The event's first value is the menu number, and 1 is the pause menu.
    EXPECT_EQ(be.events[0].first, 1);
    clearMatch();
    send(17, 0, 2);
    EXPECT_EQ(be.count, 0) << "other parameters only reach the controls screen";
}

TEST_F(Wrappers, TeamPagesPromptPicturesAndTickOrder) {
    struct Row {
        int32_t language;
        // The picture id expected on each of the three objects. Languages 11 and 12 move the
        // pictures along by one place: BTPT shows BTPX, BUPX shows BTPC and T001 shows BTPT.
        const char *btpt, *bupx, *t001;
    } rows[] = {{0, "BTPT", "BTPX", "BTPC"}, {11, "BTPX", "BTPC", "BTPT"}, {12, "BTPX", "BTPC", "BTPT"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.language);
        OPTIONS_setLocalInstalledLanguage(r.language);
        // Both pages share the expected pictures for BTPT and T001; the strategy page differs only
        // in sending nothing to BUPX.
        for (const bool strategy : {false, true}) {
            push(strategy ? 112 : 111, strategy ? PMMSG_TEAMSTRATEGY_messageProc : PMMSG_TEAMKICKERS_messageProc,
                 {"BTPT", "BUPX", "T001"});
            // Cleared after the push, so that only messages sent while the page sets itself up are
            // searched.
            gFeTestMsgs.clear();
            send(FESMSG_MODESPECIFICS);
            EXPECT_EQ(gInTeamManagement, 1);
            // Collects the picture ids sent to one object with message 700. The id is packed into
            // p2 with its first character in the top byte, so 0x42545058 reads as "BTPX". No
            // message gives an empty text, and two messages would give eight characters, so the
            // comparisons also catch a picture sent twice.
            auto picture = [](const char *id) {
                std::string shown;
                for (const FETESTMSG &m : gFeTestMsgs)
                    if (m.object == FEOBJ_strToID(id) && m.message == 700)
                        for (int32_t k = 3; k >= 0; --k) shown += static_cast<char>(m.p2 >> (8 * k));
                return shown;
            };
            EXPECT_EQ(picture("BTPT"), r.btpt);
            EXPECT_EQ(picture("BUPX"), strategy ? "" : r.bupx) << "strategy has no BUPX";
            EXPECT_EQ(picture("T001"), r.t001);
            send(FESMSG_REMOVING);
            EXPECT_EQ(gInTeamManagement, 0);
            FETEST_clearScreens();
        }
    }
    // The language is a global setting and is put back to 0 before the substitutions page opens.
    OPTIONS_setLocalInstalledLanguage(0);
    push(110, PMMSG_TEAMSUBS_messageProc, {"BTPT"});
    send(FESMSG_MODESPECIFICS);
    EXPECT_EQ(send(FESMSG_TICK), 0) << "the substitutions tick answers 0";
}

// Tries each way of leaving in turn. Activating RESM posts nothing here, so the single event that
// follows comes from CABI; message 17 with parameter 1 then posts one as well.
TEST_F(Wrappers, ChatResumesPlay) {
    push(119, PMCHAT_messageProc, {"CABI", "RESM"});
    send(FESMSG_MODESPECIFICS);
    clearMatch();
    send(FESMSG_CONSOLEACT, FE_WORD(object("CABI")), 0);
    EXPECT_EQ(be.count, 0) << "console activations are swallowed";
    activate("RESM");
    EXPECT_EQ(be.count, 0);
    activate("CABI");
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_LEAVE);
    clearMatch();
    send(17, 0, 1);
    EXPECT_EQ(be.count, 1);
}

// The procedures nothing registers in this build: the layout names they
// would bind, the placeholder screen's forwarding and the overlay's
// full-screen background.
TEST_F(Wrappers, UnusedProceduresBindAndForward) {
    // The two init calls bind procedures to layout names, and the table below looks each name up
    // again. A name bound to the wrong procedure fails with that name in the message.
    PMMSG_init();
    PMOVRLAY_init();
    const struct {
        const char *name;
        FESCREENPROC proc;
    } names[] = {{"pmcontr", PMMSG_CONTROL_messageProc},     {"pmoption", PMMSG_OPTIONS_messageProc},
                 {"pmconfirm", PMMSG_CONFIRM_messageProc},   {"pmdummy", PMMSG_DUMMY_messageProc},
                 {"pmmain", PMMSG_TEAMMENU_messageProc},     {"pmkick", PMMSG_TEAMKICKERS_messageProc},
                 {"pmsubs", PMMSG_TEAMSUBS_messageProc},     {"pmstrat", PMMSG_TEAMSTRATEGY_messageProc},
                 {"pmover2", PMOVRLAY_PROMPT_messageProc},   {"pmover1", PMOVRLAY_OK_messageProc}};
    for (const auto &n : names) EXPECT_EQ(FESCREEN_findMessageProc(n.name), n.proc) << n.name;
    FESCREEN_unregisterScreen();
    // Without its enter flag the placeholder resumes play; with it, it
    // forwards by the match menu.
    push(60, PMMSG_DUMMY_messageProc, {});
    clearMatch();
    send(FESMSG_MODESPECIFICS);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_LEAVE);
    // The flag is set by a call that takes no screen, so it is put back to 0 below once the
    // forwarding has been checked. Menu 42 serves as a menu without a screen.
    PMMSG_DUMMY_setEnter(1);
    bemenu.current = 42;
    clearMatch();
    send(FESMSG_MODESPECIFICS);
    EXPECT_EQ(be.count, 1) << "a menu without a screen resumes play";
    PMMSG_DUMMY_setEnter(0);
    FETEST_clearScreens();
    push(118, PMOVRLAY_PROMPT_messageProc, {"RECT", "BACK", "BTN1", "BTN2"});
    send(FESMSG_MODESPECIFICS);
    // The width and left edge must match exactly, while the height has only a lower bound of 448,
    // so a taller background passes too.
    for (const char *id : {"RECT", "BACK"}) {
        EXPECT_EQ(object(id)->width, 640.0f) << id;
        EXPECT_EQ(object(id)->x, 0.0f) << id;
        EXPECT_GE(object(id)->height, 448.0f) << id;
    }
}

// Through the pause-menu mode on the demo's layouts.
class InMatchScreens : public testing::Test {
protected:
    // Brings the front end up as in a match and stops on the pause screen. The switch to the
    // pause-menu mode and the request for menu 1 are each followed by an engine pass, so the mode
    // is in place before the menu is asked for.
    void SetUp() override {
        TESTRAM_init();
        KERNELENV_start();
        INPUTENV_start();
        gInputEnvPads[0].connected = 1;
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        CALLLOG_clear();
        be = BESTATE{};
        bemenu = BEMENU{};
        gInSideSelect = gInOptions = gInTeamManagement = 0;
        ASSERT_EQ(DEMOFE_install(), 1);
        FEENGINE_setIngame(1);
        DEMOFE_stay(1);
        FEENGINE_init();
        FEENGINE_initScreens();
        FEMODE_init();
        FEMESSAGE_sendMessage(0, FEMODE_SWITCH, "pauseMenu", 0);
        FEENGINE_process();
        BEMENU_gotoMenu(1, 0);
        FEENGINE_process();
    }
    // Undoes the set-up roughly backwards: the menu is left while the engine still exists, and the
    // memory from VAR_init is given up last.
    void TearDown() override {
        BEMENU_gotoMenu(0, 0);
        FEENGINE_purge();
        FEENGINE_setIngame(0);
        DEMOFE_remove();
        VAR_purge();
    }
    // Moves the clock by one tick before each engine pass. The tests allow two such frames after a
    // request before they look at the active screen.
    static void frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            KERNELENV_stepTicks(1);
            FEENGINE_process();
        }
    }
};

TEST_F(InMatchScreens, EnteredAndLeftRestoreThePauseScreenAndTheFlags) {
    ASSERT_EQ(FEMODE_getActiveScreenID(), 94);
    // choice is the message sent to the pause screen, type the id of the screen it must bring up.
    // For example 10019 opens screen 95 with layout "pmcontr" and raises gInSideSelect. A null
    // flag marks a row where no flag is checked.
    const struct {
        int32_t choice, type;
        const char *layout;
        int32_t *flag;
    } rows[] = {{10019, 95, "pmcontr", &gInSideSelect}, {10020, 107, "pmoption", &gInOptions},
                {10016, 113, "pmreplay", nullptr},        {10022, 96, "pmscore", nullptr},
                {10023, 97, "pmboksum", nullptr}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.layout);
        FEMESSAGE_sendMessage(0, r.choice, nullptr, 0);
        frames(2);
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.type);
        // Must be fatal, since the next line reads the name through this pointer.
        ASSERT_NE(FESCREEN_getActiveScreen(), nullptr);
        EXPECT_STREQ(FESCREEN_getActiveScreen()->name, r.layout);
        if (r.flag) {
            EXPECT_EQ(*r.flag, 1);
        }
        // Back as the match's pause menu takes it (menu 1).
        BEMENU_gotoMenu(1, 0);
        frames(2);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 94);
        if (r.flag) {
            EXPECT_EQ(*r.flag, 0);
        }
    }
    // The team management mode's first page, then back down to the pause
    // menu.
    FEMESSAGE_sendMessage(0, 10018, nullptr, 0);
    frames(2);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 110);
    EXPECT_EQ(gInTeamManagement, 1);
    // Team management is a mode of its own on top of the pause menu, so the way back is to pop
    // that mode rather than ask for menu 1.
    FEMESSAGE_sendMessage(0, FEMODE_POP, nullptr, 0);
    frames(2);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 94);
    EXPECT_EQ(gInTeamManagement, 0);
}

// The bookings summary on the demo's layout and art: each pane shows its
// booking's card, and none shows past the last booking.
TEST_F(InMatchScreens, BookingCardsOnTheDemoArt) {
    AIstats = AISTATS{};
    // The first booking carries the yellow flag. The second has only the team flag, and without
    // the yellow one it must show as red. With a count of 2 the third pane has no booking and
    // stays hidden.
    AIstats.bookingList[0].flags = STATSBOOKING_YELLOW;
    AIstats.bookingList[1].flags = STATSBOOKING_TEAM;
    AIstats.bookingCount = 2;
    FEMESSAGE_sendMessage(0, 10023, nullptr, 0);
    frames(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 97);
    const FESCREENREC *screen = FESCREEN_getActiveScreen();
    // Turns a pane's state into a word, so a failure tells a missing object from a hidden one or
    // one without a valid picture. The index is checked against the table before it is used. A
    // picture other than RED1 counts as yellow. The cast requires that the id names a picture
    // object.
    auto card = [&](const char *id) -> std::string {
        const auto *p = reinterpret_cast<const FEOBJ_PICTURE *>(FEOBJ_findObj(screen, FEOBJ_strToID(id)));
        if (!p) return "missing";
        if (FEOBJ_isHidden(&p->h)) return "hidden";
        if (!p->table || p->current < 0 || p->current >= p->count) return "none";
        return p->table[p->current].id == FEOBJ_strToID("RED1") ? "red" : "yellow";
    };
    EXPECT_EQ(card("CR01"), "yellow");
    EXPECT_EQ(card("CR02"), "red");
    EXPECT_EQ(card("CR03"), "hidden");
    AIstats = AISTATS{};
}

}  // namespace
