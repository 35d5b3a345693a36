// PLACEHOLDERS; see fescrnstubs.h.
#include "cmn/src/fescrn/fescrnstubs.h"

#include "cmn/src/arch/calllog.h"

int32_t TOURNAMENTMODE_getNumCustomTeams() {
    CALLLOG_add("TOURNAMENTMODE_getNumCustomTeams");
    return CALLLOG_result("TOURNAMENTMODE_getNumCustomTeams", 0);
}
void TMSTART_resetAllTeams() { CALLLOG_add("TMSTART_resetAllTeams"); }
void PMPAUSG_SetMainMenuActive(int32_t on) { CALLLOG_add("PMPAUSG_SetMainMenuActive(%d)", static_cast<int>(on)); }
