// The autoload machine: when the main menu asks (event 1) it checks the
// card and loads whatever settings and team-management data it holds,
// telling the user in one progress dialog.
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/fescrn/loadsaveshared.h"

namespace loadsave {

namespace {

// Runs the automatic load as a state machine whose rows pair an enter step with an answer step.
// Event 1 leaves the idle state for the card check, then the directory is read, the data is
// loaded, and a success or failure dialog leads back to idle. holding sets settingssaved and
// TMsaved, which later states use to choose their texts. The states after the check share one
// dialog, which is closed on the way back to idle.
int32_t settingssaved = 0;
int32_t TMsaved = 0;
int32_t checksInARow = 0;  // unhandled check results in a row

FSMTABLE *A() { return gAutoload; }
int32_t value(const int32_t *p) { return p ? *p : NONE; }

void answerAutoload(int32_t r) { resultLater(gAutoload, r, nullptr); }

int32_t idleEnter(int32_t *, int32_t) { return 0; }
int32_t idleAnswer(int32_t *, int32_t, int32_t) { return 0; }

int32_t check1Enter(int32_t *, int32_t) {
    // When the check returns 0, a failure is posted in its place so that the state still gets an
    // answer.
    if (!FEIO_checkDevice(0, answerAutoload)) answerLater(A(), R_FAILED);
    return 0;
}
// A result no pair lists checks again, at most RETRIES times in a row; then
// the machine gives up quietly (nothing was shown yet).
int32_t check1Answer(int32_t *a, int32_t, int32_t) {
    const int32_t r = value(a);
    // These results mirror the events of this state's row in kRows; a new event there must be
    // added here too, or it counts as a retry.
    const bool handled = r == R_OK || r == 0 || r == R_FAILED || r == R_NOCARD || (r <= R_NOFILE && r >= -12);
    if (handled) {
        checksInARow = 0;
        return r;
    }
    if (++checksInARow >= RETRIES) {
        checksInARow = 0;
        return 0;
    }
    return r;
}

// What the card holds: 0 nothing to load, 1 something, 2 unreadable.
int32_t holding() {
    if (readDirectory() != R_OK) return 2;
    settingssaved = gDir.settingsPresent || gDir.unlockablesPresent ? 1 : 0;
    TMsaved = gDir.tmPresent ? 1 : 0;
    return settingssaved || TMsaved ? 1 : 0;
}

int32_t check2Enter(int32_t *, int32_t) {
    textDev(7676);
    callDialog(41, 0, 0, 0, 0);
    gTask = LSTASK_NONE;
    // The card is read on entry and the outcome stored for check2Answer to pick up.
    FSM_saveResult(A(), holding());
    return 40;
}
int32_t check2Answer(int32_t *a, int32_t, int32_t) {
    const int32_t r = value(a);
    A()->result = NONE;
    if (r == 1 || r == 2) return r;
    // Closed only when there is nothing to load; states 3 and 6 reuse the open dialog.
    closeDialog();
    return 0;
}

int32_t accessEnter(int32_t *, int32_t) {
    textDev(7676);
    callCurrentDialog();
    gTask = LSTASK_NONE;
    // Read again, so the flags follow what the card holds now and not what the previous state saw.
    const int32_t h = holding();
    FSM_saveResult(A(), h);
    return h == 2 ? 80 : 40;
}
int32_t accessAnswer(int32_t *a, int32_t, int32_t) {
    const int32_t r = value(a);
    A()->result = NONE;
    if (r == 1 || r == 2) return r;
    closeDialog();
    return 0;
}

int32_t loadEnter(int32_t *, int32_t) {
    gTask = LSTASK_NONE;
    textOne(settingssaved && TMsaved ? 8025 : TMsaved ? 8909 : 8910);
    callCurrentDialog();
    return 80;
}
int32_t loadAnswer(int32_t *, int32_t, int32_t) {
    if (readDirectory() != R_OK) return 3;
    // Team-management data goes first, and its failure skips the settings. A settings failure
    // gives 2 after that data has already been loaded.
    if (gDir.tmPresent && FEIO_loadTM(0, nullptr) != R_OK) return 3;
    if (gDir.settingsPresent || gDir.unlockablesPresent) return FEIO_loadSettings(0, nullptr) == R_OK ? 1 : 2;
    return 1;
}

int32_t successEnter(int32_t *, int32_t) {
    gTask = LSTASK_NONE;
    textOne(8218);
    if (settingssaved && TMsaved) textOne(8911);
    else if (TMsaved) textOne(8898);
    callCurrentDialog();
    return 75;
}
int32_t successAnswer(int32_t *, int32_t, int32_t) {
    closeDialog();
    // Sent only after a successful load; the failure states just close the dialog.
    modeMessage(FEMODE_REFRESH, 6);
    return 0;
}

int32_t failEnter(int32_t *, int32_t) {
    gTask = LSTASK_NONE;
    textTwo(1086, 1267);
    callCurrentDialog();
    return 75;
}
int32_t failAnswer(int32_t *, int32_t, int32_t) {
    closeDialog();
    return 0;
}

// events and next run in parallel and both end with NONE, hence the extra element. In the loading
// row event 3 stands at index 3, so it leads to state 7.
struct ROW {
    FSMSTEP enter;
    FSMTIMEDSTEP answer;
    uint32_t kind;
    int32_t events[FSM_PAIRS + 1];
    int32_t next[FSM_PAIRS + 1];
};

// The position of a row is its state number, so the order matters and next refers to it.
const ROW kRows[AL_STATES] = {
    {idleEnter, idleAnswer, 1, {0, 1, NONE}, {0, 1, NONE}},
    {check1Enter, check1Answer, 1, {1, 0, -1, -4, -6, -7, -8, -9, -10, -11, -12, NONE}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NONE}},
    {check2Enter, check2Answer, 2, {0, 1, 2, NONE}, {0, 3, 6, NONE}},
    {accessEnter, accessAnswer, 2, {0, 1, 2, NONE}, {0, 4, 6, NONE}},
    {loadEnter, loadAnswer, 2, {0, 1, 2, 3, NONE}, {0, 5, 6, 7, NONE}},
    {successEnter, successAnswer, 2, {0, NONE}, {0, NONE}},
    {failEnter, failAnswer, 2, {0, NONE}, {0, NONE}},
    {failEnter, failAnswer, 2, {0, NONE}, {0, NONE}},
};

}  // namespace

void buildAutoload(FSMTABLE *m) {
    for (int32_t id = 0; id < AL_STATES; ++id) {
        const ROW &r = kRows[id];
        FSM_addState(m, id, r.enter, r.answer, r.kind, r.events, r.next, 0);
    }
}

}  // namespace loadsave
