// The fixed-shape subdivisions: the pass-lane triangle and the side-tackle
// region, each one face ringed by edges without twins.
#include <cmath>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Writes a one-face ring over the first n vertices (already placed): edge i
// runs from vertex i to vertex i + 1, the last back to vertex 0; state 2.
void ringFace(DCEL *d, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        DCELEDGE &e = d->edges[i];
        e = DCELEDGE{};
        e.start = static_cast<uint8_t>(i);
        e.end = static_cast<uint8_t>((i + 1) % n);
        e.face = 0;
        e.next = static_cast<uint8_t>((i + 1) % n);
        e.prev = static_cast<uint8_t>((i + n - 1) % n);
        e.twin = VORONOI_NONE;
        e.index = static_cast<uint8_t>(i);
        d->vertices[i].index = static_cast<uint8_t>(i);
    }
    DCELFACE &f = d->sites[0];
    f = DCELFACE{};
    f.firstEdge = 0;
    f.nearest = f.mark = VORONOI_NONE;
    d->vertexCount = d->edgeCount = static_cast<uint8_t>(n);
    d->tidyTail = 0;  // the edges past n are left as they were
    d->siteCount = 1;
    d->state = VORONOI_CLOSED;
}

// No face: the subdivision answers nothing.
void empty(DCEL *d) {
    d->siteCount = 0;
    d->state = VORONOI_INVALID;
}

// Whether the arrays can take an n-vertex ring.
bool holds(const DCEL *d, int32_t n) {
    return d->vertices && d->edges && d->sites && d->vertexCapacity >= n && d->edgeCapacity >= n &&
           d->siteCapacity >= 1;
}

void setVertex(DCEL *d, int32_t i, int32_t x, int32_t z) {
    DCELVERTEX &v = d->vertices[i];
    v.xi = static_cast<int16_t>(x);
    v.zi = static_cast<int16_t>(z);
    v.x = static_cast<int32_t>(static_cast<uint32_t>(v.xi) << 16);
    v.z = static_cast<int32_t>(static_cast<uint32_t>(v.zi) << 16);
    v.edge = 0;
}

// The triangle from `from` to `to` whose far side has half-width w.
void passTriangle(DCEL *d, const int32_t *from, const int32_t *to, int32_t w) {
    const float p0x = static_cast<float>(from[0]), p0z = static_cast<float>(from[2]);
    const float p1x = static_cast<float>(to[0]), p1z = static_cast<float>(to[2]);
    const float dx = p1x - p0x, dz = p1z - p0z;
    const float len = std::sqrt(dx * dx + dz * dz);
    // A quarter turn of the direction, scaled to the half-width.
    const float nx = dz * static_cast<float>(w) / len, nz = -dx * static_cast<float>(w) / len;
    setVertex(d, 0, SPATIAL_trunc(p0x), SPATIAL_trunc(p0z));
    setVertex(d, 1, SPATIAL_trunc(p1x + nx), SPATIAL_trunc(p1z + nz));
    setVertex(d, 2, SPATIAL_trunc(p1x - nx), SPATIAL_trunc(p1z - nz));
    ringFace(d, 3);
    d->vertices[1].edge = d->vertices[2].edge = 1;
}

// The length of to - from truncated, as the triangle builders measure it.
int32_t lengthBetween(const int32_t *from, const int32_t *to) {
    const float dx = static_cast<float>(to[0]) - static_cast<float>(from[0]);
    const float dz = static_cast<float>(to[2]) - static_cast<float>(from[2]);
    return SPATIAL_trunc(std::sqrt(dx * dx + dz * dz));
}

constexpr int32_t EIGHT = 8 << 16;

}  // namespace

void SPATIAL_buildPassDcel(DCEL *dcel, const int32_t *from, const int32_t *to, int32_t spread) {
    const int32_t length = lengthBetween(from, to);
    if (spread == 0 || length == 0 || !holds(dcel, 3)) return empty(dcel);
    const int32_t q = fixeddiv(length << 16, spread);
    passTriangle(dcel, from, to, fixmul(EIGHT, q) >> 16);
}

void SPATIAL_buildPassDcelTime(DCEL *dcel, const int32_t *from, const int32_t *to, int32_t ticks) {
    const int32_t length = lengthBetween(from, to);
    if (ticks == 0 || length < 1 || !holds(dcel, 3)) return empty(dcel);
    passTriangle(dcel, from, to, fixmul(EIGHT, ticks) >> 16);
}

void SPATIAL_buildSideTackleDcel(DCEL *dcel, const ACTOR *actor, int32_t facing) {
    if (!holds(dcel, 8)) return empty(dcel);
    static const char *const LENGTHS[4] = {"TACKLE_LENGTH_1", "TACKLE_LENGTH_2", "TACKLE_LENGTH_3",
                                           "TACKLE_LENGTH_4"};
    static const char *const ANGLES[3] = {"TACKLE_ANGLE_1", "TACKLE_ANGLE_2", "TACKLE_ANGLE_3"};
    int32_t length[4], angle[3];
    for (int32_t i = 0; i < 4; ++i) length[i] = VAR_getInt(LENGTHS[i]) * 16;
    for (int32_t i = 0; i < 3; ++i) angle[i] = (VAR_getInt(ANGLES[i]) * 1024 + 180) / 360;
    // Round from the facing's left back through its front to its right.
    const struct {
        int32_t length, angle;
    } spokes[7] = {
        {length[0], facing - angle[0]}, {length[1], facing - angle[1]}, {length[2], facing - angle[2]},
        {length[3], facing},            {length[2], facing + angle[2]}, {length[1], facing + angle[1]},
        {length[0], facing + angle[0]},
    };
    setVertex(dcel, 0, actor->pos[0], actor->pos[2]);
    for (int32_t i = 0; i < 7; ++i) {
        int32_t p[3];
        addpolarcoordxz(actor->pos, spokes[i].length, spokes[i].angle, p);
        setVertex(dcel, i + 1, p[0], p[2]);
    }
    ringFace(dcel, 8);
    for (int32_t i = 0; i < 8; ++i) dcel->vertices[i].edge = static_cast<uint8_t>(i);
}

int32_t SPATIAL_inSideTackleRegion(const PLAYER *player, const PLAYER *tackler) {
    const ACTOR *t = tackler->actor;
    SPATIAL_buildSideTackleDcel(&gSideTackleTri, t, t->facing);
    const COORD3 at{static_cast<float>(player->actor->pos[0]), 0.0f, static_cast<float>(player->actor->pos[2])};
    return SPATIAL_pointInPoly(&at, &gSideTackleTri, 0);
}
