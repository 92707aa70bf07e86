#pragma once
// One link of a triangle list: the triangle by value and a counted link to the next node.

#include "Object/Octree/GfPoly.h"
#include "foundation/MfAutoRefPtr.h"

class GcPolyNode : public MxReferenceCountable {
public:
    GcPolyNode() = default;
    // Lets go of the successors first; a chain that only this node holds is released link by
    // link in a loop, so a long chain never nests destructors.
    ~GcPolyNode() override;

    GcPoly mPoly;
    McAutoRefPtr<GcPolyNode> mNext;
};
