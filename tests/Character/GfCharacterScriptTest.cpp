// The script class "GcCharacter": its registrations (names, counts and argument types) and the decoding of
// arguments and results of a few of its natives.
#include "Character/GfCharacterScript.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSISystem.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

// Looks up one native by two tokens, the method name and the class "GcCharacter". The result is
// null when nothing is registered under that pair, so callers check it before use.
const McOSISystem::RegisteredFunction* Find(const char* method)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                             McOSISystem::GetToken("GcCharacter"));
}

// Scripts call these natives by name with a fixed argument list, so a changed count or type here
// would break scripts that already exist. Each row of the table is looked up and compared slot by
// slot with what the registration holds.
TEST(CharacterScript, RegistrationsCarryTheCountsAndTypesScriptsWereCompiledAgainst)
{
    // Find only sees natives that are already registered, so linking comes before the first
    // lookup. Both tests link for themselves, which lets either of them run alone.
    GrLinkCharacterScript();
    // The counts include the character itself, so max is one more than the length of types. A min
    // below max marks trailing arguments that a script may leave out: React has 2 and 5, so the
    // character and one integer are required and the last three arguments are optional.
    const struct {
        const char* name;
        MtUInt8 min, max;
        const char* types; // after the character: F float, I integer, S string, C colour, P spline table
    } methods[] = {
        {"SetPosition", 4, 4, "FFF"},
        {"GetPositionX", 1, 1, ""},
        {"GetPositionY", 1, 1, ""},
        {"GetPositionZ", 1, 1, ""},
        {"SetScale", 2, 2, "F"},
        {"SetArea", 2, 2, "I"},
        {"GetBoneIndex", 2, 2, "I"},
        {"GetBoneX", 2, 2, "I"},
        {"GetBoneY", 2, 2, "I"},
        {"GetBoneZ", 2, 2, "I"},
        {"SetHolder", 4, 4, "III"},
        {"ReleaseHolder", 1, 1, ""},
        {"SetOrientation", 2, 2, "F"},
        {"ComponentSetOrientation", 4, 4, "FFF"},
        {"GetOrientation", 1, 1, ""},
        {"GetZirivuv", 1, 1, ""},
        {"SwitchAnimation", 2, 4, "III"},
        {"SetSplitAnimation", 3, 3, "IF"},
        {"DisableCharacterAnimation", 2, 2, "I"},
        {"EnableCharacterAnimation", 2, 2, "I"},
        {"GetCurrentAnimationID", 1, 1, ""},
        {"SetAnimationRate", 2, 2, "F"},
        {"SetInputState", 2, 2, "I"},
        {"GetFlags", 1, 1, ""},
        {"SetAlwaysMorph", 2, 2, "I"},
        {"HasZirivuv", 1, 1, ""},
        {"SwitchTargetMorph", 2, 4, "IFI"},
        {"EnableCollisions", 1, 2, "I"},
        {"DisableCollisions", 1, 2, "I"},
        {"SetEyeColor", 3, 3, "SC"},
        {"SetShadowType", 2, 2, "I"},
        {"SetTweakable", 1, 1, ""},
        {"InitTargetMorph", 2, 2, "S"},
        {"MorphCharacter", 4, 5, "IIFI"},
        {"MorphCharacterMid", 5, 6, "IIIFI"},
        {"AddIgnoreCollisionsWith", 2, 2, "I"},
        {"RemoveIgnoreCollisionsWith", 2, 2, "I"},
        {"SetAnimHeight", 3, 3, "IF"},
        {"SetAnimVertVel", 3, 3, "IF"},
        {"SetAnimHorizVel", 3, 3, "IF"},
        {"EnableAllRayCollisions", 1, 1, ""},
        {"DisableAllRayCollisions", 1, 1, ""},
        {"EnableWallCollisions", 1, 1, ""},
        {"DisableWallCollisions", 1, 1, ""},
        {"EnableGroundCollisions", 1, 1, ""},
        {"DisableGroundCollisions", 1, 1, ""},
        {"ActivateAttackCollisions", 1, 2, "I"},
        {"DeactivateAttackCollisions", 1, 2, "I"},
        {"SetIgnoreAllCollisions", 2, 2, "I"},
        {"AddIgnoreIgnoreCollisionsWith", 2, 2, "I"},
        {"Idle", 1, 2, "I"},
        {"JumpDown", 1, 2, "I"},
        {"Fall", 1, 2, "I"},
        {"React", 2, 5, "IIIF"},
        {"Land", 1, 2, "I"},
        {"Push", 1, 2, "I"},
        {"Run", 1, 2, "I"},
        {"Walk", 1, 2, "I"},
        {"Ride", 1, 2, "I"},
        {"AIEnableDefault", 1, 1, ""},
        {"AIDisableDefault", 1, 1, ""},
        {"AISetPatrolCenter", 4, 4, "FFF"},
        {"AISetPatrolRadius", 2, 2, "F"},
        {"AIAttackCurrentTarget", 1, 2, "I"},
        {"AIIdle", 1, 1, ""},
        {"AIPatrol", 1, 1, ""},
        {"AIChaseTarget", 1, 1, ""},
        {"AIWatchTarget", 1, 1, ""},
        {"AIBlock", 1, 1, ""},
        {"AIReact", 2, 5, "IIIF"},
        {"AIStun", 1, 2, "F"},
        {"AIDie", 1, 2, "F"},
        {"AILand", 3, 3, "FF"},
        {"AITakeOff", 1, 1, ""},
        {"AIEnablePatrolOnSpline", 1, 1, ""},
        {"AIDisablePatrolOnSpline", 1, 1, ""},
        {"AIEnableSplineLoop", 2, 2, "I"},
        {"AIDisableSplineLoop", 1, 1, ""},
        {"AISetSplineIndex", 2, 2, "I"},
        {"AISetTriggerBoxState", 2, 2, "I"},
        {"AISetAmountToTurn", 3, 3, "FF"},
        {"AIRukInSights", 1, 1, ""},
        {"AISetHandleReaction", 2, 2, "I"},
        {"AISetBecomesHappy", 2, 2, "I"},
        {"AISetCanChangeState", 2, 2, "I"},
        {"AISetBenign", 2, 2, "I"},
        {"AISetHitPoints", 2, 2, "I"},
        {"AISetAttackType", 2, 2, "I"},
        {"AIIsBenign", 1, 1, ""},
        {"AISetSplinePaths", 3, 3, "PI"},
        {"SetEvil", 2, 2, "F"},
        {"SetEvilPermanent", 2, 2, "F"},
        {"UnSetEvilPermanent", 1, 1, ""},
        {"GetClimbMaterial", 1, 1, ""},
        {"RegisterDamage", 6, 6, "IFFFI"},
        {"SetTargeteerConeAngle", 2, 2, "F"},
        {"SetTargeteerSelectionMode", 2, 2, "I"},
        {"SetTargeteerMaxRange", 2, 2, "F"},
        {"SetTargeteerAutoTarget", 2, 2, "I"},
        {"SetTargeteerTarget", 2, 3, "II"},
        {"GetTargeteerVectorXToTarget", 1, 1, ""},
        {"GetTargeteerVectorYToTarget", 1, 1, ""},
        {"GetTargeteerVectorZToTarget", 1, 1, ""},
        {"GetTargeteerTargetPositionX", 1, 1, ""},
        {"GetTargeteerTargetPositionY", 1, 1, ""},
        {"GetTargeteerTargetPositionZ", 1, 1, ""},
        {"GetTargeteerTargetObjectID", 1, 1, ""},
        {"InitMotionSystem", 1, 1, ""},
        {"EnableMotionSystem", 2, 2, "I"},
        {"SetupMoveable", 5, 7, "FFIIIF"},
        {"SetupStationary", 1, 1, ""},
        {"SetMoveableFlags", 5, 5, "IIII"},
        {"SetBounce", 2, 2, "I"},
        {"SetFallReset", 2, 2, "I"},
        {"SetSlopeClimbAbility", 2, 2, "I"},
        {"SetFallResetPos", 4, 4, "FFF"},
        {"SetGroundOffset", 2, 2, "F"},
        {"SetAnimationScalar", 2, 2, "F"},
        {"SetLocalGravity", 2, 2, "F"},
        {"SetFallLimit", 2, 2, "F"},
        {"SetVelocity", 4, 4, "FFF"},
        {"SetForwardVelocity", 2, 2, "F"},
        {"SetConstantForwardVelocity", 2, 2, "F"},
        {"SetSurfingAbility", 3, 3, "FF"},
        {"SetSurfDrag", 2, 2, "F"},
        {"SetSurfMaxSpeed", 2, 2, "F"},
        {"SetSurfMinSpeed", 2, 2, "F"},
        {"SetSurfFallGravity", 2, 2, "F"},
        {"SetTransparency", 2, 2, "F"},
        {"GetTransparency", 1, 1, ""},
        {"FadeOut", 2, 2, "F"},
        {"FadeIn", 2, 2, "F"},
        {"SetModelDirectorFade", 2, 2, "I"},
        {"IsHeadUnderWater", 1, 1, ""},
        {"AreFeetUnderWater", 1, 1, ""},
        {"SetSwimming", 2, 2, "I"},
        {"SetUnderWater", 2, 2, "I"},
        {"SetWaterTimerLength", 2, 2, "F"},
        {"ReplenishAir", 1, 1, ""},
        {"SetGlobalUnderWater", 2, 2, "I"},
        {"SetSecondaryBCLReport", 2, 2, "I"},
        {"ActivateLevitation", 2, 2, "I"},
        {"InsideLevitateVortex", 2, 2, "I"},
        {"SetLevitateParams", 3, 3, "FF"},
        {"SetNudgeTarget", 4, 4, "FFF"},
        {"IsIdling", 1, 1, ""},
        {"IsRunning", 1, 1, ""},
        {"IsJumping", 1, 1, ""},
        {"AddMask", 3, 3, "IS"},
        {"SwitchMask", 2, 2, "I"},
        {"SetMaskActive", 2, 2, "I"},
        {"SwitchSecondMask", 2, 2, "I"},
        {"SetWevari", 4, 4, "CCI"},
        {"SetOstrig", 1, 1, ""},
        {"AddPart", 3, 3, "SI"},
        {"RemovePart", 2, 2, "I"},
        {"SetHellPos", 2, 2, "F"},
        {"SetHellTime", 2, 2, "F"},
        {"SetWaterLevel", 2, 2, "F"},
        {"Interpolate", 5, 5, "FFFF"},
        {"CancelInterpolate", 1, 1, ""},
        {"StopInterpolate", 1, 1, ""},
        {"SetAttackRaycastable", 1, 2, "I"},
        {"SetCrushFromTop", 2, 2, "I"},
        {"SetBullRunMode", 2, 2, "F"},
        {"SetIsBoss", 2, 2, "I"},
    };
    // The id of the character's own variant type is asked for at run time, as it belongs to a
    // registered class and is not one of the built-in kOSI constants.
    const MtUInt16 self = GetVariantType<GcCharacter*>::GetIt();
    for (const auto& m : methods) {
        const auto* f = Find(m.name);
        // A fatal check, because f is dereferenced on the next lines. The lines after it use
        // EXPECT, so one wrong row does not hide the others.
        ASSERT_NE(f, nullptr) << m.name;
        EXPECT_EQ(f->mMinArgs, m.min) << m.name;
        EXPECT_EQ(f->mMaxArgs, m.max) << m.name;
        EXPECT_EQ(f->mArgTypes[0], self) << m.name;
        const std::string types = m.types;
        // Slot 0 was compared with self above. The loop runs on to the last slot, past the end of
        // types, so a registration that declares an extra argument fails too.
        for (std::size_t i = 1; i < kOSIMaxArguments; ++i) {
            // The size test comes first and keeps types[i - 1] in bounds. For SwitchTargetMorph,
            // "IFI", slots 1 to 3 give integer, float and integer, and from slot 4 on kOSINothing
            // is expected. A letter without a branch of its own counts as an integer, which is how
            // 'I' is handled.
            const MtUInt16 expected = i > types.size()      ? kOSINothing
                                      : types[i - 1] == 'F' ? kOSIFloat
                                      : types[i - 1] == 'S' ? kOSIString
                                      : types[i - 1] == 'C' ? kOSIColor8888
                                      : types[i - 1] == 'P' ? GetVariantType<McMLOSISLKCubicSpline*>::GetIt()
                                                            : kOSIInteger;
            EXPECT_EQ(f->mArgTypes[i], expected) << m.name << " " << i;
        }
    }
}

// Turns an object's address into the argument word a native receives as its character. The word
// holds no reference, so the caller has to keep the object alive during the call.
MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

MtOSIWord Float(float value)
{
    // Floats travel as their bit pattern and not as a converted number: 1.0f becomes 0x3F800000,
    // where a plain cast would give 1.
    return std::bit_cast<MtULong>(value);
}

// Runs a native directly with raw words, so the registered counts and types play no part here. The
// method must already be registered, and words may hold at most kOSIMaxArguments entries.
McOSIVariant Call(const char* method, std::initializer_list<MtOSIWord> words)
{
    const auto* function = Find(method);
    EXPECT_NE(function, nullptr) << method;
    // Words the caller does not give stay 0. All ten are passed on each call, whatever number the
    // native reads.
    MtOSIWord a[kOSIMaxArguments] = {};
    std::copy(words.begin(), words.end(), a);
    return function->mFunction(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

TEST(CharacterScript, NativesDecodeTheirArguments)
{
    GrLinkCharacterScript();
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    // The interpreter is set by hand, and the checks on forced moves and on the player read their
    // results straight from it through mover.
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt3"), 0);
    GcCharacterMoveInterpreter& mover = *character->mMoveInterpreter;
    const MtOSIWord self = Word(character);

    // Three different values, so that a native mixing up the axes would return 1 or 3 for Y.
    Call("SetPosition", {self, Float(1), Float(2), Float(3)});
    EXPECT_EQ(Call("GetPositionY", {self}).AsFloat(), 2.0f);
    Call("SetOrientation", {self, Float(450)});
    // 450 degrees is one full turn plus 90, and the angle reads back within a single turn.
    EXPECT_FLOAT_EQ(Call("GetOrientation", {self}).AsFloat(), 90.0f);

    // Only the low byte of a boolean counts.
    Call("SetIsBoss", {self, 256});
    // 256 is 0x100, whose low byte is 0, so the flag must stay false although the whole word is
    // not zero.
    EXPECT_FALSE(character->mIsBoss);
    Call("SetIsBoss", {self, 1});
    EXPECT_TRUE(character->mIsBoss);

    // Forced moves: base plus variant; an omitted variant arrives as 0.
    for (MtULong slot = 0; slot < 62; ++slot)
        mover.mForceableAnims[slot] = 1000 + slot;
    // slot is the method's base plus the variant. The rows imply bases of 0 for Idle, 21 for Ride,
    // 16 for Walk and 1 for Fall.
    const struct {
        const char* method;
        MtOSIWord variant;
        MtULong slot;
    } forces[] = {{"Idle", 0, 0}, {"Ride", 2, 23}, {"Walk", 1, 17}, {"Fall", 3, 4}};
    for (const auto& f : forces) {
        Call(f.method, {self, f.variant});
        // The slots were filled with 1000 plus their index, so the id tells which slot was read:
        // Ride with variant 2 must give 1023.
        EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(1000 + f.slot)) << f.method;
    }
    mover.mSplitAnimationID = kNoAnimation;
    Call("Ride", {self, 0xFFFF}); // 21 + 0xFFFF wraps to slot 20
    // 21 + 65535 is 65556, which leaves 20 in 16 bits, so the variant acts as -1.
    EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(1020));
    // Without this reset the id 1020 from the Ride call would remain and the next check could not
    // show that nothing was forced.
    mover.mSplitAnimationID = kNoAnimation;
    // 0x8000 is -32768 as a signed 16-bit number, and adding a small base leaves it negative.
    Call("Run", {self, 0x8000}); // a negative slot forces nothing
    EXPECT_EQ(mover.mSplitAnimationID, kNoAnimation);

    // The player as a script object, and what a character without one answers.
    EXPECT_EQ(Call("HasZirivuv", {self}).AsInteger(), 0);
    // With no player the result has no type at all, so the type is checked here and not a value.
    // The queries beside it answer with the integer 0 instead.
    EXPECT_EQ(Call("GetZirivuv", {self}).type, kOSINothing);
    EXPECT_EQ(Call("GetCurrentAnimationID", {self}).AsInteger(), 0);
    EXPECT_EQ(Call("AreFeetUnderWater", {self}).AsInteger(), 0);
    // Called before CreateZirivuv on purpose of order: the call has to return normally while there
    // is no player, and no value is checked.
    Call("SetAnimationScalar", {self, Float(2)});
    mover.CreateZirivuv("Root/", mover.mObjectID);
    EXPECT_EQ(Call("HasZirivuv", {self}).AsInteger(), 1);
    McOSIVariantHolder player(Call("GetZirivuv", {self}));
    EXPECT_EQ(MrOSIObjectOf<GcZorvZirivuv>(player.Get()), mover.mZirivuv);
    // The holder must still be alive here, since the variant it keeps accounts for the second
    // reference beside the interpreter's own.
    EXPECT_EQ(mover.mZirivuv->mRefCount, 2);

    // Fades over no time or from where they would end.
    Call("FadeOut", {self, Float(0)});
    // A duration of zero gives a huge negative speed in place of a division by zero, so the fade
    // is over almost at once.
    EXPECT_LT(character->mFadeSpeed, -1e8f);
    Call("FadeIn", {self, Float(0)});
    // No update has run since the fade out was asked for, so the character is still where a fade
    // in would end, and the speed becomes 0.
    EXPECT_EQ(character->mFadeSpeed, 0.0f);
    Call("FadeOut", {self, Float(2)});
    // The speed is the full range of 1 divided by the duration, negative for fading out: -1 / 2 =
    // -0.5.
    EXPECT_EQ(character->mFadeSpeed, -0.5f);
}

} // namespace
