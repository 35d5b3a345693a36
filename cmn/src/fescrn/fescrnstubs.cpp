// PLACEHOLDERS; see fescrnstubs.h.
#include "cmn/src/fescrn/fescrnstubs.h"

#include "cmn/src/arch/calllog.h"

namespace {
int32_t preparedVideo;
}

void TMSTART_resetAllTeams() { CALLLOG_add("TMSTART_resetAllTeams"); }
void FEVIDEO_prepareVideo(int32_t index) {
    CALLLOG_add("FEVIDEO_prepareVideo(%d)", static_cast<int>(index));
    preparedVideo = index;
}
int32_t FEVIDEO_preparedVideo() { return preparedVideo; }
void PMPAUSG_SetMainMenuActive(int32_t on) { CALLLOG_add("PMPAUSG_SetMainMenuActive(%d)", static_cast<int>(on)); }
void FOPTION_initOptionsPointer() { CALLLOG_add("FOPTION_initOptionsPointer"); }
void FOPTION_copyOptionsToSavedDataImage() { CALLLOG_add("FOPTION_copyOptionsToSavedDataImage"); }
void FESCREEN_SPCHARTS_setUserTeam(int32_t teamId) {
    CALLLOG_add("FESCREEN_SPCHARTS_setUserTeam(%d)", static_cast<int>(teamId));
}
