// Stands in for the options screen until the front-end screens is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/foption.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"

namespace {

enum { OFFERED = 13 };
int32_t offered[OFFERED];
int32_t offeredCount;
int32_t offeredAt;

int32_t stepLanguage(int32_t step) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    if (!o || offeredCount == 0) return o ? o->TextLanguage : 0;
    offeredAt = (offeredAt + step + offeredCount) % offeredCount;
    o->TextLanguage = static_cast<int8_t>(offered[offeredAt]);
    return o->TextLanguage;
}

}  // namespace

void FOPTION_selectLanguageList() {
    CALLLOG_add("FOPTION_selectLanguageList");
}

int32_t FOPTION_isChanged() { return CALLLOG_result("FOPTION_isChanged", 0); }
void FOPTION_forceSaveActivate() { CALLLOG_add("FOPTION_forceSaveActivate"); }
void FOPTION_cbPostSaveSetting(int32_t *result, int32_t) {
    CALLLOG_add("FOPTION_cbPostSaveSetting(%d)", result ? static_cast<int>(*result) : -999);
}
int32_t FOPTION_isController() { return CALLLOG_result("FOPTION_isController", 0); }

void FOPTION_initLanguage() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const int32_t current = o ? o->TextLanguage : 0;
    offeredCount = offeredAt = 0;
    for (int32_t l = 0; l < OFFERED; ++l) {
        if (l != current && !FERES_fileExists(1, localeNames[l])) continue;
        if (l == current) offeredAt = offeredCount;
        offered[offeredCount++] = l;
    }
}
int32_t FOPTION_nextLanguage() { return stepLanguage(1); }
int32_t FOPTION_prevLanguage() { return stepLanguage(-1); }
