/*
 * Checks spline tables from file image to interpolated value. A test turns curves into an image,
 * writes it to the fixture's folder and loads it back, then compares the prepared derivatives and
 * the values with numbers worked out by hand or with ReferenceSpline, which solves the same
 * natural spline separately. The last test feeds in damaged images and expects the loader to
 * refuse them with an error code.
 */
#include "MfFileFixture.h"
#include "MfReferenceSpline.h"

#include "foundation/MfLittleEndian.h"
#include "foundation/MfSLKCubicSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// With both steps 1 and both end moments 0, the middle one solves 2 * (1 + 1) * M = 6 * (-1 - 1),
// so M = -3. At 0.5 the curve is then -3 * 0.125 / 6 + (1 + 0.5) * 0.5 = 0.6875.
const MtSplineCurve kHill = {{0, 0}, {1, 1}, {2, 0}};
// The steps between points run from 0.5 to 2.5, so a solver that assumed even spacing would not
// match the reference.
const MtSplineCurve kIrregular = {{-2.0f, 3.0f}, {-0.5f, -1.25f}, {0.25f, 0.5f},
                                  {1.0f, 4.0f},  {3.5f, 2.0f},    {4.0f, -3.0f}};

} // namespace

class SplineTableTest : public MfFileFixture {
protected:
    // Each call overwrites the same file; tables loaded earlier stay usable, since they hold their
    // own copy of the image.
    McAutoRefPtr<McSLKCubicSpline> Load(const std::vector<MtSplineCurve>& curves)
    {
        Write("splines.slb", MrSplineTableImage(curves));
        return McSLKCubicSpline::GetSLKFile("Root/splines.slb");
    }
};

TEST_F(SplineTableTest, ThreePointHill)
{
    auto table = Load({kHill});
    const auto& spline = table->GetSpline(0);
    const auto& prepared = spline.GetOptimizationData();
    ASSERT_EQ(prepared.size(), 3u);
    EXPECT_EQ(prepared[0].mSecondDerivative, 0.0f);
    EXPECT_EQ(prepared[1].mSecondDerivative, -3.0f);
    EXPECT_EQ(prepared[2].mSecondDerivative, 0.0f);
    EXPECT_EQ(spline.Interpolate(0.5f), 0.6875f);
    EXPECT_EQ(spline.Interpolate(1.0f), 1.0f);
    EXPECT_EQ(spline.Interpolate(1.5f), 0.6875f);
}

TEST_F(SplineTableTest, MatchesAnIndependentNaturalSpline)
{
    auto table = Load({kIrregular});
    const auto& spline = table->GetSpline(0);
    const ReferenceSpline reference(kIrregular);
    for (std::size_t i = 0; i < kIrregular.size(); ++i) {
        // The tolerance grows with the size of the moment, because the table stores floats and the
        // reference works in doubles.
        EXPECT_NEAR(spline.GetOptimizationData()[i].mSecondDerivative, reference.Moment(i),
                    1e-5 * (1 + std::fabs(reference.Moment(i))))
            << i;
        // A knot gives its own value, and its slope estimate as the derivative.
        const float x = kIrregular[i].mTime;
        EXPECT_EQ(spline.Interpolate(x), kIrregular[i].mValue) << i;
        const float slope = spline.GetOptimizationData()[i].mFirstDerivative;
        EXPECT_EQ(spline.GetFirstDerivative(x), slope) << i;
        // The estimate is a forward difference over about 0.0001 of float values.
        EXPECT_NEAR(slope, reference.Derivative(x), 0.02) << i;
    }
    // Inside, and beyond both ends, where the end pieces' cubics are extended.
    for (float t = -3.0f; t <= 5.0f; t += 0.125f)
        EXPECT_NEAR(spline.Interpolate(t), reference.Value(t), 1e-4 * (1 + std::fabs(reference.Value(t))))
            << t;
    // Clamping to the end values would make these equal.
    EXPECT_NE(spline.Interpolate(-3.0f), kIrregular.front().mValue);
    EXPECT_NE(spline.Interpolate(5.0f), kIrregular.back().mValue);

    // Between knots the derivative blends the two slope estimates linearly.
    for (std::size_t i = 0; i + 1 < kIrregular.size(); ++i) {
        const float lo = spline.GetOptimizationData()[i].mFirstDerivative;
        const float hi = spline.GetOptimizationData()[i + 1].mFirstDerivative;
        const float middle = 0.5f * (kIrregular[i].mTime + kIrregular[i + 1].mTime);
        // Halfway between two knots the linear blend is their plain average.
        EXPECT_FLOAT_EQ(spline.GetFirstDerivative(middle), 0.5f * (lo + hi)) << i;
    }
    EXPECT_FLOAT_EQ(spline.GetMinTime(), -2.0f);
    EXPECT_FLOAT_EQ(spline.GetMaxTime(), 4.0f);
}

// The points lie on 2t + 1, so neighbouring slopes are equal, the right side of the moment
// equations is 0 and the second derivatives come out as exactly 0.
TEST_F(SplineTableTest, CollinearPointsGiveAStraightLine)
{
    auto table = Load({{{1, 3}, {2, 5}, {4, 9}}});
    const auto& spline = table->GetSpline(0);
    for (const auto& entry : spline.GetOptimizationData()) {
        EXPECT_EQ(entry.mSecondDerivative, 0.0f);
        // A value near 9 is known to about 1e-6, a step of 1e-4 magnifies that 10,000 times.
        EXPECT_NEAR(entry.mFirstDerivative, 2.0f, 0.01);
    }
    // 0 and 6 lie outside the points' range of 1 to 4, so the extended end pieces must follow the
    // line too.
    for (float t : {0.0f, 1.5f, 3.0f, 6.0f})
        EXPECT_FLOAT_EQ(spline.Interpolate(t), 2 * t + 1) << t;
}

TEST_F(SplineTableTest, TimeRangeIsTheFirstAndLastPoint)
{
    // The points are neither sorted nor searched for extremes: the first time, 5, is reported as
    // the minimum and the last, 3, as the maximum, so the minimum can exceed the maximum.
    auto table = Load({{{5, 0}, {1, 1}, {3, 2}}});
    EXPECT_EQ(table->GetSpline(0).GetMinTime(), 5.0f);
    EXPECT_EQ(table->GetSpline(0).GetMaxTime(), 3.0f);
}

TEST_F(SplineTableTest, EveryCurveIsPreparedAndEveryLoadIsItsOwn)
{
    auto table = Load({kHill, kIrregular, {{0, 1}, {1, 2}}});
    ASSERT_EQ(table->GetCount(), 3u);
    for (MtULong c = 0; c < 3; ++c)
        EXPECT_EQ(table->GetSpline(c).GetOptimizationData().size(), table->GetSpline(c).GetPointCount());
    EXPECT_EQ(table->GetSpline(2).Interpolate(0.5f), 1.5f);
    EXPECT_EQ(MrRaised([&] { table->GetSpline(3); }), kOutOfRange);

    auto again = McSLKCubicSpline::GetSLKFile("Root/splines.slb");
    EXPECT_NE(static_cast<McSLKCubicSpline*>(again), static_cast<McSLKCubicSpline*>(table));
    EXPECT_EQ(again->GetSpline(1).Interpolate(0.3f), table->GetSpline(1).Interpolate(0.3f));

    // 255 curves is the most a table may hold; the next test has 256 refused.
    auto largest = Load(std::vector<MtSplineCurve>(255, kHill));
    EXPECT_EQ(largest->GetCount(), 255u);
    EXPECT_EQ(largest->GetSpline(254).Interpolate(0.5f), 0.6875f);
}

TEST_F(SplineTableTest, DamagedTablesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<MtUInt8> bytes;
    };
    // The word at byte 8 is the first curve's point count. The hill has 3 points of 8 bytes, so a
    // count of 6 asks for 48 bytes where 24 were written.
    std::vector<MtUInt8> pastTheEnd = MrSplineTableImage({kHill});
    MrStoreLE32(&pastTheEnd[8], 6); // the last points would lie past the file's end
    std::vector<MtUInt8> hugeCount = MrSplineTableImage({kHill});
    MrStoreLE32(&hugeCount[8], 0x20000000); // 8 times this wraps to 0 in 32 bits
    const Case cases[] = {
        {"256 curves", MrSplineTableImage(std::vector<MtSplineCurve>(256, kHill))},
        {"one point", MrSplineTableImage({kHill, {{0, 1}}})},
        {"no points", MrSplineTableImage({{}})},
        {"points past the end", pastTheEnd},
        {"wrapping point count", hugeCount},
        {"shorter than the curve vector", {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Write("bad.slb", c.bytes);
        EXPECT_EQ(MrRaised([] { McSLKCubicSpline::GetSLKFile("Root/bad.slb"); }), kFileBad) << c.what;
    }
    // A file that is not there gives a different error from one that is there but damaged.
    EXPECT_EQ(MrRaised([] { McSLKCubicSpline::GetSLKFile("Root/missing.slb"); }), kFileOpen);

    // Every cut of a good table either still holds its curves or is refused.
    const std::vector<MtUInt8> good = MrSplineTableImage({kHill, kIrregular});
    for (std::size_t size = 0; size < good.size(); ++size) {
        Write("cut.slb", std::vector<MtUInt8>(good.begin(), good.begin() + std::ptrdiff_t(size)));
        const McError error = MrRaised([] { McSLKCubicSpline::GetSLKFile("Root/cut.slb"); });
        // Which cuts still load is left open; an error of another kind is what fails here.
        EXPECT_TRUE(error == _kNoException || error == kFileBad) << size;
    }
}
