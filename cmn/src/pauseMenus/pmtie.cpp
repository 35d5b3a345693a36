// The tie screen; see pmtie.h.
#include "cmn/src/pauseMenus/pmtie.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"

namespace {

enum { MSG_SETPICTURE = 700, PERIOD_PENALTIES = 4 };

struct {
    int32_t bWaitButUp;
    int32_t gSkipTicks;
} tie;

// Guards against a button still held from before the screen opened: first all buttons must be
// released, then the skip ticks must run out.
void guardTick(FESCREENREC *screen) {
    if (tie.bWaitButUp) {
        tie.bWaitButUp = INPUTDEV_getAnybutton();
        // The release restarts the count at 15, and the line below already takes it to 14 in the
        // same tick.
        if (!tie.bWaitButUp) tie.gSkipTicks = PMTIE_SKIPTICKS;
    }
    if (tie.gSkipTicks > 0) --tie.gSkipTicks;
    PMPAUSG_renderPauseClockInfo(screen);
    PMPAUSG_checkControllers();
}

void activate(uint32_t p1) {
    // Both guards must be clear before a choice counts.
    if (tie.gSkipTicks != 0 || tie.bWaitButUp || !p1) return;
    const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
    // The penalty period is set before the shared exit below; "GOLD" leaves the period as it is.
    if (id == FE_ID("PNLT")) GAMETIME_setHalf(PERIOD_PENALTIES);
    if (id == FE_ID("GOLD") || id == FE_ID("PNLT")) {
        BEMENU_setExitState(BEEXIT_NEXTHALF);
        BE_gotoMenu(0, 0);
    } else if (id == FE_ID("DRAW")) {
        // A draw ends the match here, so no next-half exit state is set.
        Game.state = GAMESTATE_DRAWN;
        GameTime.flags |= GAMETIME_MATCHOVER;
        BE_gotoMenu(0, 0);
    }
}

}  // namespace

int32_t PMTIE_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        waitingForPauseMenu = 0;
        PMPAUSG_setCommonObjects(screen);
        // Sampled on entry, so a button already down cannot pick an answer.
        tie.bWaitButUp = INPUTDEV_getAnybutton();
        tie.gSkipTicks = PMTIE_SKIPTICKS;
        const int32_t language = OPTIONS_getLocalInstalledLanguage();
        if (FEOBJ_findObj(screen, FE_ID("BTPX")))
            FESCREEN_sendMessage(screen, FE_ID("BTPX"), MSG_SETPICTURE, 0,
                                 FESUB_strToID(language == 11 || language == 12 ? "BTPC" : "BTPX"));
        break;
    }
    case FESMSG_TICK: guardTick(screen); break;
    case FESMSG_CONSOLE:
        // Runs before guardTick, so the press is judged by the guard as it stood when the message
        // arrived.
        activate(p1);
        guardTick(screen);
        break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

void PMTIE_init() {}
