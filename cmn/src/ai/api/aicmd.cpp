// Stands in for the command stream until the match simulation is built:
// records each command's code and length, and a 4-byte payload's value.
#include "cmn/src/ai/api/aicmd.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"

void AICMD_send(int32_t code, const void *data, int32_t length) {
    if (data && length == 4) {
        uint32_t word;
        memcpy(&word, data, 4);
        CALLLOG_add("AICMD_send(%d,%d,%u)", code, length, word);
    } else {
        CALLLOG_add("AICMD_send(%d,%d)", code, length);
    }
}

void AICMD_preAlloc() {
    CALLLOG_add("AICMD_preAlloc");
}

void AICMD_init() {
    CALLLOG_add("AICMD_init");
}

void AICMD_deAlloc() {
    CALLLOG_add("AICMD_deAlloc");
}

void AICMD_purge() { CALLLOG_add("AICMD_purge"); }
int32_t AICMD_isInitialised() { return CALLLOG_result("AICMD_isInitialised", 0); }
