// Stands in for the pop-up pictures until rendering is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/rm/rmpopup.h"

#include "cmn/src/arch/calllog.h"

void RMPOPUP_loadBigFile() {
    CALLLOG_add("RMPOPUP_loadBigFile");
}

void RMPOPUP_initTextures() {
    CALLLOG_add("RMPOPUP_initTextures");
}

void RMPOPUP_purgeBigFile() {
    CALLLOG_add("RMPOPUP_purgeBigFile");
}

void RMPOPUP_init(void *) { CALLLOG_add("RMPOPUP_init"); }
void RMPOPUP_render(void *) { CALLLOG_tally("RMPOPUP_render"); }
void RMPOPUP_purge(void *) { CALLLOG_add("RMPOPUP_purge"); }
