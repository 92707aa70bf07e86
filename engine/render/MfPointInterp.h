#pragma once
// The linear interpolator of points: (b - a) x fraction + a per axis, unclamped.

#include "foundation/MfPoint3d.h"
#include "render/MfTimeBasedInterp.h"
#include "render/MfTimePoint.h"

class McPointInterp : public McTimeBasedInterp<McPoint3d, McTimePoint> {
public:
    McPoint3d& Interpolate(float fraction, const McPoint3d& a, const McPoint3d& b,
                           McPoint3d& out) const override;
};
