// The motion system at the fixed step of 1/150 s on the small test world: set-up, the
// hand-over from the move interpreter, standing, walking against walls, steps and steep
// ground, walking off a ledge, jumping and landing, and the fall limit.
#include "Character/Motion/GfMotionSystem.h"
#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfTunedSteps.h"
#include "input/MfTriggerManager.h"
#include "render/ZorvAnimation/MfBKDAnimation.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 150.0;
constexpr MtULong kIdle = MrFourCC("idle"), kWalk = MrFourCC("walk"), kRun = MrFourCC("run_"),
                  kJump = MrFourCC("jump"), kFall = MrFourCC("fall"), kLand = MrFourCC("land"),
                  kStal = MrFourCC("stal");
constexpr float kWalkSpeed = 10.0f, kRunSpeed = 30.0f, kJumpSpeed = 10.0f;

TEST(GcMotionSystemSetup, BitsAndDefaultsOfCharactersAndObjects)
{
    struct Case {
        McIdentifier id;
        _GeActorType type;
        float timer;
        MtULong flags;
        float radius, gravity, groundOffset;
        double timerLength;
    };
    const McIdentifier creature{MrFourCC("crea")};
    const Case cases[] = {
        {creature, PHYSICS_CHARACTER, 30.0f, 0x81000138, 1.6f, 60.8f, 0.15f, 30.0},
        {McIdentifier(MrFourCC("krel")), PHYSICS_CHARACTER, 0.2f, 0x81000138, 1.6f, 60.8f, 6.0f, 0.2f},
        {creature, PHYSICS_OBJECT, 0.1f, 0x80000138, 2.0f, 9.8f, -1.0f, 30.0},
        {creature, PHYSICS_OBJECT, 0.0f, 0x80000138, 2.0f, 9.8f, -1.0f, 30.0},
        // The main character leaves the water's bounce off.
        {kCont1, PHYSICS_CHARACTER, 30.0f, 0x81000118, 1.6f, 60.8f, 0.15f, 30.0},
    };
    MoveScriptLog log;
    for (const Case& c : cases) {
        McAutoRefPtr<GcMotionSystem> motion = new GcMotionSystem(c.id, c.type);
        EXPECT_EQ(motion->mMS_Flags, 0u);
        // What a last use left: a roll's memory, a script's push, a constant-speed move.
        motion->mLastRollVector = {1, 2, 3};
        motion->mRollStuckValue = 0.4f;
        motion->pushParams = {5, 5, 5};
        motion->mConstantVelMovedChar = true;
        motion->SetupMoveable(2.0f, 0.8f, true, false, false, c.timer);
        EXPECT_EQ(motion->mMS_Flags, c.flags) << c.id.mIdentifier;
        EXPECT_EQ(motion->mRadius, c.radius);
        EXPECT_EQ(motion->mRollRadius, c.radius);
        EXPECT_EQ(motion->mLocalGravity, c.gravity);
        EXPECT_EQ(motion->mGroundOffset, c.groundOffset);
        EXPECT_EQ(motion->mTimerLength, c.timerLength);
        EXPECT_EQ(motion->pushParams.mX, 0.1f);
        EXPECT_EQ(motion->pushParams.mY, 0.1f);
        EXPECT_EQ(motion->pushParams.mZ, 1.1f);
        EXPECT_FALSE(motion->mConstantVelMovedChar);
        // A character rolls afresh; an object keeps its roll's memory.
        const bool character = c.type == PHYSICS_CHARACTER;
        EXPECT_EQ(motion->mLastRollVector.mX, character ? 0.0f : 1.0f);
        EXPECT_EQ(motion->mLastRollVector.mZ, character ? 0.0f : 3.0f);
        EXPECT_EQ(motion->mRollStuckValue, character ? -1.8f : 0.4f);
    }
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{54, 0}}));

    GcMotionSystem motion(creature, PHYSICS_OBJECT);
    motion.SetMoveableFlags(false, false, true, false);
    EXPECT_EQ(motion.mMS_Flags, 0x1u | 0x4u | 0x8u) << "slide brings rolling and falling back";
    motion.SetMoveableFlags(true, true, false, true);
    EXPECT_EQ(motion.mMS_Flags, 0x1u | 0x2u | 0x8u | 0x10u | 0x20u);
    motion.SetupStationary();
    EXPECT_EQ(motion.mMS_Flags, 0u);

    // One collision handler for the main character's events, kept over set-ups.
    GrInitEventManager(false);
    motion.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    motion.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    EXPECT_EQ(GcEventManager::sEventHandlers->size(), 1u);
    motion.CleanUp();
    motion.CleanUp();
    EXPECT_TRUE(GcEventManager::sEventHandlers->empty());
    GrInitEventManager(true);
}

TEST(GcMotionSystemSetup, ASetUpWithFallOffEndsAFallUnderWayAtRest)
{
    struct Case {
        bool fallFirst;
        bool fallAgain;
        bool stopped;
    };
    // Falling, then set up again: without the fall step the fall's speed would carry the
    // object on for good. An object sent flying without a fall keeps its speed.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    const McVector speed(0.0f, -36.8f, 2.0f);
    for (const Case& c : cases) {
        GcMotionSystem motion(McIdentifier(MrFourCC("crat")), PHYSICS_OBJECT);
        motion.SetupMoveable(40.0f, 0.8f, c.fallFirst, false, false, 30.0f);
        motion.SetVelocity(speed.mX, speed.mY, speed.mZ);
        motion.SetupMoveable(40.0f, 0.8f, c.fallAgain, false, false, 30.0f);
        const McVector expected = c.stopped ? kZeroVector : speed;
        for (const McVector& v : {motion.mVelocity, motion.GetVelocity()}) {
            EXPECT_EQ(v.mY, expected.mY) << c.fallFirst << c.fallAgain;
            EXPECT_EQ(v.mZ, expected.mZ) << c.fallFirst << c.fallAgain;
        }
    }
}

TEST(GcMotionSystemSetup, CollectsWhatTheInterpreterHandedOver)
{
    McAutoRefPtr<GcCharacterMoveInterpreter> mover = new GcCharacterMoveInterpreter(kCont1, 0);
    GcMotionSystem motion;
    motion.mCharMoveInterpreter = mover;
    motion.mAnimationScalar = 1.5f;
    mover->SetMotionSystemPosition({1, 0, 2});
    EXPECT_EQ(motion.GetMoveIntKeyMovement().mZ, 3.0f);
    EXPECT_EQ(motion.GetMoveIntKeyMovement().mZ, 0.0f);

    // Under water, for any hero but 'vyra'.
    motion.mAnimationScalar = 1.0f;
    motion.mMS2_Flags |= GcMotionSystem::kHeadUnderWater;
    mover->SetMotionSystemVelocity({10, 20, 10});
    const McVector v = motion.GetMoveIntVelocity();
    EXPECT_EQ(v.mX, 10.0f * 0.175f);
    EXPECT_EQ(v.mY, 20.0f * 0.2f);
    mover->SetMotionSystemPosition({2, 0, 0});
    EXPECT_EQ(motion.GetMoveIntKeyMovement().mX, 2.0f * 0.35f);
    EXPECT_EQ(motion.GetMoveIntVelocity().mY, 0.0f) << "the impulse is one-shot";

    motion.SetMoveIntPosition({1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(mover->mPosition.mZ, 3.0f);
    EXPECT_NEAR(motion.GetMoveIntOrientation(), 90.0f, 1e-4f);
}

TEST(GcMotionSystemSetup, AdjustsVectorsAlongSurfaces)
{
    struct Case {
        McVector v, n, expected;
    };
    const Case cases[] = {
        {{0, -10, 0}, {0.8f, 0.6f, 0}, {4.8f, -6.4f, 0}}, // into a slope: along it
        {{0, -10, 0}, {0, 1, 0}, {0, 0, 0}},              // straight into the plane
        {{3, 0, 4}, {0, 1, 0}, {3, 0, 4}},                // in the plane
        {{2, 0, 0}, {0.6f, 0.8f, 0}, {1.28f, 0.96f, 0}},  // away from it: the reflected slide
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},                // no movement stays none
    };
    for (const Case& c : cases) {
        McVector v = c.v;
        GcMotionSystem::AdjustVectorForCollide(v, c.n);
        EXPECT_NEAR(v.mX, c.expected.mX, 1e-5f);
        EXPECT_NEAR(v.mY, c.expected.mY, 1e-5f);
        EXPECT_NEAR(v.mZ, c.expected.mZ, 1e-5f);
    }
}

// The player's character on the test world: a move list with idle, walk, run, jump, fall and
// land, a stall move (forceable 3), a radius of 0.8 and the ground offset 0.15.
class HeroMotion : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MtMoveListEntry idle, walk, run, jump, fall, land, stal;
        idle.mAnimID = kIdle;
        idle.mForceable = 0;
        idle.mSplits = {{kKeyJump, kJump, 0, 0, -1.0f, 0},
                        {kKeyForward | kKeyUse, kRun, 0, 0, -1.0f, 0},
                        {kKeyForward, kWalk, 0, 0, -1.0f, 0}};
        walk.mAnimID = kWalk;
        walk.mAnimFlags = GcMoveListBasicEntry::kSteerByHeading;
        walk.mHorzVelocity = kWalkSpeed;
        walk.mSplits = {{kKeyJump, kJump, 0, 0, -1.0f, 0}};
        run = walk;
        run.mAnimID = kRun;
        run.mHorzVelocity = kRunSpeed;
        jump.mAnimID = kJump;
        jump.mAnimFlags = GcMoveListBasicEntry::kSteerByHeading;
        jump.mHorzVelocity = kRunSpeed;
        jump.mVertVelocity = kJumpSpeed;
        fall.mAnimID = kFall;
        fall.mForceable = 2;
        land.mAnimID = kLand;
        land.mForceable = 9;
        land.mLinkedAnimationID = kIdle;
        stal.mAnimID = kStal;
        stal.mForceable = 3;
        Write("hero/Anims/movelist.slb", MrMoveListImage(0, {idle, walk, run, jump, fall, land, stal}, {}));
        for (MtULong anim : {kIdle, kWalk, kRun, kJump, kFall, kLand, kStal}) {
            char name[5];
            McIdentifier(anim).GetText(name);
            Write(std::string("hero/Anims/") + name + ".bkd", MrWriteBKD(MtAnimation{60, {}}));
        }
        mMover = new GcCharacterMoveInterpreter(kCont1, 0);
        mMover->GetMoveData("Root/hero/");
        mMover->CreateZirivuv("Root/hero/Anims/", kCont1);
        for (MtULong anim : {kIdle, kWalk, kRun, kJump, kFall, kLand, kStal})
            mMover->LoadAnimation(anim);
        mMover->SetFirstEntry();
        mMover->ActivateAnimation(mMover->mCurrentEntry.AnimID());
        mMover->mZirivuv->Play();
        mMotion = new GcMotionSystem(kCont1, PHYSICS_CHARACTER);
        mMotion->mCharMoveInterpreter = mMover;
        mMotion->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        mHero = new GcRuk;
        mHero->mControllerID = kCont1;
        mHero->SetInputState(kNormalInput);
        mHero->mMoveInterpreter = mMover;
        mHero->mMotionSystem = mMotion;
        GcGame::sRuk = mHero;
        // Every jump key of these frames is a press.
        GcGame::sKeyMapper = new GcKeyMapper;
        GcGame::sKeyMapper->mJumpState = kStart;
    }
    void TearDown() override
    {
        GcGame::sKeyMapper = nullptr;
        McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
        McTriggerManager::RemoveContextProvider(kDefaultContextProvider);
        GcGame::sRuk = nullptr;
        McContextManager::RemoveContextProvider(kCont1);
        MfFileFixture::TearDown();
    }

    void Place(const McPoint3d& at)
    {
        mMover->SetPosition(at, false);
        mMotion->SetObjLoc(at);
    }

    // One frame of mStep in the character's order: root motion, the choice of animation, then
    // the motion system's two passes and the write-back.
    void Frame(MtULong keys = 0)
    {
        mMover->mActiveKeyFlags |= keys;
        McFastMatrix pose;
        mMover->mZirivuv->PlayBackAnimation(&pose, 1, float(mStep));
        mMover->UpdateForwardVector();
        mMover->ProcessAnimationFlags(mStep);
        mMover->CheckForNewAnim();
        mMotion->Process(mTime, mStep);
        mMotion->PostProcess(mTime, mStep);
        mMotion->UpdateLocation();
        mTime += mStep;
    }
    McPoint3d Where() const { return mMover->mPosition; }
    MtULong Playing() const { return mMover->mCurrentEntry.AnimID().mIdentifier; }
    bool Airborne() const { return (mMotion->mMS_Flags & GcMotionSystem::kJumping) != 0; }

    MotionWorld mWorld;
    McAutoRefPtr<GcRuk> mHero;
    McAutoRefPtr<GcCharacterMoveInterpreter> mMover;
    McAutoRefPtr<GcMotionSystem> mMotion;
    double mTime = 0.0;
    double mStep = kStep;
};

TEST_F(HeroMotion, StandsStillOnTheFloor)
{
    Place({0, 0.15f, 0});
    for (int i = 0; i < 150; ++i) {
        Frame();
        ASSERT_EQ(Where().mY, 0.15f) << "frame " << i;
    }
    EXPECT_EQ(Where().mX, 0.0f);
    EXPECT_EQ(Where().mZ, 0.0f);
    EXPECT_EQ(mMotion->GetVelocity().mY, 0.0f);
    EXPECT_TRUE(mMotion->mOnGround);
    EXPECT_EQ(Playing(), kIdle);
}

TEST_F(HeroMotion, WalksUntilAWallOrSteepGroundStopsIt)
{
    const float k = float(kWalkSpeed * kStep);
    struct Case {
        const char* what;
        McPoint3d start;
        int frames;
        float stopAhead; // the probe one radius ahead reaches this z, or 0 for no stop
        float height;
    };
    const Case cases[] = {
        {"open floor", {0, 0.15f, 0}, 150, 0.0f, 0.15f},
        {"wall", {0, 0.15f, 25}, 150, MotionWorld::kWallZ, 0.15f},
        {"kerb", {15, 0.15f, -3}, 60, 0.0f, MotionWorld::kStepTop + 0.15f},
    };
    for (const Case& c : cases) {
        mMover->SwitchAnimation(kIdle, false, true);
        Place(c.start);
        // Independent: z grows by k a frame while the probe from the last position stays short
        // of the stop; the first frame is the split from idle to walk.
        float z = c.start.mZ;
        for (int i = 1; i < c.frames; ++i)
            if (c.stopAhead == 0.0f || z + 0.8f < c.stopAhead)
                z += k;
        // The hero's slanted wall probes hold it one and a half radii from a wall.
        if (c.stopAhead == MotionWorld::kWallZ)
            z = MotionWorld::kWallZ - 1.5f * 0.8f;
        for (int i = 0; i < c.frames; ++i)
            Frame(kKeyForward);
        EXPECT_EQ(Playing(), kWalk) << c.what;
        EXPECT_EQ(Where().mZ, z) << c.what;
        EXPECT_NEAR(Where().mY, c.height, 1e-6f) << c.what;
        EXPECT_EQ(Where().mX, c.start.mX) << c.what;
    }

    // The 45-degree ramp at z 10: its surface meets the ground probe (from knee height down to
    // the target) one radius ahead somewhere between heights 0.15 and 0.9.
    Place({30, 0.15f, 5});
    for (int i = 0; i < 150; ++i)
        Frame(kKeyForward);
    EXPECT_GE(Where().mZ + 0.8f, 10.15f - k);
    EXPECT_LE(Where().mZ + 0.8f, 10.9f);
    EXPECT_NEAR(Where().mY, 0.15f, 1e-6f);
}

TEST_F(HeroMotion, WalksOffTheLedgeFallsAndLands)
{
    Place({0, MotionWorld::kLedgeTop + 0.15f, -12});
    int frame = 0;
    while (!Airborne() && frame < 150) {
        Frame(kKeyForward);
        ++frame;
    }
    ASSERT_TRUE(Airborne());
    EXPECT_GT(Where().mZ, MotionWorld::kLedgeEdgeZ);
    Frame(kKeyForward);
    EXPECT_EQ(Playing(), kFall) << "the fall start forces the falling move";

    float lowest = Where().mY;
    int airFrames = 0;
    while (Airborne() && airFrames < 300) {
        Frame(kKeyForward);
        lowest = std::min(lowest, Where().mY);
        ++airFrames;
    }
    ASSERT_FALSE(Airborne());
    EXPECT_NEAR(Where().mY, 0.15f, 1e-6f) << "placed on the floor by the ground offset";
    EXPECT_EQ(mMotion->GetVelocity().mY, 0.0f);
    // Hand-worked: a drop of 5 under 60.8 takes sqrt(10 / 60.8) s, about 61 frames.
    EXPECT_NEAR(airFrames, 61, 3);
    Frame();
    EXPECT_EQ(Playing(), kLand) << "the landing move takes over the entry";
    EXPECT_GE(lowest, 0.0f) << "never below the floor";
}

TEST_F(HeroMotion, JumpsFromTheFloorAndLands)
{
    Place({0, 0.15f, 0});
    Frame();
    Frame(kKeyJump);
    EXPECT_EQ(Playing(), kJump);
    Frame();
    EXPECT_TRUE(Airborne());
    EXPECT_EQ(mMotion->GetVelocity().mY, 1.5f * kJumpSpeed);

    // Independent integration: gravity on the velocity, then the velocity on the height.
    float v = 1.5f * kJumpSpeed, y = 0.15f, peak = y;
    int frames = 0;
    do {
        v = float(v - double(60.8f) * kStep);
        y = y + float(v * kStep);
        peak = std::max(peak, y);
        Frame();
        ++frames;
        if (y - 0.15f > 0.0f) {
            ASSERT_EQ(Where().mY, y) << "frame " << frames;
        }
    } while (y - 0.15f > 0.0f && frames < 300);
    EXPECT_FALSE(Airborne());
    EXPECT_EQ(Where().mY, 0.15f);
    // Hand-worked: apex 15^2 / (2 x 60.8) = 1.85 above the start, flight 2 x 15 / 60.8 s = 74 frames.
    EXPECT_NEAR(peak - 0.15f, 1.85f, 0.1f);
    EXPECT_NEAR(frames, 74, 1);
    EXPECT_EQ(Where().mX, 0.0f);
    EXPECT_EQ(Where().mZ, 0.0f);
    Frame();
    EXPECT_EQ(Playing(), kLand);
    for (int i = 0; i < 150; ++i)
        Frame();
    EXPECT_EQ(Playing(), kIdle) << "the landing move goes on to idle";
}

TEST_F(HeroMotion, RunningJumpCarriesTheKeysSpeedAndAirSteeringKeepsIt)
{
    Place({0, 0.15f, -9});
    Frame();
    for (int i = 0; i < 40; ++i)
        Frame(kKeyForward | kKeyUse);
    EXPECT_EQ(Playing(), kRun);
    const float start = Where().mZ;
    Frame(kKeyForward | kKeyUse | kKeyJump);
    Frame(kKeyForward | kKeyUse);
    ASSERT_TRUE(Airborne());
    // The run timer has ramped up: this frame's key movement becomes the flight's speed.
    EXPECT_NEAR(mMotion->GetVelocity().mZ, kRunSpeed, 1e-3f);
    EXPECT_EQ(mMotion->GetVelocity().mY, 1.5f * kJumpSpeed);
    while (Airborne())
        Frame(kKeyForward | kKeyUse);
    EXPECT_GT(Where().mZ - start, kRunSpeed * 0.4f);
    EXPECT_EQ(Where().mY, 0.15f);
}

// The hero's path is the same at any step, from 1/10,000 s and the fixed 1/150 s up to the cap of
// 0.066 s that the real clock's step has below 15 frames a second: the one the fixed step traces, a parabola
// from half a step's gravity below the jump's speed. Its height (sampled at the frames, so
// within g dt^2 / 8 of the apex), the time in the air (landing on the first frame at or past the
// ground, so within a step of it), the distance walked and run in a second, and a walking
// jump's speed and length (within a tuned step's flight).
TEST_F(HeroMotion, TheJumpAndTheWalkAreTheSameAtAnyStep)
{
    constexpr float kGravity = 60.8f, kV0 = 1.5f * kJumpSpeed - kGravity * float(kStep) / 2.0f;
    const float apex = kV0 * kV0 / (2.0f * kGravity), flight = 2.0f * kV0 / kGravity;
    // A walking jump from the jump move's first frame: a tuned step's run on the ground at the
    // jump move's speed, then the 74 tuned steps of flight at half of it: 7.6.
    const float kWalkingJump = kRunSpeed / 150.0f + 0.5f * kRunSpeed * 74.0f / 150.0f;
    for (const double step :
         {1.0 / 10000.0, 1.0 / 1000.0, 1.0 / 300.0, 1.0 / 150.0, 1.0 / 60.0, 1.0 / 25.0, 0.066}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        mStep = step;
        const auto framesIn = [step](double seconds) { return int(std::lround(seconds / step)); };

        for (const MtULong keys : {kKeyForward, kKeyForward | kKeyUse}) {
            const float speed = keys == kKeyForward ? kWalkSpeed : kRunSpeed;
            mMover->SwitchAnimation(kIdle, false, true);
            Place({-10, 0.15f, -9});
            Frame();
            // The first frame is the split from idle.
            Frame(keys);
            const float start = Where().mZ;
            const int frames = framesIn(1.0);
            for (int i = 0; i < frames; ++i)
                Frame(keys);
            EXPECT_NEAR((Where().mZ - start) / (frames * step), speed, 0.01f * speed) << keys;
        }

        mMover->SwitchAnimation(kIdle, false, true);
        Place({0, 0.15f, 0});
        Frame();
        Frame(kKeyJump);
        // The impulse comes at the end of the next frame.
        Frame();
        ASSERT_TRUE(Airborne());
        float peak = Where().mY;
        int air = 0;
        while (Airborne() && air < framesIn(2.0)) {
            Frame();
            peak = std::max(peak, Where().mY);
            ++air;
        }
        EXPECT_NEAR(peak - 0.15f, apex, kGravity * step * step / 8.0 + 1e-3);
        EXPECT_GE(air * step, flight - 1e-3);
        EXPECT_LE(air * step, flight + step + 1e-3);
        EXPECT_NEAR(Where().mY, 0.15f, 1e-6f);
        // The landing move goes on to idle, where the next step's walk starts.
        for (int i = 0; i < framesIn(2.0) && Playing() != kIdle; ++i)
            Frame();

        // A jump from a walk flies at half the jump move's speed whatever the step: the walk keeps
        // the run timer from ramping the speed up at every step. From the jump move's first frame
        // (the key's frame walks on) it is as long: the take-off runs on the ground for a tuned
        // step, and the landing sets down where the tuned steps would.
        Place({-10, 0.15f, -9});
        for (int i = 0; i < framesIn(0.5); ++i)
            Frame(kKeyForward);
        Frame(kKeyForward | kKeyJump);
        const float takeOff = Where().mZ;
        Frame(kKeyForward);
        ASSERT_TRUE(Airborne());
        EXPECT_FALSE(mMotion->mMS_Flags & GcMotionSystem::kRunningByKeys)
            << "the take-off's 30 a second is no fast run at any step";
        EXPECT_NEAR(mMotion->GetVelocity().mZ, 0.5f * kRunSpeed, 1e-3f);
        for (int i = 0; i < framesIn(2.0) && Airborne(); ++i)
            Frame();
        // Within a tuned step's flight (0.1) and a hair, well inside 5%.
        EXPECT_NEAR(Where().mZ - takeOff, kWalkingJump, 0.11f);
        for (int i = 0; i < framesIn(2.0) && Playing() != kIdle; ++i)
            Frame();
    }
}

// A fall faster than 10 a second that moved less than 0.01 in a tuned step's time has been
// stopped, and its speed ends; at any step a fall that goes on keeps it.
TEST_F(HeroMotion, AFastFallThatBarelyMovedInATunedStepsTimeEnds)
{
    struct Case {
        double step;
        float moved;
        bool ends;
    };
    const Case cases[] = {{kTunedStep, 0.0f, true}, {kTunedStep, 0.005f, true}, {kTunedStep, 0.13f, false},
                          {1e-4, 0.002f, false},    {1e-4, 0.0001f, true},      {0.066, 0.05f, true},
                          {0.066, 1.3f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", moved " << c.moved);
        mMotion->mObjLoc = {0, 5.0f, 0}; // where the last pass left it
        mMover->SetPosition({0, 5.0f - c.moved, 0}, false);
        mMotion->mNewVelocity = {0, -20.0f, 0};
        mMotion->Process(mTime, c.step);
        EXPECT_EQ(mMotion->mVelocity.mY, c.ends ? 0.0f : -20.0f);
    }
}

// At the cap a fall from near the top of the world lands on the floor, and a run and a running
// jump at the wall stop short of it: the fall step's ground and wall rays span each long step.
// A held clock's frames have a step of no time: the hero stands where it is in mid-air, and
// flies on from there once the clock runs again.
TEST_F(HeroMotion, AStepOfNoTimeLeavesTheHeroInTheAirWhereItWas)
{
    Place({0, 0.15f, 0});
    Frame();
    Frame(kKeyJump);
    for (int i = 0; i < 20; ++i)
        Frame();
    ASSERT_TRUE(Airborne());
    const McPoint3d held = Where();
    mStep = 0.0;
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Where().mX, held.mX);
    EXPECT_EQ(Where().mY, held.mY);
    EXPECT_EQ(Where().mZ, held.mZ);
    EXPECT_TRUE(Airborne());
    mStep = kStep;
    Frame();
    EXPECT_GT(Where().mY, held.mY);
}

TEST_F(HeroMotion, AtTheStepsCapTheHeroNeitherFallsThroughTheFloorNorPassesAWall)
{
    mStep = 0.066;
    Place({0, 10.0f, 0});
    float lowest = Where().mY;
    for (int i = 0; i < 60 && (i < 2 || Airborne()); ++i) {
        Frame();
        lowest = std::min(lowest, Where().mY);
    }
    EXPECT_FALSE(Airborne());
    EXPECT_EQ(Where().mY, 0.15f);
    EXPECT_GE(lowest, 0.0f);

    for (const MtULong jump : {MtULong(0), kKeyJump}) {
        mMover->SwitchAnimation(kIdle, false, true);
        Place({0, 0.15f, 20});
        float nearest = Where().mZ;
        for (int i = 0; i < 60; ++i) {
            Frame(kKeyForward | kKeyUse | (i == 5 ? jump : 0));
            nearest = std::max(nearest, Where().mZ);
        }
        EXPECT_LT(nearest, MotionWorld::kWallZ) << (jump ? "jumping" : "running");
        EXPECT_GE(Where().mY, 0.15f);
    }
}

// Steered forward through a standing jump's flight, the hero lands as far along +x facing +x as
// along +z facing +z, at every step: the air steering's gain moves each axis alike.
TEST_F(HeroMotion, AirSteeringMovesAlongEitherAxisAlike)
{
    for (const double step : {1.0 / 150.0, 1.0 / 60.0, 1.0 / 25.0, 0.066}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        mStep = step;
        float along[2] = {};
        for (const int facingX : {0, 1}) {
            mMover->SwitchAnimation(kIdle, false, true);
            Place({0, 0.15f, -5});
            mMover->SetOrientation(facingX ? 90.0f : 0.0f);
            Frame();
            Frame(kKeyJump);
            Frame();
            ASSERT_TRUE(Airborne());
            const McPoint3d from = Where();
            for (int i = 0; i < 300 && Airborne(); ++i)
                Frame(kKeyForward);
            along[facingX] = facingX ? Where().mX - from.mX : Where().mZ - from.mZ;
            for (int i = 0; i < 300 && Playing() != kIdle; ++i)
                Frame();
        }
        EXPECT_GT(along[0], 1.0f);
        EXPECT_NEAR(along[1], along[0], 1e-3f);
    }
}

TEST_F(HeroMotion, AConstantForwardVelocityMovesAlongTheFacingUntilAWall)
{
    Place({0, 0.15f, 28.0f});
    mMover->SetOrientation(0.0f);
    mMotion->SetConstantForwardVelocity(0.5f);
    // 0.5 a pass whatever the pass's length, until the wall check holds the hero one and a
    // half radii (1.2) from the wall.
    const float expected[] = {28.5f, 28.8f, 28.8f, 28.8f};
    for (const float z : expected) {
        Frame();
        EXPECT_EQ(Where().mZ, z);
    }
    McPoint3d movement;
    ASSERT_TRUE(mMotion->GetConstantForwardMovement(&movement));
    EXPECT_NEAR(movement.mZ, float(0.5 / kStep), 1e-3f);
    mMotion->SetConstantForwardVelocity(0.000001f);
    EXPECT_FALSE(mMotion->GetConstantForwardMovement(&movement));
}

TEST_F(HeroMotion, ABullRunChargesAlongTheFacingAndAWallStopsIt)
{
    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
    GcGame::sCamera = camera;
    mMover->SetOrientation(0.0f);
    mMover->UpdateForwardVector();
    mMotion->mMS2_Flags |= GcMotionSystem::kBullRun;
    mMotion->mBullSpeed = 30.0f;
    Place({0, 0.15f, 20.0f});
    mMotion->Process(0.0, 0.1);
    EXPECT_NEAR(mMotion->mNewLoc.mZ, 23.0f, 1e-4f);
    EXPECT_NEAR(mMotion->mNewLoc.mX, 0.0f, 1e-5f);
    EXPECT_EQ(mMotion->mNewLoc.mY, 0.15f);
    EXPECT_TRUE(camera->mLimitTurnRate);
    EXPECT_EQ(camera->mMaxTurnRate, 200.0f);

    // Into the wall low down: the run ends on the hit, raised by the ground offset.
    mMotion->mBullSpeed = 15.0f;
    mMotion->mMS_Flags |= GcMotionSystem::kJumping;
    Place({0, 0.15f, 29.0f});
    mMotion->mNewLoc = {0, 0.15f, 29.0f};
    mMotion->ProcessBullRun(0.0, 0.1);
    EXPECT_NEAR(mMotion->mNewLoc.mZ, MotionWorld::kWallZ, 1e-4f);
    EXPECT_NEAR(mMotion->mNewLoc.mY, 2.15f - 2.0f * (1.0f / 1.5f) + mMotion->mGroundOffset, 1e-4f);
    EXPECT_EQ(camera->mMaxTurnRate, 40.0f) << "in the air";
    // A hit more than 1 above the moved position does not stop it.
    Place({0, 0.15f, 29.9f});
    mMotion->mNewLoc = {0, 0.15f, 29.9f};
    mMotion->mBullSpeed = 10.0f;
    mMotion->ProcessBullRun(0.0, 0.1);
    EXPECT_NEAR(mMotion->mNewLoc.mZ, 30.9f, 1e-4f);
    GcGame::sCamera = nullptr;
}

TEST_F(HeroMotion, AMoveThroughAWallIsTakenBack)
{
    Place({0, 0.15f, 28.8f});
    Frame();
    // One pass at 250 units a second would end behind the wall, where no wall probe meets it.
    mMotion->SetVelocity(0.0f, 0.0f, 250.0f);
    Frame();
    EXPECT_EQ(Where().mZ, 28.8f);
    EXPECT_EQ(mMotion->GetVelocity().mZ, 0.0f);
}

// The shove a crate on the move gives the hero it meets: five units along the facing and half a
// unit up as its next step, and three times the crate's velocity with a little lift. The step is
// longer than the radius, so a wall one unit thick (both its faces outward) past the reach of a
// radius would be crossed, and the move back out through the far face lets the world
// double-check pass it: the hero has to stay in front of the wall; on open floor it is shoved
// the whole way.
TEST_F(HeroMotion, ACrateShoveLongerThanTheRadiusStopsAtAThinWall)
{
    constexpr float kFront = 20.0f;
    std::vector<GcPolyNC> world;
    MotionWorld::Face(world, {-20, 0, -10}, {0, 0, 50}, {60, 0, 0}, MotionWorld::kFloorMaterial);
    MotionWorld::Face(world, {-20, 0, kFront}, {0, 10, 0}, {60, 0, 0}, MotionWorld::kWallMaterial);
    MotionWorld::Face(world, {-20, 0, kFront + 1}, {60, 0, 0}, {0, 10, 0}, MotionWorld::kWallMaterial);
    MotionWorld::Face(world, {-20, 10, kFront}, {0, 0, 1}, {60, 0, 0}, MotionWorld::kWallMaterial);
    GcOctreeDirector::sMain = MotionWorld::Octree(world);

    struct Case {
        const char* what;
        float start;
        bool walkUp; // to the wall first, where the slanted probes hold the hero
        float least, most;
    };
    const Case cases[] = {
        {"standing where a walk to the wall ends", kFront - 1.5f, true, 0.0f, kFront},
        {"three units before the wall", kFront - 3.0f, false, 0.0f, kFront},
        {"open floor", 0.0f, false, 5.0f, kFront},
    };
    for (const Case& c : cases) {
        mMover->SwitchAnimation(kIdle, false, true);
        mMotion->SetVelocity(0.0f, 0.0f, 0.0f);
        Place({0, 0.15f, c.start});
        for (int i = 0; i < 30; ++i)
            Frame(c.walkUp ? kKeyForward : 0);
        const float before = Where().mZ;
        mMover->SetMotionSystemPosition({0.0f, 0.5f, 5.0f});
        mMotion->AddVelocity({0.0f, 0.9f, 6.0f});
        float most = before;
        for (int i = 0; i < 150; ++i) {
            Frame();
            most = std::max(most, Where().mZ);
        }
        EXPECT_LT(most, c.most) << c.what;
        EXPECT_GE(Where().mZ - before, c.least) << c.what;
        EXPECT_NEAR(Where().mY, 0.15f, 1e-6f) << c.what << ": stands on the floor again";
    }
}

TEST_F(HeroMotion, ARaisedGroundOffsetSinksBack)
{
    Place({0, 0.15f, 0});
    Frame();
    mMotion->mGroundOffset = 0.3f;
    mMotion->mGroundTimer = mTime;
    // Hand-worked: clear passes lower it by 0.05 once more than 0.1 s has passed since the
    // raise, 16 passes later (a float game time minus a double raise time).
    const float expected[] = {0.3f, 0.25f, 0.2f, 0.15f, 0.15f};
    for (int i = 0; i < 14; ++i)
        Frame();
    for (const float offset : expected) {
        Frame();
        EXPECT_NEAR(mMotion->mGroundOffset, offset, 1e-6f);
    }
    EXPECT_EQ(mMotion->mGroundOffset, mMotion->mGroundReset);
    EXPECT_EQ(mMotion->mGroundTimer, 0.0);
    // Each drop of 0.05 leaves the actor in the air for a few passes until it stands again.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(Where().mY, 0.15f, 1e-6f);
}

TEST_F(HeroMotion, AHeroIdlingForHalfAMinuteFidgets)
{
    Place({0, 0.15f, 0});
    // Up to 30 s of idling counts; the first pass past it restarts the count (the sum of the
    // steps reaches 30 in the 4500th pass or the next).
    for (int i = 0; i < 4499; ++i)
        Frame();
    EXPECT_NEAR(mMotion->mIdleTimer, 4499 * kStep, 1e-9);
    Frame();
    Frame();
    EXPECT_LE(mMotion->mIdleTimer, kStep);
    Frame(kKeyForward);
    Frame(kKeyForward);
    EXPECT_EQ(mMotion->mIdleTimer, 0.0) << "walking is not idling";
}

TEST_F(HeroMotion, AHeroFallingWithNothingBelowDiesAfterItsHellTime)
{
    MoveScriptLog log;
    GcMotionSystem::sHellMisses = 0;
    // Outside the world's octree nothing is ever below.
    Place({100, 0, 100});
    int frames = 0;
    while (log.Events().empty() && frames < 1000) {
        Frame();
        ++frames;
    }
    // Hand-worked: 3 s of falling (450 passes of 1/150 s, summed in float), then two looks
    // that find nothing, and the third kills.
    EXPECT_NEAR(frames, 452, 2);
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{40, 0x461C4000}}));
    EXPECT_TRUE(mHero->mDied);
    Frame();
    EXPECT_EQ(log.Events().size(), 2u) << "every further look repeats the death";
    GcMotionSystem::sHellMisses = 0;
}

// Records the landing events of the player's character.
class LandingEvents : public GcEventHandler {
public:
    LandingEvents()
    {
        GrInitEventManager(false);
        GcEventManager::RegisterHandler(this, kAnimationEventType, kCont1);
    }
    ~LandingEvents() { GrInitEventManager(true); }
    bool HandleEvent(GcEvent* event) override
    {
        mSeen.push_back(static_cast<GcAnimationEvent*>(event)->mAnimationEventType);
        return true;
    }
    std::vector<MtULong> mSeen;
};

TEST_F(HeroMotion, LandingTakesOverTheEntryAndRaisesLandAndStep)
{
    Place({0, 0.15f, 0});
    LandingEvents events;
    const McBKDAnimation* played = mMover->mZirivuv->mCurrentAnimation;
    mMover->ForceAnim(9);
    Frame();
    EXPECT_EQ(Playing(), kLand);
    EXPECT_EQ(static_cast<McBKDAnimation*>(mMover->mZirivuv->mCurrentAnimation), played)
        << "the player goes on";
    EXPECT_EQ(events.mSeen, (std::vector<MtULong>{MrFourCC("land"), MrFourCC("step")}));

    GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev0"));
    mMover->ForceAnim(9);
    Frame();
    EXPECT_EQ(events.mSeen.size(), 2u) << "a landing in this level is silent";
    GcAreaDirector::sLevelID = kNoIdentifier;
}

TEST_F(HeroMotion, SeventeenStalledPassesInARowForceTheLanding)
{
    const McPoint3d at{0, 0.15f, 0};
    Place(at);
    Frame();
    const float bound = float(std::fabs(mMotion->mLocalGravity) * kStep + 1.0);
    // One post-pass of the hero playing the move, moved since the last pass and at the
    // velocity (across the move, so the pass's own step does not add to it), outside the fall
    // step (whose landing forces the same move): did it force the landing?
    double step = kStep;
    auto pass = [&](MtULong move, float moved, float speed) {
        mMover->SwitchAnimation(move, false, true);
        mMover->mSplitAnimationID = kNoAnimation;
        Place(at);
        mMotion->mNewLoc = at + McPoint3d(moved, 0.0f, 0.0f);
        mMotion->mNewVelocity = {0.0f, 0.0f, speed};
        mMotion->mMS_Flags &= ~GcMotionSystem::kFalling;
        mMotion->PostProcess(mTime, step);
        return mMover->mSplitAnimationID == McIdentifier(kLand);
    };
    // Stalled: just inside both bounds (0.77^2 = 0.593 below 0.6).
    auto stalled = [&] { return pass(kStal, 0.77f, bound - 0.01f); };
    auto sixteenThenLanding = [&](const char* what) {
        for (int i = 1; i <= 16; ++i)
            ASSERT_FALSE(stalled()) << what << ", stalled pass " << i;
        EXPECT_NEAR(mMotion->mStalledSeconds, 16 * kStep, 1e-9) << what;
        EXPECT_TRUE(stalled()) << what << ", the 17th";
        EXPECT_EQ(mMotion->mStalledSeconds, 0.0) << what << ": the count starts again";
    };
    sixteenThenLanding("from rest");
    sixteenThenLanding("once more");

    struct Case {
        const char* what;
        MtULong move;
        float moved, speed;
    };
    const Case breaks[] = {
        {"not stalling", kIdle, 0.0f, 0.0f},
        {"moved too far (0.78^2 = 0.608)", kStal, 0.78f, 0.0f},
        {"too fast", kStal, 0.0f, bound + 0.01f},
    };
    for (const Case& c : breaks) {
        for (int i = 0; i < 9; ++i)
            ASSERT_FALSE(stalled()) << c.what;
        EXPECT_FALSE(pass(c.move, c.moved, c.speed)) << c.what;
        EXPECT_EQ(mMotion->mStalledSeconds, 0.0) << c.what;
        sixteenThenLanding(c.what);
    }

    // Another actor's post-pass leaves the count alone.
    for (int i = 0; i < 5; ++i)
        stalled();
    mMotion->mObjID = McIdentifier(MrFourCC("crea"));
    EXPECT_FALSE(pass(kIdle, 0.0f, 0.0f));
    EXPECT_FALSE(stalled());
    mMotion->mObjID = kCont1;
    EXPECT_NEAR(mMotion->mStalledSeconds, 5 * kStep, 1e-9);

    // The stall is timed: at a step of 1/25 s the third pass (0.12 s) passes 16.5 steps of 1/150.
    EXPECT_FALSE(pass(kIdle, 0.0f, 0.0f));
    step = 0.04;
    EXPECT_FALSE(stalled());
    EXPECT_FALSE(stalled());
    EXPECT_TRUE(stalled());
}

TEST_F(HeroMotion, APostPassThatBarelyMovedZeroesTheRunTimerAndOnlyAnActiveOneCounts)
{
    const McPoint3d at{0, 0.15f, 0};
    Place(at);
    Frame();
    // Outside the fall step, which would end a hang.
    struct Case {
        const char* what;
        float moved; // since the last pass; the root of the step is 0.0816
        MtULong flags;
        double runTimer; // after the post-pass
        bool result;
        double step;
    };
    const Case cases[] = {
        {"still", 0.0f, 0, 0.0, true, kStep},
        {"below the root of the step", 0.08f, 0, 0.0, true, kStep},
        {"above it", 0.082f, 0, 0.1, true, kStep},
        // At another step the bound is the same speed: 0.7 and 0.8 a pass of 1/16 s.
        {"below that speed at a step of 1/16", 0.7f, 0, 0.0, true, 0.0625},
        {"above it at a step of 1/16", 0.8f, 0, 0.1, true, 0.0625},
        {"inactive", 0.0f, GcMotionSystem::kActive, 0.1, false, kStep},
        {"hanging from a ledge", 0.0f, GcMotionSystem::kHangingAtCliff, 0.1, false, kStep},
    };
    for (const Case& c : cases) {
        const MtULong flags = mMotion->mMS_Flags;
        Place(at);
        mMotion->mNewLoc = at + McPoint3d(0.0f, 0.0f, c.moved);
        mMotion->mNewVelocity = kZeroVector;
        mMotion->mRunTimer = 0.1;
        mMotion->mMS_Flags = (flags & ~GcMotionSystem::kFalling) ^ c.flags;
        EXPECT_EQ(mMotion->PostProcess(mTime, c.step), c.result) << c.what;
        mMotion->mMS_Flags = flags;
        EXPECT_EQ(mMotion->mRunTimer, c.runTimer) << c.what;
    }
}

TEST(GcMotionSystemSlide, RunsOutAndBackAndEndsOnTheStart)
{
    MoveScriptLog log;
    const McIdentifier platform{MrFourCC("plat")};
    McAutoRefPtr<GcCharacterMoveInterpreter> mover = new GcCharacterMoveInterpreter(platform, 0);
    GcMotionSystem motion(platform, PHYSICS_CHARACTER);
    motion.mCharMoveInterpreter = mover;
    motion.SetSlideTimer(0.0f, 0.0f, 0.0f, 0.0, 2, 0.0);
    EXPECT_EQ(motion.mMS_Flags, 0u) << "a slide of no time is refused";

    // Two legs of 10 units forward and 5 up in 1 s, on a switched-off system, at 0.1 s a pass:
    // the first leg ends in the first pass past 1 s (pass 11, after its step), the second snaps to
    // the start.
    motion.SetSlideTimer(0.0f, 5.0f, 10.0f, 1.0, 2, 0.0);
    const struct {
        int pass;
        float z;
        bool running;
    } rows[] = {{0, 1, true}, {10, 11, true}, {11, 12, true}, {12, 11, true}, {21, 2, true}, {22, 0, false}};
    int pass = 0;
    for (const auto& row : rows) {
        for (; pass <= row.pass; ++pass) {
            motion.Process(0.1 * pass, 0.1);
            motion.UpdateLocation();
        }
        EXPECT_NEAR(mover->mPosition.mZ, row.z, 1e-4f) << row.pass;
        EXPECT_NEAR(mover->mPosition.mY, row.z / 2.0f, 1e-4f) << row.pass;
        EXPECT_EQ((motion.mMS_Flags & GcMotionSystem::kSlideRunning) != 0, row.running) << row.pass;
    }
    EXPECT_EQ(mover->mPosition.mZ, 0.0f);
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{34, MtLong(platform.mIdentifier)}}));

    // Local coordinates follow the heading: at 90 degrees forward is +x, sideways is -z.
    mover->SetOrientation(90.0f);
    motion.mNewLoc = kZeroPoint3d;
    motion.SlideLocalCoord(0.0f, 1.0f);
    motion.SlideLocalCoord(2.0f, 0.0f);
    EXPECT_NEAR(motion.mNewLoc.mX, 1.0f, 1e-5f);
    EXPECT_NEAR(motion.mNewLoc.mZ, -2.0f, 1e-5f);
}

TEST(GcMotionSystemDoubleCheck, AnObjectTakenBackFromAWallGlancesOffOrBouncesWithItsFlag)
{
    MotionWorld world;
    MoveScriptLog log;
    const McIdentifier ball{MrFourCC("ball")};
    using MS = GcMotionSystem;
    struct Case {
        const char* what;
        McPoint3d from, to;
        McVector velocity;
        MtULong flags;
        McVector after; // bounce factor 0.5
        bool bounced;
    };
    // The far wall faces -z; the ramp faces up and -z at 45 degrees (h 0.707 for a fall).
    const Case cases[] = {
        {"glancing off the wall (h 0.196)", {0, 5, 29.9f}, {0, 5, 30.1f}, {10, 0, 2}, 0, {5, 0, -1}, true},
        {"head on, no bounce bit", {0, 5, 29.9f}, {0, 5, 30.1f}, {0, 0, 10}, 0, {0, 0, 10}, false},
        {"head on with it: 0.6 of the speed",
         {0, 5, 29.9f},
         {0, 5, 30.1f},
         {0, 0, 10},
         MS::kBounce,
         {0, 0, -3},
         true},
        {"falling on the ramp, no bounce bit", {30, 5, 12}, {30, 1, 12}, {0, -10, 0}, 0, {0, -10, 0}, false},
        // Reflected to -z at 5 x (1.6 - 0.707).
        {"falling on the ramp with it",
         {30, 5, 12},
         {30, 1, 12},
         {0, -10, 0},
         MS::kBounce,
         {0, 0, -4.4645f},
         true},
    };
    for (const Case& c : cases) {
        const McAutoRefPtr<GcMotionSystem> motion = new GcMotionSystem(ball, PHYSICS_OBJECT);
        motion->mMS_Flags = MS::kActive | c.flags;
        motion->mRollRadius = 0.1f;
        motion->mBounceFactor = 0.5f;
        motion->mObjLoc = c.from;
        motion->mNewLoc = c.to;
        motion->mNewVelocity = c.velocity;
        log.Events().clear();
        motion->PostProcess(0.0, 1e-6);
        EXPECT_EQ(motion->mNewLoc.mY, c.from.mY) << c.what;
        EXPECT_EQ(motion->mNewLoc.mZ, c.from.mZ) << c.what;
        EXPECT_NEAR(motion->mNewVelocity.mX, c.after.mX, 1e-3f) << c.what;
        EXPECT_NEAR(motion->mNewVelocity.mY, c.after.mY, 1e-3f) << c.what;
        EXPECT_NEAR(motion->mNewVelocity.mZ, c.after.mZ, 1e-3f) << c.what;
        EXPECT_EQ((motion->mMS_Flags & MS::kBounced) != 0, c.bounced) << c.what;
        using Events = std::vector<std::pair<MtLong, MtLong>>;
        const Events reported = c.bounced ? Events{{17, MtLong(ball.mIdentifier)}} : Events{};
        EXPECT_EQ(log.Events(), reported) << c.what;
    }
}

TEST(GcMotionSystemFallLimit, TheHeroDiesOthersReturnOrStop)
{
    MoveScriptLog log;
    McAutoRefPtr<GcCharacterMoveInterpreter> mover = new GcCharacterMoveInterpreter(kCont1, 0);
    GcMotionSystem hero;
    hero.mCharMoveInterpreter = mover;
    hero.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    hero.SetupStationary();
    log.Events().clear();
    hero.mDroppedToHellPos = -10.0f;
    hero.mNewLoc = {0, -10.0f, 0};
    hero.PostProcess(0.0, kStep);
    EXPECT_TRUE(log.Events().empty()) << "at the limit, not below it";
    struct DyingRuk : GcRuk {
        explicit DyingRuk(MoveScriptLog& log) : mLog(log) {}
        void RukMustDie() override
        {
            mEventsBefore = mLog.Events().size();
            GcRuk::RukMustDie();
        }
        MoveScriptLog& mLog;
        std::size_t mEventsBefore = 99;
    };
    const McAutoRefPtr<DyingRuk> ruk = new DyingRuk(log);
    GcGame::sRuk = ruk;
    hero.mNewLoc = {0, -10.001f, 0};
    hero.PostProcess(0.0, kStep);
    GcGame::sRuk = nullptr;
    // Event 40 carries the float 10000.0, seen here by its bits.
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{46, 0}, {40, 0x461C4000}}));
    EXPECT_TRUE(ruk->mDied);
    EXPECT_EQ(ruk->mEventsBefore, 0u) << "the hero dies before the events go out";

    const McIdentifier creature{MrFourCC("crea")};
    McAutoRefPtr<GcCharacterMoveInterpreter> other = new GcCharacterMoveInterpreter(creature, 0);
    GcMotionSystem returns(creature, PHYSICS_CHARACTER);
    returns.mCharMoveInterpreter = other;
    returns.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    // The first active pass takes the reset location from where the actor stands.
    other->SetPosition({1, 2, 3}, false);
    returns.Process(0.0, kStep);
    returns.PostProcess(0.0, kStep);
    other->SetPosition({0, -6000.0f, 0}, false);
    log.Events().clear();
    returns.Process(0.0, kStep);
    returns.PostProcess(0.0, kStep);
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{31, MtLong(creature.mIdentifier)}}));
    EXPECT_EQ(returns.mNewLoc.mY, 2.0f);
    EXPECT_EQ(returns.GetVelocity().mY, 0.0f);

    returns.mMS_Flags &= ~GcMotionSystem::kFallReset;
    returns.mNewLoc = {0, -6000.0f, 0};
    returns.PostProcess(0.0, kStep);
    EXPECT_EQ(returns.mMS_Flags, 0u) << "without fall reset the actor stops for good";
}

} // namespace
