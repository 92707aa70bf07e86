#pragma once
// A counted, singly linked list of triangles with a head, a tail, a cursor and a count; ray
// casts return their hits in one, nearest first. Callers walk it by setting mCurrent to mFirst
// and following mNext.

#include "Object/Octree/GfPolyNode.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"

class GcPolyList : public MxReferenceCountable {
public:
    GcPolyList() = default;
    ~GcPolyList() override { Clear(); }

    // Lets go of the tail, the cursor and the head; nodes a caller still holds survive.
    void Clear();
    // Appends a new node holding a copy of the triangle; it becomes the current node.
    void Insert(GcPoly poly);
    // Appends the node itself (not a copy), cutting its link to any former successor; it becomes
    // the current node. The node must not be null nor already in this list.
    void Insert(McAutoRefPtr<GcPolyNode>& node);
    // Removes the tail when the cursor is on it, else the head (the cursor moves with it); a
    // list of one becomes empty.
    void Remove();

    McAutoRefPtr<GcPolyNode> mFirst;
    McAutoRefPtr<GcPolyNode> mCurrent;
    McAutoRefPtr<GcPolyNode> mLast;
    MtULong mSize = 0;

private:
    void Append(GcPolyNode* node);
};
