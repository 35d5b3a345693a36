#include "cmn/src/mathematics/matrix4.h"

#include <gtest/gtest.h>

#include "core/matrix.h"

namespace {

void expectRows(const matrix4 &m, const float (&want)[16], const char *what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-6f) << what << " element " << i;
}

TEST(Matrix4, RotateAndTranslatePreMultiply) {
    matrix4 m;
    m.Rotate(90, 0, 0, 1);
    expectRows(m, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "rotate z");
    // (1, 0, 0) maps to (0, 1, 0).
    COORD4 p;
    const COORD3 x = {1, 0, 0};
    MATRIX4 raw;
    for (int i = 0; i < 16; ++i) raw[i] = m[i];
    MATRIX4_vect3mult(&x, &raw, &p);
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);

    // The rotation acts before the translation already held.
    matrix4 t;
    t.Translate(1, 2, 3);
    t.Rotate(90, 0, 0, 1);
    expectRows(t, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}, "translate, then rotate");
    // And a translation after a rotation moves along the rotated axes.
    matrix4 r;
    r.Rotate(90, 0, 0, 2);  // the axis is normalised
    r.Translate(vec3{1, 0, 0});
    expectRows(r, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1}, "rotate, then translate");
}

TEST(Matrix4, AffineInverse) {
    matrix4 m;
    m.Rotate(30, 1, 2, 3);
    m.Translate(4, -5, 6);
    m.Rotate(-75, 0, 1, 0);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) m[i] *= 2.0f;  // a uniform scale
    matrix4 inv = m;
    inv.Inverse();
    // inv x m is the identity within float precision.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += inv[r * 4 + k] * m[k * 4 + c];
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5f) << r << ", " << c;
        }
    // The weight column is kept as it was.
    m[3] = 0.5f;
    m.Inverse();
    EXPECT_EQ(m[3], 0.5f);
    EXPECT_EQ(m[15], 1.0f);
}

}  // namespace
