/*
 * Keeps a McPYRTransform in the transformer: the constructor replaces an unsuitable one, and the
 * setter leaves the present one in place.
 */
#include "render/MfOrientor.h"

MR_DEFINE_TYPE_INFO(McOrientor, McTransformer)

McOrientor::McOrientor(McRenderObject* object, McTransformation* transform)
    : McTransformer(object, McTypeUtils<McPYRTransform>::IsMember(transform) ? transform : nullptr)
{
    if (!mTransform)
        mTransform = new McPYRTransform();
    McPYRTransform* pyr = GetPYRTransform();
    const McVector right = GetDefaultRight();
    const McVector up = GetDefaultUp();
    const McVector forward = GetDefaultForward();
    // Default and current axes are set alike, so the transform starts without a turn, and one
    // passed in loses the axes it had.
    pyr->mDefaultRight = right;
    pyr->mDefaultUp = up;
    pyr->mDefaultForward = forward;
    pyr->SetRight(right);
    pyr->SetUp(up);
    pyr->SetForward(forward);
}

void McOrientor::SetTransformation(McTransformation* transform)
{
    if (McTypeUtils<McPYRTransform>::IsMember(transform))
        McTransformer::SetTransformation(transform);
}
