#pragma once
// A collision triangle as a counted object. Copies and assignments carry the triangle, never
// the reference count.

#include "Object/Octree/GfPolyNC.h"
#include "foundation/MfReferenceCountable.h"

class GcPoly : public MxReferenceCountable, public GcPolyNC {
public:
    GcPoly() = default;
    GcPoly(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2, MtInt16 material)
        : GcPolyNC(p0, p1, p2, material)
    {
    }
    explicit GcPoly(const GcPolyNC& triangle) : GcPolyNC(triangle) {}
    GcPoly(const GcPoly& other) : MxReferenceCountable(other), GcPolyNC(other) {}
    GcPoly& operator=(const GcPoly& other)
    {
        MxReferenceCountable::operator=(other);
        GcPolyNC::operator=(other);
        return *this;
    }
};
