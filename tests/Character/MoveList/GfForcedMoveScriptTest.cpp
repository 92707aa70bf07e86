// The script commands that force a move by its slot, called as a game script calls them on a
// registered character whose every forceable slot plays an animation named after the slot.
#include "Character/GfCharacter.h"
#include "Character/GfCharacterScript.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "tests/Area/MfScriptCall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr McIdentifier kWalker{MrFourCC("wlkr")};
constexpr MtULong kNamed = 0x100;

class ForcedMoveScript : public ::testing::Test {
protected:
    ForcedMoveScript()
    {
        GrLinkCharacterScript();
        mWalker = new GcCharacter;
        mWalker->mCharacterID = kWalker;
        mWalker->mMoveInterpreter = new GcCharacterMoveInterpreter(kWalker, 0);
        for (MtULong slot = 0; slot + 1 < GcCharacterMoveInterpreter::kNumForceableSlots; ++slot)
            mWalker->mMoveInterpreter->mForceableAnims[slot] = McIdentifier(kNamed + slot);
        EXPECT_TRUE(GcModelDirector::Insert(mWalker, kWalker));
    }
    ~ForcedMoveScript() override { GcModelDirector::Remove(kWalker); }

    // Calls the command, with the variant when one is given, and gives the slot it armed as the
    // next move, -1 for none.
    int Force(const char* command, std::optional<int> variant)
    {
        GcCharacterMoveInterpreter& interpreter = *mWalker->mMoveInterpreter;
        interpreter.mSplitAnimationID = McIdentifier(0);
        interpreter.mSplitTime = 0.0;
        const std::string walker =
            "PushConstanti32 " + std::to_string(kWalker.mIdentifier) +
            "\n PushConstanti8 1\n CallGameFunction \"GcModelDirector\" \"GetCharacter\" 2";
        const McCatchMessage status =
            variant
                ? RunScript("GcCharacter", command, {walker, "PushConstanti32 " + std::to_string(*variant)})
                      .first
                : RunScript("GcCharacter", command, {walker}).first;
        EXPECT_EQ(status.mError, _kNoException) << command;
        if (interpreter.mSplitAnimationID == McIdentifier(0))
            return -1;
        EXPECT_EQ(interpreter.mSplitTime, -1.0) << "at the next check";
        return int(interpreter.mSplitAnimationID.mIdentifier - kNamed);
    }

    McAutoRefPtr<GcCharacter> mWalker;
};

TEST_F(ForcedMoveScript, EachCommandForcesTheFirstSlotOfItsGroupPlusItsVariant)
{
    const struct {
        const char* mCommand;
        std::optional<int> mVariant;
        int mSlot;
    } cases[] = {
        {"Idle", std::nullopt, 0},
        {"Idle", 2, 2},
        {"Fall", std::nullopt, 1},
        {"Fall", 3, 4},
        {"JumpDown", std::nullopt, 5},
        {"JumpDown", 1, 6},
        {"React", 2, 8},
        {"Land", std::nullopt, 9},
        {"Land", 1, 10},
        {"Push", std::nullopt, 11},
        {"Run", std::nullopt, 12},
        {"Run", 3, 15},
        {"Walk", std::nullopt, 16},
        {"Walk", 65535, 15}, // the sum is taken in 16 bits
        {"Ride", std::nullopt, 21},
        {"Ride", 2, 23},
        {"Ride", 40, -1}, // slot 61 plays nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Force(c.mCommand, c.mVariant), c.mSlot) << c.mCommand << " " << c.mVariant.value_or(-1);
}

} // namespace
