/*
 * Checks vector and point arithmetic, the default colour and the table behind the fast square
 * root. Most expected values are worked out by hand and compared within a small tolerance, or
 * exactly where the numbers allow it. The fast math tests call MrInitFastMath before they read the
 * table, then rebuild square roots from its entries.
 */
#include "foundation/MfVector.h"
#include "foundation/MfFastMath.h"
#include "foundation/MfPoint2d.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBAFloats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr float kTol = 0.00001f;

void ExpectVector(const McVector& v, float x, float y, float z)
{
    EXPECT_NEAR(v.mX, x, kTol);
    EXPECT_NEAR(v.mY, y, kTol);
    EXPECT_NEAR(v.mZ, z, kTol);
}

} // namespace

TEST(Vector, NormalizeScalesToUnitLengthOrFallsBackToZAxis)
{
    struct Case {
        McVector in;
        float tolerance;
        McVector expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The length must be greater than the tolerance, or the result is the z axis. {0, 3, 4} has
    // length 5 and gives {0, 0.6, 0.8}. A NaN length fails the comparison and falls back too.
    const Case cases[] = {
        {{0, 3, 4}, kTol, {0, 0.6f, 0.8f}}, {{-2, 0, 0}, kTol, {-1, 0, 0}}, {{0, 0, 0}, 0.0f, {0, 0, 1}},
        {{0.5f, 0, 0}, 0.5f, {0, 0, 1}}, // length equal to the tolerance is not enough
        {{nan, 0, 0}, kTol, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // c refers to the array element itself, so the pointer difference is the row number.
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        McVector v = c.in;
        McVector& result = v.Normalize(c.tolerance);
        EXPECT_EQ(&result, &v);
        ExpectVector(v, c.expected.mX, c.expected.mY, c.expected.mZ);
    }
}

TEST(Vector, ArithmeticAndProducts)
{
    const McVector a{1, 2, 3};
    const McVector b{-4, 5, 0.5f};
    McVector out;
    ExpectVector(MrAdd(a, b, out), -3, 7, 3.5f);
    ExpectVector(MrMultiply(a, -2, out), -2, -4, -6);
    ExpectVector(a + b, -3, 7, 3.5f);
    ExpectVector(b * 2, -8, 10, 1);
    EXPECT_FLOAT_EQ(MrDotProduct(a, b), 7.5f);
    MrCrossProduct(a, b, out);
    // x = 2 * 0.5 - 3 * 5 = -14, y = 3 * -4 - 1 * 0.5 = -12.5, z = 1 * 5 - 2 * -4 = 13.
    ExpectVector(out, -14, -12.5f, 13);
    MrCrossProduct(kXAxis, kYAxis, out);
    ExpectVector(out, 0, 0, 1);
}

TEST(Vector, OutParametersMayAliasInputs)
{
    McVector a{1, 2, 3};
    const McVector b{-4, 5, 0.5f};
    // The result overwrites the first input. If x were stored before y is computed, y would become
    // 3 * -4 - (-14 * 0.5) = -5 instead of -12.5.
    MrCrossProduct(a, b, a);
    ExpectVector(a, -14, -12.5f, 13);

    McVector c{1, 2, 3};
    // Here the second input is overwritten; the operands are swapped, so the signs are reversed.
    MrCrossProduct(b, c, c);
    ExpectVector(c, 14, 12.5f, -13);

    McVector d{1, 1, 1};
    MrAdd(b, d, d);
    ExpectVector(d, -3, 6, 1.5f);
    MrMultiply(d, 2, d);
    ExpectVector(d, -6, 12, 3);

    McVector e{0, 0, 0};
    MrInterpolateVectorLinear(e, McVector{2, 4, 6}, e, 0.5f);
    ExpectVector(e, 1, 2, 3);
}

TEST(Vector, InterpolationHitsEndsAndExtrapolates)
{
    const McVector a{1, 2, 3};
    const McVector b{3, 0, -1};
    const struct {
        float t;
        // The factor is not clamped: at 2 the x value is 1 + 2 * (3 - 1) = 5, and at -1 it is -1.
        McVector expected;
    } cases[] = {{0, a}, {1, b}, {0.25f, {1.5f, 1.5f, 2}}, {2, {5, -2, -5}}, {-1, {-1, 4, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        McVector out;
        ExpectVector(MrInterpolateVectorLinear(a, b, out, c.t), c.expected.mX, c.expected.mY, c.expected.mZ);
    }
}

TEST(Point, OperatorsAndDistances)
{
    const McPoint3d a{1, 2, 3};
    const McPoint3d b{0.5f, -1, 2};
    // These values are exact in binary floating point, so a tolerance of 0 works.
    EXPECT_TRUE(MrNearEqual(a + b, {1.5f, 1, 5}, 0));
    EXPECT_TRUE(MrNearEqual(a + 1.0f, {2, 3, 4}, 0));
    EXPECT_TRUE(MrNearEqual(a - b, {0.5f, 3, 1}, 0));
    EXPECT_TRUE(MrNearEqual(a * 2.0f, {2, 4, 6}, 0));
    EXPECT_TRUE(MrNearEqual(a / 4.0f, {0.25f, 0.5f, 0.75f}, 0));
    const McPoint3d inf = a / 0.0f;
    EXPECT_TRUE(std::isinf(inf.mX));

    // With true the height is left out: 3 and 4 give 5. With false the difference of 12 in y
    // counts too and gives 13.
    EXPECT_FLOAT_EQ(MrDistanceBetweenPoints(McPoint3d{0, 5, 0}, McPoint3d{3, -7, 4}, true), 5.0f);
    EXPECT_FLOAT_EQ(MrDistanceBetweenPoints(McPoint3d{0, 5, 0}, McPoint3d{3, -7, 4}, false), 13.0f);
    EXPECT_FLOAT_EQ(MrDistanceBetweenPoints(McPoint2d{1, 1}, McPoint2d{4, 5}), 5.0f);
}

TEST(Point, NearEqualIncludesTheToleranceAndRejectsNaN)
{
    const McPoint3d p{1, 2, 3};
    EXPECT_TRUE(MrNearEqual(p, p, 0));
    EXPECT_FALSE(MrNearEqual(p, {1, 2, std::nextafter(3.0f, 4.0f)}, 0));
    // A difference equal to the tolerance still counts as near; the next row's 0.75 is over it.
    EXPECT_TRUE(MrNearEqual(p, {1.5f, 2, 3}, 0.5f));
    EXPECT_FALSE(MrNearEqual(p, {1, 2.75f, 3}, 0.5f));
    EXPECT_FALSE(MrNearEqual(p, {1, 2, std::numeric_limits<float>::quiet_NaN()}, 100));
}

TEST(Colour, DefaultIsOpaqueBlack)
{
    const McRGBAFloats c;
    EXPECT_EQ(c.mRed, 0.0f);
    EXPECT_EQ(c.mGreen, 0.0f);
    EXPECT_EQ(c.mBlue, 0.0f);
    EXPECT_EQ(c.mAlpha, 1.0f);
    EXPECT_EQ(kRedRGBAFloats.mAlpha, 1.0f);
}

TEST(FastMath, TableHoldsSquareRootMantissas)
{
    MrInitFastMath(false);
    // Reference entries computed once with python3 (sqrt in double, rounded to float).
    const struct {
        MtULong index;
        MtULong mantissa;
    } cases[] = {{0, 0x3504F3},     {1, 0x3505A8},     {12345, 0x5465F1}, {32767, 0x7FFF80},
                 {32768, 0x000000}, {32769, 0x000080}, {40000, 0x0D6BDE}, {65535, 0x350499}};
    for (const auto& c : cases) {
        EXPECT_EQ(gFastSqrtTable[c.index], c.mantissa) << c.index;
    }
    // An entry may use only the 23 mantissa bits, because it is combined by OR with an exponent.
    for (MtULong entry : gFastSqrtTable) {
        ASSERT_EQ(entry & 0xFF800000u, 0u);
    }
}

TEST(FastMath, LookupUnderHalvedExponentApproximatesSquareRoot)
{
    MrInitFastMath(false);
    for (float x : {1.0f, 2.0f, 9.0f, 0.25f, 1000.0f, 3.0e-7f, 12345.678f}) {
        const MtULong bits = std::bit_cast<MtULong>(x);
        // Halves the exponent while keeping the bias of 127. For 9.0 the stored exponent is 130,
        // and (130 + 127) >> 1 = 128 stands for a factor of 2, which the table's mantissa of 1.5
        // turns into 3.
        const MtULong exponent = (((bits >> 23) & 0xFF) + 127) >> 1;
        // The index is the lowest exponent bit followed by the top 15 mantissa bits, so odd and
        // even exponents use different halves of the table. 1.0 gives 32768, whose entry is 0; 2.0
        // gives 0, the mantissa of 1.41421.
        const float root = std::bit_cast<float>((exponent << 23) | gFastSqrtTable[(bits >> 8) & 0xFFFF]);
        // The tolerance scales with the root, as the inputs range from 3.0e-7 to over 12000.
        EXPECT_NEAR(root, std::sqrt(x), std::sqrt(x) * 0.0001f) << x;
    }
}
