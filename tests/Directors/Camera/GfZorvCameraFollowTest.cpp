// The follow camera: where it puts eye and target for a hero, how its pitch is steered, how the
// world's surfaces and water move the eye, and the rubber heading that lags behind a surfing or
// bull-running hero.
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfLittleEndian.h"
#include "overlay/Fonts/GfTextLayoutScale.h"
#include "overlay/Hud/GfHudSprite.h"
#include "platform/clock/MfTimeGetTime.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableTexture.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "tests/Directors/DirectorsTestSupport.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfTGAWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 150.0;
// A step long enough that the smoothing holds only this frame's placement.
constexpr double kLongStep = 0.2;

void ExpectNear(const McPoint3d& actual, const McPoint3d& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.mX, expected.mX, tolerance);
    EXPECT_NEAR(actual.mY, expected.mY, tolerance);
    EXPECT_NEAR(actual.mZ, expected.mZ, tolerance);
}

McAutoRefPtr<GcRuk> Character(const McPoint3d& at, const McVector& facing)
{
    McAutoRefPtr<GcRuk> character = new GcRuk;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    character->mMoveInterpreter->mPosition = at;
    character->mMoveInterpreter->mForwardVector = facing;
    return character;
}

// A square of side 2 * half around centre, in the plane of the two axes; its front faces
// along v x u.
GcPolyList* Square(const McPoint3d& centre, const McPoint3d& u, const McPoint3d& v, float half)
{
    const McPoint3d a = centre - u * half - v * half, b = centre + u * half - v * half;
    const McPoint3d c = centre + u * half + v * half, d = centre - u * half + v * half;
    auto* list = new GcPolyList;
    list->Insert(GcPoly(GcPolyNC(a, d, b, 0)));
    list->Insert(GcPoly(GcPolyNC(b, d, c, 0)));
    return list;
}

// A water surface at height y over x and z in -20..20, facing up.
std::unique_ptr<GcSurfaceOctree> Water(float y)
{
    return std::make_unique<GcSurfaceOctree>(Square({0, y, 0}, {1, 0, 0}, {0, 0, 1}, 20.0f),
                                             McPoint3d(-20, y - 1, -20), McPoint3d(20, y + 1, 20));
}

class FollowCameraTest : public McViewTestBase {
protected:
    FollowCameraTest()
    {
        MrSetTimeSource([] { return DWORD(1000); });
        GcHudDirector::Init();
        mCamera = new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
        mCamera->mFollowDistance = 7.0f;
        mCamera->mFollowHeight = 3.0f;
        mCamera->mTargetHeight = 2.5f;
        mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
        GcGame::sCamera = mCamera;
        Place({0, 0, 0}, {0, 0, 1});
    }
    ~FollowCameraTest() override
    {
        GcGame::sCamera = nullptr;
        GcGame::sRuk = nullptr;
        GcOctreeDirector::DestroyOctrees();
        GcMouseDriver::sMouseMoveX = GcMouseDriver::sMouseMoveY = 0.0f;
        GcZorvCamera::sCameraUseMouse = false;
        GrInitHudDirector(true);
        MrSetTimeSource({});
    }

    void Place(const McPoint3d& at, const McVector& facing)
    {
        mHero = Character(at, facing);
        GcGame::sRuk = mHero;
    }
    // A frame that is not the first after a reset, long enough to show its placement alone.
    void Follow(double step = kLongStep)
    {
        mCamera->mResetFollow = false;
        mCamera->Process(0.0, step, nullptr);
        mCamera->Render(nullptr);
        const McMatrix& view = *mCamera->GetViewMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                ASSERT_TRUE(std::isfinite(view[r][c])) << r << " " << c;
    }

    // Gives the hero a head bone and a neck bone at these world positions.
    void GiveHeadAndNeck(const McPoint3d& head, const McPoint3d& neck)
    {
        McAutoRefPtr<McModelHierarchy> hierarchy = new McModelHierarchy;
        hierarchy->mNumBones = GcCharacter::kNumBoneSlots;
        hierarchy->mIsLoaded = true;
        mHero->mpModel = new McDrawableModel;
        mHero->mpModel->mIsLoaded = 1;
        mHero->mpModel->SetModelHierarchy(hierarchy);
        const McIdentifier headBone{MrHashString(_McBaseString("Bip01_Head"))};
        const McIdentifier neckBone{MrHashString(_McBaseString("Bip01_Neck"))};
        mHero->mMatrixMapTable.assign(GcCharacter::kNumBoneSlots, -1);
        for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot) {
            if (GcCharacter::mBones[slot] == headBone)
                mHero->mMatrixMapTable[slot] = 0;
            if (GcCharacter::mBones[slot] == neckBone)
                mHero->mMatrixMapTable[slot] = 1;
        }
        mHero->mNumMatrices = 2;
        mHero->mMatrixList.assign(2, McFastMatrix::Identity());
        for (const auto& [i, at] : {std::pair{0, head}, std::pair{1, neck}}) {
            mHero->mMatrixList[i]._41 = at.mX;
            mHero->mMatrixList[i]._42 = at.mY;
            mHero->mMatrixList[i]._43 = at.mZ;
        }
    }
    // The hero plays the move of this forceable slot.
    void Play(MtULong slot)
    {
        const MtULong anim = MrFourCC("move");
        mHero->mMoveInterpreter->mForceableAnims[slot] = anim;
        MrStoreLE32(mMove, anim);
        mHero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mMove, 0);
    }

    McAutoRefPtr<GcZorvCamera> mCamera;
    McAutoRefPtr<GcRuk> mHero;
    MtUInt8 mMove[GcMoveListBasicEntry::kSize] = {};
};

TEST_F(FollowCameraTest, FrameAfterTheResetStandsBehindTheHeroAndLooksPastItsHead)
{
    // Follow distance 7 behind the hero, 1 + follow height 3 above it; the target a unit above
    // the point 2.5 above the hero and a unit ahead along the facing's level part.
    const struct {
        McPoint3d hero;
        McVector facing;
        McPoint3d eye;
        McPoint3d target;
    } rows[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 4, -7}, {0, 3.5f, 1}},
        {{10, 5, -3}, {1, 0, 0}, {3, 9, -3}, {11, 8.5f, -3}},
        {{1, 2, 3}, {0.6f, 0, 0.8f}, {-3.2f, 6, -2.6f}, {1.6f, 5.5f, 3.8f}},
        // A facing with a vertical part is trailed along all of it; no facing at all counts as
        // +z.
        {{0, 0, 0}, {0, 0.6f, -0.8f}, {0, -0.2f, 5.6f}, {0, 3.5f, -0.8f}},
        {{0, 0, 0}, {0, 0, 0}, {0, 4, -7}, {0, 3.5f, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        Place(row.hero, row.facing);
        mCamera->mPitch = 0.9f;
        mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
        mCamera->Process(0.0, kFrame, nullptr); // takes the reset: levels, still glides
        EXPECT_EQ(mCamera->mPitch, 0.0f) << "levelled by the reset";
        EXPECT_FALSE(mCamera->mResetFollow);
        mCamera->Process(0.0, kFrame, nullptr); // the frame after: no gliding in from before
        ExpectNear(mCamera->mCameraPosition, row.eye);
        ExpectNear(mCamera->mTargetPosition, row.target);
    }

    // Later frames glide: the hero stepping 5 along x moves the eye by a fifth of it. The
    // nearest things are then chosen around the hero, sorted from the new eye.
    static std::vector<std::pair<McPoint3d, McPoint3d>> chosen;
    chosen.clear();
    GcZorvCamera::sSelectNearest = [](const McPoint3d& around, const McPoint3d& eye) {
        chosen.push_back({around, eye});
    };
    Place({5, 0, 0}, {0, 0, 1});
    mCamera->Process(0.0, kFrame, nullptr);
    GcZorvCamera::sSelectNearest = nullptr;
    ExpectNear(mCamera->mCameraPosition, {1, 4, -7});
    ExpectNear(mCamera->mTargetPosition, {1, 3.5f, 1});
    ASSERT_EQ(chosen.size(), 1u);
    ExpectNear(chosen[0].first, {5, 0, 0});
    ExpectNear(chosen[0].second, {1, 4, -7});
}

TEST_F(FollowCameraTest, PitchRaisesTheEyeOnItsArcOrDrawsItInToLookUp)
{
    const float quarter = 0.7853982f;
    const struct {
        float pitch;
        McPoint3d eye;
        McPoint3d target;
        bool levitating = false;
    } rows[] = {
        {0.5f, {0, 7 * std::sin(0.5f) + 4, -7 * std::cos(0.5f)}, {0, 3.5f, 1}},
        // Looking up: the eye comes in along the level direction by 2/pi of the distance per
        // radian and looks one follow distance past itself along the tilted direction.
        {-quarter, {0, 4, -3.5f}, {0, 8.949747f, 1.449747f}},
        // ... never nearer than 1.
        {-1.4f, {0, 4, -1}, {0, 4 + 7 * std::sin(1.4f), -1 + 7 * std::cos(1.4f)}},
        // A levitating hero is looked at from below, on the arc.
        {-0.5f, {0, 4 - 7 * std::sin(0.5f), -7 * std::cos(0.5f)}, {0, 4, 0}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        mHero->mMotionSystem = new GcMotionSystem;
        if (row.levitating)
            mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kLevitating;
        mCamera->mPitch = row.pitch;
        Follow();
        ExpectNear(mCamera->mCameraPosition, row.eye);
        ExpectNear(mCamera->mTargetPosition, row.target);
        EXPECT_NEAR(mCamera->GetForwardY(), -std::tan(row.pitch), 1e-5f);
    }
}

TEST_F(FollowCameraTest, LookingUpDrawsTheEyeInByTwoOverPiOfTheDistancePerRadianButNoNearerThanAUnit)
{
    const struct {
        float distance, pitch, drawnIn;
    } rows[] = {
        {7.0f, -0.7853982f, 3.5f},        {7.0f, -1.0f, 2.5436618f}, {7.0f, -1.4137167f, 1.0f},
        {14.0f, -1.4137167f, 1.4000007f}, {5.0f, -1.4137167f, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        mCamera->mFollowDistance = row.distance;
        mCamera->mPitch = row.pitch;
        Follow();
        ExpectNear(mCamera->mCameraPosition, {0, 4, -row.drawnIn});
    }
}

TEST_F(FollowCameraTest, AHerosOwnFramingLooksLevelSoThatTiltingUpTurnsTheViewWithoutAJump)
{
    mCamera->NewRuk(McIdentifier(MrFourCC("fenu")));
    const auto view = [this](float pitch) {
        mCamera->mPitch = pitch;
        Follow();
        const McPoint3d d = mCamera->mTargetPosition - mCamera->mCameraPosition;
        const float length = std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
        return McPoint3d(d.mX / length, d.mY / length, d.mZ / length);
    };
    const McPoint3d level = view(0.0f);
    EXPECT_NEAR(level.mY, 0.0f, 1e-6f) << "the eye rides as high over the hero as the point it looks at";
    ExpectNear(view(-0.001f), {0, 0.001f, 1}, 1e-5f);
}

TEST_F(FollowCameraTest, FramePointRidesAboveTheHeadBoneOrOnTheNeckBoneByTheHerosState)
{
    // Facing +z at pitch 0 the target is a unit above and a unit ahead of the frame point.
    constexpr MtULong kNoMove = 0, kLift = 33, kSwim = 36, kDolphinDive = 45, kHang = 46, kPullUp = 48;
    const McPoint3d hero{2, 0, 5}, head{2.25f, 3, 5.5f}, neck{2.1f, 2.4f, 5.2f};
    const McPoint3d aboveHead{2.25f, 4.5f, 5.5f}, standing{2, 2.5f, 5};
    const struct {
        const char* what;
        MtULong slot;
        bool cliffHang;
        bool vine;
        McPoint3d frame;
    } rows[] = {
        {"standing", kNoMove, false, false, standing},
        {"lifting", kLift, false, false, standing},
        {"swimming", kSwim, false, false, aboveHead},
        {"dolphin diving counts as swimming", kDolphinDive, false, false, aboveHead},
        {"pulling up", kPullUp, false, false, aboveHead},
        {"pulling up while hanging at a cliff", kPullUp, true, false, aboveHead},
        {"hanging from a ledge", kHang, false, false, neck},
        {"hanging at a cliff", kNoMove, true, false, neck},
        {"on a vine", kNoMove, false, true, aboveHead},
    };
    McFastMatrix vine;
    for (const auto& row : rows) {
        Place(hero, {0, 0, 1});
        GiveHeadAndNeck(head, neck);
        mHero->mMotionSystem = new GcMotionSystem;
        if (row.slot != kNoMove)
            Play(row.slot);
        if (row.cliffHang)
            mHero->mMotionSystem->mMS_Flags |= GcMotionSystem::kHangingAtCliff;
        mHero->mVineHolderMatrix = row.vine ? &vine : nullptr;
        mCamera->mPitch = 0.0f;
        Follow();
        SCOPED_TRACE(row.what);
        ExpectNear(mCamera->mTargetPosition, row.frame + McPoint3d(0, 1, 1));
        if (row.vine) {
            ExpectNear(mCamera->mCameraPosition, row.frame - McPoint3d(0, 0, 4.5f));
        }
    }
    mHero->mVineHolderMatrix = nullptr;
}

TEST_F(FollowCameraTest, SwimmingEyeRisesAlongTheViewsUpAndAPullUpTakesItsHeightFromTheHead)
{
    // The frame point is 1.5 above the head at (2.25, 3, 5.5), the hero at (2, 0, 5), the
    // follow distance 7. Swimming, the eye is a unit along the view's up from the frame point
    // and 7 along the look direction past that; pulling up, it is placed around the hero as on
    // land but at the frame point's height.
    constexpr MtULong kSwim = 36, kSecondSwim = 57, kDive = 45, kPullUp = 48;
    constexpr float kQuarter = 0.7853982f;
    const struct {
        const char* what;
        MtULong slot;
        float heading;
        float pitch;
        bool levitating;
        McPoint3d eye;
        McPoint3d target;
    } rows[] = {
        {"swimming", kSwim, 0, 0.4f, false, {2.25f, 8.14699f, -0.558009f}, {2.25f, 5.5f, 6.5f}},
        {"facing +x", kSecondSwim, 90, 0.4f, false, {-3.80801f, 8.14699f, 5.5f}, {3.25f, 5.5f, 5.5f}},
        {"diving up", kDive, 0, -0.5f, false, {2.25f, 2.0216f, -1.1225f}, {2.25f, 5.37758f, 5.02057f}},
        {"pulling up", kPullUp, 0, 0.4f, false, {2, 7.22593f, -1.44743f}, {2.25f, 5.5f, 6.5f}},
        {"pulling up, looking up", kPullUp, 0, -kQuarter, false, {2, 4.5f, 1.5f}, {2, 9.44975f, 6.44975f}},
        {"levitation takes no part", kPullUp, 0, -kQuarter, true, {2, 4.5f, 1.5f}, {2, 9.44975f, 6.44975f}},
        {"drawn in no nearer than 1", kPullUp, 0, -1.4f, false, {2, 4.5f, 4}, {2, 11.3981f, 5.18977f}},
    };
    for (const auto& row : rows) {
        Place({2, 0, 5}, {0, 0, 1});
        mHero->SetOrientation(row.heading);
        GiveHeadAndNeck({2.25f, 3, 5.5f}, {2.1f, 2.4f, 5.2f});
        mHero->mMotionSystem = new GcMotionSystem;
        if (row.levitating)
            mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kLevitating;
        Play(row.slot);
        mCamera->mPitch = row.pitch;
        Follow();
        SCOPED_TRACE(row.what);
        ExpectNear(mCamera->mCameraPosition, row.eye);
        ExpectNear(mCamera->mTargetPosition, row.target);
    }
}

TEST_F(FollowCameraTest, EachCornerProbeReachesItsOwnCornerOfTheView)
{
    // The eye wants (0, 4, -7), the rays start at (0, 2.5, 0). The lower corner rays end at
    // height 2.5545863 and z -6.1320478, the upper ones at 4.7869907 and -5.8119542, each pair
    // at x +-0.96 and +-1.32, the first of a pair on the +x side; the centre ray ends at height
    // 3.7904709 and z -6.0221976. Half a ceiling at 4.5 stops only one upper ray, half a wall
    // at z -5.5 topped at 3 only one lower ray.
    const McPoint3d level{1, 0, 0}, along{0, 0, 1}, up{0, 1, 0};
    const McPoint3d underCeiling{0, 3.1022839f, -2.8106581f}, beforeWall{0, 3.1006917f, -2.8032279f};
    const struct {
        const char* what;
        McPoint3d centre;
        McPoint3d v;
        McPoint3d eye;
    } rows[] = {
        {"upper, +x", {20, 4.5f, 0}, along, underCeiling},
        {"upper, -x", {-20, 4.5f, 0}, along, underCeiling},
        {"lower, +x", {20, -17, -5.5f}, up, beforeWall},
        {"lower, -x", {-20, -17, -5.5f}, up, beforeWall},
    };
    for (const auto& row : rows) {
        GcOctreeDirector::sMain = std::make_unique<GcSurfaceOctree>(
            Square(row.centre, level, row.v, 20.0f), McPoint3d(-40, -40, -20), McPoint3d(40, 25, 20));
        Follow();
        SCOPED_TRACE(row.what);
        ExpectNear(mCamera->mCameraPosition, row.eye);
    }
}

TEST_F(FollowCameraTest, MouseOrCameraKeysSteerThePitchWithinItsLimitsUnlessLocked)
{
    // Under the mouse preset only the mouse counts, under the keyboard preset only the keys.
    // The centre key alone levels the camera, even with the pitch locked.
    const float limit = GcZorvCamera::kFollowPitchLimit;
    constexpr MtULong kUp = GcZorvCamera::kKeyUp, kDown = GcZorvCamera::kKeyDown,
                      kCentre = GcZorvCamera::kKeyCentre;
    const struct {
        bool mouse;
        float start;
        float mouseY;
        MtULong keys;
        bool invert;
        bool locked;
        float pitch;
    } rows[] = {
        {true, 0.0f, 100.0f, 0, false, false, 0.1f},
        {true, 0.0f, 100.0f, 0, true, false, -0.1f},
        {true, 1.4f, 100.0f, 0, false, false, limit},
        {true, -1.4f, -100.0f, 0, false, false, -limit},
        {true, 0.2f, 0.0f, kUp, false, false, 0.2f},
        {true, 0.5f, 0.0f, kCentre, false, false, 0.5f},
        {false, 0.2f, 0.0f, kUp, false, false, 0.16f},
        {false, 0.2f, 100.0f, kDown, false, false, 0.24f},
        {false, 0.2f, 0.0f, kUp | kDown, false, false, 0.16f},
        {false, 0.2f, 100.0f, 0, false, false, 0.2f},
        {false, 0.5f, 100.0f, kCentre, false, false, 0.0f},
        {false, 0.5f, 0.0f, kCentre | kUp, false, false, 0.46f},
        {false, 0.3f, 0.0f, kCentre, false, true, 0.0f},
        {false, 0.3f, 0.0f, kDown, false, true, 0.3f},
        {true, 0.3f, 100.0f, 0, false, true, 0.3f},
    };
    for (const auto& row : rows) {
        GcZorvCamera::sCameraUseMouse = row.mouse;
        mCamera->mPitch = row.start;
        mCamera->mKeyFlags = row.keys;
        mCamera->mInvertMouse = row.invert;
        mCamera->mPitchLocked = row.locked;
        GcMouseDriver::sMouseMoveY = row.mouseY;
        Follow();
        EXPECT_FLOAT_EQ(mCamera->mPitch, row.pitch)
            << row.mouse << " " << row.start << " " << row.mouseY << " " << row.keys;
    }

    // The reset frame levels the camera and still takes its input; the frame after takes none.
    GcZorvCamera::sCameraUseMouse = true;
    mCamera->mPitchLocked = false;
    mCamera->mInvertMouse = false;
    mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    mCamera->Process(0.0, kFrame, nullptr);
    EXPECT_FLOAT_EQ(mCamera->mPitch, 0.1f);
    mCamera->Process(0.0, kFrame, nullptr);
    EXPECT_FLOAT_EQ(mCamera->mPitch, 0.1f);
    mCamera->Process(0.0, kFrame, nullptr);
    EXPECT_FLOAT_EQ(mCamera->mPitch, 0.2f);

    // On a vine the camera is level, swimming at the surface it looks down by pi/8, whatever
    // the input or the lock.
    McFastMatrix vine;
    mCamera->mPitchLocked = true;
    mHero->mMotionSystem = new GcMotionSystem;
    mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kAtSurface;
    Follow();
    EXPECT_FLOAT_EQ(mCamera->mPitch, 0.39269909f);
    mHero->mVineHolderMatrix = &vine;
    Follow();
    EXPECT_EQ(mCamera->mPitch, 0.0f);
    mHero->mVineHolderMatrix = nullptr;
}

// The mouse hint's art in a scratch root, and a drawing context on the recording device, for one
// test.
class McMouseHintArt {
public:
    explicit McMouseHintArt(McRecordingDevice* device) : mDevice(device)
    {
        EXPECT_TRUE(mRoot.Mount("quarvine-hint"));
        std::filesystem::create_directories(mRoot / "art/Hud");
        const std::vector<MtUInt8> art = MrBuildTGA(2, 2, {~0u, ~0u, ~0u, ~0u});
        std::ofstream(mRoot / "art/Hud/MouseMov.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(art.data()), std::streamsize(art.size()));
        McGraphicsDriver::mpContext = new McDrawableContext(0);
        McDrawableContext::mD3DDevice = device;
    }
    ~McMouseHintArt()
    {
        McDrawableTexture::FlushCache();
        mDevice->SetIndices(nullptr, 0);
        mDevice->SetStreamSource(0, nullptr, 0);
        McDrawableContext::mD3DDevice = nullptr;
        McGraphicsDriver::mpContext = nullptr;
    }

private:
    McScratchRoot mRoot;
    McRecordingDevice* mDevice;
};

TEST_F(FollowCameraTest, MouseHintComesAfterTenIdleSecondsAndGoesForGoodAtTheFirstLook)
{
    const McMouseHintArt art(mDevice);
    GcZorvCamera::sCameraUseMouse = true;
    for (int i = 0; i < 39; ++i)
        Follow(0.25);
    EXPECT_EQ(mCamera->mMouseHintSprite, kNoIdentifier);
    Follow(0.25); // 10 s exactly
    const McIdentifier hint = mCamera->mMouseHintSprite;
    ASSERT_NE(hint, kNoIdentifier);
    const auto* sprite = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(hint));
    ASSERT_NE(sprite, nullptr);
    const float s = GcGame::GetResolutionWidth() / 640.0f;
    EXPECT_FLOAT_EQ(sprite->mOffsetX, 570.0f * s);
    EXPECT_FLOAT_EQ(sprite->mOffsetY + 2.0f * sprite->mHalfHeight, 265.0f * s);
    // Drawn from its art with the rest of the HUD.
    const std::uint32_t drawn = mDevice->CallCount(MeDeviceCall::kDrawIndexedPrimitive);
    GcHudDirector::sMainHudNode->Render();
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kDrawIndexedPrimitive), drawn + 1);

    GcMouseDriver::sMouseMoveX = 3.0f;
    Follow();
    EXPECT_EQ(GcHudDirector::GetElement(hint), nullptr);
    EXPECT_EQ(mCamera->mMouseHintSprite, kNoIdentifier);
    GcMouseDriver::sMouseMoveX = 0.0f;
    for (int i = 0; i < 60; ++i)
        Follow();
    EXPECT_EQ(mCamera->mMouseHintSprite, kNoIdentifier) << "never again";
}

// At every size the hint stands at the middle of the picture's right edge, inside it, as far
// from the edge as its layout puts it, at the texts' scale.
TEST_F(FollowCameraTest, TheMouseHintStandsAtTheMiddleOfTheRightEdgeOfEveryPicture)
{
    GcZorvCamera::sCameraUseMouse = true;
    for (const MtLayoutSize& size : kLayoutSizes) {
        SCOPED_TRACE(testing::Message() << size);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.mWidth, size.mHeight);
        mCamera->mShowMouseHint = true;
        mCamera->mMouseIdleTime = 0.0;
        for (int i = 0; i < 40; ++i)
            Follow(0.25);
        ASSERT_NE(mCamera->mMouseHintSprite, kNoIdentifier);
        const auto* sprite = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(mCamera->mMouseHintSprite));
        ASSERT_NE(sprite, nullptr);
        const MtLayoutRect hint = MrSpriteRect(*sprite);
        const float scale = GrTextLayoutScale(size.mWidth, size.mHeight);
        EXPECT_TRUE(MrWithin(hint, MrPictureRect(size))) << hint;
        EXPECT_NEAR(hint.mRight, size.mWidth - 20.0f * scale, kLayoutSlack) << hint;
        EXPECT_NEAR(hint.mTop + hint.mBottom, size.mHeight, kLayoutSlack) << hint;
        EXPECT_NEAR(hint.mRight - hint.mLeft, 50.0f * scale, kLayoutSlack) << hint;
        EXPECT_NEAR(hint.mBottom - hint.mTop, 50.0f * scale, kLayoutSlack) << hint;
        GcHudDirector::Remove(mCamera->mMouseHintSprite);
        mCamera->mMouseHintSprite = kNoIdentifier;
    }
}

// While an editor holds the mouse the camera sees no look input, but moving the editor's pointer
// or pressing a button with it is the mouse in use: the hint does not come then, nor later. The
// mouse held and left alone lets it come, and so does the mouse moved under the keyboard preset
// with no editor holding it. The hero does not turn.
TEST_F(FollowCameraTest, AnEditorsPointerUseCountsAsAMouseMoveForTheHint)
{
    const McMouseHintArt art(mDevice);
    const struct {
        bool mouse, held;
        float moveX, moveY;
        MtUInt16 buttons;
        bool hint;
    } cases[] = {
        {true, true, 0.0f, 0.0f, 0, true},   {true, true, 4.0f, 0.0f, 0, false},
        {true, true, 0.0f, -2.0f, 0, false}, {true, true, 0.0f, 0.0f, 1, false},
        {false, true, 4.0f, 0.0f, 0, false}, {false, true, 0.0f, 0.0f, 0, true},
        {false, false, 4.0f, 0.0f, 1, true},
    };
    for (const auto& c : cases) {
        mCamera->mShowMouseHint = true;
        mCamera->mMouseIdleTime = 0.0;
        GcZorvCamera::sCameraUseMouse = c.mouse;
        GcMouseDriver::HoldForEditor(c.held);
        for (int i = 0; i < 20; ++i)
            Follow(0.25);
        GcMouseDriver::sMouseMoveX = c.moveX;
        GcMouseDriver::sMouseMoveY = c.moveY;
        GcMouseDriver::sMouseButtons = c.buttons;
        Follow(0.25);
        GcMouseDriver::sMouseMoveX = GcMouseDriver::sMouseMoveY = 0.0f;
        GcMouseDriver::sMouseButtons = 0;
        for (int i = 0; i < 40; ++i)
            Follow(0.25);
        GcMouseDriver::HoldForEditor(false);
        const std::string which = std::to_string(c.moveX) + " " + std::to_string(c.moveY) + " " +
                                  std::to_string(c.buttons) + (c.mouse ? " mouse" : " keys") +
                                  (c.held ? " held" : "");
        EXPECT_EQ(mCamera->mMouseHintSprite != kNoIdentifier, c.hint) << which;
        EXPECT_NEAR(mHero->mMoveInterpreter->mEulerAngles.mY, 0.0f, 1e-6f) << which;
        if (mCamera->mMouseHintSprite != kNoIdentifier)
            GcHudDirector::Remove(mCamera->mMouseHintSprite);
        mCamera->mMouseHintSprite = kNoIdentifier;
    }
}

// The hero's heading in degrees.
float Heading(const GcCharacter& character)
{
    return character.mMoveInterpreter->mEulerAngles.mY * 57.29578f;
}

TEST_F(FollowCameraTest, HorizontalLookInputTurnsTheHeroOncePerFrame)
{
    // The turn is input x sensitivity (stored negated) x 0.2 degrees a frame; a cap of the max
    // rate x step holds it while set. At the end of the range the input drives towards, the
    // heading goes over to the other end and the frame's turn is lost; past it, it wraps.
    constexpr MtULong kLeft = GcZorvCamera::kKeyLeft, kRight = GcZorvCamera::kKeyRight;
    const struct {
        bool mouse;
        float mouseX;
        MtULong keys;
        float sensitivity;
        float maxRate; // 0: no cap
        double step;
        float heading;
        float turned;
    } rows[] = {
        {false, 0.0f, kRight, -0.5f, 0.0f, kFrame, 0.0f, -4.0f},
        {false, 0.0f, kLeft, -0.5f, 0.0f, kFrame, 0.0f, 4.0f},
        {false, 0.0f, kLeft | kRight, -0.5f, 0.0f, kFrame, 0.0f, -4.0f},
        {false, 0.0f, kRight, -0.5f, 0.0f, 0.5, 10.0f, 6.0f},  // the step does not enter
        {false, 25.0f, 0, -0.5f, 0.0f, kFrame, 0.0f, 0.0f},    // no mouse under the keyboard preset
        {true, 0.0f, kRight, -0.5f, 0.0f, kFrame, 0.0f, 0.0f}, // no keys under the mouse preset
        {true, 10.0f, 0, -1.0f, 0.0f, kFrame, 30.0f, 28.0f},
        {true, -7.5f, 0, -0.2f, 0.0f, kFrame, -90.0f, -89.7f},
        {true, 10.0f, 0, 0.0f, 0.0f, kFrame, 30.0f, 30.0f},
        {true, 40.0f, 0, -0.5f, 170.0f, 0.02, 0.0f, -3.4f},
        {true, -20.0f, 0, -0.5f, 170.0f, 0.02, 10.0f, 12.0f},
        {true, 40.0f, 0, -0.5f, 170.0f, 0.0, 50.0f, 50.0f},
        {true, 40.0f, 0, -0.5f, 0.0f, kFrame, -180.0f, 180.0f},
        {true, -40.0f, 0, -0.5f, 0.0f, kFrame, 180.0f, -180.0f},
        {true, 40.0f, 0, -0.5f, 170.0f, 0.0, -180.0f, 180.0f},
        {true, -100.0f, 0, -0.5f, 0.0f, kFrame, 175.0f, -175.0f},
        {true, 100.0f, 0, -0.5f, 0.0f, kFrame, -175.0f, 175.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        GcZorvCamera::sCameraUseMouse = row.mouse;
        GcMouseDriver::sMouseMoveX = row.mouseX;
        mCamera->mKeyFlags = row.keys;
        mCamera->mMouseSensitivity = row.sensitivity;
        mCamera->SetMouseTurnLimit(row.maxRate > 0.0f, row.maxRate);
        mHero->SetOrientation(row.heading);
        Follow(row.step);
        const float turned = Heading(*mHero);
        EXPECT_NEAR(turned, row.turned, 1e-3f) << row.mouseX << " " << row.keys << " " << row.heading;
        const McVector forward = mHero->mMoveInterpreter->GetForwardVector();
        const float radians = row.turned * 0.017453292f;
        EXPECT_NEAR(forward.mX, std::sin(radians), 1e-4f);
        EXPECT_NEAR(forward.mZ, std::cos(radians), 1e-4f);
    }
}

TEST_F(FollowCameraTest, HeroStatesAndTheResetFrameKeepTheFacingAndAHolderTurnsWithItsRider)
{
    GcZorvCamera::sCameraUseMouse = true;
    GcMouseDriver::sMouseMoveX = 40.0f;
    McFastMatrix vine;
    const std::function<void(GcRuk&)> keeps[] = {
        [](GcRuk& hero) {
            // A controller of its own, so that no later hero shares its input state.
            hero.mControllerID = McIdentifier(MrFourCC("tnoi"));
            hero.SetInputState(kNoInput);
        },
        [](GcRuk& hero) { hero.mMotionSystem->mMS_Flags |= GcMotionSystem::kHangingAtCliff; },
        [&vine](GcRuk& hero) { hero.mVineHolderMatrix = &vine; },
    };
    for (const auto& keep : keeps) {
        Place({0, 0, 0}, {0, 0, 1});
        mHero->mMotionSystem = new GcMotionSystem;
        mHero->SetOrientation(20.0f);
        keep(*mHero);
        Follow();
        EXPECT_NEAR(Heading(*mHero), 20.0f, 1e-3f);
    }

    // The frame after a reset places the camera without turning the hero.
    Place({0, 0, 0}, {0, 0, 1});
    mHero->SetOrientation(20.0f);
    mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    mCamera->Process(0.0, kFrame, nullptr);
    EXPECT_NEAR(Heading(*mHero), 16.0f, 1e-3f);
    mCamera->Process(0.0, kFrame, nullptr);
    EXPECT_NEAR(Heading(*mHero), 16.0f, 1e-3f);
    Follow();
    EXPECT_NEAR(Heading(*mHero), 12.0f, 1e-3f);

    // A carried hero: the holder's heading is turned, and the rider takes the same heading.
    McAutoRefPtr<GcRuk> holder = Character({0, 0, 0}, {0, 0, 1});
    holder->SetOrientation(-60.0f);
    holder->mHeldTarget = mHero;
    mHero->mHolderObj = holder;
    Follow();
    EXPECT_NEAR(Heading(*holder), -64.0f, 1e-3f);
    EXPECT_NEAR(Heading(*mHero), -64.0f, 1e-3f);
    holder->mHeldTarget = nullptr;
    mHero->mHolderObj = nullptr;
}

TEST_F(FollowCameraTest, NearestOfFiveProbesDrawsTheEyeInAndFadesTheHeroWhenClose)
{
    // The eye wants (0, 4, -7), the rays start 2.5 above the hero. At 72 degrees the corner
    // rays end 1.9421066 from the eye along the view's corners, turned back towards the hero,
    // and the eye comes to 0.5149048 of the nearest hit distance on its line from the start.
    const struct {
        float wallZ;
        McPoint3d eye;
        float opacity;
    } rows[] = {
        {-3.0f, {0, 2.8276501f, -1.5290336f}, 1.0f},
        {-6.5f, {0, 4, -7}, 1.0f},                   // beyond the probes' reach
        {-0.8f, {0, 2.5873733f, -0.4077423f}, 0.1f}, // within a unit: the hero fades
        {-3.0f, {0, 2.8276501f, -1.5290336f}, 1.0f}, // and comes back
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        for (const bool facingHero : {false, true}) {
            // Triangles met from behind count as well.
            const McPoint3d up = facingHero ? McPoint3d(0, 1, 0) : McPoint3d(0, -1, 0);
            GcOctreeDirector::sMain = std::make_unique<GcSurfaceOctree>(
                Square({0, 5, row.wallZ}, {1, 0, 0}, up, 20.0f), McPoint3d(-20, -15, row.wallZ - 1),
                McPoint3d(20, 25, row.wallZ + 1));
            Follow();
            ExpectNear(mCamera->mCameraPosition, row.eye);
            ExpectNear(mCamera->mTargetPosition, {0, 3.5f, 1});
            EXPECT_EQ(mHero->mTrans, row.opacity) << row.wallZ;
            if (row.opacity < 1.0f) {
                EXPECT_FALSE(mHero->mMdFade) << "a fade-in would undo it";
            }
        }
    }

    // A partly clear hero is left alone; on a vine nothing is probed or faded and the eye hangs
    // 4.5 back from the head's point.
    mHero->mTrans = 0.6f;
    Follow();
    EXPECT_EQ(mHero->mTrans, 0.6f);
    McFastMatrix vine;
    mHero->mVineHolderMatrix = &vine;
    mHero->mTrans = 0.05f;
    Follow();
    ExpectNear(mCamera->mCameraPosition, {0, 2.5f, -4.5f});
    EXPECT_EQ(mHero->mTrans, 0.05f);
    mHero->mVineHolderMatrix = nullptr;
}

TEST_F(FollowCameraTest, CornerProbesTiltAboutTheFollowedCharactersSideAxis)
{
    // The first case turned a quarter: facing +x, the wall at x = -3 draws the eye in just as
    // far. Tilted about the world's x axis instead, the upper and lower probes would splay
    // sideways and reach the wall at other distances.
    Place({0, 0, 0}, {1, 0, 0});
    mHero->SetOrientation(90.0f);
    GcOctreeDirector::sMain = std::make_unique<GcSurfaceOctree>(
        Square({-3, 5, 0}, {0, 0, 1}, {0, 1, 0}, 20.0f), McPoint3d(-4, -15, -20), McPoint3d(-2, 25, 20));
    Follow();
    ExpectNear(mCamera->mCameraPosition, {-1.5290336f, 2.8276501f, 0});
    ExpectNear(mCamera->mTargetPosition, {1, 3.5f, 0});
}

TEST_F(FollowCameraTest, EyeKeepsOutOfTheBandAboveTheWaterAndTracksBeingUnderIt)
{
    // The eye wants height 4, the head is at 2.5.
    const struct {
        float surface;
        bool wasUnder;
        bool heroUnder;
        float eyeY;
        bool under;
    } rows[] = {
        {3.5f, false, false, 2.25f, true},  // 0.5 above the surface: put 1.25 below it
        {2.75f, false, false, 4.0f, false}, // 1.25 above: left alone
        {3.5f, true, true, 2.25f, true},
        {2.6f, true, true, 4.0f, false},  // well above a surface the hero is under: out
        {5.0f, true, false, 4.0f, false}, // hero out of the water: the camera is too
        {5.0f, true, true, 3.75f, true},  // under a surface 1 above: kept 1.25 below it
        {7.0f, true, true, 4.0f, true},   // deep enough already
        {10.0f, true, true, 4.0f, true},  // the surface is out of sight above
        {5.0f, false, true, 4.0f, true},  // following the hero under
        {5.0f, false, false, 4.0f, false},
    };
    for (const auto& row : rows) {
        GcOctreeDirector::sSecondary = Water(row.surface);
        GcOctreeDirector::sMain = Water(-50.0f); // the checks need a world
        mHero->mMotionSystem = new GcMotionSystem;
        if (row.heroUnder)
            mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kHeadUnderWater;
        mCamera->mUnderWater = row.wasUnder;
        std::fill(std::begin(mCamera->mEyeHistory), std::end(mCamera->mEyeHistory), McPoint3d(9, 9, 9));
        mCamera->mResetFollow = false;
        mCamera->Process(0.0, kFrame, nullptr);
        EXPECT_EQ(mCamera->IsUnderWater(), row.under) << row.surface << " " << row.wasUnder;
        // A change of side restarts the smoothing from the new eye; otherwise one frame of it
        // joins four old ones.
        const float eyeY = row.under != row.wasUnder ? row.eyeY : (row.eyeY + 4 * 9.0f) / 5;
        EXPECT_NEAR(mCamera->mCameraPosition.mY, eyeY, 1e-4f) << row.surface << " " << row.wasUnder;
    }
}

TEST_F(FollowCameraTest, ShakeJoltsEyeAndTargetAfterTheSmoothing)
{
    mCamera->ShakeCamera(1.0f, 0.5f);
    Follow();
    for (const auto& [point, placed] : {std::pair{mCamera->mCameraPosition, McPoint3d(0, 4, -7)},
                                        std::pair{mCamera->mTargetPosition, McPoint3d(0, 3.5f, 1)}}) {
        EXPECT_FLOAT_EQ(std::fabs(point.mX - placed.mX), 0.5f);
        EXPECT_FLOAT_EQ(std::fabs(point.mY - placed.mY), 0.5f);
        EXPECT_FLOAT_EQ(std::fabs(point.mZ - placed.mZ), 0.5f);
    }
    EXPECT_TRUE(mCamera->mShaking);
    // The shaken points stay out of the smoothing.
    ExpectNear(mCamera->mEyeHistory[0], {0, 4, -7});
}

TEST_F(FollowCameraTest, RubberHeadingTurnsWithBoundedAccelerationTowardsTheWantedHeading)
{
    auto Heading = [](float h) { return McVector(std::sin(h), 0.0f, std::cos(h)); };
    const struct {
        const char* what;
        McVector from;
        float rate;
        McVector wanted;
        double dt;
        int fast;
        float newRate;
        float heading;
    } rows[] = {
        {"from rest", Heading(0), 0.0f, {1, 0, 0}, 0.1, 0, 0.5f, 0.05f},
        {"from rest, fast", Heading(0), 0.0f, {1, 0, 0}, 0.1, 3, 1.0f, 0.1f},
        {"no wanted direction is +z", Heading(0.5f), 0.0f, {0, 0, 0}, 0.1, 0, -0.5f, 0.45f},
        {"opposite, +pi", Heading(0), 0.0f, {0, 0, -1}, 0.1, 0, 0.5f, 0.05f},
        {"opposite, -pi", Heading(0), 0.0f, {-0.0f, 0, -1}, 0.1, 0, -0.5f, -0.05f},
        {"the short way round", Heading(3.0f), 0.0f, Heading(-3.0f), 0.1, 0, 0.5f, 3.05f},
        {"damped near the wanted heading", Heading(0), 0.3f, Heading(0.2f), 0.1, 0, 0.72f, 0.072f},
        {"overshooting brakes", Heading(0), 4.0f, {1, 0, 0}, 0.2, 0, 3.0f, 0.6f},
        {"no time, no turn", Heading(0), 0.4f, {1, 0, 0}, 0.0, 0, 0.4f, 0.0f},
        {"a vertical part is dropped", {0, 0.6f, 0.8f}, 0.0f, {0, 0.6f, 0.8f}, 0.1, 0, -0.25f, -0.025f},
    };
    for (const auto& row : rows) {
        mCamera->mRubberDirection = row.from;
        mCamera->mRubberTurnRate = row.rate;
        const McVector wanted = row.wanted;
        const McVector result = mCamera->ProcessRubberCamera(wanted, row.dt, row.fast);
        EXPECT_NEAR(mCamera->mRubberTurnRate, row.newRate, 1e-5f) << row.what;
        const McVector expected = Heading(row.heading);
        ExpectNear({result.mX, result.mY, result.mZ}, {expected.mX, expected.mY, expected.mZ}, 1e-5f);
        ExpectNear({mCamera->mRubberDirection.mX, mCamera->mRubberDirection.mY, mCamera->mRubberDirection.mZ},
                   {expected.mX, expected.mY, expected.mZ}, 1e-5f);
    }
}

TEST_F(FollowCameraTest, SurfingAndBullRunsAreTrailedByTheRubberHeading)
{
    // One frame of 0.2 s from a fresh rubber heading along the facing +z.
    const struct {
        const char* what;
        bool surfing;
        McVector velocity;
        bool bullRun;
        float heading;
    } rows[] = {
        {"walking: the facing itself", false, {20, 0, 0}, false, 0.0f},
        {"surfing fast: towards the travel", true, {20, 0, 0}, false, 0.2f},
        {"surfing slowly: towards the facing", true, {5, 0, 0}, false, -0.1f},
        {"surfing wins over the bull run", true, {20, 0, 0}, true, 0.2f},
        {"bull run: the holder's facing, fast", false, {20, 0, 0}, true, 0.4f},
    };
    for (const auto& row : rows) {
        mHero->mMotionSystem = new GcMotionSystem;
        mHero->mMotionSystem->SetVelocity(row.velocity.mX, row.velocity.mY, row.velocity.mZ);
        if (row.surfing)
            mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kSurfing;
        // The holder, at the hero's place, faces where the hero travels.
        const McAutoRefPtr<GcRuk> holder = Character({0, 0, 0}, {1, 0, 0});
        holder->mMotionSystem = new GcMotionSystem;
        holder->mMotionSystem->SetVelocity(row.velocity.mX, row.velocity.mY, row.velocity.mZ);
        if (row.bullRun)
            holder->mMotionSystem->mMS2_Flags |= GcMotionSystem::kBullRun;
        mHero->mHolderObj = row.bullRun ? holder.operator->() : nullptr;
        mCamera->mRubberDirection = {0, 0, 1};
        mCamera->mRubberTurnRate = row.surfing || row.bullRun ? 0.0f : 0.7f;
        Follow();
        const McPoint3d eye{-7 * std::sin(row.heading), 4, -7 * std::cos(row.heading)};
        ExpectNear(mCamera->mCameraPosition, eye);
        if (!row.surfing && !row.bullRun) {
            EXPECT_EQ(mCamera->mRubberTurnRate, 0.7f) << "untouched";
        }
        mHero->mHolderObj = nullptr;
    }
}

TEST_F(FollowCameraTest, BullRunAndSurfingRestartTheRubberHeadingFromTheFacing)
{
    mHero->mMoveInterpreter->mForwardVector = {0, 0.6f, 0.8f};
    mHero->mMotionSystem = new GcMotionSystem;
    mCamera->mRubberTurnRate = 2.0f;
    mHero->SetBullRunMode(5.0f);
    EXPECT_EQ(mCamera->mRubberTurnRate, 0.0f);
    ExpectNear({mCamera->mRubberDirection.mX, mCamera->mRubberDirection.mY, mCamera->mRubberDirection.mZ},
               {0, 0.6f, 0.8f});
    EXPECT_TRUE(mCamera->mPitchLocked);
    EXPECT_FLOAT_EQ(mCamera->GetPitch(), 0.3f);
    mHero->SetBullRunMode(0.0f);
    EXPECT_FALSE(mCamera->mPitchLocked);
    EXPECT_FLOAT_EQ(mCamera->GetPitch(), 0.3f) << "released where it was held";

    mCamera->mRubberTurnRate = 2.0f;
    mCamera->mRubberDirection = {1, 0, 0};
    mHero->mMotionSystem->SetSurfingAbility(1.0f, 0.0f);
    EXPECT_EQ(mCamera->mRubberTurnRate, 0.0f);
    ExpectNear({mCamera->mRubberDirection.mX, mCamera->mRubberDirection.mY, mCamera->mRubberDirection.mZ},
               {0, 0.6f, 0.8f});
    EXPECT_TRUE(mCamera->mLimitTurnRate);
    EXPECT_EQ(mCamera->mMaxTurnRate, 170.0f);

    // Without a hero only the turning stops.
    GcGame::sRuk = nullptr;
    mCamera->mRubberTurnRate = 2.0f;
    mCamera->InitRubberCamera();
    EXPECT_EQ(mCamera->mRubberTurnRate, 0.0f);
    ExpectNear({mCamera->mRubberDirection.mX, mCamera->mRubberDirection.mY, mCamera->mRubberDirection.mZ},
               {0, 0.6f, 0.8f});
}

} // namespace
