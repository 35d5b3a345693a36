/*
 * Checks Transform, a 4 x 4 float matrix in the row-vector convention: points multiply from the
 * left, the translation sits in elements 12 to 14, and an appended step acts after what is already
 * there. The first tests build matrices and push points through them with apply and expectPoint;
 * later ones compare single elements, invert and transform arrays. Some tests pre-fill a
 * destination with marker values, because the elements a call leaves alone are part of what they
 * pin down. The tests share no state, and the random quaternions come from a fixed seed, so runs
 * repeat.
 */
#include "vexo/include/cmn/vexo/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {
using VEXO::Transform;

// The by-value copy is both source and destination, so the builder table also requires
// TransformPoint to work in place.
COORD3 apply(const Transform &t, COORD3 p) {
    t.TransformPoint(p, p);
    return p;
}
void expectPoint(COORD3 p, float x, float y, float z, float tolerance = 1e-6f) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

// The captureless lambdas convert to the plain function pointer in Case. The rotation rows need
// the axis normalised: one of length 2 along z still turns x exactly into y, while a zero axis
// yields the identity.
TEST(Transform, BuildersMapPointsAsExpected) {
    struct Case {
        const char *what;
        void (*build)(Transform &t);
        COORD3 in, out;
    } cases[] = {
        {"identity", [](Transform &t) { t.BuildIdentity(); }, {1, 2, 3}, {1, 2, 3}},
        {"quarter turn about a long z axis", [](Transform &t) { t.BuildRotate(90, 0, 0, 2); }, {1, 0, 0}, {0, 1, 0}},
        {"quarter turn about x", [](Transform &t) { t.BuildRotate(90, 1, 0, 0); }, {0, 1, 0}, {0, 0, 1}},
        {"zero angle, unnormalised axis", [](Transform &t) { t.BuildRotate(0, 5, 5, 5); }, {1, 2, 3}, {1, 2, 3}},
        {"zero axis", [](Transform &t) { t.BuildRotate(45, 0, 0, 0); }, {1, 2, 3}, {1, 2, 3}},
        {"translate", [](Transform &t) { t.BuildTranslate(1, 2, 3); }, {1, 1, 1}, {2, 3, 4}},
        {"scale", [](Transform &t) { t.BuildScale(2, 3, 4, 1); }, {1, 1, 1}, {2, 3, 4}},
        {"quaternion and translation", [](Transform &t) { t.BuildQT(0, 0, 0.70710678f, 0.70710678f, 10, 0, 0); },
         {1, 0, 0}, {10, 1, 0}},
        {"scaled bone", [](Transform &t) { t.BuildSQT(2, 3, 4, 0, 0, 0, 1, 1, 1, 1); }, {1, 1, 1}, {3, 4, 5}},
        {"SRT: scale first, then x, y, z turns",
         [](Transform &t) { t.BuildSRT(2, 1, 1, 0, 0, 90, 0, 0, 5); }, {1, 0, 0}, {0, 2, 5}},
        {"append: scale then translate",
         [](Transform &t) {
             // Appending acts last: 1 * 2 + 1 = 3.
             t.BuildScale(2, 2, 2, 1);
             t.AppendTranslate(1, 0, 0);
         },
         {1, 0, 0}, {3, 0, 0}},
        {"prepend: translate then scale",
         [](Transform &t) {
             // Prepending acts first: (1 + 1) * 2 = 4.
             t.BuildScale(2, 2, 2, 1);
             t.PrependTranslate(1, 0, 0);
         },
         {1, 0, 0}, {4, 0, 0}},
        {"replace rotate keeps the translation",
         [](Transform &t) {
             t.BuildTranslate(0, 0, 7);
             t.ReplaceRotate(90, 0, 0, 1);
         },
         {1, 0, 0}, {0, 1, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Transform t;
        c.build(t);
        expectPoint(apply(t, c.in), c.out.x, c.out.y, c.out.z);
    }
    Transform t;
    // Element 15 stays 1 even here, so the result is not an all-zero matrix.
    t.BuildZero();
    for (int i = 0; i < 15; ++i) EXPECT_EQ(t[i], 0.0f);
    EXPECT_EQ(t[15], 1.0f);
}

TEST(Transform, AimedTransRows) {
    COORD3 aim{0, 0, 3}, up{0, 1, 0};
    Transform t;
    // up x aim is (3, 0, 0), giving r = (1, 0, 0); aim x r is (0, 3, 0), giving (0, 1, 0). The aim
    // row alone keeps its length, hence the 3 in element 10.
    t.BuildAimedTrans(&aim, &up, Transform::Z_AXIS, Transform::Y_AXIS);
    // Row z = aim unnormalised, row y = unit(aim x r), row x = r = unit(up x aim).
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(t[i], expected[i], 1e-6) << i;
}

COORD4 randomUnit(std::mt19937 &rng) {
    std::normal_distribution<float> n;
    COORD4 q{n(rng), n(rng), n(rng), n(rng)};
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return COORD4{q.x / l, q.y / l, q.z / l, q.w / l};
}

TEST(Transform, QuaternionRoundTripIncludingHalfTurns) {
    std::mt19937 rng(7);
    // The first four have w = 0, half turns, where an extraction that divides by w would break
    // down.
    std::vector<COORD4> qs = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.6f, 0.8f, 0, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 200; ++i) qs.push_back(randomUnit(rng));
    for (const COORD4 &q : qs) {
        COORD4 t{1, 2, 3, 1}, q2, t2;
        Transform m;
        m.BuildQuatTrans(&q, &t);
        m.ExtractQuatTrans(q2, t2);
        // q and -q describe the same rotation, so the extracted one is flipped to q's side before
        // comparing.
        float sign = q.x * q2.x + q.y * q2.y + q.z * q2.z + q.w * q2.w < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(sign * q2.x, q.x, 2e-5);
        EXPECT_NEAR(sign * q2.y, q.y, 2e-5);
        EXPECT_NEAR(sign * q2.z, q.z, 2e-5);
        EXPECT_NEAR(sign * q2.w, q.w, 2e-5);
        EXPECT_EQ(t2.x, 1.0f);
        EXPECT_EQ(t2.w, 1.0f);
    }
}

TEST(Transform, InvertMatchesTheReferenceAndHonoursTheThreshold) {
    Transform a;
    const float values[16] = {2, 1, 0, 0.5f, -1, 3, 1, 0, 0, 2, 4, 1, 5, -2, 1, 1};
    for (int i = 0; i < 16; ++i) a[i] = values[i];
    Transform inverse;
    float d = Transform::Invert(a, inverse);
    // A tolerance of 0 demands the very same value from both routes.
    EXPECT_NEAR(d, Transform::Determinant(a, 4), 0);
    Transform product = a;
    product.PostMult(inverse);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5) << i;
    // Inverting in place must give bit-equal elements, so no source element may be overwritten
    // while still needed.
    Transform self = a;
    EXPECT_EQ(self.Inverse(), d);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(self[i], inverse[i]);

    // The determinant of this scale is d itself. Magnitudes below 0.00001 are refused and the
    // limit itself is accepted, with either sign.
    struct Case {
        float d;
        bool inverts;
    } cases[] = {{0.000009f, false}, {-0.000009f, false}, {0.0f, false}, {-0.00001f, true}, {0.00001f, true}};
    for (const Case &c : cases) {
        Transform m;
        m.BuildScale(c.d, 1, 1, 1);
        Transform dst;
        dst.BuildTranslate(9, 9, 9);
        EXPECT_EQ(Transform::Invert(m, dst), c.d);
        // Element 12 tells the outcomes apart: a refused inversion leaves the marker 9, while a
        // completed one writes the scale's zero translation. The determinant is returned either
        // way.
        EXPECT_EQ(dst[12], c.inverts ? 0.0f : 9.0f) << c.d;
    }
    Transform m;
    m.BuildScale(3, 5, 7, 11);
    // The size argument selects the leading block: 3, then 3 * 5 = 15, and 0 for size 0.
    EXPECT_EQ(Transform::Determinant(m, 1), 3.0f);
    EXPECT_EQ(Transform::Determinant(m, 2), 15.0f);
    EXPECT_EQ(Transform::Determinant(m, 0), 0.0f);
    EXPECT_EQ(Transform::ElementMinor(m, 0, 0, 4), 5.0f * 7 * 11);
    EXPECT_EQ(Transform::ElementMinor(m, 1, 0, 4), 0.0f);
}

TEST(Transform, OrthoInverseUndoesARigidTransformAndKeepsColumn3) {
    Transform rigid;
    rigid.BuildRotate(30, 1, 2, 3);
    rigid.AppendTranslate(4, -5, 6);
    Transform inverse;
    // Distinct markers show which elements OrthoInverse skips: 3, 7, 11 and 15.
    for (int i = 0; i < 16; ++i) inverse[i] = 100.0f + i;
    rigid.OrthoInverse(inverse);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(inverse[4 * r + 3], 100.0f + 4 * r + 3);
    EXPECT_EQ(inverse[15], 115.0f);
    // Column 3 has to be completed by hand before the product can be the identity.
    inverse[3] = inverse[7] = inverse[11] = 0;
    inverse[15] = 1;
    Transform product = rigid;
    product.PostMult(inverse);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5) << i;
    Transform inPlace = rigid;
    inPlace.OrthoInverse();
    EXPECT_EQ(inPlace[3], rigid[3]);
    EXPECT_NEAR(inPlace[12], inverse[12], 0);
}

TEST(Transform, TransformPointsWithStrides) {
    Transform t;
    t.BuildTranslate(10, 20, 30);
    COORD3 in[4] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    COORD3 out[4] = {};
    t.TransformPoints(4, in, 0, out, 0);
    EXPECT_EQ(out[3].x, 14.0f);
    COORD4 wide[2] = {};
    // Strides count elements, not bytes, and the 0 used above means tightly packed. Here in[0] and
    // in[2] are read, giving 11 and 13.
    t.TransformPoints(2, in, 2, wide, 1);  // every second input, consecutive outputs
    EXPECT_EQ(wide[0].x, 11.0f);
    EXPECT_EQ(wide[1].x, 13.0f);
    EXPECT_EQ(wide[1].w, 1.0f);
    COORD4 homogeneous[1] = {{1, 1, 1, 0}};  // a direction: no translation
    COORD3 narrowed[1];
    t.TransformPoints(1, homogeneous, narrowed);
    expectPoint(narrowed[0], 1, 1, 1);
    t.TransformPoints(0, in, out);
    COORD3 v{1, 2, 3};
    t.TransformVector(v, v);
    expectPoint(v, 1, 2, 3);
}

TEST(Transform, AddWeightedSrtLeavesColumn3) {
    Transform sum;
    for (int i = 0; i < 16; ++i) sum[i] = 1;
    Transform m;
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
    sum.AddWeightedSRT(0.5f, m);
    // Element 5 becomes 1 + 0.5 * 5 = 3.5, while element 7 stays 1.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(sum[i], i % 4 == 3 ? 1.0f : 1.0f + 0.5f * i) << i;
}
}  // namespace
