#include "platform/mc/mc.h"

namespace {
int32_t initcalls = 0;
}

int32_t sceMcInit() {
    initcalls++;
    return 0;
}

int32_t MC_initcount() { return initcalls; }
