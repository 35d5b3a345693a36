// The ball's forecast marks as the goalkeeper reads them (see goalieball.h).
#include "cmn/src/ai/goalie/goalieball.h"

#include <cstdlib>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"

namespace {
// A negative offset marks no event. An event at the clock itself counts as 1, so an offset of 12
// with the clock at 10 gives 3, and an event already passed gives 0 or less.
int32_t ticksAhead(int32_t offset) { return offset < 0 ? -1 : offset - Ball.forecastClock + 1; }
}  // namespace

int32_t GOALIEBALL_crossing(int32_t *out) {
    int32_t at[3], delta;
    uint32_t flags;
    const int32_t o = Ball.forecast.firstOutOffset;
    // A ball exactly on the line does not count, and on failure out stays untouched.
    if (!BALL_getIndexInfo(o, at, &delta, &flags) || std::abs(at[2]) <= Field.halfLength) return -1;
    if (out)
        for (int32_t k = 0; k < 3; ++k) out[k] = at[k];
    return ticksAhead(o);
}

int32_t GOALIEBALL_goal() { return ticksAhead(Ball.forecast.goalOffset); }

int32_t GOALIEBALL_netHit(int32_t *out, int32_t limit) { return BALL_forecastFirstFlagged(limit, BALLREC_IN_NET, out); }

int32_t GOALIEBALL_penaltyAreaEntry() {
    const int32_t t = ticksAhead(Ball.forecast.firstPenaltyAreaOffset);
    return t >= 0 ? t : -1;
}
