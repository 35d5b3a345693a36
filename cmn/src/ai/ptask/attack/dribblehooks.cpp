// Stands in for the shield task (see dribblehooks.h).
#include "cmn/src/ai/ptask/attack/dribblehooks.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

int32_t SHIELD_shouldEnterShield(PLAYER *shielder, PLAYER *defender) {
    CALLLOG_tally("SHIELD_shouldEnterShield(%d,%d)", index(shielder), index(defender));
    return CALLLOG_result("SHIELD_shouldEnterShield", 0);
}
