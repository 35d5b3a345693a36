// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgrpending.h"

#include "cmn/src/arch/calllog.h"

void SGRD_printMetrics(int32_t level) { CALLLOG_add("SGRD_printMetrics(%d)", static_cast<int>(level)); }
void *SGR_VEXOIterGetFirst(void *iterator) { return iterator; }
