#pragma once
// The nodes and triangles of a checked octree image in the form casts read them: each node's
// placed box, children and neighbours as indices into the table, and each stored triangle's box
// and edges. Built once when the tree takes its image, so a cast decodes no record and copies
// only the triangles it hits; the image stays the record those copies come from.
//
// A triangle's box is kept in eight bytes, in steps of its node's frame, so that the boxes a
// walk reads lie packed in cache lines; the edges, read only for boxes the reach of a segment
// meets, lie apart.

#include "Object/Octree/GfTriangleEdges.h"
#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"

#include <cmath>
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
        // An inner node split at its halving's centre into eight children whose boxes are
        // exactly its halves (octant bits as the tree numbers them), each a leaf or split so
        // again: a point in its box goes down to the leaf the octant search finds by comparisons
        // with the centres alone.
        bool mHalved = false;
        // Maps stored (unplaced) coordinates to steps of the node's box: (x - origin) * scale.
        McPoint3d mFrameOrigin;
        McPoint3d mFrameScale;
        // The box of the node's triangles' stored corners (min above max when it has none).
        McPoint3d mSpanMin{INFINITY, INFINITY, INFINITY};
        McPoint3d mSpanMax{-INFINITY, -INFINITY, -INFINITY};
    };

    // A box in the steps of a node's frame, one byte a lane: the highest corner rounded up on
    // each axis, 127 less the lowest rounded down, then two lanes of 127. Steps are clamped to
    // 0..127, so two boxes compare lane by lane without a carry between lanes.
    using Lanes = MtUInt64;

    // The lanes of the stored box min..max, and the lanes of the reach lo..hi whose boxes a
    // triangle's box can meet: outward roundings of one monotone map, so a triangle whose stored
    // box meets the reach never lies apart from it.
    static Lanes BoxLanes(const Node& node, const McPoint3d& min, const McPoint3d& max);
    static Lanes ReachLanes(const Node& node, const McPoint3d& lo, const McPoint3d& hi);
    // Whether a triangle's box lies clear of the reach: some lane of it below the reach's.
    static bool Apart(Lanes triangle, Lanes reach)
    {
        constexpr Lanes kHigh = 0x8080808080808080ull;
        return (((triangle | kHigh) - reach) & kHigh) != kHigh;
    }

    GcOctreeCastTable() = default;
    // Reads the image that the tree has checked, from the node record at root (index 0), every
    // box and corner placed by shift.
    GcOctreeCastTable(const MtUInt8* image, MtULong root, const McPoint3d& shift);

    // What the halved descent reads of a node, packed apart from the rest: the centre of a
    // halved node and the index of its first child (its children lie together in octant
    // order), kNone for any other node.
    struct Halving {
        McPoint3d mCentre;
        MtULong mFirstChild = kNone;
    };

    std::vector<Node> mNodes;
    std::vector<Halving> mHalvings;
    // Per stored triangle, a node's triangles together: its box and its corners placed.
    std::vector<Lanes> mBoxes;
    std::vector<GtTriangleEdges> mEdges;

private:
    // Whether node is halved; fills in its halving when it is.
    bool Halved(const Node& node, Halving& halving) const;
};
