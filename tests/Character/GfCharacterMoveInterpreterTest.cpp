// A character's move interpreter on a small move list: forced-move slots, splits armed by key
// flags, linked moves, and the velocity the direction keys give.
#include "Character/GfCharacterMoveInterpreter.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Steps a character's move interpreter frame by frame and checks which move it ends up in and how
// fast the character goes. SetUp writes a list of four moves and one attack with an animation for
// each, loads them and starts the first entry, so a fixture test begins in idle. A test then feeds
// keys through Frame, which steps the animation before the interpreter picks a move, or goes
// straight to a move with SwitchAnimation. Old keys, the armed split and the position stay in
// mMover between the steps of a test.
constexpr MtULong kIdle = MrFourCC("idle"), kWalk = MrFourCC("walk"), kJump = MrFourCC("jump"),
                  kKick = MrFourCC("kick"), kWave = MrFourCC("wave");

class CharacterMoveTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MtMoveListEntry idle;
        idle.mAnimID = kIdle;
        // The jump stands before the walk so that their order decides when both keys are down.
        // With a time of -1 the switch comes in the frame that arms it, unlike the walk's split to
        // the wave at 0.5.
        idle.mSplits = {{kKeyJump, kJump, 0, 0, -1.0f, 0}, {kKeyForward, kWalk, 0, 0, -1.0f, 0}};
        MtMoveListEntry walk;
        walk.mAnimID = kWalk;
        walk.mForceable = 16;
        walk.mHorzVelocity = 4.0f;
        walk.mLinkedAnimationID = kIdle;
        walk.mSplits = {{kKeyAutomaticSplit, kWave, 0, 0, 0.5f, 0}};
        MtMoveListEntry jump;
        jump.mAnimID = kJump;
        jump.mForceable = 0;
        jump.mVertVelocity = 3.0f;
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

        // CreateZirivuv must run before mZirivuv is used to play, and SetFirstEntry before
        // mCurrentEntry is read for its animation.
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
        mMover->CheckForNewAnim(true);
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
    // Idle lost slot 0 to the jump, so playing it is not playing a forced move.
    EXPECT_FALSE(mMover->IsPlayingForceable(0, 62));

    // None of these numbers names a filled slot, so nothing is armed and mSplitAnimationID keeps
    // NANM, its value while no split waits.
    mMover->ForceAnim(5);
    mMover->ForceAnim(62);
    mMover->ForceAnim(0xFFFFFFFF);
    EXPECT_EQ(mMover->mSplitAnimationID, McIdentifier(MrFourCC("NANM")));
    mMover->ForceAnim(16);
    Frame(0);
    EXPECT_EQ(Current(), kKick);
    EXPECT_TRUE(mMover->IsPlayingForceable(16, 1));
    // The second argument is a count, and one reaching far past the slots still finds slot 16.
    EXPECT_TRUE(mMover->IsPlayingForceable(10, 0xFFFFFFF0));
}

TEST_F(CharacterMoveTest, SplitsAndLinkedMoves)
{
    Frame(0);
    EXPECT_EQ(Current(), kIdle);
    // The first qualifying split wins: jump before walk.
    mMover->mOldKeyFlags = 0;
    Frame(kKeyJump | kKeyForward);
    EXPECT_EQ(Current(), kJump);
    // The check moves the frame's keys to mOldKeyFlags, against which the next jump press is
    // judged, and clears mActiveKeyFlags.
    EXPECT_EQ(mMover->mOldKeyFlags, kKeyJump | kKeyForward);
    EXPECT_EQ(mMover->mActiveKeyFlags, 0u);

    // A held jump does not count as a press; a disabled target arms nothing.
    mMover->SwitchAnimation(kIdle, false, true);
    mMover->mOldKeyFlags = kKeyJump;
    Frame(kKeyJump);
    EXPECT_EQ(Current(), kIdle);
    mMover->mZirivuv->EnableAnimation(kWalk, false);
    Frame(kKeyForward);
    EXPECT_EQ(Current(), kIdle);
    mMover->mZirivuv->EnableAnimation(kWalk, true);
    Frame(kKeyForward);
    EXPECT_EQ(Current(), kWalk);

    // An armed split waits for its time.
    Frame(kKeyAutomaticSplit, 0.25f);
    EXPECT_EQ(mMover->mSplitAnimationID, McIdentifier(kWave));
    EXPECT_EQ(Current(), kWalk);
    // The split stays armed without its key: 0.25 + 0.3 = 0.55 passes its time of 0.5.
    Frame(0, 0.3f);
    EXPECT_EQ(Current(), kWave);

    // Without a split the finished move goes on to its linked move, or stays.
    mMover->SwitchAnimation(kWalk, false, true);
    // Clears any armed split, so the switch below can come only from the walk's linked move once
    // mDone is set.
    mMover->mSplitAnimationID = MrFourCC("NANM");
    mMover->CheckForNewAnim(false);
    mMover->mZirivuv->mDone = true;
    mMover->CheckForNewAnim(false);
    EXPECT_EQ(Current(), kIdle);
    mMover->SwitchAnimation(kJump, false, true);
    mMover->mZirivuv->mDone = true;
    mMover->CheckForNewAnim(false);
    EXPECT_EQ(Current(), kJump);

    // An unknown move keeps the current entry.
    mMover->SwitchAnimation(MrFourCC("swim"), false, true);
    EXPECT_EQ(Current(), kJump);
}

TEST_F(CharacterMoveTest, DirectionKeysMoveTheCharacter)
{
    mMover->SwitchAnimation(kWalk, false, true);
    // One axis of a diagonal step: speed 4 for 0.5 s covers 2, and 2 * 0.7071 is about 1.414, so a
    // diagonal covers the same distance as a straight step.
    const float d = 0.7071f * 4.0f * 0.5f;
    struct Case {
        MtULong keys;
        float yaw;
        McPoint3d moved;
    };
    // At yaw 0 forward is +z and left is +x. Forward wins when back is held too, and a key without
    // a direction moves nothing.
    const Case cases[] = {
        {kKeyForward, 0.0f, {0, 0, 2}},
        {kKeyBack | kKeyForward, 0.0f, {0, 0, 2}},
        {kKeyLeft, 0.0f, {2, 0, 0}},
        {kKeyForward | kKeyRight, 0.0f, {-d, 0, d}},
        {kKeyBack | kKeyLeft, 0.0f, {d, 0, -d}},
        {0, 0.0f, {0, 0, 0}},
        {kKeyUse, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        mMover->SetPosition({10, 0, 10}, false);
        mMover->SetOrientation(c.yaw);
        mMover->mActiveKeyFlags = c.keys;
        mMover->ProcessAnimationFlags(0.5);
        EXPECT_NEAR(mMover->mPosition.mX - 10, c.moved.mX, 1e-5f) << c.keys;
        EXPECT_NEAR(mMover->mPosition.mZ - 10, c.moved.mZ, 1e-5f) << c.keys;
    }

    // The stick's direction, and the vertical speed of the move.
    mMover->SetMotionData({0.6f, 0.0f, 0.8f}, 1.0f);
    // Walk speed 4 times the direction (0.6, 0, 0.8) gives 2.4 and 3.2.
    mMover->mActiveKeyFlags = kKeyAnalog;
    mMover->SetTransVelocities();
    EXPECT_FLOAT_EQ(mMover->mVelocity.mX, 2.4f);
    EXPECT_FLOAT_EQ(mMover->mVelocity.mZ, 3.2f);
    mMover->SwitchAnimation(kJump, false, true);
    mMover->SetTransVelocities();
    EXPECT_FLOAT_EQ(mMover->mVelocity.mY, 3.0f);
    EXPECT_FLOAT_EQ(mMover->mVelocity.mX, 0.0f);
}

TEST(CharacterMoveInput, ContextOfKeyFlags)
{
    // The context does not come from single bits: 1 and 0x40000 each give kNormalInput, but
    // together, as 0x40001, they give identifier 0.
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
