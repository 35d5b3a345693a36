// Stands in for the attributes and difficulty until they are built.
#include "cmn/src/ai/attrib/attrib.h"

#include "cmn/src/arch/calllog.h"

void AIATTRIB_initRosterValues(int32_t side) { CALLLOG_add("AIATTRIB_initRosterValues(%d)", static_cast<int>(side)); }

void AIATTRIB_computeRosterValues(int32_t side, int32_t mode) {
    CALLLOG_add("AIATTRIB_computeRosterValues(%d,%d)", static_cast<int>(side), static_cast<int>(mode));
}

void DIFFICULTY_init() { CALLLOG_add("DIFFICULTY_init"); }
