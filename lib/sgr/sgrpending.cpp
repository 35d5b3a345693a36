// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgrpending.h"

#include "cmn/src/arch/calllog.h"

void SGRFONT_init() { CALLLOG_add("SGRFONT_init"); }
void SGRFONT_purge() { CALLLOG_add("SGRFONT_purge"); }
void SGRD_printMetrics(int32_t level) { CALLLOG_add("SGRD_printMetrics(%d)", static_cast<int>(level)); }
