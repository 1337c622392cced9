/*
 * Checks the vector, plane and matrix helpers with values worked out by hand, including calls
 * whose result is also an operand.
 */
#include "platform/core/transform3.h"

#include <gtest/gtest.h>

TEST(CVector3, NormalizeOfATinyVectorPointsDownTheZAxis)
{
    // A length of 0.0005 is too short to divide by, so a fixed direction comes back; 3, 4, 0 has
    // length 5 and gives 0.6 and 0.8.
    const CVector3 n = CVector3(0.0005f, 0, 0).Normalize();
    EXPECT_EQ(0, n.x);
    EXPECT_EQ(0, n.y);
    EXPECT_EQ(-1, n.z);
    const CVector3 u = CVector3(3, 4, 0).Normalize();
    EXPECT_FLOAT_EQ(0.6f, u.x);
    EXPECT_FLOAT_EQ(0.8f, u.y);
}

TEST(CPlane3, EdgePlaneNormalPointsOutOfTheFrame)
{
    // Top edge of (0,0)-(100,50): beyond it is y < 0.
    const CPlane3 top = CPlane3::FromPoints({0, 0, 0}, {100, 0, 0}, {100, 0, 1});
    EXPECT_FLOAT_EQ(10, top.SignedDistance({50, -10, 0}));
    EXPECT_FLOAT_EQ(-20, top.SignedDistance({50, 20, 0}));
}

TEST(CMatrix3, ProductAndTransformAreRowMajor)
{
    CMatrix3 a, b, r;
    const float av[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const float bv[9] = {0, 1, 0, 1, 0, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i) {
        a.m[i] = av[i];
        b.m[i] = bv[i];
    }
    a.Multiply(r, b);
    // First row: 1*0 + 2*1 + 3*0 = 2, then 1*1 = 1, then 3*2 = 6.
    const float expected[9] = {2, 1, 6, 5, 4, 12, 8, 7, 18};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], r.m[i]) << i;
    a.Multiply(a, b); // the result may be an operand
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], a.m[i]) << i;

    CVector3 v(1, 2, 1), out;
    v.Transform(out, r);
    // The vector is multiplied as a column: 2*1 + 1*2 + 6*1 = 10.
    EXPECT_EQ(CVector3(10, 25, 40).x, out.x);
    EXPECT_EQ(25, out.y);
    EXPECT_EQ(40, out.z);
    r.SetIdentity();
    v.Transform(v, r);
    EXPECT_EQ(1, v.x);
    EXPECT_EQ(2, v.y);
}
