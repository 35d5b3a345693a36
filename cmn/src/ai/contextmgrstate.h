// The context manager's state shared by its two sources (not for callers).
#pragma once
#include <cstdint>

#include "cmn/src/ai/contextmgr.h"

struct CONTEXTMGRSTATE {
    int32_t weights[CONTEXTMGR_WEIGHTS];
    int32_t intensityMultiplier;     // 16.16
    int32_t breakaway;
    int32_t lastBreakawayTime;       // timer ticks
    int32_t intenseAttackTimeStart;  // timer ticks, -1 when not set
};

extern CONTEXTMGRSTATE ContextMgr;
