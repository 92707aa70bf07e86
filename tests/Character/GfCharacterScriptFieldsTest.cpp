// The character's script methods that set or read one field, each called once as a game script
// calls it on the sample creature registered in the model director, with the field it reaches.
#include "Character/GfCharacter.h"
#include "Character/GfCharacterScript.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/sample/MfSampleCharacter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The same value is the kind and the requested identifier of the creature, so one constant serves
// both to create it and to find it again in the director and in the scripts.
constexpr McIdentifier kGrub{kSampleCharacterKind};

// An integer literal picks this overload and a literal with an f suffix the other, so the spelling
// of an argument in the table decides which type the script pushes.
std::string Push(MtLong value)
{
    return "PushConstanti32 " + std::to_string(value);
}

std::string Push(float value)
{
    // std::to_string prints six decimals, so 0.5f becomes "0.500000". The smallest value used
    // below, 0.000001f, still survives as "0.000001"; anything under half of that would arrive as
    // zero.
    return "PushConstantf32 " + std::to_string(value);
}

class CharacterScriptFields : public MfFileFixture {
protected:
    // The archive is written before AddCharacter asks for "grub", and the base fixture comes first
    // because Write belongs to it.
    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrLinkCharacterScript();
        Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
        McIdentifier id = kGrub;
        ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, id, nullptr));
        mGrub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kGrub));
        // The test dereferences all three parts at once. A fatal failure here makes gtest skip the
        // test body, so a missing part is reported instead of followed.
        ASSERT_TRUE(mGrub && mGrub->mMotionSystem && mGrub->mMoveInterpreter && mGrub->mTargeteer);
    }
    // The raw pointer is dropped before the director lets the creature go. The model caches are
    // emptied afterwards, so that what this test loaded does not carry over to the next one.
    void TearDown() override
    {
        mGrub = nullptr;
        GcModelDirector::Remove(kGrub);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // Calls the method on the creature with the pushed arguments and gives its result.
    McOSIVariant Call(const char* method, std::vector<std::string> arguments)
    {
        // The creature goes in front of the arguments as the object the method is called on. It is
        // not a constant but a piece of script: push the identifier and a 1, then let GetCharacter
        // take both and leave the creature on the stack.
        arguments.insert(arguments.begin(), Push(MtLong(kGrub.mIdentifier)) +
                                                "\n PushConstanti8 1\n CallGameFunction \"GcModelDirector\" "
                                                "\"GetCharacter\" 2");
        std::pair<McCatchMessage, McOSIVariant> run;
        // The sizes include the creature: 1 means no argument and 2 means one. The default branch
        // reads five entries, so it fits methods with exactly four arguments; another count needs
        // a case of its own.
        switch (arguments.size()) {
        case 1:
            run = RunScript("GcCharacter", method, {arguments[0]});
            break;
        case 2:
            run = RunScript("GcCharacter", method, {arguments[0], arguments[1]});
            break;
        default:
            run = RunScript("GcCharacter", method,
                            {arguments[0], arguments[1], arguments[2], arguments[3], arguments[4]});
            break;
        }
        // A script error is reported under the method's name but does not stop the run, so the
        // remaining rows are still tried.
        EXPECT_EQ(run.first.mError, _kNoException) << method;
        return run.second;
    }

    GcCharacter* mGrub = nullptr;
};

// The rows run in order on one creature and build on each other. GetPositionZ reads the position
// set for GetPositionX, RemoveIgnoreCollisionsWith takes one of the two entries left by the row
// before it, and StopInterpolate ends the interpolation started just above. Moving or removing a
// row can break its followers.
TEST_F(CharacterScriptFields, EachSetterReachesItsFieldAndEachGetterReadsIt)
{
    GcMotionSystem& ms = *mGrub->mMotionSystem;
    GcCharacterMoveInterpreter& mi = *mGrub->mMoveInterpreter;
    GcTargeteer& tg = *mGrub->mTargeteer;
    const auto bit = [](MtULong flags, MtULong bit) { return (flags & bit) != 0; };
    const struct {
        const char* mMethod;
        std::vector<std::string> mArguments;
        // Optional preparation, run just before the call. It and the check may be left empty.
        std::function<void()> mBefore;
        std::function<void(const McOSIVariant&)> mCheck;
    } cases[] = {
        {"GetPositionX",
         {},
         [&] {
             mi.mPosition = {1.5f, 2.5f, 3.5f};
         },
         [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 1.5f); }},
        {"GetPositionZ", {}, {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 3.5f); }},
        {"SetArea",
         {Push(MtLong(MrFourCC("are7")))},
         {},
         [&](auto&) { EXPECT_EQ(mGrub->mAreaID, McIdentifier(MrFourCC("are7"))); }},
        {"GetFlags", {}, {}, [&](const McOSIVariant& r) { EXPECT_EQ(r.Word(), mGrub->mFlags); }},
        {"SetAlwaysMorph",
         {Push(1)},
         [&] { mGrub->mHasTargetMorph = false; },
         [&](auto&) { EXPECT_TRUE(mGrub->mAlwaysMorph && mGrub->mHasTargetMorph); }},
        {"SetAlwaysMorph",
         {Push(0)},
         {},
         [&](auto&) { EXPECT_TRUE(!mGrub->mAlwaysMorph && mGrub->mHasTargetMorph) << "the morph stays"; }},
        {"AddIgnoreCollisionsWith",
         {Push(7)},
         [&] { mi.mIgnoreCollisionsWith = {McIdentifier(7)}; },
         [&](auto&) { EXPECT_EQ(mi.mIgnoreCollisionsWith.size(), 2u) << "duplicates included"; }},
        {"RemoveIgnoreCollisionsWith",
         {Push(7)},
         {},
         [&](auto&) { EXPECT_EQ(mi.mIgnoreCollisionsWith, std::vector<McIdentifier>{McIdentifier(7)}); }},
        {"AddIgnoreIgnoreCollisionsWith",
         {Push(9)},
         {},
         [&](auto&) { EXPECT_EQ(mi.mIgnoreIgnoreCollisionsWith.back(), McIdentifier(9)); }},
        {"SetIgnoreAllCollisions", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(mi.mIgnoreAllCollisions); }},
        {"SetEvil",
         {Push(0.5f)},
         {},
         [&](auto&) {
             EXPECT_EQ(mGrub->mpModel->mEvilAlpha, 0.5f);
             EXPECT_TRUE(mGrub->mpModel->mUseEvil);
         }},
        {"SetTargeteerSelectionMode",
         {Push(0x102)},
         {},
         [&](const McOSIVariant& r) {
             // 0x102 is 258; its low byte is 2, so a mode stored whole would fail here.
             EXPECT_EQ(tg.mTargetSelectionMode, 2) << "the low 8 bits";
             EXPECT_EQ(r.AsInteger(), 0);
         }},
        {"SetTargeteerMaxRange", {Push(42.0f)}, {}, [&](auto&) { EXPECT_EQ(tg.mMaxRange, 42.0f); }},
        {"SetTargeteerAutoTarget", {Push(0)}, {}, [&](auto&) { EXPECT_FALSE(tg.mAutoTarget); }},
        {"EnableMotionSystem",
         {Push(0)},
         [&] { ms.SetVelocity(1, 2, 3); },
         [&](auto&) {
             // Switching off must clear the flag and also stop the creature: the Y velocity of 2
             // set before the call has to be 0 afterwards.
             EXPECT_FALSE(bit(ms.mMS_Flags, 0x80000000));
             EXPECT_EQ(ms.GetVelocity().mY, 0.0f);
         }},
        {"EnableMotionSystem", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS_Flags, 0x80000000)); }},
        {"SetBounce", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS_Flags, 0x20)); }},
        {"SetFallReset", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS_Flags, 0x01000000)); }},
        {"SetSwimming", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS_Flags, 0x00020000)); }},
        {"SetSecondaryBCLReport", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS2_Flags, 0x00001000)); }},
        {"InsideLevitateVortex", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS2_Flags, 0x00010000)); }},
        {"SetCrushFromTop", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(bit(ms.mMS2_Flags, 0x00040000)); }},
        {"SetSwimming", {Push(0)}, {}, [&](auto&) { EXPECT_FALSE(bit(ms.mMS_Flags, 0x00020000)); }},
        {"SetLocalGravity", {Push(-3.0f)}, {}, [&](auto&) { EXPECT_EQ(ms.mLocalGravity, -3.0f); }},
        {"SetSurfMinSpeed", {Push(4.0f)}, {}, [&](auto&) { EXPECT_EQ(ms.mSurfMinSpeed, 4.0f); }},
        {"SetSurfFallGravity", {Push(0.5f)}, {}, [&](auto&) { EXPECT_EQ(ms.mSurfFallGravity, 0.5f); }},
        {"SetForwardVelocity",
         {Push(6.0f)},
         [&] {
             mi.mForwardVector = {3, 0, 4};
         },
         [&](auto&) {
             // The forward vector (3, 0, 4) has length 5, so its direction is (0.6, 0, 0.8), and
             // times 6 that gives 3.6 and 4.8. Without the normalising the result would be 18 and
             // 24.
             EXPECT_FLOAT_EQ(ms.GetVelocity().mX, 3.6f);
             EXPECT_FLOAT_EQ(ms.GetVelocity().mZ, 4.8f);
         }},
        {"SetConstantForwardVelocity",
         {Push(2.5f)},
         {},
         [&](auto&) {
             EXPECT_EQ(ms.mKForwardVelocity, 2.5f);
             EXPECT_TRUE(bit(ms.mMS_Flags, 0x2000000));
         }},
        {"SetConstantForwardVelocity",
         {Push(0.000001f)},
         {},
         [&](auto&) {
             // A speed this close to zero counts as none: a clean 0 is stored and the flag is
             // cleared. The row before set both, so the change is visible.
             EXPECT_EQ(ms.mKForwardVelocity, 0.0f);
             EXPECT_FALSE(bit(ms.mMS_Flags, 0x2000000));
         }},
        // Fall, roll, slide, bounce.
        {"SetMoveableFlags",
         {Push(1), Push(0), Push(0), Push(1)},
         [&] { ms.mMS_Flags = 0x4; },
         [&](auto&) { EXPECT_EQ(ms.mMS_Flags & 0x3F, 0x38u); }},
        {"SetMoveableFlags",
         {Push(0), Push(1), Push(1), Push(0)},
         {},
         [&](auto&) { EXPECT_EQ(ms.mMS_Flags & 0x3F, 0x0Fu); }},
        {"GetBoneZ",
         {Push(1)},
         [&] { mGrub->mMatrixList.at(1)._43 = 5.5f; },
         [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 5.5f); }},
        {"GetTransparency",
         {},
         [&] { mGrub->mTrans = 0.25f; },
         [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 0.25f); }},
        {"SetModelDirectorFade", {Push(0)}, {}, [&](auto&) { EXPECT_FALSE(mGrub->mMdFade); }},
        {"SetAttackRaycastable", {Push(1)}, {}, [&](auto&) { EXPECT_TRUE(mGrub->mDoAttackRayCasting); }},
        {"SetAttackRaycastable", {}, {}, [&](auto&) { EXPECT_FALSE(mGrub->mDoAttackRayCasting); }},
        {"Interpolate",
         {Push(4.0f), Push(0.0f), Push(0.0f), Push(2.0f)},
         [&] {
             mi.mPosition = {0, 0, 0};
         },
         [&](auto&) { EXPECT_TRUE(mi.mInterpObj); }},
        {"StopInterpolate", {}, {}, [&](auto&) { EXPECT_FALSE(mi.mInterpObj); }},
        {"Interpolate",
         {Push(4.0f), Push(0.0f), Push(0.0f), Push(2.0f)},
         [&] {
             // This is the position that the next row expects to come back, which is why this row
             // has no check of its own.
             mi.mPosition = {1, 1, 1};
         },
         {}},
        {"CancelInterpolate",
         {},
         [&] {
             // Moves the creature by hand as if the interpolation were under way. Without it,
             // going back to the start could not be told from stopping on the spot.
             mi.mPosition = {3, 3, 3};
         },
         [&](auto&) {
             EXPECT_FALSE(mi.mInterpObj);
             EXPECT_EQ(mi.mPosition.mX, 1.0f) << "back where it started";
         }},
    };
    for (const auto& c : cases) {
        // Calling an empty std::function throws, so rows without preparation or check are skipped
        // here.
        if (c.mBefore)
            c.mBefore();
        const McOSIVariant result = Call(c.mMethod, c.mArguments);
        if (c.mCheck) {
            SCOPED_TRACE(c.mMethod);
            c.mCheck(result);
        }
    }
    // The six switches of ray, wall and ground collisions change nothing.
    const MtULong flags = ms.mMS_Flags, flags2 = ms.mMS2_Flags;
    // The state is recorded after the table, because its rows have changed these flags.
    const bool ignoreAll = mi.mIgnoreAllCollisions;
    // Both halves of each pair are called. Whatever value a flag has now, an enable or a disable
    // that did anything would alter it in one of the two.
    for (const char* method :
         {"EnableAllRayCollisions", "DisableAllRayCollisions", "EnableWallCollisions",
          "DisableWallCollisions", "EnableGroundCollisions", "DisableGroundCollisions"}) {
        EXPECT_EQ(Call(method, {}).type, kOSINothing) << method;
        EXPECT_EQ(ms.mMS_Flags, flags) << method;
        EXPECT_EQ(ms.mMS2_Flags, flags2) << method;
        EXPECT_EQ(mi.mIgnoreAllCollisions, ignoreAll) << method;
    }
}

} // namespace
