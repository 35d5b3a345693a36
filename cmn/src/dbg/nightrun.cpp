#include "cmn/src/dbg/nightrun.h"

#include "cmn/src/arch/calllog.h"

void ZOQtemp_printmem(int32_t memClass, const char *fileName) {
    CALLLOG_add("ZOQtemp_printmem(%d,%s)", static_cast<int>(memClass), fileName ? fileName : "");
}

void NIGHTRUN_Init(NIGHTRUNTEXTFN textOut, int32_t hsyncsPerFrame, int32_t width, int32_t height, int32_t seconds) {
    CALLLOG_add("NIGHTRUN_Init(%d,%d,%d,%d,%d)", textOut != nullptr, static_cast<int>(hsyncsPerFrame),
                static_cast<int>(width), static_cast<int>(height), static_cast<int>(seconds));
}
