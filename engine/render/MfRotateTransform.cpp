/*
 * Turns the stored quaternion into a matrix of its own or applies it to a matrix the caller
 * already has.
 */
#include "render/MfRotateTransform.h"

MR_DEFINE_TYPE_INFO(McRotateTransform, McTransformation)

const McQuaternion kNoRotation(McVector(0.0f, 0.0f, 0.0f), 1.0f);

McMatrix& McRotateTransform::GetLocalMatrix(McMatrix& out) const
{
    return out.MakeRotation(mRotation);
}

McMatrix& McRotateTransform::TransformMatrix(McMatrix& m) const
{
    return m.Rotate(mRotation);
}
