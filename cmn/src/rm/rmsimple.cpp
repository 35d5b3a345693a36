// Stands in for the simple drawing until rendering is built: records its
// calls in the call log.
#include "cmn/src/rm/rmsimple.h"

#include "cmn/src/arch/calllog.h"

void RMSIMPLE_drawQuadC(float x, float y, float z, float width, float height, uint32_t colour, float u, float v) {
    CALLLOG_add("RMSIMPLE_drawQuadC(%g,%g,%g,%g,%g,%08X,%g,%g)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(width), static_cast<double>(height),
                static_cast<unsigned>(colour), static_cast<double>(u), static_cast<double>(v));
}

void RMSIMPLE_draw2DBegin() { CALLLOG_tally("RMSIMPLE_draw2DBegin"); }
void RMSIMPLE_draw2DEnd() { CALLLOG_tally("RMSIMPLE_draw2DEnd"); }
