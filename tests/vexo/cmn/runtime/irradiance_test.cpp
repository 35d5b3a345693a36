// Irradiance lighting: lights added analytically, the back light, the
// fall-offs, colour scaling and the rotation of the polynomial.
#include "vexo/include/cmn/vexo/irradiance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using VEXO::Irradiance;

constexpr COORD4 WHITE = {1, 1, 1, 1};

// The polynomial of channel c at normal (x, y, z).
double evaluate(const Irradiance &e, int c, double x, double y, double z) {
    const double m[10] = {1, x * x, y * y, z * z, x * y, x * z, y * z, x, y, z};
    double s = 0;
    for (int k = 0; k < 10; ++k) s += e.mRows[k][c] * m[k];
    return s;
}

TEST(Irradiance, LightsAddTheirHarmonicsWithABackLight) {
    const float row0 = 0.886227f * 0.282095f - 0.247708f * (0.315392f * 2.0f);
    const float row3 = 0.743125f * (0.315392f * 2.0f), row9 = 1.023328f * 0.488603f;
    struct Row {
        const char *what;
        int row;
        float expected;
    };
    Irradiance d;
    d.UpdateByDirectionalLight({0, 0, 1, 0}, WHITE);
    Irradiance one;
    one.UpdateCoeffs(WHITE, 1, 0, 0, 1);
    const Row rows[] = {
        {"one light, constant", 0, row0},
        {"one light, z^2", 3, row3},
        {"one light, z", 9, row9},
        {"one light, x", 7, 0},
    };
    for (const Row &r : rows)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(one.mRows[r.row][c], r.expected, 1e-6f) << r.what;
    // The back light is 5 % of the same from -z: even rows lose 5 %, odd
    // rows gain 5 %.
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(d.mRows[0][c], row0 * 0.95f, 1e-6f);
        EXPECT_NEAR(d.mRows[3][c], row3 * 0.95f, 1e-6f);
        EXPECT_NEAR(d.mRows[9][c], row9 * 1.05f, 1e-6f);
    }
    // A point light: the inverse square of the distance.
    Irradiance near, far;
    near.UpdateByPointLight({0, -1, 0, 0}, WHITE);
    far.UpdateByPointLight({0, -2, 0, 0}, WHITE);
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(far.mRows[k][1], near.mRows[k][1] / 4, 1e-6f) << k;
    EXPECT_GT(near.mRows[8][1], 0.0f);  // lit from +y
    // A spot light: nothing at 60 degrees or more off its axis, full
    // strength on it, no fall-off with distance.
    const float c60 = 0.5f, s60 = std::sqrt(3.0f) / 2;
    Irradiance off, on, onFar;
    off.UpdateBySpotLight({0, 0, -1, 0}, {0, s60, -c60, 0}, WHITE);
    on.UpdateBySpotLight({0, 0, -1, 0}, {0, 0, -1, 0}, WHITE);
    onFar.UpdateBySpotLight({0, 0, -3, 0}, {0, 0, -1, 0}, WHITE);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(off.mRows[k][0], 0.0f) << k;
        EXPECT_NEAR(on.mRows[k][0], d.mRows[k][0], 1e-6f) << k;
        EXPECT_NEAR(onFar.mRows[k][0], on.mRows[k][0], 1e-6f) << k;
    }
    // A point light on the lit point itself has no direction: nothing.
    Irradiance here;
    here.UpdateByPointLight({0, 0, 0, 0}, WHITE);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(here.mRows[k][0], 0.0f);
}

TEST(Irradiance, ColoursScaleByChannelAndHarmonicsFillTheRows) {
    float h[27];
    for (int i = 0; i < 27; ++i) h[i] = static_cast<float>(i + 1);
    Irradiance e;
    e.InitByHarmonics(h);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(e.mRows[0][c], h[c]);
        EXPECT_EQ(e.mRows[1][c], h[3 + c]);
        EXPECT_EQ(e.mRows[2][c], -h[3 + c]);
        for (int j = 2; j < 9; ++j) EXPECT_EQ(e.mRows[j + 1][c], h[3 * j + c]);
    }
    for (int k = 0; k < 10; ++k) e.mRows[k][3] = 1.0f;
    Irradiance unchanged = e;
    unchanged.Tint(0xFFFFFFFFu);
    Irradiance noAlpha = e;
    noAlpha.Tint(0x00FFFFFFu);
    Irradiance scaled = e;
    scaled.Scale(2.0f, 0xFF00FF00u);  // alpha and green kept (x 2), red and blue cleared
    Irradiance sum;
    sum.Add(e, 0.5f, 0xFFFF0000u);  // red and alpha
    for (int k = 0; k < 10; ++k) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(unchanged.mRows[k][c], e.mRows[k][c]);
        EXPECT_EQ(noAlpha.mRows[k][3], 0.0f);
        EXPECT_EQ(noAlpha.mRows[k][0], e.mRows[k][0]);
        EXPECT_EQ(scaled.mRows[k][0], 0.0f);
        EXPECT_EQ(scaled.mRows[k][1], 2 * e.mRows[k][1]);
        EXPECT_EQ(scaled.mRows[k][2], 0.0f);
        EXPECT_EQ(scaled.mRows[k][3], 2 * e.mRows[k][3]);
        EXPECT_EQ(sum.mRows[k][0], 0.5f * e.mRows[k][0]);
        EXPECT_EQ(sum.mRows[k][1], 0.0f);
        EXPECT_EQ(sum.mRows[k][3], 0.5f * e.mRows[k][3]);
    }
    const float rgb[30] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                           16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    const Irradiance fromRgb(rgb);
    EXPECT_EQ(fromRgb.mRows[4][1], 14.0f);
    EXPECT_EQ(fromRgb.mRows[4][3], 0.0f);
    EXPECT_EQ(fromRgb.mRows[0][0], 1.0f);
    Irradiance cleared = fromRgb;
    cleared.Clear();
    EXPECT_EQ(cleared.mRows[9][2], 0.0f);
}

MATRIX4 rotation(double ax, double ay, double az, double angle) {
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    // Row-vector convention: p' = p R, so row i is the image of axis i.
    const double r[3][3] = {{t * ax * ax + c, t * ax * ay + s * az, t * ax * az - s * ay},
                            {t * ax * ay - s * az, t * ay * ay + c, t * ay * az + s * ax},
                            {t * ax * az + s * ay, t * ay * az - s * ax, t * az * az + c}};
    MATRIX4 m = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i * 4 + j] = static_cast<float>(r[i][j]);
    m[12] = 5;  // a translation, ignored
    m[15] = 1;
    return m;
}

TEST(Irradiance, TransformEvaluatesTheOldPolynomialAtTheRotatedNormal) {
    Irradiance e;
    for (int k = 0; k < 10; ++k)
        for (int c = 0; c < 4; ++c) e.mRows[k][c] = static_cast<float>((k * 7 + c * 3) % 11) - 5.0f;
    Irradiance same = e;
    same.Transform(rotation(0, 0, 1, 0));
    for (int k = 0; k < 10; ++k)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(same.mRows[k][c], e.mRows[k][c]);
    Irradiance quarter = e;
    quarter.Transform(rotation(0, 0, 1, M_PI / 2));
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(quarter.mRows[1][c], e.mRows[2][c], 1e-5f);
        EXPECT_NEAR(quarter.mRows[2][c], e.mRows[1][c], 1e-5f);
        EXPECT_NEAR(quarter.mRows[4][c], -e.mRows[4][c], 1e-5f);
        EXPECT_EQ(quarter.mRows[0][c], e.mRows[0][c]);
    }
    const double axes[][4] = {{1, 0, 0, 0.7}, {0, 1, 0, -1.2}, {0.48, 0.6, 0.64, 2.5}};
    const double normals[][3] = {{1, 0, 0}, {0, 0.6, 0.8}, {-0.36, 0.48, 0.8}, {0.6, -0.8, 0}};
    for (const auto &a : axes) {
        const MATRIX4 m = rotation(a[0], a[1], a[2], a[3]);
        Irradiance r = e;
        r.Transform(m);
        for (const auto &n : normals) {
            // n R, the rotated normal the old polynomial sees.
            double v[3];
            for (int j = 0; j < 3; ++j) v[j] = n[0] * m[j] + n[1] * m[4 + j] + n[2] * m[8 + j];
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(evaluate(r, c, n[0], n[1], n[2]), evaluate(e, c, v[0], v[1], v[2]), 1e-4);
        }
    }
}
}  // namespace
