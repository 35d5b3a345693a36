// Stands in for the controller selection until player control is built:
// records its calls.
#include "cmn/src/input/inputsel.h"

#include "cmn/src/arch/calllog.h"

void INPUTSEL_sendAllPadInfoToAI() { CALLLOG_add("INPUTSEL_sendAllPadInfoToAI"); }

void INPUTSEL_removeAllPad() {
    CALLLOG_add("INPUTSEL_removeAllPad");
}

int32_t INPUTSEL_selectController(int32_t side, int32_t pad) {
    CALLLOG_add("INPUTSEL_selectController(%d,%d)", static_cast<int>(side), static_cast<int>(pad));
    return 0;
}
