#include "core/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/matrix.h"

namespace {

constexpr float EPS = 2e-5f;

void expectmatrix(const MATRIX3 &got, const MATRIX3 &want, float eps = EPS) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], want[i], eps) << "element " << i;
}

// Distance between two angles in turns, around the circle.
float turndistance(float a, float b) {
    float d = std::fabs(a - b);
    d -= std::floor(d);
    return std::min(d, 1 - d);
}

// A small deterministic source of angles in [0, 1).
struct ANGLES {
    uint32_t s = 12345;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

TEST(Rotation, QuaternionAndMatrixRoundTrip) {
    ANGLES g;
    for (int i = 0; i < 2000; ++i) {
        COORD4 q = {g.next() - 0.5f, g.next() - 0.5f, g.next() - 0.5f, g.next() - 0.5f};
        float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        q = {q.x / n, q.y / n, q.z / n, q.w / n};
        MATRIX3 m;
        quattom3(&q, &m);
        COORD4 back;
        m3toquat(&m, &back);
        float s = (back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z) < 0 ? -1.0f : 1.0f;
        ASSERT_NEAR(back.x * s, q.x, 1e-4f) << i;
        ASSERT_NEAR(back.y * s, q.y, 1e-4f) << i;
        ASSERT_NEAR(back.z * s, q.z, 1e-4f) << i;
        ASSERT_NEAR(back.w * s, q.w, 1e-4f) << i;
    }
}

// Half turns reach every branch of m3toquat, including the ties between
// diagonal elements.
TEST(Rotation, MatrixToQuaternionBranches) {
    const float h = std::sqrt(0.5f);
    struct { MATRIX3 m; COORD4 q; } table[] = {
        {{{1, 0, 0, 0, 1, 0, 0, 0, 1}}, {0, 0, 0, 1}},
        {{{1, 0, 0, 0, -1, 0, 0, 0, -1}}, {1, 0, 0, 0}},   // x largest
        {{{-1, 0, 0, 0, 1, 0, 0, 0, -1}}, {0, 1, 0, 0}},   // y largest
        {{{-1, 0, 0, 0, -1, 0, 0, 0, 1}}, {0, 0, 1, 0}},   // z largest
        {{{0, 0, 1, 0, -1, 0, 1, 0, 0}}, {h, 0, h, 0}},    // d2 ties d0: x branch
        {{{0, 1, 0, 1, 0, 0, 0, 0, -1}}, {h, h, 0, 0}},    // d0 ties d1: x branch
        {{{-1, 0, 0, 0, 0, 1, 0, 1, 0}}, {0, h, h, 0}},    // d2 ties d1: y branch
    };
    for (auto &c : table) {
        COORD4 q;
        m3toquat(&c.m, &q);
        EXPECT_NEAR(q.x, c.q.x, 1e-6f);
        EXPECT_NEAR(q.y, c.q.y, 1e-6f);
        EXPECT_NEAR(q.z, c.q.z, 1e-6f);
        EXPECT_NEAR(q.w, c.q.w, 1e-6f);
        MATRIX3 back;
        quattom3(&q, &back);
        expectmatrix(back, c.m);
    }
}

TEST(Rotation, EulerAnglesOfKnownMatrices) {
    float rx, ry, rz;
    m3toxyzrot(&identitymatrix3, &rx, &ry, &rz);
    EXPECT_EQ(rx, 0);
    EXPECT_EQ(ry, 0);
    EXPECT_EQ(rz, 0);
    MATRIX3 m;
    m3setxrot(&m, 0.25f);
    m3toxyzrot(&m, &rx, &ry, &rz);
    EXPECT_NEAR(rx, 0.25f, 1e-6f);
    EXPECT_NEAR(ry, 0, 1e-6f);
    EXPECT_NEAR(rz, 0, 1e-6f);
    m3setzrot(&m, 0.75f);
    m3toxyzrot(&m, &rx, &ry, &rz);
    EXPECT_NEAR(rz, 0.75f, 1e-6f);  // below 0 wraps into 0 .. 1
    // Looking straight along y the whole turn goes to x.
    xyzrottom3(&m, 0.1f, 0.25f, 0);
    m[6] = 1;
    m[0] = m[8] = m[3] = m[7] = 0;
    m3toxyzrot(&m, &rx, &ry, &rz);
    EXPECT_NEAR(rx, 0.1f, 1e-6f);
    EXPECT_NEAR(ry, 0.25f, 1e-6f);
    EXPECT_EQ(rz, 0);
}

TEST(Rotation, EulerAnglesRoundTrip) {
    ANGLES g;
    for (int i = 0; i < 2000; ++i) {
        float ax = g.next(), ay = g.next(), az = g.next();
        MATRIX3 m;
        xyzrottom3(&m, ax, ay, az);
        // xyzrottom3 is Rz x Ry x Rx.
        MATRIX3 rx3, ry3, rz3, want;
        m3setxrot(&rx3, ax);
        m3setyrot(&ry3, ay);
        m3setzrot(&rz3, az);
        m3mult(&ry3, &rx3, &want);
        m3mult(&rz3, &want, &want);
        expectmatrix(m, want);

        float bx, by, bz;
        m3toxyzrot(&m, &bx, &by, &bz);
        ASSERT_GE(bx, 0);
        ASSERT_LE(bx, 1);
        ASSERT_GE(by, 0);
        ASSERT_LE(by, 1);
        ASSERT_GE(bz, 0);
        ASSERT_LE(bz, 1);
        // The angles found always rebuild the matrix ...
        MATRIX3 again;
        xyzrottom3(&again, bx, by, bz);
        expectmatrix(again, m, 1e-3f);
        // ... and are the angles given while y's cosine is positive and clear
        // of zero.
        if (turndistance(ay, 0) < 0.24f) {
            ASSERT_LT(turndistance(bx, ax), 1e-3f) << ax << " " << ay << " " << az;
            ASSERT_LT(turndistance(by, ay), 1e-4f);
            ASSERT_LT(turndistance(bz, az), 1e-3f);
        }

        COORD4 q;
        xyzrottoquat(&q, ax, ay, az);
        MATRIX3 fromq;
        quattom3(&q, &fromq);
        expectmatrix(fromq, m);
        float qx, qy, qz;
        quattoxyzrot(&q, &qx, &qy, &qz);
        MATRIX3 viaq;
        xyzrottom3(&viaq, qx, qy, qz);
        expectmatrix(viaq, m, 1e-3f);
    }
}

// Rounding can leave |m[6]| just above 1: the angles stay numbers.
TEST(Rotation, SineOfYJustPastOneIsClamped) {
    const float past = std::nextafter(1.0f, 2.0f);
    for (float sign : {1.0f, -1.0f}) {
        MATRIX3 m = {{0, 0, -sign, 0, 1, 0, sign * past, 0, 0}};
        float rx, ry, rz;
        m3toxyzrot(&m, &rx, &ry, &rz);
        EXPECT_FALSE(std::isnan(rx) || std::isnan(ry) || std::isnan(rz));
        EXPECT_NEAR(ry, sign > 0 ? 0.25f : 0.75f, 1e-6f);
        EXPECT_EQ(rx, 0);
        EXPECT_EQ(rz, 0);
        uint32_t code = 0xDEADBEEF;
        m3torcrot(&m, &code);
        EXPECT_EQ(code, (sign > 0 ? 512u : 1536u) << 10);
    }
}

TEST(Rotation, PackedCodeFields) {
    MATRIX3 m;
    xyzrottom3(&m, 0.25f, 0.125f, 0.5f);
    uint32_t code;
    m3torcrot(&m, &code);
    EXPECT_EQ(code, (512u << 21) | (256u << 10) | 512u);
    // Angles a hair below a full turn round to 2048 steps of x and y, and to
    // 1024 of z; all three wrap to 0.
    xyzrottom3(&m, 1 - 1e-5f, 1 - 1e-5f, 1 - 1e-5f);
    m3torcrot(&m, &code);
    EXPECT_EQ(code, 0u);
    // Half a step rounds away from zero.
    xyzrottom3(&m, 0, 0, 2.5f / 1024);
    m3torcrot(&m, &code);
    EXPECT_EQ(code & 0x3FF, 3u);

    rcrottom3((2047u << 21) | (1u << 10) | 1023u, &m);
    float rx, ry, rz;
    m3toxyzrot(&m, &rx, &ry, &rz);
    EXPECT_NEAR(rx, 2047 / 2048.0f, 1e-5f);
    EXPECT_NEAR(ry, 1 / 2048.0f, 1e-5f);
    EXPECT_NEAR(rz, 1023 / 1024.0f, 1e-5f);
}

TEST(Rotation, PackedCodeReproducesTheRotation) {
    ANGLES g;
    for (int i = 0; i < 2000; ++i) {
        float ax = g.next(), ay = g.next() * 0.48f - 0.24f, az = g.next();
        MATRIX3 m;
        xyzrottom3(&m, ax, ay, az);
        uint32_t code;
        m3torcrot(&m, &code);
        MATRIX3 back;
        rcrottom3(code, &back);
        float bx, by, bz;
        m3toxyzrot(&back, &bx, &by, &bz);
        ASSERT_LE(turndistance(bx, ax), 0.5f / 2048 + 1e-4f) << i;
        ASSERT_LE(turndistance(by, ay), 0.5f / 2048 + 1e-4f) << i;
        ASSERT_LE(turndistance(bz, az), 0.5f / 1024 + 1e-4f) << i;
    }
}

}  // namespace
