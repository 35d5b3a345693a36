// Walking a face's ring, and the point, area and centroid rules over it.
#include <cmath>

#include "cmn/src/ai/spatial/spatial.h"

int32_t SPATIAL_trunc(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace {

// The point (z, and x as px) against the face's ring: 1 inside, 0 outside
// or when the walk fails.  The walk is DCEL_edgeIterInit's and
// DCEL_edgeIterNext's, its state in locals: an edge it returns is below the
// edge count, so only the link to the next one needs checking.
int32_t insideFace(const DCEL *dcel, int32_t face, int32_t z, int64_t px) {
    if (dcel->state != VORONOI_CLOSED || face < 0 || face >= dcel->siteCount) return 0;
    const uint8_t first = dcel->sites[face].firstEdge, count = dcel->edgeCount;
    if (first >= count) return 0;
    const DCELEDGE *const edges = dcel->edges;
    const DCELVERTEX *const vertices = dcel->vertices;
    int32_t inside = 0;
    uint8_t e = first;
    for (uint32_t steps = 1;; ++steps) {
        const DCELEDGE &edge = edges[e];
        const DCELVERTEX &a = vertices[edge.start], &b = vertices[edge.end];
        const int32_t az32 = a.zi, bz32 = b.zi;
        if ((bz32 <= z && z < az32) || (az32 <= z && z < bz32)) {
            // The products are taken in 64 bits: a point far off the pitch
            // must not wrap them.  The vertices' 16-bit offsets, and the
            // point's z (within the edge's span) from a vertex, fit 32 bits;
            // the point's x does not.
            const int32_t dzEdge = az32 - bz32, dxEdge = a.xi - b.xi, dzPoint = z - bz32;
            const int64_t dxPoint = px - b.xi;
            const bool flip = bz32 < az32 ? dxPoint * dzEdge < int64_t{dxEdge} * dzPoint
                                          : int64_t{dzPoint} * dxEdge < dxPoint * dzEdge;
            if (flip) inside ^= 1;
        }
        e = edge.next;
        if (steps > count || e == first) return inside;
        if (e >= count) return 0;
    }
}

}  // namespace

int32_t SPATIAL_pointInPoly(const COORD3 *point, const DCEL *dcel, int32_t face) {
    if (face == VORONOI_NONE) return 0;
    return insideFace(dcel, face, SPATIAL_trunc(point->z), SPATIAL_trunc(point->x));
}

uint8_t SPATIAL_inWhichPoly(const COORD3 *point, const DCEL *dcel) {
    // The point is truncated once for every face.
    const int32_t z = SPATIAL_trunc(point->z);
    const int64_t px = SPATIAL_trunc(point->x);
    for (int32_t f = 0; f < dcel->siteCount; ++f)
        if (insideFace(dcel, f, z, px)) return static_cast<uint8_t>(f);
    return VORONOI_NONE;
}

float SPATIAL_areaOfPoly(const DCEL *dcel, int32_t face) {
    if (face == VORONOI_NONE) return -1.0f;
    // A running integer total, each step taken in single precision.
    int32_t total = 0;
    DCELITER it;
    for (uint8_t e = DCEL_edgeIterInit(&it, dcel, face); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) {
        const DCELEDGE &edge = dcel->edges[e];
        const DCELVERTEX &a = dcel->vertices[edge.start], &b = dcel->vertices[edge.end];
        total = SPATIAL_trunc(static_cast<float>(total) + static_cast<float>(a.xi * b.zi));
        total = SPATIAL_trunc(static_cast<float>(total) - static_cast<float>(a.zi * b.xi));
    }
    return static_cast<float>(total / 2);
}

int32_t SPATIAL_centerOfPoly(const DCEL *dcel, int32_t face, int32_t *out) {
    if (face == VORONOI_NONE) return 0;
    float area = 0.0f, sx = 0.0f, sz = 0.0f;
    DCELITER it;
    for (uint8_t e = DCEL_edgeIterInit(&it, dcel, face); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) {
        const DCELEDGE &edge = dcel->edges[e];
        const DCELVERTEX &a = dcel->vertices[edge.start], &b = dcel->vertices[edge.end];
        const int32_t c = a.xi * b.zi - a.zi * b.xi;
        area += static_cast<float>(c);
        sz += static_cast<float>(c) * static_cast<float>(a.zi + b.zi);
        sx += static_cast<float>(c) * static_cast<float>(a.xi + b.xi);
    }
    if (area < 0.1f) return 0;
    out[0] = SPATIAL_trunc(sx / 3.0f / area);
    out[1] = 0;
    out[2] = SPATIAL_trunc(sz / 3.0f / area);
    return 1;
}
