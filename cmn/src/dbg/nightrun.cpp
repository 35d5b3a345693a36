#include "cmn/src/dbg/nightrun.h"

#include "cmn/src/arch/calllog.h"

void ZOQtemp_printmem(int32_t memClass, const char *fileName) {
    CALLLOG_add("ZOQtemp_printmem(%d,%s)", static_cast<int>(memClass), fileName ? fileName : "");
}
