// Stands in for the input system until player control is built: records
// its calls.
#include "cmn/src/input/inputsys.h"

#include "cmn/src/arch/calllog.h"

#include <cstdint>

int32_t INPUTSYS_message(int32_t message, int32_t a, int32_t b) {
    if (message == 12) return CALLLOG_result("INPUTSYS_localHotkey", 0);
    if (message == 13) {
        const int32_t key = CALLLOG_result("INPUTSYS_hotkey", 0);
        if (key && a) {
            uint8_t *record = reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(static_cast<uint32_t>(a)));
            record[0] = static_cast<uint8_t>(CALLLOG_result("INPUTSYS_hotkeyByte0", 0));
            record[1] = static_cast<uint8_t>(CALLLOG_result("INPUTSYS_hotkeyPad", 0));
            record[2] = static_cast<uint8_t>(key);
        }
        return key;
    }
    CALLLOG_add("INPUTSYS_message(%d,%d,%d)", message, a, b);
    return 0;
}

void INPUTSYS_clearInput() { CALLLOG_add("INPUTSYS_clearInput"); }
