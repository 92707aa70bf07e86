#pragma once
// The plain collision triangle: three corners, the plane through them, its steepness, a colour
// and a surface material. Copied by value; octree images hold arrays of these records.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

class GcPoly;

class GcPolyNC {
public:
    // Normal and corners at the origin, colour white; the plane constants, the material and
    // mFirst are zero.
    GcPolyNC() = default;
    // The triangle P0, P1, P2 with its plane; material is stored sign-extended (-1 sets all
    // 32 bits).
    GcPolyNC(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2, MtInt16 material);

    // Stores the corners in this order and derives the plane from them.
    void SetPoints(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2);

    // Whether the segment from start to end crosses the triangle from its front (from either
    // side while GcOctreeDirector::sCheckBackFace is set); edges, corners and both ends count.
    // On a hit writes the crossing point and, when fraction is not null, its fraction of the
    // segment; on a miss writes nothing.
    bool RayIntersects(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit,
                       float* fraction = nullptr) const;

    // A new counted copy, reference count 0.
    operator GcPoly() const;

    McVector mNormal;
    // The plane: mNormal . X + mDistance = 0 on it, positive in front.
    float mDistance = 0.0f;
    // Degrees between the normal and the horizontal plane: 0 for a wall, 90 for a floor.
    float mAngle = 0.0f;
    McPoint3d mPoints[3];
    McPoint3d mColor{1.0f, 1.0f, 1.0f};
    MtULong mMaterialID = 0;
    // Set by the octree build when the triangle fell wholly into one octant.
    bool mFirst = false;

protected:
    void CalculatePlane();
};
