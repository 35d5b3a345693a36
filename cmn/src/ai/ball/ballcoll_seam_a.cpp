// Stands in until the ball collision module provides it (see
// ballcoll_seam_a.h): the call is recorded in the call log.
#include "cmn/src/ai/ball/ballcoll_seam_a.h"

#include "cmn/src/arch/calllog.h"

void BALL_precalcCollisionValues() { CALLLOG_add("BALL_precalcCollisionValues"); }
