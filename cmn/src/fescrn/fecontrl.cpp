// The controller-side screen; see fecontrl.h.
#include "cmn/src/fescrn/fecontrl.h"

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"

namespace {

enum : int32_t {
    SLOTS = 8,
    PADKIND = 29,
    MSG_SETTEXT = 601,
    SIDESMODE = 6,
    FORWARD_SOUND = 10,
    STR_HOME4 = 5890,
    STR_AWAY4 = 5577,
    // Remembered in place of a side for a slot that has no active device.
    UNCONNECTED = -1,
};

// Row r shows slot rowSlot[r]; playerNoTable is its inverse (slot to row).
const int32_t rowSlot[SLOTS] = {0, 4, 1, 2, 3, 5, 6, 7};
// Slot 4 stands in the second row: rowSlot[1] is 4 and playerNoTable[4] is 1. The two tables must
// change together, or a controller is numbered by a row it is not drawn in.
const int32_t playerNoTable[SLOTS] = {0, 2, 3, 4, 1, 5, 6, 7};

// Slot of the user's controller. The mask in FECONTRL_setControllerUser keeps it between 0 and 7,
// so it indexes the slot arrays without a check.
int32_t hotkeyController = 0;
// Row number by slot, as FECONTRL_getPlayerNumber reports it. drawRows writes it only for a slot
// that is on a side, so a pad moved back to the middle keeps its last number.
int32_t SlotIndexToPlayerNo[SLOTS] = {0, 1, 2, 3, 4, 5, 6, 7};
int8_t rememberedControllerSides[SLOTS] = {2, 2, 2, 2, 2, 2, 2, 2};
// Raised by resetSlots and dropped by FECONTRL_updateScreen; while it is set, the next draw begins
// with a clearing pass.
int32_t bResetControllerSlots = 0;

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }

// "CTL1".."CTL8" and the like, numbered by row from 1.
FEOBJID rowID(const char *prefix, int32_t row) {
    // The first character goes into the top byte and the digit into the lowest: row 0 of "CTL"
    // gives "CTL1", row 7 gives "CTL8". The casts to uint8_t keep a negative char from spreading
    // its sign over the other bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(prefix[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(prefix[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(prefix[2])) << 8 | static_cast<uint32_t>('1' + row);
}

void show(FESCREENREC *screen, FEOBJID id, bool on) {
    FESCREEN_sendMessage(screen, id, on ? FEMSG_SHOW : FEMSG_HIDE, 0, 0);
}

bool connected(int32_t slot) { return INPUTDEV_isDeviceActive(slot) != 0; }

// Home is asked first and wins if both sides were to answer; a slot on neither side gives
// INPUTSEL_NONE.
int32_t sideOf(int32_t slot) {
    if (INPUTSEL_getPadInfoFromSlotSide(slot, INPUTSEL_HOME)) return INPUTSEL_HOME;
    if (INPUTSEL_getPadInfoFromSlotSide(slot, INPUTSEL_AWAY)) return INPUTSEL_AWAY;
    return INPUTSEL_NONE;
}

void rememberControllerSides() {
    for (int32_t s = 0; s < SLOTS; ++s)
        rememberedControllerSides[s] = static_cast<int8_t>(connected(s) ? sideOf(s) : UNCONNECTED);
}

// Hides the DIL and DIR pictures by the number of connected pads, not by slot: with three pads,
// rows 3 to 7 are hidden whichever slots the pads are in. The drawRows passes that follow set each
// row by its own slot.
void resetSlots(FESCREENREC *screen) {
    bResetControllerSlots = 1;
    int32_t n = 0;
    for (int32_t s = 0; s < SLOTS; ++s) {
        const bool on = connected(s);
        rememberedControllerSides[s] = static_cast<int8_t>(on ? static_cast<int32_t>(INPUTSEL_NONE) : static_cast<int32_t>(UNCONNECTED));
        n += on;
    }
    for (int32_t row = n; row < SLOTS; ++row) {
        show(screen, rowID("DIL", row), false);
        show(screen, rowID("DIR", row), false);
    }
}

// One pass over the rows; clearing hides every picture and frame first.
void drawRows(FESCREENREC *screen, bool clearing) {
    for (int32_t row = 0; row < SLOTS; ++row) {
        const int32_t slot = rowSlot[row];
        // While clearing, on is false for every slot, so side becomes none and the four side
        // pictures of each row are hidden below.
        const bool on = !clearing && connected(slot);
        const int32_t side = on ? sideOf(slot) : INPUTSEL_NONE;
        if (on) {
            show(screen, rowID("DIL", row), true);
            show(screen, rowID("DIR", row), true);
        } else if (!connected(slot)) {
            // Only an unconnected slot comes here, in either pass. A connected slot's two pictures
            // are left alone while clearing, because the drawing pass shows them anyway.
            show(screen, rowID("DIL", row), false);
            show(screen, rowID("DIR", row), false);
        }
        show(screen, rowID("CTL", row), side == INPUTSEL_HOME);
        show(screen, rowID("BBL", row), side == INPUTSEL_HOME);
        show(screen, rowID("CTR", row), side == INPUTSEL_AWAY);
        show(screen, rowID("BBR", row), side == INPUTSEL_AWAY);
        // Slot 4 drawn on a side in row 1 gets number 1. Slots in the middle are skipped so that
        // their last number stands.
        if (side != INPUTSEL_NONE) SlotIndexToPlayerNo[slot] = row;
    }
}

void FECONTRL_updateScreen(FESCREENREC *screen) {
    if (bResetControllerSlots) drawRows(screen, true);
    drawRows(screen, false);
    bResetControllerSlots = 0;
}

void setText(FESCREENREC *screen, FEOBJID id, const uint16_t *text) {
    // A missing string leaves the object with the text it already has.
    if (text) FESCREEN_sendMessage(screen, id, MSG_SETTEXT, FE_WORD(text), 0);
}

// Mode 4 takes fixed strings for both sides, even in a match. Otherwise a running match uses the
// loaded team info, and the menus read the team from the database by FECONTRL_getTeamID. A team id
// of 0 or less, or a failed read, leaves the name as it was.
void FECONTRL_setTeamObjs(FESCREENREC *screen, int32_t side) {
    const FEOBJID id = side == 0 ? FE_ID("HOME") : FE_ID("VIST");
    if (internalMode() == 4) {
        setText(screen, id, LANGUAGE_getString(side == 0 ? STR_HOME4 : STR_AWAY4));
        return;
    }
    FEOBJECT *object = FEOBJ_findObj(screen, id);
    if (FEENGINE_isIngame()) {
        if (FEteaminfo[side].team) setText(screen, id, getTeamNameFit(object, FEteaminfo[side].team));
        return;
    }
    const int32_t team = FECONTRL_getTeamID(side);
    static VZDBTEAM record;
    if (team > 0 && VZDB_readTeam(&record, static_cast<uint32_t>(team), 0))
        setText(screen, id, getTeamNameFit(object, &record));
}

// A row label's own text with its row number in place of the first "%d"
// (or "%i"); "%%" gives "%", and any other "%" sequence is kept as it is,
// so that the layout's text can never take an argument it is not given.
void numberLabel(const uint16_t *format, int32_t number, uint16_t *out, int32_t capacity) {
    int32_t n = 0;
    bool numbered = false;
    auto put = [&](uint16_t c) {
        // One place is held back for the closing zero, so a long label is cut at capacity - 1
        // characters; capacity must be at least 1.
        if (n < capacity - 1) out[n++] = c;
    };
    for (int32_t i = 0; format[i]; ++i) {
        // Reading one character ahead stays inside the string, since format[i] is not the closing
        // zero. A "%" at the very end sees zero as next and is kept.
        const uint16_t c = format[i], next = format[i + 1];
        if (c == '%' && next == '%') {
            put('%');
            ++i;
        } else if (c == '%' && (next == 'd' || next == 'i') && !numbered) {
            char digits[12];
            int32_t k = 0;
            // Digits are collected lowest first and put out backwards: 12 is stored as '2', '1'
            // and written "12". The k == 0 test gives 0 one digit. The number must not be
            // negative; the caller passes 1 to 8.
            for (int32_t v = number; k == 0 || v > 0; v /= 10) digits[k++] = static_cast<char>('0' + v % 10);
            while (k > 0) put(static_cast<uint16_t>(digits[--k]));
            numbered = true;
            ++i;
        } else {
            put(c);
        }
    }
    out[n] = 0;
}

// Numbers the row labels "PLY1", "PLY2", ... from 1, up to the first that
// the layout lacks.
void numberRowLabels(FESCREENREC *screen) {
    enum { LABELCHARS = 64 };
    for (int32_t row = 0; row < SLOTS; ++row) {
        FEOBJECT *o = FEOBJ_findObj(screen, rowID("PLY", row));
        if (!o) break;
        // Only type 1 objects are read as FEOBJ_TEXT below; another type under this name is passed
        // over without ending the numbering.
        if (o->type != 1) continue;
        const auto *t = reinterpret_cast<const FEOBJ_TEXT *>(o);
        if (!t->text) continue;
        uint16_t label[LABELCHARS];
        numberLabel(t->text, row + 1, label, LABELCHARS);
        setText(screen, o->id, label);
    }
}

void setUp(FESCREENREC *screen) {
    const bool inMatch = FEENGINE_isIngame() != 0;
    // In a match the assignment is left as it stands: neither this step nor FECONTRL_setSides
    // below runs.
    if (!inMatch) FECONTRL_setControllerSide();
    // Switched off again with 0 when the screen is removed; the two calls must stay paired.
    INPUTSYS_message(SIDESMODE, nullptr, 1);
    for (int8_t &s : rememberedControllerSides) s = INPUTSEL_NONE;
    if (!inMatch && internalMode() == 4) {
        static VZDBTEAM record;
        const int32_t team = FECONTRL_getTeamID(0);
        if (team > 0 && VZDB_readTeam(&record, static_cast<uint32_t>(team), 0))
            setText(screen, FE_ID("TMNM"), getTeamNameFit(FEOBJ_findObj(screen, FE_ID("TMNM")), &record));
    }
    numberRowLabels(screen);
    rememberControllerSides();
    resetSlots(screen);
    FECONTRL_updateScreen(screen);
    // This comes after the first draw. A side changed here appears with the next tick, because
    // frame redraws every row.
    if (!inMatch) FECONTRL_setSides();
    INPUTSEL_initControllers();
    FECONTRL_setTeamObjs(screen, 0);
    FECONTRL_setTeamObjs(screen, 1);
    AFLAG_init();
    FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
}

void frame(FESCREENREC *screen) {
    // A controller plugged in or pulled out while the screen is up: the
    // selection has dropped the pulled-out pads; the change is taken note of
    // here, or the selection would report it (and move nothing) for ever.
    if (INPUTSEL_update() < 0) INPUTDEV_isDeviceActiveChangedSync();
    // Done on every tick: it raises the reset flag, so the draw that follows clears all rows first
    // and no picture stays behind in a column a pad has left.
    resetSlots(screen);
    FECONTRL_updateScreen(screen);
    rememberControllerSides();
    AFLAG_tick(screen);
}

}  // namespace

void FECONTRL_initScreen() { FESCREEN_registerScreenMsgProc(8, 0, FECONTRL_messageProc); }

// Set-up, tick and unlisted messages go on to the default handler after any work here; forward,
// back, 12 and removing are answered here alone. The result is 1 in every case.
int32_t FECONTRL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); break;
    case FESMSG_TICK: frame(screen); break;
    case FESMSG_FORWARD:
        if (!FEENGINE_isIngame()) FEOSND_play(nullptr, FORWARD_SOUND, 2);
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        return 1;
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); return 1;
    // Only p2 equal to 1 acts, with p1 choosing between quitting (0) and the match selection (1).
    // Any other pair is swallowed.
    case 12:
        if (p2 == 1 && p1 == 0) FEENGINE_setQuitState(1);
        if (p2 == 1 && p1 == 1) FEENGINE_gotoScreen("matchsel", 0);
        return 1;
    case FESMSG_REMOVING:
        INPUTSYS_message(SIDESMODE, nullptr, 0);
        AFLAG_purge(screen);
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

// The mask folds any value into 0 to 7: 9 becomes 1 and -1 becomes 7.
void FECONTRL_setControllerUser() { hotkeyController = FEENGINE_getLastControllerPressed() & (SLOTS - 1); }

int32_t FECONTRL_hotkeyController() { return hotkeyController; }

void FECONTRL_setControllerSide() {
    INPUTSEL_removeAllPad();
    int32_t sides[SLOTS];
    for (int32_t &s : sides) s = INPUTSEL_NONE;
    // Zeroed first, so if nothing is filled in, homeIsUser reads false and the pad goes to the
    // away side.
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    sides[hotkeyController] = next.homeIsUser ? INPUTSEL_HOME : INPUTSEL_AWAY;
    INPUTSEL_defaultController(sides, PADKIND);
    // Sets the number at once from the table, without waiting for drawRows to draw the slot on a
    // side.
    SlotIndexToPlayerNo[hotkeyController] = playerNoTable[hotkeyController];
}

void FECONTRL_setSides() {
    const int32_t mode = internalMode();
    int32_t side;
    // In these four modes a side held by any pad is respected and nothing changes; only when both
    // sides are empty does the hot-key controller go home.
    if (mode == 2 || mode == 6 || mode == 37 || mode == 4) {
        if (INPUTSEL_getSideCount(INPUTSEL_HOME) > 0 || INPUTSEL_getSideCount(INPUTSEL_AWAY) > 0) return;
        side = INPUTSEL_HOME;
    } else {
        const int32_t away = FECONTRL_getTeamID(1);
        // Away is chosen only when the away team is a user's; an id of 0 or less counts as no user
        // team and gives home.
        side = away > 0 && TOURN_isUserTeam(static_cast<uint32_t>(away)) ? INPUTSEL_AWAY : INPUTSEL_HOME;
    }
    int32_t sides[SLOTS];
    for (int32_t &s : sides) s = INPUTSEL_NONE;
    // If the hot-key controller is not connected, all eight entries stay at none and no pad is
    // given a side by default.
    if (connected(hotkeyController)) sides[hotkeyController] = side;
    INPUTSEL_defaultController(sides, PADKIND);
}

int32_t FECONTRL_getPlayerNumber(int32_t padId) {
    const INPUTSELSLOT *pad = INPUTSEL_getPadInfoFromPadID(padId);
    // An unknown pad or a slot out of range yields 0, which is also the number of the first row.
    if (!pad || pad->slot < 0 || pad->slot >= SLOTS) return 0;
    return SlotIndexToPlayerNo[pad->slot];
}

void FECONTRL_setPlayerNumber(int32_t slot, int32_t number) {
    if (slot >= 0 && slot < SLOTS) SlotIndexToPlayerNo[slot] = number;
}

int32_t FECONTRL_getTeamID(int32_t side) {
    const int32_t mode = internalMode();
    // These modes take both teams from the next fixture. In mode 4 the highlighted team is
    // returned whatever the side, and the remaining modes use the team selected for that side.
    if ((mode >= 7 && mode <= 14) || (mode >= 18 && mode <= 35) || mode == 38) {
        TMMATCHINFO next{};
        TOURN_getNextMatchInfo(&next);
        return side == 0 ? next.homeTeam : next.awayTeam;
    }
    if (mode == 4) return FEDB_getHiliteTeam(0);
    return FEDB_getSelectedTeam(side);
}

int32_t FECONTRL_isDeviceActive(int32_t slot) { return INPUTDEV_isDeviceActive(slot); }
