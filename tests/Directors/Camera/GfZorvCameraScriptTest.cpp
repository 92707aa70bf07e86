// The script class "GcZorvCamera" called as game scripts call it, each method with the change it
// makes to the camera: placement, view, zoom and aspect, turns, the manual and watch modes and
// their moves, shakes, interpolated moves, splines and the methods that change nothing.
#include "Area/GfTweak.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfTimer.h"
#include "platform/clock/MfTimeGetTime.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfSplineTableWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Each test starts with a new camera at the origin aimed at (0, 0, -5). Calls go through the
// script layer, and the checks then read the camera's own fields, so a wrong argument order or
// conversion in the binding shows up as a wrong field.
class ZorvCameraScriptTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // The lambda reads mClock at each call, so a test moves time by assigning the member. It
        // holds this fixture's address, which is why TearDown must take the source away again.
        MrSetTimeSource([this] { return mClock; });
        // Three keys on a straight line, used for all four curves of the table, so the channels 0,
        // 2 and 3 that the spline test passes all exist.
        const MtSplineCurve line{{0, 0}, {0.5f, 1}, {1, 2}};
        Write("camera.slb", MrSplineTableImage({line, line, line, line}));
        mSpline = new McMLOSISLKCubicSpline("Root/camera.slb");
        mCamera = new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f);
    }
    void TearDown() override
    {
        mCamera = nullptr;
        mSpline = nullptr;
        // The step length is a global. Left at the 0.1 some tests set, it would carry over into
        // the next test.
        gLastDeltaTime = 0.0;
        MrSetTimeSource({});
        MfFileFixture::TearDown();
    }

    // Runs the method with the fixture's camera as its object. A script exception is reported
    // under the method's name but doesn't stop the test, and the result is still handed back for
    // the caller to check.
    McOSIVariant Call(const char* method, const std::vector<std::string>& arguments = {})
    {
        const auto [status, result] =
            RunMethod("GcZorvCamera", method, CreateVariant<GcZorvCamera>(mCamera), arguments);
        EXPECT_EQ(status.mError, _kNoException) << method;
        return result;
    }

    DWORD mClock = 10000;
    McAutoRefPtr<McMLOSISLKCubicSpline> mSpline;
    McAutoRefPtr<GcZorvCamera> mCamera;
};

// Compares within 1e-5 on each axis, because turns and normalizing leave rounding errors where the
// exact answer would be 0 or 5.
void ExpectNear(const McVector& actual, const McVector& expected)
{
    EXPECT_NEAR(actual.mX, expected.mX, 1e-5f);
    EXPECT_NEAR(actual.mY, expected.mY, 1e-5f);
    EXPECT_NEAR(actual.mZ, expected.mZ, 1e-5f);
}

void ExpectNear(const McPoint3d& actual, const McPoint3d& expected)
{
    ExpectNear(McVector(actual.mX, actual.mY, actual.mZ), McVector(expected.mX, expected.mY, expected.mZ));
}

TEST_F(ZorvCameraScriptTest, PlacementViewAndTurns)
{
    GcZorvCamera& c = *mCamera;
    // The rows run in order on one camera and build on each other: GetCamX reads the 4 that
    // SetCamPos stored. Moving or removing a row can break those after it.
    const struct {
        const char* mMethod;
        std::vector<std::string> mArguments;
        std::function<void(const McOSIVariant&)> mCheck;
    } rows[] = {
        {"SetCamPos",
         {PushFloat(4), PushFloat(5), PushFloat(6)},
         [&](auto&) {
             ExpectNear(c.mCameraPosition, {4, 5, 6});
         }},
        {"GetCamX", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 4.0f); }},
        {"GetCamZ", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 6.0f); }},
        {"SetTargPos",
         {PushFloat(4), PushFloat(5), PushFloat(1)},
         [&](auto& r) {
             EXPECT_EQ(r.type, kOSINothing);
             ExpectNear(c.mTargetPosition, {4, 5, 1});
             // The look-at vector is target minus camera: (4, 5, 1) - (4, 5, 6) = (0, 0, -5).
             ExpectNear(c.mLookAtVector, {0, 0, -5});
         }},
        {"GetTargX", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 4.0f); }},
        {"GetTargY", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 5.0f); }},
        {"GetTargZ", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 1.0f); }},
        // Turns move only the look-at vector, about the world axes by minus the angle.
        {"AddPitch",
         {PushFloat(90)},
         [&](auto&) {
             // The vector (0, 0, -5) swings to straight up and keeps its length of 5. The target
             // point stays where it was, so after a turn it no longer equals camera plus look-at
             // vector.
             ExpectNear(c.mLookAtVector, {0, 5, 0});
             ExpectNear(c.mTargetPosition, {4, 5, 1});
             EXPECT_TRUE(c.mViewDirty);
         }},
        {"SetTargPos", {PushFloat(4), PushFloat(5), PushFloat(1)}, {}},
        {"AddYaw",
         {PushFloat(90)},
         [&](auto&) {
             // The SetTargPos row before this one put the vector back to (0, 0, -5). Without it
             // the yaw would start from (0, 5, 0), which lies on the Y axis and would not move.
             ExpectNear(c.mLookAtVector, {-5, 0, 0});
             ExpectNear(c.mCameraPosition, {4, 5, 6});
         }},
        {"GetForwardZ",
         {},
         [&](auto& r) {
             // The loop starts with a heading of (3, 0, 4), whose length is 5, so the unit heading
             // has z = 4 / 5 = 0.8.
             EXPECT_FLOAT_EQ(r.AsFloat(), 0.8f);
             ExpectNear(c.mHeading, {0.6f, 0, 0.8f}); // normalized in place
         }},
        {"GetForwardY", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 0.0f) << "no pitch in the hold mode"; }},
        {"SetAspectRatio",
         {PushFloat(1.5f)},
         [&](auto&) {
             EXPECT_EQ(c.mAspect, 1.5f);
             EXPECT_TRUE(c.mProjectionDirty);
         }},
        {"GetAspectRatio", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 1.5f); }},
        {"SetZoomFactor", {PushFloat(2)}, [&](auto&) { EXPECT_EQ(c.mZoomFactor, 2.0f); }},
        {"GetZoomFactor", {}, [](auto& r) { EXPECT_EQ(r.AsFloat(), 2.0f); }},
        {"SetInvertMouse", {PushInt(257)}, [&](auto&) { EXPECT_TRUE(c.mInvertMouse); }},
        {"SetInvertMouse", {PushInt(256)}, [&](auto&) { EXPECT_FALSE(c.mInvertMouse) << "the low byte"; }},
    };
    // Deliberately not of unit length, so that the GetForwardZ row can tell a normalized heading
    // from an untouched one.
    mCamera->mHeading = {3, 0, 4};
    for (const auto& row : rows) {
        // Both flags are cleared before every row, so a flag found set was raised by that row's
        // own call.
        mCamera->mViewDirty = false;
        mCamera->mProjectionDirty = false;
        const McOSIVariant result = Call(row.mMethod, row.mArguments);
        SCOPED_TRACE(row.mMethod);
        // The second SetTargPos row has no check because it just restores the vector, and calling
        // an empty std::function would throw.
        if (row.mCheck)
            row.mCheck(result);
    }
}

TEST_F(ZorvCameraScriptTest, ManualAndWatchModesAndTheirMoves)
{
    GcZorvCamera& c = *mCamera;
    // The new camera is in the hold mode. The toggle answers 1 although it leaves the mode alone,
    // so the result by itself doesn't prove that the manual camera is on.
    EXPECT_EQ(Call("ToggleManualCamera").AsInteger(), 1);
    EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kHoldMode) << "only from the follow camera";
    EXPECT_EQ(Call("ToggleWatchCamera").AsInteger(), 0);

    c.SetCameraAIMode(GcZorvCamera::kFollowMode);
    c.mHeading = {0, 3, -4};
    EXPECT_EQ(Call("ToggleManualCamera").AsInteger(), 1);
    ASSERT_EQ(c.mCameraAIMode, GcZorvCamera::kManualMode);
    // The vertical part is dropped before normalizing: (0, 3, -4) becomes (0, 0, -4) and then (0,
    // 0, -1). Normalizing alone would give (0, 0.6, -0.8).
    ExpectNear(c.mHeading, {0, 0, -1});
    // The side vector is heading cross up: (0, 0, -1) x (0, 1, 0) = (1, 0, 0), the direction
    // MoveRight takes below.
    ExpectNear(c.mSide, {1, 0, 0});
    c.mPitch = 0.5f;
    // In the manual mode the vertical part comes from the pitch, not the heading: -tan(0.5) is
    // about -0.546, so a positive pitch looks down.
    EXPECT_NEAR(Call("GetForwardY").AsFloat(), -std::tan(0.5f), 1e-5f);
    c.mPitch = 0.0f;

    // 25 units a second over the last step of a tenth of a second.
    gLastDeltaTime = 0.1;
    // Each move covers 25 * 0.1 = 2.5 units from where the last one ended, so the eyes add up. The
    // three pairs cancel out and leave the camera at the origin for the checks that follow.
    const struct {
        const char* mMethod;
        McPoint3d mEye;
    } moves[] = {{"MoveForward", {0, 0, -2.5f}},  {"MoveRight", {2.5f, 0, -2.5f}},
                 {"MoveUp", {2.5f, 2.5f, -2.5f}}, {"MoveBackward", {2.5f, 2.5f, 0}},
                 {"MoveLeft", {0, 2.5f, 0}},      {"MoveDown", {0, 0, 0}}};
    for (const auto& move : moves) {
        c.mViewDirty = false;
        Call(move.mMethod);
        SCOPED_TRACE(move.mMethod);
        ExpectNear(c.mCameraPosition, move.mEye);
        EXPECT_TRUE(c.mViewDirty);
    }

    // From the manual mode this toggle does switch to the watch mode, and a second call leads to
    // the follow mode, not back to the manual one.
    EXPECT_EQ(Call("ToggleWatchCamera").AsInteger(), 1);
    EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kWatchMode);
    // Cleared first, so that the check below proves the return to the follow mode raises it.
    c.mResetFollow = false;
    EXPECT_EQ(Call("ToggleWatchCamera").AsInteger(), 0);
    EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kFollowMode);
    EXPECT_TRUE(c.mResetFollow);

    c.mCameraAIMode = GcZorvCamera::kWatchMode;
    Call("MoveForward");
    // The step is still 0.1, so a move that took effect would have put the camera at (0, 0, -2.5).
    ExpectNear(c.mCameraPosition, {0, 0, 0}); // the moves steer the manual camera only
    c.mCameraAIMode = GcZorvCamera::kManualMode;
    EXPECT_EQ(Call("ToggleManualCamera").AsInteger(), 0);
    EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kFollowMode);
}

TEST_F(ZorvCameraScriptTest, ShakesMovesAndSplines)
{
    GcZorvCamera& c = *mCamera;
    Call("ShakeCamera", {PushFloat(2), PushFloat(0.3f)});
    EXPECT_TRUE(c.mShaking);
    EXPECT_EQ(c.mShakeAmount, 0.3f);
    // The first argument is the duration and the second the amount. The duration is stored as an
    // end time, unlike that of Interpolate below.
    EXPECT_NEAR(c.mShakeEndTime, MrGetSeconds(true) + 2.0, 0.05);

    // A mode other than the initial hold mode, so the remembered return mode can't be right by
    // chance.
    c.SetCameraAIMode(GcZorvCamera::kWatchMode);
    Call("Interpolate",
         {PushFloat(1), PushFloat(2), PushFloat(3), PushFloat(4), PushFloat(5), PushFloat(6), PushFloat(2)});
    EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kInterpolateMode);
    EXPECT_EQ(c.mInterpolateReturnMode, GcZorvCamera::kWatchMode);
    ExpectNear(c.mCameraEndKey.point, {1, 2, 3});
    EXPECT_EQ(c.mCameraEndKey.time, 2.0) << "the duration, not an end time";
    ExpectNear(c.mTargetEndKey.point, {4, 5, 6});
    ExpectNear(c.mCameraTravel, {1, 2, 3});
    // Travel is end minus start. The target starts at (0, 0, -5), so its z travel is 6 - (-5) =
    // 11, while the eye starts at the origin and travels exactly its end point.
    ExpectNear(c.mTargetTravel, {4, 5, 11});

    // The splines: a script passes the camera and the spline table it holds.
    c.SetCameraAIMode(GcZorvCamera::kHoldMode);
    mClock = 12500;
    const auto camera = [&] { return CreateVariant<GcZorvCamera>(mCamera); };
    const auto spline = [&] { return CreateVariant<McMLOSISLKCubicSpline>(mSpline); };
    // The two objects become the script's variables 0 and 1, which GetVariableValue pushes ahead
    // of the numbers: channel, duration, forward, look-ahead. The flags count by their low byte:
    // 257 is 0x101 and gives true, 256 is 0x100 and gives false.
    auto [status, result] = RunScriptCall("GcZorvCamera", "SetCameraSpline", {camera(), spline()},
                                          {"GetVariableValue 0", "GetVariableValue 1", PushInt(2),
                                           PushFloat(2.5f), PushInt(257), PushInt(256)});
    ASSERT_EQ(status.mError, _kNoException);
    EXPECT_EQ(result.type, kOSINothing);
    EXPECT_EQ(c.mSpline, mSpline);
    EXPECT_EQ(c.mCameraChannel, 2u);
    EXPECT_EQ(c.mSplineDuration, 2.5);
    EXPECT_TRUE(c.mSplineForward);
    EXPECT_FALSE(c.mSplineLookAhead) << "256 has no low byte";
    EXPECT_EQ(c.mSplineStartTime, MrGetSeconds(false));
    EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kHoldMode) << "the mode stays";

    // This method takes a camera channel as well as a target channel, so it replaces the 2 set
    // above. Both flags are the reverse of the first call's, which shows that each is written
    // again.
    std::tie(status, result) = RunScriptCall("GcZorvCamera", "SetTargetSpline", {camera(), spline()},
                                             {"GetVariableValue 0", "GetVariableValue 1", PushInt(0),
                                              PushInt(3), PushFloat(4), PushInt(0), PushInt(1)});
    ASSERT_EQ(status.mError, _kNoException);
    EXPECT_EQ(c.mCameraChannel, 0u);
    EXPECT_EQ(c.mTargetChannel, 3u);
    EXPECT_EQ(c.mSplineDuration, 4.0);
    EXPECT_FALSE(c.mSplineForward);
    EXPECT_TRUE(c.mSplineLookAhead);
}

TEST_F(ZorvCameraScriptTest, TweakablesAndTheMethodsThatChangeNothing)
{
    EXPECT_EQ(Call("SetTweakable").type, kOSINothing);
    // The last four entries, after the two step entries of a first registration.
    ASSERT_GE(GcTweak::sData.size(), 4u);
    const GtTweakInfo* last = &GcTweak::sData[GcTweak::sData.size() - 4];
    const struct {
        const char* mName;
        const float* mValue;
    } tweaks[] = {{"Camera X", &mCamera->mCameraPosition.mX},
                  {"Camera Y", &mCamera->mCameraPosition.mY},
                  {"Camera Z", &mCamera->mCameraPosition.mZ},
                  {"Camera H", &mCamera->mTargetHeight}};
    for (const auto& tweak : tweaks) {
        EXPECT_STREQ(last->mName.c_str(), tweak.mName);
        // Addresses are compared, not values: the entry points at the camera's own field and so
        // follows it as it changes.
        EXPECT_EQ(last->mFloatValue, tweak.mValue) << tweak.mName;
        EXPECT_TRUE(last->mReadOnly) << tweak.mName;
        ++last;
    }
    // The table is static and its entries point into this camera. They must go before TearDown
    // drops the camera, or they would be left pointing at freed memory.
    for (const float* value : {&mCamera->mCameraPosition.mX, &mCamera->mCameraPosition.mY,
                               &mCamera->mCameraPosition.mZ, &mCamera->mTargetHeight})
        GcTweak::Unregister(value);

    // The manual mode with a nonzero step is the state in which the move methods do act, so the
    // lack of any change below belongs to these methods and not to the mode.
    mCamera->SetCameraAIMode(GcZorvCamera::kManualMode);
    mCamera->mHeading = {0, 0, -1};
    gLastDeltaTime = 0.1;
    const GcZorvCamera& c = *mCamera;
    for (const char* method : {"PitchUp", "PitchDown", "YawRight", "YawLeft", "SetCamBehindCharacter",
                               "SetPopbackTime", "SetUsePopback"}) {
        const McPoint3d eye = c.mCameraPosition, target = c.mTargetPosition;
        const McVector lookAt = c.mLookAtVector, heading = c.mHeading;
        const float pitch = c.mPitch;
        // SetPopbackTime and SetUsePopback take one argument. SetCamBehindCharacter begins with
        // "SetC", so it is called with none, like the pitch and yaw methods.
        const bool popArgument =
            std::string(method).starts_with("SetP") || std::string(method).starts_with("SetU");
        Call(method, popArgument ? std::vector<std::string>{PushFloat(5)} : std::vector<std::string>{});
        SCOPED_TRACE(method);
        ExpectNear(c.mCameraPosition, eye);
        ExpectNear(c.mTargetPosition, target);
        ExpectNear(c.mLookAtVector, lookAt);
        ExpectNear(c.mHeading, heading);
        EXPECT_EQ(c.mPitch, pitch);
        EXPECT_EQ(c.mCameraAIMode, GcZorvCamera::kManualMode);
    }
}

} // namespace
