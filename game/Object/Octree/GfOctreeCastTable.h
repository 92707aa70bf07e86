#pragma once
// The nodes and triangles of a checked octree image in the form casts read them: each node's
// placed box, children and neighbours as indices into the table, and each stored triangle's box
// and edges. Built once when the tree takes its image, so a cast decodes no record and copies
// only the triangles it hits; the image stays the record those copies come from.

#include "Object/Octree/GfTriangleEdges.h"
#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"

#include <vector>

class GcOctreeCastTable {
public:
    static constexpr MtULong kNone = ~MtULong(0);

    struct Node {
        McPoint3d mMin;
        McPoint3d mMax;
        // Table indices; kNone for none (every neighbour of a node without a table).
        MtULong mChildren[8];
        MtULong mNeighbours[6];
        // The node's triangles, mTriangles[mFirst] on.
        MtULong mFirst = 0;
        MtULong mCount = 0;
        // Offset of the node's record in the image.
        MtULong mOffset = 0;
        bool mIsLeaf = false;
        // An inner node split at mCentre into eight children whose boxes are exactly its halves
        // (octant bits as the tree numbers them), each a leaf or split so again: a point in its
        // box goes down to the leaf the octant search finds by comparisons with the centres
        // alone.
        bool mHalved = false;
        McPoint3d mCentre;
    };

    struct Triangle {
        // The highest stored corner on each axis, the lowest negated, then two +inf: before the
        // placement. Lying clear of a box is then one test of eight lanes, "below its limit".
        float mBounds[8];
        // Corners placed.
        GtTriangleEdges mEdges;
    };

    GcOctreeCastTable() = default;
    // Reads the image that the tree has checked, from the node record at root (index 0), every
    // box and corner placed by shift.
    GcOctreeCastTable(const MtUInt8* image, MtULong root, const McPoint3d& shift);

    std::vector<Node> mNodes;
    std::vector<Triangle> mTriangles;

private:
    // Whether node is halved; sets its centre when it is.
    bool Halved(Node& node) const;
};
