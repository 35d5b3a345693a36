// Stands in for the ball tables until they are built (see balltables.h).
#include "cmn/src/ai/ball/balltables.h"

#include "cmn/src/ai/ball/ballgoal.h"
#include "cmn/src/arch/calllog.h"

void BALL_calculateTables() {
    BALL_precalcCollisionValues();
    CALLLOG_add("BALL_calculateTables");
}
