#pragma once
// A rotation as a quaternion: the unit quaternion ((sin a/2) u, cos a/2) turns by a radians
// about the unit axis u, right-handed as the matrices. Nothing normalises: the functions expect
// unit quaternions and unit direction vectors.

#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

class McMatrix;

struct McQuaternion {
    McVector mVector;
    float mScalar = 1.0f;

    // The identity.
    constexpr McQuaternion() = default;
    constexpr McQuaternion(const McVector& vector, float scalar) : mVector(vector), mScalar(scalar) {}

    // this = this . b
    McQuaternion& operator*=(const McQuaternion& b);
};

inline constexpr McQuaternion kIdentityQuaternion{};

// The Hamilton product; as rotations, a . b turns by b first, then by a.
McQuaternion operator*(const McQuaternion& a, const McQuaternion& b);

// Writes all 16 elements: the rotation with zero translation.
void MrQuaternionToMatrix(const McQuaternion& q, McMatrix& m);
// v (or p, about the origin) rotated by q, in place.
McVector& MrVectorXQuaternion(McVector& v, const McQuaternion& q);
McPoint3d& MrPointXQuaternion(McPoint3d& p, const McQuaternion& q);
// The rotation that turns the unit vector from onto the unit vector to; parallel vectors give
// the identity and opposite ones a half turn about an axis perpendicular to from.
McQuaternion& MrVectorsToQuaternion(const McVector& from, const McVector& to, McQuaternion& out);
