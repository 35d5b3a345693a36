// Stands in for the match input until it is built: records its calls; its
// event subscription is the real one.
#include "cmn/src/be/beinput.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"

void BEINPUT_updateSynched() { CALLLOG_add("BEINPUT_updateSynched"); }
void BEINPUT_setHotKeyControlMachine() { CALLLOG_add("BEINPUT_setHotKeyControlMachine"); }

int32_t BEINPUT_buttonSkipCallback(int32_t, void *) { return 0; }

void BEINPUT_init() {
    CALLLOG_add("BEINPUT_init");
    EVENTMGR_registerEvent(EV_ALLOW_BUTTON_SKIP, 4, BEINPUT_buttonSkipCallback);
}

void BEINPUT_purge() { CALLLOG_add("BEINPUT_purge"); }
void BEINPUT_resetAttractMode() { CALLLOG_add("BEINPUT_resetAttractMode"); }

int32_t bReturnToPauseMenu;
