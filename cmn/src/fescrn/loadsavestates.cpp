// The states of the load/save machine.  Each state's answer function gives
// the event that leads on; at idle an event is the number of the state that
// starts the conversation.  An event the current state does not list re-runs
// its entry, so a job or a check with a result nobody handles runs again: at
// most RETRIES times in a row, then the failure is shown and the
// conversation ends.
#include <cstring>

#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/loadsavegame.h"
#include "cmn/src/fescrn/loadsaveshared.h"
#include "cmn/src/options/options.h"

namespace loadsave {

namespace {

// BTN_YES is the first button's answer whatever its text: dialogs with text 1116 there use it to
// try again. The UPDATE_ values have to equal the UPD_ states of loadsavegame.cpp, as toList sends
// them as that machine's events.
enum : int32_t {
    BTN_YES = 10016,
    BTN_2 = 10017,
    BTN_3 = 10018,
    MSG_SAVED = 10028,
    MSG_LOADED = 10029,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_CURRENT = 1012,
    SCREEN_LOADSAVE = 16,
    // The list machine's events.
    UPDATE_IDLE = 0,
    UPDATE_CHECK = 1,
    UPDATE_REBUILD = 2,
    UPDATE_DELETED = 3,
    UPDATE_IGNORE = 4,
};

// Module variables the states share.
int32_t loadInProgress = 0;
// Set once the no-save-file question was shown; after a damaged file is deleted it sends the
// conversation back to the card check. Idle clears it on entry and again on its answer.
int32_t bringUpCreate = 0;
int32_t overwriteSettings = 0;
int32_t redoSaveSettings = 0;
int32_t saveFailed = 0;
int32_t saveSlot = 0;
// The slot the running game was loaded from or last saved to; it counts while inLoadedGame is set
// and the card is the one of loadedFromDir.
int32_t fromSaveSlot = 0;
int32_t currentSlot = 0;
int32_t inLoadedGame = 0;
FEIODIRECTORY loadedFromDir;
int32_t deleteDialog = 0;
// The question whether to load is open; interruptionEnter then closes it without a message of its
// own.
int32_t loadDialogUp = 0;
int32_t nodevice = 0;
// An answer function gets the button pressed, not the job's result, so the result is kept here
// between a state's entry and its answer.
int32_t nofileresultHack = 0;
int32_t filecorruptresultHack = 0;
int32_t deletegamedoneHack = 0;
// Unhandled results in a row, and the state that gave them.
int32_t retries = 0;
int32_t retryState = -1;

FSMTABLE *M() { return gLoadSave; }
int32_t value(const int32_t *p) { return p ? *p : NONE; }
bool gameScreenMode() { return gMode == LSMODE_LOADGAME || gMode == LSMODE_DELETEGAME; }
int32_t continuation() { return M()->saved; }
void setContinuation(int32_t s) { FSM_setSave(M(), s); }
void answerNow(int32_t v) { answerLater(M(), v); }
void toList(int32_t event) { eventLater(&gUpdate, event); }
void answerList(int32_t v) { answerLater(&gUpdate, v); }
void dialog41(int32_t b1, int32_t b2, int32_t b3, int32_t hilite) { callDialog(41, b1, b2, b3, hilite); }
// The one-button message (button 3 highlighted) the machine waits on.
void notice() {
    gTask = LSTASK_MACHINE;
    dialog41(0, 0, 6444, 3);
}
void progress() {
    gTask = LSTASK_NONE;
    dialog41(0, 0, 0, 0);
}

bool listed(int32_t state, int32_t event) {
    const FSMSTATE &s = M()->states[state];
    for (int32_t k = 0; k < FSM_PAIRS && s.events[k] != NONE; ++k)
        if (s.events[k] == event) return true;
    return false;
}

// A result of a job or a check: passed on when the state lists it or the
// repeats are not used up; else the failure (text, when given) is shown and
// giveUp returned.
int32_t bounded(int32_t state, int32_t r, int32_t giveUp, int32_t failText) {
    if (listed(state, r)) {
        retries = 0;
        return r;
    }
    if (retryState != state) retries = 0;
    retryState = state;
    // With RETRIES 3 the first two unlisted results go out as they are and re-run the state; the
    // third gives giveUp. For the card checks that is R_FAILED, which their rows lead to the
    // no-device state.
    if (++retries < RETRIES) return r;
    retries = 0;
    if (failText) {
        textOne(failText);
        notice();
    }
    return giveUp;
}

// The card check of states 1 to 3.
int32_t checkCard() {
    int32_t r = FEIO_checkDevice(0, nullptr);
    if (r == R_NOFILE) {
        // A card without the save file is reported as full when the file would not fit, so the
        // user is not first asked to create it. If the room cannot be read, the result stays
        // R_NOFILE.
        int32_t room = 1;
        if (FEIO_checkFreeSpace(0, &room, nullptr) == R_OK && !room) r = R_FULL;
    }
    // A file of another format or version is offered as a damaged one
    // (otherwise the check would repeat with nothing shown).
    if (r == R_BADFORMAT) r = R_DAMAGED;
    // For loading or deleting games these four count as a passed check, so opening the list does
    // not lead to questions about creating, deleting or formatting.
    if (gameScreenMode() && (r == R_FULL || r == R_NOFILE || r == R_DAMAGED || r == R_UNFORMATTED)) r = R_OK;
    return r;
}

bool sameCard(const FEIODIRECTORY &a, const FEIODIRECTORY &b) { return std::memcmp(a.id, b.id, sizeof a.id) == 0; }

// ---- idle and the card check ----

// The no-save-file question belongs to the conversation that showed it.
int32_t idleEnter(int32_t *, int32_t) {
    bringUpCreate = 0;
    retries = 0;
    retryState = -1;
    return 0;
}
int32_t idleAnswer(int32_t *, int32_t, int32_t) {
    bringUpCreate = 0;
    return 0;
}

int32_t checkEnter(int32_t *, int32_t) { return 1; }
int32_t checkAnswer(int32_t *, int32_t, int32_t) { return bounded(LS_CHECKDEVICE, checkCard(), R_FAILED, 0); }

// The popup goes up in the entry and the card is checked in the answer, so the text is up before
// the card is read.
int32_t checkPopupEnter(int32_t *, int32_t) {
    textDev(7676);
    progress();
    return 80;
}
int32_t checkPopupAnswer(int32_t *, int32_t, int32_t) {
    closeDialog();
    return bounded(LS_CHECKDEVICEWITHPOPUP, checkCard(), R_FAILED, 0);
}

// The row of this state sends results other than a passed check or a missing card to the
// no-settings message, so loading does not offer to create a file or format the card.
int32_t checkLoadingAnswer(int32_t *, int32_t, int32_t) {
    return bounded(LS_CHECKFORLOADING, checkCard(), R_FAILED, 0);
}

int32_t nodeviceEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    // Set by loadgameAnswer: the card went after the user agreed to load, so the two-part message
    // of a failed load is shown. The flag is cleared here so that a later missing card gets the
    // plain text.
    if (loadInProgress) {
        loadInProgress = 0;
        textTwo(1086, 1267, true);
    } else {
        textDev(1256);
    }
    dialog41(0, 0, 6444, 3);
    return 0;
}
int32_t nodeviceAnswer(int32_t *, int32_t, int32_t) {
    // The card is looked at again once the message is answered. If it is back, the list is rebuilt
    // in load or delete mode; if it is still gone, the list is emptied down to one line that names
    // no game.
    const int32_t r = FEIO_checkDevice(0, nullptr);
    if (r != R_NOCARD) {
        if (gameScreenMode()) toList(UPDATE_REBUILD);
    } else if (FESCREENREC *s = FESCREEN_getActiveScreen()) {
        uint16_t line[LOADSAVE_TEXTLEN];
        static const uint16_t kSep[4] = {';', ' ', 0, 0};
        int32_t len = 0;
        // Five places stay free: twice a semicolon and a space, and the terminator.
        for (const uint16_t *c = str(7501); *c && len < LOADSAVE_TEXTLEN - 5; ++c) line[len++] = *c;
        for (int32_t k = 0; k < 2; ++k) {
            line[len++] = kSep[0];
            line[len++] = kSep[1];
        }
        line[len] = 0;
        FESCREEN_sendMessage(s, FE_ID("TXT1"), LIST_CLEAR, 0, 0);
        FESCREEN_sendMessage(s, FE_ID("TXT1"), LIST_ADD, FE_WORD(line), 0);
    }
    return 0;
}

// ---- no save file, no room, damaged file ----

int32_t nofileEnter(int32_t *, int32_t) {
    bringUpCreate = 1;
    gTask = LSTASK_MACHINE;
    textOne(1259);
    dialog41(6446, 6447, 0, 2);
    return 0;
}
int32_t nofileAnswer(int32_t *a, int32_t, int32_t) { return value(a) == BTN_YES ? 2 : 0; }

int32_t nofileDialogEnter(int32_t *, int32_t) {
    int32_t text = 8146;
    if (continuation() == LS_SAVESETTINGSDONE) text = gMode == LSMODE_SAVESETTINGS ? 8150 : gMode == LSMODE_SAVETM ? 8837 : 8146;
    textOne(text);
    progress();
    return 80;
}
int32_t zeroAnswer(int32_t *, int32_t, int32_t) { return 0; }

// Job callbacks only queue their result: they may be delivered while the
// job layer waits for another job, where no job can start.  The next tick
// hands the result on.
void answerMachine(int32_t r) { resultLater(gLoadSave, r, nullptr); }

int32_t nofileDoneEnter(int32_t *, int32_t) {
    // The job answers through answerMachine; one that cannot start answers R_FAILED here, or the
    // machine would wait for a callback that does not come.
    if (!FEIO_createSaveFile(0, answerMachine)) answerNow(R_FAILED);
    return 80;
}
int32_t nofileDoneAnswer(int32_t *a, int32_t, int32_t) {
    closeDialog();
    return bounded(LS_NOFILEDONE, value(a), 0, 1266);
}

// The message after creating the file or deleting the damaged one.
void afterJob(int32_t r, bool create) {
    // Success answers itself with no dialog, so the result state passes straight on. The other
    // three results that the creating and deleting rows lead here with put up a dialog, and its
    // button is the answer.
    if (r == R_OK) {
        answerNow(R_OK);
    } else if (r == R_BROKEN) {
        if (create) FEIO_clearSavePending();
        deemBroken();
        if (!create) {
            if (continuation() == LS_SAVESETTINGSDONE) setContinuation(LS_SAVESETTINGS);
            else if (continuation() == LS_SAVEGAMEDONE) setContinuation(LS_SAVEGAME);
        }
        gTask = LSTASK_MACHINE;
        textOne(1078);
        dialog41(1116, 1104, 0, 1);
    } else if (r == R_FAILED || r == R_NOCARD) {
        textTwo(1086, 1266);
        notice();
    }
}

int32_t nofileResultEnter(int32_t *r, int32_t) {
    nofileresultHack = value(r);
    afterJob(nofileresultHack, true);
    return 0;
}
int32_t nofileResultAnswer(int32_t *a, int32_t, int32_t) {
    const int32_t v = value(a);
    if (v == BTN_2) return 0;
    if (v == BTN_YES) {
        const int32_t c = continuation();
        if (c != 0 && c != LS_SAVESETTINGSPOST && c != LS_SAVEGAMEDONE) setContinuation(c + 1);
        return 10;
    }
    // After a success, which has no button, or a failure's button 3, the stored result is the
    // event: R_OK leads to the check-passed state, R_FAILED and R_NOCARD to idle.
    return nofileresultHack;
}

int32_t nospaceEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    int32_t clusters = 0;
    const int32_t size = FEIO_getSaveDataSize(0, &clusters) == R_OK ? clusters : 0;
    textDev(1257, size);
    dialog41(1116, 6445, 0, 1);
    return 0;
}
// The row gives these events an unusual sense: 1 ends at idle and 0 checks the card again.
int32_t nospaceAnswer(int32_t *a, int32_t, int32_t) { return value(a) == BTN_2 ? 1 : 0; }

// A damaged file is deleted only when the user agrees; declining ends the
// conversation without saving, the file as it was.
int32_t filecorruptEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    textOne(8361);
    dialog41(6446, 6447, 0, 2);
    return 0;
}
int32_t filecorruptAnswer(int32_t *a, int32_t, int32_t) { return value(a) == BTN_YES ? 1 : 0; }

int32_t filecorruptDoneEnter(int32_t *, int32_t) {
    gTask = LSTASK_NONE;
    if (!FEIO_deleteAll(0, answerMachine)) answerNow(R_FAILED);
    return 80;
}
int32_t filecorruptDoneAnswer(int32_t *a, int32_t, int32_t) {
    if (continuation() == 0) FEIO_clearSavePending();
    return bounded(LS_FILECORRUPTDONE, value(a), 0, 1266);
}

int32_t filecorruptResultEnter(int32_t *r, int32_t) {
    filecorruptresultHack = value(r);
    afterJob(filecorruptresultHack, false);
    return 0;
}
int32_t filecorruptResultAnswer(int32_t *, int32_t, int32_t) {
    const int32_t c = continuation();
    if (c > 0 && c != LS_SAVESETTINGS && c != LS_SAVESETTINGSDONE && c != LS_SAVEGAMEDONE) setContinuation(c - 1);
    // Event 10 starts the card check again when the no-save-file question was part of this
    // conversation; otherwise event 0 ends at idle.
    return bringUpCreate ? 10 : 0;
}

// ---- unformatted and other cards, formatting ----

int32_t yesNoQuestion(int32_t text) {
    // Button 2, the refusal, is highlighted, so a hasty press changes nothing on the card.
    gTask = LSTASK_MACHINE;
    textOne(text);
    dialog41(6446, 6447, 0, 2);
    return 0;
}
int32_t preunformattedEnter(int32_t *, int32_t) { return yesNoQuestion(1259); }
int32_t yesIsOne(int32_t *a, int32_t, int32_t) { return value(a) == BTN_YES ? 1 : 0; }

int32_t unformattedEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    textDev(7002);
    // Here agreeing is the second button and the highlighted third one declines, so
    // unformattedAnswer tests BTN_2 and not BTN_YES.
    callDialog(42, 0, 6446, 6447, 3);
    return 0;
}
int32_t unformattedAnswer(int32_t *a, int32_t, int32_t) { return value(a) == BTN_2 ? 2 : 0; }

int32_t othermarketEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    textDev(8322);
    dialog41(1116, 1104, 8115, 1);
    return 0;
}
int32_t othermarketAnswer(int32_t *a, int32_t, int32_t) {
    const int32_t v = value(a);
    // Button 3 leads on to formatting, button 2 to idle and the first button to a new card check.
    return v == BTN_2 ? 0 : v == BTN_3 ? 1 : 2;
}

int32_t formatDialogEnter(int32_t *, int32_t) {
    // The mark set here is taken off in formattedBefore, once the format job has answered.
    FEIO_setSavePending();
    textOne(1158);
    progress();
    return 80;
}

// Runs on the main thread ahead of the answer, so the pending mark is gone and the result stored
// by the time formatDoneAnswer runs.
void formattedBefore(int32_t r) {
    FEIO_clearSavePending();
    FSM_saveResult(gLoadSave, r);
}
void formatted(int32_t r) { resultLater(gLoadSave, r, formattedBefore); }
int32_t formatDoneEnter(int32_t *, int32_t) {
    if (!FEIO_formatDevice(0, formatted)) answerNow(R_FAILED);
    return 80;
}
int32_t formatDoneAnswer(int32_t *a, int32_t, int32_t) {
    closeDialog();
    return bounded(LS_FORMATDONE, value(a), 0, 8165);
}

int32_t formatResultEnter(int32_t *r, int32_t) {
    gTask = LSTASK_MACHINE;
    switch (value(r)) {
    case R_OK:
        textOne(1162);
        dialog41(0, 0, 6444, 3);
        break;
    case R_BROKEN:
        deemBroken();
        textOne(1078);
        dialog41(1116, 1104, 0, 1);
        break;
    case R_FAILED:
    case R_CHANGED:
    case R_NOCARD:
        // extra is 0 while this message is open and formatResultAnswer puts 1 back, so the two
        // lines have to stay paired.
        M()->states[LS_FORMATRESULT].extra = 0;
        textTwo(1086, 8165);
        dialog41(0, 6444, 0, 2);
        break;
    default:
        textOne(8165);
        dialog41(0, 0, 6444, 3);
        break;
    }
    return 0;
}
int32_t formatResultAnswer(int32_t *a, int32_t, int32_t) {
    M()->states[LS_FORMATRESULT].extra = 1;
    const int32_t v = value(a);
    // After a good format event 1 goes on to create the save file; in load or delete mode the
    // conversation ends at idle instead.
    if (v == R_OK || v == BTN_3) return gameScreenMode() ? 0 : 1;
    if (gMode == LSMODE_SAVESETTINGS || gMode == LSMODE_SAVETM) return v == BTN_YES ? 3 : 0;
    return v == BTN_2 ? 2 : v == BTN_YES ? 3 : 0;
}

// ---- cards the card layer of this console never reports ----

int32_t retryCancel(int32_t text, bool dev) {
    gTask = LSTASK_MACHINE;
    if (dev) textDev(text);
    else textOne(text);
    dialog41(1116, 1104, 0, 1);
    return 0;
}
int32_t brokencardEnter(int32_t *, int32_t) {
    deemBroken();
    return retryCancel(8254, true);
}
int32_t cancelIsZero(int32_t *a, int32_t, int32_t) { return value(a) == BTN_2 ? 0 : 1; }
int32_t sectorsizeEnter(int32_t *, int32_t) { return retryCancel(8360, false); }
int32_t cancelIsOne(int32_t *a, int32_t, int32_t) { return value(a) == BTN_2 ? 1 : 0; }
int32_t wrongdeviceEnter(int32_t *, int32_t) { return retryCancel(8828, false); }

// ---- interruption, check passed, no settings ----

int32_t interruptionEnter(int32_t *, int32_t) {
    // The open dialog goes first, so the message below does not stack on a question that no longer
    // holds.
    closeDialogIfUp();
    if (loadDialogUp) {
        loadDialogUp = 0;
        // The value does not matter, as zeroAnswer gives event 0 for it: the state ends at idle
        // with no message.
        answerNow(BTN_3);
    } else {
        textOne(1086);
        notice();
    }
    if (gameScreenMode()) answerList(UPDATE_REBUILD);
    return 0;
}

int32_t checkOKEnter(int32_t *, int32_t) {
    if (gameScreenMode()) answerList(UPDATE_REBUILD);
    // The continuation names the state that follows a passed check; a value that names none
    // becomes 0, idle.
    if (continuation() == -1 || continuation() == NONE) setContinuation(0);
    return 0;
}

int32_t nosettingsEnter(int32_t *, int32_t) {
    textDev(gMode == LSMODE_LOADSETTINGS ? 8138 : 8901);
    notice();
    return 0;
}

// ---- loading settings or team-management data ----

int32_t loadsettingsEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    const int32_t r = readDirectory();
    nodevice = 0;
    if (r == R_NOCARD) {
        nodevice = 1;
        textDev(1256);
        dialog41(0, 0, 6444, 3);
        return 0;
    }
    const bool tm = gMode == LSMODE_LOADTM;
    // Settings count as present when either their own section or the unlockables section is there;
    // team-management data needs its own section.
    if ((!tm && !gDir.settingsPresent && !gDir.unlockablesPresent) || (tm && !gDir.tmPresent)) {
        answerNow(3);
        return 0;
    }
    setContinuation(LS_LOADSETTINGS);
    textOne(tm ? 8897 : 8137);
    dialog41(6446, 6447, 0, 2);
    return 0;
}
int32_t loadsettingsAnswer(int32_t *a, int32_t, int32_t) {
    const int32_t v = value(a);
    if (nodevice) {
        nodevice = 0;
        if (v == BTN_2) return 35;
        gMode = LSMODE_NONE;
        return 34;
    }
    if (v == BTN_YES) return 1;
    // The mode is kept for nosettingsEnter, which picks its text by it; the refusal below clears
    // it.
    if (v == 3) return 3;
    gMode = LSMODE_NONE;
    return 0;
}

void settingsLoaded(int32_t r) {
    if (r == R_OK) OPTIONS_flushAudioMode(OPTIONS_getCurrActiveOptions());
    answerMachine(r);
}
int32_t loadsettingsDoneEnter(int32_t *, int32_t) {
    const int32_t ok =
        gMode == LSMODE_LOADSETTINGS ? FEIO_loadSettings(0, settingsLoaded) : FEIO_loadTM(0, settingsLoaded);
    if (!ok) answerNow(R_FAILED);
    return 0;
}
int32_t loadsettingsDoneAnswer(int32_t *a, int32_t, int32_t) {
    // Read before gMode is cleared below, as the texts depend on it.
    const bool settings = gMode == LSMODE_LOADSETTINGS;
    gTask = LSTASK_NONE;
    gMode = LSMODE_NONE;
    const int32_t r = value(a);
    if (r == R_OK) textOne(settings ? 8218 : 8898);
    else if (r == R_FAILED || r == R_NOCARD) textTwo(1086, 1267);
    else textOne(settings ? 8145 : 8900);
    dialog41(0, 0, 6444, 3);
    return 0;
}

int32_t retryPostEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    textOne(1086);
    dialog41(1116, 1104, 0, 1);
    return 0;
}
int32_t loadsettingsPostAnswer(int32_t *a, int32_t, int32_t) {
    if (value(a) == BTN_2) {
        gMode = LSMODE_NONE;
        return 0;
    }
    setContinuation(LS_LOADSETTINGSDONE);
    return 1;
}

// ---- saving settings or team-management data ----

int32_t savesettingsEnter(int32_t *, int32_t) {
    readDirectory();
    setContinuation(LS_SAVESETTINGSDONE);
    gTask = LSTASK_MACHINE;
    const bool tm = gMode == LSMODE_SAVETM;
    // The wording depends on whether the card already holds the section; savesettingsDoneEnter
    // compares this flag with the card again just before writing.
    overwriteSettings = (tm ? gDir.tmPresent : gDir.settingsPresent) ? 1 : 0;
    textOne(tm ? (overwriteSettings ? 7741 : 8868) : (overwriteSettings ? 8078 : 7568));
    callDialog(43, 6446, 6447, 0, 2);
    return 0;
}

void settingsSaved(int32_t r) {
    FEIO_clearSavePending();
    saveFailed = 0;
    // In a redo the job was just a card check; event 11 leads back to the question whatever that
    // check gave.
    answerMachine(redoSaveSettings ? 11 : r);
}
int32_t savesettingsDoneEnter(int32_t *, int32_t) {
    // The card may have been changed since the question, so the directory is read again. If the
    // user was asked about a new section (flag 0) and the card now holds one, nothing is written
    // in this round.
    readDirectory();
    redoSaveSettings = 0;
    const bool tm = gMode == LSMODE_SAVETM;
    const bool present = tm ? gDir.tmPresent != 0 : gDir.settingsPresent != 0;
    int32_t ok;
    if (!overwriteSettings && present) {
        // The card gained the section after the question: ask again, with
        // the overwrite wording.
        redoSaveSettings = 1;
        ok = FEIO_checkDevice(0, settingsSaved);
    } else {
        // A save started again after an unhandled result replaces its
        // progress message rather than stacking another.
        closeDialogIfUp();
        textOne(tm ? 8837 : 8150);
        progress();
        ok = tm ? FEIO_saveTM(0, settingsSaved) : FEIO_saveSettings(0, settingsSaved);
    }
    if (!ok) answerNow(R_FAILED);
    return 80;
}
int32_t savesettingsDoneAnswer(int32_t *a, int32_t, int32_t) {
    const int32_t r = value(a);
    FSM_saveResult(M(), r);
    // No text is given: after the third unlisted result, event 0 leads to the result state, which
    // shows the failure from the saved result.
    return bounded(LS_SAVESETTINGSDONE, r, 0, 0);
}

int32_t savesettingsPostEnter(int32_t *r, int32_t) {
    // A refusal of the question leads here too, through event 0 of its row, with no result to
    // show.
    if (!r) {
        answerNow(0);  // declined
        return 0;
    }
    if (!saveFailed) closeDialog();
    const bool settings = gMode != LSMODE_SAVETM;
    switch (*r) {
    case R_DAMAGED:
        textOne(8361);
        dialog41(0, 0, 6444, 3);
        break;
    case R_OK:
        textOne(settings ? 8079 : 8899);
        dialog41(0, 0, 6444, 3);
        gMode = LSMODE_NONE;
        break;
    case R_FAILED:
    case R_NOCARD:
        textTwo(1086, 1266);
        // Button 2 makes savesettingsPostAnswer end without clearing the mode or sending
        // MSG_SAVED; the dialogs with button 3 lead to both.
        dialog41(0, 6444, 0, 2);
        break;
    default:
        textOne(1266);
        dialog41(0, 0, 6444, 3);
        break;
    }
    gTask = LSTASK_MACHINE;
    saveFailed = 0;
    return 0;
}
int32_t savesettingsPostAnswer(int32_t *a, int32_t, int32_t) {
    if (value(a) == BTN_2) return 0;
    gMode = LSMODE_NONE;
    modeMessage(MSG_SAVED);
    return 0;
}

// ---- saving a game ----

int32_t savegameEnter(int32_t *, int32_t) {
    deleteDialog = 0;
    setContinuation(LS_SAVEGAMEDONE);
    const int32_t r = readDirectory();
    // FEIO_SLOTS means the card is full; otherwise the loop takes the first free slot.
    saveSlot = FEIO_SLOTS;
    for (int32_t s = 0; s < FEIO_SLOTS; ++s) {
        if (gDir.slot[s].used == 0) {
            saveSlot = s;
            break;
        }
    }
    if (r == R_NOCARD) {
        textDev(1256);
        notice();
        return 0;
    }
    // Overwriting is offered on the card the game came from. With slots 0 and 1 used and a game
    // loaded from slot 1, that card gives slot 1 and question 8073; another card with the same
    // slots used gives slot 2 and question 7259.
    const bool same = inLoadedGame && sameCard(gDir, loadedFromDir);
    if (saveSlot == FEIO_SLOTS && !same) {
        // With no free slot and nothing to overwrite, the question is about deleting instead;
        // deleteDialog tells savegameAnswer which question was answered.
        deleteDialog = 1;
        gTask = LSTASK_DELETEQUESTION;
        textOne(8074);
        dialog41(8075, 6445, 0, 2);
        return 0;
    }
    int32_t question = 7259;
    if (inLoadedGame && fromSaveSlot >= 0 && fromSaveSlot < FEIO_SLOTS && gDir.slot[fromSaveSlot].used) {
        if (same) {
            saveSlot = fromSaveSlot;
            question = 8073;
        }
    }
    gTask = LSTASK_MACHINE;
    textOne(question);
    dialog41(6446, 6447, 0, 2);
    return 0;
}
int32_t savegameAnswer(int32_t *a, int32_t, int32_t) {
    gTask = LSTASK_NONE;
    if (value(a) == BTN_YES) {
        if (deleteDialog) {
            deleteDialog = 0;
            // Agreeing to delete does not save: MSG_SAVED goes to the mode and event 2 ends this
            // conversation at idle.
            modeMessage(MSG_SAVED);
            return 2;
        }
        gMode = LSMODE_SAVEGAME;
        return 1;
    }
    deleteDialog = 0;
    return 0;
}

void gameSaved(int32_t r) {
    FEIO_clearSavePending();
    if (r == R_OK) {
        // From now on the game belongs to this slot, so the next save on this card offers to
        // overwrite it.
        inLoadedGame = 1;
        fromSaveSlot = saveSlot;
    }
    saveFailed = 0;
    answerMachine(r);
}
int32_t savegameDoneEnter(int32_t *, int32_t) {
    textOne(8146);
    progress();
    readDirectory();
    loadedFromDir = gDir;
    // The mark is taken off by gameSaved or, when no job starts, just below; without the second
    // way it would stay set after a failed start.
    FEIO_setSavePending();
    if (saveSlot < 0 || saveSlot >= FEIO_SLOTS || !FEIO_saveGame(0, saveSlot, gameSaved)) {
        FEIO_clearSavePending();
        answerNow(R_FAILED);
    }
    return 160;
}
int32_t savegameDoneAnswer(int32_t *a, int32_t, int32_t) {
    if (!saveFailed) closeDialog();
    const int32_t r = value(a);
    // A broken card goes by event 1 to the question of state 33, where the user can try again or
    // stop; the other results show a notice and end at idle.
    if (r == R_BROKEN) {
        deemBroken();
        FSM_saveResult(M(), R_BROKEN);
        return 1;
    }
    if (r == R_OK) textOne(8077);
    else if (r == R_FAILED || r == R_NOCARD) textTwo(1086, 1266);
    else textOne(1266);
    notice();
    return 0;
}

int32_t savegamePostEnter(int32_t *, int32_t) {
    gTask = LSTASK_MACHINE;
    textOne(1078);
    dialog41(1116, 1104, 0, 1);
    return 0;
}
int32_t savegamePostAnswer(int32_t *a, int32_t, int32_t) {
    if (value(a) == BTN_2) return 0;
    setContinuation(LS_SAVEGAMEDONE);
    return 1;
}

// ---- loading and deleting a game ----

// The slot of the (line + 1)-th used summary, gaps skipped; -1 for none.
int32_t slotOfLine(int32_t line) {
    if (line < 0) return -1;
    for (int32_t s = 0, n = 0; s < FEIO_SLOTS; ++s) {
        if (!gDir.slot[s].used) continue;
        if (n++ == line) return s;
    }
    return -1;
}

int32_t pickGame(bool load) {
    FESCREENREC *screen = FESCREEN_getMainScreen();
    // The line is asked for first and then looked up in a directory read now, so a card that went
    // in the meantime gives slot -1 and the failure message, not a slot from an old directory.
    const int32_t line = screen ? FESCREEN_sendMessage(screen, FE_ID("TXT1"), LIST_CURRENT, 0, 0) : 0;
    const int32_t r = readDirectory();
    const int32_t slot = r == R_OK ? slotOfLine(line) : -1;
    gTask = LSTASK_MACHINE;
    if (slot < 0) {
        loadInProgress = 0;
        currentSlot = 0;
        textOne(1086);
        dialog41(0, 6444, 0, 2);
        return 0;
    }
    currentSlot = slot;
    if (load) loadDialogUp = 1;
    textOne(load ? 8135 : 7257);
    dialog41(6446, 6447, 0, 2);
    return 0;
}

int32_t loadgameEnter(int32_t *, int32_t) {
    // Picking waits for the screen's list; before it there is nothing to
    // pick, and the machine goes back to idle.
    if (!FESVLD_isListBuilt()) {
        answerNow(0);
        return 0;
    }
    loadDialogUp = 0;
    setContinuation(LS_LOADGAMEDONE);
    return pickGame(true);
}
int32_t loadgameAnswer(int32_t *a, int32_t, int32_t) {
    const int32_t v = value(a);
    if (v == BTN_YES) {
        // Should the card check that follows find no card, nodeviceEnter shows the failed load.
        loadInProgress = 1;
        return 1;
    }
    loadDialogUp = 0;
    // Refusing goes through state 35, whose answer clears the continuation before the check-passed
    // state: left at LS_LOADGAMEDONE, it would lead to the load just refused.
    return v == BTN_2 ? LS_LOADGAMEFAILPOST : 0;
}

int32_t loadgameFailPostEnter(int32_t *, int32_t) {
    answerNow(0);
    return 0;
}
int32_t loadgameFailPostAnswer(int32_t *, int32_t, int32_t) {
    setContinuation(0);
    return 0;
}

void loadedBefore(int32_t r) {
    if (r != R_OK) return;
    // The directory can be read here because resultLater runs this outside the job's callback; the
    // copy records which card the game came from.
    readDirectory();
    loadedFromDir = gDir;
    inLoadedGame = 1;
}
void gameLoaded(int32_t r) { resultLater(gLoadSave, r, loadedBefore); }
int32_t loadgameDoneEnter(int32_t *, int32_t) {
    textOne(8153);
    progress();
    loadDialogUp = 0;
    if (!FEIO_loadGame(0, currentSlot, gameLoaded)) answerNow(R_FAILED);
    fromSaveSlot = currentSlot;
    return 80;
}
int32_t loadgameDoneAnswer(int32_t *a, int32_t, int32_t) {
    loadInProgress = 0;
    const int32_t r = value(a);
    // The progress dialog stays open, as state 38 writes its own text into it.
    if (r == R_OK) return 20;
    // The card went during the load: the failure message, then idle.
    if (r == R_FAILED || r == R_NOCARD) return LS_LOADGAMEFAILED;
    closeDialog();
    textOne(1267);
    callDialog(41, 0, 0, 6444, 3);
    return 0;
}

int32_t loadgameFailedEnter(int32_t *, int32_t) {
    // While the message is open the list machine is parked in its ignoring state, so the screen's
    // tick starts no new check; loadgameFailedAnswer sends UPDATE_IDLE to let it go on.
    toList(UPDATE_IGNORE);
    closeDialog();
    textTwo(1086, 1267);
    notice();
    return 0;
}
int32_t loadgameFailedAnswer(int32_t *, int32_t, int32_t) {
    toList(UPDATE_IDLE);
    return 0;
}

int32_t loadgameAccessingEnter(int32_t *, int32_t) {
    gTask = LSTASK_NONE;
    textOne(8308);
    // Needs the progress dialog of loadgameDoneEnter still open; loadgameAccessingAnswer closes
    // it.
    callCurrentDialog();
    return 80;
}
int32_t loadgameAccessingAnswer(int32_t *, int32_t, int32_t) {
    closeDialog();
    gMode = LSMODE_NONE;
    modeMessage(MSG_LOADED);
    return 0;
}

int32_t loadgamePostAnswer(int32_t *a, int32_t, int32_t) {
    if (value(a) == BTN_2) {
        toList(UPDATE_CHECK);
        return 0;
    }
    setContinuation(LS_LOADGAME);
    return 1;
}

int32_t deletegameEnter(int32_t *, int32_t) {
    setContinuation(LS_DELETEGAMEDONE);
    return pickGame(false);
}

int32_t deletegameDoneEnter(int32_t *, int32_t) {
    textOne(7749);
    progress();
    if (!FEIO_deleteGame(0, currentSlot, answerMachine)) answerNow(R_FAILED);
    return 200;
}
int32_t deletegameDoneAnswer(int32_t *a, int32_t, int32_t) {
    closeDialog();
    // Kept for deletegamePostEnter: failures go on by event 1 as well and are shown there.
    deletegamedoneHack = value(a);
    return 1;
}

int32_t deletegamePostEnter(int32_t *, int32_t) {
    if (deletegamedoneHack == R_OK) textOne(7664);
    else if (deletegamedoneHack == R_FAILED || deletegamedoneHack == R_NOCARD) textTwo(1086, 7720);
    else textOne(7720);
    notice();
    return 0;
}
int32_t deletegamePostAnswer(int32_t *, int32_t, int32_t) {
    // Makes the list machine rebuild without waiting for the card's answer to change.
    toList(UPDATE_DELETED);
    return 0;
}

// ---- the table ----

struct ROW {
    FSMSTEP enter;
    FSMTIMEDSTEP answer;
    // In the rows of kind 2 no dialog or job gives an answer; they go on to their answer function
    // by themselves.
    uint32_t kind;
    // Passed on as the last argument of FSM_addState; the rows with 1 here also list event 22, the
    // interruption.
    uint32_t watch;
    int32_t pairs[2 * FSM_PAIRS + 1];  // event, state, ..., ended by -999
};

// R_FAILED and R_NOCARD share the no-device state, which is also where a check that used up its
// repeats ends.
#define CHECK_PAIRS 1, LS_CHECKOK, -1, LS_NODEVICE, -4, LS_NODEVICE, -6, LS_NOFILE, -7, LS_FILECORRUPT, -8, \
                    LS_PREUNFORMATTED, -11, LS_OTHERMARKET, -9, LS_BROKENCARD, -10, LS_SECTORSIZE, -5, LS_NOSPACE, \
                    -12, LS_WRONGDEVICE, 3, LS_NOSETTINGS

// The place of a row is its state number, so the rows have to follow the order of the LS_ values:
// index 0 is idle and index 22 the interruption. Moving a row would also make the plain numbers in
// the pairs point at other states.
const ROW kRows[LS_STATES] = {
    {idleEnter, idleAnswer, 1, 0, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 25, 25, 28, 28, 31, 31, 34, 34, 40, 40, NONE}},
    // Repeated unhandled results of a check are taken as a failed check.
    {checkEnter, checkAnswer, 2, 0, {CHECK_PAIRS, NONE}},
    {checkPopupEnter, checkPopupAnswer, 2, 0, {CHECK_PAIRS, NONE}},
    {checkEnter, checkLoadingAnswer, 2, 0,
     {1, 23, -1, 4, -4, 4, -6, 24, -7, 24, -8, 24, -11, 24, -9, 24, -10, 24, -5, 24, -12, 24, 3, 24, NONE}},
    {nodeviceEnter, nodeviceAnswer, 1, 0, {0, 0, 1, 1, 2, 1, 3, 31, 4, 28, 5, 34, 22, 1, NONE}},
    {nofileEnter, nofileAnswer, 1, 1, {0, 0, 1, 7, 2, 6, 22, 22, NONE}},
    {nofileDialogEnter, zeroAnswer, 2, 0, {0, 7, NONE}},
    {nofileDoneEnter, nofileDoneAnswer, 3, 0, {0, 0, 1, 8, -4, 8, -1, 8, -9, 8, NONE}},
    {nofileResultEnter, nofileResultAnswer, 1, 0, {0, 0, 1, 23, -1, 0, -4, 0, 10, 1, NONE}},
    {nospaceEnter, nospaceAnswer, 1, 0, {0, 1, 1, 0, 22, 22, 2, 23, NONE}},
    {filecorruptEnter, filecorruptAnswer, 1, 1, {0, 0, 1, 11, 22, 22, 99, 1, NONE}},
    {filecorruptDoneEnter, filecorruptDoneAnswer, 3, 0, {0, 0, 1, 12, -4, 12, -1, 12, -9, 12, NONE}},
    {filecorruptResultEnter, filecorruptResultAnswer, 1, 0, {0, 0, 1, 23, -1, 0, -4, 0, 10, 1, NONE}},
    {preunformattedEnter, yesIsOne, 1, 1, {0, 0, 1, 14, 22, 22, NONE}},
    {unformattedEnter, unformattedAnswer, 1, 1, {0, 0, 1, 17, 2, 16, 3, 1, 22, 22, NONE}},
    {othermarketEnter, othermarketAnswer, 1, 1, {0, 0, 1, 16, 2, 1, 22, 22, NONE}},
    {formatDialogEnter, zeroAnswer, 2, 0, {0, 17, NONE}},
    {formatDoneEnter, formatDoneAnswer, 3, 0, {0, 0, 1, 18, -1, 18, -4, 18, -9, 18, -3, 18, NONE}},
    {formatResultEnter, formatResultAnswer, 1, 1,
     {0, 0, 1, 6, 2, 0, 3, 16, 4, 30, 5, 1, -1, 0, -4, 0, 22, 22, NONE}},
    {brokencardEnter, cancelIsZero, 1, 1, {0, 0, 1, 1, 22, 22, NONE}},
    {sectorsizeEnter, cancelIsOne, 1, 1, {0, 1, 1, 0, 22, 22, NONE}},
    {wrongdeviceEnter, cancelIsZero, 1, 1, {0, 0, 1, 1, 22, 22, NONE}},
    {interruptionEnter, zeroAnswer, 1, 0, {0, 0, NONE}},
    {checkOKEnter, nullptr, 6, 0, {NONE}},
    {nosettingsEnter, zeroAnswer, 1, 0, {0, 0, NONE}},
    {loadsettingsEnter, loadsettingsAnswer, 1, 1, {0, 0, 1, 26, 22, 22, 3, 24, 34, 0, 35, 25, 25, 25, NONE}},
    {loadsettingsDoneEnter, loadsettingsDoneAnswer, 1, 0, {0, 0, 1, 27, -4, 27, NONE}},
    {retryPostEnter, loadsettingsPostAnswer, 1, 0, {0, 0, 1, 25, NONE}},
    {savesettingsEnter, yesIsOne, 1, 1, {0, 30, 1, 1, 22, 22, 10, 0, NONE}},
    {savesettingsDoneEnter, savesettingsDoneAnswer, 3, 0, {0, 30, 1, 30, -4, 30, 11, 28, -7, 30, -1, 30, NONE}},
    {savesettingsPostEnter, savesettingsPostAnswer, 1, 0, {0, 0, 1, 28, NONE}},
    {savegameEnter, savegameAnswer, 1, 1, {0, 0, 1, 1, 22, 22, 2, 0, 3, 23, NONE}},
    {savegameDoneEnter, savegameDoneAnswer, 3, 0, {0, 0, 1, 33, NONE}},
    {savegamePostEnter, savegamePostAnswer, 1, 0, {0, 0, 1, 31, NONE}},
    {loadgameEnter, loadgameAnswer, 1, 1, {0, 0, 1, 1, 22, 22, 35, 35, NONE}},
    {loadgameFailPostEnter, loadgameFailPostAnswer, 1, 0, {0, 23, NONE}},
    // A load that lost the card goes to its failure message (37).
    {loadgameDoneEnter, loadgameDoneAnswer, 3, 0, {0, 0, 1, 4, 20, 38, 37, 37, NONE}},
    {loadgameFailedEnter, loadgameFailedAnswer, 1, 0, {0, 0, NONE}},
    {loadgameAccessingEnter, loadgameAccessingAnswer, 2, 0, {0, 0, NONE}},
    {retryPostEnter, loadgamePostAnswer, 1, 0, {0, 0, 1, 34, NONE}},
    {deletegameEnter, yesIsOne, 1, 1, {0, 0, 1, 1, 22, 22, NONE}},
    {deletegameDoneEnter, deletegameDoneAnswer, 3, 0, {0, 0, 1, 42, NONE}},
    {deletegamePostEnter, deletegamePostAnswer, 1, 0, {0, 0, 2, 2, 10, 1, NONE}},
};

}  // namespace

void buildLoadSave(FSMTABLE *m) {
    for (int32_t id = 0; id < LS_STATES; ++id) {
        const ROW &row = kRows[id];
        int32_t events[FSM_PAIRS + 1], next[FSM_PAIRS + 1];
        int32_t n = 0;
        // The extra element of pairs leaves room for NONE after FSM_PAIRS pairs. A shorter row
        // without NONE would run on into the zeros that fill the array and gain pairs of event 0
        // and state 0.
        for (int32_t k = 0; row.pairs[2 * k] != NONE && n < FSM_PAIRS; ++k, ++n) {
            events[n] = row.pairs[2 * k];
            next[n] = row.pairs[2 * k + 1];
        }
        events[n] = next[n] = NONE;
        FSM_addState(m, id, row.enter, row.answer, row.kind, events, next, row.watch);
    }
}

// The next save is then asked about as a new game and goes into a free slot.
void clearInLoadedGame() { inLoadedGame = 0; }

}  // namespace loadsave

void clearInLoadedGameFlag() { loadsave::clearInLoadedGame(); }
