/*
 * Checks the three- and four-component vector routines against small results worked out by hand.
 * The array forms take an element count and combine one vector or factor with each element, while
 * the remaining routines work on single vectors through pointers. A COORD4 stands for its x, y and
 * z divided by w, so expected values depend on the weights. Angles are measured in turns, with
 * 0.25 for a right angle. Aliased outputs, zero vectors and rounding past 1 get cases of their
 * own.
 */
#include "core/vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Allows a few units of float rounding in each component. A failure is reported at these lines,
// not at the caller's.
void expectnear(const COORD3 &v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

void expectnear(const COORD4 &v, float x, float y, float z, float w) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}

TEST(Vector3, ArrayFormsApplyOneVectorToEachElement) {
    const COORD3 a[3] = {{1, 2, 3}, {4, 5, 6}, {-1, 0, 1}};
    const COORD3 b = {10, 20, 30};
    COORD3 out[3];
    v3add(3, a, &b, out);
    expectnear(out[0], 11, 22, 33);
    expectnear(out[1], 14, 25, 36);
    expectnear(out[2], 9, 20, 31);
    v3sub(3, a, &b, out);
    expectnear(out[2], -11, -20, -29);
    v3scale(3, a, out, 2);
    expectnear(out[1], 8, 10, 12);
    float d[3];
    // The first product is 1*10 + 2*20 + 3*30 = 140.
    v3dot(3, a, &b, d);
    EXPECT_FLOAT_EQ(d[0], 140);
    EXPECT_FLOAT_EQ(d[2], 20);

    // n <= 0 writes nothing.
    COORD3 untouched[1] = {{7, 7, 7}};
    v3add(0, a, &b, untouched);
    v3sub(-1, a, &b, untouched);
    v3scale(0, a, untouched, 2);
    expectnear(untouched[0], 7, 7, 7);
}

TEST(Vector3, InPlaceOperations) {
    COORD3 a[2] = {{1, 2, 3}, {4, 5, 6}};
    const COORD3 b = {1, 1, 1};
    v3add(2, a, &b, a);
    expectnear(a[1], 5, 6, 7);
    v3scale(2, a, a, 0.5f);
    expectnear(a[0], 1, 1.5f, 2);

    COORD3 x = {1, 0, 0}, y = {0, 1, 0};
    // The result must be complete before it is stored: writing x.x = 0 first would make the z
    // component 0*1 instead of 1*1.
    v3crossprod(&x, &y, &x);  // out is a
    expectnear(x, 0, 0, 1);
    COORD3 z = {0, 0, 1};
    y = {0, 1, 0};
    v3crossprod(&y, &z, &z);  // out is b
    expectnear(z, 1, 0, 0);
    COORD3 v = {0, 3, 4};
    v3unit(&v, &v);
    expectnear(v, 0, 0.6f, 0.8f);
}

TEST(Vector3, LengthsUnitsAndAngles) {
    COORD3 v = {3, 4, 0}, o = {0, 0, 0}, p = {1, 1, 1}, q = {4, 5, 1};
    EXPECT_FLOAT_EQ(v3length(&v), 5);
    EXPECT_FLOAT_EQ(v3distance(&p, &q), 5);
    EXPECT_FLOAT_EQ(v3dotprod(&v, &p), 7);
    COORD3 u;
    // A zero vector has no direction; it yields zeros instead of a division by its length.
    v3unit(&o, &u);
    expectnear(u, 0, 0, 0);
    COORD3 in = {0, 3, 4};
    v3directed(&in, &u, 10);
    expectnear(u, 0, 6, 8);
    COORD3 a = {2, 0, 0}, b = {0, 0, 3};
    // The raw product is (0, -6, 0), so the operand order decides the sign.
    v3unitcrossprod(&a, &b, &u);
    expectnear(u, 0, -1, 0);

    COORD3 neg = {-1, 0, 0};
    EXPECT_FLOAT_EQ(v3angle(&a, &b), 0.25f);
    EXPECT_FLOAT_EQ(v3angle(&a, &neg), 0.5f);
    // An angle with a zero vector counts as a right angle.
    EXPECT_FLOAT_EQ(v3angle(&o, &v), 0.25f);
    COORD3 diag = {1, 1, 0};
    EXPECT_NEAR(v3angle(&a, &diag), 0.125f, 1e-6);
}

// The dot product of a unit vector with itself can round past 1; the angle
// must still be a number (about 0), never NaN.
TEST(Vector3, AngleOfParallelVectorsIsNeverNaN) {
    int pastone = 0;
    // Starts at 1 so that v is not the zero vector, whose angle of 0.25 would fail the bound
    // below.
    for (int i = 1; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            for (int k = 0; k < 12; ++k) {
                COORD3 v = {i * 0.37f, j * 1.13f, k * 2.9f}, u;
                v3unit(&v, &u);
                if (v3dotprod(&u, &u) > 1.0f) ++pastone;
                float a = v3angle(&v, &v);
                ASSERT_FALSE(std::isnan(a)) << i << " " << j << " " << k;
                // Near a cosine of 1 a rounding error of 1e-7 already moves the angle by about
                // 0.0005 radian, so the bound is loose.
                ASSERT_LT(a, 1e-3f);
                COORD3 n = {-v.x, -v.y, -v.z};
                float b = v3angle(&v, &n);
                ASSERT_FALSE(std::isnan(b));
                ASSERT_GT(b, 0.499f);
                COORD4 h = {v.x, v.y, v.z, 2}, hn = {n.x, n.y, n.z, 1};
                ASSERT_FALSE(std::isnan(v4angle(&h, &h)));
                ASSERT_FALSE(std::isnan(v4angle(&h, &hn)));
            }
    EXPECT_GT(pastone, 0) << "no case rounds past 1: the test does not reach the clamp";
}

TEST(Vector4, AddAndSubExpressBInEachWeight) {
    COORD4 a = {1, 2, 3, 1}, b = {2, 2, 2, 2}, out;
    v4add(1, &a, &b, &out);
    // b stands for (1, 1, 1) and is added in a's weight: 1+1, 2+1, 3+1, with w staying 1.
    expectnear(out, 2, 3, 4, 1);
    COORD4 a2 = {1, 2, 3, 2}, b2 = {1, 1, 1, 2};
    v4add(1, &a2, &b2, &out);
    expectnear(out, 2, 3, 4, 2);
    v4sub(1, &a, &b, &out);
    expectnear(out, 0, 1, 2, 1);

    // Runs of weights, in place: the ratio follows each element's weight.
    COORD4 arr[5] = {{1, 1, 1, 1}, {2, 2, 2, 1}, {0, 0, 0, 4}, {1, 1, 1, 2}, {0, 0, 0, 1}};
    const COORD4 d = {1, 2, 3, 2};
    // d stands for (0.5, 1, 1.5). It is scaled by the element's weight over 2: a half for weight
    // 1, 2 for weight 4. The return to weight 1 at the end catches a ratio left over from an
    // earlier element.
    v4add(5, arr, &d, arr);
    expectnear(arr[0], 1.5f, 2, 2.5f, 1);
    expectnear(arr[1], 2.5f, 3, 3.5f, 1);
    expectnear(arr[2], 2, 4, 6, 4);
    expectnear(arr[3], 2, 3, 4, 2);
    expectnear(arr[4], 0.5f, 1, 1.5f, 1);

    COORD4 untouched = {9, 9, 9, 9};
    v4add(0, &a, &b, &untouched);
    v4scale(-3, &a, &untouched, 2);
    expectnear(untouched, 9, 9, 9, 9);
    v4scale(1, &a, &out, 3);
    expectnear(out, 3, 6, 9, 1);
}

TEST(Vector4, HomogeneousMeasures) {
    COORD4 v = {3, 4, 0, 2};
    EXPECT_FLOAT_EQ(v4length(&v), 2.5f);
    COORD4 a = {1, 0, 0, 2};
    EXPECT_FLOAT_EQ(v4dotprod(&a, &a), 0.25f);
    COORD4 p = {4, 4, 4, 2}, q = {1, 1, 1, 1};
    // The points are (2, 2, 2) and (1, 1, 1), so the distance is the root of 3.
    EXPECT_FLOAT_EQ(v4distance(&p, &q), std::sqrt(12.0f) / 2);

    COORD4 u;
    v4unit(&v, &u);
    // The weight stays 2, so a represented (0.6, 0.8, 0) is stored as (1.2, 1.6, 0).
    expectnear(u, 1.2f, 1.6f, 0, 2);
    EXPECT_FLOAT_EQ(v4length(&u), 1);
    COORD4 z = {0, 0, 0, 2};
    v4unit(&z, &u);
    expectnear(u, 0, 0, 0, 2);
    v4directed(&v, &u, 5);
    expectnear(u, 6, 8, 0, 2);
    EXPECT_FLOAT_EQ(v4length(&u), 5);

    COORD4 x = {1, 0, 0, 2}, y = {0, 1, 0, 3}, c;
    v4crossprod(&x, &y, &c);
    // The weights multiply: the product stands for 1/6 along z, and the unit form below stores 6
    // over 6.
    expectnear(c, 0, 0, 1, 6);
    v4unitcrossprod(&x, &y, &c);
    expectnear(c, 0, 0, 6, 6);
    COORD4 far = {0, 5, 0, 1};
    EXPECT_FLOAT_EQ(v4angle(&x, &far), 0.25f);
    EXPECT_FLOAT_EQ(v4angle(&z, &far), 0.25f);
}

}  // namespace
