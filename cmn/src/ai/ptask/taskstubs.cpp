// Stand-ins for the task handlers whose modules are not built yet: each
// records its call with the player's index (tallied, as they run every
// tick) and does nothing.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "core/calllog.h"

namespace {
void record(const char *name, const PLAYER *p) {
    CALLLOG_tally("%s(%d)", name, p ? static_cast<int>(p - MEM_Players) : -1);
}
}  // namespace

#define TASKSTUB(name) \
    void name(PLAYER *p) { record(#name, p); }

TASKSTUB(PLAYERTASK_defend)
TASKSTUB(PLAYERTASK_markopponent)
TASKSTUB(PLAYERTASK_crossSupportRun)
