#pragma once
// One line of a prism's outline: two end points, nothing cached.

#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"

class GcBoundaryLine : public MxReferenceCountable {
public:
    GcBoundaryLine() = default;
    GcBoundaryLine(const McPoint3d& start, const McPoint3d& end) : mStart(start), mEnd(end) {}

    McPoint3d mStart;
    McPoint3d mEnd;
};
