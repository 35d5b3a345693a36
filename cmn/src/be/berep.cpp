// Stands in for the match replay control until it is built: records its
// calls; activity, speed and frame step are scripted by tests.  The
// recorder and the event subscriptions are real.
#include "cmn/src/be/berep.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/replay.h"

void BEREP_begin() { CALLLOG_add("BEREP_begin"); }
void BEREP_end() { CALLLOG_add("BEREP_end"); }
void BEREP_updateSynched(int32_t ticks) { CALLLOG_add("BEREP_updateSynched(%d)", ticks); }
int32_t BEREP_isActive() { return CALLLOG_result("BEREP_isActive", 0); }
int32_t BEREP_getSpeed() { return CALLLOG_result("BEREP_getSpeed", 0x10000); }
int32_t BEREP_getFrameDelta() { return CALLLOG_result("BEREP_getFrameDelta", 0x10000); }

int32_t berep_cbEventAutoReplay(int32_t, void *) { return 0; }

void BEREP_init(int32_t bytes) {
    CALLLOG_add("BEREP_init(%d)", static_cast<int>(bytes));
    REPLAY_init(bytes, 0);
    EVENTMGR_registerEvent(EV_AUTO_REPLAY_START, 0, berep_cbEventAutoReplay);
    EVENTMGR_registerEvent(EV_REPLAY_PLAYBACK_END, 0, berep_cbEventAutoReplay);
}

void BEREP_purge() {
    CALLLOG_add("BEREP_purge");
    BEREP_end();
    REPLAY_purge();
}
