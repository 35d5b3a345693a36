// Stands in for the controller selection until player control is built:
// records its calls.
#include "cmn/src/input/inputsel.h"

#include "cmn/src/arch/calllog.h"

void INPUTSEL_sendAllPadInfoToAI() { CALLLOG_add("INPUTSEL_sendAllPadInfoToAI"); }
