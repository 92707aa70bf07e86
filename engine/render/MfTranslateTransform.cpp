/*
 * Writes a translation into the last row of an identity matrix, or passes its three components to
 * a matrix's own Translate.
 */
#include "render/MfTranslateTransform.h"

MR_DEFINE_TYPE_INFO(McTranslateTransform, McTransformation)

McMatrix& McTranslateTransform::GetLocalMatrix(McMatrix& out) const
{
    out.MakeIdentity();
    out[3][0] = mTranslation.mX;
    out[3][1] = mTranslation.mY;
    out[3][2] = mTranslation.mZ;
    return out;
}

McMatrix& McTranslateTransform::TransformMatrix(McMatrix& m) const
{
    return m.Translate(mTranslation.mX, mTranslation.mY, mTranslation.mZ);
}
