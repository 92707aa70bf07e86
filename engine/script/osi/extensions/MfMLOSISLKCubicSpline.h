#pragma once
// A spline table for scripts, and for the game code that follows splines scripts hand it. Each
// object loads its own copy of the table. Curves are numbered by a byte, as scripts have always
// numbered them (257 is curve 1); a number past the table's curves raises kOutOfRange.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfSLKCubicSpline.h"
#include "script/osi/MfOSIClassName.h"

class McMLOSISLKCubicSpline : public MxReferenceCountable {
public:
    // Raises what loading the table raises: kFileOpen, kOutOfRange for a name of 128 characters or
    // more, kFileBad for a damaged table.
    explicit McMLOSISLKCubicSpline(const _McBaseString& name);

    // The number of curves, at most 255.
    MtUInt8 GetCount() const;
    float Interpolate(MtUInt8 spline, float time) const;
    float GetMinTime(MtUInt8 spline) const;
    float GetMaxTime(MtUInt8 spline) const;
    float GetFirstDerivative(MtUInt8 spline, float time) const;
    // The curve itself, for code that retimes its points; kOutOfRange past the count.
    McSLKCubicSpline::Spline& GetSpline(MtUInt8 spline) { return mSplineList->GetSpline(spline); }

private:
    McAutoRefPtr<McSLKCubicSpline> mSplineList;
};

OSI_SCRIPT_CLASS(McMLOSISLKCubicSpline);
