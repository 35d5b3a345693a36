// Stands in for the options screen until the front-end screens is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/foption.h"

#include "cmn/src/arch/calllog.h"

void FOPTION_selectLanguageList() {
    CALLLOG_add("FOPTION_selectLanguageList");
}
