// Stands in for the platform's match hooks until they are built: records
// its calls.
#include "cmn/src/be/besku.h"

#include "cmn/src/arch/calllog.h"

void BESKU_drawLoadingText() { CALLLOG_add("BESKU_drawLoadingText"); }
void BESKU_drawLoadBar(float fraction) { CALLLOG_add("BESKU_drawLoadBar(%.2f)", static_cast<double>(fraction)); }

void BESKU_fadeToBlack(int32_t frames) {
    CALLLOG_add("BESKU_fadeToBlack(%d)", static_cast<int>(frames));
}

void BESKU_clearWindow() {
    CALLLOG_add("BESKU_clearWindow");
}
