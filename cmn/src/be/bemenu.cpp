// Stands in for the match menus until they are built: records its calls;
// the current menu is scripted by tests; the event subscriptions are the
// real ones.
#include "cmn/src/be/bemenu.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"

void BEMENU_gotoMenu(int32_t menu, int32_t parameter) { CALLLOG_add("BEMENU_gotoMenu(%d,%d)", menu, parameter); }
void BEMENU_exit() { CALLLOG_add("BEMENU_exit"); }
int32_t BEMENU_currentMenu() { return CALLLOG_result("BEMENU_currentMenu", 0); }
void BEMENU_updateSynched(int32_t ticks) { CALLLOG_add("BEMENU_updateSynched(%d)", ticks); }

int32_t BEMENU_pauseStartCB(int32_t, void *) { return 0; }
int32_t BEMENU_tieMenuStartCB(int32_t, void *) { return 0; }
int32_t pmcoach_eventHandler(int32_t, void *) { return 0; }

void BEMENU_init() {
    CALLLOG_add("BEMENU_init");
    EVENTMGR_registerEvent(EV_RAISE_PAUSE_MENU, 0, BEMENU_pauseStartCB);
    EVENTMGR_registerEvent(EV_RAISE_SIDE_SELECT_MENU, 0, BEMENU_pauseStartCB);
    EVENTMGR_registerEvent(EV_RAISE_MATCH_STATS, 0, BEMENU_pauseStartCB);
    EVENTMGR_registerEvent(EV_RAISE_TIE_MENU, 0, BEMENU_tieMenuStartCB);
    EVENTMGR_registerEvent(EV_PERIOD_START, 0, pmcoach_eventHandler);
    EVENTMGR_registerEvent(EV_RAISE_COACH_MENU, 0, pmcoach_eventHandler);
    EVENTMGR_registerEvent(EV_RESTART_TAKEN, 0, pmcoach_eventHandler);
}

void BEMENU_purge() { CALLLOG_add("BEMENU_purge"); }

void BEMENU_signalPadDisconnect() { CALLLOG_add("BEMENU_signalPadDisconnect"); }
int32_t BEMENU_exitingMenu() { return CALLLOG_result("BEMENU_exitingMenu", 0); }
