/*
 * Float arithmetic for vectors, planes and matrices. A plane is built from three points by
 * subtracting, crossing and normalising; the unit normal is what makes its signed distance a true
 * length. Matrices act on column vectors.
 */
#include "platform/core/transform3.h"

#include <cmath>

CVector3 CVector3::Subtract(const CVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }

CVector3 CVector3::Negate() const { return {-x, -y, -z}; }

CVector3 CVector3::Normalize() const
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // Negating the test sends a NaN length to the fallback too.
    if (!(length >= 0.001f))
        return {0, 0, -1};
    return {x / length, y / length, z / length};
}

float CVector3::Dot(const CVector3& o) const { return x * o.x + y * o.y + z * o.z; }

CVector3 CVector3::CrossNormalized(const CVector3& a, const CVector3& b)
{
    // Parallel inputs have a zero product, so they yield Normalize's fallback (0, 0, -1).
    return CVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x).Normalize();
}

CVector3& CVector3::Transform(CVector3& result, const CMatrix3& mat) const
{
    const CVector3 v = *this; // result may alias this
    result.x = mat.m[0] * v.x + mat.m[1] * v.y + mat.m[2] * v.z;
    result.y = mat.m[3] * v.x + mat.m[4] * v.y + mat.m[5] * v.z;
    result.z = mat.m[6] * v.x + mat.m[7] * v.y + mat.m[8] * v.z;
    return result;
}

CPlane3 CPlane3::FromPoints(const CVector3& a, const CVector3& b, const CVector3& d)
{
    CPlane3 plane;
    plane.normal = CVector3::CrossNormalized(b.Subtract(a), d.Subtract(a));
    // Chosen so that normal . a + offset is 0, which puts a on the plane.
    plane.offset = -plane.normal.Dot(a);
    return plane;
}

float CPlane3::SignedDistance(const CVector3& p) const { return normal.Dot(p) + offset; }

void CMatrix3::SetIdentity() { *this = CMatrix3(); }

CMatrix3& CMatrix3::Multiply(CMatrix3& result, const CMatrix3& b) const
{
    // The sums are collected apart because result may share its elements with an operand that
    // later sums still read.
    float r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[3 * i + j] = m[3 * i] * b.m[j] + m[3 * i + 1] * b.m[3 + j] + m[3 * i + 2] * b.m[6 + j];
    for (int k = 0; k < 9; ++k)
        result.m[k] = r[k];
    return result;
}
