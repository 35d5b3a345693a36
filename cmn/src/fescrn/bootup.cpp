// The boot screen and its card check (see bootup.h).  The dialogs are the
// load/save dialogs; their answers come back through task 4.
#include "cmn/src/fescrn/bootup.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/loadsaveshared.h"
#include "cmn/src/util/vartext.h"

using namespace loadsave;

namespace {

// Checks the memory card at boot and decides whether the front end may move on. BOOTUP_messageProc
// builds the machine and starts it with event 1 when the screen gets its mode specifics, then
// drives its timer and dialog answers on each tick. The check leads either straight to BOOT_OK,
// which sends the forward message, or to a dialog whose buttons choose between checking again and
// going on.
enum : int32_t { BTN_2 = 10017, BTN_1 = 10016, COUNTDOWN = 20, INTERRUPTED = 22 };

int32_t value(const int32_t *p) { return p ? *p : NONE; }

// A failed size query gives 0, so the dialog text shows 0 as the room needed.
int32_t roomNeeded() {
    int32_t clusters = 0;
    return FEIO_getSaveDataSize(0, &clusters) == R_OK ? clusters : 0;
}

// Entering does no work; the check itself is made in checkAnswer.
int32_t checkEnter(int32_t *, int32_t) { return COUNTDOWN; }
// A card without the save directory lets the game go on only when a save
// would fit.  A check the card layer refuses (no card service in this run)
// cannot change by waiting: the game goes on.
int32_t checkAnswer(int32_t *, int32_t, int32_t) {
    int32_t r = FEIO_checkDevice(0, nullptr);
    if (r == 0) return R_OK;
    if (r == R_NOFILE) {
        // Starts as 1 so that a failed space query does not block the boot; only a successful
        // query that reports no room turns the result into R_FULL.
        int32_t room = 1;
        if (FEIO_checkFreeSpace(0, &room, nullptr) == R_OK && !room) r = R_FULL;
    }
    return r;
}

int32_t nospaceEnter(int32_t *, int32_t) {
    gTask = LSTASK_BOOT;
    textDev(1257, roomNeeded());
    textMore(" ", 1248);
    textMore(" ", 1249);
    callDialog(42, 0, 6444, 1116, 3);
    return 0;
}
int32_t nodeviceEnter(int32_t *, int32_t) {
    gTask = LSTASK_BOOT;
    textDev(1256);
    textMore("\n", 1247, roomNeeded());
    textMore("  ", 1248);
    textMore("  ", 1249);
    // The labels 1116 and 6444 stand the other way round than in nospaceEnter, and buildBoot swaps
    // the targets of 0 and 1 to match. Change both together.
    callDialog(42, 0, 1116, 6444, 2);
    return 0;
}
int32_t buttonTwoIsOne(int32_t *a, int32_t, int32_t) { return value(a) == BTN_2 ? 1 : 0; }

int32_t interruptionEnter(int32_t *, int32_t) {
    // This state can be reached from the no-space dialog, so that one is closed before the new one
    // is called.
    closeDialogIfUp();
    gTask = LSTASK_BOOT;
    textDev(1256);
    callDialog(41, 1116, 1104, 0, 1);
    return 0;
}
// Here button one gives 0, which checks the card again, and other answers give 1, which goes on.
int32_t interruptionAnswer(int32_t *a, int32_t, int32_t) { return value(a) == BTN_1 ? 0 : 1; }

int32_t okEnter(int32_t *, int32_t) {
    modeMessage(FEMODE_FORWARD);
    return 0;
}

void hide(FESCREENREC *screen, const char (&a)[5], const char (&b)[5]) {
    FESCREEN_sendMessage(screen, FE_ID(a), FEMSG_HIDE, 0, 0);
    FESCREEN_sendMessage(screen, FE_ID(b), FEMSG_HIDE, 0, 0);
}

}  // namespace

namespace loadsave {

// The lists are pairs of a result and the state it leads to. Only a missing or failed device and a
// full card stop at a dialog; damaged, unformatted or badly formatted cards go on to BOOT_OK.
void buildBoot(FSMTABLE *m) {
    FSM_init(m);
    addState(m, BOOT_IDLE, nullptr, nullptr, FSM_STOP, {0, 0, 1, 1});
    addState(m, BOOT_CHECKDEVICE, checkEnter, checkAnswer, FSM_WAIT,
             {R_OK, BOOT_OK, R_FAILED, BOOT_NODEVICE, R_NOCARD, BOOT_NODEVICE, R_FULL, BOOT_NOSPACE, R_BADFORMAT,
              BOOT_OK, R_NOFILE, BOOT_OK, R_DAMAGED, BOOT_OK, R_UNFORMATTED, BOOT_OK});
    addState(m, BOOT_NOSPACE, nospaceEnter, buttonTwoIsOne, FSM_STOP,
             {0, BOOT_CHECKDEVICE, 1, BOOT_OK, INTERRUPTED, BOOT_INTERRUPTION});
    addState(m, BOOT_NODEVICE, nodeviceEnter, buttonTwoIsOne, FSM_STOP, {0, BOOT_OK, 1, BOOT_CHECKDEVICE});
    addState(m, BOOT_INTERRUPTION, interruptionEnter, interruptionAnswer, FSM_STOP,
             {0, BOOT_CHECKDEVICE, 1, BOOT_OK});
    // Falls back to idle after the forward message, so a later event 1 can start the check again.
    addState(m, BOOT_OK, okEnter, nullptr, FSM_GOTO, {0, BOOT_IDLE});
    FSM_setInitialState(m, BOOT_IDLE);
}

}  // namespace loadsave

void BOOTUP_setRegion(FESCREENREC *screen) {
    // A checked, lowered copy: the configuration keeps its own text.
    char region[VARTEXT_CODEBYTES];
    // Without a region code neither pair of objects is hidden.
    if (VARTEXT_getCode("REGION", region)) {
        if (!std::strcmp(region, "na") || !std::strcmp(region, "ja") || !std::strcmp(region, "ko"))
            hide(screen, "FOO0", "FOO1");
        else
            hide(screen, "SOC0", "SOC1");
    }
    // Rebuilding puts the machine back into BOOT_IDLE each time the screen is set up.
    buildBoot(&gBoot);
}

void BOOTUP_tick(FESCREENREC *) {}

int32_t BOOTUP_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        BOOTUP_setRegion(screen);
        FER_setTextureFilter(0);
        FERES_audioFunc(1);
        // Has to follow BOOTUP_setRegion, which builds the table; in BOOT_IDLE event 1 leads to
        // BOOT_CHECKDEVICE.
        driveEvent(&gBoot, 1);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        return 1;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    if (message == FESMSG_TICK) {
        driveTimer(&gBoot);
        loadsaveTick(&gBoot);
        BOOTUP_tick(screen);
    }
    return 1;
}

FSMTABLE *BOOTUPFSM_getStateMachine() { return &gBoot; }

void BOOTUP_init() { FESCREEN_registerScreenMsgProc(BOOTUP_SCREEN, 0, BOOTUP_messageProc); }
