// Stands in for the kick code until it is built (see ballkick.h).
#include "cmn/src/ai/ball/ballkick.h"

#include "cmn/src/arch/calllog.h"

void BALL_orchestrate(PLAYER *, int32_t, int32_t, int32_t, int32_t, int32_t) { CALLLOG_add("BALL_orchestrate"); }
