#pragma once
// The quaternion of the skeletal animation: keys are stored, interpolated and turned into bone
// matrices as McQuat values. A plain value, separate from McQuaternion; nothing converts
// between the two. Components are floats; roots and angles are taken in double and rounded
// where they are stored, so results match the animation data bit for bit.

#include "render/MfFastMatrix.h"

struct McQuat {
    union {
        struct {
            float mX, mY, mZ, mW; // mW is the scalar part
        };
        float m[4];
    };

    McQuat() : mX(0.0f), mY(0.0f), mZ(0.0f), mW(0.0f) {}
    McQuat(float x, float y, float z, float w) : mX(x), mY(y), mZ(z), mW(w) {}
    McQuat(const McQuat& q) : mX(q.mX), mY(q.mY), mZ(q.mZ), mW(q.mW) {}
    McQuat& operator=(const McQuat& q)
    {
        Copy(q);
        return *this;
    }

    // Summed as x, w, y, z: the order decides the last bit of the result.
    float Dot(const McQuat& q) const;
    float Magnitude() const;
    // Leaves a quaternion shorter than 1e-4 unchanged.
    void Normalize();
    // The same rotation with the other sign, not the conjugate.
    void Negate();
    void Copy(const McQuat& q);

    // out = this * q; out must be neither operand.
    void MultiplyQuat(McQuat& out, const McQuat& q) const;
    // out = this^-1; out is left alone when this is exactly zero.
    void InverseQuat(McQuat& out) const;
    // out = q^-1 * this, the turn that leads from q to this; out must not be this.
    // A zero q gives the zero quaternion.
    void DivideQuat(McQuat& out, const McQuat& q) const;

    // The logarithm of the unit quaternion of this direction: half angle times unit axis.
    McQuat LogN() const;
    // LogN of this^-1 * q.
    McQuat LnDif(const McQuat& q) const;
    // The exponential of the vector part; the scalar part is ignored.
    McQuat Exp() const;

    // Spherical blend from a to b. b is flipped only when the dot product is below -0.5, so
    // between -0.5 and 0 the longer arc is taken, as the animations were authored. Neither t
    // is clamped nor the result normalised. this may be a or b.
    void InterpolateSLERP(const McQuat& a, const McQuat& b, float t);
    void InterpolateSquad(const McQuat& k0, const McQuat& c0, const McQuat& c1, const McQuat& k1, float t);

    // The rotation matrix for column vectors, written row by row into the device's order.
    // Not normalised first.
    void ToMatrix(McFastMatrix& out) const;
};
