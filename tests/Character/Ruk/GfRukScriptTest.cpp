// The script classes "GcRuk" and "GcTargeteer": every registration as data (counts and the
// object's type), and rows called from assembled scripts on the sample hero.
#include "Character/Ruk/GfRukScript.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Looks/GfMask.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "ProjectilesAndTools/Targeting/GfTargeteerScript.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

// Compares two tables of expected argument counts with the global script registry, then runs small
// assembled scripts on a live hero and looks at what each call left behind. The table tests need
// no hero. The other hero tests share the RukScript fixture: its SetUp loads the hero, Run turns a
// method name and marked arguments into a one-call script, and RunCases plays a list of such calls
// in order on the same hero, so a later case may rely on an earlier one. The last test drives a
// targeteer that a script makes for itself.
struct Row {
    const char* name;
    // The larger count comes first. {"SwitchAnimation", 4, 2} therefore means the object plus one
    // to three arguments, while equal numbers mean a fixed count.
    int max, min;
};

// The hero's methods with their counts, the hero counted.
const Row kRukRows[] = {
    {"GetBoneIndex", 2, 2},
    {"GetBoneX", 2, 2},
    {"GetBoneY", 2, 2},
    {"GetBoneZ", 2, 2},
    {"SetHolder", 3, 3},
    {"AddMask", 3, 3},
    {"SwitchMask", 2, 2},
    {"SetMaskActive", 2, 2},
    {"SwitchSecondMask", 2, 2},
    {"ActivateIllusion", 1, 1},
    {"DeactivateIllusion", 1, 1},
    {"ActivateShield", 2, 2},
    {"DeActivateShield", 1, 1},
    {"ActivateConcealment", 1, 1},
    {"DeactivateConcealment", 1, 1},
    {"ActivateTelekinesis", 1, 1},
    {"DeactivateTelekinesis", 1, 1},
    {"ActivateStrength", 1, 1},
    {"DeactivateStrength", 1, 1},
    {"SetTextureState", 2, 2},
    {"IsShieldActive", 1, 1},
    {"SetPosition", 4, 4},
    {"GetPositionX", 1, 1},
    {"GetPositionY", 1, 1},
    {"GetPositionZ", 1, 1},
    {"SetOrientation", 2, 2},
    {"ComponentSetOrientation", 4, 4},
    {"GetOrientation", 1, 1},
    {"GetZirivuv", 1, 1},
    {"SwitchAnimation", 4, 2},
    {"SetSplitAnimation", 3, 3},
    {"DisableCharacterAnimation", 2, 2},
    {"EnableCharacterAnimation", 2, 2},
    {"GetCurrentAnimationID", 1, 1},
    {"SetInputState", 2, 2},
    {"GetFlags", 1, 1},
    {"SetAlwaysMorph", 2, 2},
    {"HasZirivuv", 1, 1},
    {"EnableCollisions", 2, 2},
    {"DisableCollisions", 2, 2},
    {"SetEyeColor", 3, 3},
    {"SetTweakable", 1, 1},
    {"InitTargetMorph", 2, 2},
    {"MorphCharacter", 5, 4},
    {"MorphCharacterMid", 6, 5},
    {"AddIgnoreCollisionsWith", 2, 2},
    {"RemoveIgnoreCollisionsWith", 2, 2},
    {"SetAnimHeight", 3, 3},
    {"SetAnimVertVel", 3, 3},
    {"SetAnimHorizVel", 3, 3},
    {"EnableAllRayCollisions", 1, 1},
    {"DisableAllRayCollisions", 1, 1},
    {"EnableWallCollisions", 1, 1},
    {"DisableWallCollisions", 1, 1},
    {"EnableGroundCollisions", 1, 1},
    {"DisableGroundCollisions", 1, 1},
    {"ActivateAttackCollisions", 2, 1},
    {"DeactivateAttackCollisions", 2, 1},
    {"GetClimbMaterial", 1, 1},
    {"Idle", 2, 1},
    {"JumpDown", 2, 1},
    {"Fall", 2, 1},
    {"React", 3, 2},
    {"Land", 2, 1},
    {"Push", 2, 1},
    {"Run", 2, 1},
    {"Walk", 2, 1},
    {"Ride", 2, 1},
    {"SetTargeteerConeAngle", 2, 2},
    {"SetTargeteerSelectionMode", 2, 2},
    {"SetTargeteerMaxRange", 2, 2},
    {"SetTargeteerAutoTarget", 2, 2},
    {"SetTargeteerTarget", 3, 2},
    {"GetTargeteerVectorXToTarget", 1, 1},
    {"GetTargeteerVectorYToTarget", 1, 1},
    {"GetTargeteerVectorZToTarget", 1, 1},
    {"GetTargeteerTargetPositionX", 1, 1},
    {"GetTargeteerTargetPositionY", 1, 1},
    {"GetTargeteerTargetPositionZ", 1, 1},
    {"GetTargeteerTargetObjectID", 1, 1},
    {"SetupDraggerTip", 8, 5},
    {"SetupDraggerSpeeds", 3, 3},
    {"SetupDraggerMaxRange", 2, 2},
    {"SetMyDraggerReactionAnimationID", 2, 2},
    {"SetDraggerReaction", 2, 2},
    {"RestrictDraggerCameraMode", 2, 2},
    {"ShootDragger", 1, 1},
    {"IsDraggerActive", 1, 1},
    {"DeactivateDragger", 1, 1},
    {"SetupElementalPower", 6, 4},
    {"AimElementalPower", 1, 1},
    {"TelekineticGrab", 1, 1},
    {"TelekineticDrop", 1, 1},
    {"TelekineticPush", 2, 2},
    {"TelekineticPull", 2, 2},
    {"InitMotionSystem", 1, 1},
    {"SetupMoveable", 7, 5},
    {"SetBounce", 2, 2},
    {"SetVelocity", 4, 4},
    {"LiftObject", 2, 2},
    {"RukMustDie", 1, 1},
    {"RukIsAlive", 1, 1},
    {"StartGlyph", 1, 1},
    {"FindGlyph", 1, 1},
    {"SetCodeLife", 2, 2},
    {"GlyphDone", 1, 1},
    {"EmitterBegin", 3, 3},
    {"EmitterEnd", 3, 3},
    {"SetTranslating", 2, 2},
};

// Create is the one row with zero arguments, as no targeteer exists yet to be passed in. The other
// rows count the targeteer itself, so SetPosition with 4 is the object and three coordinates.
const Row kTargeteerRows[] = {
    {"Create", 0, 0},
    {"Init", 1, 1},
    {"SetPosition", 4, 4},
    {"SetDirection", 4, 4},
    {"SyncPositionDirectionToCamera", 1, 1},
    {"SetPositionPtrByID", 3, 3},
    {"SetDirectionPtrByID", 3, 3},
    {"SetObjectID", 2, 2},
    {"SetConeAngle", 2, 2},
    {"SetSelectionMode", 2, 2},
    {"SetMaxRange", 2, 2},
    {"GetVectorXToTarget", 1, 1},
    {"GetVectorYToTarget", 1, 1},
    {"GetVectorZToTarget", 1, 1},
    {"GetTargetPositionX", 1, 1},
    {"GetTargetPositionY", 1, 1},
    {"GetTargetPositionZ", 1, 1},
    {"GetTargetObjectID", 1, 1},
};

// Goes from the table to the registry: each row is looked up by name and class, then its counts
// and argument types are compared. The order of the rows does not matter. A method that is
// registered but has no row here goes unnoticed.
void ExpectRows(const char* className, const Row* rows, std::size_t count, MtUInt16 objectType)
{
    const McOSISystem& system = GetGlobalOSISystem();
    for (std::size_t i = 0; i < count; ++i) {
        const Row& row = rows[i];
        // Both names are turned into tokens for the lookup, the method's first and the class's
        // second.
        const McOSISystem::RegisteredFunction* record =
            system.FindFunction(McOSISystem::GetToken(row.name), McOSISystem::GetToken(className));
        // A missing record ends this helper, since the lines below read through the pointer. An
        // ASSERT returns only from the function it stands in, so the calling test goes on to its
        // next table.
        ASSERT_NE(record, nullptr) << className << "." << row.name;
        EXPECT_EQ(record->mMaxArgs, row.max) << row.name;
        EXPECT_EQ(record->mMinArgs, row.min) << row.name;
        // A method without arguments has no object slot to compare. For Create, slot 0 is covered
        // by the loop below, which then starts at 0.
        if (row.max > 0) {
            EXPECT_EQ(record->mArgTypes[0], objectType) << row.name;
        }
        // Slots past the maximum must be marked as unused. A row with a maximum of 4 has its slots
        // checked from 4 up to kOSIMaxArguments - 1.
        for (int slot = row.max; slot < kOSIMaxArguments; ++slot)
            EXPECT_EQ(record->mArgTypes[slot], kOSINothing) << row.name << " slot " << slot;
    }
}

TEST(RukScriptClass, EveryMethodIsRegisteredWithItsCountsAndTheObjectFirst)
{
    // Both link calls come before the first lookup, because ExpectRows only reads the global
    // registry and registers nothing itself.
    GrLinkRukScript();
    GrLinkTargeteerScript();
    // Pins the length of the table, so a row that is dropped or added by accident shows up here.
    // Whoever adds a method to the table has to raise this number too.
    ASSERT_EQ(std::size(kRukRows), 109u);
    ExpectRows("GcRuk", kRukRows, std::size(kRukRows), theOSIType<GcRuk>());
    ExpectRows("GcTargeteer", kTargeteerRows, std::size(kTargeteerRows), theOSIType<GcTargeteer>());
    // ExpectRows looks only at the object's type, so one method has its whole signature compared.
    // SetupDraggerTip has the highest maximum in the table, 8, and mixes strings, integers and a
    // float.
    const McOSISystem::RegisteredFunction* setup = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("SetupDraggerTip"), McOSISystem::GetToken("GcRuk"));
    // The types stand in call order with the object in slot 0. Optional arguments are typed as
    // well: the minimum is 5, yet slots 5 to 7 have their types.
    const MtUInt16 types[] = {theOSIType<GcRuk>(), kOSIString, kOSIString,  kOSIInteger,
                              kOSIInteger,         kOSIFloat,  kOSIInteger, kOSIInteger};
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(setup->mArgTypes[slot], types[slot]) << slot;
}

// Gives each test its own hero, loaded from the sample data, and takes it apart again afterwards.
// The hero is reached through a plain pointer that is valid only between SetUp and TearDown.
class RukScript : public MfFileFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the next line uses mRoot, which comes from it.
        MfFileFixture::SetUp();
        // The sample data appears as "Data" below the test's own root through a link, so nothing
        // is copied.
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        // If this fails, gtest skips the test body but still calls TearDown, which is why TearDown
        // tests mHero before using it.
        ASSERT_TRUE(mHero && mHero->mMoveInterpreter);
        // Each slot gets an id of its own, counted up from one start value, so an id tells which
        // slot was taken: slot 3 holds 0x6D303033 and slot 8 holds 0x6D303038.
        for (MtULong slot = 0; slot < 40; ++slot)
            mHero->mMoveInterpreter->mForceableAnims[slot] = McIdentifier(0x6D303030 + slot);
    }
    void TearDown() override
    {
        // The shield is switched off while the hero still exists. Whether a shield is active is
        // asked through the class, without an object, so a shield left on could show in the next
        // test.
        if (mHero && mHero->mShield)
            mHero->mShield->DeActivateShield();
        // The pointer does not own the hero, so it is cleared before the director removes the
        // object it points to.
        mHero = nullptr;
        GcModelDirector::Remove(kCont1);
        // With no unlit group, the hero's removal leaves its sprites registered (as the game does).
        GrInitNoLightDirector(true);
        // The model caches are emptied before the base fixture is torn down, so the next test does
        // not start with models cached by this one.
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // Runs "hero.method(args)" and hands back its result; "f:", "i:", "s:" and "c:" mark a
    // float, an integer, a string and a colour argument.
    McOSIVariant Run(const std::string& method, const std::vector<std::string>& args = {})
    {
        // The script function takes one parameter, the hero, and pushes it before the arguments,
        // because the object is always the first argument of a registered method.
        std::string source = ".function Run 1\n GetVariableValue 0\n";
        // The first letter picks the push instruction and substr(2) cuts off the mark: "f:2"
        // becomes "PushConstantf32 2". A letter other than f, s or c gives an integer push. The
        // text needs its two-character mark, as substr throws on an empty string.
        for (const std::string& arg : args)
            source += (arg[0] == 'f'   ? " PushConstantf32 " + arg.substr(2)
                       : arg[0] == 's' ? " PushConstantString \"" + arg.substr(2) + "\""
                       : arg[0] == 'c' ? " PushConstantColor8888 " + arg.substr(2)
                                       : " PushConstanti32 " + arg.substr(2)) +
                      "\n";
        // The count includes the hero already pushed, so three arguments are called with 4, the
        // same way the tables count.
        source += " CallGameFunction \"GcRuk\" \"" + method + "\" " + std::to_string(args.size() + 1) +
                  "\n Return\n";
        const MtOSIAssembly assembly = MrOSIAssemble(source.c_str());
        // An EXPECT is used because gtest's ASSERT macros need a function that returns void, and
        // this one returns the script's result.
        EXPECT_EQ(assembly.mError, "") << method;
        // Each call assembles its own script and gets a new virtual machine, so two calls share no
        // script state. What carries over from one call to the next is held by the hero and the
        // game's globals.
        McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
        // The hero passed here is what GetVariableValue 0 reads inside the script.
        return vm->CallWithReturn("Run", CreateVariant(mHero));
    }
    // A forced move leaves its chosen id in mSplitAnimationID, so comparing this with Slot(n)
    // shows which entry of the forceable animations was picked.
    McIdentifier Forced() const { return mHero->mMoveInterpreter->mSplitAnimationID; }
    McIdentifier Slot(MtULong slot) const { return mHero->mMoveInterpreter->mForceableAnims[slot]; }

    // Borrowed from GcGame::sRuk and never deleted here. It is null until SetUp has added the
    // hero.
    GcRuk* mHero = nullptr;
};

// A move adds its optional variant, 0 when left out, to a base slot of its own. Fall with 2 lands
// in slot 3, so its base is 1; Run with 3 lands in 15 from base 12; Walk with 2 lands in 18 from
// base 16; Idle without a variant stays in slot 0.
TEST_F(RukScript, ForcedMovesAddTheirBaseToTheOptionalVariant)
{
    const struct {
        const char* method;
        std::vector<std::string> args;
        MtULong slot;
    } cases[] = {
        {"Idle", {}, 0},  {"Fall", {"i:2"}, 3}, {"JumpDown", {"i:1"}, 6}, {"Land", {}, 9},
        {"Push", {}, 11}, {"Run", {"i:3"}, 15}, {"Walk", {"i:2"}, 18},    {"Ride", {"i:2"}, 23},
    };
    for (const auto& c : cases) {
        // Cleared before every call, so a move that forces nothing cannot pass on the id left by
        // the move before it.
        mHero->mMoveInterpreter->mSplitAnimationID = kNoIdentifier;
        EXPECT_EQ(Run(c.method, c.args).type, kOSINothing);
        EXPECT_EQ(Forced(), Slot(c.slot)) << c.method;
    }
    // The log is created before React is called, so that the event read below is the one this call
    // produced.
    MoveScriptLog log;
    // React also starts the hero's flash, so the flag begins in a known state.
    mHero->mFlashing = false;
    Run("React", {"i:2"});
    // React follows the same rule as the table above: reaction 2 on base 6 gives slot 8.
    EXPECT_EQ(Forced(), Slot(8)) << "reaction 2";
    EXPECT_EQ(MoveScriptLog::Events().back(), (std::pair<MtLong, MtLong>{40, 1})) << "no amount: force 1";
}

// The steps run in order on one hero, and several rely on the state left by an earlier one, such
// as the shield that has to be off, then on, then off again.
TEST_F(RukScript, PowersAndMembersAnswerAsTheirRowsSay)
{
    EXPECT_EQ(Run("IsShieldActive").AsInteger(), 0);
    Run("ActivateShield", {"i:0"});
    EXPECT_EQ(Run("IsShieldActive").AsInteger(), 1);
    Run("DeActivateShield");
    EXPECT_FALSE(GcShield::IsShieldActive());

    Run("ActivateStrength");
    EXPECT_TRUE(mHero->mStrengthActive);
    Run("DeactivateStrength");
    EXPECT_FALSE(mHero->mStrengthActive);
    Run("ActivateConcealment");
    // Concealment lowers the hero's opacity value to 0.6. Switching it off must bring back exactly
    // 1, which a float holds without rounding, so the check below can compare for equality.
    EXPECT_FLOAT_EQ(mHero->mTrans, 0.6f);
    Run("DeactivateConcealment");
    EXPECT_EQ(mHero->mTrans, 1.0f);
    Run("SetCodeLife", {"i:33"});
    EXPECT_EQ(mHero->mLife, 33u);
    Run("SetTranslating", {"i:1"});
    EXPECT_TRUE(mHero->mTranslating);
    Run("LiftObject", {"i:1668510324"});
    EXPECT_EQ(mHero->mLiftObjID, McIdentifier(1668510324));
    EXPECT_EQ(Forced(), Slot(33));
    // This flag is static and would outlive the hero, so it is put back by hand before the rest of
    // the test and the tests after it.
    McProcessManager::sCreaturePause = false;

    // The drag tool's setters answer 0 and keep their values.
    EXPECT_EQ(Run("SetupDraggerTip", {"s:Art/tips/", "s:tip", "i:0", "i:1735554402"}).AsInteger(), 0);
    // The path and the name are joined as they are: "Art/tips/" and "tip" give "Art/tips/tip". The
    // slash comes from the script's first argument.
    EXPECT_EQ(std::string(mHero->mDragger->mArtPathName.c_str()), "Art/tips/tip");
    EXPECT_TRUE(mHero->mDragger->IsSetUp());
    EXPECT_EQ(Run("SetupDraggerSpeeds", {"f:40", "f:20"}).AsInteger(), 0);
    // The drag speed is the second of the two arguments, 20 and not 40.
    EXPECT_EQ(mHero->mDragger->mDragSpeed, 20.0f);
    EXPECT_EQ(Run("RestrictDraggerCameraMode", {"i:11"}).AsInteger(), 0);
    // The restricted camera mode is kept on the hero, not on the drag tool.
    EXPECT_EQ(mHero->mDraggerRestrictCameraMode, 11u);
    EXPECT_EQ(Run("IsDraggerActive").AsInteger(), 0);
    EXPECT_EQ(Run("DeactivateDragger").AsInteger(), 0);
    // Three numbers are the fewest this method takes, 4 with the hero counted. The next call
    // passes all five, and its values must replace these: the speed becomes 60 and the frame count
    // 4.
    EXPECT_EQ(Run("SetupElementalPower", {"f:125", "f:1", "f:2"}).AsInteger(), 0);
    EXPECT_EQ(Run("SetupElementalPower", {"f:60", "f:2", "f:3", "f:1", "i:4"}).AsInteger(), 0);
    EXPECT_EQ(mHero->mElemental->mShootSpeed, 60.0f);
    EXPECT_EQ(mHero->mElemental->mNumFrames, 4);
    // Compares addresses: the power points at the reticle's own target point rather than holding a
    // copy, so it sees the point move.
    EXPECT_EQ(mHero->mElemental->mpShootToPoint, &mHero->mReticle->mTargetedPosition);
    EXPECT_EQ(Run("AimElementalPower").AsInteger(), 0);

    // Telekinesis is made once, on its first activation, and kept when switched off; nothing
    // to switch off before that, and nothing is made for a hero without its reticle.
    Run("DeactivateTelekinesis");
    EXPECT_EQ(mHero->mTelekinesis, nullptr);
    // This reference keeps the reticle alive while the hero's own is cleared, so the same object
    // can be put back afterwards.
    const McAutoRefPtr<GcTargetingReticle> reticle = mHero->mReticle;
    mHero->mReticle = nullptr;
    Run("ActivateTelekinesis");
    EXPECT_EQ(mHero->mTelekinesis, nullptr);
    mHero->mReticle = reticle;
    Run("ActivateTelekinesis");
    const GcTelekineticPower* power = mHero->mTelekinesis;
    ASSERT_NE(power, nullptr);
    // A second activation while the power is already on must find the existing object, not make
    // another one.
    Run("ActivateTelekinesis");
    EXPECT_EQ(mHero->mTelekinesis, power);
    EXPECT_TRUE(power->mActive);
    Run("DeactivateTelekinesis");
    EXPECT_EQ(mHero->mTelekinesis, power);
    EXPECT_FALSE(power->mActive);
    // GlyphDone answers 1 only for a glyph that has been found and is not running, or when there
    // is no glyph. The steps below go through those states one by one: not found 0, found 1,
    // running 0, none 1.
    EXPECT_EQ(Run("GlyphDone").AsInteger(), 0) << "a glyph not yet found";
    Run("FindGlyph");
    EXPECT_TRUE(mHero->mGlyph3->mFound);
    EXPECT_EQ(Run("GlyphDone").AsInteger(), 1) << "found and not running";
    // The flag is set by hand to stand for a running glyph, so the test does not have to start one
    // and wait for it.
    mHero->mGlyph3->mActive = true;
    EXPECT_EQ(Run("GlyphDone").AsInteger(), 0) << "running";
    mHero->mGlyph3->mActive = false;
    // Holds the glyph while the hero's reference is null, so the hero can be given it back at the
    // end.
    const McAutoRefPtr<GcGlyph> glyph = mHero->mGlyph3;
    mHero->mGlyph3 = nullptr;
    EXPECT_EQ(Run("GlyphDone").AsInteger(), 1) << "no glyph";
    mHero->mGlyph3 = glyph;
}

TEST_F(RukScript, CharacterRowsReachTheHeroAndItsTargeteer)
{
    Run("SetOrientation", {"f:90"});
    // The hero keeps its angle in radians, so 90 degrees is converted there and back. The
    // comparison allows a small error for the rounding.
    EXPECT_NEAR(Run("GetOrientation").AsFloat(), 90.0f, 1e-4f);
    Run("SetPosition", {"f:1", "f:2", "f:3"});
    EXPECT_EQ(Run("GetPositionZ").AsFloat(), 3.0f);
    EXPECT_EQ(MtULong(Run("GetTargeteerTargetObjectID").AsInteger()), 0x3F3F3F3Fu) << "no target";
    EXPECT_EQ(Run("SetTargeteerMaxRange", {"f:250"}).AsInteger(), 0);
    EXPECT_EQ(mHero->mTargeteer->mMaxRange, 250.0f);
    // The targeteer's setters answer 0 when they accept a value. This call gets 1 because the
    // targeteer still picks its own target.
    EXPECT_EQ(Run("SetTargeteerTarget", {"i:1735554402"}).AsInteger(), 1) << "refused while automatic";

    // Both collision systems switch with 0 and with 255.
    ASSERT_TRUE(mHero->mCollisionPhysics);
    GcCollisionSystem* body = mHero->mCollisionPhysics->mSystemArray[0];
    // The pointer is read inside the loop below, so a missing first collision system has to stop
    // the test here.
    ASSERT_NE(body, nullptr);
    for (const char* flag : {"i:0", "i:255"}) {
        Run("DisableCollisions", {flag});
        EXPECT_FALSE(body->mEnabled) << flag;
        Run("EnableCollisions", {flag});
        EXPECT_TRUE(body->mEnabled) << flag;
    }
    // Set by hand beforehand, so the last check can show that switching off mAlwaysMorph leaves
    // the target morph in place.
    mHero->mHasTargetMorph = true;
    Run("SetAlwaysMorph", {"i:0"});
    EXPECT_FALSE(mHero->mAlwaysMorph);
    EXPECT_TRUE(mHero->mHasTargetMorph);
}

// Writes an id as a marked integer argument for Run. The value goes through the signed MtLong
// because script integers are signed. Bone indices and input states are passed through it too.
std::string I(McIdentifier id)
{
    return "i:" + std::to_string(MtLong(id.mIdentifier));
}

// Gives a bone's hash, the form in which scripts name a bone. "Dummy01" is hashed here and the
// result is handed to GetBoneIndex as an integer.
McIdentifier Bone(const char* name)
{
    return MrHashString(McFixedStringTemplate<32>(name));
}

// One call and what it must have done to the hero; the result is handed in for the getters.
struct RukCase {
    const char* method;
    // Written with the marks that Run expects and without the hero, which Run adds itself.
    std::vector<std::string> args;
    // Called straight after the method has run. An ASSERT inside it leaves only this check, so the
    // cases that follow still run.
    std::function<void(GcRuk&, const McOSIVariant&)> check;
};

// Takes the call as a function because Run is a protected member of the fixture and out of reach
// here. The cases run in the order written on one hero, so moving one can change what later ones
// find.
void RunCases(const std::function<McOSIVariant(const std::string&, const std::vector<std::string>&)>& run,
              GcRuk& hero, std::initializer_list<RukCase> cases)
{
    for (const RukCase& c : cases) {
        // Adds the method's name to a failure message, which the checks themselves do not print.
        SCOPED_TRACE(c.method);
        // The holder keeps the script's result for as long as the check reads from it.
        McOSIVariantHolder result(run(c.method, c.args));
        c.check(hero, result.Get());
    }
}

TEST_F(RukScript, CharacterRowsPlaceAnimateAndTuneTheHero)
{
    const auto run = [this](const std::string& m, const std::vector<std::string>& a) { return Run(m, a); };
    GcCharacterMoveInterpreter& mi = *mHero->mMoveInterpreter;
    const MtULong hand = mHero->GetBoneIndex(Bone("Dummy01"));
    // The index is used on the matrix list right below, so a bone that was not found has to stop
    // the test first.
    ASSERT_NE(hand, GcCharacter::kNoBone);
    // The fourth row of the bone's matrix holds its position. Three different numbers let the X, Y
    // and Z getters be told apart.
    mHero->mMatrixList[hand]._41 = 4.0f;
    mHero->mMatrixList[hand]._42 = 5.0f;
    mHero->mMatrixList[hand]._43 = 6.0f;
    const McIdentifier walk{MrFourCC("walk")};
    const McIdentifier other{MrFourCC("gr02")};
    // A value that the later GetClimbMaterial call has to overwrite, which shows that the getter
    // also updates the hero.
    mHero->mClimbMaterial = 7;
    // Remembered because the loop over the switches forces the flag to true. It is written back
    // after that loop.
    const MtULong physicsEnabled = mHero->mCollisionPhysics->mSystemArray[0]->mEnabled;
    // Counts the entries for one id in the ignore list. Adding the id twice gives 2, and one
    // removal brings it back to 1.
    const auto ignored = [&](McIdentifier id) {
        return std::count(mi.mIgnoreCollisionsWith.begin(), mi.mIgnoreCollisionsWith.end(), id);
    };
    RunCases(
        run, *mHero,
        {
            {"SetPosition", {"f:1", "f:2", "f:3"}, [](GcRuk&, const McOSIVariant&) {}},
            {"GetPositionX", {}, [](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 1.0f); }},
            {"GetPositionY", {}, [](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 2.0f); }},
            {"SetOrientation", {"f:30"}, [](GcRuk&, const McOSIVariant&) {}},
            // The hero's move interpreter takes no heading from a vector.
            {"ComponentSetOrientation",
             {"f:1", "f:0", "f:0"},
             [](GcRuk& h, const McOSIVariant&) {
                 // This is 30 degrees in radians, 30 * pi / 180, left by the SetOrientation case
                 // just before. The vector (1, 0, 0) must not have changed it.
                 EXPECT_NEAR(h.mMoveInterpreter->mEulerAngles.mY, 0.5235988f, 1e-6f);
             }},
            {"GetBoneIndex",
             {I(Bone("Dummy01"))},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), MtLong(hand)); }},
            {"GetBoneX", {I(hand)}, [](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 4.0f); }},
            {"GetBoneY", {I(hand)}, [](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 5.0f); }},
            {"GetBoneZ", {I(hand)}, [](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 6.0f); }},
            {"GetFlags",
             {},
             [](GcRuk& h, const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), h.mFlags); }},
            {"HasZirivuv", {}, [](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 1); }},
            {"GetZirivuv",
             {},
             [&](GcRuk&, const McOSIVariant& r) {
                 // The script gets the interpreter's own object, so the pointers have to be equal.
                 EXPECT_EQ(MrOSIObjectOf<GcZorvZirivuv>(r), static_cast<GcZorvZirivuv*>(mi.mZirivuv));
             }},
            {"SwitchAnimation",
             {I(walk), "i:0", "i:1"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(mi.mCurrentEntry.AnimID(), walk); }},
            {"GetCurrentAnimationID",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), walk.mIdentifier); }},
            {"SetSplitAnimation",
             {I(walk), "f:0.5"},
             [&](GcRuk&, const McOSIVariant&) {
                 EXPECT_EQ(mi.mSplitAnimationID, walk);
                 // 0.5 has an exact binary form, so the time can be compared for equality after
                 // its trip through the script.
                 EXPECT_EQ(mi.mSplitTime, 0.5);
             }},
            {"DisableCharacterAnimation",
             {I(walk)},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_FALSE(mi.mZirivuv->IsAnimationEnabled(walk)); }},
            {"EnableCharacterAnimation",
             {I(walk)},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_TRUE(mi.mZirivuv->IsAnimationEnabled(walk)); }},
            {"SetAnimVertVel",
             {I(walk), "f:7"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(mi.MoveListLookUp(walk).VertVelocity(), 7.0f); }},
            {"SetAnimHorizVel",
             {I(walk), "f:9"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(mi.MoveListLookUp(walk).HorzVelocity(), 9.0f); }},
            // Duplicates are kept; a removal takes the first.
            {"AddIgnoreCollisionsWith",
             {I(other)},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(ignored(other), 1); }},
            {"AddIgnoreCollisionsWith",
             {I(other)},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(ignored(other), 2); }},
            {"RemoveIgnoreCollisionsWith",
             {I(other)},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(ignored(other), 1); }},
            {"GetClimbMaterial",
             {},
             [](GcRuk& h, const McOSIVariant& r) {
                 // The call both answers -1 and stores it, replacing the 7 that was set at the
                 // start.
                 EXPECT_EQ(r.AsInteger(), -1) << "nothing ahead without an octree";
                 EXPECT_EQ(h.mClimbMaterial, -1);
             }},
            {"ActivateAttackCollisions",
             {},
             [](GcRuk& h, const McOSIVariant&) { EXPECT_TRUE(h.AttackCollisionActive()); }},
            {"DeactivateAttackCollisions",
             {},
             [](GcRuk& h, const McOSIVariant&) { EXPECT_FALSE(h.AttackCollisionActive()); }},
            {"SetTweakable", {}, [](GcRuk& h, const McOSIVariant&) { EXPECT_TRUE(h.mTweak); }},
            {"SetEyeColor",
             {"s:eye", "c:0x11223344"},
             [](GcRuk& h, const McOSIVariant& r) {
                 EXPECT_EQ(r.type, kOSINothing);
                 // The hero has no masks at this point, and setting an eye colour for an unknown
                 // name must not create one.
                 EXPECT_TRUE(h.mMasks.empty());
             }},
        });
    // The six ray, wall and ground switches accept the call and change nothing.
    for (const char* method : {"DisableAllRayCollisions", "DisableWallCollisions", "DisableGroundCollisions",
                               "EnableAllRayCollisions", "EnableWallCollisions", "EnableGroundCollisions"}) {
        // Set to true before each method, so a switch that did turn the collisions off would be
        // noticed, whatever the previous one did.
        mHero->mCollisionPhysics->mSystemArray[0]->mEnabled = true;
        EXPECT_EQ(Run(method).type, kOSINothing) << method;
        EXPECT_TRUE(mHero->mCollisionPhysics->mSystemArray[0]->mEnabled) << method;
        EXPECT_FALSE(mi.mIgnoreAllCollisions) << method;
    }
    mHero->mCollisionPhysics->mSystemArray[0]->mEnabled = physicsEnabled;
    // The jump's entry is what SetAnimHeight tunes; a move list without one refuses the call.
    EXPECT_EQ(MrGuard([&] { Run("SetAnimHeight", {"i:0", "f:2"}); }).mError, kOSIError);
}

TEST_F(RukScript, MorphsMasksTexturesAndTheMotionSystem)
{
    const auto run = [this](const std::string& m, const std::vector<std::string>& a) { return Run(m, a); };
    // A local block file serves as the current one while the cases load and switch models and
    // masks. The global then points at this local object, so it has to be set back to null before
    // the test returns.
    McBlockFile current;
    MrSetCurBlockFile(&current);
    // The entry is added by hand and starts inactive, so SetTextureState has something to switch.
    // Its last number, 0.4, is what trans must read once the texture is on.
    mHero->mCharacterTexture.push_back({McFixedStringTemplate<255>("glow"), false, 1.0f, 0.4f});
    // Kept only to be compared with the later model and never read through, as InitTargetMorph
    // replaces the hero's model.
    const GcMorphModel* firstMorph = mHero->mMorphModel;
    const McIdentifier maskA{MrFourCC("mska")};
    RunCases(run, *mHero,
             {
                 {"InitTargetMorph",
                  {"s:fenu"},
                  [&](GcRuk& h, const McOSIVariant&) {
                      EXPECT_NE(static_cast<GcMorphModel*>(h.mMorphModel), firstMorph);
                  }},
                 {"MorphCharacter",
                  {"i:2", "i:5", "f:1"},
                  [](GcRuk& h, const McOSIVariant&) {
                      EXPECT_TRUE(h.mMorphModel->morphOn);
                      EXPECT_EQ(h.mMorphModel->startTarget, 2);
                      // MorphCharacter goes straight from start to end, here from 2 to 5, and
                      // marks the missing middle target with -1.
                      EXPECT_EQ(h.mMorphModel->midTarget, -1);
                      EXPECT_EQ(h.mMorphModel->endTarget, 5);
                  }},
                 {"MorphCharacterMid",
                  {"i:1", "i:2", "i:3", "f:2"},
                  [](GcRuk& h, const McOSIVariant&) {
                      // The middle target stands between the other two in the call: 1, 2, 3 are
                      // start, middle and end, and the last argument, 2, is the duration.
                      EXPECT_EQ(h.mMorphModel->midTarget, 2);
                      EXPECT_EQ(h.mMorphModel->endTarget, 3);
                      EXPECT_EQ(h.mMorphModel->mDurration, 2.0f);
                  }},
                 {"AddMask",
                  {I(maskA), "s:label"},
                  [](GcRuk& h, const McOSIVariant&) { EXPECT_EQ(h.mMasks.size(), 1u); }},
                 {"SwitchMask",
                  {I(maskA)},
                  [&](GcRuk& h, const McOSIVariant&) {
                      // The next line reads through the mask, so a null one has to end this check
                      // first.
                      ASSERT_TRUE(h.mCurMask);
                      EXPECT_EQ(h.mCurMask->name, maskA);
                  }},
                 {"SetMaskActive",
                  {"i:1"},
                  [](GcRuk& h, const McOSIVariant&) { EXPECT_TRUE(h.mCurMask->active); }},
                 {"SwitchSecondMask",
                  {I(maskA)},
                  [](GcRuk& h, const McOSIVariant&) { EXPECT_EQ(h.mSecondMask, h.mCurMask); }},
                 {"SetTextureState",
                  {"i:1"},
                  [](GcRuk& h, const McOSIVariant&) {
                      EXPECT_TRUE(h.mCharacterTexture.back().active);
                      EXPECT_EQ(h.mCharacterTexture.back().trans, 0.4f);
                  }},
                 {"SetTextureState",
                  {"i:0"},
                  [](GcRuk& h, const McOSIVariant&) { EXPECT_FALSE(h.mCharacterTexture.back().active); }},
                 {"SetBounce",
                  {"i:1"},
                  [](GcRuk& h, const McOSIVariant&) { EXPECT_TRUE(h.mMotionSystem->mMS_Flags & 0x20); }},
                 {"SetBounce",
                  {"i:0"},
                  [](GcRuk& h, const McOSIVariant&) { EXPECT_FALSE(h.mMotionSystem->mMS_Flags & 0x20); }},
                 {"SetVelocity",
                  {"f:1", "f:2", "f:3"},
                  [](GcRuk& h, const McOSIVariant&) {
                      // One call sets both the current and the new velocity. Checking Y in one and
                      // Z in the other covers both fields and the order of the arguments.
                      EXPECT_EQ(h.mMotionSystem->mVelocity.mY, 2.0f);
                      EXPECT_EQ(h.mMotionSystem->mNewVelocity.mZ, 3.0f);
                  }},
             });
    // Reached even when a check above fails, because an ASSERT inside a case returns only from its
    // own lambda.
    MrSetCurBlockFile(nullptr);
    // Holding the old system keeps its memory in use, so the new one cannot be given the same
    // address and the inequality below is a true sign of a new object.
    const McAutoRefPtr<GcMotionSystem> old = mHero->mMotionSystem;
    Run("InitMotionSystem");
    EXPECT_NE(static_cast<GcMotionSystem*>(mHero->mMotionSystem), static_cast<GcMotionSystem*>(old));
    EXPECT_EQ(mHero->mMotionSystem->mActorType, PHYSICS_CHARACTER);
}

TEST_F(RukScript, TheHerosTargeteerAimsAlongTheHeroWithoutATarget)
{
    const auto run = [this](const std::string& m, const std::vector<std::string>& a) { return Run(m, a); };
    Run("SetPosition", {"f:1", "f:2", "f:3"});
    Run("SetOrientation", {"f:90"});
    // Copied after the hero has been placed and turned, because the targeteer's answers below are
    // compared with this direction.
    const McVector forward = mHero->mMoveInterpreter->mForwardVector;
    GcTargeteer& t = *mHero->mTargeteer;
    // Without a target the aim is the hero's forward vector, and the target position lies at the
    // maximum range along it. With the hero at (1, 2, 3) and the range set to 10, X is 1 + 10 *
    // forward.mX. The range case must therefore come before the position getters.
    RunCases(
        run, *mHero,
        {
            {"SetTargeteerConeAngle",
             {"f:40"},
             [&](GcRuk&, const McOSIVariant& r) {
                 EXPECT_EQ(r.AsInteger(), 0);
                 // The script gives the full cone in degrees, and the targeteer keeps half of it
                 // in radians: 40 becomes 20 degrees, about 0.349.
                 EXPECT_FLOAT_EQ(t.mTargetConeAngle, 20.0f * 0.017453292f);
             }},
            {"SetTargeteerSelectionMode",
             {"i:257"},
             [&](GcRuk&, const McOSIVariant& r) {
                 EXPECT_EQ(r.AsInteger(), 0);
                 // Only the low byte of the mode counts: 257 is 0x101, which leaves 1.
                 EXPECT_EQ(t.mTargetSelectionMode, 1);
             }},
            {"SetTargeteerMaxRange",
             {"f:10"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(t.mMaxRange, 10.0f); }},
            {"GetTargeteerVectorXToTarget",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), forward.mX); }},
            {"GetTargeteerVectorYToTarget",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), forward.mY); }},
            {"GetTargeteerVectorZToTarget",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), forward.mZ); }},
            {"GetTargeteerTargetPositionX",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 1.0f + 10.0f * forward.mX); }},
            {"GetTargeteerTargetPositionY",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 2.0f); }},
            {"GetTargeteerTargetPositionZ",
             {},
             [&](GcRuk&, const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 3.0f + 10.0f * forward.mZ); }},
            {"SetTargeteerAutoTarget",
             {"i:0"},
             [&](GcRuk&, const McOSIVariant& r) {
                 EXPECT_EQ(r.AsInteger(), 0);
                 EXPECT_FALSE(t.mAutoTarget);
             }},
        });
}

TEST_F(RukScript, PowersToolsDeathAndEffectsAnswerTheirRows)
{
    const auto run = [this](const std::string& m, const std::vector<std::string>& a) { return Run(m, a); };
    // Telekinesis moves need the power made by its first activation.
    EXPECT_EQ(MrGuard([&] { Run("TelekineticGrab"); }).mError, kOSIError);
    // Creates the power object. The same call was refused above while there was none.
    Run("ActivateTelekinesis");
    ASSERT_TRUE(mHero->mTelekinesis);
    // The reference stays good through the cases below, since the hero keeps the object it made.
    GcTelekineticPower& power = *mHero->mTelekinesis;
    // The block the reticle names, 5 ahead of the hero.
    const McAutoRefPtr<GcMoveableObj> block = new GcMoveableObj("tblk", kTelekineticObjectID);
    block->mMoveInterpreter->mPosition = mHero->mMoveInterpreter->mPosition + McPoint3d(0, 0, 5);
    // The reticle names its target by id, so the block has to be known to the director before the
    // grab looks for it.
    ASSERT_TRUE(GcAreaDirector::Add(block, kTelekineticObjectID));
    // Written by hand, so no aiming has to run before the grab.
    mHero->mReticle->mElementTarget = kTelekineticObjectID;
    // A weapon effect shows and hides the hero's weapon emitters.
    GcEmitter* weapon = GcEmitter::Create(30);
    weapon->Set({0, 0, 0}, true, nullptr);
    // The hero stores the emitter's handle, not a pointer to it.
    mHero->mpWeaponEmitters[0] = weapon->GetHandle();
    // A static count set to 10, so that the 50 expected after RukIsAlive is a visible change.
    GcSaver::sAmmoCount = 10;
    // The held distance runs through the first cases: 5 from the grab, 7 after a push of 2, 4
    // after a pull of 3, then 0 once dropped. The illusion and the glyph are started further down
    // so that RukMustDie has something to stop.
    RunCases(
        run, *mHero,
        {
            {"TelekineticGrab",
             {},
             [&](GcRuk&, const McOSIVariant&) {
                 ASSERT_TRUE(power.IsHolding());
                 // The block was placed 5 along Z from the hero, and the grab takes that distance
                 // over.
                 EXPECT_EQ(power.mHeldDistance, 5.0f);
             }},
            {"TelekineticPush",
             {"f:2"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(power.mHeldDistance, 7.0f); }},
            {"TelekineticPull",
             {"f:3"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(power.mHeldDistance, 4.0f); }},
            {"TelekineticDrop",
             {},
             [&](GcRuk&, const McOSIVariant&) {
                 EXPECT_FALSE(power.IsHolding());
                 EXPECT_EQ(power.mHeldDistance, 0.0f);
             }},
            // Dropped, a push has nothing to move.
            {"TelekineticPush",
             {"f:2"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_EQ(power.mHeldDistance, 0.0f); }},
            {"SetupDraggerMaxRange",
             {"f:55"},
             [](GcRuk& h, const McOSIVariant& r) {
                 EXPECT_EQ(r.AsInteger(), 0);
                 EXPECT_EQ(h.mDragger->GetMaxRange(), 55.0f);
             }},
            {"SetMyDraggerReactionAnimationID",
             {"i:1668510324"},
             [](GcRuk& h, const McOSIVariant& r) {
                 EXPECT_EQ(r.AsInteger(), 0);
                 EXPECT_EQ(h.mDragger->mReactionAnimationSwitchID, McIdentifier(1668510324));
             }},
            {"SetDraggerReaction",
             {"i:2"},
             [](GcRuk& h, const McOSIVariant& r) {
                 EXPECT_EQ(r.AsInteger(), 0);
                 EXPECT_EQ(h.mDragger->mReaction, GtDragItemReactions(2));
             }},
            // A tool that is not set up does not fire.
            {"ShootDragger",
             {},
             [](GcRuk& h, const McOSIVariant& r) {
                 // The answer is 0 here as well, so the tool's own state has to show that nothing
                 // was fired.
                 EXPECT_EQ(r.AsInteger(), 0);
                 EXPECT_FALSE(h.mDragger->IsActive());
             }},
            {"EmitterEnd",
             {"i:3", "i:0"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_FALSE(weapon->mFlags & GcEmitter::kEmitterVisible); }},
            {"EmitterBegin",
             {"i:3", "i:0"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_TRUE(weapon->mFlags & GcEmitter::kEmitterVisible); }},
            // Not a weapon effect: the weapon emitters stay as they are.
            {"EmitterEnd",
             {"i:4", "i:0"},
             [&](GcRuk&, const McOSIVariant&) { EXPECT_TRUE(weapon->mFlags & GcEmitter::kEmitterVisible); }},
            {"ActivateIllusion",
             {},
             [](GcRuk& h, const McOSIVariant&) {
                 ASSERT_TRUE(h.mIllusionModel);
                 EXPECT_EQ(h.mTrans, 0.5f);
                 // The decoy appears where the hero stands.
                 EXPECT_EQ(h.mIllusionPosition.mX, h.mMoveInterpreter->mPosition.mX);
             }},
            {"DeactivateIllusion", {}, [](GcRuk& h, const McOSIVariant&) { EXPECT_TRUE(h.mDeactivate); }},
            // The hero's reaction flashes for 1.2 seconds.
            {"React",
             {"i:1", "i:2"},
             [](GcRuk& h, const McOSIVariant&) {
                 EXPECT_TRUE(h.mFlashing);
                 EXPECT_EQ(h.mFlashMax, 1.2f);
             }},
            {"StartGlyph", {}, [](GcRuk& h, const McOSIVariant&) { EXPECT_TRUE(h.mGlyph3->mActive); }},
            {"RukMustDie",
             {},
             [](GcRuk& h, const McOSIVariant&) {
                 EXPECT_TRUE(h.mDied);
                 EXPECT_TRUE(h.mTwinkleDirection);
                 EXPECT_EQ(h.mRukTwinkleInc, 12u);
                 EXPECT_FALSE(h.mMdFade);
                 // The fade runs at ten times the present opacity value and downwards: an mTrans
                 // of 0.5 gives -5.
                 EXPECT_FLOAT_EQ(h.mFadeSpeed, -h.mTrans * 10.0f);
                 EXPECT_FALSE(h.mIllusionModel) << "the decoy goes at once";
                 EXPECT_FALSE(h.mGlyph3->mActive) << "the weather special stops";
             }},
            {"RukIsAlive",
             {},
             [](GcRuk& h, const McOSIVariant&) {
                 EXPECT_FALSE(h.mDied);
                 EXPECT_FALSE(h.mTwinkleDirection);
                 EXPECT_EQ(h.mRukTwinkleInc, 12u);
                 // Coming back, the speed is what is missing to full opacity: an mTrans of 0.5
                 // gives 0.5. The twinkle step stays at 12, and only its direction turns round.
                 EXPECT_FLOAT_EQ(h.mFadeSpeed, 1.0f - h.mTrans);
                 EXPECT_EQ(GcSaver::sAmmoCount, 50u);
             }},
        });
    // The hero's handle is cleared before the emitter is released, so it does not keep one that no
    // longer names a live emitter.
    mHero->mpWeaponEmitters[0] = 0;
    GcEmitter::Release(&weapon, true);
    GcAreaDirector::Remove(kTelekineticObjectID);
    // The count is static and would otherwise reach the next test with the 50 from RukIsAlive.
    GcSaver::sAmmoCount = 0;
}

TEST_F(RukScript, AHolderCarriesTheHeroAndTakesItsKeys)
{
    McIdentifier holderID{MrFourCC("gr02")};
    ASSERT_TRUE(GcModelDirector::AddCharacter("grub", McIdentifier(MrFourCC("grub")), MrFourCC("are1"),
                                              kAIInput, holderID, nullptr));
    // The director hands out a more general type. The cast gives null if the object is not a
    // character, which the next line checks before it is used.
    auto* holder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(holderID));
    ASSERT_NE(holder, nullptr);
    Run("SetHolder", {I(holderID), "i:0"});
    // The link is kept at both ends: the hero knows its holder, and the holder knows the hero as
    // its held target.
    EXPECT_EQ(mHero->mHolderObj, holder);
    EXPECT_EQ(holder->mHeldTarget, mHero);
    // The holder was added with kAIInput, so the change to normal input comes from SetHolder.
    EXPECT_EQ(holder->GetInputState(), kNormalInput) << "the hero's holder leaves its AI";
    EXPECT_EQ(holder->mMotionSystem->mLocalGravity, 60.8f);
    // The hero lets go before the holder is removed, so that it does not keep pointing at an
    // object that is gone.
    mHero->ReleaseHolder();
    GcModelDirector::Remove(holderID);

    Run("SetInputState", {I(kNoInput)});
    EXPECT_EQ(mHero->GetInputState(), kNoInput);
    // Goes back to normal input so that the change is seen in both directions.
    Run("SetInputState", {I(kNormalInput)});
    EXPECT_EQ(mHero->GetInputState(), kNormalInput);
}

// ActivateStrength takes the hero alone, a maximum of 1, and the script calls it with 2. The count
// is checked before the method's code is entered, so the call fails and the hero stays as it was.
TEST_F(RukScript, AnExtraArgumentIsRefusedBeforeTheRowRuns)
{
    const std::string source = ".function Run 1\n GetVariableValue 0\n PushConstanti32 1\n"
                               " CallGameFunction \"GcRuk\" \"ActivateStrength\" 2\n Return\n";
    const MtOSIAssembly assembly = MrOSIAssemble(source.c_str());
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    // The guard catches the error raised by the script, so it can be compared instead of ending
    // the test.
    const McCatchMessage failure = MrGuard([&] { vm->CallWithReturn("Run", CreateVariant(mHero)); });
    EXPECT_EQ(failure.mError, kOSIError);
    // Shows that the refusal came before the method could act.
    EXPECT_FALSE(mHero->mStrengthActive);
}

// Needs no hero and no sample data: each script function creates its own targeteer, so the three
// calls do not depend on one another. In Way, Dup keeps a copy of the targeteer on the stack for
// the next call, and Pop drops the setter's answer.
TEST(TargeteerScript, AScriptsTargeteerIsMadeAimedAndAsked)
{
    GrLinkTargeteerScript();
    // Way: the aim (0, 3, 4) normalised without a target. Follow: a moveable object that is not
    // there (256 reads as a moveable object).
    const char* source = ".function Way 0\n"
                         " CallGameFunction \"GcTargeteer\" \"Create\" 0\n"
                         " Dup\n PushConstantf32 0\n PushConstantf32 3\n PushConstantf32 4\n"
                         " CallGameFunction \"GcTargeteer\" \"SetDirection\" 4\n Pop\n"
                         " Dup\n PushConstanti32 256\n"
                         " CallGameFunction \"GcTargeteer\" \"SetSelectionMode\" 2\n Pop\n"
                         " CallGameFunction \"GcTargeteer\" \"GetVectorYToTarget\" 1\n"
                         " Return\n"
                         ".function Follow 0\n"
                         " CallGameFunction \"GcTargeteer\" \"Create\" 0\n"
                         " PushConstanti32 1852796517\n PushConstanti32 256\n"
                         " CallGameFunction \"GcTargeteer\" \"SetPositionPtrByID\" 3\n"
                         " Return\n"
                         ".function Target 0\n"
                         " CallGameFunction \"GcTargeteer\" \"Create\" 0\n"
                         " CallGameFunction \"GcTargeteer\" \"GetTargetObjectID\" 1\n"
                         " Return\n";
    const MtOSIAssembly assembly = MrOSIAssemble(source);
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    // The vector (0, 3, 4) has length 5, so its normalised Y is 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(vm->CallWithReturn("Way").AsFloat(), 0.6f);
    // An object that cannot be found is reported with 2, so a script can tell it from the 0 of an
    // accepted call.
    EXPECT_EQ(vm->CallWithReturn("Follow").AsInteger(), 2);
    // A new targeteer has no target and answers with the same id as the hero's targeteer does
    // without one.
    EXPECT_EQ(MtULong(vm->CallWithReturn("Target").AsInteger()), 0x3F3F3F3Fu);
}

} // namespace
