/*
 * Ranks two nodes by the squared distance of their positions from the eye; leaving out the square
 * root does not change the order. Nodes at equal distances compare false both ways, so a sort
 * treats them as equivalent.
 */
#include "render/MfZOrderGreater.h"

#include "render/MfTransformer.h"

namespace {

float DistanceSquared(const McPoint3d& a, const McPoint3d& b)
{
    // An offset of (3, 4, 0) gives 25.
    const float x = a.mX - b.mX;
    const float y = a.mY - b.mY;
    const float z = a.mZ - b.mZ;
    return x * x + y * y + z * z;
}

} // namespace

McPoint3d McZOrderGreater::NodePosition(const McRenderNode& node)
{
    McPoint3d position;
    if (const McMatrix* world = node.GetWorldMatrix())
        return node.GetTransformedPosition(position, *world);
    if (McTypeUtils<McTransformer>::IsMember(node.mRenderObject))
        return McTypeUtils<McTransformer>::SafeCast(node.mRenderObject)->GetLocalPosition(position);
    return node.GetDefaultPosition();
}

bool McZOrderGreater::greater(const McAutoRefPtr<McRenderNode>& a, const McAutoRefPtr<McRenderNode>& b) const
{
    return DistanceSquared(NodePosition(*a), mEye) > DistanceSquared(NodePosition(*b), mEye);
}
