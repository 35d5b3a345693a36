// PLACEHOLDERS; see pmpending.h.
#include "cmn/src/pauseMenus/pmpending.h"

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/pauseMenus/pmcamera.h"
#include "cmn/src/pauseMenus/pmpausg.h"

namespace {

// Stands in for several pause screens: the five exported procedures and the registration of types
// 103 to 106 all lead to leaveAtOnce, which arms pendingFirstTick on set-up and leaves on the tick
// that follows. The flag is shared by all of these screens, so a screen's set-up message has to
// arrive before its tick.
int32_t pendingFirstTick;

// Back (10015) on the first tick after set-up; the screens the flow does
// not take back from return through the match's pause menu, as their real
// procedures will.
int32_t leaveAtOnce(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    FESCREEN_defMessageProc(screen, message, p1, p2);
    if (message == FESMSG_MODESPECIFICS) pendingFirstTick = 1;
    if (message != FESMSG_TICK || !pendingFirstTick) return 1;
    // Cleared before the message goes out, so no later or nested tick can send back a second time.
    pendingFirstTick = 0;
    // Read before FEMODE_BACK is sent, so the test below concerns the screen that was active
    // beforehand.
    const int32_t type = FEMODE_getActiveScreenID();
    FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
    if (type != 95 && type != 107) PMPAUSG_gotoPrevScreen();
    return 1;
}

}  // namespace

int32_t PMMSG_CONTROL_messageProc(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return leaveAtOnce(s, m, p1, p2); }
int32_t PMREPLAY_messageProc(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return leaveAtOnce(s, m, p1, p2); }
int32_t PMCHAT_messageProc(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return leaveAtOnce(s, m, p1, p2); }
int32_t PMMSG_OPTIONS_messageProc(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return leaveAtOnce(s, m, p1, p2); }
int32_t PMMSG_TEAMMENU_messageProc(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return leaveAtOnce(s, m, p1, p2); }
void PMREPLAY_init() { FESCREEN_registerScreenMsgProc(99, 0, PMCAMERA_messageProc); }
void PMCOACH_init() {
    for (int32_t type = 103; type <= 106; ++type) FESCREEN_registerScreenMsgProc(type, 0, leaveAtOnce);
}
