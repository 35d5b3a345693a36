// Stands in for the match input until it is built: records its calls.
#include "cmn/src/be/beinput.h"

#include "cmn/src/arch/calllog.h"

void BEINPUT_updateSynched() { CALLLOG_add("BEINPUT_updateSynched"); }
void BEINPUT_setHotKeyControlMachine() { CALLLOG_add("BEINPUT_setHotKeyControlMachine"); }
