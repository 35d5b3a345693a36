// PLACEHOLDERS of the engine's later modules; see festubs.h.
#include "cmn/src/feeng/engine/festubs.h"

#include "cmn/src/arch/calllog.h"


void FEDIALOG_initMessageBox() {}

