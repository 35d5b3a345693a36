// The load/save machines' shared parts: their life, the dialog request,
// the task, the deferred answers and the card watch; the states are in
// loadsavestates.cpp and autoload.cpp.
#include "cmn/src/fescrn/feio.h"

#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/loadsaveshared.h"
#include "cmn/src/lang/language.h"
#include "core/mem.h"
#include "core/ustr.h"

namespace loadsave {

// These two are allocated by LOADSAVEFSM_enter, freed by LOADSAVEFSM_leave and null in between, so
// users must test them. gUpdate and gBoot are static and are built by loadsaveInit.
FSMTABLE *gLoadSave = nullptr;
FSMTABLE *gAutoload = nullptr;
FSMTABLE gUpdate;
FSMTABLE gBoot;
int32_t gTask = LSTASK_NONE;
int32_t gMode = LSMODE_NONE;
// The last card result the watch remembers; NONE after a watch restarts. watchCallback compares
// new results with it.
int32_t gTickLastRet = NONE;
// Holds zeros unless the last readDirectory succeeded.
FEIODIRECTORY gDir;

namespace {

// The request the dialog screens read, and the text being composed.
uint16_t dialogText[LOADSAVE_TEXTLEN];
int32_t dialogButtons[3];
uint32_t dialogHilite;
// The text functions build here, and callDialog or callCurrentDialog copies the result to
// dialogText, so composing a new text does not disturb the request being read.
uint16_t composed[LOADSAVE_TEXTLEN];
LOADSAVEOBSERVER observer = nullptr;

void tell(int32_t type) {
    if (!observer) return;
    LOADSAVEDIALOG d;
    // The observer receives a local structure whose text points into dialogText, so it must copy
    // whatever it wants to keep.
    LOADSAVEFSM_getDialogText(&d);
    observer(type, &d);
}

const uint16_t kEmpty[1] = {0};
const uint16_t kNewLine[2] = {'\n', 0};

// Appends src to out (holding len characters) without passing capacity.
void append(uint16_t *out, int32_t &len, const uint16_t *src) {
    // Stops one short of the capacity so that the terminator below fits. A null source adds
    // nothing but still terminates the text.
    for (; src && *src && len < LOADSAVE_TEXTLEN - 1; ++src) out[len++] = *src;
    out[len] = 0;
}

// A text of the language files used as a format: "%s" takes the slot's
// name, "%d", "%i" and "%u" the number, "%%" a percent sign; any other
// conversion is copied as it stands, so no text can make the formatter read
// arguments it was not given.
void format(uint16_t *out, int32_t &len, const uint16_t *fmt, const uint16_t *name, int32_t number) {
    for (; fmt && *fmt && len < LOADSAVE_TEXTLEN - 1; ++fmt) {
        // Plain characters are copied, and so is a percent sign that ends the text, because
        // nothing follows it to examine.
        if (fmt[0] != '%' || !fmt[1]) {
            out[len++] = *fmt;
            continue;
        }
        const uint16_t c = fmt[1];
        if (c == 's') {
            out[len] = 0;
            append(out, len, name);
        } else if (c == 'd' || c == 'i' || c == 'u') {
            uint16_t digits[16];
            static const uint16_t kInt[3] = {'%', 'd', 0};
            USTR_snprintf(digits, 16, kInt, static_cast<int>(number));
            out[len] = 0;
            append(out, len, digits);
        } else if (c == '%') {
            out[len++] = '%';
        } else {
            // For "%2d" this copies the percent sign and the 2, and the d follows as plain text,
            // so widths are not supported.
            out[len++] = '%';
            if (len < LOADSAVE_TEXTLEN - 1) out[len++] = c;
        }
        ++fmt;
    }
    out[len] = 0;
}

// Deferred work: an answer, an event, or a job's result with the step that
// goes before it.
struct OP {
    // flush calls before, if set, with the same value just ahead of delivering it to the machine.
    FSMTABLE *machine;
    int32_t kind;  // 0 answer, 1 event
    int32_t value;
    void (*before)(int32_t);
};
enum { QUEUE = 16 };
OP queue[QUEUE];
int32_t queued = 0;
int32_t depth = 0;  // operations of the machines under way

void push(const OP &op) {
    if (queued >= QUEUE) return;  // a runaway chain: dropped rather than overrun
    queue[queued++] = op;
}

// The card watch (one remembered value for every machine watched).
uint32_t lastStateInterruptionStatus = 0;
int32_t firstResult = 0;
int32_t checkAnswered = 1;
FSMTABLE *watched = nullptr;

// flush uses this to drop work for a machine that is no longer current. The null test comes first
// because the machine pointers compared here may be null themselves.
bool alive(FSMTABLE *m) { return m && (m == gLoadSave || m == gAutoload || m == &gUpdate || m == &gBoot || m == watched); }

bool stateWatched(FSMTABLE *m) {
    // A non-zero extra marks a state whose question is watched. The range test covers a machine
    // with no valid current state.
    return m && m->current >= 0 && m->current < FSM_STATES && m->states[m->current].extra != 0;
}

// Receives each device check. The first result of a watch is normally just remembered as the
// baseline; a later, different result queues LS_INTERRUPTION if the state is still watched. If
// R_OK was remembered and R_NOCARD arrives, the question is interrupted.
void watchCallback(int32_t r) {
    checkAnswered = 1;
    FSMTABLE *m = watched;
    if (!m) return;
    if (firstResult) {
        firstResult = 0;
        const int32_t s = m->current;
        // Questions that deal with a missing card themselves keep it quiet;
        // any other watched question opened without a card is interrupted.
        if (!(r == R_NOCARD && s != LS_LOADSETTINGS && s != LS_SAVESETTINGS && s != LS_SAVEGAME)) {
            // A card marked by deemBroken keeps that mark through the first result.
            if (gTickLastRet != R_BROKEN) gTickLastRet = r;
            return;
        }
    }
    // Once R_NOCARD is remembered, a change is stored without an interruption, so inserting a card
    // does not close a question that was opened without one.
    if (r != gTickLastRet && gTickLastRet != R_NOCARD && stateWatched(m)) {
        eventLater(m, LS_INTERRUPTION);
    } else {
        gTickLastRet = r;
    }
}

}  // namespace

const uint16_t *str(int32_t id) {
    // A missing text becomes an empty one, so callers can read the result without a null test.
    const uint16_t *s = LANGUAGE_getString(id);
    return s ? s : kEmpty;
}

void textOne(int32_t id) {
    int32_t len = 0;
    composed[0] = 0;
    append(composed, len, str(id));
}

void textDev(int32_t id, int32_t number) {
    int32_t len = 0;
    composed[0] = 0;
    format(composed, len, str(id), FEIO_getDeviceName(0), number);
}

void textTwo(int32_t first, int32_t second, bool firstDev) {
    int32_t len = 0;
    composed[0] = 0;
    if (firstDev) format(composed, len, str(first), FEIO_getDeviceName(0), 0);
    else append(composed, len, str(first));
    // The second text is appended as it stands, so conversions in it are not replaced.
    append(composed, len, kNewLine);
    append(composed, len, str(second));
}

void textMore(const char *separator, int32_t id, int32_t number) {
    int32_t len = USTR_length(composed);
    // Continues the text already composed, so another text function must run first. The cast keeps
    // bytes above 127 from being sign-extended.
    for (; separator && *separator && len < LOADSAVE_TEXTLEN - 1; ++separator)
        composed[len++] = static_cast<uint8_t>(*separator);
    composed[len] = 0;
    format(composed, len, str(id), FEIO_getDeviceName(0), number);
}

// The text must be composed beforehand. The whole request is filled in before the observer and the
// mode message, because the dialog reads it through LOADSAVEFSM_getDialogText.
void callDialog(int32_t type, int32_t b1, int32_t b2, int32_t b3, int32_t hilite) {
    static const uint32_t hilites[4] = {0, FE_ID("BTN1"), FE_ID("BTN2"), FE_ID("BTN3")};
    std::memset(dialogText, 0, sizeof dialogText);
    dialogButtons[0] = dialogButtons[1] = dialogButtons[2] = 0;
    dialogHilite = 0;
    std::memcpy(dialogText, composed, sizeof dialogText);
    dialogText[LOADSAVE_TEXTLEN - 1] = 0;
    dialogButtons[0] = b1;
    dialogButtons[1] = b2;
    dialogButtons[2] = b3;
    // A hilite of 2 selects BTN2; 0 or a value outside 0 to 3 selects none.
    dialogHilite = hilite >= 0 && hilite <= 3 ? hilites[hilite] : 0;
    tell(type);
    modeMessage(FEMODE_SCREEN, type);
}

// Replaces the text of the dialog already on screen; the buttons and highlight stay as callDialog
// left them. The observer sees this as type 0.
void callCurrentDialog() {
    std::memcpy(dialogText, composed, sizeof dialogText);
    tell(0);
    if (FESCREENREC *s = FESCREEN_getActiveScreen())
        FESCREEN_sendMessage(s, FE_ID("TEXT"), 601, FE_WORD(dialogText), 0);
}

void closeDialog() { modeMessage(FEMODE_REMOVEDIALOG); }

void closeDialogIfUp() {
    FESCREENREC *s = FESCREEN_getActiveScreen();
    // Without this test the remove message would also go out when the active screen is not a
    // dialog.
    if (s && s->dialog) closeDialog();
}

void modeMessage(int32_t message, int32_t p2) { FEMESSAGE_sendMessage(0, message, nullptr, p2); }

// These three only queue, so code running inside a machine can answer it without re-entering it;
// flush delivers the work later.
void answerLater(FSMTABLE *m, int32_t value) { push(OP{m, 0, value, nullptr}); }
void eventLater(FSMTABLE *m, int32_t event) { push(OP{m, 1, event, nullptr}); }
void resultLater(FSMTABLE *m, int32_t value, void (*before)(int32_t)) { push(OP{m, 0, value, before}); }

void flush() {
    // A nested call leaves the queue to the outermost operation, which flushes after it has
    // finished.
    if (depth) return;
    while (queued > 0) {
        // The entry is copied and removed before it runs, since its handler may push more. The
        // loop delivers those too, in the order they were queued.
        const OP op = queue[0];
        std::memmove(queue, queue + 1, sizeof(OP) * static_cast<size_t>(--queued));
        if (!alive(op.machine)) continue;
        ++depth;
        if (op.before) op.before(op.value);
        if (op.kind == 0) {
            FSM_call(op.machine, op.value);
        } else if (op.value != LS_INTERRUPTION || stateWatched(op.machine)) {
            // An interruption decided while the machine was busy counts only
            // when the question it was meant for is still open.
            FSM_sendEvent(op.machine, op.value);
        }
        --depth;
    }
}

int32_t readDirectory() {
    std::memset(&gDir, 0, sizeof gDir);
    const int32_t r = FEIO_getDirectory(0, &gDir, nullptr);
    // Cleared again on failure so that a partly filled directory is not taken for a valid one.
    if (r != R_OK) std::memset(&gDir, 0, sizeof gDir);
    return r;
}

void deemBroken() {
    gTickLastRet = R_BROKEN;
    readDirectory();
}

// Runs one operation on a machine, then whatever it left to deliver.
template <typename F> void drive(F f) {
    // Work left from earlier is delivered before the new operation starts. While depth is raised,
    // anything f queues waits for the second flush.
    flush();
    ++depth;
    f();
    --depth;
    flush();
}

void driveTimer(FSMTABLE *m) {
    drive([m] { FSM_timer(m); });
}
void driveEvent(FSMTABLE *m, int32_t event) {
    drive([m, event] { FSM_sendEvent(m, event); });
}
void driveCall(FSMTABLE *m, int32_t value) {
    drive([m, value] { FSM_call(m, value); });
}

}  // namespace loadsave

using namespace loadsave;

void loadsaveInit() {
    FSM_init(&gUpdate);
    buildUpdate(&gUpdate);
    FSM_setInitialState(&gUpdate, 0);
    buildBoot(&gBoot);
}

void LOADSAVEFSM_enter() {
    // Entering twice frees the earlier pair first. If either allocation fails, the other is
    // released too, so both machines exist or neither does.
    LOADSAVEFSM_leave();
    gLoadSave = static_cast<FSMTABLE *>(MEM_alloc("loadsave FSM", sizeof(FSMTABLE), 0));
    gAutoload = static_cast<FSMTABLE *>(MEM_alloc("autoload FSM", sizeof(FSMTABLE), 0));
    if (!gLoadSave || !gAutoload) {
        LOADSAVEFSM_leave();
        return;
    }
    FSM_init(gLoadSave);
    buildLoadSave(gLoadSave);
    FSM_setInitialState(gLoadSave, LS_IDLE);
    FSM_init(gAutoload);
    buildAutoload(gAutoload);
    FSM_setInitialState(gAutoload, AL_IDLE);
    gTask = LSTASK_NONE;
    queued = 0;
    lastStateInterruptionStatus = 0;
    checkAnswered = 1;
    watched = nullptr;
}

void LOADSAVEFSM_leave() {
    // Queued work may point at the machines freed below, so it is dropped first, and the watch is
    // detached for the same reason.
    queued = 0;
    if (watched == gLoadSave || watched == gAutoload) watched = nullptr;
    if (gLoadSave) MEM_free(gLoadSave);
    if (gAutoload) MEM_free(gAutoload);
    gLoadSave = gAutoload = nullptr;
}

void loadsaveTick(FSMTABLE *m) {
    if (!m) return;
    const uint32_t flag = stateWatched(m) ? 1u : 0u;
    // A watch restarts when the machine enters or leaves watched states. Moving from one watched
    // state straight to another keeps the flag at 1 and the remembered result with it.
    if (flag != lastStateInterruptionStatus) {
        lastStateInterruptionStatus = flag;
        firstResult = 1;
        gTickLastRet = NONE;
        watched = m;
        // Cleared before the call so that a callback arriving during it is not overwritten. If no
        // check was started, the flag is set back and a later tick can try again.
        checkAnswered = 0;
        if (!FEIO_checkDevice(0, watchCallback)) checkAnswered = 1;
        flush();
        return;
    }
    // At most one check is outstanding: the next starts after the previous has been answered.
    if (flag && checkAnswered) {
        checkAnswered = 0;
        if (!FEIO_checkDevice(0, watchCallback)) checkAnswered = 1;
    }
    flush();
}

void LOADSAVEFSM_tick() {
    if (FEENGINE_isIngame() || !gLoadSave) return;
    // The flush calls inside loadsaveTick do nothing here because depth is raised; drive delivers
    // their work at the end.
    drive([] {
        FSM_timer(gLoadSave);
        loadsaveTick(gLoadSave);
    });
}

void LOADSAVEFSM_tickAutoload() {
    if (!gAutoload) return;
    drive([] { FSM_timer(gAutoload); });
}

FSMTABLE *LOADSAVEFSM_getStateMachine(int32_t n) {
    switch (n) {
    case 0: return gLoadSave;
    case 1: return gAutoload;
    case 2: return &gUpdate;
    default: return nullptr;
    }
}

void LOADSAVEFSM_getDialogText(LOADSAVEDIALOG *request) {
    if (!request) return;
    // Points at the shared buffer, so the text changes with the next callDialog or
    // callCurrentDialog.
    request->text = dialogText;
    request->buttons[0] = dialogButtons[0];
    request->buttons[1] = dialogButtons[1];
    request->buttons[2] = dialogButtons[2];
    request->first = dialogHilite;
}

void LOADSAVEFSM_observeDialogs(LOADSAVEOBSERVER o) { observer = o; }

void LOADSAVEFSM_setTask(int32_t task) { gTask = task; }
int32_t LOADSAVEFSM_getTask() { return gTask; }

int32_t LOADSAVEFSM_getState() {
    return gLoadSave && gLoadSave->current >= 0 ? gLoadSave->current : LS_IDLE;
}

void LOADSAVEFSM_sendEvent(int32_t event) {
    if (!gLoadSave) return;
    drive([event] { FSM_sendEvent(gLoadSave, event); });
}

void LOADSAVEFSM_passAnswer(int32_t task, int32_t message) {
    switch (task) {
    case LSTASK_MACHINE:
        if (gLoadSave) drive([message] { FSM_call(gLoadSave, message); });
        break;
    case LSTASK_DELETEQUESTION:
        if (!gLoadSave) break;
        if (message == 10016) {
            // The machine takes its answer before the mode changes and screen 16 is requested. Any
            // reply other than 10016 sends it event 0 instead.
            drive([] { FSM_call(gLoadSave, 0); });
            FESVLD_setLoadSaveMode(LSMODE_DELETEGAME);
            modeMessage(FEMODE_SCREEN, 16);
        } else {
            drive([] { FSM_sendEvent(gLoadSave, 0); });
        }
        break;
    case LSTASK_BOOT: driveCall(&gBoot, message); break;
    default: break;
    }
}

void LOADSAVEFSM_saveSettings() {
    // A save is started from idle alone, so a conversation under way is not disturbed.
    if (!gLoadSave || LOADSAVEFSM_getState() != LS_IDLE) return;
    FESVLD_setLoadSaveMode(LSMODE_SAVESETTINGS);
    // The callback and the state to follow are set before the event, because sending it runs the
    // machine at once.
    FSM_setCallback1(gLoadSave, FOPTION_cbPostSaveSetting, LS_SAVESETTINGSPOST);
    FSM_setSave(gLoadSave, LS_SAVESETTINGSDONE);
    LOADSAVEFSM_sendEvent(LS_SAVESETTINGS);
}

void FESVLD_setLoadSaveMode(int32_t mode) { gMode = mode; }
int32_t FESVLD_getLoadSaveMode() { return gMode; }
