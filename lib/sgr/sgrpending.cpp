// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgrpending.h"

#include "cmn/src/arch/calllog.h"

void SGRD_printMetrics(int32_t level) { CALLLOG_add("SGRD_printMetrics(%d)", static_cast<int>(level)); }

void SGRDA_setMatrix(SGRDA_Obj *, const MATRIX4 *m) {
    if (m) CALLLOG_add("SGRDA_setMatrix(%g,%g,%g)", static_cast<double>(m->m[0]), static_cast<double>(m->m[10]),
                       static_cast<double>(m->m[14]));
}
void SGRDA_setAlphaCompareValue(SGRDA_Obj *, int32_t value) {
    CALLLOG_add("SGRDA_setAlphaCompareValue(%d)", static_cast<int>(value & 0xFF));
}
void SGREXT_setDAKValue(SGRDA_Obj *, int32_t k) { CALLLOG_add("SGREXT_setDAKValue(%d)", static_cast<int>(k & 0xFFF)); }
