// PLACEHOLDERS; see fescrnstubs.h.
#include "cmn/src/fescrn/fescrnstubs.h"

#include "cmn/src/arch/calllog.h"

void FOPTION_initOptionsPointer() { CALLLOG_add("FOPTION_initOptionsPointer"); }
void FOPTION_copyOptionsToSavedDataImage() { CALLLOG_add("FOPTION_copyOptionsToSavedDataImage"); }
