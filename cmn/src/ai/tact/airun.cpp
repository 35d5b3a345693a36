// Stands in for the off-ball runs until they are built (see airun.h).
#include "cmn/src/ai/tact/airun.h"

#include "cmn/src/ai/spatial/airun.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
int indexOf(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

int32_t AIRUN_evaluateRun(PLAYER *passer, int32_t run, PLAYER **, int32_t *, int32_t *, int32_t maxScore) {
    CALLLOG_add("AIRUN_evaluateRun(%d,%d,%d)", indexOf(passer), static_cast<int>(run), static_cast<int>(maxScore));
    return 100000;
}

void AIRUN_sendPlayerOnRun(PLAYER *player, const int32_t *destination, int32_t sprint, int32_t now) {
    CALLLOG_add("AIRUN_sendPlayerOnRun(%d,%d,%d,%d,%d)", indexOf(player), static_cast<int>(destination[0]),
                static_cast<int>(destination[2]), static_cast<int>(sprint), static_cast<int>(now));
}
