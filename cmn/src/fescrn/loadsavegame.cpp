// The load/save game screen and its list machine (see loadsavegame.h).
#include "cmn/src/fescrn/loadsavegame.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/loadsaveshared.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

using namespace loadsave;

namespace {

enum : int32_t {
    MSG_TEXT = 601,
    MSG_TEXTID = 600,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_REFRESH = 1006,
    LIST_COUNT = 1008,
    LIST_SETCURRENT = 1011,
    LIST_GETCURRENT = 1012,
    MSG_LISTMOVED = 1047,
    MSG_HILITEMOVED = 19,
    MSG_DRAG = 22,
    MSG_ASKED1 = 1304,
    MSG_ASKED2 = 1305,
    BTN_PICK = 0x40000,
    BTN_RIGHT = 0x10000000,
    BTN_LEFT = 0x20000000,
    // The list machine's states.
    UPD_IDLE = 0,
    UPD_CHECK = 1,
    UPD_UPDATE = 2,
    UPD_ONDELETE = 3,
    UPD_IGNORE = 4,
    // The highest mode id a saved game's competition name is known for.
    LASTMODE = 33,
    LASTSEASON = 9999,
    WORDCHARS = 64,
};

// Set while the screen is shown and null otherwise; without it send() drops its message and gives
// 0.
FESCREENREC *gScreen = nullptr;
int32_t noSaves = 0;
int32_t screenInit = 0;
// Raised when the screen opens and lowered by rebuildList; until then selection ignores picks, as
// the list does not yet show the card.
int32_t firstCheck = 0;
int32_t checkInProgress = 0;
// The card's answer at the last check. NONE means no check has answered since the screen opened,
// so the next answer rebuilds the list whatever it is.
int32_t lastRet = NONE;

const FEOBJID sHideMessageWinIDs[] = {FE_ID("DRK0"), 0};

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

bool eastern() {
    const int32_t installed = OPTIONS_getLocalInstalledLanguage();
    return installed == 11 || installed == 12;
}
FEOBJID legend() { return eastern() ? FE_ID("BUTB") : FE_ID("BUTC"); }

int32_t send(FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    return gScreen ? FESCREEN_sendMessage(gScreen, id, message, p1, p2) : 0;
}
void showText(FEOBJID id, int32_t stringId) {
    send(id, MSG_TEXT, FE_WORD(str(stringId)));
    send(id, FEMSG_SHOW);
}

bool screenMode() {
    const int32_t m = FESVLD_getLoadSaveMode();
    return m == LSMODE_LOADGAME || m == LSMODE_DELETEGAME;
}

// A club's name from the database, at most FESVLD_CLUBCHARS characters;
// empty for a team the database does not hold.
void clubName(uint32_t id, uint16_t *out) {
    out[0] = 0;
    VZDBTEAM team;
    std::memset(&team, 0, sizeof team);
    if (!VZDB_readTeam(&team, id, 0)) return;
    int32_t n = 0;
    while (n < FESVLD_CLUBCHARS && n < static_cast<int32_t>(sizeof team.longName / 2) - 1 && team.longName[n]) {
        out[n] = team.longName[n];
        ++n;
    }
    out[n] = 0;
}

void rebuildList() {
    readDirectory();
    const int32_t remembered = send(FE_ID("TXT1"), LIST_GETCURRENT);
    send(FE_ID("TXT1"), LIST_CLEAR);
    int32_t used = 0;
    for (const FEIOSLOTINFO &s : gDir.slot)
        if (s.used) ++used;
    if (used > 0) {
        showText(legend(), FESVLD_getLoadSaveMode() == LSMODE_DELETEGAME ? 7248 : 7240);
        noSaves = 0;
        uint16_t line[FESVLD_LINECHARS];
        for (const FEIOSLOTINFO &s : gDir.slot) {
            if (!s.used) continue;
            FESVLD_formatLine(&s, line, FESVLD_LINECHARS);
            send(FE_ID("TXT1"), LIST_ADD, FE_WORD(line));
        }
        // Without a screen the count comes back as 0; the number of used slots then stands in, so
        // last does not become -1.
        const int32_t count = send(FE_ID("TXT1"), LIST_COUNT);
        const int32_t last = (count > 0 ? count : used) - 1;
        send(FE_ID("TXT1"), LIST_SETCURRENT, 0,
             static_cast<uint32_t>(remembered < 0 ? 0 : remembered > last ? last : remembered));
    } else {
        // An empty card still gets one line, so the list's count does not tell that there is
        // nothing to pick; noSaves does.
        uint16_t line[FESVLD_LINECHARS];
        uint16_t none[FESVLD_LINECHARS];
        USTR_ncopy(none, str(7501), FESVLD_LINECHARS - 1);
        USTR_snprintf(line, FESVLD_LINECHARS, U(u"%s;%s;%s"), none, U(u" "), U(u" "));
        send(FE_ID("TXT1"), LIST_ADD, FE_WORD(line));
        noSaves = 1;
        send(legend(), FEMSG_HIDE);
    }
    send(FE_ID("TXT1"), LIST_REFRESH);
    if (gScreen) VKSLIDER_setExtents(gScreen, FE_ID("SBR1"), send(FE_ID("TXT1"), LIST_COUNT));
    // From here loadgameEnter accepts a pick, and selection no longer ignores the buttons.
    screenInit = 1;
    firstCheck = 0;
}

// ---- the list machine ----

int32_t value(const int32_t *p) { return p ? *p : NONE; }

// Ends a card check. The same answer as before sends the machine back to idle without touching the
// list; a different one, such as R_NOCARD after R_OK, goes on to UPD_UPDATE.
void checked(int32_t r) {
    checkInProgress = 0;
    if (lastRet != NONE && r == lastRet) {
        answerLater(&gUpdate, UPD_IDLE);
        return;
    }
    lastRet = r;
    answerLater(&gUpdate, UPD_UPDATE);
}

int32_t checkEnter(int32_t *, int32_t) {
    // One check at a time: a state entered again while a check runs just waits for that check's
    // answer.
    if (!checkInProgress) {
        checkInProgress = 1;
        // A check that cannot start leaves the list as it is.
        if (!FEIO_checkDevice(0, checked)) {
            checkInProgress = 0;
            answerLater(&gUpdate, UPD_IDLE);
        }
    }
    return 0;
}
int32_t passValue(int32_t *a, int32_t, int32_t) { return value(a); }

// Asks the load/save machine for a card check with its popup, which leads the user through a card
// that needs attention; the list itself is rebuilt in updateAnswer. The continuation is cleared
// first, so a passed check ends at idle rather than in a load or deletion chosen earlier.
int32_t updateEnter(int32_t *, int32_t) {
    if (gLoadSave) {
        FSM_setSave(gLoadSave, 0);
        if (screenMode()) eventLater(gLoadSave, LS_CHECKDEVICEWITHPOPUP);
    }
    return 1;
}
int32_t updateAnswer(int32_t *, int32_t, int32_t) {
    rebuildList();
    return 0;
}
// The card's answer need not change when a game is deleted, so the list is rebuilt here without
// comparing it.
int32_t ondeleteEnter(int32_t *, int32_t) {
    rebuildList();
    return 0;
}

// ---- the screen ----

void selection(FESCREENREC *screen, uint32_t button) {
    // A pick needs the load/save machine at idle and the list built, so it can neither start a
    // second conversation nor act on a list from before the screen opened.
    if (LOADSAVEFSM_getState() != LS_IDLE || firstCheck) return;
    if (button & (BTN_LEFT | BTN_RIGHT)) return;
    if (!(button & BTN_PICK)) return;
    const int32_t mode = FESVLD_getLoadSaveMode();
    // Loading from an empty list plays a sound as the refusal; deleting from one does nothing.
    if (mode == LSMODE_LOADGAME && noSaves) {
        FEOSND_play(nullptr, 0, 2);
        return;
    }
    if (noSaves || (mode != LSMODE_LOADGAME && mode != LSMODE_DELETEGAME)) return;
    gScreen = screen;
    FSM_setSave(gLoadSave, mode == LSMODE_LOADGAME ? LS_LOADGAMEDONE : LS_DELETEGAMEDONE);
    LOADSAVEFSM_sendEvent(mode == LSMODE_LOADGAME ? LS_LOADGAME : LS_DELETEGAME);
}

void tick() {
    // The load/save machine steps before the list machine, so a conversation that ends in this
    // step lets the next card check start in the same tick. While in a game, this screen does not
    // step the load/save machine.
    if (gLoadSave && !FEENGINE_isIngame()) driveTimer(gLoadSave);
    driveTimer(&gUpdate);
    // While the screen waits, one check follows another.
    if (gLoadSave && LOADSAVEFSM_getState() == LS_IDLE && screenMode() && gUpdate.current == UPD_IDLE) {
        FSM_setSave(gLoadSave, 0);
        driveEvent(&gUpdate, UPD_CHECK);
    }
    if (gLoadSave && !FEENGINE_isIngame()) loadsaveTick(gLoadSave);
}

bool concernsList(uint32_t p1) {
    const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1);
    return o && o->id == FE_ID("TXT1");
}

}  // namespace

namespace loadsave {

// The pairs are event, next state. Idle leads to whichever state the event names. UPD_IGNORE lists
// just 0 and 1, so a rebuild (2) or a deletion (3) sent while a failed load's message is up does
// not touch the list.
void buildUpdate(FSMTABLE *m) {
    addState(m, UPD_IDLE, nullptr, nullptr, FSM_STOP, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4});
    addState(m, UPD_CHECK, checkEnter, passValue, FSM_STOP, {0, 0, 2, 2, 3, 3, 4, 4});
    addState(m, UPD_UPDATE, updateEnter, updateAnswer, FSM_WAIT, {0, 0, 1, 0, 3, 3, 4, 4});
    addState(m, UPD_ONDELETE, ondeleteEnter, nullptr, FSM_GOTO, {0, 0});
    addState(m, UPD_IGNORE, nullptr, nullptr, FSM_STOP, {0, 0, 1, 1});
}

}  // namespace loadsave

void FESVLD_formatLine(const FEIOSLOTINFO *slot, uint16_t *out, int32_t capacity) {
    if (!out || capacity < 1) return;
    // Leaves a valid empty string even when the slot is null.
    out[0] = 0;
    if (!slot) return;
    uint16_t date[FEIOFILE_DATECHARS + 1], home[FESVLD_CLUBCHARS + 1], away[FESVLD_CLUBCHARS + 1];
    uint16_t mode[FEIOFILE_NAMECHARS + 1] = {};
    USTR_ncopy(date, slot->date, FEIOFILE_DATECHARS);
    clubName(slot->homeId, home);
    clubName(slot->awayId, away);
    if (slot->modeId <= LASTMODE) {
        FEIO_setGameModeString(static_cast<int32_t>(slot->modeId), mode);
        mode[FEIOFILE_NAMECHARS] = 0;
    }
    // The season is stored from 0: a stored 0 shows as 1 and 9998 as 9999, while 9999 or more
    // shows as 0.
    const int32_t season = slot->season < LASTSEASON ? static_cast<int32_t>(slot->season) + 1 : 0;
    const int32_t users = slot->userCount <= TOURN_USERTEAMS ? static_cast<int32_t>(slot->userCount) : 0;
    // Each string copied: the language may hand every string out in one
    // buffer.
    uint16_t versus[WORDCHARS], seasonWord[WORDCHARS], usersWord[WORDCHARS];
    USTR_ncopy(versus, str(7187), WORDCHARS - 1);
    USTR_ncopy(seasonWord, str(6204), WORDCHARS - 1);
    USTR_ncopy(usersWord, str(6582), WORDCHARS - 1);
    USTR_snprintf(out, capacity, U(u"%s - %s %s %s\n%s, %s %d, %d %s"), date, home, versus, away, mode, seasonWord,
                  season, users, usersWord);
}

void FESVLD_hideMessageWin(FESCREENREC *screen) {
    for (const FEOBJID *id = sHideMessageWinIDs; *id; ++id) FESCREEN_sendMessage(screen, *id, FEMSG_HIDE, 0, 0);
}

int32_t FESVLD_isListBuilt() { return screenInit; }
int32_t FESVLD_isShown() { return gScreen != nullptr; }

int32_t loadsaveDialogs(int32_t, int32_t, int32_t c, int32_t d) {
    if (c == -456) LOADSAVEFSM_passAnswer(LSTASK_MACHINE, d);
    else if (c == -457) FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
    return 1;
}

int32_t FESCREEN_LOADSAVEGAME_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        // These are set before the event below, which may start a check at once: NONE makes its
        // answer count as new, and gScreen has to be there for the texts sent through send().
        lastRet = NONE;
        gScreen = screen;
        screenInit = 0;
        firstCheck = 1;
        noSaves = 0;
        driveEvent(&gUpdate, UPD_CHECK);
        const int32_t mode = FESVLD_getLoadSaveMode();
        if (mode == LSMODE_LOADGAME) {
            showText(FE_ID("TITD"), 5347);
        } else if (mode == LSMODE_DELETEGAME) {
            showText(legend(), 7248);
            showText(FE_ID("TITD"), 8229);
        }
        FESVLD_hideMessageWin(screen);
        return FESCREEN_defMessageProc(screen, message, p1, p2);
    }
    case FESMSG_REMOVING:
        // The list machine and its check belong to the screen shown.
        gScreen = nullptr;
        screenInit = 0;
        // Idle, no timer and no pending step: a step left over would run for a screen that is
        // gone. checkInProgress is left alone, as the running check's own callback clears it.
        FSM_setInitialState(&gUpdate, UPD_IDLE);
        gUpdate.timer = -1;
        gUpdate.stepPending = 0;
        return FESCREEN_defMessageProc(screen, message, p1, p2);
    case FESMSG_TICK:
        tick();
        return FESCREEN_defMessageProc(screen, message, p1, p2);
    case FESMSG_FORWARD:
    case FESMSG_CONSOLEACT: selection(screen, p2); return 1;
    case FESMSG_BACK:
        // Going back is refused while a conversation is open, because its states still read the
        // mode that is cleared below.
        if (LOADSAVEFSM_getState() != LS_IDLE) return 0;
        FESVLD_setLoadSaveMode(LSMODE_NONE);
        FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        return 1;
    case MSG_HILITEMOVED:
    case MSG_LISTMOVED:
        if (concernsList(p1))
            setSliderPos(screen, FE_ID("SBR1"), FESCREEN_sendMessage(screen, FE_ID("TXT1"), LIST_GETCURRENT, 0, 0));
        return 1;
    case MSG_DRAG:
        VKSLIDER_processDrag(screen, FEOBJ_findObj(screen, FE_ID("SBR1")), FE_ID("TXT1"));
        return 1;
    case MSG_ASKED1:
    case MSG_ASKED2:
        if (int32_t *answer = FE_PTR<int32_t>(p1)) *answer = 1;
        return 1;
    default: return FESCREEN_defMessageProc(screen, message, p1, p2);
    }
}

void FESCREEN_LOADSAVEGAME_init() {
    FESCREEN_registerScreenMsgProc(FESVLD_SCREEN, 0, FESCREEN_LOADSAVEGAME_messageProc);
}
