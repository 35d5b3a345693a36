// The explicit goal-net animation (see benetanim.h).
#include "cmn/src/be/benetanim.h"

#include <cmath>
#include <cstring>

#include "core/print.h"

namespace {

constexpr float STIFF_SPRING_CONSTANT = 25.0f;
constexpr float VEL_DAMP = 9.4f;
// The number of points a ball contact moves, fewer only if the net has fewer that are not fixed.
constexpr int32_t GuaranteedHits = 6;

// Holds one net at a time. The mesh and its arrays belong to the caller, and while mesh is null
// the reset, collision, tick and replay functions do nothing.
struct {
    BENETANIM_MESH *mesh;
    int32_t w, d, count;
    float QuantizeFactor, SpringConstant, Mass, LengthScale;
    COORD4 Gravity;
} net;

int32_t index(int32_t x, int32_t z) { return getNetMeshIndex(x, z, net.w, net.d, net.mesh->width, net.mesh->depth); }

// A target of -1, meaning a place outside the net's shape, makes no link, so points on an edge end
// up with fewer neighbours.
void makeLink(int32_t from, int32_t to) {
    BENETANIM_LINK &l = net.mesh->links[from];
    if (to < 0 || l.count >= BENETANIM_LINKS) return;
    l.neighbour[l.count] = to;
    l.value[l.count] = 20.0f;
    ++l.count;
}

// Searches the links of all points, so the whole grid must have been linked before the first call.
void redirect(int32_t from, int32_t to) {
    if (from < 0 || to < 0) return;
    for (int32_t i = 0; i < net.count; ++i) {
        BENETANIM_LINK &l = net.mesh->links[i];
        for (int32_t k = 0; k < l.count; ++k)
            if (l.neighbour[k] == from) l.neighbour[k] = to;
    }
}

// d x scale, the spring product divided by 10 when negative.
void addSpring(COORD4 &force, const COORD4 &from, const COORD4 &to, float constant) {
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Two points in the same place have no direction between them; returning here avoids dividing
    // by zero.
    if (!(length > 0.0f)) return;
    // The pull grows with the full distance, with no rest length taken off. For an offset of (3,
    // 4, 0), scale 1 and constant 25, the length is 5, the product 125 and the force (75, 100, 0).
    float product = length * net.LengthScale * constant;
    if (product < 0.0f) product /= 10.0f;
    force.x += dx / length * product;
    force.y += dy / length * product;
    force.z += dz / length * product;
}

}  // namespace

// Points are stored as left flap, full-depth middle, right flap. With X 10, Z 6, w 2 and d 3, the
// left flap has indices 0 to 5, the middle 6 to 41 and the right 42 to 47: (1, 2) gives 1 * 3 + 2
// = 5, and (9, 2) gives 6 + 36 + 3 + 2 = 47. Flap places with z of 3 or more give -1.
int32_t getNetMeshIndex(int32_t x, int32_t z, int32_t w, int32_t d, int32_t X, int32_t Z) {
    if (x < 0 || x >= X || z < 0 || z >= Z) return -1;
    if (x < w) return z < d ? x * d + z : -1;
    if (x >= X - w) return z < d ? w * d + (X - 2 * w) * Z + (x - (X - w)) * d + z : -1;
    return w * d + (x - w) * Z + z;
}

int32_t BENETANIM_pointCount(int32_t w, int32_t d, int32_t X, int32_t Z) { return 2 * w * d + (X - 2 * w) * Z; }

int32_t BENETANIM_init(BENETANIM_MESH *mesh, const int32_t *kinds, int32_t w, int32_t d, float quantizeFactor,
                       float mass, float springConstant, float lengthScale, float gravity) {
    // Cleared before the checks, so a refused mesh leaves the net switched off rather than running
    // on the previous one.
    net.mesh = nullptr;
    net.count = 0;
    if (!mesh || !kinds || !mesh->positions || !mesh->rest || !mesh->points || !mesh->links || !mesh->quantized ||
        mesh->width <= 0 || mesh->depth <= 0 || w < 0 || d < 0 || d > mesh->depth || 2 * w >= mesh->width) {
        PRINT_string(PRINT_ALERT, "BENETANIM_init: unusable mesh\n");
        return 0;
    }
    net.mesh = mesh;
    net.w = w;
    net.d = d;
    net.count = BENETANIM_pointCount(w, d, mesh->width, mesh->depth);
    net.QuantizeFactor = quantizeFactor;
    net.SpringConstant = springConstant;
    // Stored divided by 10; BENETANIM_tick multiplies by 10 again when it turns force into
    // acceleration.
    net.Mass = mass / 10.0f;
    net.LengthScale = lengthScale;
    net.Gravity = {0.0f, gravity * lengthScale, 0.0f, 0.0f};
    std::memset(mesh->points, 0, sizeof(BENETANIM_POINT) * static_cast<size_t>(net.count));
    std::memset(mesh->links, 0, sizeof(BENETANIM_LINK) * static_cast<size_t>(net.count));
    const int32_t X = mesh->width, Z = mesh->depth;
    for (int32_t x = 0; x < X; ++x)
        for (int32_t z = 0; z < Z; ++z) {
            const int32_t i = index(x, z);
            if (i < 0) continue;
            makeLink(i, index(x, z + 1));
            makeLink(i, index(x, z - 1));
            makeLink(i, index(x + 1, z));
            makeLink(i, index(x - 1, z));
        }
    // Sew the flaps onto the middle's edge columns.
    if (w > 0)
        for (int32_t z = d; z < Z; ++z) {
            // With X 10, w 2 and d 3, row 3 has k 0 and joins (2, 3) to (1, 2) and (7, 3) to (8,
            // 2); row 4 joins (2, 4) to (0, 2) and (7, 4) to (9, 2). From k = w on there is no
            // flap point left, and redirect does nothing.
            const int32_t k = z - d;
            const int32_t left = index(w, z), right = index(X - w - 1, z);
            redirect(left, index(w - k - 1, d - 1));
            redirect(right, index(X - w + k, d - 1));
            // The sewn point's own links are dropped after its neighbours have been pointed at the
            // flap, so springs no longer pull on it.
            if (left >= 0) mesh->links[left].count = 0;
            if (right >= 0) mesh->links[right].count = 0;
        }
    resetNetProperties(kinds);
    return 1;
}

// Clears velocity, acceleration and freeze but leaves positions and links alone. kinds must hold
// one entry for each of the net.count points.
void resetNetProperties(const int32_t *kinds) {
    if (!net.mesh || !kinds) return;
    std::memset(net.mesh->points, 0, sizeof(BENETANIM_POINT) * static_cast<size_t>(net.count));
    for (int32_t i = 0; i < net.count; ++i) {
        net.mesh->points[i].kind = kinds[i];
        net.mesh->points[i].mass = net.Mass;
    }
}

// Gives the ball's velocity to the nearest points that are not fixed. There is no distance limit,
// so the caller must decide first that the ball touches the net.
int32_t BENETANIM_collision(const COORD4 *ball, const COORD4 *velocity, COORD4 *reaction) {
    if (reaction) *reaction = COORD4{};
    if (!net.mesh || !ball || !velocity) return 0;
    int32_t hit[GuaranteedHits];
    float dist[GuaranteedHits];
    int32_t kept = 0;
    for (int32_t i = 0; i < net.count; ++i) {
        if (net.mesh->points[i].kind == BENETANIM_FIXED) continue;
        const COORD4 &p = net.mesh->positions[i];
        const float dx = p.x - ball->x, dy = p.y - ball->y, dz = p.z - ball->z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (kept < GuaranteedHits) {
            hit[kept] = i, dist[kept] = d2, ++kept;
            continue;
        }
        // Once the list is full, a nearer point replaces the farthest one kept. Squared distances
        // give the same order without a square root.
        int32_t far = 0;
        for (int32_t s = 1; s < kept; ++s)
            if (dist[s] > dist[far]) far = s;
        if (d2 < dist[far]) hit[far] = i, dist[far] = d2;
    }
    for (int32_t s = 0; s < kept; ++s) {
        BENETANIM_POINT &pt = net.mesh->points[hit[s]];
        // The velocity is replaced, not added to, while the reaction sums the accelerations these
        // points got from the last tick.
        pt.velocity = *velocity;
        if (reaction) {
            reaction->x += pt.acceleration.x;
            reaction->y += pt.acceleration.y;
            reaction->z += pt.acceleration.z;
        }
    }
    return kept;
}

// Works in separate passes: all accelerations are computed before any point moves, so the result
// does not depend on the order of the points.
void BENETANIM_tick() {
    if (!net.mesh) return;
    BENETANIM_MESH &m = *net.mesh;
    for (int32_t i = 0; i < net.count; ++i) {
        BENETANIM_POINT &pt = m.points[i];
        if (pt.kind == BENETANIM_FIXED) continue;
        COORD4 force = {};
        const BENETANIM_LINK &l = m.links[i];
        for (int32_t k = 0; k < l.count && k < BENETANIM_LINKS; ++k)
            if (l.neighbour[k] >= 0 && l.neighbour[k] < net.count)
                addSpring(force, m.positions[i], m.positions[l.neighbour[k]], net.SpringConstant);
        force.x += net.Gravity.x;
        force.y += net.Gravity.y;
        force.z += net.Gravity.z;
        // A tied point can move, but a stiff spring also draws it back to its rest position.
        if (pt.kind == BENETANIM_TIED) addSpring(force, m.positions[i], m.rest[i], STIFF_SPRING_CONSTANT);
        const float weight = pt.mass * 10.0f;
        pt.acceleration = {force.x / weight, force.y / weight, force.z / weight, 0.0f};
    }
    // 9.4 * 0.1 squared is about 0.884, so a point keeps roughly 88 percent of its velocity each
    // tick before the acceleration is added.
    const float damp = (VEL_DAMP * 0.1f) * (VEL_DAMP * 0.1f);
    for (int32_t i = 0; i < net.count; ++i) {
        BENETANIM_POINT &pt = m.points[i];
        if (pt.kind == BENETANIM_FIXED) continue;
        // Skips one velocity update only; the next pass still moves the point with the velocity it
        // has.
        if (pt.freeze) {
            pt.freeze = 0;
            continue;
        }
        pt.velocity.x = pt.velocity.x * damp + pt.acceleration.x;
        pt.velocity.y = pt.velocity.y * damp + pt.acceleration.y;
        pt.velocity.z = pt.velocity.z * damp + pt.acceleration.z;
    }
    for (int32_t i = 0; i < net.count; ++i) {
        BENETANIM_POINT &pt = m.points[i];
        if (pt.kind == BENETANIM_FIXED) continue;
        COORD4 &p = m.positions[i];
        p.x += pt.velocity.x;
        p.y += pt.velocity.y;
        p.z += pt.velocity.z;
        // The ground is y = 0: a point that falls below it is put back and loses its vertical
        // speed.
        if (p.y < 0.0f) {
            p.y = 0.0f;
            pt.velocity.y = 0.0f;
        }
    }
    for (int32_t i = 0; i < net.count; ++i) {
        const float offset[3] = {m.positions[i].x - m.rest[i].x, m.positions[i].y - m.rest[i].y,
                                 m.positions[i].z - m.rest[i].z};
        for (int32_t c = 0; c < 3; ++c) {
            // Offsets from rest become signed bytes. With a factor of 100, 0.5 gives 50 and 2.0
            // gives 200, which is cut to 127.
            float q = offset[c] * net.QuantizeFactor;
            if (!(q >= -128.0f)) q = -128.0f;  // NaN too
            if (q > 127.0f) q = 127.0f;
            m.quantized[3 * i + c] = static_cast<int8_t>(static_cast<int32_t>(q));
        }
    }
}

int32_t BENETANIM_fillReplayBuffer(void *buffer) {
    if (!net.mesh || !buffer) return 0;
    // Three bytes per point, cut at BENETANIM_REPLAYBYTES; the buffer needs room for the smaller
    // of the two. It copies what the last tick quantized.
    int32_t bytes = 3 * net.count;
    if (bytes > BENETANIM_REPLAYBYTES) bytes = BENETANIM_REPLAYBYTES;
    std::memcpy(buffer, net.mesh->quantized, static_cast<size_t>(bytes));
    return bytes;
}

// Nothing is freed because the mesh is the caller's. net.mesh stays set, so that memory must
// remain valid for as long as the net is ticked or read.
void BENETANIM_purge() {}
