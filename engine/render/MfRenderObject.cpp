/*
 * Supplies the base behaviour of a drawable object, which has nothing to update, is ready at once
 * and draws nothing, and derives its position and axes. The transformed getters start from the
 * virtual default getters, so a subclass that overrides a default changes the transformed result
 * with it. Each writes the default into the caller's variable and transforms it there.
 */
#include "render/MfRenderObject.h"

MR_DEFINE_TYPE_INFO(McRenderObject, MxTypedBase)

const McVector McRenderObject::kDefaultForward{0.0f, 0.0f, 1.0f};
const McVector McRenderObject::kDefaultUp{0.0f, 1.0f, 0.0f};
// Forward x up with the values above: (0*0 - 1*1, 1*0 - 0*0, 0*1 - 0*0) = (-1, 0, 0).
const McVector McRenderObject::kDefaultRight{-1.0f, 0.0f, 0.0f};

bool McRenderObject::Process(double, double, McRenderNode*)
{
    return true;
}

void McRenderObject::CacheWorldTransform(McRenderNode*) {}

int McRenderObject::Render(McRenderNode*)
{
    return -1;
}

const McVector& McRenderObject::GetDefaultForward() const
{
    return kDefaultForward;
}

const McVector& McRenderObject::GetDefaultUp() const
{
    return kDefaultUp;
}

const McVector& McRenderObject::GetDefaultRight() const
{
    return kDefaultRight;
}

const McPoint3d& McRenderObject::GetDefaultPosition() const
{
    // A reference into the bounds, so a caller that keeps it sees later changes of mBounder.
    return mBounder.mOrigin;
}

void McRenderObject::GetDefaultOrientation(McPoint3d& position, McVector& forward, McVector& up,
                                           McVector& right) const
{
    position = GetDefaultPosition();
    forward = GetDefaultForward();
    up = GetDefaultUp();
    right = GetDefaultRight();
}

McVector& McRenderObject::GetTransformedRight(McVector& out, const McMatrix& m) const
{
    out = GetDefaultRight();
    return MrVectorXMatrix(out, m);
}

McVector& McRenderObject::GetTransformedUp(McVector& out, const McMatrix& m) const
{
    out = GetDefaultUp();
    return MrVectorXMatrix(out, m);
}

McVector& McRenderObject::GetTransformedForward(McVector& out, const McMatrix& m) const
{
    out = GetDefaultForward();
    return MrVectorXMatrix(out, m);
}

McPoint3d& McRenderObject::GetTransformedPosition(McPoint3d& out, const McMatrix& m) const
{
    out = GetDefaultPosition();
    return MrPointXMatrix(out, m);
}

void McRenderObject::GetTransformedOrientation(McPoint3d& position, McVector& forward, McVector& up,
                                               McVector& right, const McMatrix& m) const
{
    GetTransformedPosition(position, m);
    GetTransformedForward(forward, m);
    GetTransformedUp(up, m);
    GetTransformedRight(right, m);
}
