/*
 * Checks three cameras by the matrices they build and by what reaches a recording device, without
 * a window or real graphics hardware. The base fixture installs the device and a current renderer
 * as globals. A test then places a camera, calls Render and compares the camera's own view matrix,
 * or the one the device recorded, with values worked out by hand or by the D3DX look-at. Setters
 * and direct field writes show up in the view matrix only at the next Render, so the order of
 * change, dirty flag and Render matters throughout. The last test also runs scripted keyboard
 * input through the driver, trigger and controller code into a camera.
 */
#include <gtest/gtest.h>

#include "Audio/Gf3DSound.h"
#include "Directors/Camera/GfLookatCamera.h"
#include "Directors/Camera/GfOrthoCamera.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfAction.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/d3d/MfD3DXMath.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/input/MfScriptedDirectInput.h"

#include <cmath>

namespace {

// Keeps the element order, so _43 of the device matrix becomes [3][2] here. Vectors are rows,
// which puts the translation in the fourth row and the view axes in the first three columns.
McMatrix FromDevice(const D3DMATRIX& m)
{
    return McMatrix(m._11, m._12, m._13, m._14, m._21, m._22, m._23, m._24, m._31, m._32, m._33, m._34, m._41,
                    m._42, m._43, m._44);
}

void ExpectMatrixNear(const McMatrix& actual, const McMatrix& expected, float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "element " << r << ", " << c;
}

// Exposes the protected pieces the tests look at.
class OpenLookat : public GcLookatCamera {
public:
    using GcLookatCamera::GcLookatCamera;
    using GcLookatCamera::mCameraFrustum;
};

// Cameras render into the current renderer of a recording device.
class CameraTest : public ::testing::Test {
protected:
    // The device must be in place before a test renders, because cameras reach it and the renderer
    // through these globals rather than through arguments.
    CameraTest()
    {
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 640;
        parameters.BackBufferHeight = 480;
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        McRendererDirector::sCurrentRenderer = new McRenderer;
    }
    ~CameraTest() override
    {
        // Both globals are cleared before the fixture gives up its own reference, so neither still
        // names the device when that reference goes.
        McRendererDirector::sCurrentRenderer = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }

    // Reads the view last sent to the device, which shows that Render passed the matrix on as well
    // as storing it in the camera.
    McMatrix DeviceView() const { return FromDevice(mDevice->State().mView); }
    McMatrix DeviceProjection() const { return FromDevice(mDevice->State().mProjection); }

    McRecordingDevice* mDevice;
};

McPoint3d Through(McPoint3d p, const McMatrix& m)
{
    return MrPointXMatrix(p, m);
}

TEST_F(CameraTest, LookatViewIsTheRightHandedLookAtScaledInDepthByTheZoom)
{
    // From the origin down -z with y up, a right-handed look-at is the identity, so any stray
    // offset or flipped axis shows at once.
    McAutoRefPtr<GcLookatCamera> camera =
        new GcLookatCamera({0, 0, 0}, {0, 0, -1500}, {0, 1, 0}, 60.0f, 1.5f, 1.0f, 100.0f);
    EXPECT_EQ(camera->Render(nullptr), McRenderer::kDone);
    ExpectMatrixNear(*camera->GetViewMatrix(), kIdentityMatrix);
    ExpectMatrixNear(DeviceView(), kIdentityMatrix);

    // A general placement matches the library's look-at; the zoom scales only the depth offset.
    const McPoint3d eye{3, 4, 5}, target{-2, 1, 0};
    camera->SetCameraPosition(eye);
    camera->SetTargetPosition(target);
    // The look-at vector is renewed by the setters themselves, target minus eye: -2 - 3 = -5. The
    // matrix waits for Render.
    EXPECT_EQ(camera->mLookAtVector.mX, -5.0f);
    ExpectMatrixNear(*camera->GetViewMatrix(), kIdentityMatrix); // not rebuilt before Render
    camera->Render(nullptr);
    D3DXMATRIX expected;
    const D3DXVECTOR3 e{3, 4, 5}, t{-2, 1, 0}, up{0, 1, 0};
    D3DXMatrixLookAtRH(&expected, &e, &t, &up);
    ExpectMatrixNear(*camera->GetViewMatrix(), FromDevice(expected));

    // The zoom is written straight to its field, which marks nothing as changed, so the dirty flag
    // is set by hand to make Render build the view again.
    camera->mZoomFactor = 2.0f;
    camera->mViewDirty = true;
    camera->Render(nullptr);
    McMatrix zoomed = FromDevice(expected);
    // Element [3][2] is the eye's offset along the view's depth axis. That axis is (5, 3, 5) /
    // 7.681, so the offset is -52 / 7.681 = -6.77 and becomes -13.54 at zoom 2; the rotation and
    // the other offsets stay.
    zoomed[3][2] *= 2.0f;
    ExpectMatrixNear(*camera->GetViewMatrix(), zoomed);
    ExpectMatrixNear(DeviceView(), zoomed);
}

TEST_F(CameraTest, DegenerateLookatAxesFallBackToZ)
{
    struct Case {
        McPoint3d eye, target, up;
        McVector u, v, n; // the view's columns 0, 1, 2
    } cases[] = {
        // Eye on the target: N = (0,0,1), U = up x N, V = (0,0,1).
        {{1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}},
        // Up along the view: U = (0,0,1).
        {{0, 0, 0}, {0, 5, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
    };
    // In the second case eye minus target gives N = (0,-1,0), and up x N is zero, so U takes the z
    // axis. V = N x U is then (-1,0,0), built from the replaced U.
    for (const Case& c : cases) {
        McAutoRefPtr<GcLookatCamera> camera =
            new GcLookatCamera(c.eye, c.target, c.up, 60.0f, 1.0f, 1.0f, 10.0f);
        camera->Render(nullptr);
        const McMatrix& m = *camera->GetViewMatrix();
        // The axes stand in the columns, so one axis is read down rows 0 to 2 of a single column.
        for (const auto& [column, axis] : {std::pair{0, c.u}, std::pair{1, c.v}, std::pair{2, c.n}}) {
            EXPECT_NEAR(m[0][column], axis.mX, 1e-6f) << column;
            EXPECT_NEAR(m[1][column], axis.mY, 1e-6f) << column;
            EXPECT_NEAR(m[2][column], axis.mZ, 1e-6f) << column;
        }
    }
}

// Every view build carries the camera-frame volume into the world once, not the last world
// volume again.
TEST_F(CameraTest, TheWorldFrustumFollowsEachViewFromTheCameraFrame)
{
    McAutoRefPtr<OpenLookat> camera =
        new OpenLookat({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f);
    // The first eye repeats the constructor's placement. The later two would reveal a volume
    // carried over from the view before, since their corners would then be moved twice.
    for (const McPoint3d eye : {McPoint3d{0, 0, 10}, McPoint3d{20, 0, 10}, McPoint3d{20, 5, -30}}) {
        camera->SetCameraPosition(eye);
        camera->Render(nullptr);
        McMatrix inverse;
        MrMatrixInvert(inverse, *camera->GetViewMatrix());
        for (MtULong i = 0; i < McBoundingFrustum::kCornerCount; ++i) {
            // The inverse of the view takes camera space to the world, so each untouched
            // camera-frame corner must land on the world volume's corner of the same index.
            const McPoint3d expected = Through(camera->mCameraFrustum.GetCorner(i), inverse);
            EXPECT_TRUE(MrNearEqual(camera->mFrustum.GetCorner(i), expected, 1e-3f)) << i;
        }
    }
    // Halfway to the target lies inside the volume, as far behind the eye outside.
    EXPECT_TRUE(camera->mFrustum.ContainsPoint({10, 2.5f, -15}));
    // The last eye is (20, 5, -30) with the target at the origin. Half the way back from the
    // target is (10, 2.5, -15), and the same step behind the eye is (30, 7.5, -45).
    EXPECT_FALSE(camera->mFrustum.ContainsPoint({30, 7.5f, -45}));
}

TEST_F(CameraTest, OrthoCameraMapsScreenPixelsFromTheTopLeftCorner)
{
    McAutoRefPtr<GcOrthoCamera> camera =
        new GcOrthoCamera({0, 0, 0}, {0, 0, -1500}, {0, 1, 0}, 0.0f, 640.0f, 0.0f, 480.0f);
    EXPECT_TRUE(camera->Process(0.0, 0.0, nullptr));
    EXPECT_EQ(camera->Render(nullptr), McRenderer::kDone);
    EXPECT_FALSE(camera->mProjectionDirty);
    const McMatrix projection = DeviceProjection();
    // View first, then projection, so that one matrix takes a pixel straight to clip space.
    McMatrix clip = DeviceView();
    clip.PostConcat(projection);
    struct Case {
        McPoint3d pixel, expected;
    } cases[] = {
        {{0, 0, 0}, {-1, 1, 1}},
        {{640, 480, 0}, {1, -1, 1}},
        {{320, 240, -7500}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MrNearEqual(Through(c.pixel, clip), c.expected, 1e-6f))
            << c.pixel.mX << ", " << c.pixel.mY << ", " << c.pixel.mZ;
    // Depth comes out as 1 + z * 2 / 15000: z = 0 gives 1 and z = -7500 gives 0, as in the cases
    // above.
    EXPECT_FLOAT_EQ(projection[2][2], 2.0f / 15000.0f);
}

class ZorvCameraTest : public CameraTest {
protected:
    void TearDown() override
    {
        // The mouse switch is static and the trigger map is global, so both are put back here or
        // they would carry over into the next test.
        GcZorvCamera::sCameraUseMouse = false;
        McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
    }

    McAutoRefPtr<GcZorvCamera> Make(McPoint3d eye = {0, 0, 6000}, McPoint3d target = {})
    {
        return new GcZorvCamera(eye, target, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 4700.0f);
    }
};

TEST_F(ZorvCameraTest, StartsHoldingWithItsHeadingAlongTheView)
{
    // The heading is target minus eye, (10, 0, 0), not normalised. Up x (-10, 0, 0) is (0, 0, 10),
    // which normalises to the side (0, 0, 1) expected below.
    McAutoRefPtr<GcZorvCamera> camera = Make({0, 0, 10}, {10, 0, 10});
    EXPECT_EQ(camera->GetCameraAIMode(), 0);
    EXPECT_EQ(camera->mReturnMode, 5);
    EXPECT_EQ(camera->mHeading.mX, 10.0f);
    // Up x (-heading), normalised.
    EXPECT_FLOAT_EQ(camera->mSide.mX, 0.0f);
    EXPECT_FLOAT_EQ(camera->mSide.mZ, 1.0f);
    EXPECT_EQ(camera->mConversationPartner, kNoIdentifier);
    EXPECT_FLOAT_EQ(camera->mTargetHeight, 10.0f);

    // A heading along up has no side: (0, 0, 1).
    camera = Make({0, 0, 0}, {0, 3, 0});
    EXPECT_EQ(camera->mSide.mZ, 1.0f);
}

TEST_F(ZorvCameraTest, NewRukFramesEachHero)
{
    struct Case {
        McIdentifier hero;
        float height, distance;
    } cases[] = {{MrFourCC("vask"), 4.02f, 7.0f},
                 {MrFourCC("orva"), 8.1f, 14.0f},
                 {MrFourCC("uvno"), 3.01f, 7.0f},
                 {MrFourCC("none"), 10.1f, 7.0f}};
    for (const Case& c : cases) {
        // A new camera for each hero, because an unknown one adds to the height already there: 10
        // at the start gives 10.1.
        McAutoRefPtr<GcZorvCamera> camera = Make();
        camera->NewRuk(c.hero);
        EXPECT_FLOAT_EQ(camera->mTargetHeight, c.height) << c.hero.mIdentifier;
        EXPECT_FLOAT_EQ(camera->mFollowHeight, c.height) << c.hero.mIdentifier;
        EXPECT_FLOAT_EQ(camera->mFollowDistance, c.distance) << c.hero.mIdentifier;
    }
    // Unknown heroes keep adding their 0.1.
    McAutoRefPtr<GcZorvCamera> camera = Make();
    camera->NewRuk(McIdentifier(MrFourCC("none")));
    camera->NewRuk(McIdentifier(MrFourCC("none")));
    EXPECT_FLOAT_EQ(camera->mTargetHeight, 10.2f);
}

TEST_F(ZorvCameraTest, ForwardYIsMinusTheTangentOfThePitchInThePitchedModes)
{
    McAutoRefPtr<GcZorvCamera> camera = Make();
    camera->SetPitch(0.5f);
    // The camera starts in mode 0, where the pitch has no say in the forward y. In modes 11 to 13
    // it is -tan(0.5) = -0.5463.
    EXPECT_EQ(camera->GetForwardY(), 0.0f);
    for (MtUInt8 mode : {11, 12, 13}) {
        camera->mCameraAIMode = mode;
        EXPECT_NEAR(camera->GetForwardY(), -0.5463025f, 1e-6f) << int(mode);
    }
}

TEST_F(ZorvCameraTest, KeyBitsFollowTheActionsAndTheKeypadOnlyWithoutTheMouse)
{
    McAutoRefPtr<GcZorvCamera> camera = Make();
    McAction up(McIdentifier(MrFourCC("ZcUp")), 3), head(McIdentifier(MrFourCC("ZcRo")), 3),
        other(McIdentifier(MrFourCC("what")), 3);
    up.mState = kStart;
    camera->KeyPressed(&up);
    EXPECT_EQ(camera->mKeyFlags, GcZorvCamera::kKeyUp);
    // An action whose name the camera does not know must leave the bits already set alone.
    other.mState = kStart;
    camera->KeyPressed(&other);
    EXPECT_EQ(camera->mKeyFlags, GcZorvCamera::kKeyUp);
    up.mState = kEnd;
    camera->KeyPressed(&up);
    EXPECT_EQ(camera->mKeyFlags, 0u);

    // With the mouse in charge the direction key is ignored, yet the head-look key still sets and
    // clears its bit.
    GcZorvCamera::sCameraUseMouse = true;
    up.mState = kStart;
    camera->KeyPressed(&up);
    EXPECT_EQ(camera->mKeyFlags, 0u);
    head.mState = kStart;
    camera->KeyPressed(&head);
    EXPECT_EQ(camera->mKeyFlags, GcZorvCamera::kKeyHeadLook);
    head.mState = kEnd;
    camera->KeyPressed(&head);
    EXPECT_EQ(camera->mKeyFlags, 0u);
}

TEST_F(ZorvCameraTest, LookAtWithoutADirectionKeepsTheLastView)
{
    McAutoRefPtr<GcZorvCamera> camera = Make({0, 0, 0}, {0, 0, -5});
    camera->Render(nullptr);
    ExpectMatrixNear(*camera->GetViewMatrix(), kIdentityMatrix);
    // The first target is the eye itself and the other two lie straight along up, so none gives a
    // usable sideways axis. Unlike the look-at camera, which falls back to z, this one leaves its
    // matrix as it was.
    for (const McPoint3d target : {McPoint3d(0, 0, 0), McPoint3d(0, 7, 0), McPoint3d(0, -3, 0)}) {
        camera->SetTargetPosition(target);
        camera->Render(nullptr);
        ExpectMatrixNear(*camera->GetViewMatrix(), kIdentityMatrix);
        // A build that kept the old view still counts as done.
        EXPECT_FALSE(camera->mViewDirty);
    }
}

TEST_F(ZorvCameraTest, ViewFollowsTheTargetOrTheHeadingWithItsPitch)
{
    // Cleared first, so that finding it set afterwards proves that Render told the sound listener
    // of the new view.
    Gc3DSound::sListenerNeedsProcessing = false;
    McAutoRefPtr<GcZorvCamera> camera = Make({0, 0, 0}, {0, 0, -5});
    camera->mCameraAIMode = GcZorvCamera::kFollowMode;
    camera->SetPitch(0.5f); // not applied while following
    EXPECT_EQ(camera->Render(nullptr), McRenderer::kDone);
    ExpectMatrixNear(*camera->GetViewMatrix(), kIdentityMatrix);
    // While following, the heading is taken again from target minus eye.
    EXPECT_EQ(camera->mHeading.mZ, -5.0f);
    EXPECT_EQ(camera->mLookAtVector.mZ, -5.0f);
    EXPECT_FALSE(camera->mViewDirty);
    EXPECT_TRUE(Gc3DSound::sListenerNeedsProcessing);

    // The manual camera looks one unit along its heading and pitches the view about its x axis.
    camera->mCameraAIMode = GcZorvCamera::kManualMode;
    camera->mHeading = McVector(0, 0, -1);
    camera->mViewDirty = true;
    camera->Render(nullptr);
    // With a pitch of 0.5, c is 0.878 and s is 0.479. The view looks along minus its third column,
    // (0, -s, -c), so a positive pitch looks down; the target stays on the level heading, at z =
    // -1.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    ExpectMatrixNear(*camera->GetViewMatrix(), McMatrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1));
    ExpectMatrixNear(DeviceView(), *camera->GetViewMatrix());
    EXPECT_FLOAT_EQ(camera->mTargetPosition.mZ, -1.0f);
    EXPECT_NEAR(camera->mLookAtVector.mY, -s, 1e-6f);
    EXPECT_NEAR(camera->mLookAtVector.mZ, -c, 1e-6f);

    // The fixed mode looks along the heading without a pitch and keeps its look-at vector.
    camera->mCameraAIMode = GcZorvCamera::kFixedMode;
    // A value no build would give, so finding it afterwards shows that the fixed mode did not
    // write the vector.
    camera->mLookAtVector = McVector(7, 7, 7);
    camera->mViewDirty = true;
    camera->Render(nullptr);
    ExpectMatrixNear(*camera->GetViewMatrix(), kIdentityMatrix);
    EXPECT_EQ(camera->mLookAtVector.mX, 7.0f);
}

// The keypad of the first controller drives the key bits, and its triggers, which call back
// into the camera, leave with it.
TEST_F(ZorvCameraTest, KeypadOfTheFirstControllerSetsTheBitsAndLeavesWithTheCamera)
{
    // Starts from an empty driver list, so the scripted keyboard is the one read.
    McInputManager::DeleteDrivers();
    McScriptedDirectInput input;
    McScriptedDevice device;
    input.Add(GUID_SysKeyboard, &device);
    auto* keyboard = new McKeyboardDriver;
    keyboard->InitDirectInput(&input, nullptr);
    McInputManager::AddDriver(keyboard);
    McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, true);
    // A trigger of the test's own in the same tree, to show that the camera takes away its own and
    // no others.
    McAutoRefPtr<McTrigger> other = new McTrigger;
    McTriggerManager::AddTrigger(other, kAllContexts, kDefaultContextProvider, false);

    McAutoRefPtr<GcZorvCamera> camera = Make();
    // This test's trigger and five from the camera.
    EXPECT_EQ(tree->mElements.size(), 6u);
    // The drivers read their devices once per new time stamp.
    MtULong now = 5000;
    // Every reading moves the clock on by 16, so each Process below sees a new time stamp and
    // reads the keys again.
    MrSetTimeSource([&now] { return now += 16; });
    GcControllerProcess process;
    constexpr int kDikPad8 = 0x48;
    // DirectInput marks a held key by the high bit of its state byte.
    device.mState[kDikPad8] = 0x80;
    process.Process(0.0, 0.0);
    EXPECT_EQ(camera->mKeyFlags, GcZorvCamera::kKeyUp);
    // The key is still held, with no new press; the bit must last until the release.
    process.Process(0.0, 0.0);
    EXPECT_EQ(camera->mKeyFlags, GcZorvCamera::kKeyUp);
    device.mState[kDikPad8] = 0;
    process.Process(0.0, 0.0);
    EXPECT_EQ(camera->mKeyFlags, 0u);

    // Drops the last reference, and the camera's destruction takes its triggers out of the tree.
    camera = nullptr;
    ASSERT_EQ(tree->mElements.size(), 1u);
    EXPECT_EQ(tree->mElements[0].first(), other);
    // Pressing the key again would call into the destroyed camera if one of its triggers had
    // stayed behind.
    device.mState[kDikPad8] = 0x80;
    process.Process(0.0, 0.0);
    // The time source refers to the local clock and the driver to the local scripted devices, so
    // both are dropped before these go out of scope.
    MrSetTimeSource({});
    McInputManager::DeleteDrivers();
}

} // namespace
