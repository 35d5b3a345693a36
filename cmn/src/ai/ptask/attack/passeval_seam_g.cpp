// Stands in until the pass-evaluation module provides these.
#include "cmn/src/ai/ptask/attack/passeval_seam_g.h"

#include "cmn/src/ai/rules/field.h"
#include "cmn/src/arch/calllog.h"

// Only limit, direction, spread and speed are logged. The players, target and time are unnamed and
// untouched, so after the null result the caller still holds its own target and time.
PLAYER *PASSEVAL_tuningByAngleSpeedLimit(PLAYER *, PLAYER *, int32_t limit, int32_t direction, int32_t spread,
                                         int32_t speed, int32_t *, int32_t *) {
    CALLLOG_add("PASSEVAL_tuningByAngleSpeedLimit(%d,%d,%d,%d)", static_cast<int>(limit),
                static_cast<int>(direction), static_cast<int>(spread), static_cast<int>(speed));
    return nullptr;
}

// The height in position[1] is ignored. The comparison is strict: a point exactly margin inside a
// line gives 0.
int32_t PASSEVAL_isAwayEnoughFromSideline(const int32_t *position, int32_t margin) {
    CALLLOG_tally("PASSEVAL_isAwayEnoughFromSideline");
    const int32_t x = position[0] < 0 ? -position[0] : position[0];
    const int32_t z = position[2] < 0 ? -position[2] : position[2];
    return x < Field.halfWidth - margin && z < Field.halfLength - margin;
}

// Each call is tallied, then x and z are clamped independently and written back through the
// pointers, which must not be null.
void PASSEVAL_keepInField(int32_t *x, int32_t *z, int32_t margin) {
    CALLLOG_tally("PASSEVAL_keepInField");
    // The lower bound first, so a margin wider than the field ends at the upper.
    auto clamp = [](int32_t v, int32_t lo, int32_t hi) {
        v = v < lo ? lo : v;
        return v > hi ? hi : v;
    };
    *x = clamp(*x, margin - Field.halfWidth, Field.halfWidth - margin);
    *z = clamp(*z, margin - Field.halfLength, Field.halfLength - margin);
}
