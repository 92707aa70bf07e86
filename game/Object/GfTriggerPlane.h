#pragma once
// An upright quad trigger: the plane through it (unit normal along its facing vector), its four
// corners in perimeter order and the heights of its upper and lower edge.

#include "foundation/MfPlane.h"
#include "foundation/MfReferenceCountable.h"

class GcTriggerPlane : public MxReferenceCountable, public McPlane {
public:
    // Corners given in perimeter order, upper edge first; a facing vector not longer than
    // 0.00001 faces +z.
    GcTriggerPlane(const McPoint3d& c0, const McPoint3d& c1, const McPoint3d& c2, const McPoint3d& c3,
                   const McVector& facing);

    // Whether p lies in the quad: the angles it sees between consecutive corners add up to a
    // full turn (within 0.0001).
    bool PointInTrigger(const McPoint3d& p) const;

    McPoint3d mCorners[4];
    float mTopY = 0.0f;
    float mBottomY = 0.0f;
};
