// A small cloth solver: point masses joined by damped springs, advanced by
// implicit (backward) Euler steps whose linear system is solved by
// conjugate gradients over a block-sparse matrix of symmetric 3x3 blocks.
// The goal nets are its user.  Every block is taken with the tag "RM_NET"
// from the top of the default memory class; a step frees its scratch
// vectors before it returns.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmmatrix3s.h"

// A counted vector of n packed three-float points, 16-byte aligned inside a
// raw block of 3n + 8 floats.
struct VECTOR3N {
    int32_t n;
    float *data;
    void *raw;
};

// A block coordinate, ordered by row then column.
struct Pair {
    int16_t row, col;
    bool operator<(const Pair &o) const { return row != o.row ? row < o.row : col < o.col; }
    bool operator==(const Pair &o) const { return row == o.row && col == o.col; }
    bool operator!=(const Pair &o) const { return !(*this == o); }
};
static_assert(sizeof(Pair) == 4);
int cmppair(const void *a, const void *b);

// A spring as handed in: its two points and its type.
struct _SpringSpec {
    int16_t a, b;
    int32_t type;
};
static_assert(sizeof(_SpringSpec) == 8);

struct Spring {
    int16_t lower, higher;
    float lengthScale;  // 32.0
    int16_t block[4];   // (a,a), (a,b), (b,a), (b,b)
    int32_t type;
};
static_assert(sizeof(Spring) == 20);

class SpringNetwork {
public:
    SpringNetwork(const float *positions, const float *inverseMasses, int32_t n, const _SpringSpec *springs, int32_t m,
                  const float *springConstants, const float *restFactors, int32_t typeCount, float springDamping,
                  float airDamping);
    ~SpringNetwork();
    // 1 when every block was allocated.
    int32_t allocate();
    void deallocate();
    void init(const float *positions, const float *inverseMasses, const _SpringSpec *springs);
    // Position of pair p in the sorted pairs, -1 when absent.
    int32_t BlockIndex(Pair p) const;
    void dospring(const Spring &s);
    // Steps 1 to 5 of a step: the Jacobians, the system matrix and the
    // right-hand side (3n floats).
    void assemble(float h, float *rhs);
    void process_forces(float h);

    int32_t numPoints;
    VECTOR3N positions, velocities, forces;
    float *invMasses;
    Spring *springs;
    int32_t numSprings;
    float *springConstants;
    float *restFactors;
    int32_t numTypes;
    float airDamping;
    float springDamping;
    float gravity[3];
    Pair *pairs;
    uint16_t *diagIndex;
    MATRIX3S *forceJacobian;
    MATRIX3S *dampingJacobian;
    MATRIX3S *systemMatrix;
    int32_t numBlocks;
    int32_t ok;  // 0 when an allocation failed
};

// Solver settings.
extern int32_t maxiter;  // 100
extern float epsilon;    // 0.1, relative residual

void MatricesSetZero(MATRIX3S *blocks, int32_t count);
// y = A x over the sorted blocks (3 floats a point; y of n points).
void mulMV(float *y, const MATRIX3S *blocks, const Pair *pairs, int32_t count, const float *x, int32_t n);
// Conjugate gradients from x = 0; 1 when it stopped before maxiter.  Stops
// as well on a denominator p.q that is not positive (converged or
// degenerate system).
int32_t SolveSCG(float *x, const MATRIX3S *blocks, const Pair *pairs, int32_t count, const float *b, int32_t n);
// Up to six free points nearest to (x, y, z), nearest first; -1 pads.
void findclosestnonfixed(const SpringNetwork *net, float x, float y, float z, int32_t out[6]);

// The C entry points.  SpringNetworkNew returns null on unusable arguments
// (no points, a spring naming a point or type outside the tables, more
// blocks than the indices hold) or when memory runs out.
SpringNetwork *SpringNetworkNew(const float *positions, const float *inverseMasses, int32_t n,
                                const _SpringSpec *springSpecs, int32_t m, const float *springConstants,
                                const float *restFactors, int32_t typeCount, float springDamping, float airDamping);
void SpringNetworkDelete(SpringNetwork *net);
// One implicit step of h seconds; nothing for h <= 0.
void SpringNetworkUpdate(SpringNetwork *net, float h);
void SpringNetworkImpulse(SpringNetwork *net, float px, float py, float pz, float vx, float vy, float vz);
void SpringNetworkReset(SpringNetwork *net, const float *positions);
float *SpringNetworkGetPositions(SpringNetwork *net);
float *SpringNetworkGetVelocities(SpringNetwork *net);
float *SpringNetworkGetInvMasses(SpringNetwork *net);
int32_t SpringNetworkGetNumPoints(const SpringNetwork *net);
int32_t SpringNetworkGetNumSprings(const SpringNetwork *net);
void SpringNetworkSetPointInvMass(SpringNetwork *net, int32_t i, float inverseMass);
void SpringNetworkGetSpring(const SpringNetwork *net, int32_t k, int32_t *a, int32_t *b, int32_t *type);
