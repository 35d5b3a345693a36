// Stands in for the match pop-ups until they are built: records its calls.
#include "cmn/src/be/bepopup.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"

int32_t bepopup = -1;

void BEPOPUP_update() { CALLLOG_add("BEPOPUP_update"); }

int32_t bepopup_popupCallback(int32_t, void *) { return 0; }

void BEPOPUP_init() {
    CALLLOG_add("BEPOPUP_init");
    EVENTMGR_registerEvent(EV_POPUP_SHOW, BEEVENTS_payloadBytes[EV_POPUP_SHOW], bepopup_popupCallback);
    EVENTMGR_registerEvent(EV_POPUP_HIDE, BEEVENTS_payloadBytes[EV_POPUP_HIDE], bepopup_popupCallback);
}

void BEPOPUP_purge() { CALLLOG_add("BEPOPUP_purge"); }
