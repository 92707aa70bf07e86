#pragma once
// A point key: the value, then its time.

#include "foundation/MfPoint3d.h"
#include "render/MfTimeBased.h"

struct McTimePoint : McPoint3d, MxTimeBased {
    McTimePoint() = default;
    McTimePoint(const McPoint3d& value, double time) : McPoint3d(value), MxTimeBased(time) {}
};
