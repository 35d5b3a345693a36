// Stands in for the motion core's reset until it is built (see moreset.h).
#include "cmn/src/mo/moreset.h"

#include "cmn/src/arch/calllog.h"

void MO_reset() { CALLLOG_add("MO_reset"); }
