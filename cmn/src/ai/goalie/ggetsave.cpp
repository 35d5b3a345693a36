// Stands in for the save choice until it is built (see goalie.h).
#include "cmn/src/ai/goalie/goalie.h"

#include "cmn/src/arch/calllog.h"

int32_t GGETSAVE_ShouldSave(const PLAYER *) { return CALLLOG_result("GGETSAVE_ShouldSave", 0); }

int32_t GGETSAVE_GetBestSave(const PLAYER *, int32_t *point, int32_t *tick, int32_t missKind, int32_t) {
    CALLLOG_add("GGETSAVE_GetBestSave(%d)", static_cast<int>(missKind));
    const int32_t found = CALLLOG_result("GGETSAVE_GetBestSave", 0);
    if (!found) return 0;
    point[0] = CALLLOG_result("GGETSAVE_GetBestSave.x", point[0]);
    point[1] = CALLLOG_result("GGETSAVE_GetBestSave.y", point[1]);
    point[2] = CALLLOG_result("GGETSAVE_GetBestSave.z", point[2]);
    *tick = CALLLOG_result("GGETSAVE_GetBestSave.tick", *tick);
    return found;
}
void GGETSAVE_ClearDebug() { CALLLOG_add("GGETSAVE_ClearDebug"); }
