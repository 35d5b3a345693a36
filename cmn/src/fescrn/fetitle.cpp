// The legal and title screens (see fetitle.h).
#include "cmn/src/fescrn/fetitle.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/fetopmenu.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/fescrn/scrinit.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"
#include "core/calllog.h"
#include "core/thread.h"

namespace {

// Runs the still screens as message procedures: the set-up message FESMSG_MODESPECIFICS resets a
// screen's state, and later ticks compare the core timer with it. Both legal procedures go through
// legalDefault and share one state block, so each showing has to begin with the set-up message.
// The title keeps a block of its own, filled by titleInit and advanced by titleTick, whose locks
// decide whether FETITLE_messageProc accepts a button. The screens are left by a forward message
// to the mode or, from an idle title, through the attract start.
uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }
// The unsigned difference stays right when the tick count wraps: since 0xFFFFFFF0 and now 0x10
// give 32.
int32_t elapsed(uint32_t since) { return static_cast<int32_t>(now() - since); }

void send(FESCREENREC *screen, const char (&id)[5], int32_t message, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, FE_ID(id), message, 0, p2);
}

// ---- legal screens ----

struct {
    // A deadline rather than a start time: set-up stores now plus FELEGAL_DELAY.
    uint32_t sTimer;
    int32_t bFrameDrawn;
    int32_t legalScreenType;  // 0 legal, 1 branding
    int32_t sLeaving;
} legal;

int32_t legalDefault(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        FERES_audioFunc(1);
        FEENGINE_setSoundStatus(0);
        legal.sLeaving = 0;
        legal.sTimer = now() + FELEGAL_DELAY;
        legal.bFrameDrawn = 0;
        FER_setTextureFilter(1);
        break;
    case FESMSG_REMOVING: FEENGINE_setSoundStatus(3); break;
    case FESMSG_DRAW:
        // Stops counting at 30, so a screen left standing cannot overflow the count.
        if (legal.bFrameDrawn < FELEGAL_FRAMES) ++legal.bFrameDrawn;
        break;
    case FESMSG_BUTTONDOWN: return 1;
    case FESMSG_TICK:
        FESCREEN_defMessageProc(screen, message, p1, p2);
        // The signed difference keeps the test right across a timer wrap. It is strict: set up at
        // tick 1000, the deadline is 1002 and the screen leaves at 1003.
        if (!legal.sLeaving && static_cast<int32_t>(now() - legal.sTimer) > 0) {
            // Set before the load and the forward message, so that ticks arriving while the screen
            // still shows start neither a second time.
            legal.sLeaving = 1;
            // The match data loads behind the first legal screen; tests of
            // the menus alone leave it out through the call log's result.
            if (!FEENGINE_isIngame() && CALLLOG_result("FEMODE_introLegalScreen", 1))
                SKU_doLegalScreenLoading(FELEGAL_LOADTICKS);
            FELEGAL_gotoNextScreen();
        }
        return 1;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

// ---- title ----

struct {
    int32_t secondTitle;
    int32_t lockScreen;
    int32_t waitButUp;
    // Counts tick messages, unlike entry and blinkTick, which hold timer values.
    int32_t skipTicks;
    uint32_t entry;
    uint32_t blinkTick;
    int32_t blinkOn;
    int32_t attractStarted;
} title;

void titleInit(FESCREENREC *screen) {
    title.waitButUp = FEENGINE_isInputButtonDown();
    title.skipTicks = FETITLE_SKIPTICKS;
    title.secondTitle = FETITLE_ATTRACT;
    if (VAR_getInt("SUPER_SOAK") != 0) title.secondTitle = FETITLE_SOAKATTRACT;
    const int32_t seconds = VAR_getInt("ATTRACT_DELAY_SEC");
    // Overrides both defaults above, at 100 ticks a second: 45 gives 4500. The upper bound,
    // 21474836, keeps the product within 32 bits; zero, negative or larger values leave the
    // default.
    if (seconds > 0 && seconds <= 0x7FFFFFFF / 100) title.secondTitle = seconds * 100;
    FERES_audioFunc(0);
    title.entry = title.blinkTick = now();
    title.blinkOn = 0;
    title.attractStarted = 0;
    FEENGINE_setSoundStatus(2);
    title.lockScreen = 1;
    JUKEBOX_tempDisableChyron();
    // A checked, lowered copy of the region: the configuration keeps its text.
    char region[VARTEXT_CODEBYTES];
    // The buffer is read only after the call has succeeded. With no region code, neither pair of
    // objects is hidden.
    if (VARTEXT_getCode("REGION", region) && region[0]) {
        const bool soccerRegion = !std::strcmp(region, "na") || !std::strcmp(region, "ja") || !std::strcmp(region, "ko");
        send(screen, soccerRegion ? "FOO0" : "SOC0", FEMSG_HIDE);
        send(screen, soccerRegion ? "FOO1" : "SOC1", FEMSG_HIDE);
    }
    send(screen, "PRES", FEMSG_SETTEXTID, FETITLE_PRESSTEXT);
    send(screen, "PRES", FEMSG_HIDE);
}

void titleTick(FESCREENREC *screen) {
    // A button still held from the screen before stops everything here, the unlocking included,
    // until it is let go; the skip count then starts afresh, and this same tick takes it from 15
    // to 14.
    if (title.waitButUp) {
        if (FEENGINE_isInputButtonDown()) return;
        title.waitButUp = 0;
        title.skipTicks = FETITLE_SKIPTICKS;
    }
    if (title.skipTicks > 0) --title.skipTicks;
    if (title.lockScreen) {
        // Once this clears the lock, the same tick goes on to the prompt, whose blink deadline
        // passed long ago, so it shows at once.
        if (elapsed(title.entry) > FETITLE_WAITTICKS) title.lockScreen = 0;
        JUKEBOX_tempDisableChyron();
        if (title.lockScreen) return;
    }
    if (static_cast<int32_t>(now() - title.blinkTick) >= 0) {
        title.blinkOn = !title.blinkOn;
        send(screen, "PRES", title.blinkOn ? FEMSG_SHOW : FEMSG_HIDE);
        // The next change is timed from now, not from the old deadline, so a late tick lengthens a
        // phase instead of causing a burst of quick changes.
        title.blinkTick = now() + (title.blinkOn ? FETITLE_BLINKON : FETITLE_BLINKOFF);
    }
    // Counted from the showing: input does not restart it.
    if (elapsed(title.entry) > title.secondTitle && !title.attractStarted && !FEENGINE_isIngame()) {
        // One start for each showing. The lock above returns first, so even the 120 ticks of
        // "SUPER_SOAK" take effect only after tick 400.
        title.attractStarted = 1;
        FESCREEN_TOPMENU_startAttract();
    }
}

}  // namespace

void FELEGAL_gotoNextScreen() { FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0); }

int32_t FELEGAL_framesDrawn() { return legal.bFrameDrawn; }

int32_t FELEGAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) legal.legalScreenType = 0;
    return legalDefault(screen, message, p1, p2);
}

int32_t FELEGAL_BRANDING_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) legal.legalScreenType = 1;
    return legalDefault(screen, message, p1, p2);
}

int32_t FETITLE_processInput() { return 1; }

int32_t FETITLE_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: titleInit(screen); break;
    case FESMSG_TICK:
        FESCREEN_defMessageProc(screen, message, p1, p2);
        titleTick(screen);
        return 1;
    case FESMSG_REMOVING: FEENGINE_setSoundStatus(3); break;
    case FESMSG_BUTTONDOWN: return 1;
    case FESMSG_BUTTONUP:
    case FESMSG_SPECIAL:
        // Early releases are swallowed, not queued: the user has to press again once the lock, the
        // skip count and the held button are all done with.
        if (title.lockScreen || title.skipTicks > 0 || title.waitButUp) return 1;
        FEOSND_play(nullptr, 5, 2);
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        return 1;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FELEGAL_init() {
    // The three types share one procedure and one state block; each showing starts the block again
    // through its set-up message.
    for (int32_t type : {2, 3, 4}) FESCREEN_registerScreenMsgProc(type, 0, FELEGAL_messageProc);
}
void FETITLE_init() { FESCREEN_registerScreenMsgProc(FETITLE_SCREEN, 0, FETITLE_messageProc); }
