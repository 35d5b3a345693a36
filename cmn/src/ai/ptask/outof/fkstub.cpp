// Stands in for the free-kick taker's range test and run signal (see
// fkstub.h).
#include "cmn/src/ai/ptask/outof/fkstub.h"

#include "cmn/src/arch/calllog.h"

int32_t gFreeKickIsBeingTakenStartRunningNow = 0;

int32_t InRangeForOffensiveFK(int32_t end) {
    CALLLOG_add("InRangeForOffensiveFK(%d)", static_cast<int>(end));
    return CALLLOG_result("InRangeForOffensiveFK", 0);
}
