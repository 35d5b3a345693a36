// Stands in until the spatial module provides it: records the call and
// answers a (the answer for a line whose two points coincide).
#include "cmn/src/ai/spatial/spatial_seam_e.h"

#include "cmn/src/arch/calllog.h"

void SPATIAL_nearestPointOnLine(int32_t *out, const int32_t *a, const int32_t *, const int32_t *) {
    CALLLOG_add("SPATIAL_nearestPointOnLine");
    out[0] = a[0];
    out[1] = a[1];
    out[2] = a[2];
}
