#pragma once
// A path-point key: the value, then its time.

#include "render/MfPathPoint.h"
#include "render/MfTimeBased.h"

struct McTimePathPoint : McPathPoint, MxTimeBased {
    McTimePathPoint() = default;
    McTimePathPoint(const McPathPoint& value, double time) : McPathPoint(value), MxTimeBased(time) {}
};
