// Three-float vectors, planes and 3 by 3 matrices: the small linear algebra of the drawing
// objects' turned frames (edge planes for hit tests) and of the text transforms.
#pragma once

class CMatrix3;

class CVector3 {
public:
    float x = 0, y = 0, z = 0;

    constexpr CVector3() = default;
    constexpr CVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // this - other
    CVector3 Subtract(const CVector3& other) const;
    CVector3 Negate() const;
    // Divides by the length; a length below 0.001 gives (0, 0, -1).
    CVector3 Normalize() const;
    float Dot(const CVector3& other) const;
    // The normalised cross product a x b.
    static CVector3 CrossNormalized(const CVector3& a, const CVector3& b);
    // result[i] = sum over j of m[3i + j] * this[j]; returns result.
    CVector3& Transform(CVector3& result, const CMatrix3& m) const;
};

class CPlane3 {
public:
    CVector3 normal{0, 0, -1}; // unit length
    float offset = 0;

    // The plane through A, B and D with normal Normalize((B - A) x (D - A)).
    static CPlane3 FromPoints(const CVector3& a, const CVector3& b, const CVector3& d);
    // normal . p + offset: positive on the side the normal points to.
    float SignedDistance(const CVector3& p) const;
};

class CMatrix3 {
public:
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // row-major

    void SetIdentity();
    // result = this x b (row-major product); returns result. result may be this or b.
    CMatrix3& Multiply(CMatrix3& result, const CMatrix3& b) const;
};
