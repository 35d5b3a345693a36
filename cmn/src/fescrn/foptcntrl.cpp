// The options screen's controller page: pick a connected controller and
// the pad button of each of six game functions.  The mappings live in the
// input system (inside the options record); the page reads them, shows
// them with button pictures, refuses to be left while two functions share
// a button, and writes them back.
#include <initializer_list>
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/fescrn/fedialogs.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/foptint.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/language.h"
#include "core/calllog.h"

// Edits the button mapping of one controller at a time in a working copy, cntrlLocalMappings.
// Choosing a slot loads its mapping from the input system, and the button rows then change just
// the copy. Selecting another slot or a change of devices writes the copy back through the options
// record, unless two functions share a button. A remembered previous slot and a dialog flag decide
// whether a rebuilt page reads the mapping again or keeps the edits in progress.
const uint16_t buttonMasks[FOPT_CHOICES] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x20, 0x80};
// Parallel to buttonMasks and to the lines of the button lists. The order is not numeric: choice 5
// is mask 0x40 with BTNL, choice 6 is 0x20 with BTNZ, so a change must be made in both tables.
const char *const buttonShapeIDs[FOPT_CHOICES] = {"BTNA", "BTNB", "BTNC", "BTNX", "BTNY", "BTNL", "BTNZ", "BTNR"};
int32_t cntrlSelectSelection;
int32_t gCntrlAllDefaults = 1;

namespace {

enum : int32_t { CLASH_DIALOG = 124, INACTIVE_TEXT = 7022, STEPS = 6, GETFORMAT = 1050, SETFORMAT = 1002 };
enum : uint8_t { FEOTYPE_TEXT = 1, FEOTYPE_BUTTON = 2 };

// Besides being the default, each mask is the first word of the mapping commands and so tells the
// input system which function is meant. The six values must stay distinct.
const int32_t PS2defaultMasks[FOPT_FUNCTIONS] = {0x4, 0x2, 0x8, 0x1, 0x10, 0x20};

struct CNTRLINFO {
    uint8_t active;
    uint8_t multitap;
    int32_t index;  // -1 when the slot is not active
};
CNTRLINFO cntrlInfo[FOPT_SLOTS];
// The working copy: 0 stands for the default button, -1 for no button, anything else is a button
// mask.
int32_t cntrlLocalMappings[FOPT_FUNCTIONS];
// Makes the next INIT_cntrlSelect keep the working copy and the list, so edits survive the trip
// through a dialog. It is used up by that one call.
uint8_t bControllerDialogReturnBodge;
// The slot whose mapping the working copy holds. FOPT_NOPAGE (255) matches no slot from 0 to 7 and
// so forces a fresh read.
uint8_t prevcntrlSelectSelection = FOPT_NOPAGE;

// Gives -1 both for a selection out of range and for a slot without a controller; callers treat
// the two alike.
int32_t selectedIndex() {
    return cntrlSelectSelection >= 0 && cntrlSelectSelection < FOPT_SLOTS ? cntrlInfo[cntrlSelectSelection].index : -1;
}

// A mapping command of the input system for controller index; a slot
// without a controller (index -1) gets none.
int32_t mappingCommand(int32_t command, int32_t *words, int32_t index) {
    if (index < 0) return 0;
    CALLLOG_add("FOPTION_mappingCommand(%d,%d)", static_cast<int>(command), static_cast<int>(index));
    return INPUTSYS_message(command, words, index);
}

void getCntrlInfo() {
    for (int32_t i = 0; i < FOPT_SLOTS; ++i) {
        CNTRLINFO &c = cntrlInfo[i];
        c.active = INPUTDEV_isDeviceActive(i) ? 1 : 0;
        // Slots 0 to 3 belong to port 0 and 4 to 7 to port 1, so slot 5 asks port 1. An inactive
        // slot is not asked and counts as having no multitap.
        c.multitap = c.active ? static_cast<uint8_t>(FEIO_checkForMultitaps(i < 4 ? 0 : 1)) : 0;
        c.index = c.active ? i : -1;
    }
}

int32_t activeCount() {
    int32_t n = 0;
    // The active field is 0 or 1, so the sum is the number of controllers.
    for (const CNTRLINFO &c : cntrlInfo) n += c.active;
    return n;
}

int32_t slotText(int32_t slot) {
    const CNTRLINFO &c = cntrlInfo[slot];
    if (!c.active) return INACTIVE_TEXT;
    static const int32_t texts[FOPT_SLOTS] = {7023, 7026, 7027, 7028, 7024, 7030, 7031, 7032};
    // Slots 0 and 4 are the first of their ports and the two whose text depends on a multitap.
    if (slot == 0 && c.multitap) return 7025;
    if (slot == 4 && c.multitap) return 7029;
    return texts[slot];
}

// Finds exact masks only: 0x20 gives 6, while 0, -1 and combined masks give -1, which callers must
// check before indexing the shape table.
int32_t choiceOf(int32_t mask) {
    for (int32_t i = 0; i < FOPT_CHOICES; ++i)
        if (buttonMasks[i] == mask) return i;
    return -1;
}

// Turns a stored 0 into the function's default; -1 is not zero and passes through as no button.
int32_t shownMask(int32_t f) { return cntrlLocalMappings[f] ? cntrlLocalMappings[f] : PS2defaultMasks[f]; }

FEOBJID pictureOf(int32_t f) {
    // Function 0 gives "BUT1" and function 5 gives "BUT6".
    const char id[5] = {'B', 'U', 'T', static_cast<char>('1' + f), 0};
    return FEOBJ_strToID(id);
}

void showPicture(FESCREENREC *screen, int32_t f) {
    const int32_t choice = choiceOf(shownMask(f));
    const FEOBJID picture = pictureOf(f);
    // A function without a known button has no shape to show, so its picture is hidden, not left
    // with the old button.
    if (choice < 0) {
        foption_send(screen, picture, FOPT_HIDE);
        return;
    }
    foption_send(screen, picture, FOPT_SHOW);
    foption_send(screen, picture, FOPT_SETPICTURE, 0, FESUB_strToID(buttonShapeIDs[choice]));
}

void setResetButton(FESCREENREC *screen, bool enabled) {
    foption_send(screen, FE_ID("RSET"), enabled ? FOPT_ENABLE : FOPT_DISABLE);
}

void enableSelectRow(FESCREENREC *screen) {
    OPTIONROW *row = &sCntrlControl[1];
    const OPTIONOBJECTS o = foption_objects(1, true);
    // With fewer than two controllers there is nothing to choose between, so the row is disabled
    // and the highlight may have to move off its list.
    if (activeCount() < 2) {
        foption_disableRow(screen, row);
        FEOBJECT *hilited = FESCREEN_getHilitedObject();
        // Not while the controller-removed dialog (type 124) is up: the
        // highlight comes back to the page when it is answered.
        if (hilited && hilited->id == o.list && !gCrashDialogUp && LOADSAVEFSM_getState() == LS_IDLE) {
            if (FEOBJECT *first = FEOBJ_findObj(screen, FE_ID("SEL1"))) FESCREEN_changeHilitedObject(screen, first);
            foption_send(screen, o.list, FOPT_ENABLE);
        }
    } else {
        foption_enableRow(screen, row);
    }
}

// The object of id on the screen when it is a widget of that type with a
// record of its size; a reference object of another type lends nothing.
template <typename RECORD> RECORD *typed(FESCREENREC *screen, FEOBJID id, uint8_t type) {
    // Rows lacking an object carry id 0, which yields null here, and takeLook then skips that
    // object.
    FEOBJECT *o = id ? FEOBJ_findObj(screen, id) : nullptr;
    if (!o || o->type != type || o->size < sizeof(RECORD)) return nullptr;
    return reinterpret_cast<RECORD *>(o);
}

// Gives rows 1 to 9 the look of three reference objects: the arrows take
// the normal colour of the arrow reference, the labels the font, layout and
// colour of the label reference, the lists the font, normal and current
// colours and the line format of the list reference.  A missing reference
// leaves its kind of object as it is.
void takeLook(FESCREENREC *screen, FEOBJID arrowFrom, FEOBJID labelFrom, FEOBJID listFrom) {
    const auto *arrow = typed<FEOBJ_BUTTON>(screen, arrowFrom, FEOTYPE_BUTTON);
    const auto *label = typed<FEOBJ_TEXT>(screen, labelFrom, FEOTYPE_TEXT);
    const auto *list = typed<FEOBJ_LIST>(screen, listFrom, FEOBJTYPE_LISTWIDGET);
    const int32_t format = foption_send(screen, listFrom, GETFORMAT);
    for (int32_t r = 1; r <= 9; ++r) {
        const OPTIONOBJECTS o = foption_objects(r, true);
        for (FEOBJID id : {o.decrease, o.increase})
            if (auto *to = typed<FEOBJ_BUTTON>(screen, id, FEOTYPE_BUTTON); to && arrow)
                to->colours[0] = arrow->colours[0];
        if (auto *to = typed<FEOBJ_TEXT>(screen, o.label, FEOTYPE_TEXT); to && label) {
            to->font = label->font;
            to->layout = label->layout;
            to->colour = label->colour;
        }
        if (auto *to = typed<FEOBJ_LIST>(screen, o.list, FEOBJTYPE_LISTWIDGET); to && list) {
            to->font = list->font;
            to->normalColour = list->normalColour;
            to->currentColour = list->currentColour;
        }
        // A format of 0 means none was obtained from the reference, and the lists keep their own.
        if (format) foption_send(screen, o.list, SETFORMAT, static_cast<uint32_t>(format));
    }
}

}  // namespace

int32_t FOPTION_defaultMask(int32_t function) {
    return function >= 0 && function < FOPT_FUNCTIONS ? PS2defaultMasks[function] : -1;
}
int32_t FOPTION_cntrlMapping(int32_t function) {
    return function >= 0 && function < FOPT_FUNCTIONS ? cntrlLocalMappings[function] : -1;
}
void FOPTION_setCntrlMapping(int32_t function, int32_t mask) {
    // Changes the working copy alone; nothing is sent to the input system and no picture is
    // redrawn.
    if (function >= 0 && function < FOPT_FUNCTIONS) cntrlLocalMappings[function] = mask;
}

void FOPTION_getLocalCntrlMappings() {
    const int32_t index = selectedIndex();
    for (int32_t f = 0; f < FOPT_FUNCTIONS; ++f) {
        int32_t words[3] = {PS2defaultMasks[f], 0, 0};
        // Without a controller the page shows the defaults instead of the previous slot's buttons.
        cntrlLocalMappings[f] = index >= 0 ? mappingCommand(28, words, index) : PS2defaultMasks[f];
    }
}

void FOPTION_setLocalCntrlMappings() {
    // The mappings are part of the options record, so pending local options go to the active
    // record before the commands change it.
    foption_localToActive();
    const int32_t index = selectedIndex();
    for (int32_t f = 0; f < FOPT_FUNCTIONS; ++f) {
        const int32_t m = cntrlLocalMappings[f];
        // A zero entry stands for the default and sends no command, so nothing is written for that
        // function.
        if (m == 0) continue;
        int32_t words[3] = {PS2defaultMasks[f], m, 0};
        // A button mask goes with command 17, and -1, no button, with command 29.
        mappingCommand(m != -1 ? 17 : 29, words, index);
        // Copies the changed record back after each command; otherwise the next local-to-active
        // copy would overwrite the new mapping with the old one.
        foption_activeToLocal();
    }
}

void FOPTION_fillInCntrlMappings(FESCREENREC *screen) {
    gCntrlAllDefaults = 1;
    for (int32_t f = 0; f < FOPT_FUNCTIONS; ++f) {
        showPicture(screen, f);
        // 0 and the default mask both count as default, while -1 counts as a change and enables
        // the reset button.
        if (cntrlLocalMappings[f] && cntrlLocalMappings[f] != PS2defaultMasks[f]) gCntrlAllDefaults = 0;
    }
    setResetButton(screen, !gCntrlAllDefaults);
}

int32_t FOPTION_isButtonConflict() {
    for (int32_t f = 0; f < FOPT_FUNCTIONS; ++f) {
        const int32_t m = shownMask(f);
        // Several functions may be without a button; that is no conflict.
        if (m == -1) continue;
        int32_t others = 0;
        // Compares the shown button of f with the stored value of g. If function 0 holds 0 (shown
        // as 0x4) and function 1 holds 0x4, the clash is found at f = 0. Two zero entries cannot
        // clash, as the defaults differ.
        for (int32_t g = 0; g < FOPT_FUNCTIONS; ++g) others += g != f && cntrlLocalMappings[g] == m;
        if (others > 0) {
            const int32_t choice = choiceOf(m);
            // Returns just choices that have a picture, because the result indexes buttonShapeIDs
            // for the dialog.
            if (choice >= 0) return choice;
        }
    }
    return -1;
}

int32_t FOPTION_canMoveFromCurrentController(FESCREENREC *, int32_t ask) {
    const int32_t conflict = FOPTION_isButtonConflict();
    if (conflict < 0) return 1;
    // Without ask the caller gets the refusal alone and no dialog opens.
    if (!ask) return 0;
    gCrashDialogUp = 1;
    gCrashButtonID = static_cast<int32_t>(FESUB_strToID(buttonShapeIDs[conflict]));
    FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, CLASH_DIALOG);
    // The page is set up again after the dialog; the flag keeps the clashing edits there for the
    // player to correct.
    bControllerDialogReturnBodge = 1;
    return 0;
}

void INIT_cntrlSelect(FESCREENREC *screen, OPTIONROW *row) {
    if (bControllerDialogReturnBodge) {
        bControllerDialogReturnBodge = 0;
        getCntrlInfo();
        enableSelectRow(screen);
        return;
    }
    getCntrlInfo();
    const OPTIONOBJECTS o = foption_objects(row->row, true);
    foption_send(screen, o.list, FOPT_LISTCLEAR);
    for (int32_t i = 0; i < FOPT_SLOTS; ++i)
        foption_send(screen, o.list, FOPT_LISTADD, FE_WORD(LANGUAGE_getString(slotText(i))));
    enableSelectRow(screen);
    if (cntrlSelectSelection < 0 || cntrlSelectSelection >= FOPT_SLOTS) cntrlSelectSelection = 0;
    // Taken before an inactive slot is replaced below, so the replacement slot's mapping is loaded
    // as well.
    const bool changed = cntrlSelectSelection != prevcntrlSelectSelection;
    if (changed && !cntrlInfo[cntrlSelectSelection].active) {
        int32_t first = 0;
        // Counting down leaves the lowest active slot in first: with slots 2 and 4 active it ends
        // at 2. With none active it stays 0.
        for (int32_t i = FOPT_SLOTS - 1; i >= 0; --i)
            if (cntrlInfo[i].active) first = i;
        cntrlSelectSelection = cntrlInfo[0].active ? 0 : first;
    }
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(cntrlSelectSelection));
    // An unchanged slot skips the read, which would replace edits not yet written back.
    if (changed) {
        FOPTION_getLocalCntrlMappings();
        FOPTION_fillInCntrlMappings(screen);
        prevcntrlSelectSelection = static_cast<uint8_t>(cntrlSelectSelection);
    }
}

void HANDLER_cntrlSelect(FESCREENREC *screen, OPTIONROW *row, int32_t direction) {
    const OPTIONOBJECTS o = foption_objects(row->row, true);
    if (FOPTION_isButtonConflict() >= 0) {
        FOPTION_canMoveFromCurrentController(screen, 1);
        // The list may already show another line, so it is set back to the slot whose mapping is
        // still being edited.
        foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(cntrlSelectSelection));
        return;
    }
    // Must come before the selection changes, because the write goes to the controller of
    // cntrlSelectSelection.
    FOPTION_setLocalCntrlMappings();
    int32_t slot = foption_clamp(foption_send(screen, o.list, FOPT_LISTCURRENT), FOPT_SLOTS);
    if (!cntrlInfo[slot].active) {
        // Adding 7 modulo 8 is one step back without a negative remainder: from slot 2, (2 + 7) %
        // 8 is 1.
        const int32_t step = direction == 1 ? 1 : FOPT_SLOTS - 1;
        int32_t at = slot;
        for (int32_t k = 1; k <= STEPS; ++k) {
            at = (at + step) % FOPT_SLOTS;
            if (cntrlInfo[at].active) break;
        }
        slot = at;
    }
    cntrlSelectSelection = slot;
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(slot));
    FOPTION_getLocalCntrlMappings();
    FOPTION_fillInCntrlMappings(screen);
    prevcntrlSelectSelection = static_cast<uint8_t>(slot);
}

void INIT_cntrlButton(FESCREENREC *screen, OPTIONROW *row) {
    // Row 1 is the controller row, so rows 2 to 7 are functions 0 to 5.
    const int32_t f = row->row - 2;
    const OPTIONOBJECTS o = foption_objects(row->row, true);
    for (FEOBJID id : {o.list, o.label, o.decrease, o.increase}) foption_send(screen, id, FOPT_SHOW);
    foption_send(screen, o.label, FOPT_SETTEXT, FE_WORD(LANGUAGE_getString(row->label)));
    foption_send(screen, o.list, FOPT_LISTCLEAR);
    static const uint16_t empty[1] = {0};
    // The lines are blank because the picture shows the button; the list merely supplies a line
    // number that equals the choice index.
    for (int32_t i = 0; i < FOPT_CHOICES; ++i) foption_send(screen, o.list, FOPT_LISTADD, FE_WORD(empty));
    showPicture(screen, f);
    const int32_t choice = choiceOf(shownMask(f));
    // A function without a button still needs a valid list line and gets 0, while showPicture
    // keeps its picture hidden.
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(choice < 0 ? 0 : choice));
}

void HANDLER_cntrlButton(FESCREENREC *screen, OPTIONROW *row, int32_t) {
    const int32_t f = row->row - 2;
    if (f < 0 || f >= FOPT_FUNCTIONS) return;
    const int32_t line = foption_clamp(foption_send(screen, foption_objects(row->row, true).list, FOPT_LISTCURRENT),
                                       FOPT_CHOICES);
    // Doubled buttons are accepted here and caught when the player tries to move on, so two
    // buttons can be swapped one at a time.
    cntrlLocalMappings[f] = buttonMasks[line];
    showPicture(screen, f);
    bool differs = false;
    for (int32_t g = 0; g < FOPT_FUNCTIONS; ++g) differs |= shownMask(g) != PS2defaultMasks[g];
    setResetButton(screen, differs);
    fopt.bIsCntrlOpsChanged = 1;
}

void INIT_cntrlOptionType(FESCREENREC *screen, OPTIONROW *row) {
    foption_genericSetup(screen, row);
    takeLook(screen, FE_ID("DREF"), FE_ID("CREF"), FE_ID("SREF"));
}

void PURGE_cntrlOptionType(FESCREENREC *screen, OPTIONROW *) {
    // Gives the rows the look of a second set of references on leaving, replacing the one taken in
    // INIT_cntrlOptionType.
    takeLook(screen, FE_ID("BREF"), FE_ID("TREF"), FE_ID("LREF"));
    prevcntrlSelectSelection = FOPT_NOPAGE;
}

void foption_cntrlTick(FESCREENREC *screen) {
    if (!INPUTDEV_isDeviceActiveChanged()) return;
    prevcntrlSelectSelection = FOPT_NOPAGE;
    // A pending dialog flag would make INIT_cntrlSelect return early, leaving the list texts and
    // the mapping of the old devices.
    bControllerDialogReturnBodge = 0;
    // Runs while cntrlInfo still describes the devices before the change, so the edits go to the
    // slot they were made for. Clashing edits are not written, and the set-up below replaces them.
    if (FOPTION_isButtonConflict() < 0 && selectedIndex() >= 0) FOPTION_setLocalCntrlMappings();
    INIT_cntrlSelect(screen, &sCntrlControl[1]);
    INPUTDEV_isDeviceActiveChangedSync();
}

void foption_cntrlReset(FESCREENREC *screen) {
    // The command works on the active record, so it stands between the two copies; the mapping is
    // read again after both. With no controller the command is skipped and the read supplies the
    // defaults.
    foption_localToActive();
    mappingCommand(21, nullptr, selectedIndex());
    foption_activeToLocal();
    FOPTION_getLocalCntrlMappings();
    FOPTION_fillInCntrlMappings(screen);
    fopt.bIsCntrlOpsChanged = 1;
}

void foption_cntrlDialogAnswered() { bControllerDialogReturnBodge = 1; }

void foption_cntrlForget() {
    // Both values must be cleared: the first forces a new read, the second keeps INIT_cntrlSelect
    // from taking its short path.
    prevcntrlSelectSelection = FOPT_NOPAGE;
    bControllerDialogReturnBodge = 0;
}
