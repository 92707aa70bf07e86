#pragma once
// Builds a surface octree from a triangle list: the box made cubic, nodes split while they hold
// more than 50 triangles and their diagonal exceeds 3, triangles that span a centre plane
// copied whole into every octant they touch, then each leaf linked to its face neighbours.

#include "Object/Octree/GfSurfaceOctNode.h"

#include <memory>

class GcSurfaceOctreeBuilder {
public:
    // The tree over list (taken over; null gives an empty leaf) in the cube grown from min..max.
    GcSurfaceOctreeBuilder(GcPolyList* list, McPoint3d min, McPoint3d max);

    // Grows the upper corner along every axis shorter than the longest, making a cube.
    static void MakeCubic(McPoint3d& min, McPoint3d& max);

    std::unique_ptr<GcSurfaceOctNode> mRoot;

protected:
    // Creates node from list when it is null, then divides the node's own list.
    void Insert(GcPolyList* list, const McPoint3d& min, const McPoint3d& max,
                std::unique_ptr<GcSurfaceOctNode>& node, MtInt16 octant);
    // Points each leaf's outer faces at the smallest node no smaller than the leaf across them;
    // only leaves keep their tables afterwards.
    void ModifyAdjacencies(GcSurfaceOctNode* node);
    // The node below start holding point whose diagonal is size (within 0.001), or the leaf
    // holding it; result is written only on success.
    bool GetSmallestAdjacent(const McPoint3d& point, GcSurfaceOctNode* start, GcSurfaceOctNode*& result,
                             float size) const;
};
