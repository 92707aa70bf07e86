#pragma once
// A 3D bounding volume: it can also be moved by a matrix and boxed.

#include "foundation/MfBoundingGeometry.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"

class McBoundingCube;

class McBoundingGeometry3d : public McBoundingGeometry<McPoint3d> {
public:
    virtual void Transform(const McMatrix& m) = 0;
    // The axis-aligned box around the volume.
    virtual McBoundingCube& MakeBoundingCube(McBoundingCube& out) const = 0;
};
