// Stands in for the match statistics until they are built (see stats.h).
#include "cmn/src/ai/stats/stats.h"

#include "cmn/src/arch/calllog.h"

AISTATS AIstats;

void STATS_initMatch() {
    CALLLOG_add("STATS_initMatch");
    AIstats = AISTATS{};
}

void STATS_updatetime(int32_t ticks, int32_t side, int32_t who, int32_t) {
    CALLLOG_tally("STATS_updatetime(%d,%d,%d)", static_cast<int>(ticks), static_cast<int>(side), static_cast<int>(who));
}
void STATS_addTouch(int32_t side, int32_t who) { CALLLOG_add("STATS_addTouch(%d,%d)", static_cast<int>(side), static_cast<int>(who)); }
void STATS_addSuccessfulPass(int32_t side, int32_t who) { CALLLOG_add("STATS_addSuccessfulPass(%d,%d)", static_cast<int>(side), static_cast<int>(who)); }
void STATS_addFailedPass(int32_t side, int32_t who) { CALLLOG_add("STATS_addFailedPass(%d,%d)", static_cast<int>(side), static_cast<int>(who)); }
