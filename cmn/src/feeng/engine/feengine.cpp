// The front-end engine frame and pad input; see feengine.h.
#include "cmn/src/feeng/engine/feengine.h"

#include <cstring>

#include "core/calllog.h"
#include "cmn/src/feeng/engine/fenav.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/pauseMenus/pmmode.h"
#include "cmn/src/fescrn/scrinit.h"
#include "cmn/src/fescrn/scrmode.h"
#include "cmn/src/input/inputrec.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmsimple.h"
#include "core/thread.h"

namespace {

// Ticks between the messages of a held direction. Down at tick 0 is followed by up at 80 and down
// at 120; after that up comes 3 ticks after each down and down 7 after each up, so 123, 130, 133,
// 140. PRESS_NEXTDOWN and PRESS_NEXTUP name the message due next, and PRESS_NONE means none is
// due. NAMELEN counts the terminator, so names hold 15 characters.
enum : uint32_t {
    REPEAT_FIRST = 80,
    REPEAT_SECOND = 40,
    REPEAT_UP = 3,
    REPEAT_DOWN = 7,
    PRESS_NONE = 0,
    PRESS_NEXTDOWN = 1,
    PRESS_NEXTUP = 2,
    SOUND_BACK = 4,
    SOUND_FORWARD = 5,
    NAMELEN = 16,
};

// A screen change waiting for the next frame. The name is held as a copy, so the caller's string
// need not outlive the queueing call.
struct GOTOREQ {
    uint8_t kind;
    uint8_t flag;
    char name[NAMELEN];
};

// State of the engine apart from input. FEENGINE_init resets only part of it: ingame in particular
// survives and is read there.
struct {
    float offset[2];
    float dim[2];
    uint32_t quitState;
    uint32_t ingame;
    uint32_t drawing;
    uint32_t lastSpecial;
    char currName[NAMELEN];
    char prevName[NAMELEN];
    uint32_t soundStatus;
    int32_t brandingType;
    int32_t introFlow;
    uint32_t lastController;
    int8_t gotoCount;
    GOTOREQ gotos[FEGOTO_QUEUE];
    int32_t screenChanged;
} eng;

// Input state and the frame clock, wiped as a whole by FEENGINE_initInput. At most one of
// directionHeld and buttonHeld is set by a press, and press and repeatTime then describe that one
// hold.
struct {
    uint32_t now, before, elapsed;
    uint32_t repeatTime;
    uint32_t press;
    uint32_t autoRepeatRate;
    uint32_t directionHeld, buttonHeld;
    uint32_t firstPress;
    uint32_t firstRepeat;
    uint16_t heldDirections, heldButtons;
    // The p2 of each input message: directions in bits 26 to 29, buttons in bits 16 to 25. It
    // keeps its value after the release, which is how the release handling still knows what was
    // pressed.
    uint32_t word;
    INPUTRECORD record;
    uint32_t lastEvent;
    int32_t sequenceCount;
    int32_t wideScreen;
} in;

FEOBJECT consoleRecord;  // p1 of screen messages 31 and 18
uint32_t scratch;         // p1 of the other input messages: carries nothing

// The hidden sequence: button codes (bits 4 to 15 of the record) in order.
const uint16_t hiddenSequence[9] = {0x010, 0x020, 0x010, 0x020, 0x040, 0x080, 0x040, 0x080, 0x200};

// Null becomes an empty name and anything over 15 characters is cut, so dst always ends up
// terminated. memmove allows src to overlap dst.
void copyName(char *dst, const char *src) {
    if (dst == src) return;
    if (!src) src = "";
    size_t n = std::strlen(src);
    if (n > NAMELEN - 1) n = NAMELEN - 1;
    std::memmove(dst, src, n);
    dst[n] = 0;
}

// A computed tick of 0 would read as none.
uint32_t nonZero(uint32_t tick) { return tick ? tick : 1; }
// Wrap-safe: the tick has been reached.
bool reached(uint32_t now, uint32_t tick) { return static_cast<int32_t>(now - tick) >= 0; }

// Looks up the active screen on each call, so if one message changes the screen, the next goes to
// the new one. in.word must be up to date before the call.
void send(int32_t message, uint32_t p1) { FESCREEN_messageProc(FESCREEN_getActiveScreen(), message, p1, in.word); }

// One more match of the hidden sequence, or a restart; true when this
// press completes it.
bool sequenceStep(uint16_t buttons) {
    // Buttons that occur nowhere in the sequence leave the progress alone. That includes the 0
    // passed for a press of directions only.
    bool used = false;
    for (uint16_t code : hiddenSequence) used = used || code == buttons;
    if (!used) return false;
    // A wrong button from the sequence restarts it and is not counted as a first step: 0x010 twice
    // in a row leaves the count at 0, not 1.
    if (hiddenSequence[in.sequenceCount] != buttons) {
        in.sequenceCount = 0;
        return false;
    }
    // Going back to 0 on the ninth match keeps the count a valid index into hiddenSequence.
    if (++in.sequenceCount < 9) return false;
    in.sequenceCount = 0;
    in.wideScreen = !in.wideScreen;
    return true;
}

// An empty slot is never usable, while an id with no object behind it is. In game, IBAC in slot 1
// and FRWD in slot 2 work even when their objects are disabled.
bool usable(const FESCREENREC *screen, int32_t slot) {
    const FEOBJID id = screen->console[slot];
    if (!id) return false;
    const FEOBJECT *o = FEOBJ_findObj(screen, id);
    if (!o || !FEOBJ_isDisabled(o)) return true;
    return eng.ingame && ((slot == 1 && id == FE_ID("IBAC")) || (slot == 2 && id == FE_ID("FRWD")));
}

// Fills in the id before sending, since both messages pass the address of the one shared record.
void consoleAction(const FESCREENREC *screen, int32_t slot) {
    consoleRecord.id = screen->console[slot];
    send(FESMSG_CONSOLE, FE_WORD(&consoleRecord));
    send(FESMSG_CONSOLEACT, FE_WORD(&consoleRecord));
    FEOSND_play(nullptr, SOUND_FORWARD, 0);
}

// The console buttons: 1 when the press was taken as a console action.
int32_t specialButtonPress() {
    const FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (!screen) return 0;
    // The whole button field is compared, so two buttons pressed together match no single-button
    // case and are left to the normal up message.
    const uint32_t key = in.word & 0x03FF0000u;
    switch (key) {
    case FEBTN_FORWARD: {
        // With an object of GRP2 highlighted, forward is not a console action and goes to the
        // screen as an ordinary release.
        const FEOBJECT *hilited = FESCREEN_getHilitedObject();
        if ((hilited && hilited->group == FE_ID("GRP2")) || !usable(screen, FECONSOLE_FORWARD)) return 0;
        // Set before the messages go out, so that their handlers can already read it through
        // FEENGINE_getLastSpecialButton.
        eng.lastSpecial = key;
        if (screen->console[FECONSOLE_FORWARD] == FE_ID("FRWD")) {
            send(FESMSG_FORWARD, FE_WORD(&scratch));
            FEOSND_play(nullptr, SOUND_FORWARD, 0);
        } else {
            consoleAction(screen, FECONSOLE_FORWARD);
        }
        break;
    }
    // Needs no console slot, and neither plays a sound nor changes lastSpecial.
    case FEBTN_SPECIAL: send(FESMSG_SPECIAL, FE_WORD(&scratch)); break;
    case FEBTN_THIRD:
        if (!usable(screen, FECONSOLE_THIRD)) return 0;
        eng.lastSpecial = key;
        consoleAction(screen, FECONSOLE_THIRD);
        break;
    case FEBTN_BACK:
        if (!usable(screen, FECONSOLE_BACK)) return 0;
        eng.lastSpecial = key;
        if (screen->console[FECONSOLE_BACK] == FE_ID("IBAC")) {
            send(FESMSG_BACK, FE_WORD(&scratch));
            FEOSND_play(nullptr, SOUND_BACK, 0);
        } else {
            consoleAction(screen, FECONSOLE_BACK);
        }
        break;
    default: return 0;
    }
    // The caller acts only on PRESS_NEXTUP, so this makes the action happen once per press,
    // however long the button stays down.
    in.press = PRESS_NEXTDOWN;
    return 1;
}

// Works from in.press and in.lastEvent, so both must be updated first. After an up message at tick
// 200 the result is 207, or 240 if it was the first of the hold.
uint32_t nextRepeat() {
    uint32_t step = in.press == PRESS_NEXTUP ? REPEAT_UP : REPEAT_DOWN;
    if (in.firstRepeat) {
        step = REPEAT_SECOND;
        in.firstRepeat = 0;
    }
    return nonZero(in.lastEvent + step);
}

// Picks the pad buttons by the current input mode. It returns a reference because
// FEENGINE_processInput clears bits in the record itself.
uint16_t &recordButtons() {
    return INPUTSYS_message(7, nullptr, 0) == INPUTMODE_GAME ? in.record.pads[0].buttons : in.record.menu.pad.buttons;
}

}  // namespace

// FEENGINE_setIngame must come before this, because the size passed to FETEXMGR_init depends on
// it.
void FEENGINE_init() {
    CALLLOG_add("FEENGINE_init");
    eng.gotoCount = 0;
    eng.currName[0] = eng.prevName[0] = 0;
    eng.lastSpecial = 0;
    FEENGINE_setScreenOffset(0.0f, 0.0f);
    FEENGINE_setScreenDim(640.0f, 480.0f);
    FETEXMGR_init(eng.ingame ? 175 : 450);
    FEOBJ_initModule(32);
    FEOBJ_initObjects();
    FESCREEN_init();
    // Also drops the progress of the hidden sequence and switches the wide screen overlay off.
    FEENGINE_initInput();
    FEENGINE_setQuitState(0);
    eng.drawing = 1;
    OPTIONS_setOptionsIsSaved(OPTIONS_getCurrActiveOptions(), 1);
}

void FEENGINE_initScreens() {
    CALLLOG_add("FEENGINE_initScreens");
    FESCREENINITS_all();
    FEDIALOG_initMessageBox();
}

// Screens, objects and textures go in the reverse of the order in which FEENGINE_init sets them
// up.
void FEENGINE_purge() {
    CALLLOG_add("FEENGINE_purge");
    LTPLIST_purge();
    FESCREEN_purge();
    FEOBJ_purgeModule();
    FETEXMGR_purge();
    purgeTerritoryText();
}

// Queued screen changes run before the input, so a press goes to the new screen. lastSpecial is
// cleared first and thus stays readable until the next frame.
void FEENGINE_process() {
    CALLLOG_add("FEENGINE_process");
    eng.lastSpecial = 0;
    FEENGINE_updateTick();
    FEENGINE_realGotoScreen();
    FEENGINE_processInput();
    FEENGINE_tick();
}

// The unsigned subtraction gives the right elapsed time even when the tick count wraps: from
// 0xFFFFFFFE to 3 is 5.
void FEENGINE_updateTick() {
    in.before = in.now;
    in.now = static_cast<uint32_t>(TIMER_gettick());
    in.elapsed = in.now - in.before;
}

void FEENGINE_realGotoScreen() {
    if (eng.gotoCount <= 0) return;
    // gotoCount is read anew on each pass, so a request queued while a screen is being changed
    // still runs in this loop, space permitting.
    for (int32_t i = 0; i < eng.gotoCount; ++i) {
        const GOTOREQ &r = eng.gotos[i];
        if (r.kind == FEGOTO_SHOW) {
            LTPLIST_purge();
            LTPLIST_init();
            eng.soundStatus = 3;
            // prevName must be taken before currName is overwritten. Showing B from A with flag
            // set leaves A as previous; without flag it is matchsel. Dialogs and removals leave
            // both names alone.
            copyName(eng.prevName, r.flag ? eng.currName : "matchsel");
            copyName(eng.currName, r.name);
            FESCREEN_gotoScreen(r.name, 0);
        } else if (r.kind == FEGOTO_DIALOG) {
            FESCREEN_gotoScreen(r.name, 1);
            FESCREEN_getNavigationTable(nullptr);  // a dialog empties it
        } else {
            FESCREEN_gotoScreen(nullptr, 0);
            // Gets the navigation table for the screen that is active again, since the dialog had
            // emptied it.
            if (FESCREENREC *top = FESCREEN_getActiveScreen()) FESCREEN_getNavigationTable(top);
        }
    }
    eng.gotoCount = 0;
    // Restarts the clock so that the time spent changing screens does not show up as elapsed
    // ticks.
    in.before = in.now = static_cast<uint32_t>(TIMER_gettick());
    in.elapsed = 0;
    in.lastEvent = in.now;
}

// Follows one press at a time, from down message to release. A direction repeats while held; a
// button acts once, on release or when the first delay runs out.
void FEENGINE_processInput() {
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (!screen || (screen->flags & FESCREEN_NOINPUT)) return;
    INPUTSYS_message(4, &in.record, 0);
    // The index is taken only when one of bits 24 to 29 is set, so lastController keeps its value
    // over idle frames.
    if (in.record.header & 0x3F000000u) eng.lastController = (in.record.header >> 16) & 0xFF;
    FESCREEN_setCurrentDevice(2);
    uint16_t &bits = recordButtons();
    const uint16_t d = bits & 0xF;
    const uint16_t b = static_cast<uint16_t>((bits >> 4) & 0xFFF);
    const uint32_t now = in.now;
    if (!in.directionHeld && !in.buttonHeld) {
        if (!d && !b) return;
        // A direction of 1 becomes 0x04000000 and a button of 0x010 becomes 0x00100000. The top
        // two of the twelve button bits start a hold but never reach the word.
        in.word = (in.word & ~(FEBTN_DIRECTIONS | 0x03FF0000u)) | static_cast<uint32_t>(d) << 26 |
                  static_cast<uint32_t>(b & 0x3FF) << 16;
        in.heldDirections = d;
        in.heldButtons = b;
        // Done before sending, so the handlers already see the new overlay state. The press that
        // completes the sequence sends its down message twice.
        const bool twice = sequenceStep(b);
        send(FESMSG_BUTTONDOWN, FE_WORD(&scratch));
        if (twice) send(FESMSG_BUTTONDOWN, FE_WORD(&scratch));
        // Reads the timer again, so time spent in the handlers does not eat into the first repeat
        // delay.
        in.lastEvent = static_cast<uint32_t>(TIMER_gettick());
        // When both arrive together the direction wins, and the button is ignored for as long as
        // that hold lasts.
        if (d)
            in.directionHeld = 1;
        else
            in.buttonHeld = 1;
        in.press = PRESS_NEXTUP;
        in.firstRepeat = 1;
        in.repeatTime = nonZero(in.lastEvent + REPEAT_FIRST);
        return;
    }
    if (in.directionHeld) {
        // Rolling to another direction also ends the hold; the new one starts as a fresh press on
        // a later frame. The up message goes out only if a down is still unanswered.
        if (d != in.heldDirections) {
            if (in.press == PRESS_NEXTUP) send(FESMSG_BUTTONUP, FE_WORD(&scratch));
            in.directionHeld = 0;
            in.press = PRESS_NONE;
        } else if (reached(now, in.repeatTime)) {
            if (in.press == PRESS_NEXTDOWN) {
                send(FESMSG_BUTTONDOWN, FE_WORD(&scratch));
                in.press = PRESS_NEXTUP;
            } else if (in.press == PRESS_NEXTUP) {
                send(FESMSG_BUTTONUP, FE_WORD(&scratch));
                in.press = PRESS_NEXTDOWN;
            }
            // nextRepeat counts from lastEvent, so this has to come first.
            in.lastEvent = now;
            in.repeatTime = nextRepeat();
        }
        return;
    }
    // Console actions get the first say, and the screen sees an up message only if none took the
    // press. A press already handled during the hold ends silently.
    if (!b) {
        if (in.press == PRESS_NEXTUP && !specialButtonPress()) {
            send(FESMSG_BUTTONUP, FE_WORD(&scratch));
            in.press = PRESS_NONE;
        }
        // Held buttons are not compared with the original ones, so changing buttons starts no new
        // press until all are up.
        in.buttonHeld = 0;
    } else if (reached(now, in.repeatTime)) {
        if (in.press == PRESS_NEXTUP && !specialButtonPress()) {
            send(FESMSG_BUTTONUP, FE_WORD(&scratch));
            in.press = PRESS_NEXTDOWN;
        }
        in.lastEvent = now;
        in.repeatTime = nextRepeat();
    }
    // Takes the buttons out of the record once their first frame is over and leaves the
    // directions.
    bits &= 0x000F;
}

void FEENGINE_tick() {
    FEIO_tick();
    FEMESSAGE_sendMessage(0, 10004, nullptr, 0);
    FEOSND_update();
}

// The screen gets the argument as p2 of its draw message. The chyron follows it, and is drawn even
// with no active screen.
void FEENGINE_draw(int32_t argument) {
    CALLLOG_add("FEENGINE_draw(%d)", static_cast<int>(argument));
    RMSIMPLE_draw2DBegin();
    if (FESCREENREC *screen = FESCREEN_getActiveScreen())
        FESCREEN_messageProc(screen, FESMSG_DRAW, 0, static_cast<uint32_t>(argument));
    JUKEBOX_drawChyron();
    RMSIMPLE_draw2DEnd();
}

void FEENGINE_enableBrandingScreen(int32_t type) {
    CALLLOG_add("FEENGINE_enableBrandingScreen(%d)", static_cast<int>(type));
    eng.brandingType = type;
}

void FEENGINE_initIntroFlow() {
    CALLLOG_add("FEENGINE_initIntroFlow");
    eng.introFlow = 1;
}

int32_t FEENGINE_getQuitState() { return static_cast<int32_t>(eng.quitState); }
// Also purges the LTPLIST, whatever the state, so FEENGINE_init does so too.
void FEENGINE_setQuitState(int32_t state) {
    CALLLOG_add("FEENGINE_setQuitState(%d)", static_cast<int>(state));
    eng.quitState = static_cast<uint32_t>(state);
    LTPLIST_purge();
}
int32_t FEENGINE_isIngame() { return static_cast<int32_t>(eng.ingame); }
void FEENGINE_setIngame(int32_t flag) { eng.ingame = static_cast<uint32_t>(flag); }
int32_t FEENGINE_getDrawingState() { return static_cast<int32_t>(eng.drawing); }
void FEENGINE_setDrawingState(int32_t state) { eng.drawing = static_cast<uint32_t>(state); }
void FEENGINE_setSoundStatus(uint32_t status) { eng.soundStatus = status; }
uint32_t FEENGINE_getSoundStatus() { return eng.soundStatus; }
uint32_t FEENGINE_getLastSpecialButton() { return eng.lastSpecial; }

uint32_t FEENGINE_getTick() { return static_cast<uint32_t>(TIMER_gettick()); }
uint32_t FEENGINE_getDeltaTicks() { return in.elapsed; }
uint32_t FEENGINE_getLastEvent() { return in.lastEvent; }
// Makes this frame count as the last event without any input; a repeat time already set does not
// move.
void FEENGINE_fakeEventBodge() { in.lastEvent = in.now; }

int32_t FEENGINE_gotoScreen(const char *name, int32_t flags) {
    CALLLOG_add("FEENGINE_gotoScreen(%s,%d)", name ? name : "", static_cast<int>(flags));
    if (eng.ingame) PMMODE_gotoScreenHack(name);
    return 0;
}

// Does nothing while no previous name is set, as after FEENGINE_init.
void FEENGINE_gotoPrevScreen() {
    if (eng.prevName[0]) FEENGINE_gotoScreen(eng.prevName, 0);
}
// Copies all 16 bytes whatever the name's length, so the buffer must have room for them.
void FEENGINE_getPrevScreen(char *buffer) { std::memcpy(buffer, eng.prevName, NAMELEN); }
void FEENGINE_setPrevScreenName(const char *name) { copyName(eng.prevName, name); }
void FEENGINE_clearPrevScreenName() { eng.prevName[0] = 0; }
void FEENGINE_resetPrevScreenName() { copyName(eng.prevName, "matchsel"); }
// Points at the live buffer, whose text changes when the next queued screen is shown.
const char *FEENGINE_getCurrScreenName() { return eng.currName; }
int32_t FEENGINE_gotoScreenfromFEEngine() { return 0; }

// Returns 1 if queued, to run in the next FEENGINE_realGotoScreen. A full queue, an unknown kind
// or a missing name gives 0 and changes nothing; only FEGOTO_REMOVE may go without a name.
int32_t FEENGINE_queueGotoScreen(int32_t kind, int32_t flag, const char *name) {
    if (eng.gotoCount >= FEGOTO_QUEUE || kind < FEGOTO_SHOW || kind > FEGOTO_REMOVE || (kind != FEGOTO_REMOVE && !name))
        return 0;
    GOTOREQ &r = eng.gotos[eng.gotoCount++];
    r.kind = static_cast<uint8_t>(kind);
    r.flag = static_cast<uint8_t>(flag ? 1 : 0);
    copyName(r.name, name);
    return 1;
}

int32_t FEENGINE_isGotoScreenPending() { return eng.gotoCount > 0; }

void FEENGINE_initInput() {
    std::memset(&in, 0, sizeof in);
    in.autoRepeatRate = 6;
}

// Drops the hold without sending an up message. The clock and the hidden sequence carry on, and a
// button still down counts as a new press.
void FEENGINE_clearInput() {
    in.directionHeld = in.buttonHeld = 0;
    in.press = PRESS_NONE;
    in.heldDirections = in.heldButtons = 0;
    in.word = 0;
    std::memset(&in.record, 0, sizeof in.record);
}

void FEENGINE_resetInputState() { in.directionHeld = in.buttonHeld = 0; }
void FEENGINE_resetAutoRepeat() { in.autoRepeatRate = 6; }
void FEENGINE_setAutoRepeatRate(uint32_t rate) { in.autoRepeatRate = rate; }
uint32_t FEENGINE_getAutoRepeatRate() { return in.autoRepeatRate; }
int32_t FEENGINE_isInputButtonDown() { return static_cast<int32_t>(in.buttonHeld); }
// Gives the buttons only for the frame in which they went down, as FEENGINE_processInput clears
// them from the record on later frames of the hold.
uint32_t FEENGINE_getInputPressedButton() { return in.buttonHeld ? (recordButtons() >> 4) & 0xFFFu : 0; }
int32_t FEENGINE_isButtonDown() { return static_cast<int32_t>(in.firstPress); }
void FEENGINE_resetFirstPress() { in.firstPress = 0; }
// Writes 8 bytes, so position must point to two values.
void FEENGINE_getMouseCoord(uint32_t *position) { std::memcpy(position, &in.record.menu.pointer, 8); }
int32_t FEENGINE_getLastControllerPressed() { return static_cast<int32_t>(eng.lastController); }
void FEENGINE_notifyScreenChangedToInput() { eng.screenChanged = 1; }
int32_t FEENGINE_getSequenceCount() { return in.sequenceCount; }
int32_t FEENGINE_getWideScreenOverlay() { return in.wideScreen; }

void FEENGINE_setScreenOffset(float x, float y) { eng.offset[0] = x, eng.offset[1] = y; }
void FEENGINE_getScreenOffset(float *xy) { xy[0] = eng.offset[0], xy[1] = eng.offset[1]; }
void FEENGINE_setScreenDim(float width, float height) {
    eng.dim[0] = width, eng.dim[1] = height;
    SCREENwidth = static_cast<int32_t>(width);
    SCREENheight = static_cast<int32_t>(height);
}
void FEENGINE_getScreenDim(float *wh) { wh[0] = eng.dim[0], wh[1] = eng.dim[1]; }
