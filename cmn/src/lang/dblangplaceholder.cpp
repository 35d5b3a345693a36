// PLACEHOLDER for the database's language module; see dblangplaceholder.h.
#include "cmn/src/lang/dblangplaceholder.h"

#include "cmn/src/arch/calllog.h"

// These three leave no trace in the call log, unlike the three below, so a test reading the log
// sees just the loops' calls.
void DBLANG_InitDBLanguage() {}
void DBLANG_SetDBLanguage(int32_t) {}
void DBLANG_PurgeDBLanguage() {}

void DBLANG_loadInitialSettings() {
    CALLLOG_add("DBLANG_loadInitialSettings");
}

void DBLANG_initializeDBReset() {
    CALLLOG_add("DBLANG_initializeDBReset");
}

void DBLANG_purgeDBReset() {
    CALLLOG_add("DBLANG_purgeDBReset");
}
