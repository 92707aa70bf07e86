// The character's script methods as a game script calls them, group by group, on the sample
// creature registered in the model director: each case runs one call through the script
// machine and checks what it changed; "OnEvent" goes to the logging script.
#include "Area/GfGraphicsOptions.h"
#include "Area/GfTweak.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/GfCharacterScript.h"
#include "Character/Looks/GfMask.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfModelHierarchy.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfSplineTableWriter.h"
#include "tools/sample/MfSampleCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Kind and identifier in one: AddCharacter gets it for both, and the tests compare it with the
// identifiers found in lists and fetched by scripts.
constexpr McIdentifier kGrub{kSampleCharacterKind};
// Identifier of the second creature, which the hit test uses as an attacker and the holding test
// as a holder.
constexpr MtULong kAttacker = MrFourCC("gr02");

// Bones are looked up by identifier, so the tests turn a bone's name into its hash before asking.
McIdentifier Hash(const char* text)
{
    return MrHashString(McFixedStringTemplate<31>(text));
}

class CharacterScriptMethods : public MfFileFixture {
protected:
    // The archive has to be in place before AddCharacter asks for "grub". The tests use the
    // pointer without checking it again, so a failed cast ends the test here.
    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrLinkCharacterScript();
        Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
        McIdentifier id = kGrub;
        ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, id, nullptr));
        mGrub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kGrub));
        ASSERT_NE(mGrub, nullptr);
    }
    void TearDown() override
    {
        mGrub = nullptr;
        GcModelDirector::Remove(kGrub);
        // The second creature is removed here as well, so a test that stops early at a failed
        // ASSERT does not leave it registered for the next one. The caches are flushed only when
        // both creatures are gone.
        GcModelDirector::Remove(kAttacker);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // Runs "character.method(args)" in a script and hands back its result. An argument is
    // written "f:2.5" (float), "i:7" (integer), "c:0x11223344" (colour) or "s:text" (string).
    McOSIVariant Run(GcCharacter* character, const std::string& method,
                     const std::vector<std::string>& args = {})
    {
        // Builds a function whose single parameter, variable 0, is the character. For
        // "SetHellTime" with "f:4" the lines are GetVariableValue 0, PushConstantf32 4,
        // CallGameFunction "GcCharacter" "SetHellTime" 2 and Return.
        std::string source = ".function Run 1\n GetVariableValue 0\n";
        for (const std::string& arg : args) {
            // Cuts off the type letter and the colon. The rest goes into the source as written, so
            // signs and hexadecimal digits pass through, and a letter other than f, s or c is
            // taken as an integer.
            const std::string value = arg.substr(2);
            source += arg[0] == 'f'   ? " PushConstantf32 " + value + "\n"
                      : arg[0] == 's' ? " PushConstantString \"" + value + "\"\n"
                      : arg[0] == 'c' ? " PushConstantColor8888 " + value + "\n"
                                      : " PushConstanti32 " + value + "\n";
        }
        // The argument count includes the character itself, hence the plus one.
        source += " CallGameFunction \"GcCharacter\" \"" + method + "\" " + std::to_string(args.size() + 1) +
                  "\n Return\n";
        const MtOSIAssembly assembly = MrOSIAssemble(source.c_str());
        EXPECT_EQ(assembly.mError, "") << method;
        // A new script and machine serve this one call, so nothing is kept in script variables
        // between calls. What one row leaves for the next lives in the creature or in the game's
        // global state.
        McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
        return vm->CallWithReturn("Run", CreateVariant(character));
    }
    McOSIVariant Run(const std::string& method, const std::vector<std::string>& args = {})
    {
        return Run(mGrub, method, args);
    }

    // gtest builds a new fixture for each test. The hit test counts its events from one, so it
    // relies on finding this log empty at its start.
    MoveScriptLog mLog;
    // Plain pointer to the creature held by the director, good from SetUp until TearDown removes
    // it.
    GcCharacter* mGrub = nullptr;
};

// Axes of a point or vector.
template <class P> void ExpectXYZ(const P& p, float x, float y, float z)
{
    // The axes are compared one by one so that a failure shows which one is off. The comparison is
    // exact, so the expected values have to be ones the code reaches without rounding.
    EXPECT_EQ(p.mX, x);
    EXPECT_EQ(p.mY, y);
    EXPECT_EQ(p.mZ, z);
}

std::string I(MtULong value)
{
    // The script constant is signed, so an unsigned identifier is converted first: 0xFFFFFFFF is
    // written as "i:-1" and keeps its bits.
    return "i:" + std::to_string(MtLong(value));
}

// One row of a table: the method, its arguments in the notation of Run, and a check that runs
// after the call. The loops call the check without testing it, so a row with nothing to check
// needs an empty lambda rather than an empty function.
struct Case {
    const char* method;
    std::vector<std::string> args;
    std::function<void(GcCharacter&)> check;
};

// The rows share one motion system and lean on their predecessors. ReplenishAir refills to the 6
// set by SetWaterTimerLength, and ActivateLevitation works on the limit and the velocity given
// just before it.
TEST_F(CharacterScriptMethods, MotionSettingsReachTheMotionSystem)
{
    GcMotionSystem& m = *mGrub->mMotionSystem;
    const Case cases[] = {
        {"SetFallResetPos", {"f:1", "f:2", "f:3"}, [&](GcCharacter&) { ExpectXYZ(m.mResetLoc, 1, 2, 3); }},
        {"SetGroundOffset",
         {"f:1.5"},
         [&](GcCharacter&) {
             // One call sets both the offset in use and the value it is reset to.
             EXPECT_EQ(m.mGroundOffset, 1.5f);
             EXPECT_EQ(m.mGroundReset, 1.5f);
         }},
        {"SetFallLimit", {"f:-40"}, [&](GcCharacter&) { EXPECT_EQ(m.mDroppedToHellPos, -40.0f); }},
        // The same field: the later call wins.
        {"SetHellPos", {"f:-60"}, [&](GcCharacter&) { EXPECT_EQ(m.mDroppedToHellPos, -60.0f); }},
        {"SetHellTime", {"f:4"}, [&](GcCharacter&) { EXPECT_EQ(m.mHellTime, 4.0f); }},
        {"SetSlopeClimbAbility",
         {"i:3"},
         [&](GcCharacter&) {
             EXPECT_EQ(m.mSlopeThreshold, 0.85f);
             EXPECT_EQ(m.mSlopeRaisePos, 0.75f);
         }},
        {"SetSlopeClimbAbility",
         {"i:9"},
         [&](GcCharacter&) {
             // Ability 9 gives another pair than ability 3, so the check also shows that the
             // values of the row before do not linger.
             EXPECT_EQ(m.mSlopeThreshold, 0.9f);
             EXPECT_EQ(m.mSlopeRaisePos, 0.5f);
         }},
        {"SetSurfDrag", {"f:0.25"}, [&](GcCharacter&) { EXPECT_EQ(m.mSurfDrag, 0.25f); }},
        {"SetSurfMaxSpeed", {"f:30"}, [&](GcCharacter&) { EXPECT_EQ(m.mSurfSpeedLimit, 30.0f); }},
        // Only the main character surfs.
        {"SetSurfingAbility",
         {"f:1", "f:0"},
         [&](GcCharacter&) { EXPECT_FALSE(m.mMS2_Flags & GcMotionSystem::kSurfing); }},
        {"SetSurfingAbility",
         {"f:0", "f:5"},
         [&](GcCharacter&) { EXPECT_FALSE(m.mMS2_Flags & GcMotionSystem::kSurfing); }},
        {"SetWaterTimerLength", {"f:6"}, [&](GcCharacter&) { EXPECT_EQ(m.mWaterTimerLength, 6.0); }},
        {"ReplenishAir", {}, [&](GcCharacter&) { EXPECT_EQ(m.mUnderWaterTimer, 6.0); }},
        {"SetLevitateParams",
         {"f:3", "f:9"},
         [&](GcCharacter&) {
             EXPECT_EQ(m.mLevitationMaxVel, 3.0f);
             EXPECT_EQ(m.mLevitationGravity, 9.0f);
         }},
        {"SetVelocity", {"f:2", "f:50", "f:-3"}, [&](GcCharacter&) {}},
        // Levitating holds the climb within the limit and stops the rest.
        {"ActivateLevitation",
         {"i:1"},
         [&](GcCharacter&) {
             EXPECT_TRUE(m.mMS2_Flags & GcMotionSystem::kLevitating);
             // The velocity before was (2, 50, -3) and the levitation limit is 3, so the climb is
             // cut from 50 to 3 and both sideways parts go to 0.
             ExpectXYZ(m.mNewVelocity, 0, 3, 0);
         }},
        {"ActivateLevitation",
         {"i:0"},
         [&](GcCharacter&) { EXPECT_FALSE(m.mMS2_Flags & GcMotionSystem::kLevitating); }},
        {"SetNudgeTarget",
         {"f:1", "f:2", "f:3"},
         [&](GcCharacter&) {
             // The second argument, 2, arrives as Z, and the height of 15 is none of the arguments
             // as given. In the next row X and Z are both 0, which switches the nudge off although
             // the third argument is still 3.
             ExpectXYZ(m.mNudgeTarget, 1, 15, 2);
             EXPECT_TRUE(m.mMS_Flags & GcMotionSystem::kNudge);
         }},
        {"SetNudgeTarget",
         {"f:0", "f:0", "f:3"},
         [&](GcCharacter&) { EXPECT_FALSE(m.mMS_Flags & GcMotionSystem::kNudge); }},
        {"SetBullRunMode",
         {"f:7"},
         [&](GcCharacter&) {
             EXPECT_TRUE(m.mMS2_Flags & GcMotionSystem::kBullRun);
             EXPECT_EQ(m.mBullSpeed, 7.0f);
         }},
        {"SetBullRunMode",
         {"f:-3"},
         [&](GcCharacter&) {
             // A negative speed means off: the flag goes and the stored speed becomes 0, not -3.
             EXPECT_FALSE(m.mMS2_Flags & GcMotionSystem::kBullRun);
             EXPECT_EQ(m.mBullSpeed, 0.0f);
         }},
        {"SetUnderWater",
         {"i:1"},
         [&](GcCharacter&) {
             EXPECT_TRUE(m.mMS2_Flags & GcMotionSystem::kHeadUnderWater);
             // back() needs an element. The ASSERT only leaves this lambda, so the table goes on
             // with the next row even when it fails.
             ASSERT_FALSE(MoveScriptLog::Events().empty());
             EXPECT_EQ(MoveScriptLog::Events().back(), std::make_pair(MtLong(54), MtLong(1)));
         }},
        {"IsHeadUnderWater", {}, [&](GcCharacter&) {}},
        {"SetUnderWater",
         {"i:0"},
         [&](GcCharacter&) {
             EXPECT_FALSE(m.mMS2_Flags & GcMotionSystem::kHeadUnderWater);
             // The event that was sent with 1 on going under is sent again with 0 on coming up.
             EXPECT_EQ(MoveScriptLog::Events().back(), std::make_pair(MtLong(54), MtLong(0)));
         }},
        {"SetWaterLevel", {"f:-2"}, [&](GcCharacter&) { EXPECT_EQ(m.mWaterLevel, -2.0f); }},
        {"SetupStationary", {}, [&](GcCharacter&) { EXPECT_EQ(m.mMS_Flags, 0u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The result is dropped here. A query in the table therefore only shows that it can be
        // called; its answer is checked after the loop.
        Run(c.method, c.args);
        c.check(*mGrub);
    }
    // The answer is about the hero, and there is none here.
    m.mMS2_Flags |= GcMotionSystem::kHeadUnderWater;
    EXPECT_EQ(Run("IsHeadUnderWater").AsInteger(), 0);

    // A character without a motion system answers 0 and ignores the rest; the global
    // under-water state needs none.
    McAutoRefPtr<GcCharacter> bare = new GcCharacter;
    // This character was made directly and is not in the director. It has no parts set up, so
    // these calls have to cope with the missing motion system.
    EXPECT_EQ(Run(bare, "IsHeadUnderWater").AsInteger(), 0);
    Run(bare, "SetBullRunMode", {"f:5"});
    Run(bare, "SetHellPos", {"f:1"});
    Run(bare, "SetGlobalUnderWater", {"i:1"});
    // The grub is set up again while the global state is on, and its under-water flag has to be
    // set afterwards.
    mGrub->SetupMoveable(1.0f, 0.5f, true, false, false, 0.0f);
    EXPECT_TRUE(m.mMS2_Flags & GcMotionSystem::kHeadUnderWater);
    // The global state does not belong to either character, so it is switched back before the test
    // ends; otherwise it would still be on for later tests.
    Run(bare, "SetGlobalUnderWater", {"i:0"});
}

// Reads the requested state from the controller and the parameters that came with it from the
// character's mAIInfo. The order of the rows matters, since several check what a request leaves
// alone or what the state was before it.
TEST_F(CharacterScriptMethods, AICommandsRequestStatesWithTheirParameters)
{
    GcCharacterAIController& ai = *mGrub->mAIController;
    const _GcAIInfo& info = mGrub->mAIInfo;
    // A value that a float cannot hold: converted as a number it would round from 305419896 to
    // 305419904. It therefore shows whether the attacker's identifier is carried by its bits or by
    // its value.
    const MtULong attacker = 0x12345678;
    // Benign by the table, unless an attack is live.
    EXPECT_EQ(Run("AIIsBenign").AsInteger(), 0);
    // Sets the table value directly, so the changes of the answer that follow come from the attack
    // alone.
    ai.mSLKInfo->SetBenign(true);
    EXPECT_EQ(Run("AIIsBenign").AsInteger(), 1);
    Run("ActivateAttackCollisions");
    EXPECT_EQ(Run("AIIsBenign").AsInteger(), 0);
    // Ends the attack again, so the rows below start without one.
    Run("DeactivateAttackCollisions");
    // Mid-move, so a reaction waits for the rest pose instead of ending at once.
    mGrub->mMoveInterpreter->SetCurrentAnimationID(McIdentifier(MrFourCC("walk")), true);

    const Case cases[] = {
        {"AIStun",
         {"f:2.5"},
         [&](GcCharacter&) {
             // The 2.5 stored here is what the next two rows expect to find unchanged.
             EXPECT_EQ(ai.mState, 9u);
             EXPECT_EQ(info.genericFloat1, 2.5f);
         }},
        // Block and take-off keep the last request's parameters.
        {"AIBlock",
         {},
         [&](GcCharacter&) {
             EXPECT_EQ(ai.mState, 5u);
             EXPECT_EQ(info.genericFloat1, 2.5f);
         }},
        {"AITakeOff",
         {},
         [&](GcCharacter&) {
             EXPECT_EQ(ai.mState, 10u);
             EXPECT_EQ(info.genericFloat1, 2.5f);
             // The block came just before the take-off, so its state 5 is remembered as the last
             // different one.
             EXPECT_EQ(ai.mLastDifferentState, 5u);
         }},
        {"AIAttackCurrentTarget",
         {},
         [&](GcCharacter&) {
             EXPECT_EQ(ai.mState, 3u);
             // Unlike block and take-off, this request overwrites the old parameter: 2.5 becomes
             // 0.
             EXPECT_EQ(info.genericFloat1, 0.0f);
         }},
        {"AIDie",
         {"f:4"},
         [&](GcCharacter&) {
             EXPECT_EQ(ai.mState, 6u);
             EXPECT_EQ(info.genericFloat1, 4.0f);
         }},
        {"AILand",
         {"f:7", "f:8"},
         [&](GcCharacter&) {
             EXPECT_EQ(ai.mState, 11u);
             // The 7 and 8 passed in do not get into the parameters, and the 4 left by the row
             // before is cleared as well.
             EXPECT_EQ(info.genericFloat1, 0.0f);
             EXPECT_EQ(info.genericFloat2, 0.0f);
         }},
        {"AIReact",
         {"i:2", "i:0", I(attacker), "f:0"},
         [&](GcCharacter&) {
             EXPECT_EQ(ai.mState, 4u);
             EXPECT_EQ(info.genericFloat1, 2.0f);
             // The identifier travels inside a float parameter bit for bit, so it is read back
             // with bit_cast and not by conversion.
             EXPECT_EQ(std::bit_cast<MtULong>(info.genericFloat2), attacker);
             // The second argument was 0 and arrives as 1. A later row passes 50, which arrives
             // unchanged, so only the zero is replaced here.
             EXPECT_EQ(info.genericFloat3, 1.0f);
         }},
        // Already reacting: nothing changes.
        {"AIReact",
         {"i:3", "i:50", "i:0", "f:1"},
         [&](GcCharacter&) { EXPECT_EQ(info.genericFloat1, 2.0f); }},
        {"AIChaseTarget", {}, [&](GcCharacter&) { EXPECT_EQ(ai.mState, 2u); }},
        {"AIWatchTarget", {}, [&](GcCharacter&) { EXPECT_EQ(ai.mState, 8u); }},
        {"AIPatrol", {}, [&](GcCharacter&) { EXPECT_EQ(ai.mState, 1u); }},
        {"AIIdle", {}, [&](GcCharacter&) { EXPECT_EQ(ai.mState, 0u); }},
        {"AIReact",
         {"i:1", "i:50", "i:0", "f:1"},
         [&](GcCharacter&) { EXPECT_EQ(info.genericFloat3, 50.0f); }},
        {"AISetBenign",
         {"i:1"},
         [&](GcCharacter&) {
             // Turning benign also switches off the handling of reactions and sets the trigger box
             // state to 1. The row below has to switch the handling on again.
             EXPECT_FALSE(ai.mFlags & GcCharacterAIController::kHandlesReactions);
             EXPECT_EQ(ai.mTriggerBoxState, 1);
         }},
        {"AISetHandleReaction",
         {"i:1"},
         [&](GcCharacter&) { EXPECT_TRUE(ai.mFlags & GcCharacterAIController::kHandlesReactions); }},
        {"AISetBecomesHappy",
         {"i:1"},
         [&](GcCharacter&) { EXPECT_TRUE(ai.mFlags & GcCharacterAIController::kBecomesHappy); }},
        {"AISetCanChangeState",
         {"i:0"},
         [&](GcCharacter&) { EXPECT_FALSE(ai.mFlags & GcCharacterAIController::kCanChangeState); }},
        {"AISetHitPoints", {"i:40"}, [&](GcCharacter&) { EXPECT_EQ(ai.mSLKInfo->HitPoints(), 40); }},
        {"AISetAttackType", {"i:258"}, [&](GcCharacter&) { EXPECT_EQ(ai.mSLKInfo->AttackType(), 2); }},
        {"AISetPatrolRadius",
         {"f:12.5"},
         [&](GcCharacter&) { EXPECT_EQ(ai.mSLKInfo->PatrolRadius(), 12.5f); }},
        {"AISetPatrolCenter",
         {"f:1", "f:2", "f:3"},
         [&](GcCharacter&) { ExpectXYZ(ai.mPatrolCenter, 1, 2, 3); }},
        {"AISetAmountToTurn",
         {"f:90", "f:2"},
         [&](GcCharacter&) {
             // 90 degrees are kept as radians, 90 times pi / 180 = 1.5707964, around the Y axis.
             EXPECT_FLOAT_EQ(ai.mAmountToTurn.mY, 1.5707964f);
             EXPECT_EQ(ai.mTimeToTurn, 2.0);
         }},
        {"AISetTriggerBoxState", {"i:3"}, [&](GcCharacter&) { EXPECT_EQ(ai.mTriggerBoxState, 3); }},
        {"AIEnableSplineLoop", {"i:5"}, [&](GcCharacter&) { EXPECT_TRUE(ai.mSplineLoop); }},
        {"AIDisableSplineLoop", {}, [&](GcCharacter&) { EXPECT_FALSE(ai.mSplineLoop); }},
        {"AIEnablePatrolOnSpline", {}, [&](GcCharacter&) { EXPECT_TRUE(ai.mPatrolOnSpline); }},
        {"AIDisablePatrolOnSpline", {}, [&](GcCharacter&) { EXPECT_FALSE(ai.mPatrolOnSpline); }},
        {"AIEnableDefault", {}, [&](GcCharacter&) { EXPECT_TRUE(ai.mDefault); }},
        {"AIChaseTarget", {}, [&](GcCharacter&) {}},
        {"AIDisableDefault",
         {},
         [&](GcCharacter&) {
             EXPECT_FALSE(ai.mDefault);
             // The chase requested in the row before makes the return to state 0 visible, and
             // earlier rows had switched on both of the flags checked here.
             EXPECT_EQ(ai.mState, 0u);
             EXPECT_FALSE(ai.mFlags & (GcCharacterAIController::kHandlesReactions |
                                       GcCharacterAIController::kBecomesHappy));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Run(c.method, c.args);
        c.check(*mGrub);
    }

    // The chase and watch states see the hero without asking the targeteer, which sees no target.
    EXPECT_EQ(Run("AIRukInSights").AsInteger(), 0);
    Run("AIWatchTarget");
    EXPECT_EQ(Run("AIRukInSights").AsInteger(), 1);

    // A character without an AI controller ignores every command.
    McAutoRefPtr<GcCharacter> bare = new GcCharacter;
    // Commands and queries are mixed in this list; read as an integer, both kinds give 0 when
    // there is no controller.
    for (const char* method :
         {"AIIdle", "AIBlock", "AIEnableDefault", "AIDisableDefault", "AIIsBenign", "AIRukInSights"})
        EXPECT_EQ(Run(bare, method).AsInteger(), 0) << method;
}

// The arguments of React used here are the force second, the attacker's identifier third and the
// flash time fourth. The steps depend on each other: a running flash blocks the next hit, and the
// event count grows from step to step.
TEST_F(CharacterScriptMethods, HitsFlashReactTellTheScriptAndKnockBack)
{
    McIdentifier attackerID{kAttacker};
    ASSERT_TRUE(
        GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, attackerID, nullptr));
    auto* attacker = dynamic_cast<GcCharacter*>(GcModelDirector::Get(attackerID));
    ASSERT_NE(attacker, nullptr);
    attacker->SetOrientation(0.0f); // its AI gave it a random heading
    GcMotionSystem& m = *mGrub->mMotionSystem;
    auto& events = MoveScriptLog::Events();

    // Attacker 0: the flash and the event, no push; force 11 reaches the script as 1.
    m.SetVelocity(0, 0, 0);
    Run("React", {"i:0", "i:11", "i:0", "f:0"});
    // An ASSERT, because the next line reads the last event and needs one to be there.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back(), std::make_pair(MtLong(40), MtLong(1)));
    EXPECT_FALSE(mGrub->mFlashing);
    ExpectXYZ(m.mNewVelocity, 0, 0, 0);

    // A character attacker pushes along its heading at 10 per force; the flash starts and the
    // AI controller flashes with it.
    Run("React", {"i:0", "i:10", I(attackerID.mIdentifier), "f:1.5"});
    // A force of 10 reaches the script unchanged, while the 11 above arrived as 1.
    EXPECT_EQ(events.back(), std::make_pair(MtLong(40), MtLong(10)));
    EXPECT_TRUE(mGrub->mFlashing);
    EXPECT_EQ(mGrub->mFlashMax, 1.5f);
    EXPECT_TRUE(mGrub->mAIController->mFlags & GcCharacterAIController::kFlashing);
    // Heading 0 points along +z, so force 10 at 10 per force gives 100 on that axis and nothing on
    // the others.
    ExpectXYZ(m.mNewVelocity, 0, 0, 100);

    // A flashing creature ignores further hits completely.
    m.SetVelocity(0, 0, 0);
    Run("React", {"i:0", "i:3", I(attackerID.mIdentifier), "f:1"});
    // The count is still 2: the blocked hit sent no event, and the velocity cleared just before
    // stays at zero.
    EXPECT_EQ(events.size(), 2u);
    ExpectXYZ(m.mNewVelocity, 0, 0, 0);

    // An attacker that can do no damage only pushes.
    mGrub->mFlashing = false;
    // The flash is ended by hand above, as this hit would otherwise be ignored like the last one
    // and show nothing about the missing damage.
    attacker->mCanDoDamage = false;
    Run("React", {"i:0", "i:2", I(attackerID.mIdentifier), "f:1"});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(mGrub->mFlashing);
    // Force 2 times 10 gives 20, although the event count did not move and no flash began.
    ExpectXYZ(m.mNewVelocity, 0, 0, 20);

    // An attacker that names nothing pushes nothing; RegisterDamage changes nothing.
    m.SetVelocity(0, 0, 0);
    Run("React", {"i:0", "i:2", "i:99", "f:0"});
    Run("RegisterDamage", {"i:0", "f:1", "f:0", "f:0", "i:3"});
    // The count goes up by one, from 2 to 3. That one is the hit from the unknown attacker, so
    // RegisterDamage has added no event.
    EXPECT_EQ(events.size(), 3u);
    ExpectXYZ(m.mNewVelocity, 0, 0, 0);

    // An area object pushes along the way it faces.
    const McIdentifier crateID{MrFourCC("crat")};
    const McAutoRefPtr<GcMoveableObj> crate = new GcMoveableObj("crat", crateID);
    // The vector has length 2 on purpose. Only its direction may count: force 2 gives -20, where
    // the raw vector would give -40.
    crate->mMoveInterpreter->mForwardVector = {-2, 0, 0};
    ASSERT_TRUE(GcAreaDirector::Add(crate, crateID));
    Run("React", {"i:0", "i:2", I(crateID.mIdentifier), "f:0"});
    EXPECT_EQ(events.size(), 4u);
    ExpectXYZ(m.mNewVelocity, -20, 0, 0);
    // One that faces nowhere pushes along +z.
    crate->mMoveInterpreter->mForwardVector = {0, 0, 0};
    Run("React", {"i:0", "i:3", I(crateID.mIdentifier), "f:0"});
    // The crate is taken out of the area director again, so it does not stay registered after this
    // test.
    GcAreaDirector::Remove(crateID);
    // Force 3 gives 30 along z, and the -20 on x from the push before is gone: a push replaces the
    // velocity and does not add to it.
    ExpectXYZ(m.mNewVelocity, 0, 0, 30);
}

TEST_F(CharacterScriptMethods, MasksAreAddedSwitchedAndSwitchedOff)
{
    // AddMask has to leave the current block file as it found it. The file is a local object, so
    // the global pointer to it is reset before the test ends.
    McBlockFile current;
    MrSetCurBlockFile(&current);
    // "mska" is added twice. Both entries are kept, which gives indices 0 and 2 for it and lets
    // the first row tell which of the two is chosen.
    for (const McIdentifier mask : {MrFourCC("mska"), MrFourCC("mskb"), MrFourCC("mska")})
        Run("AddMask", {I(mask.mIdentifier), "s:label"});
    EXPECT_EQ(MrGetCurBlockFile(), &current);
    MrSetCurBlockFile(nullptr);
    // An ASSERT, because the rows below index the third mask.
    ASSERT_EQ(mGrub->mMasks.size(), 3u);

    // Each row starts from the masks worn after the one before. Switching to an unknown identifier
    // or to kNoIdentifier takes the mask off, and SetMaskActive without a mask then has nothing to
    // act on.
    const Case cases[] = {
        // The one added last under the identifier is worn.
        {"SwitchMask", {I(MrFourCC("mska"))}, [](GcCharacter& c) { EXPECT_EQ(c.mCurMask, c.mMasks[2]); }},
        {"SetMaskActive", {"i:1"}, [](GcCharacter& c) { EXPECT_TRUE(c.mCurMask->active); }},
        // Wearing it again switches its power off.
        {"SwitchMask", {I(MrFourCC("mska"))}, [](GcCharacter& c) { EXPECT_FALSE(c.mCurMask->active); }},
        {"SwitchSecondMask",
         {I(MrFourCC("mska"))},
         [](GcCharacter& c) { EXPECT_EQ(c.mSecondMask, c.mCurMask); }},
        {"SwitchMask", {I(MrFourCC("none"))}, [](GcCharacter& c) { EXPECT_FALSE(c.mCurMask); }},
        {"SwitchSecondMask",
         {I(kNoIdentifier.mIdentifier)},
         [](GcCharacter& c) { EXPECT_FALSE(c.mSecondMask); }},
        {"SetMaskActive", {"i:1"}, [](GcCharacter& c) { EXPECT_FALSE(c.mCurMask); }},
        {"SetEyeColor", {"s:eye", "c:0x11223344"}, [](GcCharacter& c) { EXPECT_EQ(c.mMasks.size(), 3u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Run(c.method, c.args);
        c.check(*mGrub);
    }
    // Added masks are no hit targets.
    McPoint3d hit;
    // The ray runs along the Y axis from -5 to 5 and still reports no hit on the first mask.
    EXPECT_FALSE(mGrub->mMasks[0]->CastRay({0, -5, 0}, {0, 5, 0}, hit));
}

TEST_F(CharacterScriptMethods, BonesShadowsTransparencyAndCollisionSwitches)
{
    const MtULong dummy01 = mGrub->GetBoneIndex(Hash("Dummy01"));
    // The index is used below to write into the matrix list, so the test must not go on without a
    // real bone.
    ASSERT_NE(dummy01, GcCharacter::kNoBone);
    EXPECT_EQ(Run("GetBoneIndex", {I(Hash("Dummy01").mIdentifier)}).AsInteger(), MtLong(dummy01));
    // "Bip01" shares the standard index of "root".
    EXPECT_EQ(Run("GetBoneIndex", {I(Hash("Bip01").mIdentifier)}).AsInteger(),
              MtLong(mGrub->GetBoneIndex(Hash("root"))));
    // A bone the model lacks is -1 for the script, while the C++ lookup tested above has kNoBone
    // for it.
    EXPECT_EQ(Run("GetBoneIndex", {I(Hash("Bip01_R_Hand").mIdentifier)}).AsInteger(), -1);
    // The fourth row of the matrix holds the position, so _42 is the Y that GetBoneY has to
    // return.
    mGrub->mMatrixList[dummy01]._42 = 7.5f;
    EXPECT_EQ(Run("GetBoneY", {I(dummy01)}).AsFloat(), 7.5f);
    // The -1 of a failed lookup can be passed on: the answer is 0 and no matrix is read for it.
    EXPECT_EQ(Run("GetBoneX", {"i:-1"}).AsFloat(), 0.0f);

    // The detail level grants the shadow; while the shadow system cannot draw model shadows, a
    // sprite shadow stands in for one.
    struct Shadow {
        unsigned char detail;
        MtULong asked;
        GcCharacter::GeShadowType granted;
    };
    // At detail 2 and 1 a request for type 2 ends as a sprite shadow, at detail 0 a request for
    // type 1 gives none, and the 7 is passed through as it is.
    for (const Shadow s :
         {Shadow{2, 2, GcCharacter::SPRITE_SHADOW}, Shadow{1, 2, GcCharacter::SPRITE_SHADOW},
          Shadow{0, 1, GcCharacter::NO_SHADOW}, Shadow{2, 7, GcCharacter::GeShadowType(7)}}) {
        // The detail is a global option and not part of the creature, so it is set again for each
        // row.
        GcGraphicsOptions::SetShadowDetail(s.detail);
        Run("SetShadowType", {I(s.asked)});
        EXPECT_EQ(mGrub->mShadowType, s.granted) << int(s.detail) << " " << s.asked;
        // The list of shadow matrices must be filled exactly when a model shadow is granted; for
        // the other types it stays empty.
        EXPECT_EQ(!mGrub->mShadowMatrixList.empty(), s.granted == GcCharacter::MODEL_SHADOW);
    }

    // A set transparency stops a fade; permanent evil shields the glow.
    mGrub->mFadeSpeed = 1.0f;
    Run("SetTransparency", {"f:0.25"});
    EXPECT_EQ(mGrub->mTrans, 0.25f);
    // With the old speed of 1 still running, the fade would carry the transparency away from the
    // 0.25 just set.
    EXPECT_EQ(mGrub->mFadeSpeed, 0.0f);
    EXPECT_FALSE(mGrub->mMdFade);
    Run("SetEvilPermanent", {"f:0.5"});
    EXPECT_TRUE(mGrub->mPermanentEvil);
    Run("UnSetEvilPermanent");
    EXPECT_FALSE(mGrub->mPermanentEvil);

    // Collision switches: none or 255 both systems, 8 the attack spheres alone.
    GcCollisionPhysics& physics = *mGrub->mCollisionPhysics;
    Run("DisableCollisions");
    // Slots of the array may be empty, so a null entry counts as switched off.
    for (const auto& system : physics.mSystemArray)
        EXPECT_TRUE(!system || !system->mEnabled);
    // Comes after everything has been disabled. System 0 being off afterwards then shows that the
    // 8 reached only its own system.
    Run("EnableCollisions", {"i:8"});
    ASSERT_NE(physics.GetCollisionSystem(_GcCollisionFlags(8)), nullptr);
    EXPECT_TRUE(physics.GetCollisionSystem(_GcCollisionFlags(8))->mEnabled);
    EXPECT_FALSE(physics.mSystemArray[0]->mEnabled);
    Run("EnableCollisions", {"i:255"});
    EXPECT_TRUE(physics.mSystemArray[0]->mEnabled);

    // The targeteer takes half the cone; without target selection it names no target.
    EXPECT_EQ(Run("SetTargeteerConeAngle", {"f:40"}).AsInteger(), 0);
    // 40 degrees are halved to 20 and kept in radians: 20 times 0.017453292 is about 0.349.
    EXPECT_FLOAT_EQ(mGrub->mTargeteer->mTargetConeAngle, 20.0f * 0.017453292f);
    EXPECT_EQ(Run("GetTargeteerTargetObjectID").AsInteger(), MtLong(kNoIdentifier.mIdentifier));
}

TEST_F(CharacterScriptMethods, ScriptsFetchARegisteredCharacterByItsIdentifier)
{
    // Fetches the object in a script of its own and returns it from there. The identifier is
    // written as a signed number because the script constant is signed.
    const auto fetch = [](MtULong id) {
        const std::string source =
            ".function Run 0\n PushConstanti32 " + std::to_string(MtLong(id)) +
            "\n PushConstanti8 1\n CallGameFunction \"GcModelDirector\" \"GetCharacter\" 2\n"
            " Return\n";
        const MtOSIAssembly assembly = MrOSIAssemble(source.c_str());
        EXPECT_EQ(assembly.mError, "");
        McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
        // The result is put into a holder while the machine still exists; the machine goes away at
        // the end of the lambda.
        return McOSIVariantHolder(vm->CallWithReturn("Run"));
    };
    McOSIVariantHolder grub = fetch(kGrub.mIdentifier);
    // The script gets the very object the tests work on, not a copy.
    EXPECT_EQ(MrOSIObjectOf<GcCharacter>(grub.Get()), mGrub);
    // An unknown identifier is not an error; the script simply gets nothing.
    EXPECT_EQ(fetch(MrFourCC("none")).Get().type, kOSINothing);
}

// The rows go from holding through scale, morphs and looks to the AI controller, all on one
// creature. The input state comes last because it drops the controller and makes one again, which
// would lose what the earlier rows read from it.
TEST_F(CharacterScriptMethods, HoldingScaleMorphsLooksAndTargeteerQueries)
{
    McIdentifier holderID{kAttacker};
    ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, holderID, nullptr));
    auto* holder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(holderID));
    ASSERT_NE(holder, nullptr);
    // Counts the entries instead of looking for one, since this list can hold duplicates. Holding
    // must add exactly one on either side, and releasing must leave none.
    const auto ignores = [](const GcCharacter& c, McIdentifier id) {
        const auto& list = c.mMoveInterpreter->mIgnoreCollisionsWith;
        return std::count(list.begin(), list.end(), id);
    };
    GcMotionSystem& motion = *mGrub->mMotionSystem;
    const bool hadTargetMorph = mGrub->mHasTargetMorph;
    // Kept only to compare addresses later; it is not followed once the morph model has been
    // replaced.
    const GcMorphModel* firstMorph = mGrub->mMorphModel;
    // The kind is overwritten further down to pass as a villager, and put back from here.
    const McIdentifier kind = mGrub->mCharacterID;
    McBlockFile current;
    MrSetCurBlockFile(&current);

    const Case cases[] = {
        // The default bone carries the character; collisions between the two are ignored.
        {"SetHolder",
         {I(holderID.mIdentifier), "i:0", "i:0"},
         [&](GcCharacter& c) {
             EXPECT_EQ(c.mHolderObj, holder);
             EXPECT_EQ(holder->mHeldTarget, &c);
             // The holder's own gravity goes up to 60.8 while it carries the creature, and the
             // next row expects it back at 9.8.
             EXPECT_EQ(holder->mMotionSystem->mLocalGravity, 60.8f);
             EXPECT_EQ(ignores(c, holderID), 1);
             EXPECT_EQ(ignores(*holder, kGrub), 1);
         }},
        {"ReleaseHolder",
         {},
         [&](GcCharacter& c) {
             EXPECT_EQ(c.mHolderObj, nullptr);
             EXPECT_EQ(holder->mHeldTarget, nullptr);
             EXPECT_EQ(holder->mMotionSystem->mLocalGravity, 9.8f);
             EXPECT_EQ(holder->GetInputState(), kAIInput);
             EXPECT_EQ(ignores(c, holderID), 0);
             EXPECT_EQ(ignores(*holder, kGrub), 0);
         }},
        {"SetScale",
         {"f:2"},
         [&](GcCharacter& c) {
             EXPECT_EQ(c.mMoveInterpreter->mScale, 2.0f);
             EXPECT_EQ(motion.mScale, 2.0f);
             // The scale reaches the move interpreter and the motion system, and the roll radius
             // follows as the radius times 2.
             EXPECT_EQ(motion.mRollRadius, motion.mRadius * 2.0f);
         }},
        {"SetupMoveable",
         {"f:5", "f:0.5", "i:1", "i:0", "i:0", "f:12"},
         [&](GcCharacter&) {
             // The radius asked for is 5 but 4 is stored, so a caller cannot count on getting the
             // value it passed.
             EXPECT_EQ(motion.mRadius, 4.0f);
             EXPECT_EQ(motion.mFriction, 0.5f);
             EXPECT_EQ(motion.mTimerLength, 12.0);
         }},
        // A character's move interpreter has no heading from a vector: it keeps its own.
        {"SetOrientation",
         {"f:45"},
         [](GcCharacter& c) { EXPECT_NEAR(c.mMoveInterpreter->mEulerAngles.mY, 0.7853982f, 1e-6f); }},
        {"ComponentSetOrientation",
         {"f:1", "f:0", "f:0"},
         [](GcCharacter& c) { EXPECT_NEAR(c.mMoveInterpreter->mEulerAngles.mY, 0.7853982f, 1e-6f); }},
        // Nothing ahead in a world without an octree.
        {"GetClimbMaterial", {}, [](GcCharacter& c) { EXPECT_EQ(c.mClimbMaterial, -1); }},
        {"SetTweakable",
         {},
         [](GcCharacter& c) {
             EXPECT_TRUE(c.mTweak);
             const MtUInt16 count = GcTweak::GetTextCount();
             // The three axis texts are the last ones in the list, so they sit at count - 3 to
             // count - 1. With fewer than three texts the subtraction would wrap to a huge
             // unsigned index, hence the ASSERT.
             ASSERT_GE(count, 3);
             EXPECT_EQ(std::string(GcTweak::GetText(MtUInt16(count - 3)).c_str()).substr(0, 6), "grub X");
             EXPECT_EQ(std::string(GcTweak::GetText(MtUInt16(count - 1)).c_str()).substr(0, 6), "grub Z");
         }},
        // No target table for the sample: a fresh morph model, the morph switch as it was.
        {"InitTargetMorph",
         {"s:grub"},
         [&](GcCharacter& c) {
             // The morph model is replaced even though no target table was found for it.
             EXPECT_NE(static_cast<GcMorphModel*>(c.mMorphModel), firstMorph);
             EXPECT_FALSE(c.mMorphModel->morphOn);
             EXPECT_EQ(c.mHasTargetMorph, hadTargetMorph);
         }},
        {"MorphCharacter",
         {"i:2", "i:5", "f:1"},
         [](GcCharacter& c) {
             const GcMorphModel& m = *c.mMorphModel;
             EXPECT_TRUE(m.morphOn);
             EXPECT_EQ(m.startTarget, 2);
             // No middle target was given, which is stored as -1. Compare the row below, where the
             // 2 between start and end is the middle one.
             EXPECT_EQ(m.midTarget, -1);
             EXPECT_EQ(m.endTarget, 5);
             EXPECT_EQ(m.mFirstTarget, 2u);
             EXPECT_EQ(m.mEndTarget, 5u);
             EXPECT_EQ(m.mDurration, 1.0f);
         }},
        {"MorphCharacterMid",
         {"i:1", "i:2", "i:3", "f:2", "i:1"},
         [](GcCharacter& c) {
             const GcMorphModel& m = *c.mMorphModel;
             EXPECT_EQ(m.startTarget, 1);
             EXPECT_EQ(m.midTarget, 2);
             EXPECT_EQ(m.endTarget, 3);
             EXPECT_EQ(m.mDurration, 2.0f);
             // A new morph starts from the beginning, so the time already run is 0.
             EXPECT_EQ(m.mCurrentTime, 0.0f);
         }},
        {"SwitchTargetMorph",
         {"i:3", "f:1", "i:1"},
         [](GcCharacter& c) {
             EXPECT_TRUE(c.mMorphModel->morphOn);
             EXPECT_EQ(c.mMorphModel->mDisplayModel, -1);
         }},
        // Villager looks are for villagers only.
        {"SetWevari",
         {"c:0x11223344", "c:0x55667788", I(MrFourCC("mskw"))},
         [](GcCharacter& c) { EXPECT_TRUE(c.mMasks.empty()); }},
        {"SetOstrig", {}, [](GcCharacter& c) { EXPECT_FALSE(c.mIsBrono); }},
        {"AISetSplineIndex",
         {"i:3"},
         [](GcCharacter& c) {
             // The index is stored doubled, 3 becoming 6, and the start time of 5 set before the
             // loop is cleared.
             EXPECT_EQ(c.mAIController->mSplineIndex, 6u);
             EXPECT_EQ(c.mAIController->mSplineStartTime, 0.0);
         }},
        {"SetInputState",
         {I(kNoInput.mIdentifier)},
         [](GcCharacter& c) { EXPECT_EQ(c.mAIController, nullptr); }},
        {"SetInputState",
         {I(kAIInput.mIdentifier)},
         [](GcCharacter& c) { EXPECT_NE(c.mAIController, nullptr); }},
    };
    // The start time and the climb material get values that are clearly not the expected ones, so
    // that the rows prove the reset and not just an untouched default.
    mGrub->mAIController->mSplineStartTime = 5.0;
    mGrub->mClimbMaterial = 7;
    // Called with the target alone; the other two arguments are left out here and given in the
    // table.
    EXPECT_EQ(Run("SwitchTargetMorph", {"i:3"}).AsInteger(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Run(c.method, c.args);
        c.check(*mGrub);
    }
    // The query gives the same -1 that the row above found in the field.
    EXPECT_EQ(Run("GetClimbMaterial").AsInteger(), -1);

    // The kind is told by mCharacterID alone, so changing that field is enough to make the sample
    // pass as a villager.
    mGrub->mCharacterID = McIdentifier(MrFourCC("wvri"));
    Run("SetWevari", {"c:0x11223344", "c:0x55667788", I(MrFourCC("mskw"))});
    // An ASSERT, as the name is read through this pointer in the next line.
    ASSERT_TRUE(mGrub->mCurMask);
    EXPECT_EQ(mGrub->mCurMask->name, McIdentifier(MrFourCC("mskw")));
    Run("SetOstrig");
    EXPECT_FALSE(mGrub->mIsBrono) << "only the generic villager";
    mGrub->mCharacterID = McIdentifier(MrFourCC("vlgr"));
    Run("SetOstrig");
    EXPECT_TRUE(mGrub->mIsBrono);
    EXPECT_EQ(mGrub->mCurMask->name, McIdentifier(MrFourCC("mk8a")));
    // The mask from SetWevari stays in the list beside the new one, so there are two although only
    // the last is worn.
    EXPECT_EQ(mGrub->mMasks.size(), 2u);
    mGrub->mCharacterID = kind;
    // The block file is a local object, so the global pointer is cleared before it goes out of
    // scope.
    MrSetCurBlockFile(nullptr);

    // A counted reference keeps the old motion system alive. Its memory cannot be used again for
    // the new one, so different addresses really mean different objects.
    const McAutoRefPtr<GcMotionSystem> old = mGrub->mMotionSystem;
    Run("InitMotionSystem");
    EXPECT_NE(static_cast<GcMotionSystem*>(mGrub->mMotionSystem), static_cast<GcMotionSystem*>(old));
    EXPECT_EQ(mGrub->mMotionSystem->mActorType, PHYSICS_CHARACTER);
    GcModelDirector::Remove(holderID);
}

// First the targeteer aims automatically with nothing to find, then it is pointed at a name nobody
// has. The position (1, 2, 3) and the heading along +x are chosen so that the expected numbers can
// be worked out by hand.
TEST_F(CharacterScriptMethods, TargeteerQueriesAimWithoutATargetAndAtAPlaceholder)
{
    Run("SetPosition", {"f:1", "f:2", "f:3"});
    Run("SetOrientation", {"f:90"});
    const McVector forward = mGrub->mMoveInterpreter->mForwardVector;
    // The heading comes from trigonometry, so it is only close to (1, 0, 0). The checks below
    // therefore use the vector itself instead of round numbers.
    ASSERT_NEAR(forward.mX, 1.0f, 1e-5f);
    EXPECT_EQ(Run("SetTargeteerAutoTarget", {"i:1"}).AsInteger(), 0);
    EXPECT_EQ(Run("SetTargeteerMaxRange", {"f:10"}).AsInteger(), 0);
    // No candidate: the aim itself, and the end of the aim within range.
    EXPECT_EQ(Run("GetTargeteerVectorXToTarget").AsFloat(), forward.mX);
    EXPECT_EQ(Run("GetTargeteerVectorYToTarget").AsFloat(), forward.mY);
    EXPECT_EQ(Run("GetTargeteerVectorZToTarget").AsFloat(), forward.mZ);
    // From x = 1, ten units along the aim end near 11. Y and Z stay near 2 and 3, because the aim
    // is level and points along x.
    EXPECT_FLOAT_EQ(Run("GetTargeteerTargetPositionX").AsFloat(), 1.0f + 10.0f * forward.mX);
    EXPECT_FLOAT_EQ(Run("GetTargeteerTargetPositionY").AsFloat(), 2.0f);
    EXPECT_FLOAT_EQ(Run("GetTargeteerTargetPositionZ").AsFloat(), 3.0f + 10.0f * forward.mZ);

    // Fixed on a name nothing carries: refused, and the placeholder sits at the origin.
    EXPECT_EQ(Run("SetTargeteerTarget", {I(MrFourCC("none")), "i:1"}).AsInteger(), 1) << "while automatic";
    EXPECT_EQ(Run("SetTargeteerAutoTarget", {"i:0"}).AsInteger(), 0);
    // Automatic aiming is off now, so this refusal is due to the unknown name alone. The result 1
    // stands for refused, where the setters above gave 0.
    EXPECT_EQ(Run("SetTargeteerTarget", {I(MrFourCC("none")), "i:1"}).AsInteger(), 1);
    EXPECT_EQ(Run("GetTargeteerTargetObjectID").AsInteger(), MtLong(kNoIdentifier.mIdentifier));
    EXPECT_EQ(Run("GetTargeteerTargetPositionX").AsFloat(), 0.0f);
    EXPECT_EQ(Run("GetTargeteerTargetPositionZ").AsFloat(), 0.0f);
    // From (1, 2, 3) to the origin the way is (-1, -2, -3), with length sqrt(14), about 3.742. The
    // unit vector then has x near -0.267 and z near -0.802.
    const float length = std::sqrt(1.0f + 4.0f + 9.0f);
    EXPECT_FLOAT_EQ(Run("GetTargeteerVectorXToTarget").AsFloat(), -1.0f / length);
    EXPECT_FLOAT_EQ(Run("GetTargeteerVectorZToTarget").AsFloat(), -3.0f / length);
}

TEST_F(CharacterScriptMethods, SplinePathsComeFromTheScriptsSplineObject)
{
    Write("Data/paths.slb", MrSplineTableImage({{{0, 0}, {1, 4}}, {{0, 0}, {1, 3}}}));
    const McAutoRefPtr<McMLOSISLKCubicSpline> paths =
        new McMLOSISLKCubicSpline(_McBaseString("Root/Data/paths.slb"));
    // Run can only write constants as arguments, and this call needs an object. The script
    // therefore has two parameters, the creature as variable 0 and the spline object as variable
    // 1, followed by the index 2.
    const MtOSIAssembly assembly =
        MrOSIAssemble(".function Run 2\n GetVariableValue 0\n GetVariableValue 1\n PushConstanti32 2\n"
                      " CallGameFunction \"GcCharacter\" \"AISetSplinePaths\" 3\n Return\n");
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    vm->CallWithReturn("Run", CreateVariant(mGrub),
                       CreateVariant(static_cast<McMLOSISLKCubicSpline*>(paths)));
    // The controller must refer to the same spline object and not to a copy of it.
    EXPECT_EQ(static_cast<McMLOSISLKCubicSpline*>(mGrub->mAIController->mSplinePaths),
              static_cast<McMLOSISLKCubicSpline*>(paths));
    // Here the index is stored as given, whereas AISetSplineIndex doubles it.
    EXPECT_EQ(mGrub->mAIController->mSplineIndex, 2u);
}

TEST_F(CharacterScriptMethods, TheModelDirectorsRowsSwitchResetHideAndRemoveTheCreatures)
{
    // The SetInputState row takes the controller away from the creature, so rows from there on
    // must not use this reference.
    GcCharacterAIController& ai = *mGrub->mAIController;
    // The first placing is where the creature starts.
    const McPoint3d start(3, 0, 4);
    // ResetCharacters returns to this first position. The later move by 7, to (10, 0, 4), must not
    // replace it, and the reset row checks that (3, 0, 4) comes back.
    mGrub->mMoveInterpreter->SetPosition(start, false);
    // Gravity is a static value shared by all creatures; a row changes it to -20, and it is put
    // back at the end.
    const float gravity = GcModelDirector::sAccelerationGravity;
    // The list is static too. It has to be empty at the start, since the last row expects it to
    // hold this one creature and nothing else.
    GcModelDirector::sSafeRemoveIDs.clear();
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void()> check;
    } rows[] = {
        // No type: every tracked creature.
        {"AIAllEnableDefault",
         {},
         [&] {
             EXPECT_TRUE(ai.mDefault);
             // Both bits of 0x60 have to be set, so the result is compared with the whole mask and
             // not merely with zero.
             EXPECT_EQ(ai.mFlags & 0x60, 0x60);
         }},
        {"AIAllDisableDefault",
         {"PushConstanti32 " + std::to_string(kGrub.mIdentifier)},
         [&] {
             EXPECT_FALSE(ai.mDefault);
             EXPECT_EQ(ai.mFlags & 0x60, 0);
             // The state was set to 3 before the loop, so the 0 comes from the call.
             EXPECT_EQ(ai.mState, 0u);
             ExpectXYZ(ai.mAmountToTurn, 0, 0, 0);
         }},
        {"AIAllEnableDefault",
         {"PushConstanti32 " + std::to_string(MrFourCC("othr"))},
         [&] { EXPECT_FALSE(ai.mDefault) << "another type"; }},
        {"ResetCharacters",
         {},
         [&] {
             ExpectXYZ(mGrub->mMoveInterpreter->mPosition, start.mX, start.mY, start.mZ);
             // The flag 0x800 was set by hand before the loop, so finding it clear shows that the
             // reset has touched it.
             EXPECT_EQ(ai.mFlags & 0x800, 0);
         }},
        {"SetAccelerationGravity",
         {"PushConstantf32 -20"},
         [] { EXPECT_EQ(GcModelDirector::sAccelerationGravity, -20.0f); }},
        {"Hide",
         {"PushConstanti32 " + std::to_string(kGrub.mIdentifier), "PushConstanti32 0"},
         [] { EXPECT_FALSE(GcModelDirector::IsShown(kGrub)); }},
        {"SetInputState",
         {"PushConstanti32 " + std::to_string(kGrub.mIdentifier), "PushConstanti32 0",
          "PushConstanti32 " + std::to_string(kNoInput.mIdentifier)},
         [&] {
             EXPECT_EQ(mGrub->GetInputState(), kNoInput);
             EXPECT_EQ(mGrub->mAIController, nullptr);
         }},
        {"RemoveWhenSafe",
         {"PushConstanti32 " + std::to_string(kGrub.mIdentifier)},
         [&] {
             EXPECT_EQ(GcModelDirector::sSafeRemoveIDs, std::vector<McIdentifier>{kGrub});
             // The call only puts the identifier on the list, and the creature stays registered.
             EXPECT_EQ(GcModelDirector::Get(kGrub), static_cast<MxReferenceCountable*>(mGrub)) << "not yet";
         }},
    };
    mGrub->mMoveInterpreter->SetPosition(McPoint3d(start.mX + 7, start.mY, start.mZ), false);
    ai.mFlags |= 0x800;
    ai.mState = 3;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        // These are calls on the director itself, so no creature is pushed in front, and the
        // arguments are written as complete script lines.
        EXPECT_EQ(RunScript("GcModelDirector", row.method, row.args).first.mError, _kNoException);
        row.check();
    }
    // The queued identifier is dropped again, because TearDown removes the creature itself and the
    // static list would outlast the test.
    GcModelDirector::sSafeRemoveIDs.clear();
    GcModelDirector::sAccelerationGravity = gravity;
}

TEST(CharacterCollisionModels, SixSlotsEachModelOnce)
{
    GcCharacter character;
    GcCollisionModel* models[7];
    // Seven distinct made-up addresses, from 0x1000 to 0x7000. They serve only to be stored and
    // compared; there is no object behind them.
    for (std::size_t i = 0; i < 7; ++i)
        models[i] = reinterpret_cast<GcCollisionModel*>(std::uintptr_t(0x1000 * (i + 1)));
    character.AddCollisionModel(models[0]);
    character.AddCollisionModel(models[0]);
    character.AddCollisionModel(nullptr);
    // Of the three calls only the first took a slot: the repeated model and the null pointer leave
    // slot 1 free.
    EXPECT_EQ(character.mCollisionArray[1], nullptr);
    for (std::size_t i = 1; i < 7; ++i)
        character.AddCollisionModel(models[i]);
    // Models 1 to 5 fill the remaining slots, so the seventh finds no room and is dropped without
    // an error.
    EXPECT_EQ(std::count(character.mCollisionArray.begin(), character.mCollisionArray.end(), models[6]), 0);
    character.ClearCollisionModel(models[2]);
    // Clearing leaves a gap and does not close up the array, so the next model added lands in slot
    // 2.
    EXPECT_EQ(character.mCollisionArray[2], nullptr);
    character.AddCollisionModel(models[6]);
    EXPECT_EQ(character.mCollisionArray[2], models[6]);
    // A model added again moves to the first free slot.
    character.ClearCollisionModel(models[1]);
    character.AddCollisionModel(models[6]);
    EXPECT_EQ(character.mCollisionArray[1], models[6]);
    // Model 6 was in slot 2 and is now in slot 1. Its old slot has to be empty, or the model would
    // be held twice.
    EXPECT_EQ(character.mCollisionArray[2], nullptr);
    character.ResetCollisionModels();
    // All six slots are null, so none of the made-up addresses is left when the character is
    // destroyed.
    EXPECT_EQ(std::count(character.mCollisionArray.begin(), character.mCollisionArray.end(), nullptr), 6);
}

TEST(CharacterBoneAdjustments, OneAdjustmentPerBoneInOrderOfFirstInsertion)
{
    GcCharacter character;
    McFastMatrix a, b, c;
    // One element is enough to tell the matrices apart: 2 for the first, 3 for the second and 4
    // for the replacement.
    a._11 = 2.0f;
    b._11 = 3.0f;
    c._11 = 4.0f;
    character.AdjustBoneMatrix(18, a);
    character.AdjustBoneMatrix(15, b);
    character.AdjustBoneMatrix(18, c);
    ASSERT_EQ(character.mBoneAdjustments.size(), 2u);
    EXPECT_EQ(character.mBoneAdjustments[0].boneIndex, 18u);
    // The second adjustment of bone 18 replaces the first one's matrix, 4 instead of 2, and keeps
    // its place ahead of bone 15.
    EXPECT_EQ(character.mBoneAdjustments[0].matrix._11, 4.0f);
    character.RemoveBoneMatrixAdjustment(18);
    // Bone 40 has no adjustment, so removing it must change nothing.
    character.RemoveBoneMatrixAdjustment(40);
    ASSERT_EQ(character.mBoneAdjustments.size(), 1u);
    // With bone 18 gone, the entry of bone 15 moves up to the front.
    EXPECT_EQ(character.mBoneAdjustments[0].boneIndex, 15u);
}

} // namespace
