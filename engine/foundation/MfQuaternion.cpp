/*
 * Composes quaternions, applies them to vectors and points, converts them to matrices and builds
 * them from two directions. Both in-place rotations go through Rotated, which sandwiches the
 * vector between q and its conjugate using the product operator below. Nothing here rescales q, so
 * a length other than 1 scales rotated vectors by its square.
 */
#include "foundation/MfQuaternion.h"

#include "foundation/MfMatrix.h"

#include <cmath>

namespace {

constexpr float kTolerance = 0.00001f;

McQuaternion Conjugate(const McQuaternion& q)
{
    return {McVector(-q.mVector.mX, -q.mVector.mY, -q.mVector.mZ), q.mScalar};
}

McVector Rotated(const McVector& v, const McQuaternion& q)
{
    McQuaternion r = q;
    // The scalar 1 adds only |q|² to the result's scalar part, which is dropped, so the vector
    // comes out as with 0.
    r *= McQuaternion(v, 1.0f);
    r = r * Conjugate(q);
    return r.mVector;
}

} // namespace

McQuaternion operator*(const McQuaternion& a, const McQuaternion& b)
{
    const float s = a.mScalar * b.mScalar;
    const float d = MrDotProduct(a.mVector, b.mVector);
    McVector t1, t2, k;
    MrMultiply(b.mVector, a.mScalar, t1);
    MrMultiply(a.mVector, b.mScalar, t2);
    MrCrossProduct(a.mVector, b.mVector, k);
    return {(t1 + t2) + k, s - d};
}

McQuaternion& McQuaternion::operator*=(const McQuaternion& b)
{
    *this = *this * b;
    return *this;
}

void MrQuaternionToMatrix(const McQuaternion& q, McMatrix& m)
{
    const float x = q.mVector.mX, y = q.mVector.mY, z = q.mVector.mZ, w = q.mScalar;
    const float x2 = x + x, y2 = y + y, z2 = z + z;
    const float xx = x * x2, xy = x * y2, xz = x * z2;
    const float yy = y * y2, yz = y * z2, zz = z * z2;
    const float wx = w * x2, wy = w * y2, wz = w * z2;
    // Rows are the images of the axes: a quarter turn about z gives wz = zz = 1, so row 0 is (0,
    // 1, 0).
    m = McMatrix(1 - (yy + zz), xy + wz, xz - wy, 0, //
                 xy - wz, 1 - (xx + zz), yz + wx, 0, //
                 xz + wy, yz - wx, 1 - (xx + yy), 0, //
                 0, 0, 0, 1);
}

McVector& MrVectorXQuaternion(McVector& v, const McQuaternion& q)
{
    v = Rotated(v, q);
    return v;
}

McPoint3d& MrPointXQuaternion(McPoint3d& p, const McQuaternion& q)
{
    const McVector r = Rotated(McVector(p.mX, p.mY, p.mZ), q);
    p = McPoint3d(r.mX, r.mY, r.mZ);
    return p;
}

McQuaternion& MrVectorsToQuaternion(const McVector& from, const McVector& to, McQuaternion& out)
{
    const float d = MrDotProduct(from, to);
    if (std::fabs(d - 1.0f) <= kTolerance) {
        out = kIdentityQuaternion;
    } else if (std::fabs(d + 1.0f) <= kTolerance) {
        // This is from × x, which vanishes when from lies along x; from × y then replaces it.
        McVector axis(0.0f, from.mZ, -from.mY);
        if (std::sqrt(double(from.mZ * from.mZ + from.mY * from.mY)) < 1e-6) {
            axis = McVector(-from.mZ, 0.0f, from.mX);
        }
        out = McQuaternion(axis.Normalize(kTolerance), 0.0f);
    } else {
        McVector axis;
        MrCrossProduct(from, to, axis);
        axis.Normalize(kTolerance);
        // Half-angle formulas with d = cos a: perpendicular inputs give d = 0 and both halves
        // about 0.707.
        const float sinHalf = float(std::sqrt(double((1.0f - d) * 0.5f)));
        const float cosHalf = float(std::sqrt(double((1.0f + d) * 0.5f)));
        out = McQuaternion(axis * sinHalf, cosHalf);
    }
    return out;
}
