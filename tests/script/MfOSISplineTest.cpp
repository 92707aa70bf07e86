// The spline library called from assembled scripts, checked against an independent evaluation
// of the same natural splines.
#include "MfOSITestMachine.h"

#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfOSILibrary.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/foundation/MfReferenceSpline.h"

#include <cmath>
#include <string>

namespace {

const MtSplineCurve kHill = {{0, 0}, {1, 1}, {2, 0}};
// The gaps between knots run from 0.5 to 2.5 and the times start below zero, so arithmetic that
// assumes even spacing or a start at 0 gives wrong values.
const MtSplineCurve kIrregular = {{-2.0f, 3.0f}, {-0.5f, -1.25f}, {0.25f, 0.5f},
                                  {1.0f, 4.0f},  {3.5f, 2.0f},    {4.0f, -3.0f}};

// In the calls below, parameter 0 is the spline object, 1 the number of the curve and 2 the time.
// ValueAt has three parameters, numbered 0 to 2, so the local it creates is number 3.
constexpr const char* kScript = R"(
.function Create 1
    GetVariableValue 0
    CallGameFunction "McMLOSISLKCubicSpline" "Create" 1
    Return
.function GetCount 1
    GetVariableValue 0
    CallGameFunction "McMLOSISLKCubicSpline" "GetCount" 1
    Return
.function Interpolate 3
    GetVariableValue 0
    GetVariableValue 1
    GetVariableValue 2
    CallGameFunction "McMLOSISLKCubicSpline" "Interpolate" 3
    Return
.function GetFirstDerivative 3
    GetVariableValue 0
    GetVariableValue 1
    GetVariableValue 2
    CallGameFunction "McMLOSISLKCubicSpline" "GetFirstDerivative" 3
    Return
.function GetMinTime 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McMLOSISLKCubicSpline" "GetMinTime" 2
    Return
.function GetMaxTime 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McMLOSISLKCubicSpline" "GetMaxTime" 2
    Return
; loads a table, keeps it in a local and reads one value of it
.function ValueAt 3
    CreateStackVariables 1
    GetVariableValue 0
    CallGameFunction "McMLOSISLKCubicSpline" "Create" 1
    SetVariableValue 3
    GetVariableValue 3
    GetVariableValue 1
    GetVariableValue 2
    CallGameFunction "McMLOSISLKCubicSpline" "Interpolate" 3
    Return
)";

} // namespace

class SplineLibraryTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because Write needs the folder it prepares.
        MfFileFixture::SetUp();
        MrOSILinkLibraries();
        // The order fixes the numbers used throughout: kHill is spline 0 and kIrregular is spline
        // 1.
        Write("splines.slb", MrSplineTableImage({kHill, kIrregular}));
        mVM = MakeMachine(kScript);
        mSpline = mVM->CallWithReturn("Create", CreateVariant("Root/splines.slb"));
        ASSERT_NE(mSpline.type, kOSINothing);
    }

    void TearDown() override
    {
        // The object is given up while the machine still exists, and the stack is checked before
        // the pointer is cleared. An empty stack shows that the calls of the test, including those
        // that ended in errors, took back their arguments and results.
        mSpline.Dispose();
        EXPECT_EQ(mVM->GetStack().mTopOfStack, mVM->GetStack().mStack) << "cells left behind";
        mVM = nullptr;
        MfFileFixture::TearDown();
    }

    // A method of the spline object, through the script.
    float Call(const char* method, MtLong spline, McOSIVariant time = {})
    {
        // Passes a duplicate, so that mSpline stays valid for the next call and for TearDown.
        // GetMinTime and GetMaxTime need no time, and for them the default empty variant goes
        // along.
        McOSIVariant result =
            mVM->CallWithReturn(method, mSpline.Duplicate(), McOSIVariant::Integer(spline), time);
        EXPECT_EQ(result.type, kOSIFloat) << method;
        return result.AsFloat();
    }
    float At(const char* method, MtLong spline, float time)
    {
        return Call(method, spline, McOSIVariant::Float(time));
    }

    // Whether the call ends in a script error from the native function. Call sites are rewritten
    // to direct calls after their first success, which changes the error's text.
    bool Fails(const char* method, MtLong spline)
    {
        // Looks at the start of the text, not the whole of it, because that part stays the same
        // before and after a call site is rewritten.
        return IsNativeError(RaisedBy([&] {
            mVM->CallWithReturn(method, mSpline.Duplicate(), McOSIVariant::Integer(spline),
                                McOSIVariant::Float(0.0f));
        }));
    }
    static bool IsNativeError(const std::string& raised)
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An empty string, meaning no error, gives false.
        return raised.rfind("Script is calling ", 0) == 0;
    }

    McAutoRefPtr<McOSIVirtualMachine> mVM;
    McOSIVariant mSpline;
};

TEST_F(SplineLibraryTest, ValuesMatchAnIndependentSpline)
{
    EXPECT_EQ(mVM->CallWithReturn("GetCount", mSpline.Duplicate()).AsInteger(), 2);
    // On its first piece the natural spline through kHill is 1.5t - 0.5t^3, so at 0.5 it is 0.75 -
    // 0.0625 = 0.6875.
    EXPECT_EQ(At("Interpolate", 0, 0.5f), 0.6875f);
    EXPECT_EQ(Call("Interpolate", 0, McOSIVariant::Integer(1)), 1.0f) << "an integer time arrives as a float";

    const ReferenceSpline reference(kIrregular);
    std::vector<float> knotDerivatives;
    for (const MtSplinePoint& point : kIrregular) {
        EXPECT_EQ(At("Interpolate", 1, point.mTime), point.mValue);
        knotDerivatives.push_back(At("GetFirstDerivative", 1, point.mTime));
        EXPECT_NEAR(knotDerivatives.back(), reference.Derivative(point.mTime), 0.02) << point.mTime;
    }
    for (std::size_t i = 0; i + 1 < kIrregular.size(); ++i) {
        // The library's derivative runs in a straight line between knots and is not the exact
        // slope of the cubic. On kHill the exact slope at 0.5 is 1.125, while the mean of the knot
        // slopes 1.5 and 0 is 0.75. That is why the reference is compared at the knots alone, and
        // the middles against the mean of their neighbours.
        const float middle = 0.5f * (kIrregular[i].mTime + kIrregular[i + 1].mTime);
        EXPECT_FLOAT_EQ(At("GetFirstDerivative", 1, middle),
                        0.5f * (knotDerivatives[i] + knotDerivatives[i + 1]));
    }
    // Beyond both ends the end pieces are extended.
    for (float t = -3.0f; t <= 5.0f; t += 0.25f) {
        // Quarter steps are exact in a float, so the loop does reach 5.0. The samples go one unit
        // past each end of kIrregular, and the tolerance grows with the value because the extended
        // pieces can become large.
        const double expected = reference.Value(t);
        EXPECT_NEAR(At("Interpolate", 1, t), expected, 1e-4 * (1 + std::fabs(expected))) << t;
    }
    // The slope keeps changing after the last knot at 4.0; it is not held at its final value.
    EXPECT_NE(At("GetFirstDerivative", 1, 5.0f), knotDerivatives.back());
    EXPECT_EQ(Call("GetMinTime", 1), -2.0f);
    EXPECT_EQ(Call("GetMaxTime", 1), 4.0f);
    EXPECT_EQ(Call("GetMaxTime", 0), 2.0f);

    // Here the script loads a table of its own and keeps it in a local, instead of using the
    // fixture's object.
    McOSIVariant value = mVM->CallWithReturn("ValueAt", CreateVariant("Root/splines.slb"),
                                             McOSIVariant::Integer(1), McOSIVariant::Float(0.0f));
    EXPECT_NEAR(value.AsFloat(), reference.Value(0.0), 1e-4);
}

TEST_F(SplineLibraryTest, SplineNumbersAreBytesAndMustNameACurve)
{
    // The low byte picks the curve: 257 is 0x101 and means spline 1, and 256 means spline 0.
    EXPECT_EQ(At("Interpolate", 257, 0.3f), At("Interpolate", 1, 0.3f));
    EXPECT_EQ(At("GetFirstDerivative", 256, 0.3f), At("GetFirstDerivative", 0, 0.3f));
    // With two curves loaded, 2 is the first number that names none. 255 is the largest byte, and
    // -1 has that same low byte.
    for (const char* method : {"Interpolate", "GetFirstDerivative", "GetMinTime", "GetMaxTime"})
        for (MtLong number : {2, 255, -1})
            EXPECT_TRUE(Fails(method, number)) << method << " " << number;
    // The same helper with a valid number, to show that it does not report failure for every call.
    EXPECT_FALSE(Fails("GetMinTime", 1));
}

TEST_F(SplineLibraryTest, TablesThatCannotBeLoadedAreScriptErrors)
{
    // Neither file can be used: one holds a curve with a single point, the other 256 curves, a
    // count that does not fit in a byte.
    Write("one-point.slb", MrSplineTableImage({kHill, {{0, 1}}}));
    Write("too-many.slb", MrSplineTableImage(std::vector<MtSplineCurve>(256, kHill)));
    const std::string tooLong = "Root/" + std::string(130, 'x');
    // The last case passes an empty variant, so Create gets no file name at all. SetUp has already
    // made one successful call through this call site, so the test checks for the common prefix
    // and not for exact texts.
    for (const McOSIVariant& name :
         {CreateVariant("Root/missing.slb"), CreateVariant("Root/one-point.slb"),
          CreateVariant("Root/too-many.slb"), CreateVariant(tooLong.c_str()), McOSIVariant()})
        EXPECT_TRUE(IsNativeError(RaisedBy([&] { mVM->CallWithReturn("Create", name); })));
}
