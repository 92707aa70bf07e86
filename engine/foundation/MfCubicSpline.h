#pragma once
// One curve of a spline table: (time, value) points read in place from the table's image, and
// what Accelerate prepares from them once: the second derivatives of the natural cubic spline
// through the points and a slope estimate at every point. All arithmetic is single precision.

#include "base/MfTypes.h"

#include <vector>

struct McCubicSplineOptimizationData {
    float mSecondDerivative = 0.0f;
    float mFirstDerivative = 0.0f;
};

template <class Key, class Value> class McCubicSpline;

template <> class McCubicSpline<float, float> {
public:
    // A point: time, then value, both little-endian floats.
    static constexpr MtULong kPointSize = 8;

    // points holds count points that the caller has checked to lie in memory it keeps alive;
    // count is at least two. The curve is prepared at once.
    McCubicSpline(MtUInt8* points, MtULong count) : mPoints(points), mCount(count) { Accelerate(); }

    // Replaces any earlier prepared data. Points of equal time give infinite or undefined results.
    void Accelerate();

    // The spline's value at t; times outside the points extend the end piece's cubic.
    float Interpolate(float t) const;
    // The slope estimates of the bracketing points blended linearly by t.
    float GetFirstDerivative(float t) const;
    // The time of the first and of the last point, whatever their order.
    float GetMinTime() const { return Time(0); }
    float GetMaxTime() const { return Time(mCount - 1); }

    MtULong GetPointCount() const { return mCount; }
    // Point i's time and value (i below the count).
    float GetTime(MtULong i) const { return Time(i); }
    float GetValue(MtULong i) const { return Value(i); }
    // Rewrites point i's time in the image; Accelerate makes the curve follow.
    void SetTime(MtULong i, float t);
    const std::vector<McCubicSplineOptimizationData>& GetOptimizationData() const
    {
        return mOptimizationData;
    }

private:
    float Time(MtULong i) const;
    float Value(MtULong i) const;
    // The lower point of the interval that brackets t (the last one at or below it).
    MtULong Lower(float t) const;

    MtUInt8* mPoints;
    MtULong mCount;
    std::vector<McCubicSplineOptimizationData> mOptimizationData;
};
