/*
 * Checks the 3x3 and 4x4 matrix functions against hand-worked numbers and against each other.
 * Matrices are flat float arrays stored row by row, points are row vectors multiplied from the
 * left, and angles count in turns, so 0.25 is a quarter. The sample and rotation helpers supply
 * inputs, and expectmatrix compares results element by element. Many cases repeat a call with its
 * output laid over an input and expect the same numbers. The last test also sets the shared pipe
 * state that m3xform works through, and must clear it before it ends.
 */
#include "core/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/pipe.h"

namespace {

// Default tolerance for results that pass through sines and cosines. Calls that pass 0 instead
// demand equal values, since a difference of 0 still satisfies EXPECT_NEAR.
constexpr float EPS = 1e-5f;

// Compares the first n floats, 9 or 16 here, and goes on after a mismatch, so one run reports each
// wrong element by its flat index.
void expectmatrix(const float *got, const float *want, int n, float eps = EPS) {
    for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], want[i], eps) << "element " << i;
}

// No entry is zero and the matrix is not symmetric, so swapped factors or rows taken for columns
// change the result.
MATRIX4 sample4() {
    return {{1, 2, 3, 4, -5, 6, 7, 8, 9, 10, -11, 12, 13, 14, 15, 2}};
}

MATRIX3 sample3() { return {{1, 2, 3, -4, 5, 6, 7, 8, -9}}; }

// The 4x4 extension of an elementary rotation.
MATRIX4 rot4(int axis, float turns) {
    // The axis must be 0, 1 or 2; no branch fills r for another value.
    MATRIX3 r;
    if (axis == 0) m3setxrot(&r, turns);
    if (axis == 1) m3setyrot(&r, turns);
    if (axis == 2) m3setzrot(&r, turns);
    return {{r[0], r[1], r[2], 0, r[3], r[4], r[5], 0, r[6], r[7], r[8], 0, 0, 0, 0, 1}};
}

TEST(Matrix4, QuarterTurnAboutZ) {
    MATRIX4 m;
    MATRIX4_multzrot(&identitymatrix4, &m, 0.25f);
    // Row 0 is the image of the x axis: (1, 0, 0) times this matrix picks out (0, 1, 0).
    const float want[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectmatrix(m.m, want, 16);
    COORD3 x = {1, 0, 0};
    COORD4 r;
    MATRIX4_vect3mult(&x, &m, &r);
    EXPECT_NEAR(r.x, 0, EPS);
    EXPECT_NEAR(r.y, 1, EPS);
    EXPECT_NEAR(r.z, 0, EPS);
    EXPECT_FLOAT_EQ(r.w, 1);
}

// Positive angles turn +y to +z (x), +z to +x (y) and +x to +y (z) for row
// vectors.
TEST(Matrix3, ElementaryRotationsTurnTheAxesForward) {
    struct { int axis; COORD3 from, to; } table[] = {
        {0, {0, 1, 0}, {0, 0, 1}}, {1, {0, 0, 1}, {1, 0, 0}}, {2, {1, 0, 0}, {0, 1, 0}}};
    for (auto &c : table) {
        MATRIX3 r;
        if (c.axis == 0) m3setxrot(&r, 0.25f);
        if (c.axis == 1) m3setyrot(&r, 0.25f);
        if (c.axis == 2) m3setzrot(&r, 0.25f);
        COORD3 out;
        m3xform(1, &c.from, &r, &out);
        EXPECT_NEAR(out.x, c.to.x, EPS) << c.axis;
        EXPECT_NEAR(out.y, c.to.y, EPS) << c.axis;
        EXPECT_NEAR(out.z, c.to.z, EPS) << c.axis;
    }
}

// MATRIX4 rotations multiply on the right, MATRIX3 rotations on the left.
TEST(Matrix, RotationSidesDiffer) {
    // About 49 degrees: neither sine nor cosine is 0 or 1, so a misplaced or wrongly signed term
    // shows.
    const float t = 0.137f;
    for (int axis = 0; axis < 3; ++axis) {
        MATRIX4 m = sample4(), got, want, r = rot4(axis, t);
        if (axis == 0) MATRIX4_multxrot(&m, &got, t);
        if (axis == 1) MATRIX4_multyrot(&m, &got, t);
        if (axis == 2) MATRIX4_multzrot(&m, &got, t);
        MATRIX4_mult(&m, &r, &want);
        // Looser than EPS because the 4x4 sample has entries up to 15, which enlarge the rounding
        // error.
        expectmatrix(got.m, want.m, 16, 1e-4f);
        // In place gives the same.
        MATRIX4 inplace = m;
        if (axis == 0) MATRIX4_multxrot(&inplace, &inplace, t);
        if (axis == 1) MATRIX4_multyrot(&inplace, &inplace, t);
        if (axis == 2) MATRIX4_multzrot(&inplace, &inplace, t);
        expectmatrix(inplace.m, got.m, 16, 0);

        MATRIX3 a = sample3(), g3, w3, r3;
        if (axis == 0) m3setxrot(&r3, t), m3multxrot(&a, &g3, t);
        if (axis == 1) m3setyrot(&r3, t), m3multyrot(&a, &g3, t);
        if (axis == 2) m3setzrot(&r3, t), m3multzrot(&a, &g3, t);
        m3mult(&r3, &a, &w3);
        expectmatrix(g3.m, w3.m, 9, 1e-5f);
        // Overwrites a, so this has to follow the m3mult above, which still needs the original.
        if (axis == 0) m3multxrot(&a, &a, t);
        if (axis == 1) m3multyrot(&a, &a, t);
        if (axis == 2) m3multzrot(&a, &a, t);
        expectmatrix(a.m, g3.m, 9, 0);
    }
}

TEST(Matrix, ProductsMayWriteOverAnInput) {
    const MATRIX4 a = sample4();
    // x and y are copies to be overwritten, one as the left factor and one as the right; a and b
    // stay intact for the reference product.
    MATRIX4 b = rot4(1, 0.3f), want, x = a, y = b;
    MATRIX4_mult(&a, &b, &want);
    MATRIX4_mult(&x, &b, &x);
    expectmatrix(x.m, want.m, 16, 0);
    MATRIX4_mult(&a, &y, &y);
    expectmatrix(y.m, want.m, 16, 0);
    // Row 0 of a x b by hand.
    MATRIX4 p;
    MATRIX4_mult(&a, &a, &p);
    EXPECT_FLOAT_EQ(p[0], 1 * 1 + 2 * -5 + 3 * 9 + 4 * 13);
    EXPECT_FLOAT_EQ(p[3], 1 * 4 + 2 * 8 + 3 * 12 + 4 * 2);

    const MATRIX3 c = sample3();
    MATRIX3 d = c, e;
    m3mult(&c, &c, &e);
    // Both factors and the output are one matrix here, so a result written before its row and
    // column were read would spoil later sums.
    m3mult(&d, &d, &d);
    expectmatrix(d.m, e.m, 9, 0);
    EXPECT_FLOAT_EQ(e[0], 1 * 1 + 2 * -4 + 3 * 7);
    // Element 5 is row 1, column 2: -12 + 30 - 54 = -36.
    EXPECT_FLOAT_EQ(e[5], -4 * 3 + 5 * 6 + 6 * -9);

    MATRIX4 t = a;
    MATRIX4_transpose(&t, &t);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t[r * 4 + k], a[k * 4 + r]);
    MATRIX3 t3 = c;
    m3transpose(&t3, &t3);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(t3[r * 3 + k], c[k * 3 + r]);
}

TEST(Matrix, ScaleRowsVersusColumns) {
    const MATRIX3 a = sample3();
    COORD3 s3 = {2, 1, 1};
    MATRIX3 b;
    m3scale(&a, &s3, &b);
    // m3scale doubles row 0, while MATRIX4_multscale below doubles column 0.
    const float want3[9] = {2, 4, 6, -4, 5, 6, 7, 8, -9};
    expectmatrix(b.m, want3, 9, 0);

    MATRIX4 m = sample4();
    COORD4 s4 = {2, 1, 1, 1};
    MATRIX4_multscale(&m, &s4, &m);
    const float want4[16] = {2, 2, 3, 4, -10, 6, 7, 8, 18, 10, -11, 12, 26, 14, 15, 2};
    expectmatrix(m.m, want4, 16, 0);
}

TEST(Matrix4, TranslateAndProject) {
    MATRIX4 m = sample4(), out;
    COORD4 t = {1, 2, 3, 0.5f};
    MATRIX4_multxlate(&m, &t, &out);
    // out[r][k] = in[r][k] + in[r][3] t[k]; out[r][3] = in[r][3] t.w
    const float want[16] = {5, 10, 15, 2, 3, 22, 31, 4, 21, 34, 25, 6, 15, 18, 21, 1};
    // Row 0, for example: 1 + 4 * 1 = 5 in column 0, and 4 * 0.5 = 2 in column 3.
    expectmatrix(out.m, want, 16, 0);
    MATRIX4 id = identitymatrix4;
    COORD4 t1 = {7, 8, 9, 1};
    MATRIX4_multxlate(&id, &t1, &id);
    COORD3 p = {1, 1, 1}, q;
    MATRIX4_vect3mult3(&p, &id, &q);
    EXPECT_FLOAT_EQ(q.x, 8);
    EXPECT_FLOAT_EQ(q.z, 10);

    MATRIX4_multproj(&m, &out, 2, 3);
    // Column 2 becomes 2 times itself plus 3 times column 3, and column 3 takes the old column 2.
    // Row 0 ends in 18, 3. In place, the old column 2 must therefore survive until column 3 is
    // written.
    const float wantp[16] = {1, 2, 3 * 2 + 4 * 3, 3, -5, 6, 7 * 2 + 8 * 3, 7,
                             9, 10, -11 * 2 + 12 * 3, -11, 13, 14, 15 * 2 + 2 * 3, 15};
    expectmatrix(out.m, wantp, 16, 0);
    MATRIX4_multproj(&m, &m, 2, 3);
    expectmatrix(m.m, wantp, 16, 0);
}

TEST(Matrix4, VectorProducts) {
    const MATRIX4 m = sample4();
    COORD4 v = {1, 2, 3, 4}, r;
    MATRIX4_vect4mult(&v, &m, &r);
    EXPECT_FLOAT_EQ(r.x, 1 - 10 + 27 + 52);
    EXPECT_FLOAT_EQ(r.w, 4 + 16 + 36 + 8);
    COORD3 r3;
    MATRIX4_vect4mult3(&v, &m, &r3);
    EXPECT_FLOAT_EQ(r3.y, 2 + 12 + 30 + 56);
    // (x, y, z, 1) with v and out in one place.
    COORD4 shared = {1, 2, 3, 99};
    // The 99 must not count as input: the weight is taken as 1, so the last terms are 13 and 2,
    // not 52 and 8.
    MATRIX4_vect3mult(reinterpret_cast<COORD3 *>(&shared), &m, &shared);
    EXPECT_FLOAT_EQ(shared.x, 1 - 10 + 27 + 13);
    EXPECT_FLOAT_EQ(shared.w, 4 + 16 + 36 + 2);
    COORD3 p = {1, 2, 3};
    MATRIX4_vect3mult3(&p, &m, &p);
    EXPECT_FLOAT_EQ(p.z, 3 + 14 - 33 + 15);  // not divided by the weight
}

TEST(Matrix, AxisRotation) {
    MATRIX3 m;
    COORD3 zero = {0, 0, 0};
    // A zero axis has no direction to scale to unit length; the result must still be the identity,
    // and a NaN would fail the comparison.
    m3axisrotate(&zero, &m, 0);
    expectmatrix(m.m, identitymatrix3.m, 9, 0);

    const float t = 0.2f;
    MATRIX4 a;
    COORD3 z = {0, 0, 1};
    MATRIX4_axisrotate(&z, &a, t);
    MATRIX3 rz;
    m3setzrot(&rz, t);
    const float want[16] = {rz[0], rz[1], rz[2], 0, rz[3], rz[4], rz[5], 0, rz[6], rz[7], rz[8], 0, 0, 0, 0, 1};
    expectmatrix(a.m, want, 16);
    // The axis is scaled to unit length, and x and y match their own rotations.
    struct { COORD3 axis; int which; } table[] = {{{5, 0, 0}, 0}, {{0, 0.5f, 0}, 1}, {{0, 0, 3}, 2}};
    for (auto &c : table) {
        MATRIX3 want3;
        if (c.which == 0) m3setxrot(&want3, t);
        if (c.which == 1) m3setyrot(&want3, t);
        if (c.which == 2) m3setzrot(&want3, t);
        m3axisrotate(&c.axis, &m, t);
        expectmatrix(m.m, want3.m, 9);
    }
    // About a general axis the axis itself stays put.
    COORD3 axis = {1, 2, 3}, u, moved;
    // m3axisrotate gets the unscaled axis; u serves as the point on it that must not move.
    v3unit(&axis, &u);
    m3axisrotate(&axis, &m, 0.3f);
    m3xform(1, &u, &m, &moved);
    EXPECT_NEAR(moved.x, u.x, EPS);
    EXPECT_NEAR(moved.y, u.y, EPS);
    EXPECT_NEAR(moved.z, u.z, EPS);
}

TEST(Matrix3, XformRunsThroughThePipeAndRestoresIt) {
    const COORD3 in[2] = {{1, 2, 3}, {4, 5, 6}};
    // The third record is a guard: transforming two points must leave its 9s alone.
    COORD3 out[3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    MATRIX3 other = identitymatrix3;
    uint8_t clip[4];
    // These settings differ from what m3xform needs for packed 12-byte points, so the checks below
    // show both that it sets its own and that it puts these back.
    rmpipexform(&other);
    rmpipeinputsize(16);
    rmpipeoutputsize(20);
    rmpipeclipbuf(clip);

    m3xform(2, in, &identitymatrix3, out);
    EXPECT_EQ(std::memcmp(out, in, sizeof in), 0);  // 12-byte records
    EXPECT_EQ(out[2].x, 9);
    EXPECT_EQ(rmxform, &other);
    EXPECT_EQ(rminputsize, 16);
    EXPECT_EQ(rmoutputsize, 20);
    EXPECT_EQ(rmclipbuf, clip);

    COORD3 none[1] = {{9, 9, 9}};
    // A zero count, a null input and a null output each do nothing; the last call only has to
    // return.
    m3xform(0, in, &identitymatrix3, none);
    m3xform(1, nullptr, &identitymatrix3, none);
    m3xform(1, in, &identitymatrix3, nullptr);
    EXPECT_EQ(none[0].x, 9);

    MATRIX3 s = sample3();
    m3xform(1, &in[1], &s, out);
    EXPECT_FLOAT_EQ(out[0].x, 4 * 1 + 5 * -4 + 6 * 7);
    EXPECT_FLOAT_EQ(out[0].z, 4 * 3 + 5 * 6 + 6 * -9);

    // Translated into 16-byte records; the fourth word stays.
    float rec[2][4] = {{0, 0, 0, 42}, {0, 0, 0, 43}};
    COORD3 t = {10, 20, 30};
    const COORD3 *oldxlate = rmpipexlate(nullptr);
    // The stride of 16 bytes spans four floats, so point 1 lands in rec[1]: 4 + 10 = 14 and 6 + 30
    // = 36.
    m3xformxlatev(2, in, &identitymatrix3, &t, rec, 16);
    EXPECT_FLOAT_EQ(rec[1][0], 14);
    EXPECT_FLOAT_EQ(rec[1][2], 36);
    EXPECT_EQ(rec[0][3], 42);
    EXPECT_EQ(rec[1][3], 43);
    EXPECT_EQ(rmxlate, oldxlate);
    EXPECT_EQ(rmoutputsize, 20);

    // The pipe still points at the locals other and clip, which end with this test, so both
    // pointers are cleared along with the record sizes.
    rmpipexform(nullptr);
    rmpipeinputsize(0);
    rmpipeoutputsize(0);
    rmpipeclipbuf(nullptr);
}

}  // namespace
