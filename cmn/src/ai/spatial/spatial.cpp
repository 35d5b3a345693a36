// The region diagrams' storage (see spatial.h).
#include "cmn/src/ai/spatial/spatial.h"

#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/field.h"
#include "core/calllog.h"
#include "core/kova.h"

VORONOI gVoronoi[VORONOI_DIAGRAMS];
DCEL gPassTri, gDrawTri, gSideTackleTri;
int32_t SPATIAL_firstBuild;

namespace {
uint32_t owedClose;                        // a bit for each diagram whose closing is owed
SPATIALBUILD owedBuild[VORONOI_DIAGRAMS];  // the build owed to each diagram
}  // namespace

void SPATIAL_closeWhenRead(int32_t d) { owedClose |= 1u << d; }

void SPATIAL_buildWhenRead(uint32_t diagrams, SPATIALBUILD build) {
    for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d)
        if (diagrams & (1u << d)) owedBuild[d] = build;
}

void SPATIAL_buildOwedOf(int32_t d) {
    const SPATIALBUILD build = owedBuild[d];
    if (!build) return;
    // One build owed to several diagrams is paid once.
    for (SPATIALBUILD &b : owedBuild)
        if (b == build) b = nullptr;
    build();
}

void SPATIAL_buildOwed() {
    for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) SPATIAL_buildOwedOf(d);
}

int32_t SPATIAL_siteIndex(const PLAYER *player, int32_t d) {
    SPATIAL_buildOwedOf(d);
    return player->voronoi[d];
}

const VORONOI *SPATIAL_diagram(int32_t d) {
    SPATIAL_buildOwedOf(d);
    if (owedClose & (1u << d)) {
        owedClose &= ~(1u << d);
        voronoi_close(&gVoronoi[d]);
    }
    return &gVoronoi[d];
}

void SPATIAL_closeOwed() {
    for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) SPATIAL_diagram(d);
}

void _SPATIAL_alloc(DCEL *dcel, int32_t vertexCapacity, int32_t edgeCapacity, int32_t faceCapacity) {
    if (!voronoi_alloc(dcel, vertexCapacity, edgeCapacity, faceCapacity))
        KOVA_abortmessage("Could not allocate a region diagram (%d vertices, %d edges, %d faces)\n",
                          static_cast<int>(vertexCapacity), static_cast<int>(edgeCapacity),
                          static_cast<int>(faceCapacity));
}

void SPATIAL_allocVoronoiMemory() {
    CALLLOG_add("SPATIAL_allocVoronoiMemory");
    // A fresh start drops what was owed with the diagrams it would finish,
    // whose memory may be gone by now (the match system clears the players
    // just before).
    owedClose = 0;
    for (SPATIALBUILD &b : owedBuild) b = nullptr;
    // The large diagrams first, then the small ones in the order they are
    // used: 0, its copies 2 and 6, then the away side's.
    for (int32_t d : {4, 5, 0, 2, 6, 1, 3}) {
        const VORONOISIZE &s = VORONOI_diagramSize[d];
        _SPATIAL_alloc(&gVoronoi[d], s.vertices, s.edges, s.sites);
    }
    _SPATIAL_alloc(&gPassTri, 3, 3, 1);
    _SPATIAL_alloc(&gDrawTri, 3, 3, 1);
    _SPATIAL_alloc(&gSideTackleTri, 8, 8, 1);
    for (VORONOI &v : gVoronoi) {
        voronoi_init(&v, Field.width, Field.length);
        v.state = VORONOI_INVALID;
    }
    SPATIAL_firstBuild = 1;
}

void SPATIAL_purgeVoronoiMemory() {
    CALLLOG_add("SPATIAL_purgeVoronoiMemory");
    SPATIAL_buildOwed();  // the players keep their indices, as at once
    owedClose = 0;
    for (VORONOI &v : gVoronoi) voronoi_free(&v);
    for (DCEL *d : {&gPassTri, &gDrawTri, &gSideTackleTri}) voronoi_free(d);
}

void SPATIAL_validateDCEL(const DCEL *) {}
