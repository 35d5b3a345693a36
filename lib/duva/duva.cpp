// Stands in for the scene manager until it is built; see duva.h.
#include "lib/duva/duva.h"

#include "cmn/src/arch/calllog.h"

int32_t DUVA_isCurrentlyLoading() { return CALLLOG_result("DUVA_isCurrentlyLoading", 0); }
