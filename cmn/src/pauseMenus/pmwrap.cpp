// The in-match wrappers of front-end screens; see pmwrap.h.
#include "cmn/src/pauseMenus/pmwrap.h"

#include <initializer_list>

#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/beinput.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fedialogs.h"
#include "cmn/src/fescrn/feflow.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/tmkick.h"
#include "cmn/src/fescrn/tmlist.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/fescrn/tmstart.h"
#include "cmn/src/fescrn/tmstrat.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmutil.h"

namespace {

enum {
    MSG_ROUTED = 17,
    SCREEN_KIND_BYNAME = 24,
    SCREEN_WIDTH = 640,
    SCREEN_HEIGHT = 448,
    TEXT_OK = 6444,
    TEXT_YES = 1120,
    TEXT_NO = 1107,
};

// Whether "pmdummy" may open a screen; while 0 it resumes play at once.
int32_t dummyEnter;

// The common entry: flag, the pause layout's common objects, the main
// pause buttons off, then the wrapped screen's own entry.
int32_t enter(int32_t &flag, FESCREENREC *screen, FESCREENPROC wrapped, uint32_t p1, uint32_t p2) {
    // The flag goes up before anything else, so it is already set while the wrapped screen builds
    // itself. That screen's entry comes last, after the pause layout is prepared, and its result
    // is dropped: entry always answers 1.
    flag = 1;
    PMPAUSG_setCommonObjects(screen);
    PMPAUSG_disableMainMenuButtons(screen);
    wrapped(screen, FESMSG_MODESPECIFICS, p1, p2);
    return 1;
}

// The button-prompt pictures of the team pages; strategy has no "BUPX".
void promptPictures(FESCREENREC *screen, bool withBupx) {
    // In the swapping languages "BTPT" shows BTPX, "BUPX" shows BTPC and "T001" shows BTPT;
    // elsewhere they show BTPT, BTPX and BTPC.
    const bool swap = PMUTIL_swapsButtons() != 0;
    PMUTIL_picture(screen, "BTPT", swap ? "BTPX" : "BTPT");
    if (withBupx) PMUTIL_picture(screen, "BUPX", swap ? "BTPC" : "BTPX");
    PMUTIL_picture(screen, "T001", swap ? "BTPT" : "BTPC");
}

// Adapts the team menu's procedure, which takes no arguments, to the signature enter expects.
int32_t teamMenu(FESCREENREC *, int32_t, uint32_t, uint32_t) { return FESCREEN_TMMENU_messageProc(); }

// Kick takers and substitutions share their handling.
int32_t teamPage(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2, FESCREENPROC wrapped) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        // These are the steps of enter with the prompt pictures added, which have to be set before
        // the wrapped page's own entry.
        gInTeamManagement = 1;
        PMPAUSG_setCommonObjects(screen);
        PMPAUSG_disableMainMenuButtons(screen);
        promptPictures(screen, true);
        wrapped(screen, message, p1, p2);
        return 1;
    case FESMSG_REMOVING: {
        gInTeamManagement = 0;
        // The page handles its removal first, while its list widget still exists.
        const int32_t r = wrapped(screen, message, p1, p2);
        // The line-up page's list widget was made in this visit's front-end
        // memory, which does not outlive the pause menu: it goes with the
        // page, and the next visit makes its own.
        if (TEAMLIST *widget = TMMENU_getTeamList()) {
            // The pointer is cleared after the purge so that no later caller is given the purged
            // widget.
            TEAMLIST_purge(widget);
            TMMENU_setTeamList(nullptr);
        }
        return r;
    }
    case FESMSG_TICK:
        // The page runs before the clock is drawn, and its result is replaced by 0.
        wrapped(screen, message, p1, p2);
        PMPAUSG_checkControllers();
        PMPAUSG_renderPauseClockInfo(screen);
        return 0;
    default: return wrapped(screen, message, p1, p2);
    }
}

// Asks the back end to leave by posting an event; the callers do not close the screen themselves.
void resumePlay() { BE_postEvent(BEEVENT_LEAVE); }

// The box of the current match menu over the main pause screen: text and
// layout, null for menus without one.
struct CONFIRMBOX {
    int32_t text;
    const char *layout;
    // 118 is the box with two answers and 117 the one with OK only; the confirm procedure picks
    // the button texts by it.
    int32_t type;
};
CONFIRMBOX confirmBox(int32_t menu) {
    switch (menu) {
    case 23: return {1000, "pmover2", 118};
    case 25: return {1045, "pmover1", 117};
    case 26: return {1139, "pmover1", 117};
    // The null layout is what tells the caller that no box belongs to this menu.
    default: return {0, nullptr, 0};
    }
}

}  // namespace

int32_t PMMSG_CONTROL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: return enter(gInSideSelect, screen, FECONTRL_messageProc, p1, p2);
    case FESMSG_REMOVING:
        gInSideSelect = 0;
        // Side selection may have changed who controls which team, so the controllers are updated
        // on the way out, except when the game itself is being left.
        if (!BE_isGameExited()) BEINPUT_updateAIControllers();
        break;
    case FESMSG_TICK:
        PMPAUSG_renderPauseClockInfo(screen);
        PMPAUSG_checkControllers();
        break;
    case MSG_ROUTED:
        // Only the menu owner's pad goes back. The case then falls out of the switch, so the
        // wrapped screen sees the message as well.
        if (p2 == 1 && PMUTIL_fromMenuOwner()) {
            FEOSND_play(nullptr, 5, 2);
            PMPAUSG_gotoPrevScreen();
            BEINPUT_updateAIControllers();
        }
        break;
    default: break;
    }
    return FECONTRL_messageProc(screen, message, p1, p2);
}

int32_t PMMSG_OPTIONS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: return enter(gInOptions, screen, FESCREEN_FOPTION_messageProc, p1, p2);
    case FESMSG_REMOVING: {
        gInOptions = 0;
        // A camera chosen in the options takes effect when the screen is removed, and the scheme
        // is set only if it differs from the current one.
        const int32_t camera = OPTIONS_getCamera(OPTIONS_getCurrActiveOptions());
        if (CAM_getScheme() != camera) CAM_setScheme(camera);
        break;
    }
    case FESMSG_TICK:
        PMPAUSG_renderPauseClockInfo(screen);
        PMPAUSG_checkControllers();
        break;
    default: break;
    }
    return FESCREEN_FOPTION_messageProc(screen, message, p1, p2);
}

int32_t PMMSG_TEAMMENU_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: return enter(gInTeamManagement, screen, teamMenu, p1, p2);
    // Breaks and does not return, so the wrapped menu also receives the removal.
    case FESMSG_REMOVING: gInTeamManagement = 0; break;
    case FESMSG_TICK: PMPAUSG_renderPauseClockInfo(screen); break;
    default: break;
    }
    return teamMenu(screen, message, p1, p2);
}

int32_t PMMSG_TEAMSUBS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    return teamPage(screen, message, p1, p2, FESCREEN_TMSTART_messageProc);
}

int32_t PMMSG_TEAMKICKERS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    return teamPage(screen, message, p1, p2, FESCREEN_TMKICKRS_messageProc);
}

int32_t PMMSG_TEAMSTRATEGY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Handled apart from teamPage: this page has no "BUPX" prompt, purges no list widget, and
    // returns the wrapped result on a tick.
    switch (message) {
    case FESMSG_MODESPECIFICS:
        gInTeamManagement = 1;
        PMPAUSG_setCommonObjects(screen);
        PMPAUSG_disableMainMenuButtons(screen);
        promptPictures(screen, false);
        FESCREEN_TMSTRATG_messageProc(screen, message, p1, p2);
        return 1;
    case FESMSG_REMOVING: gInTeamManagement = 0; break;
    case FESMSG_TICK:
        PMPAUSG_checkControllers();
        PMPAUSG_renderPauseClockInfo(screen);
        break;
    default: break;
    }
    return FESCREEN_TMSTRATG_messageProc(screen, message, p1, p2);
}

// Binds the three team pages by screen type; PMMSG_init binds the same procedures by layout name.
void PMMSG_initTeamManagement() {
    FESCREEN_registerScreenMsgProc(110, 0, PMMSG_TEAMSUBS_messageProc);
    FESCREEN_registerScreenMsgProc(111, 0, PMMSG_TEAMKICKERS_messageProc);
    FESCREEN_registerScreenMsgProc(112, 0, PMMSG_TEAMSTRATEGY_messageProc);
}

int32_t PMCHAT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // There is no wrapped screen here; what is not handled below goes to the default procedure.
    switch (message) {
    case FESMSG_MODESPECIFICS:
        PMPAUSG_setCommonObjects(screen);
        PMPAUSG_disableMainMenuButtons(screen);
        // Follows the common objects' set-up, which prepares the layout this changes.
        PMPAUSG_hideClockArt(screen);
        break;
    case MSG_ROUTED:
        // Any pad may leave the chat, since the menu owner is not checked.
        if (p2 == 1) resumePlay();
        return 1;
    case FESMSG_CONSOLE: {
        const FEOBJECT *object = FE_PTR<FEOBJECT>(p1);
        if (object && object->id == FE_ID("CABI")) resumePlay();
        return 1;
    }
    // Swallowed, so the default procedure never sees it.
    case FESMSG_CONSOLEACT: return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

void PMMSG_init() {
    FESCREEN_registerScreen("pmcontr", PMMSG_CONTROL_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmoption", PMMSG_OPTIONS_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmconfirm", PMMSG_CONFIRM_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmdummy", PMMSG_DUMMY_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmmain", PMMSG_TEAMMENU_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmkick", PMMSG_TEAMKICKERS_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmsubs", PMMSG_TEAMSUBS_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmstrat", PMMSG_TEAMSTRATEGY_messageProc, SCREEN_KIND_BYNAME);
    // Until PMMSG_DUMMY_setEnter is called, opening "pmdummy" just resumes play.
    dummyEnter = 0;
}

int32_t PMMSG_CONFIRM_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Read anew for each message, because both the box and the handling of its answer depend on
    // the current menu.
    const int32_t menu = BEMENU_currentMenu();
    if (message == FESMSG_MODESPECIFICS) {
        // The main pause screen is built first, so the box opens on top of it. A menu without a
        // box stops there.
        PMPAUSG_messageProc(screen, message, p1, p2);
        const CONFIRMBOX box = confirmBox(menu);
        if (!box.layout) return 1;
        FESCREENREC *shown = FESCREEN_gotoScreen(box.layout, box.type);
        static const uint16_t empty[1] = {0};
        const uint16_t *text = LANGUAGE_getString(box.text);
        // The text of menu 26 is filled with an empty argument, so a conversion in it disappears
        // and is not shown raw. The buffer is static because its address is passed on to the box.
        if (menu == 26) {
            static uint16_t filled[160];
            const uint16_t *args[] = {empty};
            PMUTIL_fill(filled, 160, text, args, 1);
            text = filled;
        }
        // Type 118 gets yes and no; the other type gets OK, with 0 for the second button.
        if (shown) _setText(shown, text ? text : empty, box.type == 118 ? TEXT_YES : TEXT_OK,
                            box.type == 118 ? TEXT_NO : 0, 0, FE_ID("BTN1"));
        return 1;
    }
    // Except for the case below, this message resumes play whatever the answer was.
    if (message == 12) {
        if (menu == 23 && p2 == 1) return 1;  // the multiplayer link's quit hook does nothing here
        resumePlay();
        return 1;
    }
    return PMPAUSG_messageProc(screen, message, p1, p2);
}

// Must be set before "pmdummy" opens, since the flag is read only on entry. It keeps its value
// until the next call or PMMSG_init.
void PMMSG_DUMMY_setEnter(int32_t flag) { dummyEnter = flag; }

int32_t PMMSG_DUMMY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Runs first because the code below may already move to another screen or leave.
    FESCREEN_defMessageProc(screen, message, p1, p2);
    if (message != FESMSG_MODESPECIFICS) return 1;
    if (!dummyEnter) {
        resumePlay();
        return 1;
    }
    // The current menu picks the screen: 16 side selection, 17 the team menu, 18 the options. Any
    // other menu resumes play.
    switch (BEMENU_currentMenu()) {
    case 16: FESCREEN_gotoScreen("pmcontr", 95); break;
    case 17: FESCREEN_gotoScreen("pmmain", 108); break;
    case 18: FESCREEN_gotoScreen("pmoption", 107); break;
    default: resumePlay(); break;
    }
    return 1;
}

void pmovrlay_scaleBackground(FESCREENREC *screen) {
    const float width = static_cast<float>(SCREEN_WIDTH);
    // The height grows by the offset and half of that goes above the screen: an offset of 64 gives
    // a height of 512 and a y of -32. The width is the nominal one, so x comes out as 0.
    const float height = static_cast<float>(SCREEN_HEIGHT + FER_calculateScreenHeightOffset());
    for (const char *id : {"RECT", "BACK"}) {
        FEOBJECT *o = screen ? FEOBJ_findObj(screen, FEOBJ_strToID(id)) : nullptr;
        // A layout may have only one of the two objects, or neither.
        if (!o) continue;
        o->x = -(width - static_cast<float>(SCREEN_WIDTH)) / 2.0f;
        o->y = -static_cast<float>(FER_calculateScreenHeightOffset()) / 2.0f;
        o->width = width;
        o->height = height;
    }
}

int32_t PMOVRLAY_PROMPT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        // The background is resized at each opening, so it follows the current height offset.
        pmovrlay_scaleBackground(screen);
        PMUTIL_send(screen, "BTN1", FEMSG_SETTEXTID, 0, TEXT_YES);
        PMUTIL_send(screen, "BTN2", FEMSG_SETTEXTID, 0, TEXT_NO);
    } else if (message == MSG_ROUTED && p2 == 1 && PMUTIL_fromMenuOwner()) {
        // Going back counts as choosing no. The input ends here even when the button is missing,
        // so the dialog's own handling never sees it.
        if (FEOBJECT *no = FEOBJ_findObj(screen, FE_ID("BTN2"))) FEOBJ_activate(no);
        return 1;
    }
    // Entry passes through both procedures too, after the button texts are set.
    _dialogDefaultMessageProc(screen, message, p1);
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

// With a single button there is no back handling of its own; routed input goes on to the dialog's
// procedure.
int32_t PMOVRLAY_OK_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        pmovrlay_scaleBackground(screen);
        PMUTIL_send(screen, "BTN1", FEMSG_SETTEXTID, 0, TEXT_OK);
    }
    _dialogDefaultMessageProc(screen, message, p1);
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

// These are the two layout names confirmBox hands out, bound here to their procedures.
void PMOVRLAY_init() {
    FESCREEN_registerScreen("pmover2", PMOVRLAY_PROMPT_messageProc, SCREEN_KIND_BYNAME);
    FESCREEN_registerScreen("pmover1", PMOVRLAY_OK_messageProc, SCREEN_KIND_BYNAME);
}

void PMCOMM_init() {}
void PMCOMM_removePad(int32_t) {}
