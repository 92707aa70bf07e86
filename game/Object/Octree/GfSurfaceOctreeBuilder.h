#pragma once
// Builds a surface octree from a triangle list: the box made cubic, nodes split while they hold
// more than 50 triangles and their diagonal exceeds 3, triangles that span a centre plane
// copied whole into every octant they touch, then each leaf linked to its face neighbours. A
// tree read back from an image takes further triangles the same way.

#include "Object/Octree/GfSurfaceOctNode.h"

#include <memory>

class GcSurfaceOctreeBuilder {
public:
    // The tree over list (taken over; null gives an empty leaf) in the cube grown from min..max.
    GcSurfaceOctreeBuilder(GcPolyList* list, McPoint3d min, McPoint3d max);
    // The nodes of a checked image from the node record at root, boxes and triangles placed by
    // shift, each node's triangles as its list.
    GcSurfaceOctreeBuilder(const MtUInt8* image, MtULong root, const McPoint3d& shift);

    // Adds the triangles of list (taken over; null adds none), which lie in min..max: a root
    // leaf is built afresh over its own triangles and these, an inner root first grows until its
    // box holds min..max; then the triangles go down to the leaves that hold them, a leaf over
    // the split rule splits, and every leaf is linked to its face neighbours again.
    void Extend(GcPolyList* list, const McPoint3d& min, const McPoint3d& max);

    // Grows the upper corner along every axis shorter than the longest, making a cube.
    static void MakeCubic(McPoint3d& min, McPoint3d& max);

    std::unique_ptr<GcSurfaceOctNode> mRoot;

protected:
    // Creates node from list when it is null, then divides the node's own list. An existing leaf
    // takes the list into its own and divides that; an existing inner node hands the list's
    // triangles down to its children.
    void Insert(std::unique_ptr<GcPolyList> list, const McPoint3d& min, const McPoint3d& max,
                std::unique_ptr<GcSurfaceOctNode>& node, MtInt16 octant);
    // Points each leaf's outer faces at the smallest node no smaller than the leaf across them;
    // only leaves keep their tables afterwards.
    void ModifyAdjacencies(GcSurfaceOctNode* node);
    // The node below start holding point whose diagonal is size (within 0.001), or the leaf
    // holding it; result is written only on success.
    bool GetSmallestAdjacent(const McPoint3d& point, GcSurfaceOctNode* start, GcSurfaceOctNode*& result,
                             float size) const;

private:
    // Makes the inner root the child of a new root twice its size on every axis, its seven new
    // siblings leaves: grown downward along the axes where min lies below the root, else upward.
    // A sibling takes the old root's triangles that lie on the face between them, as a build
    // would.
    void GrowRoot(const McPoint3d& min);
    // Gives every node below node its first neighbour table, from the top down.
    static void CreateAllAdjacencies(GcSurfaceOctNode& node);
};
