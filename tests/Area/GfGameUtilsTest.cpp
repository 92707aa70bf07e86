// Identifier text, angle wrapping and the transposed-rotation product.
#include "Area/GfGameUtils.h"
#include "Area/GfVectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(GameUtils, IdentifierAsTextStopsAtTheFirstZeroByte)
{
    const struct {
        MtULong id;
        std::string text;
    } cases[] = {
        {0x4D6E5677, "MnVw"},
        {0x3F3F3F3F, "????"},
        {0x41420000, "AB"},
        {0x41004243, "A"},
        {0x00414243, ""},
        {0x0A414243, "\nABC"},
        {0xFF80417A, "\xFF\x80"
                     "Az"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(MrAsString(c.id).c_str()), c.text) << std::hex << c.id;
}

// The one level number of the saves, the lights and the pickups: the fourth character less '0',
// in a byte, whatever it is.
TEST(GameUtils, ALevelsNumberIsItsFourthCharacterLessZero)
{
    EXPECT_EQ(GrLevelNumber("lev1"), 1);
    EXPECT_EQ(GrLevelNumber("cav1"), 1);
    EXPECT_EQ(GrLevelNumber("lev0"), 0);
    EXPECT_EQ(GrLevelNumber("cave"), 53);
    EXPECT_EQ(GrLevelNumber("lev:"), 10);
    EXPECT_EQ(GrLevelNumber("lev/"), 255) << "below '0', in a byte";
    EXPECT_EQ(GrLevelNumber("level2"), 'e' - '0') << "a longer name, by its fourth character too";
    EXPECT_EQ(GrLevelNumber("lev"), 208) << "a shorter name, by its end";
    EXPECT_EQ(GrLevelNumber(""), 208);
}

TEST(GameUtils, AnglesWrapIntoTheClosedRange)
{
    const struct {
        float in;
        float out;
    } cases[] = {
        {179.9f, 179.9f}, {180.0f, 180.0f}, {-180.0f, -180.0f}, {180.5f, -179.5f}, {359.0f, -1.0f},
        {360.0f, 0.0f},   {-360.0f, 0.0f},  {400.0f, 40.0f},    {540.0f, 180.0f},  {-540.0f, -180.0f},
        {719.0f, -1.0f},  {720.0f, 0.0f},   {1080.0f, 0.0f},    {-200.0f, 160.0f}, {-0.0f, -0.0f},
    };
    for (const auto& c : cases) {
        float a = c.in;
        GrLimitAngle(&a);
        EXPECT_EQ(a, c.out) << c.in;
    }

    float nan = std::numeric_limits<float>::quiet_NaN();
    GrLimitAngle(&nan);
    EXPECT_TRUE(std::isnan(nan));

    // Beyond 32,768 turns the count does not fit its 16 bits: it wraps as the x86 conversion
    // does, and infinities, whose count is the indefinite integer, stay infinite.
    const struct {
        float in;
        float out;
    } huge[] = {
        {16777216.0f, 23592736.0f},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
        {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : huge) {
        float a = c.in;
        GrLimitAngle(&a);
        EXPECT_EQ(a, c.out) << c.in;
    }

    McPoint3d angles(400.0f, -200.0f, 10.0f);
    GrLimitAngles(&angles);
    EXPECT_EQ(angles.mX, 40.0f);
    EXPECT_EQ(angles.mY, 160.0f);
    EXPECT_EQ(angles.mZ, 10.0f);
}

TEST(GameUtils, VectorTimesTransposedRotationIgnoresTranslation)
{
    McVector v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(&GrVectorXTransposeMatrix(v, kIdentityMatrix), &v);
    EXPECT_EQ(v.mX, 1.0f);
    EXPECT_EQ(v.mY, 2.0f);
    EXPECT_EQ(v.mZ, 3.0f);

    const McMatrix turn{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    McVector x(1.0f, 0.0f, 0.0f);
    GrVectorXTransposeMatrix(x, turn);
    EXPECT_EQ(x.mX, 0.0f);
    EXPECT_EQ(x.mY, -1.0f);
    EXPECT_EQ(x.mZ, 0.0f);
    // Every component is read before any is written.
    McVector y(0.0f, 1.0f, 0.0f);
    GrVectorXTransposeMatrix(y, turn);
    EXPECT_EQ(y.mX, 1.0f);
    EXPECT_EQ(y.mY, 0.0f);
}
