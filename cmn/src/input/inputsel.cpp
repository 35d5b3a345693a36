// Stands in for the controller selection until player control is built:
// records its calls; results are scripted by tests.
#include "cmn/src/input/inputsel.h"

#include <cstdio>

#include "cmn/src/arch/calllog.h"

void INPUTSEL_sendAllPadInfoToAI() { CALLLOG_add("INPUTSEL_sendAllPadInfoToAI"); }

void INPUTSEL_removeAllPad() {
    CALLLOG_add("INPUTSEL_removeAllPad");
}

int32_t INPUTSEL_selectController(int32_t side, int32_t pad) {
    CALLLOG_add("INPUTSEL_selectController(%d,%d)", static_cast<int>(side), static_cast<int>(pad));
    return 0;
}

int32_t INPUTSEL_padHardwareIndexToPadSide(int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "INPUTSEL_side%d", static_cast<int>(index));
    return CALLLOG_result(name, 2);
}

int32_t INPUTSEL_padIDToPadHardwareIndex(int32_t padId) {
    CALLLOG_add("INPUTSEL_padIDToPadHardwareIndex(%d)", static_cast<int>(padId));
    return CALLLOG_result("INPUTSEL_padIDToPadHardwareIndex", padId);
}

void INPUTSEL_initControllers() { CALLLOG_add("INPUTSEL_initControllers"); }

void INPUTSEL_setupAIPad(INPUTSELPADSETUPFN setup) {
    CALLLOG_add("INPUTSEL_setupAIPad(%s)", setup ? "fn" : "null");
}

void INPUTSEL_setSlotPtr(int32_t slot, int32_t value) {
    CALLLOG_add("INPUTSEL_setSlotPtr(%d,%d)", static_cast<int>(slot), static_cast<int>(value));
}
