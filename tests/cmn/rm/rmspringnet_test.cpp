// The spring-network solver: the assembled Jacobians against finite
// differences, conjugate gradients against a dense solve of the same
// system, settling, the impulse and the edge cases of a step.
#include "cmn/src/rm/rmspringnet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

// Checks the spring solver against independent arithmetic. A NetSpec describes a small network,
// make turns it into a SpringNetwork, and assemble fills the forces, the sparse Jacobian blocks
// and the system that SolveSCG solves. The helpers dense and gaussSolve expand and solve the same
// system in double precision, while energy gives one number that must fall as a patch settles. The
// tests build and delete their own networks but share the solver's globals maxiter and epsilon, so
// a test that changes them has to put them back.
struct NetSpec {
    const char *name;
    std::vector<float> points;  // x, y, z
    std::vector<float> inverseMasses;
    std::vector<_SpringSpec> springs;
    std::vector<float> velocities;  // empty: at rest
};

const float kConstants[2] = {200.0f, 100.0f};
const float kFactors[2] = {-2.0f, 0.8f};

class SpringNet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool started = false;
        if (!started) TESTRAM_init();
        started = true;
    }
    SpringNetwork *make(const NetSpec &s) {
        SpringNetwork *net = SpringNetworkNew(s.points.data(), s.inverseMasses.data(),
                                              static_cast<int32_t>(s.inverseMasses.size()), s.springs.data(),
                                              static_cast<int32_t>(s.springs.size()), kConstants, kFactors, 2, 3.0f,
                                              1.0f);
        if (net && !s.velocities.empty())
            for (size_t i = 0; i < s.velocities.size(); ++i) net->velocities.data[i] = s.velocities[i];
        return net;
    }
};

// Small networks: a free point between two fixed ones; a chain; a square
// with a diagonal and a doubled spring; a 2 x 3 sheet.
std::vector<NetSpec> networks() {
    return {
        {"between", {-40, 0, 0, 3, 5, -2, 40, 0, 0}, {0, 1, 0}, {{0, 1, 1}, {1, 2, 1}}, {}},
        {"chain",
         {0, 0, 0, 30, -4, 2, 61, -9, 1, 90, -20, -3},
         {0, 1, 1, 1},
         {{0, 1, 1}, {1, 2, 0}, {2, 3, 1}},
         {0, 0, 0, 1, 2, -1, -3, 0, 2, 0.5f, -1, 0}},
        {"square",
         {0, 0, 0, 32, 1, 0, 33, 0, 31, -1, 2, 32},
         {0, 1, 1, 1},
         {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 2, 1}, {2, 1, 0}},
         {0, 0, 0, 2, 0, 1, -1, 1, 0, 0, -2, 3}},
        {"sheet",
         {0, 0, 0, 32, 0, 0, 64, 0, 0, 0, -3, 30, 33, -8, 31, 62, 1, 33},
         {0, 1, 0, 1, 1, 1},
         {{0, 1, 1}, {1, 2, 1}, {3, 4, 1}, {4, 5, 1}, {0, 3, 1}, {1, 4, 1}, {2, 5, 0}, {1, 3, 1}},
         {}},
    };
}

// Expands the sparse blocks into a full row-major matrix of 3 x numPoints rows. Each block holds
// the six values of a symmetric 3 x 3 matrix, so the lower half is mirrored from the upper. A
// block at point row 1, column 2 starts at scalar row 3, column 6.
std::vector<double> dense(const SpringNetwork *net, const MATRIX3S *blocks) {
    const int32_t n = 3 * net->numPoints;
    std::vector<double> a(static_cast<size_t>(n * n), 0.0);
    for (int32_t t = 0; t < net->numBlocks; ++t) {
        const MATRIX3S &b = blocks[t];
        const double m[3][3] = {{b.xx, b.xy, b.xz}, {b.xy, b.yy, b.yz}, {b.xz, b.yz, b.zz}};
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t c = 0; c < 3; ++c)
                a[static_cast<size_t>((3 * net->pairs[t].row + r) * n + 3 * net->pairs[t].col + c)] += m[r][c];
    }
    return a;
}

// Gaussian elimination with row pivoting, the reference for the iterative solver. Both arguments
// are taken by value because the elimination overwrites them. The matrix must be regular, as the
// pivots are divided by without a test.
std::vector<double> gaussSolve(std::vector<double> a, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i * n + k]) > std::fabs(a[p * n + k])) p = i;
        for (size_t j = 0; j < n; ++j) std::swap(a[k * n + j], a[p * n + j]);
        std::swap(b[k], b[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const double f = a[i * n + k] / a[k * n + k];
            for (size_t j = k; j < n; ++j) a[i * n + j] -= f * a[k * n + j];
            b[i] -= f * b[k];
        }
    }
    std::vector<double> x(n);
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t j = i + 1; j < n; ++j) s -= a[i * n + j] * x[j];
        x[i] = s / a[i * n + i];
    }
    return x;
}

// The forces of the network's current state.
std::vector<double> forcesOf(SpringNetwork *net) {
    std::vector<float> rhs(static_cast<size_t>(3 * net->numPoints));
    // Only the forces are wanted here. The call also rewrites the Jacobian blocks, so a caller
    // that needs them for one state has to copy them before asking for the next.
    net->assemble(0.01f, rhs.data());
    return std::vector<double>(net->forces.data, net->forces.data + 3 * net->numPoints);
}

// Each state value is moved up and down by a small step, and the change in the forces divided by
// twice the step gives one column of the Jacobian. Central differences cancel the second-order
// term, which keeps the error small enough for a tolerance of 0.5 beside stiffnesses of 100 and
// 200.
TEST_F(SpringNet, TheJacobiansAreTheDerivativesOfTheForces) {
    for (NetSpec s : networks()) {
        s.velocities.clear();  // the force Jacobian's damping term is exact at rest
        SpringNetwork *net = make(s);
        ASSERT_NE(net, nullptr) << s.name;
        const int32_t n = 3 * net->numPoints;
        forcesOf(net);
        const std::vector<double> dx = dense(net, net->forceJacobian), dv = dense(net, net->dampingJacobian);
        const double hx = 0.01, hv = 0.05;
        for (int32_t j = 0; j < n; ++j) {
            for (int32_t which = 0; which < 2; ++which) {
                float *state = which == 0 ? net->positions.data : net->velocities.data;
                const double step = which == 0 ? hx : hv;
                const float keep = state[j];
                state[j] = keep + static_cast<float>(step);
                const std::vector<double> up = forcesOf(net);
                state[j] = keep - static_cast<float>(step);
                const std::vector<double> down = forcesOf(net);
                state[j] = keep;
                const std::vector<double> &jac = which == 0 ? dx : dv;
                for (int32_t i = 0; i < n; ++i)
                    EXPECT_NEAR((up[i] - down[i]) / (2 * step), jac[static_cast<size_t>(i * n + j)], 0.5)
                        << s.name << (which ? " dF/dv" : " dF/dx") << " row " << i << " column " << j;
            }
        }
        SpringNetworkDelete(net);
    }
}

TEST_F(SpringNet, ConjugateGradientsMatchADenseSolveAndFixedRowsAreIdentity) {
    const int32_t keepIter = maxiter;
    const float keepEps = epsilon;
    for (const NetSpec &s : networks()) {
        SpringNetwork *net = make(s);
        ASSERT_NE(net, nullptr) << s.name;
        const int32_t n = 3 * net->numPoints;
        std::vector<float> b(static_cast<size_t>(n)), x(static_cast<size_t>(n));
        net->assemble(0.5f, b.data());
        const std::vector<double> a = dense(net, net->systemMatrix);
        for (int32_t p = 0; p < net->numPoints; ++p) {
            // A fixed point has inverse mass 0. Its rows are plain identity with a zero right-hand
            // side, so the solve yields no change for it while the system keeps its full size.
            if (net->invMasses[p] != 0.0f) continue;
            for (int32_t r = 3 * p; r < 3 * p + 3; ++r) {
                EXPECT_EQ(b[static_cast<size_t>(r)], 0.0f) << s.name << " rhs " << r;
                for (int32_t c = 0; c < n; ++c)
                    EXPECT_EQ(a[static_cast<size_t>(r * n + c)], r == c ? 1.0 : 0.0) << s.name << " " << r << "," << c;
            }
        }
        const std::vector<double> exact = gaussSolve(a, std::vector<double>(b.begin(), b.end()));
        double norm = 0;
        for (double v : exact) norm = std::max(norm, std::fabs(v));
        ASSERT_GT(norm, 0.1) << s.name;
        // Tight settings: the solution itself, within 0.1 % of its size.
        maxiter = 1000;
        // From here to the restore there are only EXPECT checks. An ASSERT that returned in
        // between would leave these settings in force for the later tests.
        epsilon = 1e-5f;
        SolveSCG(x.data(), net->systemMatrix, net->pairs, net->numBlocks, b.data(), net->numPoints);
        for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(x[static_cast<size_t>(i)], exact[static_cast<size_t>(i)], 1e-3 * norm) << s.name << " " << i;
        // The game's settings: a residual within 10 % of the right-hand side.
        maxiter = keepIter;
        epsilon = keepEps;
        SolveSCG(x.data(), net->systemMatrix, net->pairs, net->numBlocks, b.data(), net->numPoints);
        std::vector<float> ax(static_cast<size_t>(n));
        mulMV(ax.data(), net->systemMatrix, net->pairs, net->numBlocks, x.data(), net->numPoints);
        double r2 = 0, b2 = 0;
        for (int32_t i = 0; i < n; ++i) r2 += std::pow(ax[i] - b[i], 2), b2 += std::pow(b[i], 2);
        // Squared norms are compared, so 10 % becomes 0.01; the factor 1.0001 leaves room for
        // rounding.
        EXPECT_LE(r2, 0.01 * b2 * 1.0001) << s.name;
        SpringNetworkDelete(net);
    }
}

// Total energy: motion, height and stretch. Gravity is negative along y, so subtracting m x g x y
// adds energy with height: mass 1 at y = 2 under -125 gives +250. Fixed points are left out, since
// they don't move and their inverse mass of 0 can't be turned into a mass.
double energy(const SpringNetwork *net) {
    double e = 0;
    const float *x = net->positions.data, *v = net->velocities.data;
    for (int32_t i = 0; i < net->numPoints; ++i) {
        if (net->invMasses[i] == 0.0f) continue;
        const double m = 1.0 / net->invMasses[i];
        e += 0.5 * m * (v[3 * i] * v[3 * i] + v[3 * i + 1] * v[3 * i + 1] + v[3 * i + 2] * v[3 * i + 2]);
        e -= m * net->gravity[1] * x[3 * i + 1];
    }
    for (int32_t k = 0; k < net->numSprings; ++k) {
        const Spring &s = net->springs[k];
        const float *a = x + 3 * s.lower, *b = x + 3 * s.higher;
        const double l = std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2));
        const double L = s.lengthScale * net->restFactors[s.type];
        // For a rope L is negative, so l - L stays above zero and the term grows with length from
        // the start: there is no slack range.
        e += 0.5 * net->springConstants[s.type] * (l - L) * (l - L);
    }
    return e;
}

TEST_F(SpringNet, APerturbedPatchSettlesWithFallingEnergy) {
    NetSpec s{"patch", {}, {}, {}, {}};
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) {
            s.points.insert(s.points.end(), {32.0f * c, r == 1 && c == 1 ? 25.0f : 0.0f, 32.0f * r});
            s.inverseMasses.push_back((r == 1) || (c == 1) ? 1.0f : 0.0f);
            if (c < 2) s.springs.push_back({static_cast<int16_t>(3 * r + c), static_cast<int16_t>(3 * r + c + 1), 1});
            if (r < 2) s.springs.push_back({static_cast<int16_t>(3 * r + c), static_cast<int16_t>(3 * r + c + 3), 1});
        }
    SpringNetwork *net = make(s);
    ASSERT_NE(net, nullptr);
    const double first = energy(net);
    double previous = first;
    float speed = 0;
    for (int32_t step = 0; step < 200; ++step) {
        SpringNetworkUpdate(net, 1.0f / 30.0f);
        const double e = energy(net);
        ASSERT_TRUE(std::isfinite(e)) << step;
        // Energy should fall with each step. The slack of 0.1 % plus 0.001 covers rounding and the
        // solver's loose stopping rule, and the absolute part still leaves room when the energy is
        // near zero.
        EXPECT_LE(e, previous + 1e-3 * std::fabs(previous) + 1e-3) << step;
        previous = e;
        speed = 0;
        for (int32_t i = 0; i < 3 * net->numPoints; ++i) speed = std::max(speed, std::fabs(net->velocities.data[i]));
    }
    EXPECT_LT(previous, first);
    EXPECT_LT(speed, 0.5f);
    SpringNetworkDelete(net);
}

// The impulse (0, 6, 0) reaches at most six free points, ranked by distance from the given place.
// The nearest gets the whole 6, the next 5, and so on down to 1 for the sixth, since the weights
// fall by a sixth per rank. Positions move by that lift and velocities gain ten times it.
TEST_F(SpringNet, AnImpulseMovesTheNearestFreePointsWithFallingWeights) {
    static const struct {
        const char *name;
        std::vector<int32_t> free;
        float at;
        std::vector<int32_t> moved;  // nearest first
    } cases[] = {
        {"all fixed", {}, 0, {}},
        {"three free", {1, 4, 7}, 0, {1, 4, 7}},
        {"six free", {0, 1, 2, 3, 4, 5}, 0, {0, 1, 2, 3, 4, 5}},
        {"ten free", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, {0, 1, 2, 3, 4, 5}},
        // Point 4 and 5 lie equally far: the earlier one comes first.
        {"tie", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, {4, 5, 3, 6, 2, 7}},
    };
    // In the tie case, x = 45 is 5 from points 4 and 5, 15 from 3 and 6, and 25 from 2 and 7. The
    // lifts 6, 5, 4, 3, 2, 1 therefore go to 4, 5, 3, 6, 2, 7 in that order, and the outer four
    // points stay put.
    for (const auto &c : cases) {
        NetSpec s{c.name, {}, {}, {}, {}};
        for (int32_t i = 0; i < 10; ++i) {
            s.points.insert(s.points.end(), {10.0f * i, 0.0f, 0.0f});
            s.inverseMasses.push_back(0.0f);
        }
        for (int32_t i : c.free) s.inverseMasses[static_cast<size_t>(i)] = 1.0f;
        SpringNetwork *net = make(s);
        ASSERT_NE(net, nullptr) << c.name;
        SpringNetworkImpulse(net, c.at, 0, 0, 0, 6, 0);
        for (int32_t i = 0; i < 10; ++i) {
            float lift = 0;
            for (size_t slot = 0; slot < c.moved.size(); ++slot)
                if (c.moved[slot] == i) lift = 6.0f - static_cast<float>(slot);
            EXPECT_FLOAT_EQ(net->positions.data[3 * i + 1], lift) << c.name << " point " << i;
            EXPECT_FLOAT_EQ(net->velocities.data[3 * i + 1], 10.0f * lift) << c.name << " point " << i;
            EXPECT_EQ(net->positions.data[3 * i], 10.0f * i) << c.name;
        }
        SpringNetworkDelete(net);
    }
}

TEST_F(SpringNet, StepsWithoutTimeOrOnFixedPointsChangeNothingAndResetReturnsToRest) {
    const NetSpec s = networks()[1];
    SpringNetwork *net = make(s);
    ASSERT_NE(net, nullptr);
    const std::vector<float> x0(net->positions.data, net->positions.data + 12), v0(net->velocities.data, net->velocities.data + 12);
    for (float h : {0.0f, -1.0f}) {
        SpringNetworkUpdate(net, h);
        EXPECT_EQ(std::vector<float>(net->positions.data, net->positions.data + 12), x0) << h;
        EXPECT_EQ(std::vector<float>(net->velocities.data, net->velocities.data + 12), v0) << h;
    }
    for (int32_t i = 0; i < 20; ++i) SpringNetworkUpdate(net, 0.25f);
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(net->positions.data[c], x0[static_cast<size_t>(c)]);
    EXPECT_NE(net->positions.data[4], x0[4]);
    // Reset takes the positions it is given and clears the velocities; it doesn't bring back the
    // starting velocities that make wrote in.
    SpringNetworkReset(net, s.points.data());
    EXPECT_EQ(std::vector<float>(net->positions.data, net->positions.data + 12), s.points);
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(net->velocities.data[i], 0.0f);
    SpringNetworkDelete(net);
}

TEST_F(SpringNet, ARopeAlwaysPullsAndADoubledSpringAddsIntoOneBlock) {
    // Two free points 10 apart without gravity: the rope (rest length -64)
    // pulls them together, the mesh spring (25.6) pushes them apart.
    for (int32_t type : {0, 1}) {
        SpringNetwork *net = make({"pair", {0, 0, 0, 10, 0, 0}, {1, 1}, {{0, 1, type}}, {}});
        ASSERT_NE(net, nullptr);
        net->gravity[1] = 0;
        SpringNetworkUpdate(net, 0.01f);
        const float gap = net->positions.data[3] - net->positions.data[0];
        if (type == 0)
            EXPECT_LT(gap, 10.0f);
        else
            EXPECT_GT(gap, 10.0f);
        SpringNetworkDelete(net);
    }
    // Two mesh springs on one pair assemble as one of twice the stiffness.
    SpringNetwork *twice = make({"doubled", {0, 0, 0, 20, 5, 3}, {1, 1}, {{0, 1, 1}, {1, 0, 1}}, {0, 0, 0, 1, -2, 0}});
    SpringNetwork *once = make({"single", {0, 0, 0, 20, 5, 3}, {1, 1}, {{0, 1, 1}}, {0, 0, 0, 1, -2, 0}});
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(once, nullptr);
    once->springConstants[1] *= 2;
    // Damping adds up per spring too, so it is doubled along with the stiffness. The points start
    // with different velocities, so a missed damping term would show.
    once->springDamping *= 2;
    // The second spring is given as 1-0, yet it has to share the blocks of 0-1.
    EXPECT_EQ(twice->springs[0].block[1], twice->springs[1].block[1]);
    EXPECT_EQ(twice->springs[0].block[2], twice->springs[1].block[2]);
    std::vector<float> b1(6), b2(6);
    twice->assemble(0.1f, b1.data());
    once->assemble(0.1f, b2.data());
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(b1[i], b2[i], 1e-3f) << i;
    for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{1, 0}, Pair{1, 1}}) {
        const MATRIX3S &x = twice->forceJacobian[twice->BlockIndex(p)], &y = once->forceJacobian[once->BlockIndex(p)];
        EXPECT_NEAR(x.xx, y.xx, 1e-3f);
        EXPECT_NEAR(x.xy, y.xy, 1e-3f);
        EXPECT_NEAR(x.yz, y.yz, 1e-3f);
    }
    SpringNetworkDelete(twice);
    SpringNetworkDelete(once);
}

// Points 0 and 1 lie on the same spot, so the spring between them has length 0 and no direction.
// Dividing by that length would spread NaN through the solve, which the finite checks would catch.
TEST_F(SpringNet, CoincidentPointsAndAZeroRightHandSideStayFinite) {
    SpringNetwork *net = make({"coincident", {5, 5, 5, 5, 5, 5, 40, 5, 5}, {1, 1, 0}, {{0, 1, 1}, {1, 2, 1}}, {}});
    ASSERT_NE(net, nullptr);
    net->gravity[1] = 0;
    // At rest on the coincident pair and a relaxed second spring: nothing to solve.
    SpringNetworkUpdate(net, 0.5f);
    for (int32_t i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(net->positions.data[i])) << i;
    net->gravity[1] = -125;
    for (int32_t k = 0; k < 5; ++k) SpringNetworkUpdate(net, 1.0f);
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(std::isfinite(net->positions.data[i])) << i;
        EXPECT_TRUE(std::isfinite(net->velocities.data[i])) << i;
    }
    // x starts at 1 so that the solver has to write the zeros itself. With b all zero, a relative
    // residual has nothing to be measured against, so this case is checked on its own.
    std::vector<float> zero(9, 0.0f), x(9, 1.0f);
    EXPECT_EQ(SolveSCG(x.data(), net->systemMatrix, net->pairs, net->numBlocks, zero.data(), 3), 1);
    for (float v : x) EXPECT_EQ(v, 0.0f);
    SpringNetworkDelete(net);
}

// Free memory is the measure: it drops when a network is built, is level again after five steps,
// since scratch space has to be given back, and returns to its first value on delete.
TEST_F(SpringNet, StepsLeaveNoMemoryBehindAndUnusableNetworksAreRefused) {
    const int32_t before = MEM_totalunused(0);
    SpringNetwork *net = make(networks()[2]);
    ASSERT_NE(net, nullptr);
    const int32_t built = MEM_totalunused(0);
    EXPECT_LT(built, before);
    for (int32_t i = 0; i < 5; ++i) SpringNetworkUpdate(net, 0.5f);
    EXPECT_EQ(MEM_totalunused(0), built);
    SpringNetworkDelete(net);
    EXPECT_EQ(MEM_totalunused(0), before);
    SpringNetworkDelete(nullptr);

    const float p[6] = {0, 0, 0, 1, 1, 1}, m[2] = {1, 1};
    // In order: no points, an index past the last point, a negative index, a spring from a point
    // to itself, and types 2 and -1 where only 0 and 1 exist. Each has to yield null and give back
    // its memory.
    static const struct {
        int32_t n;
        _SpringSpec spring;
    } bad[] = {{0, {0, 0, 1}}, {2, {0, 2, 1}}, {2, {-1, 1, 1}}, {2, {1, 1, 1}}, {2, {0, 1, 2}}, {2, {0, 1, -1}}};
    for (const auto &c : bad) {
        EXPECT_EQ(SpringNetworkNew(p, m, c.n, &c.spring, 1, kConstants, kFactors, 2, 3, 1), nullptr)
            << c.n << " " << c.spring.a << "-" << c.spring.b << " type " << c.spring.type;
    }
    EXPECT_EQ(MEM_totalunused(0), before);
}

}  // namespace
