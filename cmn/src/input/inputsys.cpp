// Stands in for the input system until player control is built: records
// its calls.
#include "cmn/src/input/inputsys.h"

#include "cmn/src/arch/calllog.h"

int32_t INPUTSYS_message(int32_t message, int32_t a, int32_t b) {
    CALLLOG_add("INPUTSYS_message(%d,%d,%d)", message, a, b);
    return 0;
}
