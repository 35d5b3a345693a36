// Stands in for the Voronoi module until it is built (see spatial.h).
#include "cmn/src/ai/spatial/spatial.h"

#include "cmn/src/arch/calllog.h"

VORONOI gVoronoi[VORONOI_COUNT];
int32_t SPATIAL_firstBuild;

namespace {
bool valid(int32_t d) { return d >= 0 && d < VORONOI_COUNT; }
}  // namespace

void SPATIAL_allocVoronoiMemory() {
    CALLLOG_add("SPATIAL_allocVoronoiMemory");
    for (VORONOI &v : gVoronoi) v = VORONOI{};
    SPATIAL_firstBuild = 1;
}

void SPATIAL_purgeVoronoiMemory() { CALLLOG_add("SPATIAL_purgeVoronoiMemory"); }

void voronoi_init(int32_t diagram, int32_t, int32_t) {
    CALLLOG_tally("voronoi_init(%d)", static_cast<int>(diagram));
    if (valid(diagram)) gVoronoi[diagram] = VORONOI{};
}

int32_t voronoi_add(int32_t diagram, int32_t, int32_t) {
    if (!valid(diagram) || gVoronoi[diagram].sites >= VORONOI_SITES) return -1;
    return gVoronoi[diagram].sites++;
}

void voronoi_copy(int32_t from, int32_t to) {
    if (valid(from) && valid(to)) gVoronoi[to] = gVoronoi[from];
}

void voronoi_close(int32_t diagram) {
    CALLLOG_tally("voronoi_close(%d)", static_cast<int>(diagram));
    if (valid(diagram)) gVoronoi[diagram].closed = 1;
}
