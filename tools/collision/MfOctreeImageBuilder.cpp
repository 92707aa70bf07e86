/*
 * Finds the bounding box of a triangle list while copying the triangles into the octree's list,
 * builds the tree over that box and returns its serialised image.
 */
#include "tools/collision/MfOctreeImageBuilder.h"

#include "Object/Octree/GfOctreeImageWriter.h"
#include "Object/Octree/GfSurfaceOctreeBuilder.h"

#include <algorithm>

std::vector<MtUInt8> MrBuildOctreeImage(const std::vector<GcPolyNC>& triangles)
{
    McPoint3d min;
    McPoint3d max;
    // The box starts at a real corner, because starting at a fixed point would stretch it to
    // include that point.
    if (!triangles.empty())
        min = max = triangles[0].mPoints[0];
    auto* list = new GcPolyList;
    for (const GcPolyNC& triangle : triangles) {
        for (const McPoint3d& p : triangle.mPoints) {
            min = McPoint3d(std::min(min.mX, p.mX), std::min(min.mY, p.mY), std::min(min.mZ, p.mZ));
            max = McPoint3d(std::max(max.mX, p.mX), std::max(max.mY, p.mY), std::max(max.mZ, p.mZ));
        }
        list->Insert(GcPoly(triangle));
    }
    const GcSurfaceOctreeBuilder tree(list, min, max);
    return GrWriteOctreeImage(*tree.mRoot);
}
