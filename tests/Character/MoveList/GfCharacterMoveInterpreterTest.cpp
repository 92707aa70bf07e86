// A character's move interpreter on a small move list: forced-move slots, splits armed by key
// flags, linked moves, and the velocity the direction keys give.
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfContextManager.h"
#include "input/MfTriggerManager.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr MtULong kIdle = MrFourCC("idle"), kWalk = MrFourCC("walk"), kJump = MrFourCC("jump"),
                  kKick = MrFourCC("kick"), kWave = MrFourCC("wave");

class CharacterMoveTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MtMoveListEntry idle;
        idle.mAnimID = kIdle;
        idle.mSplits = {{kKeyJump, kJump, 0, 0, -1.0f, 0}, {kKeyForward, kWalk, 0, 0, -1.0f, 0}};
        MtMoveListEntry walk;
        walk.mAnimID = kWalk;
        walk.mForceable = 16;
        walk.mAnimFlags = GcMoveListBasicEntry::kSteerByHeading;
        walk.mHorzVelocity = 4.0f;
        walk.mLinkedAnimationID = kIdle;
        walk.mSplits = {{kKeyAutomaticSplit, kWave, 0, 0, 0.5f, 0}};
        MtMoveListEntry jump;
        jump.mAnimID = kJump;
        jump.mForceable = 0;
        jump.mVertVelocity = 3.0f;
        jump.mSplits = {{kKeyAutomaticSplit, kWave, 0, 0, 0.0f, 0}};
        MtMoveListEntry wave;
        wave.mAnimID = kWave;
        wave.mForceable = 16;
        MtMoveListEntry kick;
        kick.mAnimID = kKick;
        kick.mForceable = 16;
        Write("chr/Anims/movelist.slb", MrMoveListImage(0, {idle, walk, jump, wave}, {kick}));
        MtAnimation second{60, {}};
        for (MtULong anim : {kIdle, kWalk, kJump, kWave, kKick}) {
            char name[5];
            McIdentifier(anim).GetText(name);
            Write(std::string("chr/Anims/") + name + ".bkd", MrWriteBKD(second));
        }

        mMover = new GcCharacterMoveInterpreter(MrFourCC("cnt2"), 0);
        mMover->GetMoveData("Root/chr/");
        mMover->CreateZirivuv("Root/chr/Anims/", mMover->mObjectID);
        for (MtULong anim : {kIdle, kWalk, kJump, kWave, kKick})
            mMover->LoadAnimation(anim);
        mMover->SetFirstEntry();
        mMover->ActivateAnimation(mMover->mCurrentEntry.AnimID());
        mMover->mZirivuv->Play();
    }

    // One frame: keys, the animation step, then the check.
    void Frame(MtULong keys, float step = 0.1f)
    {
        mMover->mActiveKeyFlags = keys;
        McFastMatrix pose;
        mMover->mZirivuv->PlayBackAnimation(&pose, 1, step);
        mMover->CheckForNewAnim();
    }
    MtULong Current() const { return mMover->mCurrentEntry.AnimID().mIdentifier; }

    McAutoRefPtr<GcCharacterMoveInterpreter> mMover;
};

TEST_F(CharacterMoveTest, ForcedMoveSlots)
{
    EXPECT_EQ(mMover->GetNumAnims(), 5);
    // The jump names slot 0 after the first move filled it; the attack comes last for slot 16.
    EXPECT_EQ(mMover->mForceableAnims[0], McIdentifier(kJump));
    EXPECT_EQ(mMover->mForceableAnims[16], McIdentifier(kKick));
    EXPECT_EQ(mMover->GetNumForceableType(0, 62), 2u);
    EXPECT_EQ(Current(), kIdle);
    EXPECT_FALSE(mMover->IsPlayingForceable(0, 62));

    mMover->ForceAnim(5);
    mMover->ForceAnim(62);
    mMover->ForceAnim(0xFFFFFFFF);
    EXPECT_EQ(mMover->mSplitAnimationID, McIdentifier(MrFourCC("NANM")));
    mMover->ForceAnim(16);
    Frame(0);
    EXPECT_EQ(Current(), kKick);
    EXPECT_TRUE(mMover->IsPlayingForceable(16, 1));
    EXPECT_TRUE(mMover->IsPlayingForceable(10, 0xFFFFFFF0));
}

// The mover as the player's: the hero is under normal input, and the key mapper tells a press
// of the jump key from its hold.
class PlayerMoveTest : public CharacterMoveTest {
protected:
    void SetUp() override
    {
        CharacterMoveTest::SetUp();
        mMover->mObjectID = kCont1;
        mHero->mControllerID = kCont1;
        mHero->SetInputState(kNormalInput);
        GcGame::sRuk = mHero;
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
        CharacterMoveTest::TearDown();
    }

    McAutoRefPtr<GcRuk> mHero = new GcRuk;
};

TEST_F(PlayerMoveTest, SplitsAndLinkedMoves)
{
    Frame(0);
    EXPECT_EQ(Current(), kIdle);
    // The first qualifying split wins: jump before walk.
    Frame(kKeyJump | kKeyForward);
    EXPECT_EQ(Current(), kJump);
    EXPECT_EQ(mMover->mOldKeyFlags, kKeyJump | kKeyForward);
    EXPECT_EQ(mMover->mActiveKeyFlags, 0u);

    // A held jump does not count as a press, whatever last frame's flags; a disabled target
    // arms nothing, even where a later split would match.
    mMover->SwitchAnimation(kIdle, false, true);
    GcGame::sKeyMapper->mJumpState = kContinuous;
    mMover->mOldKeyFlags = 0;
    Frame(kKeyJump);
    EXPECT_EQ(Current(), kIdle);
    mMover->mZirivuv->EnableAnimation(kJump, false);
    GcGame::sKeyMapper->mJumpState = kStart;
    Frame(kKeyJump | kKeyForward);
    EXPECT_EQ(Current(), kIdle);
    mMover->mZirivuv->EnableAnimation(kJump, true);

    // Only the main character searches, and only while the hero is under normal input.
    mMover->mObjectID = MrFourCC("cnt2");
    Frame(kKeyForward);
    EXPECT_EQ(Current(), kIdle);
    mMover->mObjectID = kCont1;
    mHero->SetInputState(kNoInput);
    Frame(kKeyForward);
    EXPECT_EQ(Current(), kIdle);
    mHero->SetInputState(kNormalInput);
    Frame(kKeyForward);
    EXPECT_EQ(Current(), kWalk);

    // An armed split waits for its time.
    Frame(kKeyAutomaticSplit, 0.25f);
    EXPECT_EQ(mMover->mSplitAnimationID, McIdentifier(kWave));
    EXPECT_EQ(Current(), kWalk);
    Frame(0, 0.3f);
    EXPECT_EQ(Current(), kWave);

    // Without a split the finished move goes on to its linked move, or stays.
    mMover->SwitchAnimation(kWalk, false, true);
    mMover->mSplitAnimationID = MrFourCC("NANM");
    mMover->CheckForNewAnim();
    mMover->mZirivuv->mDone = true;
    mMover->CheckForNewAnim();
    EXPECT_EQ(Current(), kIdle);
    mMover->SwitchAnimation(kJump, false, true);
    mMover->mZirivuv->mDone = true;
    mMover->CheckForNewAnim();
    EXPECT_EQ(Current(), kJump);

    // An unknown move keeps the current entry, and is always taken as made current.
    mMover->SwitchAnimation(MrFourCC("swim"), false, true);
    EXPECT_EQ(Current(), kJump);
    EXPECT_TRUE(mMover->SetCurrentAnimationID(MrFourCC("swim"), false));
    EXPECT_EQ(Current(), kJump);
}

TEST_F(PlayerMoveTest, ALandingRedirectsItsSplitAndAnEndedMoveTakesNoAutomaticSplitAtItsEnd)
{
    // Landing on the walk after a 'p028': the walk's split to the wave goes to 'p054' instead.
    mMover->mForceableAnims[9] = kWalk;
    mMover->mSplitAnimationID = kWalk;
    mMover->mLastAnimationID = MrFourCC("p028");
    Frame(kKeyAutomaticSplit, 0.05f);
    EXPECT_EQ(Current(), kWalk);
    EXPECT_EQ(mMover->mSplitAnimationID, McIdentifier(MrFourCC("p054")));
    EXPECT_EQ(mMover->mLastAnimationID, McIdentifier(kWalk));

    // The jump's automatic split at its end is armed while the jump plays, not once it is over.
    mMover->SwitchAnimation(kJump, false, true);
    mMover->mSplitAnimationID = MrFourCC("NANM");
    mMover->mZirivuv->mDone = true;
    mMover->mActiveKeyFlags = kKeyAutomaticSplit;
    mMover->CheckForNewAnim();
    EXPECT_EQ(Current(), kJump);
    mMover->SwitchAnimation(kJump, false, true);
    Frame(kKeyAutomaticSplit, 0.05f);
    EXPECT_EQ(mMover->mSplitAnimationID, McIdentifier(kWave));
}

TEST_F(CharacterMoveTest, AChosenMoveLeavesAPausedPlayerPaused)
{
    for (const bool paused : {false, true}) {
        mMover->SwitchAnimation(kWalk, false, true);
        if (paused)
            mMover->mZirivuv->Pause();
        mMover->mZirivuv->mDone = true;
        mMover->CheckForNewAnim();
        EXPECT_EQ(Current(), kIdle) << paused;
        EXPECT_EQ(mMover->mZirivuv->mCurrentAnimation, mMover->mZirivuv->mBKDAnimations.find(kIdle)->second)
            << paused;
        EXPECT_EQ(mMover->mZirivuv->IsPlaying(), !paused);
        mMover->mZirivuv->Play();
    }
}

// Making a move current hands its animation to a playing player (or to any player when told to
// restart) where the player's clock stands; a disabled animation stays off it, and one the list
// lacks still reaches it.
TEST_F(CharacterMoveTest, MakingAMoveCurrentSwitchesThePlayerWithoutTouchingItsClock)
{
    constexpr MtULong kSwim = MrFourCC("swim");
    mMover->LoadAnimation(kSwim);
    const struct {
        const char* what;
        MtULong id;
        bool restart, paused, disabled;
        MtULong entry, played;
    } cases[] = {
        {"playing", kWalk, false, false, false, kWalk, kWalk},
        {"paused", kWalk, false, true, false, kWalk, kIdle},
        {"paused, restarted", kWalk, true, true, false, kWalk, kWalk},
        {"disabled", kWalk, true, false, true, kWalk, kIdle},
        {"not in the list", kSwim, false, false, false, kIdle, kSwim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GcZorvZirivuv& player = *mMover->mZirivuv;
        mMover->SwitchAnimation(kIdle, false, true);
        McFastMatrix pose;
        player.PlayBackAnimation(&pose, 1, 0.25f);
        if (c.paused)
            player.Pause();
        player.EnableAnimation(c.id, !c.disabled);
        EXPECT_TRUE(mMover->SetCurrentAnimationID(c.id, c.restart));
        EXPECT_EQ(Current(), c.entry);
        EXPECT_EQ(player.mCurrentAnimation, player.mBKDAnimations.find(c.played)->second);
        EXPECT_EQ(player.GetTime(), 0.25f);
        EXPECT_EQ(player.IsPlaying(), !c.paused);
        player.EnableAnimation(c.id, true);
        player.Play();
    }
}

TEST_F(CharacterMoveTest, DirectionKeysHandTheMotionSystemADisplacement)
{
    mMover->SwitchAnimation(kWalk, false, true);
    const float d = 0.70710677f * 4.0f * 0.5f;
    const float half = float(0.5 * 3.14159265358979);
    struct Case {
        MtULong keys;
        float yaw;
        McPoint3d moved;
    };
    const Case cases[] = {
        {kKeyForward, 0.0f, {0, 0, 2}},
        {kKeyBack | kKeyForward, 0.0f, {0, 0, 2}},
        {kKeyLeft, 0.0f, {2, 0, 0}},
        {kKeyLeft | kKeyRight, 0.0f, {2, 0, 0}},
        {kKeyForward | kKeyRight, 0.0f, {-d, 0, d}},
        {kKeyBack | kKeyLeft, 0.0f, {d, 0, -d}},
        {kKeyForward, half, {2, 0, 0}},
        {kKeyUse, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        mMover->SetPosition({10, 0, 10}, false);
        mMover->mEulerAngles.mY = c.yaw;
        mMover->mActiveKeyFlags = c.keys;
        mMover->ProcessAnimationFlags(0.5);
        const McPoint3d moved = mMover->GetMotionSystemPosition();
        EXPECT_NEAR(moved.mX, c.moved.mX, 1e-6f) << c.keys;
        EXPECT_NEAR(moved.mZ, c.moved.mZ, 1e-6f) << c.keys;
        EXPECT_EQ(mMover->mPosition.mZ, 10.0f) << "the interpreter never moves itself";
        EXPECT_EQ(mMover->GetMotionSystemPosition().mX, 0.0f) << "a collection empties the hand-over";
    }
    // A displacement waits, adding up, until the motion system collects it.
    mMover->mActiveKeyFlags = kKeyForward;
    mMover->mEulerAngles.mY = 0.0f;
    mMover->ProcessAnimationFlags(0.25);
    mMover->mActiveKeyFlags = kKeyForward;
    mMover->ProcessAnimationFlags(0.25);
    EXPECT_EQ(mMover->GetMotionSystemPosition().mZ, 2.0f);
    mMover->mActiveKeyFlags = 0;
    mMover->ProcessAnimationFlags(0.5);
    EXPECT_EQ(mMover->GetMotionSystemPosition().mZ, 0.0f) << "the velocity needs an active direction key";

    // The stick's direction, and the vertical speed of the move.
    mMover->SetMotionData({0.6f, 0.0f, 0.8f}, 1.0f);
    mMover->mActiveKeyFlags = kKeyAnalog;
    mMover->SetTransVelocities();
    EXPECT_FLOAT_EQ(mMover->mVelocity.mX, 2.4f);
    EXPECT_FLOAT_EQ(mMover->mVelocity.mZ, 3.2f);
    // The AI's target vector replaces the vertical speed too.
    mMover->mTargetVector = {0.0f, 1.0f, 0.0f};
    mMover->mActiveKeyFlags = kKeyTargetVector;
    mMover->ProcessAnimationFlags(0.5);
    EXPECT_EQ(mMover->GetMotionSystemPosition().mY, 2.0f);
}

TEST_F(CharacterMoveTest, OnlyThePlayersCharacterHandsOverAJumpImpulseOncePerJump)
{
    // Not the player's: neither impulse nor rise.
    mMover->SwitchAnimation(kJump, false, true);
    mMover->ProcessAnimationFlags(0.1);
    EXPECT_EQ(mMover->GetMotionSystemVelocity().mY, 0.0f);
    EXPECT_FALSE(mMover->mJumping);

    mMover->mObjectID = kCont1;
    mMover->mVelocityMul = 0.5f;
    mMover->ProcessAnimationFlags(0.1);
    const McVector impulse = mMover->GetMotionSystemVelocity();
    EXPECT_EQ(impulse.mY, 3.0f) << "the entry's own vertical speed, unscaled";
    EXPECT_TRUE(mMover->mJumping);
    mMover->ProcessAnimationFlags(0.1);
    EXPECT_EQ(mMover->GetMotionSystemVelocity().mY, 0.0f) << "one impulse per jump";
    // A move without vertical speed ends the jump.
    mMover->SwitchAnimation(kWalk, false, true);
    mMover->ProcessAnimationFlags(0.1);
    EXPECT_FALSE(mMover->mJumping);
}

// Records the animation events of one object.
class AnimationEvents : public GcEventHandler {
public:
    explicit AnimationEvents(McIdentifier object)
    {
        GrInitEventManager(false);
        GcEventManager::RegisterHandler(this, kAnimationEventType, object);
    }
    ~AnimationEvents() { GrInitEventManager(true); }
    bool HandleEvent(GcEvent* event) override
    {
        const auto* animation = static_cast<GcAnimationEvent*>(event);
        mSeen.emplace_back(animation->mAnimationEventType, animation->mAnimationID.mIdentifier);
        return true;
    }
    std::vector<std::pair<MtULong, MtULong>> mSeen;
};

TEST_F(CharacterMoveTest, WatchedAnimationsReportTheirEnd)
{
    const auto* check = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("CheckAnimDone"), McOSISystem::GetToken("GcCharacterMoveInterpreter"));
    const auto* stop = GetGlobalOSISystem().FindFunction(McOSISystem::GetToken("StopCheckAnimDone"),
                                                         McOSISystem::GetToken("GcCharacterMoveInterpreter"));
    ASSERT_NE(check, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(check->mMaxArgs, 1);
    EXPECT_EQ(check->mArgTypes[0], kOSIInteger);
    const auto call = [](const McOSISystem::RegisteredFunction* function, MtULong id) {
        function->mFunction(nullptr, id, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    };
    call(check, kWalk);
    call(check, kWalk);
    call(stop, kWalk);
    call(stop, kWave);
    EXPECT_EQ(GcCharacterMoveInterpreter::sAnimDoneArray, std::vector<McIdentifier>{McIdentifier(kWalk)});

    MoveScriptLog log;
    AnimationEvents events(mMover->mObjectID);
    mMover->SwitchAnimation(kWalk, false, true);
    mMover->mZirivuv->mDone = true;
    mMover->CheckForNewAnim();
    EXPECT_EQ(Current(), kIdle);
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{11, MtLong(MrFourCC("cnt2"))}}));
    EXPECT_EQ(events.mSeen, (std::vector<std::pair<MtULong, MtULong>>{{MrFourCC("done"), kWalk}}));

    // An unwatched animation ends quietly.
    call(stop, kWalk);
    mMover->SwitchAnimation(kWalk, false, true);
    mMover->mZirivuv->mDone = true;
    mMover->CheckForNewAnim();
    EXPECT_EQ(log.Events().size(), 1u);
    EXPECT_EQ(events.mSeen.size(), 1u);
    GcCharacterMoveInterpreter::ClearAnimDoneArray();
}

TEST(CharacterMoveInput, ContextOfKeyFlags)
{
    const struct {
        MtULong flags;
        McIdentifier context;
    } cases[] = {{0, kNormalInput},          {1, kNormalInput},
                 {0x40000, kNormalInput},    {0x40001, McIdentifier(0)},
                 {0x7FFFF, McIdentifier(0)}, {0x80000, kAIInput},
                 {0x80000000, kAIInput},     {0xFFFFFFFF, McIdentifier(0)}};
    for (const auto& c : cases)
        EXPECT_EQ(GcCharacterMoveInterpreter::GetInputType(c.flags), c.context) << c.flags;
}

} // namespace
