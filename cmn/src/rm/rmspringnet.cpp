// The spring-network solver (see rmspringnet.h).
#include "cmn/src/rm/rmspringnet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "core/mem.h"
#include "core/print.h"

// Simulates points joined by damped springs with implicit time steps, which stay stable for stiff
// springs where explicit ones would blow up. SpringNetworkNew checks the input and builds the
// network; each SpringNetworkUpdate assembles forces and their derivatives into a sparse matrix of
// 3x3 blocks, solves it for the velocity changes and moves the points. The block layout in pairs
// is fixed at construction, and each spring remembers its four blocks, so a step does no
// searching. An inverse mass of zero pins a point throughout.
const MATRIX3S MATRIX3S_IDENTITY = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
const MATRIX3S MATRIX3S_ZERO = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// Both bound the solver: it stops after maxiter rounds, or once the residual's length has fallen
// to epsilon times its starting value.
int32_t maxiter = 100;
float epsilon = 0.1f;

namespace {

constexpr const char *TAG = "RM_NET";
constexpr uint32_t TOP = 0x100;
// Rest length is this times the type's rest factor: a factor of 0.5 gives 16 units.
constexpr float LENGTH_SCALE = 32.0f;
constexpr float POSITION_FACTOR = 1.0f;
constexpr float VELOCITY_FACTOR = 10.0f;
// Springs shorter than this have no direction: they add no force and no
// Jacobian term for the step.
constexpr float MIN_LENGTH = 1e-6f;
// Block and point indices are 16-bit.
constexpr int32_t MAX_BLOCKS = 32767;

// A request for nothing still gets four bytes, so a network without springs is not mistaken for
// one that ran out of memory.
void *alloc(int32_t bytes) { return MEM_alloc(TAG, bytes > 0 ? bytes : 4, TOP); }

int32_t makeVector(VECTOR3N &v, int32_t n) {
    v.n = n;
    v.raw = alloc((3 * n + 8) * 4);
    if (!v.raw) {
        v.data = nullptr;
        return 0;
    }
    float *raw = static_cast<float *>(v.raw);
    std::memset(raw + 3 * n, 0, 8 * sizeof(float));
    // Moves data 1 to 16 bytes past raw, onto a 16-byte boundary: an address ending in 0x04 moves
    // on 12 bytes, to one ending in 0x10. The eight spare floats cover this shift. raw has to be
    // kept, since it is the pointer that must be freed.
    v.data = reinterpret_cast<float *>((reinterpret_cast<uintptr_t>(raw) + 16) & ~static_cast<uintptr_t>(15));
    std::memset(v.data, 0, static_cast<size_t>(12 * n));
    return 1;
}

void freeVector(VECTOR3N &v) {
    if (v.raw) MEM_free(v.raw);
    v.raw = nullptr;
    v.data = nullptr;
}

// Dot product over n points, the x, y and z terms summed apart.
float dot3n(const float *a, const float *b, int32_t n) {
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        sx += a[3 * i] * b[3 * i];
        sy += a[3 * i + 1] * b[3 * i + 1];
        sz += a[3 * i + 2] * b[3 * i + 2];
    }
    return sx + sy + sz;
}

void subScaled(MATRIX3S &m, const MATRIX3S &a, float s, const MATRIX3S &b, float t) {
    m.xx -= s * a.xx + t * b.xx;
    m.yy -= s * a.yy + t * b.yy;
    m.zz -= s * a.zz + t * b.zz;
    m.yz -= s * a.yz + t * b.yz;
    m.xz -= s * a.xz + t * b.xz;
    m.xy -= s * a.xy + t * b.xy;
}

}  // namespace

// Three-way order by row, then column, in the form qsort expects. The 16-bit fields are subtracted
// as int, so the difference cannot overflow.
int cmppair(const void *a, const void *b) {
    const Pair &p = *static_cast<const Pair *>(a), &q = *static_cast<const Pair *>(b);
    return p.row != q.row ? p.row - q.row : p.col - q.col;
}

// One diagonal block per point and two mirrored blocks per spring give n + 2m blocks. The
// constants and factors are copied, so the caller may free its arrays afterwards. On failure ok
// stays 0, and the destructor can still release whatever was allocated.
SpringNetwork::SpringNetwork(const float *pos, const float *inverseMasses, int32_t n, const _SpringSpec *specs,
                             int32_t m, const float *constants, const float *factors, int32_t typeCount,
                             float springDamp, float airDamp)
    : numPoints(n), positions{}, velocities{}, forces{}, invMasses(nullptr), springs(nullptr), numSprings(m),
      springConstants(nullptr), restFactors(nullptr), numTypes(typeCount), airDamping(airDamp),
      springDamping(springDamp), gravity{0.0f, -125.0f, 0.0f}, pairs(nullptr), diagIndex(nullptr),
      forceJacobian(nullptr), dampingJacobian(nullptr), systemMatrix(nullptr), numBlocks(n + 2 * m), ok(0) {
    // The single & runs all three calls even if one fails, unlike &&.
    ok = makeVector(positions, n) & makeVector(velocities, n) & makeVector(forces, n);
    if (ok) ok = allocate();
    if (!ok) return;
    init(pos, inverseMasses, specs);
    std::memcpy(springConstants, constants, sizeof(float) * static_cast<size_t>(typeCount));
    std::memcpy(restFactors, factors, sizeof(float) * static_cast<size_t>(typeCount));
}

SpringNetwork::~SpringNetwork() {
    deallocate();
    freeVector(positions);
    freeVector(velocities);
    freeVector(forces);
}

// Tries every block without stopping at a failure; deallocate later frees those that succeeded and
// skips the null ones.
int32_t SpringNetwork::allocate() {
    const int32_t n = numPoints, m = numSprings, t = numTypes, b = numBlocks;
    invMasses = static_cast<float *>(alloc(4 * n));
    diagIndex = static_cast<uint16_t *>(alloc(2 * n));
    springs = static_cast<Spring *>(alloc(static_cast<int32_t>(sizeof(Spring)) * m));
    springConstants = static_cast<float *>(alloc(4 * t));
    restFactors = static_cast<float *>(alloc(4 * t));
    pairs = static_cast<Pair *>(alloc(static_cast<int32_t>(sizeof(Pair)) * b));
    forceJacobian = static_cast<MATRIX3S *>(alloc(static_cast<int32_t>(sizeof(MATRIX3S)) * b));
    dampingJacobian = static_cast<MATRIX3S *>(alloc(static_cast<int32_t>(sizeof(MATRIX3S)) * b));
    systemMatrix = static_cast<MATRIX3S *>(alloc(static_cast<int32_t>(sizeof(MATRIX3S)) * b));
    return invMasses && diagIndex && springs && springConstants && restFactors && pairs && forceJacobian &&
           dampingJacobian && systemMatrix;
}

void SpringNetwork::deallocate() {
    void **blocks[] = {reinterpret_cast<void **>(&invMasses),      reinterpret_cast<void **>(&diagIndex),
                       reinterpret_cast<void **>(&springs),        reinterpret_cast<void **>(&springConstants),
                       reinterpret_cast<void **>(&restFactors),    reinterpret_cast<void **>(&pairs),
                       reinterpret_cast<void **>(&forceJacobian),  reinterpret_cast<void **>(&dampingJacobian),
                       reinterpret_cast<void **>(&systemMatrix)};
    for (void **p : blocks) {
        if (*p) MEM_free(*p);
        *p = nullptr;
    }
}

// The order of steps matters: the pairs must be sorted before diagIndex is filled, and BlockIndex
// needs both. With three points and springs (2,0) and (1,2), the sorted pairs are (0,0) (0,2)
// (1,1) (1,2) (2,0) (2,1) (2,2), diagIndex is 0, 2, 6, and spring (0,2) gets blocks 0, 1, 4, 6.
void SpringNetwork::init(const float *pos, const float *inverseMasses, const _SpringSpec *specs) {
    const int32_t n = numPoints, m = numSprings;
    for (int32_t i = 0; i < n; ++i) invMasses[i] = 1.0f;
    std::memcpy(positions.data, pos, sizeof(float) * 3 * static_cast<size_t>(n));
    std::memcpy(invMasses, inverseMasses, sizeof(float) * static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) pairs[i] = {static_cast<int16_t>(i), static_cast<int16_t>(i)};
    for (int32_t k = 0; k < m; ++k) {
        Spring &s = springs[k];
        s = Spring{};
        s.lower = specs[k].a < specs[k].b ? specs[k].a : specs[k].b;
        s.higher = specs[k].a < specs[k].b ? specs[k].b : specs[k].a;
        s.lengthScale = LENGTH_SCALE;
        s.type = specs[k].type;
        // Two springs on the same points store equal pairs. BlockIndex leads both to one of them,
        // where their terms add up, and the other block stays zero.
        pairs[n + k] = {s.lower, s.higher};
        pairs[n + m + k] = {s.higher, s.lower};
    }
    // Stable, so springs on one pair keep their input order.
    std::stable_sort(springs, springs + m, [](const Spring &a, const Spring &b) {
        return a.lower != b.lower ? a.lower < b.lower : a.higher < b.higher;
    });
    std::stable_sort(pairs, pairs + numBlocks);
    // Each row has exactly one diagonal pair, because SpringNetworkNew refuses a spring from a
    // point to itself.
    for (int32_t t = 0; t < numBlocks; ++t)
        if (pairs[t].row == pairs[t].col) diagIndex[pairs[t].row] = static_cast<uint16_t>(t);
    for (int32_t k = 0; k < m; ++k) {
        Spring &s = springs[k];
        s.block[0] = static_cast<int16_t>(BlockIndex({s.lower, s.lower}));
        s.block[1] = static_cast<int16_t>(BlockIndex({s.lower, s.higher}));
        s.block[2] = static_cast<int16_t>(BlockIndex({s.higher, s.lower}));
        s.block[3] = static_cast<int16_t>(BlockIndex({s.higher, s.higher}));
    }
}

// Starts at the row's diagonal and walks along the sorted pairs towards p, giving -1 if it leaves
// the row. init asks only for pairs that it has stored itself.
int32_t SpringNetwork::BlockIndex(Pair p) const {
    if (p.row < 0 || p.row >= numPoints) return -1;
    int32_t t = diagIndex[p.row];
    for (;;) {
        if (t < 0 || t >= numBlocks || pairs[t].row != p.row) return -1;
        if (pairs[t] == p) return t;
        t += pairs[t] < p ? 1 : -1;
    }
}

// Adds one spring's force to both ends and its derivatives to four blocks. It accumulates, so
// assemble must have cleared the blocks and set the base forces beforehand.
void SpringNetwork::dospring(const Spring &s) {
    const int32_t a = s.lower, b = s.higher;
    const float k = springConstants[s.type];
    const float L = s.lengthScale * restFactors[s.type];
    const float kd = springDamping;
    const float *xa = positions.data + 3 * a, *xb = positions.data + 3 * b;
    const float *va = velocities.data + 3 * a, *vb = velocities.data + 3 * b;
    const float d[3] = {xa[0] - xb[0], xa[1] - xb[1], xa[2] - xb[2]};
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Written as a negation so that a NaN length is left out too.
    if (!(l >= MIN_LENGTH)) return;
    const float u[3] = {d[0] / l, d[1] / l, d[2] / l};
    const float w[3] = {va[0] - vb[0], va[1] - vb[1], va[2] - vb[2]};
    const float uw = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    // u points from b to a, so a positive f pushes the ends apart. With k = 10, L = 16, l = 20 and
    // no motion, f is -40 and pulls them together. The kd term works against the speed along the
    // spring and leaves sideways motion alone.
    const float f = k * (L - l) - kd * uw;
    float *fa = forces.data + 3 * a, *fb = forces.data + 3 * b;
    for (int32_t c = 0; c < 3; ++c) {
        fa[c] += f * u[c];
        fb[c] -= f * u[c];
    }
    // P keeps the part of a vector that is perpendicular to the spring: the identity minus u times
    // its transpose.
    MATRIX3S P = MATRIX3S_IDENTITY;
    P.xx -= u[0] * u[0];
    P.yy -= u[1] * u[1];
    P.zz -= u[2] * u[2];
    P.yz -= u[1] * u[2];
    P.xz -= u[0] * u[2];
    P.xy -= u[0] * u[1];
    // J = k (I - (L / l) P) + kd ((u . w) / l) P
    MATRIX3S J = MATRIX3S_ZERO;
    // J is minus the derivative of a's force by a's position. For a still spring at its rest
    // length it shrinks to k along u, with no sideways stiffness. It stays symmetric, as the
    // six-value block requires.
    MATRIX3S_addScaled(J, MATRIX3S_IDENTITY, k);
    MATRIX3S_addScaled(J, P, -k * (L / l));
    MATRIX3S_addScaled(J, P, kd * (uw / l));
    // D is the same for velocity: damping along u only. The initialiser follows the member order
    // xx, yy, zz, yz, xz, xy.
    const MATRIX3S D = {kd * u[0] * u[0], kd * u[1] * u[1], kd * u[2] * u[2],
                        kd * u[1] * u[2], kd * u[0] * u[2], kd * u[0] * u[1]};
    // Matches the order of block: (a,a), (a,b), (b,a), (b,b). The signs cancel along a row, so
    // moving both ends together changes no force.
    static const float sign[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (int32_t q = 0; q < 4; ++q) {
        MATRIX3S_addScaled(forceJacobian[s.block[q]], J, sign[q]);
        MATRIX3S_addScaled(dampingJacobian[s.block[q]], D, sign[q]);
    }
}

// Sets up (I - h W D - h² W K) dv = h W (F + h K v), where W holds the inverse masses, K is
// forceJacobian and D is dampingJacobian. F is force at the start of the step; the h K v term
// carries it forward to the step's end.
void SpringNetwork::assemble(float h, float *rhs) {
    const int32_t n = numPoints;
    MatricesSetZero(forceJacobian, numBlocks);
    MatricesSetZero(dampingJacobian, numBlocks);
    MatricesSetZero(systemMatrix, numBlocks);
    float *F = forces.data, *V = velocities.data;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t c = 0; c < 3; ++c) F[3 * i + c] = gravity[c];
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t c = 0; c < 3; ++c) F[3 * i + c] -= airDamping * V[3 * i + c];
        MATRIX3S &d = dampingJacobian[diagIndex[i]];
        d.xx -= airDamping;
        d.yy -= airDamping;
        d.zz -= airDamping;
    }
    for (int32_t k = 0; k < numSprings; ++k) dospring(springs[k]);
    for (int32_t i = 0; i < n; ++i) systemMatrix[diagIndex[i]] = MATRIX3S_IDENTITY;
    for (int32_t t = 0; t < numBlocks; ++t) {
        // A pinned point has mi = 0: its diagonal block stays the identity, its other blocks stay
        // zero and its right side is 0, so its velocity change comes out as 0.
        const float mi = invMasses[pairs[t].row];
        subScaled(systemMatrix[t], dampingJacobian[t], h * mi, forceJacobian[t], h * h * mi);
    }
    mulMV(rhs, forceJacobian, pairs, numBlocks, V, n);
    for (int32_t i = 0; i < n; ++i) {
        const float mi = invMasses[i];
        // A free point without springs or damping, with inverse mass 1 and h = 0.1, gets -12.5 in
        // y.
        for (int32_t c = 0; c < 3; ++c) rhs[3 * i + c] = h * mi * (F[3 * i + c] + h * rhs[3 * i + c]);
    }
}

void SpringNetwork::process_forces(float h) {
    if (!(h > 0.0f) || !ok) return;
    const int32_t n = numPoints;
    float *b = static_cast<float *>(alloc(12 * n));
    float *dv = static_cast<float *>(alloc(12 * n));
    if (b && dv) {
        assemble(h, b);
        // The result is not tested: a solve cut off at maxiter still gives a usable estimate, and
        // one without scratch memory leaves dv at zero, so the points coast on.
        SolveSCG(dv, systemMatrix, pairs, numBlocks, b, n);
        float *V = velocities.data, *X = positions.data;
        for (int32_t i = 0; i < 3 * n; ++i) V[i] += dv[i];
        // Uses the velocities just updated, as the implicit step requires; with the old ones the
        // system solved above would not fit the movement.
        for (int32_t i = 0; i < 3 * n; ++i) X[i] += h * V[i];
    } else {
        PRINT_string(PRINT_ALERT, "RM_NET: no memory for a step\n");
    }
    if (dv) MEM_free(dv);
    if (b) MEM_free(b);
}

void MatricesSetZero(MATRIX3S *blocks, int32_t count) {
    for (int32_t t = 0; t < count; ++t) blocks[t] = MATRIX3S_ZERO;
}

// y is cleared before x is read, so the two must not overlap. Several blocks may share a row, and
// their products add up.
void mulMV(float *y, const MATRIX3S *blocks, const Pair *pairs, int32_t count, const float *x, int32_t n) {
    std::memset(y, 0, sizeof(float) * 3 * static_cast<size_t>(n));
    for (int32_t t = 0; t < count; ++t) {
        float out[3];
        MATRIX3S_mulVec(blocks[t], x + 3 * pairs[t].col, out);
        float *yi = y + 3 * pairs[t].row;
        yi[0] += out[0];
        yi[1] += out[1];
        yi[2] += out[2];
    }
}

// Conjugate gradients from a start of zero, which makes the first residual b itself. r is what
// remains to be solved, p the search direction and q the matrix times p.
int32_t SolveSCG(float *x, const MATRIX3S *A, const Pair *pairs, int32_t count, const float *b, int32_t n) {
    const int32_t len = 3 * n;
    std::memset(x, 0, sizeof(float) * static_cast<size_t>(len));
    // Three vectors of len floats in one block.
    float *scratch = static_cast<float *>(alloc(12 * len));
    if (!scratch) {
        PRINT_string(PRINT_ALERT, "RM_NET: no memory for the solver\n");
        return 0;
    }
    float *r = scratch, *p = scratch + len, *q = scratch + 2 * len;
    std::memcpy(r, b, sizeof(float) * static_cast<size_t>(len));
    std::memcpy(p, r, sizeof(float) * static_cast<size_t>(len));
    float rho = dot3n(r, r, n);
    const float rho0 = rho;
    int32_t iterations = 0;
    // rho is a squared length, so epsilon is squared too: with 0.1 and a start of 400, the loop
    // ends near 4. A zero b gives 0 < 0 and ends at once with x = 0.
    while (iterations < maxiter && epsilon * epsilon * rho0 < rho) {
        ++iterations;
        mulMV(q, A, pairs, count, p, n);
        const float pq = dot3n(p, q, n);
        // Nothing left to reduce along p, or no descent: stop.
        if (!(pq > 0.0f)) break;
        const float alpha = rho / pq;
        for (int32_t i = 0; i < len; ++i) x[i] += alpha * p[i];
        for (int32_t i = 0; i < len; ++i) r[i] -= alpha * q[i];
        const float previous = rho;
        rho = dot3n(r, r, n);
        const float beta = rho / previous;
        // Needs the new r and rho. Adding beta times the old direction keeps the new one from
        // undoing earlier progress.
        for (int32_t i = 0; i < len; ++i) p[i] = r[i] + beta * p[i];
    }
    MEM_free(scratch);
    // Nonzero means the loop ended before the limit, whether by tolerance or by the stop on pq.
    return iterations < maxiter;
}

// Keeps the six nearest unpinned points, nearest first, by inserting each into a sorted list.
// Slots left over hold -1, and at equal distance the lower index stays in front.
void findclosestnonfixed(const SpringNetwork *net, float x, float y, float z, int32_t out[6]) {
    float dist[6];
    for (int32_t s = 0; s < 6; ++s) out[s] = -1, dist[s] = 0.0f;
    const float *P = net->positions.data;
    for (int32_t i = 0; i < net->numPoints; ++i) {
        if (net->invMasses[i] == 0.0f) continue;
        const float dx = P[3 * i] - x, dy = P[3 * i + 1] - y, dz = P[3 * i + 2] - z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        for (int32_t s = 0; s < 6; ++s) {
            if (out[s] != -1 && !(dist[s] > d)) continue;
            // Shifts from the far end, so no entry is overwritten before it has been copied; the
            // sixth drops out.
            for (int32_t t = 5; t > s; --t) out[t] = out[t - 1], dist[t] = dist[t - 1];
            out[s] = i;
            dist[s] = d;
            break;
        }
    }
}

SpringNetwork *SpringNetworkNew(const float *positions, const float *inverseMasses, int32_t n,
                                const _SpringSpec *specs, int32_t m, const float *constants, const float *factors,
                                int32_t typeCount, float springDamping, float airDamping) {
    // The block limit comes from the 16-bit indices: 1000 points leave room for 15883 springs
    // (32766 blocks), and one more would make 32768.
    if (!positions || !inverseMasses || n <= 0 || m < 0 || (m > 0 && !specs) || typeCount <= 0 || !constants ||
        !factors || n + 2 * m > MAX_BLOCKS) {
        PRINT_string(PRINT_ALERT, "SpringNetworkNew: unusable network\n");
        return nullptr;
    }
    for (int32_t k = 0; k < m; ++k)
        if (specs[k].a < 0 || specs[k].a >= n || specs[k].b < 0 || specs[k].b >= n || specs[k].a == specs[k].b ||
            specs[k].type < 0 || specs[k].type >= typeCount) {
            PRINT_string(PRINT_ALERT, "SpringNetworkNew: spring %d names no point or type\n", static_cast<int>(k));
            return nullptr;
        }
    void *block = alloc(static_cast<int32_t>(sizeof(SpringNetwork)));
    if (!block) return nullptr;
    // Built in memory from alloc, so it must go through SpringNetworkDelete, which runs the
    // destructor by hand; plain delete would not match.
    auto *net = new (block) SpringNetwork(positions, inverseMasses, n, specs, m, constants, factors, typeCount,
                                          springDamping, airDamping);
    if (!net->ok) {
        SpringNetworkDelete(net);
        return nullptr;
    }
    return net;
}

void SpringNetworkDelete(SpringNetwork *net) {
    if (!net) return;
    net->~SpringNetwork();
    MEM_free(net);
}

void SpringNetworkUpdate(SpringNetwork *net, float h) {
    if (net && h > 0.0f) net->process_forces(h);
}

// Shoves the points nearest to a spot, with weights falling from 6/6 to 1/6. For v = (6, 0, 0) the
// nearest moves 6 units and gains 60 of speed, the sixth 1 unit and 10. Pinned points are never
// picked.
void SpringNetworkImpulse(SpringNetwork *net, float px, float py, float pz, float vx, float vy, float vz) {
    if (!net) return;
    int32_t found[6];
    findclosestnonfixed(net, px, py, pz, found);
    const float v[3] = {vx, vy, vz};
    for (int32_t s = 0; s < 6; ++s) {
        // Fewer than six free points leave -1 in the last slots.
        if (found[s] < 0) continue;
        const float weight = static_cast<float>(6 - s) / 6.0f;
        float *x = net->positions.data + 3 * found[s], *vel = net->velocities.data + 3 * found[s];
        for (int32_t c = 0; c < 3; ++c) {
            x[c] += v[c] * POSITION_FACTOR * weight;
            vel[c] += v[c] * VELOCITY_FACTOR * weight;
        }
    }
}

// Expects three floats per point. Springs and inverse masses keep their values, so pinned points
// stay pinned.
void SpringNetworkReset(SpringNetwork *net, const float *positions) {
    if (!net) return;
    std::memcpy(net->positions.data, positions, sizeof(float) * 3 * static_cast<size_t>(net->numPoints));
    std::memset(net->velocities.data, 0, sizeof(float) * 3 * static_cast<size_t>(net->numPoints));
}

// This and the next two return the network's own storage, not a copy: writes act on the next step,
// and the pointer dies with the network.
float *SpringNetworkGetPositions(SpringNetwork *net) { return net ? net->positions.data : nullptr; }
float *SpringNetworkGetVelocities(SpringNetwork *net) { return net ? net->velocities.data : nullptr; }
float *SpringNetworkGetInvMasses(SpringNetwork *net) { return net ? net->invMasses : nullptr; }
int32_t SpringNetworkGetNumPoints(const SpringNetwork *net) { return net ? net->numPoints : 0; }
int32_t SpringNetworkGetNumSprings(const SpringNetwork *net) { return net ? net->numSprings : 0; }

// Zero pins the point from the next step on, but any velocity it already has stays and keeps
// moving it. An index out of range is ignored.
void SpringNetworkSetPointInvMass(SpringNetwork *net, int32_t i, float inverseMass) {
    if (net && i >= 0 && i < net->numPoints) net->invMasses[i] = inverseMass;
}

// k counts in sorted order, not in the order given to SpringNetworkNew: after springs (2,0) and
// (1,2), k = 0 gives a = 0, b = 2. A bad k leaves the outputs untouched.
void SpringNetworkGetSpring(const SpringNetwork *net, int32_t k, int32_t *a, int32_t *b, int32_t *type) {
    if (!net || k < 0 || k >= net->numSprings) return;
    if (a) *a = net->springs[k].lower;
    if (b) *b = net->springs[k].higher;
    if (type) *type = net->springs[k].type;
}
