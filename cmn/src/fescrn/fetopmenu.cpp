// The main menu and the options hub (see fetopmenu.h).
#include "cmn/src/fescrn/fetopmenu.h"

#include <initializer_list>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/engine/fsm.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/fescrn/scrinit.h"
#include "cmn/src/fescrn/scrmode.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/mouse.h"
#include "core/ustr.h"

namespace {

// Handles the messages of the main menu and of the options hub, turning buttons into mode
// messages. In the menu h_flag holds the carousel entry: input changes it, setGameMode redraws
// from it, and menuActivate picks the message by it. The hub switches the text language in place
// and remembers whether it has moved from the one at opening, in which case the first back opens a
// dialog and the next one leaves. Each screen's set-up message resets its state and has to come
// before its other messages. The attract start is shared with the title screen.
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, id, message, p1, p2);
}
void modeMessage(int32_t message) { FEMESSAGE_sendMessage(0, message, nullptr, 0); }
// p1 carries an object pointer packed into a word; zero means no object and gives id 0.
FEOBJID objectOf(uint32_t p1) { return p1 ? FE_PTR<FEOBJECT>(p1)->id : 0; }

// The frame pair of each menu button: shown with its button, hidden
// otherwise.
struct FRAMES {
    FEOBJID button, first, second;
};

// An id that is not in the table would hide every pair. The callers look the id up first, so
// moving to an object without frames leaves the last pair showing.
void showFrames(FESCREENREC *screen, const FRAMES *frames, int32_t count, FEOBJID hilited) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t m = frames[i].button == hilited ? FEMSG_SHOW : FEMSG_HIDE;
        send(screen, frames[i].first, m);
        send(screen, frames[i].second, m);
    }
}

// Seconds become ticks at 100 each: 60 gives 6000. Zero, negative values and those above 21474836,
// whose product would not fit in 32 bits, give the fallback.
int32_t idleLimit(int32_t fallback) {
    const int32_t seconds = VAR_getInt("ATTRACT_DELAY_SEC");
    return seconds > 0 && seconds <= 0x7FFFFFFF / 100 ? seconds * 100 : fallback;
}

// ---- main menu ----

const FEOBJID icons[FETOPMENU_ENTRIES] = {FE_ID("IC20"), FE_ID("IC10"), FE_ID("IC30"), FE_ID("IC40")};
// Indexed by h_flag together with icons, secondTexts, arrowFirst and arrowCount; an entry must
// keep the same place in all of them, and in the messages from 10016 on that menuActivate sends.
const int32_t mainTexts[FETOPMENU_ENTRIES] = {8477, 8473, 8475, 8476};
// Zero means that the entry has no second button, and setGameMode hides BTN2.
const int32_t secondTexts[FETOPMENU_ENTRIES] = {8474, 0, 0, 0};
// Entry 1 takes two from index 1, AR2L and AR2R; the end entries have one each, AR1R and AR4L, as
// the carousel does not wrap round.
const FEOBJID arrows[] = {FE_ID("AR1R"), FE_ID("AR2L"), FE_ID("AR2R"), FE_ID("AR3L"), FE_ID("AR3R"), FE_ID("AR4L")};
// The arrows of entry i: arrows[first[i]] .. arrows[first[i] + count[i] - 1].
const int32_t arrowFirst[FETOPMENU_ENTRIES] = {0, 1, 3, 5}, arrowCount[FETOPMENU_ENTRIES] = {1, 2, 2, 1};
// The message procedure passes the row count as a plain 6, so a row added here needs that number
// changed too.
const FRAMES menuFrames[] = {{FE_ID("BTN1"), FE_ID("B1B1"), FE_ID("B1B2")}, {FE_ID("BTN2"), FE_ID("B2B2"), FE_ID("B2B3")},
                             {FE_ID("BTN3"), FE_ID("B3B3"), FE_ID("B3B4")}, {FE_ID("BTN4"), FE_ID("B4B4"), FE_ID("B4B5")},
                             {FE_ID("BTN5"), FE_ID("B5B5"), FE_ID("B5B6")}, {FE_ID("BTN6"), FE_ID("B6B6"), FE_ID("B6B7")}};

// Stays within 0 to 3: the tables are indexed by it with no further check.
int32_t h_flag;
int32_t SECOND_TOPMENU = FETOPMENU_ATTRACT;
// Cleared by the first showing of the menu and not set again, unlike attractStarted, which each
// showing resets.
int32_t gbFirstPass = 1;
int32_t attractStarted;

void setGameMode(FESCREENREC *screen) {
    // All arrows go dark first, so the entry shown before need not be known.
    for (FEOBJID a : arrows) send(screen, a, FEMSG_HIDE);
    for (int32_t i = 0; i < FETOPMENU_ENTRIES; ++i) send(screen, icons[i], 2100, 0, i == h_flag ? 1 : 0);
    for (int32_t k = 0; k < arrowCount[h_flag]; ++k) send(screen, arrows[arrowFirst[h_flag] + k], FEMSG_SHOW);
    if (const int32_t second = secondTexts[h_flag]) {
        send(screen, FE_ID("BTN2"), FEMSG_SHOW);
        send(screen, FE_ID("BTN2"), 601, FE_WORD(LANGUAGE_getString(second)));
    } else {
        send(screen, FE_ID("BTN2"), FEMSG_HIDE);
    }
    // Each redraw brings the hilite back to BTN1, whichever button had it.
    if (FEOBJECT *b1 = FEOBJ_findObj(screen, FE_ID("BTN1"))) FESCREEN_changeHilitedObject(screen, b1);
    send(screen, FE_ID("BTN1"), FEMSG_HILITE);
    send(screen, FE_ID("BTN1"), 601, FE_WORD(LANGUAGE_getString(mainTexts[h_flag])));
}

// The entry whose icon holds the pointer (strictly inside), else -1.
int32_t entryAtPointer(FESCREENREC *screen) {
    const MOUSEstruct *m = reinterpret_cast<const MOUSEstruct *>(MOUSE_getstate(6));
    if (!m) return -1;
    for (int32_t i = 0; i < FETOPMENU_ENTRIES; ++i) {
        const FEOBJECT *o = FEOBJ_findObj(screen, icons[i]);
        // An icon absent from the screen is passed over. Where icons overlap, the lower entry
        // wins.
        if (!o) continue;
        const float x = static_cast<float>(m->x), y = static_cast<float>(m->y);
        if (x > o->x && x < o->x + o->width && y > o->y && y < o->y + o->height) return i;
    }
    return -1;
}

bool autoloadBusy() {
    const FSMTABLE *m = LOADSAVEFSM_getStateMachine(1);
    // With no state machine there is nothing to wait for, and the menu counts as free.
    return m && m->current != AL_IDLE;
}

void menuInit(FESCREENREC *screen) {
    FEOPT_setGameMode(FEGAMEMODE_MENU);
    FEDB_setNumberOfUserTeams(1);
    FEDB_setSelectedLeague(0, 0);
    if (VAR_getInt("DEBUG_STATSON") != 1) send(screen, FE_ID("BTN6"), FEMSG_HIDE);
    // Read again at each showing, so a changed "ATTRACT_DELAY_SEC" takes effect the next time the
    // menu opens.
    SECOND_TOPMENU = idleLimit(FETOPMENU_ATTRACT);
    attractStarted = 0;
    // The mode's screen changes do not pass the engine's go-to queue, which
    // notes an event: the idle count starts with the showing.
    FEENGINE_fakeEventBodge();
    if (gbFirstPass) {
        // Cleared before the machine is looked up: if there is none, the event is not tried again
        // at a later showing.
        gbFirstPass = 0;
        if (FSMTABLE *m = LOADSAVEFSM_getStateMachine(1)) FSM_sendEvent(m, 1);
    }
    FESCREEN_reloadTexts(screen, 1);
    FERES_audioFunc(0);
    // Has to come before setGameMode, which draws the entry it names; the menu thus opens on entry
    // 0 each time.
    h_flag = 0;
    setGameMode(screen);
}

void menuActivate(FEOBJID id) {
    // Presses during the autoload are dropped, not kept for later.
    if (autoloadBusy()) return;
    // The carousel entry selects the message: entry 0 sends 10016, entry 2 sends 10018.
    if (id == FE_ID("BTN1")) modeMessage(10016 + h_flag);
    else if (id == FE_ID("BTN2") && h_flag == 0) modeMessage(10020);
    else if (id == FE_ID("BTN2") && h_flag == 1) modeMessage(10025);
    else if (id == FE_ID("BTN3")) modeMessage(10021);
    else if (id == FE_ID("BTN4")) modeMessage(10022);
    else if (id == FE_ID("BTN5")) modeMessage(10023);
    else if (id == FE_ID("EXIT")) modeMessage(10024);
}

// ---- options hub ----

const char *const flagShapes[] = {"ENG0", "USA0", "FRA0", "GER0", "ITA0", "SPA0", "SWE0",
                                  "NET0", "PAR0", "GRE0", "ISR0", "JAP0", "KOR0"};
// The button names and frame names part ways after BTN5: BTN8 owns the B6 pair. The message
// procedure passes the row count as a plain 7.
const FRAMES hubFrames[] = {{FE_ID("BTN1"), FE_ID("B1B1"), FE_ID("B1B2")}, {FE_ID("BTN2"), FE_ID("B2B2"), FE_ID("B2B3")},
                            {FE_ID("BTN3"), FE_ID("B3B3"), FE_ID("B3B4")}, {FE_ID("BTN4"), FE_ID("B4B4"), FE_ID("B4B5")},
                            {FE_ID("BTN5"), FE_ID("B5B5"), FE_ID("B5B6")}, {FE_ID("BTN8"), FE_ID("B6B6"), FE_ID("B6B7")},
                            {FE_ID("BTN7"), FE_ID("B7B7"), FE_ID("B7B8")}};

// nMessageCode is nonzero only while a back waits for the dialog's answer, and nObjID has a
// meaning only along with it.
int32_t nOriginalLanguageID, nLanguageID, bInvokeUnsavedDialog, nMessageCode;
FEOBJID nObjID;

int32_t textLanguage() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // Without active options the language is 0, for which showFlag picks the first shape.
    return o ? o->TextLanguage : 0;
}

void showFlag(FESCREENREC *screen) {
    // The table has 13 shapes, so 0 to 12 are valid; other values send shape 0 instead of reading
    // past the end.
    const int32_t l = textLanguage();
    const uint32_t shape = l >= 0 && l < static_cast<int32_t>(sizeof flagShapes / sizeof flagShapes[0])
                               ? utilStrToId(flagShapes[l])
                               : 0;
    // ENG0 here is the one flag object, whatever the language; the shape sent to it merely shares
    // that name for language 0.
    send(screen, FE_ID("ENG0"), 700, 0, shape);
}

void hubInit(FESCREENREC *screen) {
    FOPTION_initLanguage();
    // The language at opening is the mark that changeLanguage compares with to decide whether
    // leaving needs the dialog.
    nOriginalLanguageID = nLanguageID = textLanguage();
    bInvokeUnsavedDialog = 0;
    showFlag(screen);
    send(screen, FE_ID("BTNA"), FEMSG_SETTEXTID, 0, 3002);
    send(screen, FE_ID("BTN4"), 905, 0, 8928);
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // Either condition takes away the whole language row: its button, frames, arrows and flag.
    if (OPTIONS_getLocalInstalledLanguage() == 11 || (o && o->InternalLocaleID == 20))
        for (const char *id : {"B5B5", "B5B6", "ARL2", "ARR2", "ENG0", "BTN5"})
            send(screen, utilStrToId(id), FEMSG_HIDE);
    for (const char *id : {"B6B6", "B6B7", "BTN8", "B7B7", "B7B8", "BTN7"})
        send(screen, utilStrToId(id), FEMSG_HIDE);
    FESCREEN_reloadTexts(screen, 1);
    FESCREEN_reloadTexts(screen, 2);
    FEOPT_setGameMode(FEGAMEMODE_MENU);
    INPUTSEL_removeAllPad();
    // A back still held from an earlier visit must not be taken up in this one.
    nMessageCode = 0;
}

void gotoScreen(int32_t message, FEOBJID id) {
    // A back leads out whatever object it came from, so the id is not looked at.
    if (message == FESMSG_BACK) {
        modeMessage(FEMODE_BACK);
        return;
    }
    if (id == FE_ID("BTN1")) modeMessage(10016);
    else if (id == FE_ID("BTN2")) {
        FESCREEN_clearCustomObjectHistory();
        FESCREEN_clearObjectHistory("matchsel");
        modeMessage(10017);
        // Cleared a second time so that anything entered in these histories during the send is
        // dropped as well.
        FESCREEN_clearCustomObjectHistory();
        FESCREEN_clearObjectHistory("matchsel");
    } else if (id == FE_ID("BTN3")) modeMessage(10018);
    else if (id == FE_ID("BTN4")) modeMessage(10019);
    else if (id == FE_ID("BTN8")) modeMessage(10021);
    else if (id == FE_ID("EXIT")) modeMessage(10023);
}

void changeLanguage(FESCREENREC *screen, uint32_t p2) {
    const int32_t before = textLanguage();
    // Without the next bit, any input on an arrow steps backwards; which of the two arrows it was
    // is not considered.
    const int32_t now = (p2 & FETOPMENU_NEXT) ? FOPTION_nextLanguage() : FOPTION_prevLanguage();
    if (now == before) return;
    nLanguageID = now;
    // Both languages are set before the reloads, as the objects are told only to fetch their texts
    // again, not in which language.
    LANGUAGE_SetLanguage(now);
    DBLANG_SetDBLanguage(now);
    FESCREEN_reloadTexts(screen, 1);
    FESCREEN_reloadTexts(screen, 2);
    showFlag(screen);
    // Stays set even when the user comes back to the language at opening.
    if (now != nOriginalLanguageID) bInvokeUnsavedDialog = 1;
}

}  // namespace

void FESCREEN_reloadTexts(FESCREENREC *screen, uint8_t type) {
    if (!screen || !screen->index) return;
    // Calls the handlers straight from the screen's index; entries with no object, of another type
    // or without a handler are skipped.
    for (int32_t i = 0; i < screen->indexCount; ++i)
        if (FEOBJECT *o = screen->index[i].object; o && o->type == type && o->handler) o->handler(o, 602, 0, 0);
}

void FESCREEN_TOPMENU_startAttract() {
    // The teams have to be chosen before they are read back below, and the screen message goes
    // last, when the match is fully set up.
    FEOPT_setGameMode(FEGAMEMODE_ATTRACT);
    FESCREEN_FTEAMSELECT_setAttractModeTeams();
    FESCREEN_FTEAMSELECT_setAttractModeStadium();
    // The ids travel as 16-bit values, and FETM_initMode widens them through uint16_t: 40000 goes
    // in as -25536 and is stored as 40000 again.
    const int16_t teams[2] = {static_cast<int16_t>(FEDB_getSelectedTeam(0)),
                              static_cast<int16_t>(FEDB_getSelectedTeam(1))};
    FETM_initMode(FEGAMEMODE_ATTRACT, 2, teams);
    FETM_tournamentUpdate(0);
    FERES_setLeagueTreatment(0, 1);
    FERES_setTeamTreatment(FEDB_getSelectedTeam(0), 1);
    FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, 26);
}

int32_t FESCREEN_TOPMENU_getEntry() { return h_flag; }

int32_t FESCREEN_TOPMENU_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: menuInit(screen); break;
    case FESMSG_TICK:
        // Counted from the last input event: any input restarts it.
        if (!attractStarted && !FESCREEN_hasPopupScreen() && !FEENGINE_isIngame() &&
            static_cast<int32_t>(FEENGINE_getTick() - FEENGINE_getLastEvent()) > SECOND_TOPMENU) {
            // Set before the start, so that ticks still arriving while the loading screen is on
            // its way do not start a second match.
            attractStarted = 1;
            FESCREEN_TOPMENU_startAttract();
            return 1;
        }
        break;
    case FESMSG_BUTTONUP:
        if (p2 & FETOPMENU_NEXT) {
            // Stops at the last entry: from 3 a further next stays at 3.
            if (h_flag < FETOPMENU_ENTRIES - 1) ++h_flag;
        } else if (p2 & FETOPMENU_PREVIOUS) {
            if (h_flag > 0) --h_flag;
        } else if (p2 & static_cast<uint32_t>(FETOPMENU_POINTER)) {
            const int32_t at = entryAtPointer(screen);
            // A pointer release outside the icons keeps the entry, though the redraw below still
            // runs and moves the hilite to BTN1.
            if (at >= 0) h_flag = at;
        }
        if (p2 & (FETOPMENU_NEXT | FETOPMENU_PREVIOUS | static_cast<uint32_t>(FETOPMENU_POINTER))) setGameMode(screen);
        break;
    case FESMSG_FORWARD:
    // Swallowed, so the default procedure does not see them; the menu is left by its buttons or by
    // the attract start.
    case FESMSG_BACK: return 1;
    case FESMSG_HILITEMOVED:
        if (p1) {
            const FEOBJID id = objectOf(p1);
            for (const FRAMES &f : menuFrames)
                if (f.button == id) showFrames(screen, menuFrames, 6, id);
        }
        break;
    case FESMSG_CONSOLE: menuActivate(objectOf(p1)); return 1;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

int32_t FESCREEN_MATCHSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        hubInit(screen);
        // Called here because audio and the territory text have to follow it; the return then
        // keeps it from running twice.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        FERES_audioFunc(0);
        purgeTerritoryText();
        return 1;
    // Reads the active options at each tick, so the flag follows a language changed elsewhere.
    case FESMSG_TICK: showFlag(screen); break;
    case FESMSG_CONSOLE:
    case FESMSG_FORWARD: gotoScreen(message, objectOf(p1)); break;
    case FESMSG_BACK:
        if (bInvokeUnsavedDialog) {
            // Cleared as the dialog opens, so the back that answers it gets through. Changing the
            // language again before that back sets it anew, and the dialog comes up once more.
            bInvokeUnsavedDialog = 0;
            nMessageCode = FESMSG_BACK;
            nObjID = objectOf(p1);
            FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, 126);
            return 1;
        }
        // The dialog's answer comes back as another back: the held message
        // goes on.
        if (nMessageCode) {
            const int32_t held = nMessageCode;
            // Released before it is sent, so a held back is acted on once.
            nMessageCode = 0;
            gotoScreen(held, nObjID);
        } else {
            gotoScreen(FESMSG_BACK, 0);
        }
        return 1;
    case FESMSG_CONSOLEACT: {
        const FEOBJID id = objectOf(p1);
        if (id == FE_ID("ARL2") || id == FE_ID("ARR2")) {
            changeLanguage(screen, p2);
            return 1;
        }
        break;
    }
    case FESMSG_HILITEMOVED:
        if (p1) {
            FEOBJID id = objectOf(p1);
            // The arrows belong to the language row, so hiliting one keeps the frames of BTN5
            // showing.
            if (id == FE_ID("ARL2") || id == FE_ID("ARR2")) id = FE_ID("BTN5");
            for (const FRAMES &f : hubFrames)
                if (f.button == id) showFrames(screen, hubFrames, 7, id);
        }
        break;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FESCREEN_TOPMENU_init() { FESCREEN_registerScreenMsgProc(FETOPMENU_SCREEN, 0, FESCREEN_TOPMENU_messageProc); }
void FESCREEN_MATCHSELECT_init() {
    FESCREEN_registerScreenMsgProc(FEMATCHSEL_SCREEN, 0, FESCREEN_MATCHSELECT_messageProc);
}
