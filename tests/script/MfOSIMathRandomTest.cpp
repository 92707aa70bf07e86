// The math and random script libraries called from assembled scripts.
#include "MfOSITestMachine.h"

#include "foundation/MfRandom.h"
#include "script/osi/extensions/MfOSILibrary.h"

#include <bit>
#include <cmath>
#include <string>

namespace {

// Runs code that leaves its result on the stack and checks that it is a float. The checks do not
// stop the test, because the fatal kind cannot be used in a function that returns a value.
float CallFloat(const std::string& code)
{
    MrOSILinkLibraries();
    MtOSIOutcome outcome = Evaluate(code);
    EXPECT_EQ(outcome.mError, "") << code;
    EXPECT_EQ(outcome.mType, kOSIFloat) << code;
    // The word carries the bits of the float, so they are reinterpreted and not converted as a
    // number.
    return std::bit_cast<float>(MtULong(outcome.mWord));
}

MtLong CallInteger(const std::string& code)
{
    MrOSILinkLibraries();
    MtOSIOutcome outcome = Evaluate(code);
    EXPECT_EQ(outcome.mError, "") << code;
    EXPECT_EQ(outcome.mType, kOSIInteger) << code;
    return MtLong(MtULong(outcome.mWord));
}

float Math(const char* method, const std::string& argument)
{
    return CallFloat(argument + "\n CallGameFunction \"McMLOSIMath\" \"" + method + "\" 1");
}

// Nine significant digits are enough to bring back any finite float exactly, so the script gets
// the same bits the test works with.
std::string F(float x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", x);
    return std::string("PushConstantf32 ") + text;
}

} // namespace

TEST(OSIMathLibrary, MatchesTheSinglePrecisionFormulas)
{
    // Both constants are floats a little above pi and 1/180, so the product is slightly larger
    // than the true factor. At 90 degrees the angle lands about 8e-8 past the right angle, which
    // is why the cosine is expected just below zero and the tangent large and negative.
    const double toRadians = double(3.14159274f) * double(0.00555555569f);
    // Halves round upwards: 2.5 gives 3 but -2.5 gives -2, where std::round would give -3. The arc
    // functions are rounded to float before the change to degrees and once more after it, and the
    // expected values repeat both steps.
    struct Case {
        const char* method;
        float x;
        float expected;
    } cases[] = {
        {"Abs", -0.0f, 0.0f},
        {"Sqrt", 2.0f, float(std::sqrt(2.0))},
        {"Ceil", 1.2f, 2.0f},
        {"Floor", -1.2f, -2.0f},
        {"Round", 2.5f, 3.0f},
        {"Round", -2.5f, -2.0f},
        {"Round", -0.5f, 0.0f},
        {"Sin", 30.0f, float(std::sin(30.0 * toRadians))},
        {"Cos", 90.0f, float(std::cos(90.0 * toRadians))},
        {"Tan", 45.0f, float(std::tan(45.0 * toRadians))},
        {"Tan", 90.0f, float(std::tan(90.0 * toRadians))},
        {"ArcTan", 1.0f, float(double(float(std::atan(1.0))) * 57.2957763671875)},
        {"ArcCos", -1.0f, float(double(float(std::acos(-1.0))) * 57.2957763671875)},
        {"ArcSin", 0.5f, float(double(float(std::asin(0.5))) * 57.2957763671875)},
    };
    for (const Case& c : cases) {
        float got = Math(c.method, F(c.x));
        // Comparing bits tells 0 from -0, which compare equal as floats. So Abs of -0.0 and Round
        // of -0.5 must give the positive zero.
        EXPECT_EQ(std::bit_cast<MtULong>(got), std::bit_cast<MtULong>(c.expected)) << c.method << " " << c.x;
    }
    EXPECT_FLOAT_EQ(Math("Sin", F(30.0f)), 0.5f);
    EXPECT_LT(Math("Cos", F(90.0f)), 0.0f);
    EXPECT_GT(Math("Cos", F(90.0f)), -1e-7f);
    EXPECT_LT(Math("Tan", F(90.0f)), -1e6f) << "just past a right angle, finite";
    EXPECT_FLOAT_EQ(Math("ArcTan", F(1.0f)), 45.0f);
    EXPECT_EQ(Math("Abs", "PushConstanti8 -3"), 3.0f) << "an integer arrives as a float";
    EXPECT_TRUE(std::isnan(Math("Sqrt", F(-1.0f))));
    EXPECT_TRUE(std::isnan(Math("ArcSin", F(2.0f))));
}

// Sin takes one argument, so a call with none and a call with two fall on either side. The error
// names both class and method.
TEST(OSIMathLibrary, ArgumentCountsAreScriptErrors)
{
    MrOSILinkLibraries();
    EXPECT_EQ(Evaluate("CallGameFunction \"McMLOSIMath\" \"Sin\" 0").mError,
              "Script is calling McMLOSIMath.Sin: Too few parameters passed to game function");
    EXPECT_EQ(
        Evaluate("PushConstanti8 1\n PushConstanti8 2\n CallGameFunction \"McMLOSIMath\" \"Sin\" 2").mError,
        "Script is calling McMLOSIMath.Sin: Too many parameters passed to game function");
}

TEST(OSIRandomLibrary, DrawsTheChannelSequence)
{
    MrOSILinkLibraries();
    // The seed is pushed first and the channel last. The call's own result is popped and a 0
    // pushed in its place, because CallInteger insists on an integer result.
    CallInteger(
        "PushConstanti8 1\n PushConstanti8 3\n CallGameFunction \"McMLOSIRandom\" \"SetRandomSeed\" 2\n"
        " Pop\n PushConstanti8 0");
    EXPECT_EQ(CallInteger("PushConstanti8 3\n CallGameFunction \"McMLOSIRandom\" \"Random\" 1"), 48271);

    // A reference channel seeded alike gives the expected draws independently of the library.
    const std::string seed = "PushConstanti32 12345\n PushConstanti8 4\n"
                             " CallGameFunction \"McMLOSIRandom\" \"SetRandomSeed\" 2\n Pop\n";
    // The native call takes the channel first. Using channel 5 here and 4 in the scripts keeps the
    // reference draw from advancing the sequence under test.
    MrRandChannelSeed(5, 12345);
    MtLong r = MrRandChannel(5);
    // Each script starts by seeding again, so each one gets the first draw, r. The upper end is
    // included: a maximum of 10 means the remainder by 11.
    EXPECT_EQ(CallInteger(seed + "PushConstanti8 10\n PushConstanti8 4\n"
                                 " CallGameFunction \"McMLOSIRandom\" \"RandomMax\" 2"),
              r % 11);
    EXPECT_EQ(CallInteger(seed + "PushConstanti8 1\n PushConstanti8 6\n PushConstanti8 4\n"
                                 " CallGameFunction \"McMLOSIRandom\" \"RandomMinMax\" 3"),
              1 + std::abs(r % 6));
    EXPECT_EQ(CallFloat(seed + "PushConstanti8 4\n CallGameFunction \"McMLOSIRandom\" \"RandomFloat\" 1"),
              float(double(r) * double(4.656613e-10f)));
    EXPECT_EQ(CallFloat(seed + F(-2.5f) +
                        "\n PushConstanti8 4\n CallGameFunction \"McMLOSIRandom\" \"RandomMaxFloat\" 2"),
              float(double(r) * double(4.656613e-10f) * -2.5));
    // The ends are given in reverse, 3 and then 1. The span is -2, but its product with the draw
    // is made positive before it is added, so the result lies above 3 and not between the two.
    EXPECT_EQ(CallFloat(seed + F(3.0f) + "\n" + F(1.0f) +
                        "\n PushConstanti8 4\n CallGameFunction \"McMLOSIRandom\" \"RandomMinMaxFloat\" 3"),
              float(3.0 + double(float(std::fabs(double(r) * double(4.656613e-10f) * -2.0)))));
    EXPECT_EQ(CallInteger(seed + "PushConstanti8 -1\n PushConstanti8 9\n PushConstanti8 4\n"
                                 " CallGameFunction \"McMLOSIRandom\" \"RandomBoolean\" 3"),
              0);

    // Depends on channel 7 not having been seeded earlier in the process, so the other tests here
    // keep to different channels.
    EXPECT_EQ(CallInteger("PushConstanti8 7\n CallGameFunction \"McMLOSIRandom\" \"Random\" 1"), 0)
        << "an unseeded channel draws 0";
    EXPECT_EQ(CallInteger("PushConstanti8 60\n CallGameFunction \"McMLOSIRandom\" \"Random\" 1"), 0);
}

TEST(OSIRandomLibrary, ZeroDivisorsGiveTheLowerEnd)
{
    MrOSILinkLibraries();
    const std::string seed = "PushConstanti8 99\n PushConstanti8 8\n"
                             " CallGameFunction \"McMLOSIRandom\" \"SetRandomSeed\" 2\n Pop\n";
    // The divisor is the maximum plus 1, so -1 makes it 0. In the next case 4 - 5 + 1 is 0 as
    // well, and the minimum, 5, comes back.
    EXPECT_EQ(CallInteger(seed + "PushConstanti8 -1\n PushConstanti8 8\n"
                                 " CallGameFunction \"McMLOSIRandom\" \"RandomMax\" 2"),
              0);
    EXPECT_EQ(CallInteger(seed + "PushConstanti8 5\n PushConstanti8 4\n PushConstanti8 8\n"
                                 " CallGameFunction \"McMLOSIRandom\" \"RandomMinMax\" 3"),
              5);
    // The span 2147483647 + 2147483648 + 1 is 2 to the power of 32, which is 0 in 32 bits, so this
    // ends up like the empty ranges above.
    EXPECT_EQ(CallInteger(seed +
                          "PushConstanti32 -2147483648\n PushConstanti32 2147483647\n PushConstanti8 8\n"
                          " CallGameFunction \"McMLOSIRandom\" \"RandomMinMax\" 3"),
              -2147483647 - 1)
        << "a span that wraps to nothing";
    EXPECT_EQ(CallInteger(seed + "PushConstanti8 0\n PushConstanti8 -1\n PushConstanti8 8\n"
                                 " CallGameFunction \"McMLOSIRandom\" \"RandomBoolean\" 3"),
              1);
    // There is no seeding inside the loop, so the channel moves on and the range is tried with
    // fifty successive draws.
    for (int i = 0; i < 50; ++i) {
        MtLong v = CallInteger("PushConstanti8 1\n PushConstanti8 6\n PushConstanti8 8\n"
                               " CallGameFunction \"McMLOSIRandom\" \"RandomMinMax\" 3");
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
}
