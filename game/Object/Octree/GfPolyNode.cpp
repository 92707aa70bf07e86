/*
 * Unlinks a node's successors in a loop, stopping at the first one held elsewhere.
 */
#include "Object/Octree/GfPolyNode.h"

#include <utility>

GcPolyNode::~GcPolyNode()
{
    McAutoRefPtr<GcPolyNode> next = std::move(mNext);
    while (next && next->mRefCount == 1) {
        // Emptying mNext first leaves the dying node no successor to release.
        McAutoRefPtr<GcPolyNode> after = std::move(next->mNext);
        next = std::move(after);
    }
}
