/*
 * Holds the VU0 matrix, quaternion, trigonometry and angular velocity routines to reference
 * results worked out here in plain C++, then checks what a microcode upload records. Matrices are
 * sixteen floats in row order with the translation in row 3, the rotation tests keep a
 * quaternion's scalar in w, and angles are in turns. Results that can be exact are compared
 * exactly, the others within a tolerance.
 */
#include "vexo/include/cmn/vexo/vu0math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/cmn/calllogview.h"
#include "vexo/include/cmn/vexo/print.h"

namespace {
using namespace VEXO;

// Consecutive values make a swapped index show, and as small integers they keep the sums of
// products exact in float, which is what permits the zero tolerance below.
MATRIX4 numbered(float base) {
    MATRIX4 m;
    for (int i = 0; i < 16; ++i) m[i] = base + static_cast<float>(i);
    return m;
}

// Double-precision reference product.
MATRIX4 product(const MATRIX4 &a, const MATRIX4 &b) {
    MATRIX4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += double(a[4 * i + k]) * b[4 * k + j];
            out[4 * i + j] = static_cast<float>(s);
        }
    return out;
}
MATRIX4 transposed(const MATRIX4 &m) {
    MATRIX4 t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) t[4 * i + j] = m[4 * j + i];
    return t;
}
void expectNear(const MATRIX4 &a, const MATRIX4 &b, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

TEST(Vu0Products, MatchTheReferenceAndAllowAliasing) {
    MATRIX4 a = numbered(1), b = numbered(-7);
    MATRIX4 out;
    VU0_MATRIX4_mult(a, b, out);
    expectNear(out, product(a, b), 0);
    MATRIX4 alias = a;
    // The destination is the left operand here and the right one below, so a routine that stored
    // results before it had read what later rows need would give a different matrix.
    VU0_MATRIX4_mult(alias, b, alias);
    expectNear(alias, out, 0);
    alias = b;
    VU0_MATRIX4_mult(a, alias, alias);
    expectNear(alias, out, 0);

    VU0_MATRIX4_multb(a, b, out);
    // The product of the transposes equals the transpose of b times a, so this pins both the
    // operand order and the layout of the result.
    expectNear(out, product(transposed(a), transposed(b)), 0);

    // The 3x4 forms use three terms, leave row 3 or add b's row 3 (a33 as 1).
    MATRIX4 a3 = a;
    // Clearing column 3 and setting a33 to 1 turns the full reference into the three-term one:
    // rows 0 to 2 lose b's row 3, and row 3 adds it exactly once.
    for (int c = 0; c < 4; ++c) a3[4 * c + 3] = 0;
    a3[15] = 1;
    MATRIX4 expected = product(a3, b);
    MATRIX4 three = numbered(100);
    VU0_MATRIX3x4_mult(a, b, three);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(three[i], expected[i]) << i;
    for (int i = 12; i < 16; ++i) EXPECT_EQ(three[i], 100.0f + i);
    MATRIX4 withTrans = a;
    withTrans[15] = 55;  // ignored
    VU0_MATRIX3x4_multtrans(withTrans, b, three);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(three[i], expected[i]) << i;
}

TEST(Vu0Quaternions, MatrixRoundTripsAndSpecialCases) {
    struct Case {
        COORD4 m;       // quaternion the matrix is built from
        COORD4 expect;  // what VU0_m4toquat gives back
    } cases[] = {
        {{0, 0, 0, 1}, {0, 0, 0, 1}},
        {{1, 0, 0, 0}, {1, 0, 0, 0}},  // half turn about x: trace -1, x branch
        {{0, 1, 0, 0}, {0, 1, 0, 0}},
        {{0, 0, 1, 0}, {0, 0, 1, 0}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0.7071068f, 0.7071068f, 0, 0}, {0.7071068f, 0.7071068f, 0, 0}},
    };
    // The half turns have w = 0 and a trace of -1, so x, y and z cannot be recovered by dividing
    // by w; the case of four halves has a trace of 0.
    for (const Case &c : cases) {
        MATRIX4 m;
        VU0_quattom4(c.m, m);
        EXPECT_EQ(m[3], 0.0f);
        EXPECT_EQ(m[12], 0.0f);
        EXPECT_EQ(m[15], 1.0f);
        COORD4 q;
        VU0_m4toquat(m, q);
        EXPECT_NEAR(q.x, c.expect.x, 1e-6);
        EXPECT_NEAR(q.y, c.expect.y, 1e-6);
        EXPECT_NEAR(q.z, c.expect.z, 1e-6);
        EXPECT_NEAR(q.w, c.expect.w, 1e-6);
    }
    // A quarter turn about z takes x to y (row 0 = (0, 1, 0)).
    COORD4 z90{0, 0, 0.7071068f, 0.7071068f};
    COORD3 x;
    VU0_ExtractXAxis3FromQuat(z90, x);
    EXPECT_NEAR(x.x, 0, 1e-6);
    EXPECT_NEAR(x.y, 1, 1e-6);
    // The 9s show that the 4 form writes w as well. The y axis turns to -x, giving (-1, 0, 0, 1).
    COORD4 y4{9, 9, 9, 9};
    VU0_ExtractYAxis4FromQuat(z90, y4);
    EXPECT_NEAR(y4.x, -1, 1e-6);
    EXPECT_EQ(y4.w, 1.0f);
    // The 3 form keeps the float after the three it writes.
    float block[4] = {0, 0, 0, 42};
    VU0_ExtractZAxis3FromQuat(z90, *reinterpret_cast<COORD3 *>(block));
    EXPECT_NEAR(block[2], 1, 1e-6);
    EXPECT_EQ(block[3], 42.0f);
}

TEST(Vu0Quaternions, SqtScalesRowsAndCopiesTheTranslation) {
    MATRIX4 m;
    // The scale's w of 9 must appear nowhere in the result, while the translation's w of 0.25 is
    // copied to element 15 rather than replaced by 1.
    VU0_SQTquattom4(COORD4{2, 3, 4, 9}, COORD4{0, 0, 0, 1}, COORD4{5, 6, 7, 0.25f}, m);
    const float expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 0.25f};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
}

TEST(Vu0Quaternions, FastSlerpHemisphereAndPlainBlend) {
    COORD4 q0{0.5f, 0.5f, 0.5f, 0.5f}, q1{-0.5f, -0.5f, -0.5f, -0.5f}, out;
    // The dot product is -1, so one input changes sign before the blend; getting -0.5 back shows
    // that it is q0 and that the result stays on q1's side.
    VU0_fastqslerp(q0, q1, out, 0.5f);
    EXPECT_FLOAT_EQ(out.x, -0.5f);
    EXPECT_FLOAT_EQ(out.w, -0.5f);
    VU0_fastqslerp(COORD4{1, 0, 0, 0}, COORD4{0, 1, 0, 0}, out, 0.25f);  // d = 0: plain blend
    float n = std::sqrt(0.75f * 0.75f + 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(out.x, 0.75f / n);
    EXPECT_FLOAT_EQ(out.y, 0.25f / n);
    // Opposite hemispheres: q0 is flipped, so the blend of q and -q is q.
    COORD4 q{0, 0, 0.6f, 0.8f}, nq{0, 0, -0.6f, -0.8f};
    VU0_fastqslerp(nq, q, out, 0.3f);
    EXPECT_FLOAT_EQ(out.z, 0.6f);
    EXPECT_FLOAT_EQ(out.w, 0.8f);
}

TEST(Vu0Trig, WrapsAndStaysAccurate) {
    EXPECT_EQ(VU0_Sin(0.75f), VU0_Sin(-0.25f));
    // Cosine is sine a quarter turn on: 0.3 + 0.25 = 0.55, which wraps to -0.45.
    EXPECT_EQ(VU0_Cos(0.3f), VU0_Sin(-0.45f));
    EXPECT_EQ(VU0_Sin(0.0f), 0.0f);
    for (int i = -500; i <= 500; ++i) {
        float t = i / 1000.0f;
        double exact = std::sin(t * 6.283185307179586);
        // Within a quarter turn of zero the bound is tight; beyond it the bound is more than a
        // thousand times looser.
        double tolerance = std::fabs(t) <= 0.25f ? 2e-6 : 0.0034;
        EXPECT_NEAR(VU0_Sin(t), exact, tolerance) << t;
        EXPECT_NEAR(VU0_Cos(t - 0.25f), exact, tolerance) << t;
    }
    MATRIX4 x, y, z;
    VU0_MATRIX4setxrot(x, 0.25f);
    VU0_MATRIX4setyrot(y, 0.25f);
    VU0_MATRIX4setzrot(z, 0.25f);
    // Taken from the same routines, so the matrix elements can be compared exactly even though
    // sine and cosine are approximations.
    float s = VU0_Sin(0.25f), c = VU0_Cos(0.25f);
    const float ex[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    const float ey[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    const float ez[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(x[i], ex[i]) << i;
        EXPECT_EQ(y[i], ey[i]) << i;
        EXPECT_EQ(z[i], ez[i]) << i;
    }
    EXPECT_EQ(squ(3.0f), 9.0f);
    EXPECT_EQ(cub(-2.0f), -8.0f);
}

// Elements as (a, v): q1 (0, w) = (-v.w, a w + v x w).
void hamilton(const float q[4], const float w[3], float out[4]) {
    // q[0] is the scalar part, which in the test below is the COORD4's x, not its w as in the
    // rotation tests.
    out[0] = -(q[1] * w[0] + q[2] * w[1] + q[3] * w[2]);
    out[1] = q[0] * w[0] + q[2] * w[2] - q[3] * w[1];
    out[2] = q[0] * w[1] + q[3] * w[0] - q[1] * w[2];
    out[3] = q[0] * w[2] + q[1] * w[1] - q[2] * w[0];
}

TEST(Vu0AngularVelocity, SatisfiesTheKeptEquationsWhicheverIsDropped) {
    // q0 with its largest element at each index in turn; q1 a unit quaternion.
    const float starts[4][4] = {{0.9f, 0.1f, 0.2f, 0.1f}, {0.1f, 0.9f, 0.2f, 0.1f}, {0.1f, 0.2f, 0.9f, 0.1f},
                                {0.1f, 0.2f, 0.1f, 0.9f}};
    for (int dropped = 0; dropped < 4; ++dropped) {
        SCOPED_TRACE(dropped);
        float p[4], q[4], n = 0;
        for (int i = 0; i < 4; ++i) n += starts[dropped][i] * starts[dropped][i];
        for (int i = 0; i < 4; ++i) p[i] = starts[dropped][i] / std::sqrt(n);
        float step[4] = {0.02f, -0.01f, 0.015f, 0.01f};
        n = 0;
        for (int i = 0; i < 4; ++i) n += (p[i] + step[i]) * (p[i] + step[i]);
        for (int i = 0; i < 4; ++i) q[i] = (p[i] + step[i]) / std::sqrt(n);
        COORD4 q0{p[0], p[1], p[2], p[3]}, q1{q[0], q[1], q[2], q[3]};
        COORD3 out;
        float dt = 0.5f;
        VU0_quatstoangvel(out, q0, q1, dt);
        const float w[3] = {-out.x, -out.y, -out.z};
        float lhs[4];
        hamilton(q, w, lhs);
        // There are four equations for three unknowns, so the one at q0's largest element is left
        // out and need not hold. With dt = 0.5 the others compare with four times the difference
        // between the quaternions.
        for (int i = 0; i < 4; ++i)
            if (i != dropped) {
                EXPECT_NEAR(lhs[i], (q[i] - p[i]) * 2 / dt, 1e-5) << i;
            }
    }
}

int quiet(const char *, va_list) { return 0; }

TEST(Vu0Upload, RecordsAnAlignedChainAndRefusesOthers) {
    CALLLOG_clear();
    alignas(16) static uint32_t chain[4];
    VU0_UploadMicrocode(chain, true, false);
    SetPrintHandler(quiet);
    VU0_UploadMicrocode(nullptr, false, false);
    VU0_UploadMicrocode(reinterpret_cast<uint8_t *>(chain) + 4, false, false);
    SetPrintHandler(nullptr);
    char expected[64];
    snprintf(expected, sizeof expected, "VU0_UploadMicrocode %p 1 0", static_cast<void *>(chain));
    // Comparing the whole list also shows that the null and misaligned calls recorded nothing.
    EXPECT_EQ(CALLLOGVIEW_entries(), std::vector<std::string>{expected});
}
}  // namespace
