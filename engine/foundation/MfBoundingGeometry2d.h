#pragma once
// A 2D bounding volume: screen rectangles and viewports.

#include "foundation/MfBoundingGeometry.h"
#include "foundation/MfPoint2d.h"

class McBoundingRect;

class McBoundingGeometry2d : public McBoundingGeometry<McPoint2d> {
public:
    virtual McBoundingRect& MakeBoundingRect(McBoundingRect& out) const = 0;
};
