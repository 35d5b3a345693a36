// The tournament selection screen; see ftournsel.h.
#include "cmn/src/fescrn/ftournsel.h"

#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// Runs a menu in which the list's row number is itself the tournament kind. Opening the screen
// reads the lock flags, builds the rows from them, loads the three emblem flags and points them at
// the highlighted kind and its neighbours. After that, ticks keep the lock note in step with the
// highlight, arrow presses move the emblems, and forward is refused while the kind is locked.
// tournNames, kindTexts and tournselBonus are all indexed by kind, so their order must change
// together.
const int32_t tournNames[TOURNSEL_KINDS] = {341, 69, 342, 335, 337, 336, 338};
uint8_t tournselBonus[10] = {};
int32_t lastSelection = 0;

namespace {

enum : int32_t {
    MSG_SHOW = 272,
    MSG_HIDE = 273,
    MSG_SCALE = 300,
    OUTER_SCALE = 425,
    LIST_ADD = 1003,
    LIST_INDEX = 1012,
    TROPHIES = 9998,
    LINECHARS = 96,
};

// The row texts in kind order; initScreen adds them from 0 upwards, which is what lets
// highlighted() return a row index as a kind.
const int32_t kindTexts[TOURNSEL_KINDS] = {8489, 3231, 3230, 8638, 8640, 8639, 8870};
const int32_t iLeagueStart = 0, iLeagueEnd = TOURNSEL_KINDS - 1;
const FEOBJID emblems[3] = {FE_ID("TRN1"), FE_ID("TRN2"), FE_ID("TRN3")};

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// Kinds 1 and 2 are always open.
bool locked(int32_t kind) {
    // The range test guards the array read. An out-of-range kind such as -1 counts as not locked,
    // so a caller that acts on the kind must reject -1 itself, as the forward case does.
    return kind >= 0 && kind < TOURNSEL_KINDS && kind != 1 && kind != 2 && tournselBonus[kind] != 0;
}

// The highlighted kind, -1 without the list.
int32_t highlighted(FESCREENREC *screen) {
    FEOBJECT *list = FEOBJ_findObj(screen, FE_ID("TXT1"));
    if (!list) return -1;
    const int32_t kind = FEOBJ_sendMessage(list, LIST_INDEX, 0, 0);
    return kind >= iLeagueStart && kind <= iLeagueEnd ? kind : -1;
}

void initScreen(FESCREENREC *screen) {
    // The flags must be read before the rows are built, because locked() decides the prefix of
    // each row from them.
    TOURN_getBonusUnlockables(tournselBonus);
    FEOBJECT *list = FEOBJ_findObj(screen, FE_ID("TXT1"));
    // Static, so the text handed over by pointer outlives this call.
    static uint16_t lines[TOURNSEL_KINDS][LINECHARS];
    for (int32_t kind = 0; kind < TOURNSEL_KINDS; ++kind) {
        USTR_snprintf(lines[kind], LINECHARS, U(u"%s%s"), locked(kind) ? U(u"{c0}") : U(u"{c3}"),
                      LANGUAGE_getString(kindTexts[kind]));
        if (list) FEOBJ_sendMessage(list, LIST_ADD, FE_WORD(lines[kind]), 0);
    }
    for (FEOBJID id : emblems) FESCREEN_sendMessage(screen, id, MSG_SHOW, 0, 0);
}

}  // namespace

void _updateTournFlags(FESCREENREC *screen, int32_t kind) {
    // With -1 from highlighted() the emblems keep what they show.
    if (kind < iLeagueStart || kind > iLeagueEnd) return;
    // Both ends wrap: kind 0 has 6 before it and 1 after it, so the emblems get flags 338, 341 and
    // 69.
    const int32_t previous = kind == iLeagueStart ? iLeagueEnd : kind - 1;
    const int32_t next = kind == iLeagueEnd ? iLeagueStart : kind + 1;
    AFLAG_changeFlag(tournNames[previous], screen, emblems[0]);
    AFLAG_changeFlag(tournNames[kind], screen, emblems[1]);
    AFLAG_changeFlag(tournNames[next], screen, emblems[2]);
    AFLAG_tick(screen);
}

int32_t FESCREEN_TOURNSEL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        FESCREEN_sendMessage(screen, FE_ID("TXT2"), MSG_HIDE, 0, 0);
        FESCREEN_sendMessage(screen, FE_ID("TXT3"), MSG_HIDE, 0, 0);
        initScreen(screen);
        // The emblem flags are loaded here before _updateTournFlags changes them below.
        AFLAG_init();
        for (FEOBJID id : emblems) AFLAG_loadFlag(id, screen, TROPHIES, 0, 0);
        FESCREEN_sendMessage(screen, emblems[0], MSG_SCALE, 0, OUTER_SCALE);
        FESCREEN_sendMessage(screen, emblems[2], MSG_SCALE, 0, OUTER_SCALE);
        const int32_t kind = highlighted(screen);
        // Without a usable highlight the emblems start around kind 0.
        _updateTournFlags(screen, kind < 0 ? 0 : kind);
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        break;
    }
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    case FESMSG_TICK: {
        const int32_t kind = highlighted(screen);
        FESCREEN_sendMessage(screen, FE_ID("TXT2"), locked(kind) ? MSG_SHOW : MSG_HIDE, 0, 0);
        lastSelection = kind;
        AFLAG_tick(screen);
        break;
    }
    case FESMSG_FORWARD: {
        const int32_t kind = highlighted(screen);
        // The message is consumed without any mode change, so the player stays on this screen.
        if (kind < 0 || locked(kind)) return 1;
        // Set before the forward message goes out, so that its handler finds the new kind.
        TOURN_MODE_SetTournamentMode(kind);
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        return 1;
    }
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); return 1;
    case FESMSG_CONSOLE: return 1;
    case FESMSG_CONSOLEACT: {
        const FEOBJECT *object = FE_PTR<const FEOBJECT>(p1);
        // Only the two list arrows move the emblems; the message still goes on to the default
        // procedure.
        if (object && (object->id == FE_ID("ARL1") || object->id == FE_ID("ARR1")))
            _updateTournFlags(screen, highlighted(screen));
        break;
    }
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FESCREEN_TOURNSEL_init() { FESCREEN_registerScreenMsgProc(28, 0, FESCREEN_TOURNSEL_messageProc); }
