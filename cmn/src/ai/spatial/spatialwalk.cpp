// Walking a face's ring, and the point, area and centroid rules over it.
#include <cmath>

#include "cmn/src/ai/spatial/spatial.h"

int32_t SPATIAL_trunc(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t SPATIAL_pointInPoly(const COORD3 *point, const DCEL *dcel, int32_t face) {
    if (face == VORONOI_NONE) return 0;
    // The products are taken in 64 bits: a point far off the pitch must not
    // wrap them.
    // Whether an edge spans the point's z is asked of 32-bit values.
    const int32_t z = SPATIAL_trunc(point->z);
    const int64_t px = SPATIAL_trunc(point->x);
    int32_t inside = 0;
    DCELITER it;
    for (uint8_t e = DCEL_edgeIterInit(&it, dcel, face); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) {
        const DCELEDGE &edge = dcel->edges[e];
        const DCELVERTEX &a = dcel->vertices[edge.start], &b = dcel->vertices[edge.end];
        const int32_t az32 = a.zi, bz32 = b.zi;
        if (!((bz32 <= z && z < az32) || (az32 <= z && z < bz32))) continue;
        // The vertices' 16-bit offsets, and the point's z (within the
        // edge's span) from a vertex, fit 32 bits; the point's x does not.
        const int32_t dzEdge = az32 - bz32, dxEdge = a.xi - b.xi, dzPoint = z - bz32;
        const int64_t dxPoint = px - b.xi;
        const bool flip = bz32 < az32 ? dxPoint * dzEdge < int64_t{dxEdge} * dzPoint
                                      : int64_t{dzPoint} * dxEdge < dxPoint * dzEdge;
        if (flip) inside ^= 1;
    }
    return it.error ? 0 : inside;
}

uint8_t SPATIAL_inWhichPoly(const COORD3 *point, const DCEL *dcel) {
    for (int32_t f = 0; f < dcel->siteCount; ++f)
        if (SPATIAL_pointInPoly(point, dcel, f)) return static_cast<uint8_t>(f);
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
