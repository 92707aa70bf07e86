/*
 * Does the arithmetic behind blended rotations: products and inverses, logarithm and exponential,
 * spherical blends and the conversion to a matrix. Division is built from the inverse and the
 * product, LnDif from division and LogN, and the four-key blend from three two-key ones, whose
 * first two results it normalises before the third.
 */
#include "render/MfQuat.h"

#include <cmath>

namespace {

// The length of the vector part, summed as y, x, z and rounded to float.
float VectorLength(const McQuat& q)
{
    return float(std::sqrt(double(q.mY * q.mY + q.mX * q.mX + q.mZ * q.mZ)));
}

} // namespace

float McQuat::Dot(const McQuat& q) const
{
    return mX * q.mX + mW * q.mW + mY * q.mY + mZ * q.mZ;
}

float McQuat::Magnitude() const
{
    return float(std::sqrt(double(Dot(*this))));
}

void McQuat::Normalize()
{
    const float n = Magnitude();
    if (n < 1e-4f)
        return;
    const float s = 1.0f / n;
    mX *= s;
    mY *= s;
    mZ *= s;
    mW *= s;
}

void McQuat::Negate()
{
    mX = -mX;
    mY = -mY;
    mZ = -mZ;
    mW = -mW;
}

void McQuat::Copy(const McQuat& q)
{
    mX = q.mX;
    mY = q.mY;
    mZ = q.mZ;
    mW = q.mW;
}

// The components of out are written while both operands are still being read: were out this, the
// second line would already use the new mX.
void McQuat::MultiplyQuat(McQuat& out, const McQuat& q) const
{
    out.mX = mX * q.mW + mW * q.mX + mY * q.mZ - mZ * q.mY;
    out.mY = mY * q.mW + mW * q.mY + mZ * q.mX - mX * q.mZ;
    out.mZ = mZ * q.mW + mW * q.mZ + mX * q.mY - mY * q.mX;
    out.mW = mW * q.mW - mX * q.mX - mY * q.mY - mZ * q.mZ;
}

// The conjugate over the squared length, so it also holds away from unit length: (0, 0, 0, 2)
// gives n = 4 and out = (0, 0, 0, 0.5).
void McQuat::InverseQuat(McQuat& out) const
{
    const float n = Dot(*this);
    if (n == 0.0f)
        return;
    const float s = 1.0f / n;
    out.mX = -mX * s;
    out.mY = -mY * s;
    out.mZ = -mZ * s;
    out.mW = mW * s;
}

void McQuat::DivideQuat(McQuat& out, const McQuat& q) const
{
    McQuat inverse(0.0f, 0.0f, 0.0f, 0.0f); // stays zero when q has no inverse
    q.InverseQuat(inverse);
    inverse.MultiplyQuat(out, *this);
}

McQuat McQuat::LogN() const
{
    const float r = VectorLength(*this);
    // Only the ratio of r to mW counts, so the length drops out: a 90 degree turn about x, (0.707,
    // 0, 0, 0.707), gives 0.785 on x.
    const double theta = std::atan2(double(r), double(mW));
    const double k = r > 0.0f ? theta / double(r) : 0.0;
    return McQuat(float(mX * k), float(mY * k), float(mZ * k), 0.0f);
}

McQuat McQuat::LnDif(const McQuat& q) const
{
    McQuat e;
    q.DivideQuat(e, *this);
    return e.LogN();
}

McQuat McQuat::Exp() const
{
    const float r = VectorLength(*this);
    const double k = double(r) > double(1.19209e-7f) ? std::sin(double(r)) / double(r) : 1.0;
    return McQuat(float(mX * k), float(mY * k), float(mZ * k), float(std::cos(double(r))));
}

void McQuat::InterpolateSLERP(const McQuat& a, const McQuat& b, float t)
{
    // Copies, because the result may overwrite a or b and Negate must not reach the caller's key.
    const McQuat from(a);
    McQuat to(b);
    float d = from.Dot(to);
    if (d < -0.5f) {
        to.Negate();
        d = -d;
    }
    // Rounding can carry the dot product of unit quaternions just past 1, where acos has no value.
    if (d < -1.0f)
        d = -1.0f;
    else if (d > 1.0f)
        d = 1.0f;

    const float omega = float(std::acos(double(d)));
    const float s = float(std::sin(double(omega)));
    float w0, w1;
    if (s == 0.0f) {
        w0 = 1.0f - t;
        w1 = t;
    } else {
        const float i = 1.0f / s;
        w0 = i * float(std::sin(double((1.0f - t) * omega)));
        w1 = i * float(std::sin(double(t * omega)));
    }
    mX = w1 * to.mX + w0 * from.mX;
    mY = w1 * to.mY + w0 * from.mY;
    mZ = w1 * to.mZ + w0 * from.mZ;
    mW = w1 * to.mW + w0 * from.mW;
}

void McQuat::InterpolateSquad(const McQuat& k0, const McQuat& c0, const McQuat& c1, const McQuat& k1, float t)
{
    // u is 0 at both ends, so the curve starts on k0 and ends on k1, up to sign; c0 and c1 weigh
    // most at t = 0.5, where u = 0.5.
    const float u = (1.0f - t) * 2.0f * t;
    McQuat s0, s1;
    s0.InterpolateSLERP(k0, k1, t);
    s0.Normalize();
    s1.InterpolateSLERP(c0, c1, t);
    s1.Normalize();
    InterpolateSLERP(s0, s1, u);
}

void McQuat::ToMatrix(McFastMatrix& out) const
{
    if ((mW == 1.0f || mW == -1.0f) && mX == 0.0f && mY == 0.0f && mZ == 0.0f) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out.m[r][c] = r == c ? 1.0f : 0.0f;
        return;
    }
    // A 90 degree turn about z, mZ = mW = 0.707, gives _12 = -1 and _21 = 1: the x axis goes to y.
    const float x2 = 2.0f * mX, y2 = 2.0f * mY, z2 = 2.0f * mZ;
    out._11 = 1.0f - (mY * y2 + mZ * z2);
    out._12 = mX * y2 - mW * z2;
    out._13 = mX * z2 + mW * y2;
    out._14 = 0.0f;
    out._21 = mX * y2 + mW * z2;
    out._22 = 1.0f - (mX * x2 + mZ * z2);
    out._23 = mY * z2 - mW * x2;
    out._24 = 0.0f;
    out._31 = mX * z2 - mW * y2;
    out._32 = mY * z2 + mW * x2;
    out._33 = 1.0f - (mX * x2 + mY * y2);
    out._34 = 0.0f;
    out._41 = 0.0f;
    out._42 = 0.0f;
    out._43 = 0.0f;
    out._44 = 1.0f;
}
