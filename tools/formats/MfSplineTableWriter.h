#pragma once
// Builds spline tables (".slb"): the curve vector, the 12-byte curve records (point count,
// offset of the points, a zero slot), then every curve's (time, value) points.

#include "base/MfTypes.h"

#include <vector>

struct MtSplinePoint {
    float mTime;
    float mValue;
};

using MtSplineCurve = std::vector<MtSplinePoint>;

std::vector<MtUInt8> MrSplineTableImage(const std::vector<MtSplineCurve>& curves);
