// Stands in for the world-view events until rendering is built: records its
// calls.
#include "cmn/src/wv/wvevent.h"

#include "cmn/src/arch/calllog.h"

void WVEVENT_updateSynched() { CALLLOG_add("WVEVENT_updateSynched"); }
