// Stands in for the font slots until rendering is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/rm/rmfont.h"

#include "cmn/src/arch/calllog.h"

void RMFONT_init() {
    CALLLOG_add("RMFONT_init");
}

void RMFONT_purge() {
    CALLLOG_add("RMFONT_purge");
}

void RMFONT_removeAllFonts() {
    CALLLOG_add("RMFONT_removeAllFonts");
}
