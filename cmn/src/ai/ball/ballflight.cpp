// Stands in for the flight equations until they are built (see ballflight.h).
#include "cmn/src/ai/ball/ballflight.h"

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/arch/calllog.h"
#include "core/intmath.h"

void BALL_calcPhysicalConstants(float, float, float) { CALLLOG_add("BALL_calcPhysicalConstants"); }

int32_t peakTimeFrom_v0(int32_t v0) {
    if (v0 <= 0 || Ball.gravityFixed >= 0) return 0;
    return fixeddiv(v0, -Ball.gravityFixed);
}

int32_t peakHeightFrom_h0_peakTime(int32_t h0, int32_t peakTime) {
    // h0 + g t² / 2 with the downward g.
    return h0 - fixmul(fixmul(Ball.gravityFixed, peakTime), peakTime) / 2;
}
