// PLACEHOLDER for the engine's message boxes until they are built: records
// each request in the call log as
// "FEDIALOG_messageBoxScreen(style,tickTime,handle,boxName,noDraw)" and
// shows nothing.
#include "cmn/src/arch/calllog.h"
#include "cmn/src/feeng/engine/fedialog.h"

void FEDIALOG_messageBoxScreen(FESCREENREC *, const uint16_t *, int32_t style, uint32_t tickTime, int32_t handle,
                               const char *boxName, int32_t noDraw) {
    CALLLOG_add("FEDIALOG_messageBoxScreen(%d,%u,%d,%s,%d)", static_cast<int>(style),
                static_cast<unsigned>(tickTime), static_cast<int>(handle), boxName ? boxName : "",
                static_cast<int>(noDraw));
}
