// The replay viewer; see pmreplay.h.
#include "cmn/src/pauseMenus/pmreplay.h"

#include "cmn/src/pauseMenus/pmcamera.h"

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/berep.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmutil.h"
#include "core/intmath.h"
#include "core/pad.h"

namespace {

// Runs the replay screen from its message procedure: set-up fills the shared state rs and starts
// paused at 100 percent, each tick turns buttons and sticks into speeds and a camera scheme, and
// the other messages seek, set a speed or leave. Pad input goes through _activateControl, which
// keeps one bit per control in rs.lastActiveControl, while the on-screen buttons and the slider
// call BEREP_setSpeed directly. Button edges are taken against rs.prevState, so set-up has to run
// before the first tick. The free camera functions at the end share rs and the control bits but
// have their own input path.
enum {
    MSG_ROUTED = 17,
    MSG_SLIDERCHANGED = 22,
    MSG_LISTADD = 1003,
    MSG_LISTRESET = 1005,
    MSG_LISTSELECT = 1011,
    MSG_LISTCURRENT = 1012,
    MSG_LISTSETCURRENT = 1014,
    MSG_SLIDERSET = 1300,
    MSG_SLIDERGET = 1301,
    ANALOGSTEP = 219545,
    ANALOGDIVISOR = 0x600000,
    ANALOGBASE = 9830,
    INTERNALMODE_NOSAVE = 5,
};

// The position in this table is also the scheme number given to CAM_setScheme, so reordering the
// names means reordering the schemes.
const int32_t cameraTexts[PMREPLAY_CAMERAS] = {8651, 8653, 5907, 8652, 7639, 5745, 8974, 7623, 5762, 5765};
// Controls 0 to 5 set a speed; 6 to 9 are held-button and free-camera
// states.
const uint32_t exclusion[PMREPLAY_CONTROLS] = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0, 0, 0x300, 0x300};
// Indexed by control. The zeros for 4 and 5 are place fillers, since _activateControl takes the
// speed of those two from its value argument.
const int32_t speeds[6] = {PMREPLAY_NORMAL, PMREPLAY_SLOW, PMREPLAY_FAST, -PMREPLAY_FAST, 0, 0};

PMREPLAYSTATE rs;

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }

// The pads are merged into one word, so a button pressed on one pad while another pad already
// holds it makes no new edge.
uint32_t padAllButtons() {
    uint32_t all = 0;
    for (int32_t pad = 0; pad < INPUTDEV_MAXDEVICES; ++pad) all |= static_cast<uint32_t>(INPUTDEV_getPadButton(pad));
    return all;
}

// The camera list, when the layout's "CAMS" is a list (it answers for its
// current entry).
FEOBJECT *cameraList(FESCREENREC *screen) {
    FEOBJECT *o = screen ? FEOBJ_findObj(screen, FE_ID("CAMS")) : nullptr;
    return o && o->type == FEOBJTYPE_LISTWIDGET ? o : nullptr;
}

// Rebuilds the list from the current language's strings and selects the running scheme. A scheme
// outside the table, such as 11, selects entry 0, and the next tick applies whatever entry is then
// current. Without a CAMS object rs.nCamera keeps its old value.
void setCameraNames(FESCREENREC *screen) {
    if (!screen || !FEOBJ_findObj(screen, FE_ID("CAMS"))) return;
    PMUTIL_send(screen, "CAMS", MSG_LISTRESET);
    for (int32_t text : cameraTexts) PMUTIL_send(screen, "CAMS", MSG_LISTADD, FE_WORD(LANGUAGE_getString(text)));
    const int32_t scheme = CAM_getScheme();
    rs.nCamera = scheme >= 0 && scheme < PMREPLAY_CAMERAS ? scheme : 0;
    PMUTIL_send(screen, "CAMS", MSG_LISTSELECT, 0, static_cast<uint32_t>(rs.nCamera));
}

void showOnly(FESCREENREC *screen, const char *shown, const char *hidden) {
    PMUTIL_send(screen, shown, FEMSG_SHOW);
    PMUTIL_send(screen, shown, FEMSG_HILITE);
    PMUTIL_send(screen, hidden, FEMSG_HIDE);
}

// In internal mode 5 only the match-over exit state is set; in the other modes the replay is ended
// and the camera updated first. Both ways finish by going to the previous screen.
void leave() {
    if (internalMode() == INTERNALMODE_NOSAVE) {
        BE_setExitState(BEEXIT_MATCHOVER);
    } else {
        BEREP_end();
        PMPAUSG_cameraUpdate(nullptr);
    }
    PMPAUSG_gotoPrevScreen();
}

void onEntry(FESCREENREC *screen) {
    PMPAUSG_setCommonObjects(screen);
    rs.nStartCamera = CAM_getScheme();
    setCameraNames(screen);
    BEREP_setPercentage(100.0f);
    // Matches the position just set, so a slider message that still reports 100 does not seek
    // again.
    rs.lastSliderVal = 100;
    PMUTIL_send(screen, "BAR1", MSG_SLIDERSET, 0, 100);
    PMUTIL_send(screen, "BAR1", FEMSG_ENABLE);
    PMUTIL_send(screen, "BAR1", FEMSG_SHOW);
    PMUTIL_send(screen, "BAR1", FEMSG_HILITE);
    if (internalMode() == INTERNALMODE_NOSAVE || INPUTSYS_message(10, nullptr, 0) != 0) {
        PMUTIL_send(screen, "SAVE", FEMSG_DISABLE);
        PMUTIL_send(screen, "SAVE", FEMSG_HIDE);
    }
    PMUTIL_picture(screen, "BTPT", PMUTIL_swapsButtons() ? "BTPX" : "BTPT");
    PMUTIL_send(screen, "CAMS", FEMSG_SHOW);
    rs.lastActiveControl = 0;
    rs.bShowScreen = 1;
    rs.FreeCamHeading = rs.FreeCamMove = rs.FreeCamPitch = rs.FreeCamFOV = 0.0f;
    BEREP_setSpeed(0);
    // Buttons already down when the screen opens count as held, so they act only after being
    // released and pressed again.
    rs.prevState = padAllButtons();
    PMUTIL_send(screen, "MOZT", FEMSG_HIDE);
}

// Held buttons: released switches the control off, pressed switches it on.
void hold(FESCREENREC *screen, uint32_t bit, uint32_t pressed, uint32_t released, int32_t control) {
    if (released & bit) _activateControl(screen, control, PMREPLAY_OFF, 0);
    else if (pressed & bit) _activateControl(screen, control, PMREPLAY_ON, 0);
}

// Starts from the list's own current entry, so a choice made in the list is not lost. The added
// PMREPLAY_CAMERAS keeps the remainder from going negative: 9 gives (9 + 1 + 10) % 10 = 0, and -1
// gives (-1 + 1 + 10) % 10 = 0.
void nextCamera(FESCREENREC *screen) {
    int32_t current = rs.nCamera;
    if (FEOBJECT *list = cameraList(screen)) current = FEOBJ_sendMessage(list, MSG_LISTCURRENT, 0, 0);
    rs.nCamera = ((current % PMREPLAY_CAMERAS) + 1 + PMREPLAY_CAMERAS) % PMREPLAY_CAMERAS;
    PMUTIL_send(screen, "CAMS", MSG_LISTSETCURRENT, 0, static_cast<uint32_t>(rs.nCamera));
    PMUTIL_send(screen, "CAMS", MSG_LISTSELECT, 0, static_cast<uint32_t>(rs.nCamera));
}

// Reads the pads of types 4 and 5; when several are off centre, the last one in pad order decides.
// A positive value drives control 4 and a negative one control 5.
void analog(FESCREENREC *screen) {
    int32_t value = 0;
    for (int32_t pad = 0; pad < INPUTDEV_MAXDEVICES; ++pad) {
        if (!INPUTDEV_isDeviceActive(pad)) continue;
        const int32_t type = PAD_getpadtype(pad);
        if (type != 4 && type != 5) continue;
        const int32_t speed = PMREPLAY_analogSpeed(_padGetFFRewind(pad));
        if (speed) value = speed;
    }
    if (value == 0) {
        // Switching off a control that is not on does nothing, so a centred stick leaves speeds
        // set by buttons alone. If the stick was in use, playback stops and does not resume the
        // speed it replaced.
        _activateControl(screen, 4, PMREPLAY_OFF, 0);
        _activateControl(screen, 5, PMREPLAY_OFF, 0);
    } else {
        // Sent again on every tick with the stick off centre, because PMREPLAY_ON on an active
        // control sets its speed anew and so follows the stick.
        _activateControl(screen, value < 0 ? 5 : 4, PMREPLAY_ON, value);
    }
}

void onTick(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    int32_t hide[2] = {0, 0};
    EVENTMGR_sendEvent(EV_POPUP_HIDE, hide);
    // The bar follows playback only while it moves; when stopped, it stays where the user put it.
    if (BEREP_getSpeed() != 0) {
        rs.lastSliderVal = static_cast<int32_t>(BEREP_getPercentage());
        PMUTIL_send(screen, "BAR1", MSG_SLIDERSET, 0, static_cast<uint32_t>(rs.lastSliderVal));
    }
    const uint32_t now = padAllButtons();
    // A bit cannot be in both words: pressed needs it down now, released needs it up now.
    const uint32_t pressed = now & ~rs.prevState, released = rs.prevState & ~now;
    const bool swap = PMUTIL_swapsButtons() != 0;
    // Bits 1 and 4 trade places for the languages that swap buttons, in step with the picture
    // chosen at set-up.
    const uint32_t holdBit = swap ? 4 : 1, playBit = swap ? 1 : 4;
    // 0x10 holds fast rewind (control 3) and 0x20 fast forward (control 2); releasing either stops
    // playback.
    hold(screen, 0x10, pressed, released, 3);
    hold(screen, 0x20, pressed, released, 2);
    hold(screen, holdBit, pressed, released, 7);
    if (pressed & playBit) _activateControl(screen, 0, PMREPLAY_TOGGLE, 0);
    // Controls 6 and 7 have no speed and only keep their bit. Button 8 also steps the camera
    // further down, on the press alone.
    hold(screen, 8, pressed, released, 6);
    if (pressed & 0x200) {
        if (rs.bShowScreen) FEOBJ_hideAll(screen);
        else FEOBJ_showAll(screen);
        rs.bShowScreen = !rs.bShowScreen;
        // FEOBJ_showAll covers the whole screen, so MOZT, hidden since set-up, has to be hidden
        // again.
        if (rs.bShowScreen) PMUTIL_send(screen, "MOZT", FEMSG_HIDE);
    }
    if (pressed & 2) _activateControl(screen, 1, PMREPLAY_TOGGLE, 0);
    if (pressed & 8) nextCamera(screen);
    // Runs after the buttons, so a stick off centre overrides a speed that a button set in the
    // same tick.
    analog(screen);
    if (FEOBJECT *list = cameraList(screen)) {
        // The list can have moved on its own input, so its answer replaces rs.nCamera unless it is
        // out of range.
        const int32_t current = FEOBJ_sendMessage(list, MSG_LISTCURRENT, 0, 0);
        if (current >= 0 && current < PMREPLAY_CAMERAS) rs.nCamera = current;
    }
    if (rs.nCamera != CAM_getScheme()) CAM_setScheme(rs.nCamera);
    CAM_update(0.0f);
    rs.prevState = now;
    FESCREEN_defMessageProc(screen, FESMSG_TICK, p1, p2);
    if (rs.bShowScreen) PMUTIL_send(screen, "MOZT", FEMSG_HIDE);
    PMPAUSG_checkControllers();
}

void onButton(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    // With p2 at 1 playback stops unless it runs at exactly normal speed: after FSFO's 0x40000 it
    // goes to 0, while the 0x10000 set by PLAY carries on.
    if (p2 == 1) {
        if (BEREP_getSpeed() != PMREPLAY_NORMAL) BEREP_setSpeed(0);
        return;
    }
    const FEOBJECT *object = FE_PTR<FEOBJECT>(p1);
    if (!object) return;
    switch (object->id) {
    case FE_ID("FSFO"): BEREP_setSpeed(PMREPLAY_FAST); break;
    case FE_ID("FRFO"): BEREP_setSpeed(PMREPLAY_SLOW); break;
    case FE_ID("FRRE"): BEREP_setSpeed(-PMREPLAY_SLOW); break;
    case FE_ID("REWD"): BEREP_setSpeed(-PMREPLAY_FAST); break;
    case FE_ID("PLAY"):
        BEREP_setSpeed(PMREPLAY_NORMAL);
        showOnly(screen, "PAUS", "PLAY");
        break;
    case FE_ID("PAUS"):
        BEREP_setSpeed(0);
        showOnly(screen, "PLAY", "PAUS");
        break;
    default: break;
    }
}

void onSlider(FESCREENREC *screen, uint32_t p1) {
    const FEOBJECT *object = FE_PTR<FEOBJECT>(p1);
    if (!object || object->id != FE_ID("BAR1")) return;
    // Any change message from the bar pauses playback, even when the value turns out to be the
    // same and no seek follows.
    BEREP_setSpeed(0);
    int32_t value = PMUTIL_send(screen, "BAR1", MSG_SLIDERGET);
    value = value < 0 ? 0 : value > 100 ? 100 : value;
    if (value == rs.lastSliderVal) return;
    rs.lastSliderVal = value;
    BEREP_setPercentage(static_cast<float>(value));
}

}  // namespace

void PMREPLAY_init() { FESCREEN_registerScreenMsgProc(99, 0, PMCAMERA_messageProc); }

// The dead zone is taken off before scaling, so speed starts near ANALOGBASE at its edge: 32 gives
// 0, and 33 gives one scaled step plus ANALOGBASE. Readings from -127 to 128 keep the product
// within 96 * 219545 = 21076320, which fits int32_t.
int32_t PMREPLAY_analogSpeed(int32_t r) {
    if (r > PMREPLAY_DEADZONE) return fixeddiv((r - PMREPLAY_DEADZONE) * ANALOGSTEP, ANALOGDIVISOR) + ANALOGBASE;
    if (r < -PMREPLAY_DEADZONE) return fixeddiv((r + PMREPLAY_DEADZONE) * ANALOGSTEP, ANALOGDIVISOR) - ANALOGBASE;
    return 0;
}

int32_t _padGetFFRewind(int32_t pad) { return INPUTDEV_getPadAnalogButton(pad, 0) - 127; }

// For a control that is on, toggle and off both switch it off; for one that is off, toggle and on
// both switch it on. Toggling control 1 twice first sets bit 0x02 and speed 0x4000, then clears
// the bit and sets speed 0.
void _activateControl(FESCREENREC *, int32_t control, int32_t mode, int32_t value) {
    // Has to come before the range check, which would reject -1.
    if (control == -1) {
        rs.lastActiveControl = 0;
        BEREP_setSpeed(0);
        return;
    }
    if (control < 0 || control >= PMREPLAY_CONTROLS) return;
    const uint32_t bit = 1u << control;
    if ((rs.lastActiveControl & bit) && mode != PMREPLAY_ON) {
        rs.lastActiveControl &= ~bit;
        if (control <= 5) BEREP_setSpeed(0);
        return;
    }
    if (mode == PMREPLAY_OFF) return;
    // A speed control clears all six speed bits before setting its own: with 0x01 on, control 2
    // leaves 0x04. Controls 8 and 9 clear each other, and 6 and 7 clear nothing.
    rs.lastActiveControl &= ~exclusion[control];
    rs.lastActiveControl |= bit;
    if (control <= 5) BEREP_setSpeed(control >= 4 ? value : speeds[control]);
}

int32_t _padFreecamX(int32_t pad) { return INPUTDEV_getPadAnalogButton(pad, 2); }
int32_t _padFreecamY(int32_t pad) { return INPUTDEV_getPadAnalogButton(pad, 3); }
int32_t _padFreecamZ(int32_t pad) { return INPUTDEV_getPadAnalogButton(pad, 1); }

namespace {
// A stick axis from its middle, 0 inside the dead zone.
float freecamAxis(int32_t value) {
    const int32_t a = value - 127;
    // The dead zone is not subtracted, so the result jumps at its edge: 176 is 49 from the middle
    // and gives 0, while 177 gives 50.
    return a > -PMREPLAY_FREECAMDEAD && a < PMREPLAY_FREECAMDEAD ? 0.0f : static_cast<float>(a);
}
}  // namespace

// Adds to delta, so the caller has to zero it first and several pads sum up. An axis value of 80
// turns by exactly one step.
void PMREPLAY_freecamSticks(int32_t x, int32_t y, int32_t z, float delta[3]) {
    delta[0] += freecamAxis(x) * PMREPLAY_FREECAMSTEP / 80.0f;
    delta[1] += freecamAxis(y) * PMREPLAY_FREECAMSTEP / 80.0f;
    delta[2] += freecamAxis(z) * PMREPLAY_FREECAMSTEP / 100.0f;
}

void PMREPLAY_freecamButtons(int32_t dpad, uint32_t buttons, float delta[3]) {
    if (dpad & PADDIR_RIGHT) delta[0] += PMREPLAY_FREECAMSTEP;
    if (dpad & PADDIR_LEFT) delta[0] -= PMREPLAY_FREECAMSTEP;
    if (dpad & PADDIR_UP) delta[1] += PMREPLAY_FREECAMSTEP;
    if (dpad & PADDIR_DOWN) delta[1] -= PMREPLAY_FREECAMSTEP;
    if (buttons & 0x80) delta[2] -= 2.0f * PMREPLAY_FREECAMSTEP;
    if (buttons & 0x40) delta[2] += 2.0f * PMREPLAY_FREECAMSTEP;
}

void _freecam(FESCREENREC *screen, uint32_t buttons) {
    float delta[3] = {0.0f, 0.0f, 0.0f};  // heading, pitch, movement
    for (int32_t pad = 0; pad < INPUTDEV_MAXDEVICES; ++pad) {
        if (!INPUTDEV_isDeviceActive(pad)) continue;
        const int32_t type = PAD_getpadtype(pad);
        if (type == 4 || type == 5) PMREPLAY_freecamSticks(_padFreecamX(pad), _padFreecamY(pad), _padFreecamZ(pad), delta);
        // The button word is left at 0 here and applied once after the loop; otherwise its
        // movement would be multiplied by the number of active pads.
        PMREPLAY_freecamButtons(INPUTDEV_getPadDpadDirection(pad), 0, delta);
    }
    PMREPLAY_freecamButtons(0, buttons, delta);
    if (delta[2] > 0.0f) {
        _activateControl(screen, 8, PMREPLAY_ON, 0);
    } else if (delta[2] < 0.0f) {
        _activateControl(screen, 9, PMREPLAY_ON, 0);
    } else {
        _activateControl(screen, 8, PMREPLAY_OFF, 0);
        _activateControl(screen, 9, PMREPLAY_OFF, 0);
    }
    // The accumulators keep the fractions that the casts below drop: one step adds 182.04445 here
    // but moves the camera by 182.
    rs.FreeCamHeading += delta[0];
    rs.FreeCamPitch += delta[1];
    rs.FreeCamMove += delta[2];
    if (CAM_getScheme() != PMREPLAY_FREECAMSCHEME) CAM_setScheme(PMREPLAY_FREECAMSCHEME);
    CAMX_moveFree(static_cast<int32_t>(delta[0]), static_cast<int32_t>(delta[1]), static_cast<int32_t>(delta[2]));
}

const PMREPLAYSTATE *PMREPLAY_state() { return &rs; }

int32_t PMREPLAY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: onEntry(screen); break;
    // onTick has already passed the tick to the default procedure, so falling through would
    // process it twice.
    case FESMSG_TICK: onTick(screen, p1, p2); return 1;
    case FESMSG_CONSOLEACT: onButton(screen, p1, p2); return 1;
    case MSG_SLIDERCHANGED: onSlider(screen, p1); return 1;
    case MSG_ROUTED:
        if (!PMUTIL_fromMenuOwner()) return 1;
        if (p2 == 1) {
            FEOSND_play(nullptr, 5, 2);
            leave();
            return 1;
        }
        // The names are set again after these values and after any other p2 except 1, which leaves
        // the screen.
        if (p2 >= 14 && p2 <= 21) SYSINPUT_processLocalHotkey();
        setCameraNames(screen);
        return 1;
    case FESMSG_BACK: leave(); return 1;
    case FESMSG_CONSOLE: {
        const FEOBJECT *object = FE_PTR<FEOBJECT>(p1);
        if (object && object->id == FE_ID("CABI")) leave();
        else if (object && object->id == FE_ID("SAVE")) BE_gotoMenu(15, BEMENU_isHotkeyScreen());
        return 1;
    }
    case FESMSG_REMOVING:
        rs.lastSliderVal = 0;
        // The camera returns to the scheme in the active options, whatever was chosen while
        // viewing.
        CAM_setScheme(OPTIONS_getCamera(OPTIONS_getCurrActiveOptions()));
        break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
