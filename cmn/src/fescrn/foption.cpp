// Stands in for the options screen until the front-end screens is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/foption.h"

#include "cmn/src/arch/calllog.h"

void FOPTION_selectLanguageList() {
    CALLLOG_add("FOPTION_selectLanguageList");
}

int32_t FOPTION_isChanged() { return CALLLOG_result("FOPTION_isChanged", 0); }
void FOPTION_forceSaveActivate() { CALLLOG_add("FOPTION_forceSaveActivate"); }
void FOPTION_cbPostSaveSetting(int32_t *result, int32_t) {
    CALLLOG_add("FOPTION_cbPostSaveSetting(%d)", result ? static_cast<int>(*result) : -999);
}
int32_t FOPTION_isController() { return CALLLOG_result("FOPTION_isController", 0); }
