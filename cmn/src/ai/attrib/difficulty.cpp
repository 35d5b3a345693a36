// Stands in for the difficulty parameters until they are built.
#include "cmn/src/ai/attrib/difficulty.h"

#include "cmn/src/arch/calllog.h"

void DIFFICULTY_init() { CALLLOG_add("DIFFICULTY_init"); }
