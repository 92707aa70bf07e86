#pragma once
// An evaluation of the natural cubic spline through a curve's points that shares nothing with
// the engine's, for the tests of spline tables and of the script spline library.

#include "tools/formats/MfSplineTableWriter.h"

#include <cstddef>
#include <vector>

// The moments M (second derivatives) solve
// h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (d[i] - d[i-1]) with M at both ends 0,
// by forward elimination and back substitution in double precision.
class ReferenceSpline {
public:
    explicit ReferenceSpline(const MtSplineCurve& points) : mPoints(points), mMoments(points.size(), 0.0)
    {
        const std::size_t n = points.size();
        std::vector<double> diagonal(n, 1.0), upper(n, 0.0), right(n, 0.0);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double hl = Step(i - 1), hr = Step(i);
            diagonal[i] = 2.0 * (hl + hr);
            upper[i] = hr;
            right[i] = 6.0 * (Slope(i) - Slope(i - 1));
            const double factor = hl / diagonal[i - 1];
            diagonal[i] -= factor * upper[i - 1];
            right[i] -= factor * right[i - 1];
        }
        for (std::size_t i = n - 1; i-- > 1;)
            mMoments[i] = (right[i] - upper[i] * mMoments[i + 1]) / diagonal[i];
    }

    double Moment(std::size_t i) const { return mMoments[i]; }

    // The value and the derivative of the piece that brackets t, end pieces extended.
    double Value(double t) const
    {
        const std::size_t i = Piece(t);
        const double h = Step(i), l = X(i + 1) - t, r = t - X(i);
        return mMoments[i] * l * l * l / (6 * h) + mMoments[i + 1] * r * r * r / (6 * h) +
               (Y(i) / h - mMoments[i] * h / 6) * l + (Y(i + 1) / h - mMoments[i + 1] * h / 6) * r;
    }
    double Derivative(double t) const
    {
        const std::size_t i = Piece(t);
        const double h = Step(i), l = X(i + 1) - t, r = t - X(i);
        return -mMoments[i] * l * l / (2 * h) + mMoments[i + 1] * r * r / (2 * h) - Y(i) / h +
               mMoments[i] * h / 6 + Y(i + 1) / h - mMoments[i + 1] * h / 6;
    }

private:
    double X(std::size_t i) const { return mPoints[i].mTime; }
    double Y(std::size_t i) const { return mPoints[i].mValue; }
    double Step(std::size_t i) const { return X(i + 1) - X(i); }
    double Slope(std::size_t i) const { return (Y(i + 1) - Y(i)) / Step(i); }
    std::size_t Piece(double t) const
    {
        std::size_t i = 0;
        while (i + 2 < mPoints.size() && t >= X(i + 1))
            ++i;
        return i;
    }

    MtSplineCurve mPoints;
    std::vector<double> mMoments;
};
