#pragma once
// The transformation of anything that moves and turns freely: a position and a frame of
// right, up and forward axes, turned about its own axes or onto a given vector, plus a fixed
// default frame that brings a model built facing another way into line first. Right points
// along -x, up along +y, forward along +z; the default frame gives the identity.

#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"
#include "render/MfTransformation.h"

class McPYRTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McPYRTransform)

    McPYRTransform();

    // Turn the frame by the shortest arc that takes the named axis onto v; the axis becomes
    // exactly v (not normalised), the other two are renormalised.
    void SetRight(const McVector& v);
    void SetUp(const McVector& v);
    void SetForward(const McVector& v);
    // Turn the frame by angle radians about its own right, up or forward axis, anticlockwise
    // seen from the axis's tip.
    void AddPitch(float angle);
    void AddYaw(float angle);
    void AddRoll(float angle);

    const McVector& GetRight() const { return mRight; }
    const McVector& GetUp() const { return mUp; }
    const McVector& GetForward() const { return mForward; }

    // The alignment to the default frame, then the current frame and position.
    McMatrix& GetLocalMatrix(McMatrix& out) const override;

    // Plain data: the orientor writes the default axes, the actor and followers the position.
    McVector mDefaultRight;
    McVector mDefaultUp;
    McVector mDefaultForward;
    McPoint3d mDefaultPosition; // a shift in the default-aligned frame
    McPoint3d mPosition;        // in the parent node's space

protected:
    McVector mRight;
    McVector mUp;
    McVector mForward;
};
