// PLACEHOLDER (until depth of field is drawn): records the parameters.
#include "lib/sgr/sgrdof.h"

#include "cmn/src/arch/calllog.h"

void SGRDOF_setParam(int32_t index, float value) {
    CALLLOG_add("SGRDOF_setParam(%d,%g)", static_cast<int>(index), static_cast<double>(value));
}
