/*
 * Puts the three factors on the diagonal of an identity matrix, or scales a given matrix directly
 * without building that one.
 */
#include "render/MfScaleTransform.h"

MR_DEFINE_TYPE_INFO(McScaleTransform, McTransformation)

const McPoint3d kNoScale(1.0f, 1.0f, 1.0f);

McMatrix& McScaleTransform::GetLocalMatrix(McMatrix& out) const
{
    out.MakeIdentity();
    out[0][0] = mScale.mX;
    out[1][1] = mScale.mY;
    out[2][2] = mScale.mZ;
    return out;
}

McMatrix& McScaleTransform::TransformMatrix(McMatrix& m) const
{
    return m.Scale(mScale);
}
