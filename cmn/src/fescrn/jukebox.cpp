// Stands in for the jukebox until the front-end flows is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/jukebox.h"

#include "cmn/src/arch/calllog.h"

void JUKEBOX_init() {
    CALLLOG_add("JUKEBOX_init");
}
