// Stands in for the goalkeeper AI until it is built (see goalie.h).
#include "cmn/src/ai/goalie/goalie.h"

#include "cmn/src/arch/calllog.h"
#include "core/intmath.h"

void GOALIE_init() { CALLLOG_add("GOALIE_init"); }
int32_t GOALIE_isHoldingBall(const PLAYER *) { return CALLLOG_result("GOALIE_isHoldingBall", 0); }
int32_t GGETSAVE_ShouldSave(const PLAYER *) { return CALLLOG_result("GGETSAVE_ShouldSave", 0); }
void SAVELOGGER_SetInitialMiss(int32_t kind) { CALLLOG_add("SAVELOGGER_SetInitialMiss(%d)", static_cast<int>(kind)); }
void SAVELOGGER_Goal() { CALLLOG_add("SAVELOGGER_Goal"); }
void SAVELOGGER_Stoppage() { CALLLOG_add("SAVELOGGER_Stoppage"); }
void SAVELOGGER_Possession() { CALLLOG_add("SAVELOGGER_Possession"); }

int32_t GOALIEMATH_getAngle(const int32_t *from, const int32_t *to) {
    const int32_t dx = to[0] - from[0], dz = to[2] - from[2];
    return dx == 0 && dz == 0 ? 0 : intatan(dx, dz);
}
