// The character's script commands that drive its move list, called as a game script calls them
// on a registered character with a small move list: the forced moves by slot, the switches of
// animation, the split, the disabled list, the rates, the entries' velocities and the questions
// about the current move.
#include "Character/GfCharacter.h"
#include "Character/GfCharacterScript.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Directors/GfModelDirector.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the commands through the script system against a full character instead of calling its
// methods directly. The fixture writes a small move list and its animations to disk, lets a move
// interpreter load them and registers the character with the model director. Call then builds a
// script that looks the character up there by its identifier and passes it to the command, so a
// test reads the answer from the script's result and the effect from Mover(). The registration
// lasts for one test, and TearDown takes it back.
constexpr McIdentifier kWalker{MrFourCC("wlkr")};
constexpr MtULong kIdle = MrFourCC("idle"), kRun = MrFourCC("run4"), kWalk = MrFourCC("walk"),
                  kJump = MrFourCC("jump"), kHigh = MrFourCC("u003"), kKick = MrFourCC("kick");

// Callers cast identifiers to MtLong, because an unsigned value would convert equally well to this
// overload and to the float one, and the call would not compile.
std::string Push(MtLong value)
{
    return "PushConstanti32 " + std::to_string(value);
}

std::string Push(float value)
{
    return "PushConstantf32 " + std::to_string(value);
}

class MoveListScript : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrLinkCharacterScript();
        // Idle fills slot 0, the run slot 15, the walk slot 16.
        std::vector<MtMoveListEntry> moves(5);
        const MtULong ids[] = {kIdle, kRun, kWalk, kJump, kHigh};
        const MtInt16 slots[] = {0, 15, 16, -1, -1};
        for (std::size_t i = 0; i < moves.size(); ++i) {
            moves[i].mAnimID = ids[i];
            moves[i].mForceable = slots[i];
        }
        MtMoveListEntry kick;
        kick.mAnimID = kKick;
        // The kick goes into the second list of the image, so that looking up a move by identifier
        // is tried on both lists.
        Write("wlkr/Anims/movelist.slb", MrMoveListImage(0, moves, {kick}));
        for (MtULong anim : {kIdle, kRun, kWalk, kJump, kHigh, kKick}) {
            char name[5];
            McIdentifier(anim).GetText(name);
            Write(std::string("wlkr/Anims/") + name + ".bkd", MrWriteBKD(MtAnimation{60, {}}));
        }

        mWalker = new GcCharacter;
        mWalker->mCharacterID = kWalker;
        mWalker->mMoveInterpreter = new GcCharacterMoveInterpreter(kWalker, 0);
        GcCharacterMoveInterpreter& mover = *mWalker->mMoveInterpreter;
        // The order matters: the move list must be read before SetFirstEntry can pick from it, the
        // player must exist before it can take animations, and the current entry must be set
        // before its animation is activated. The walker therefore starts on idle.
        mover.GetMoveData("Root/wlkr/");
        mover.CreateZirivuv("Root/wlkr/Anims/", mover.mObjectID);
        for (MtULong anim : {kIdle, kRun, kWalk, kJump, kHigh, kKick})
            mover.LoadAnimation(anim);
        mover.SetFirstEntry();
        mover.ActivateAnimation(mover.mCurrentEntry.AnimID());
        EXPECT_TRUE(GcModelDirector::Insert(mWalker, kWalker));
    }
    void TearDown() override
    {
        // The director would otherwise keep this walker registered, while the next test's SetUp
        // inserts another under the same identifier.
        GcModelDirector::Remove(kWalker);
        mWalker = nullptr;
        MfFileFixture::TearDown();
    }

    // Calls the command on the walker with the pushed arguments and gives its result.
    McOSIVariant Call(const char* command, std::vector<std::string> arguments = {})
    {
        const std::string walker =
            Push(MtLong(kWalker.mIdentifier)) +
            "\n PushConstanti8 1\n CallGameFunction \"GcModelDirector\" \"GetCharacter\" 2";
        // A command takes its character as the first argument, so the look-up, which leaves the
        // character on the stack, goes ahead of the rest.
        arguments.insert(arguments.begin(), walker);
        std::pair<McCatchMessage, McOSIVariant> run;
        // RunScript gets a braced list, whose length is fixed at compile time, hence a case for
        // each count. The last case passes four entries, so a command can be given at most three
        // arguments of its own.
        switch (arguments.size()) {
        case 1:
            run = RunScript("GcCharacter", command, {arguments[0]});
            break;
        case 2:
            run = RunScript("GcCharacter", command, {arguments[0], arguments[1]});
            break;
        case 3:
            run = RunScript("GcCharacter", command, {arguments[0], arguments[1], arguments[2]});
            break;
        default:
            run = RunScript("GcCharacter", command, {arguments[0], arguments[1], arguments[2], arguments[3]});
            break;
        }
        EXPECT_EQ(run.first.mError, _kNoException) << command;
        return run.second;
    }

    GcCharacterMoveInterpreter& Mover() { return *mWalker->mMoveInterpreter; }

    McAutoRefPtr<GcCharacter> mWalker;
};

TEST_F(MoveListScript, EachForcedMoveCommandForcesTheFirstSlotOfItsGroupPlusItsVariant)
{
    // Every slot but the last plays an animation named after it.
    constexpr MtULong kNamed = 0x100;
    // Starting at 0x100 keeps slot 0 apart from identifier 0, which stands for nothing armed
    // below. An armed 0x10F then reads back as slot 15.
    for (MtULong slot = 0; slot + 1 < GcCharacterMoveInterpreter::kNumForceableSlots; ++slot)
        Mover().mForceableAnims[slot] = McIdentifier(kNamed + slot);
    // The expected slot is the command's first slot plus the variant, a missing variant counting
    // as 0: Run starts at 12, so variant 3 gives 15. Walk with 65535 makes 65551, which is 15 once
    // 65536 is dropped.
    const struct {
        const char* mCommand;
        std::vector<std::string> mVariant;
        int mSlot;
    } cases[] = {
        {"Idle", {}, 0},          {"Idle", {Push(2)}, 2},
        {"Fall", {}, 1},          {"Fall", {Push(3)}, 4},
        {"JumpDown", {}, 5},      {"JumpDown", {Push(1)}, 6},
        {"React", {Push(2)}, 8},  {"Land", {}, 9},
        {"Land", {Push(1)}, 10},  {"Push", {}, 11},
        {"Run", {}, 12},          {"Run", {Push(3)}, 15},
        {"Walk", {}, 16},         {"Walk", {Push(65535)}, 15}, // the sum is taken in 16 bits
        {"Ride", {}, 21},         {"Ride", {Push(2)}, 23},
        {"Ride", {Push(40)}, -1}, // slot 61 plays nothing
    };
    for (const auto& c : cases) {
        // Clears what the previous command armed, or a command that plays nothing would seem to
        // repeat it.
        Mover().mSplitAnimationID = McIdentifier(0);
        Mover().mSplitTime = 0.0;
        Call(c.mCommand, c.mVariant);
        const int armed = Mover().mSplitAnimationID == McIdentifier(0)
                              ? -1
                              : int(Mover().mSplitAnimationID.mIdentifier - kNamed);
        EXPECT_EQ(armed, c.mSlot) << c.mCommand << " " << c.mVariant.size();
        if (armed >= 0) {
            EXPECT_EQ(Mover().mSplitTime, -1.0) << c.mCommand << ": at the next check";
        }
    }
}

TEST_F(MoveListScript, AnimationCommandsSwitchSplitDisableAndAskAboutTheCurrentMove)
{
    const auto integer = [](MtLong value) { return McOSIVariant::Integer(value); };
    const McOSIVariant nothing;
    // The rows run in order on one walker and lean on each other: IsRunning answers 1 after the
    // switch to the run and 0 again after the switch to the walk. A check runs after its row's
    // result is compared, so the first IsJumping row can raise the flag that the second one reads.
    const struct {
        const char* mCommand;
        std::vector<std::string> mArguments;
        McOSIVariant mResult;
        std::function<void()> mCheck;
    } calls[] = {
        {"GetCurrentAnimationID", {}, integer(kIdle), {}},
        {"IsIdling", {}, integer(1), {}},
        {"IsRunning", {}, integer(0), {}},
        {"SwitchAnimation",
         {Push(MtLong(kRun)), Push(0), Push(1)},
         nothing,
         [&] { EXPECT_TRUE(Mover().mZirivuv->IsPlaying()) << "restarted"; }},
        {"GetCurrentAnimationID", {}, integer(kRun), {}},
        {"IsRunning", {}, integer(1), {}},
        {"IsIdling", {}, integer(0), {}},
        {"SwitchAnimation", {Push(MtLong(kWalk))}, nothing, {}},
        {"IsRunning", {}, integer(0), {}},
        {"SetSplitAnimation",
         {Push(MtLong(kJump)), Push(0.25f)},
         nothing,
         [&] {
             EXPECT_EQ(Mover().mSplitAnimationID, McIdentifier(kJump));
             EXPECT_EQ(Mover().mSplitTime, 0.25);
         }},
        {"DisableCharacterAnimation",
         {Push(MtLong(kKick))},
         nothing,
         [&] { EXPECT_FALSE(Mover().mZirivuv->IsAnimationEnabled(kKick)); }},
        {"EnableCharacterAnimation",
         {Push(MtLong(kKick))},
         nothing,
         [&] { EXPECT_TRUE(Mover().mZirivuv->IsAnimationEnabled(kKick)); }},
        {"SetAnimationRate", {Push(2.5f)}, nothing, [&] { EXPECT_EQ(mWalker->mAnimationRate, 2.5f); }},
        {"SetAnimHeight",
         {Push(MtLong(kWalk)), Push(2.0f)},
         nothing,
         [&] {
             // A height of 2 becomes 1.495 * 2 + 0.123 = 3.113, and it goes to the u003 entry
             // although the script named the walk.
             EXPECT_FLOAT_EQ(Mover().MoveListLookUp(kHigh).VertVelocity(), 1.495f * 2 + 0.123f);
             EXPECT_EQ(Mover().MoveListLookUp(kWalk).VertVelocity(), 0.0f) << "the identifier is not used";
         }},
        {"SetAnimVertVel",
         {Push(MtLong(kJump)), Push(7.0f)},
         nothing,
         [&] { EXPECT_EQ(Mover().MoveListLookUp(kJump).VertVelocity(), 7.0f); }},
        {"SetAnimHorizVel",
         {Push(MtLong(kKick)), Push(9.0f)},
         nothing,
         [&] { EXPECT_EQ(Mover().MoveListLookUp(kKick).HorzVelocity(), 9.0f); }},
        {"IsJumping", {}, integer(0), [&] { Mover().mJumping = true; }},
        {"IsJumping", {}, integer(1), {}},
    };
    for (const auto& call : calls) {
        const McOSIVariant result = Call(call.mCommand, call.mArguments);
        // Comparing the type as well keeps an integer 0 apart from no result.
        EXPECT_EQ(result.type, call.mResult.type) << call.mCommand;
        EXPECT_EQ(result.Word(), call.mResult.Word()) << call.mCommand;
        // Calling an empty std::function throws, and many rows have no check.
        if (call.mCheck)
            call.mCheck();
    }
}

} // namespace
