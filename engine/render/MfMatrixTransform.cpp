/*
 * Hands out the stored matrix as it is, or appends it to the caller's.
 */
#include "render/MfMatrixTransform.h"

MR_DEFINE_TYPE_INFO(McMatrixTransform, McTransformation)

McMatrix& McMatrixTransform::GetLocalMatrix(McMatrix& out) const
{
    out = mLocalMatrix;
    return out;
}

McMatrix& McMatrixTransform::TransformMatrix(McMatrix& m) const
{
    return m.PostConcat(mLocalMatrix);
}
