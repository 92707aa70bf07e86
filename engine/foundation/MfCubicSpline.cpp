/*
 * Evaluates a natural cubic spline whose points are decoded from the little-endian image on each
 * access. Accelerate solves for the second derivatives and then calls Interpolate to estimate the
 * slopes, so that order matters. Both evaluators use Lower to pick the interval and then read the
 * prepared data, which stays as it was after SetTime until Accelerate runs again.
 */
#include "foundation/MfCubicSpline.h"

#include "foundation/MfLittleEndian.h"

#include <bit>

namespace {
constexpr float kSixth = 0.16666667f;
constexpr float kSlopeStep = 0.0001f;
} // namespace

float McCubicSpline<float, float>::Time(MtULong i) const
{
    return MrLoadLEFloat(mPoints + i * kPointSize);
}

float McCubicSpline<float, float>::Value(MtULong i) const
{
    return MrLoadLEFloat(mPoints + i * kPointSize + 4);
}

void McCubicSpline<float, float>::SetTime(MtULong i, float t)
{
    MrStoreLE32(mPoints + i * kPointSize, std::bit_cast<MtULong>(t));
}

// Bisects without testing the end points, so a time outside them gets the first or last piece. The
// result is at most mCount - 2, which keeps lo + 1 a valid point for the callers.
MtULong McCubicSpline<float, float>::Lower(float t) const
{
    MtULong lo = 0;
    MtULong hi = mCount - 1;
    while (hi - lo > 1) {
        const MtULong k = (hi + lo) / 2;
        // An equal time, or a comparison with NaN, moves the lower end.
        if (Time(k) > t)
            hi = k;
        else
            lo = k;
    }
    return lo;
}

void McCubicSpline<float, float>::Accelerate()
{
    const MtULong n = mCount;
    mOptimizationData.assign(n, {});
    std::vector<float> u(n, 0.0f);
    // Forward sweep of the tridiagonal system. Until the back substitution below,
    // mSecondDerivative holds only the elimination factor; entry 0 stays zero, the natural end
    // condition.
    for (MtULong i = 1; i + 1 < n; ++i) {
        const float xPrev = Time(i - 1), x = Time(i), xNext = Time(i + 1);
        const float yPrev = Value(i - 1), y = Value(i), yNext = Value(i + 1);
        const float sig = (x - xPrev) / (xNext - xPrev);
        const float p = sig * mOptimizationData[i - 1].mSecondDerivative + 2.0f;
        mOptimizationData[i].mSecondDerivative = (sig - 1.0f) / p;
        u[i] = (yNext - y) / (xNext - x) - (y - yPrev) / (x - xPrev);
        u[i] = (6.0f * u[i] / (xNext - xPrev) - sig * u[i - 1]) / p;
    }
    mOptimizationData[n - 1].mSecondDerivative = 0.0f;
    for (MtULong k = n - 1; k-- > 0;)
        mOptimizationData[k].mSecondDerivative =
            mOptimizationData[k].mSecondDerivative * mOptimizationData[k + 1].mSecondDerivative + u[k];

    for (MtULong i = 0; i < n; ++i) {
        // The float step actually representable at this time.
        const float x = Time(i);
        // Near time 1000 floats lie about 0.000061 apart, so the step becomes about 0.000122, and
        // dividing by 0.0001 would skew the slope.
        const float h = (kSlopeStep + x) - x;
        mOptimizationData[i].mFirstDerivative = (Interpolate(h + x) - Value(i)) / h;
    }
}

float McCubicSpline<float, float>::Interpolate(float t) const
{
    const MtULong lo = Lower(t);
    const MtULong hi = lo + 1;
    const float h = Time(hi) - Time(lo);
    const float a = (Time(hi) - t) / h;
    const float b = (t - Time(lo)) / h;
    // At a point's own time one weight is 1 and the other 0, both cubic terms vanish and the
    // point's value comes out.
    return a * Value(lo) + b * Value(hi) +
           ((a * a * a - a) * mOptimizationData[lo].mSecondDerivative +
            (b * b * b - b) * mOptimizationData[hi].mSecondDerivative) *
               (h * h) * kSixth;
}

float McCubicSpline<float, float>::GetFirstDerivative(float t) const
{
    const MtULong lo = Lower(t);
    const MtULong hi = lo + 1;
    const float h = Time(hi) - Time(lo);
    const float a = (Time(hi) - t) / h;
    const float b = (t - Time(lo)) / h;
    return a * mOptimizationData[lo].mFirstDerivative + b * mOptimizationData[hi].mFirstDerivative;
}
