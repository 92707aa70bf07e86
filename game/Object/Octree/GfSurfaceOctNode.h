#pragma once
// A node of a surface octree while it is built from a triangle list: a cube, its triangles
// (a leaf) or eight children (an inner node), and its neighbour across each face.
//
// Octant numbers: value 1 set means the lower half along x, 2 the lower half along z, 4 the
// lower half along y; octant 0 is the cell at the upper corner, 7 the one at the lower corner.

#include "Object/Octree/GfPolyList.h"
#include "base/MfTypes.h"
#include "foundation/MfArenaAllocated.h"
#include "foundation/MfPoint3d.h"

#include <array>
#include <memory>

// A face of a node's box; indexes neighbour tables.
enum _GeOctantSides : MtUInt8 {
    kMaxXSide = 0,
    kMinXSide = 1,
    kMaxYSide = 2,
    kMinYSide = 3,
    kMaxZSide = 4,
    kMinZSide = 5,
    kNoSide = 6,
};

// One triangle against one partition plane.
enum _GcPlaneClass : MtUInt8 {
    kBehindPlane = 0,
    kSpanningPlane = 1,
    kInFrontOfPlane = 2,
};

// In the engine's arena, as the triangle lists it holds: a build that runs it dry gives back
// every node.
class GcSurfaceOctNode : public MxArenaAllocated {
public:
    using Neighbours = std::array<GcSurfaceOctNode*, 6>;

    // A node over the box min..max holding list (taken over, may be null); no children, no
    // neighbours, not yet a leaf.
    GcSurfaceOctNode(GcPolyList* list, const McPoint3d& min, const McPoint3d& max);

    // Marks the octants the triangle belongs to (the caller clears octants first) and sets count
    // to their number: 1, 2, 4 or 8. A triangle that falls into one octant gets mFirst set.
    void TestPolyAgainstPlanes(GcPolyNC* poly, bool octants[8], MtInt16& count) const;
    // The box of the octant; an octant above 7 gives the node's own box.
    void FindMinMax(MtUInt16 octant, McPoint3d& min, McPoint3d& max) const;
    // Gives this new child of parent its first neighbour table: siblings across the faces inside
    // the parent, the parent's own neighbours across the others.
    void CreateAdjacencies(const GcSurfaceOctNode* parent);

    MtInt16 mOctant = -1;
    std::unique_ptr<GcPolyList> mPolyList;
    std::unique_ptr<GcSurfaceOctNode> mChildren[8];
    // Owned table; the nodes it names are not.
    std::unique_ptr<Neighbours> mAdjacent;
    bool mIsLeaf = false;
    McPoint3d mMin;
    McPoint3d mMax;

protected:
    // The signed distances of corners from the three centre planes are centre - corner on the
    // plane's axis: positive in the lower half.
    _GcPlaneClass TestPoly(const GcPolyNC& poly, int axis) const;
};
