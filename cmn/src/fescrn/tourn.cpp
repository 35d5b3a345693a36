// PLACEHOLDER of the competition queries; see tourn.h.
#include "cmn/src/fescrn/tourn.h"

#include "cmn/src/arch/calllog.h"

// Answers both competition queries from scripted call-log results and caps the user team list at
// eight; a null out yields only the count.
int32_t TOURN_getGameMode() { return CALLLOG_result("TOURN_getGameMode", 0); }

int32_t TOURN_getUserTeams(uint16_t *out) {
    const int32_t n = CALLLOG_result("TOURN_getUserTeams", 0);
    for (int32_t i = 0; out && i < n && i < 8; ++i) out[i] = static_cast<uint16_t>(CALLLOG_result("TOURN_userTeam", 0));
    return n < 8 ? n : 8;
}
