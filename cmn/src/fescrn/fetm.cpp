// Stands in for the front end's competition modes until the front-end flows is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/fetm.h"

#include "cmn/src/arch/calllog.h"

void FETM_initMode(int32_t type, int32_t count, const int16_t *teams) {
    if (teams && count >= 2)
        CALLLOG_add("FETM_initMode(%d,%d,%d,%d)", static_cast<int>(type), static_cast<int>(count), teams[0], teams[1]);
    else
        CALLLOG_add("FETM_initMode(%d,%d)", static_cast<int>(type), static_cast<int>(count));
}

void FETM_tournamentUpdate(int32_t step) {
    CALLLOG_add("FETM_tournamentUpdate(%d)", static_cast<int>(step));
}

void FETM_gotoBackEnd() {
    CALLLOG_add("FETM_gotoBackEnd");
}

void FETM_initCup() {
    CALLLOG_add("FETM_initCup");
}
