#pragma once
// A rotation by a quaternion, used as it is: nothing normalises it here.

#include "foundation/MfQuaternion.h"
#include "render/MfTransformation.h"

class McRotateTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McRotateTransform)

    McRotateTransform() : mRotation(McVector(0.0f, 0.0f, 0.0f), 1.0f) {}
    explicit McRotateTransform(const McQuaternion& rotation) : mRotation(rotation) {}

    McMatrix& GetLocalMatrix(McMatrix& out) const override;
    McMatrix& TransformMatrix(McMatrix& m) const override;

    McQuaternion mRotation;
};

extern const McQuaternion kNoRotation; // (0, 0, 0, 1)
