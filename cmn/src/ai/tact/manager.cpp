// Stands in for the computer manager until it is built (see manager.h).
#include "cmn/src/ai/tact/manager.h"

#include "cmn/src/arch/calllog.h"

int32_t MANAGER_getCurrAttackBias(int32_t side) {
    CALLLOG_tally("MANAGER_getCurrAttackBias(%d)", static_cast<int>(side));
    return CALLLOG_result("MANAGER_getCurrAttackBias", ATTACKBIAS_NORMAL);
}
