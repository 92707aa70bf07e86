// Split triggers and controller actions on a character registered with the model director:
// when a split is armed, and how button masks set and clear key flags.
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveListControllerAction.h"
#include "Character/MoveList/GfMoveListSplitTrigger.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfContextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the input side: the fixture registers one character under a controller identifier,
// and the triggers and actions are given that identifier and find the character through the model
// director. A test sets the context, the key flags or the player's state by hand, calls Process or
// IsRequested, and reads the armed split or the active key flags from the interpreter. The last
// part swaps in a rider and a carrier to show that a key flag travels on to the holder.
constexpr McIdentifier kController{MrFourCC("cnt7")};
constexpr McIdentifier kRun{MrFourCC("run ")}, kRoll{MrFourCC("roll")};

class MoveListTriggers : public ::testing::Test {
protected:
    void SetUp() override
    {
        mCharacter->mControllerID = kController;
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(kController, 0);
        mCharacter->mMoveInterpreter->CreateZirivuv("Root/", kController);
        // The entry is made over raw bytes. With the identifier stored at the front in
        // little-endian order, the current move reads as the run.
        MrStoreLE32(mMove, kRun.mIdentifier);
        mCharacter->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mMove, 0);
        GcModelDirector::Insert(mCharacter, kController);
    }
    void TearDown() override
    {
        GcModelDirector::Remove(kController);
        // The context a test sets is kept under the controller's identifier outside the fixture,
        // and would reach the next test.
        McContextManager::RemoveContextProvider(kController);
    }
    GcCharacterMoveInterpreter& Mover() { return *mCharacter->mMoveInterpreter; }

    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
    MtUInt8 mMove[GcMoveListBasicEntry::kSize] = {};
};

TEST_F(MoveListTriggers, SplitsArmByMoveContextAndKeys)
{
    struct Case {
        const char* name;
        McIdentifier move, context;
        MtULong keys, active;
        MtUInt8 mask;
        double splitTime;
        bool done, disabled, armed;
    };
    // For the AI rows one common bit is enough: 0x180000 & 0x100000 is not zero, while 0x180000 &
    // 0x200000 is. In the automatic rows a finished animation stops a split at time 0.0 but not
    // one at 0.5.
    const Case cases[] = {
        {"automatic", kRun, kNormalInput, 0x4000, 0, 7, 0.5, false, false, true},
        {"automatic in any context", kRun, kNoInput, 0x4000, 0, 7, 0.0, false, false, true},
        {"automatic at the end, finished", kRun, kAIInput, 0x4000, 0, 0, 0.0, true, false, false},
        {"automatic timed, finished", kRun, kAIInput, 0x4000, 0, 0, 0.5, true, false, true},
        {"other move", kRoll, kAIInput, 0x4000, 0, 0, 0.5, false, false, false},
        {"AI, one of two bits", kRun, kAIInput, 0x180000, 0x100000, 0, -1.0, false, false, true},
        {"AI, no common bit", kRun, kAIInput, 0x180000, 0x200000, 0, -1.0, false, false, false},
        {"AI, mask 7", kRun, kAIInput, 0x180000, 0x100000, 7, -1.0, false, false, false},
        {"normal input never", kRun, kNormalInput, 0x400, 0x400, 0, -1.0, false, false, false},
        {"disabled target", kRun, kAIInput, 0x4000, 0, 0, 0.5, false, true, false},
    };
    for (const Case& c : cases) {
        McContextManager::GetContextProvider(kController, true)->SetCurrent(c.context);
        Mover().mActiveKeyFlags = c.active;
        // Forgets the previous row's split, which would otherwise count as armed again.
        Mover().mSplitAnimationID = kNoAnimation;
        Mover().mZirivuv->mDone = c.done;
        Mover().mZirivuv->EnableAnimation(kRoll, !c.disabled);
        McAutoRefPtr<GcMoveListSplitTrigger> trigger = new GcMoveListSplitTrigger(
            c.move, kController, c.move, kRoll, 0.0, 9.0, c.keys, c.splitTime, c.mask);
        trigger->Process();
        EXPECT_EQ(Mover().mSplitAnimationID == kRoll, c.armed) << c.name;
        if (c.armed) {
            EXPECT_EQ(Mover().mSplitTime, c.splitTime) << c.name;
        }
    }
    // A character that is gone arms nothing.
    GcModelDirector::Remove(kController);
    // The fixture still holds the character; gone means that the director no longer finds it under
    // the identifier. TearDown removes it a second time, so Remove has to accept an identifier
    // that is not registered.
    McAutoRefPtr<GcMoveListSplitTrigger> trigger =
        new GcMoveListSplitTrigger(kRun, kController, kRun, kRoll, 0.0, 0.0, 0x4000, 0.5, 0);
    EXPECT_FALSE(trigger->IsTriggered());
}

class Consuming : public GcCharacter {
public:
    bool HandleKeyFlag(MtULong& flag, MeActionState state, float value) override
    {
        // Noted before the decision, so that consumed offers are listed too. With consume set the
        // base class is not called, and the interpreter's flags stay as they are.
        offers.push_back(state);
        return consume || GcCharacter::HandleKeyFlag(flag, state, value);
    }
    bool consume = false;
    std::vector<MeActionState> offers;
};

TEST_F(MoveListTriggers, ButtonMasksOverPressHoldRelease)
{
    struct Case {
        MtUInt8 mask;
        std::string flags; // the key flag after each of press, hold and release
    };
    // From row to row each added bit adds one effect: 2 sets the flag on the press alone, 1 more
    // clears it on release, and 4 more sets it on hold as well.
    const Case cases[] = {{2, "101"}, {3, "100"}, {7, "110"}};
    for (const Case& c : cases) {
        McAutoRefPtr<GcMoveListControllerAction> action =
            new GcMoveListControllerAction(kKeyJump, kController, MrFourCC("squa"), c.mask);
        std::string flags;
        // The action remembers the last state, so the second true counts as a hold and not as
        // another press.
        for (bool on : {true, true, false}) {
            // The interpreter clears its flags after each check; before the release the flag is
            // raised so that clearing it shows.
            Mover().mActiveKeyFlags = on ? 0 : kKeyJump;
            action->IsRequested(nullptr, on);
            flags += (Mover().mActiveKeyFlags & kKeyJump) ? '1' : '0';
        }
        EXPECT_EQ(flags, c.flags) << int(c.mask);
    }

    // A consumed flag is neither set nor cleared, yet the carrier still gets its offer.
    McAutoRefPtr<Consuming> carrier = new Consuming;
    carrier->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("carr"), 0);
    // Frees the identifier for the rider. The carrier is not registered at all, so the action can
    // reach it only by way of the rider.
    GcModelDirector::Remove(kController);
    McAutoRefPtr<Consuming> rider = new Consuming;
    rider->mMoveInterpreter = new GcCharacterMoveInterpreter(kController, 0);
    rider->mHolderObj = carrier;
    carrier->mHeldTarget = rider;
    rider->consume = true;
    GcModelDirector::Insert(rider, kController);
    McAutoRefPtr<GcMoveListControllerAction> action =
        new GcMoveListControllerAction(kKeyForward, kController, MrFourCC("keyN"), 7);
    action->IsRequested(nullptr, true);
    EXPECT_EQ(rider->mMoveInterpreter->mActiveKeyFlags, 0u);
    EXPECT_EQ(carrier->mMoveInterpreter->mActiveKeyFlags, kKeyForward);
    EXPECT_EQ(carrier->offers, std::vector<MeActionState>{kStart});
}

} // namespace
