// Stands in until the passeval module provides it.
#include "cmn/src/ai/ptask/attack/passeval_seam_f.h"

#include "cmn/src/ai/rules/field.h"
#include "cmn/src/arch/calllog.h"

namespace {
// The two tests run one after the other, not as alternatives, so when low exceeds high the result
// is high.
int32_t clampLowFirst(int32_t v, int32_t low, int32_t high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
}
}  // namespace

// Both coordinates are updated in place, x against the half width and z against the half length.
void PASSEVAL_keepInField(int32_t *x, int32_t *z, int32_t margin) {
    CALLLOG_tally("PASSEVAL_keepInField");
    *x = clampLowFirst(*x, margin - Field.halfWidth, Field.halfWidth - margin);
    *z = clampLowFirst(*z, margin - Field.halfLength, Field.halfLength - margin);
}
