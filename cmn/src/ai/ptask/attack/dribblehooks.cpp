// Stands in for the tackle and shield tasks (see dribblehooks.h).
#include "cmn/src/ai/ptask/attack/dribblehooks.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

void CHASETACKLE_setSuccessful(PLAYER *tackler) { CALLLOG_add("CHASETACKLE_setSuccessful(%d)", index(tackler)); }
