#pragma once
// A typed view of one node record of a checked octree image: fields are read where they lie
// (little-endian, unaligned), the image's placement offset is added to every box and triangle
// corner on reading, and nothing is ever written into the image, so one image can serve trees
// placed at different offsets.

#include "Object/Octree/GfOctreeImageLayout.h"
#include "Object/Octree/GfPolyNC.h"
#include "Object/Octree/GfSurfaceOctNode.h"
#include "foundation/MfLittleEndian.h"

class GcOctNodeView {
public:
    GcOctNodeView(const MtUInt8* image, MtULong offset, const McPoint3d& shift)
        : mImage(image), mRecord(image + offset), mShift(shift)
    {
    }

    MtInt16 Octant() const { return MtInt16(MrLoadLE16(mRecord + GcOctreeImageLayout::kNodeOctant)); }
    MtInt16 NumPolys() const { return MtInt16(MrLoadLE16(mRecord + GcOctreeImageLayout::kNodeNumPolys)); }
    // Offset of the triangle array, 0 for none.
    MtULong Polys() const { return MrLoadLE32(mRecord + GcOctreeImageLayout::kNodePolys); }
    MtULong Child(int octant) const
    {
        return MrLoadLE32(mRecord + GcOctreeImageLayout::kNodeChildren + 4 * octant);
    }
    // Offset of the neighbour table, 0 for none.
    MtULong Adjacent() const { return MrLoadLE32(mRecord + GcOctreeImageLayout::kNodeAdjacent); }
    // The node across side, 0 for none (also when the node has no table).
    MtULong Neighbour(_GeOctantSides side) const
    {
        const MtULong table = Adjacent();
        return table ? MrLoadLE32(mImage + table + 4 * side) : 0;
    }
    bool IsLeaf() const { return mRecord[GcOctreeImageLayout::kNodeIsLeaf] != 0; }
    McPoint3d Min() const { return Point(mRecord + GcOctreeImageLayout::kNodeMin); }
    McPoint3d Max() const { return Point(mRecord + GcOctreeImageLayout::kNodeMax); }

    // Triangle i of the node's array, corners placed; normal and distance as stored.
    void Triangle(MtULong i, GcPolyNC& out) const
    {
        using namespace GcOctreeImageLayout;
        const MtUInt8* at = mImage + Polys() + kPolySize * i;
        out.mNormal = McVector(MrLoadLEFloat(at + kPolyNormal), MrLoadLEFloat(at + kPolyNormal + 4),
                               MrLoadLEFloat(at + kPolyNormal + 8));
        out.mDistance = MrLoadLEFloat(at + kPolyDistance);
        out.mAngle = MrLoadLEFloat(at + kPolyAngle);
        for (int k = 0; k < 3; ++k)
            out.mPoints[k] = Point(at + kPolyPoints + 12 * k);
        out.mColor = McPoint3d(MrLoadLEFloat(at + kPolyColor), MrLoadLEFloat(at + kPolyColor + 4),
                               MrLoadLEFloat(at + kPolyColor + 8));
        out.mMaterialID = MrLoadLE32(at + kPolyMaterial);
        out.mFirst = at[kPolyFirst] != 0;
    }

private:
    McPoint3d Point(const MtUInt8* at) const
    {
        return McPoint3d(MrLoadLEFloat(at) + mShift.mX, MrLoadLEFloat(at + 4) + mShift.mY,
                         MrLoadLEFloat(at + 8) + mShift.mZ);
    }

    const MtUInt8* mImage;
    const MtUInt8* mRecord;
    McPoint3d mShift;
};
