// Stands in for the simple drawing until rendering is built: records its
// calls in the call log.
#include "cmn/src/rm/rmsimple.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/src/arch/calllog.h"

void RMSIMPLE_drawQuadC(float x, float y, float z, float width, float height, uint32_t colour, float u, float v) {
    CALLLOG_add("RMSIMPLE_drawQuadC(%g,%g,%g,%g,%g,%08X,%g,%g)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(width), static_cast<double>(height),
                static_cast<unsigned>(colour), static_cast<double>(u), static_cast<double>(v));
}

void RMSIMPLE_draw2DBegin() { CALLLOG_tally("RMSIMPLE_draw2DBegin"); }
void RMSIMPLE_draw2DEnd() { CALLLOG_tally("RMSIMPLE_draw2DEnd"); }

void RMSIMPLE_drawQuad(int32_t textured, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t *colours,
                       const float *uv, const SHAPE *) {
    // Four equal corners are written once.
    const bool same = colours && std::memcmp(colours, colours + 4, 4) == 0 && std::memcmp(colours, colours + 8, 4) == 0 &&
                      std::memcmp(colours, colours + 12, 4) == 0;
    char corners[4 * 9 + 1] = {};
    for (int32_t i = 0; colours && i < (same ? 1 : 4); ++i) {
        const uint8_t *c = colours + 4 * i;
        std::snprintf(corners + 9 * i, 10, "%02X%02X%02X%02X%s", c[0], c[1], c[2], c[3], i < 3 && !same ? "," : "");
    }
    char coords[96] = "-";
    int32_t n = 0;
    for (int32_t i = 0; uv && i < 8; ++i)
        n += std::snprintf(coords + n, sizeof coords - static_cast<size_t>(n), "%s%ld", i == 0 ? "" : i % 2 ? " " : ",",
                           std::lround(static_cast<double>(uv[i]) * RMSIMPLE_UVUNITS));
    CALLLOG_add("RMSIMPLE_drawQuad(%d,%d,%d,%d,%d,%s,%s)", static_cast<int>(textured), static_cast<int>(x),
                static_cast<int>(y), static_cast<int>(width), static_cast<int>(height), corners, coords);
}
