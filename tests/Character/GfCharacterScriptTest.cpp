// The script class "GcCharacter": its registrations (names, counts and argument types) and the decoding of
// arguments and results of a few of its natives.
#include "Character/GfCharacterScript.h"
#include "Character/GfCharacter.h"
#include "script/osi/MfOSISystem.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

const McOSISystem::RegisteredFunction* Find(const char* method)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                             McOSISystem::GetToken("GcCharacter"));
}

TEST(CharacterScript, RegistrationsCarryTheCountsAndTypesScriptsWereCompiledAgainst)
{
    GrLinkCharacterScript();
    const struct {
        const char* name;
        MtUInt8 min, max;
        const char* types; // after the character: F float, I integer
    } methods[] = {
        {"SetPosition", 4, 4, "FFF"},
        {"GetPositionX", 1, 1, ""},
        {"GetPositionY", 1, 1, ""},
        {"GetPositionZ", 1, 1, ""},
        {"SetScale", 2, 2, "F"},
        {"SetArea", 2, 2, "I"},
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
        {"SetAlwaysMorph", 2, 2, "I"},
        {"HasZirivuv", 1, 1, ""},
        {"SwitchTargetMorph", 2, 4, "IFI"},
        {"SetTweakable", 1, 1, ""},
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
        {"SetIgnoreAllCollisions", 2, 2, "I"},
        {"AddIgnoreIgnoreCollisionsWith", 2, 2, "I"},
        {"Idle", 1, 2, "I"},
        {"JumpDown", 1, 2, "I"},
        {"Fall", 1, 2, "I"},
        {"Land", 1, 2, "I"},
        {"Push", 1, 2, "I"},
        {"Run", 1, 2, "I"},
        {"Walk", 1, 2, "I"},
        {"Ride", 1, 2, "I"},
        {"GetClimbMaterial", 1, 1, ""},
        {"EnableMotionSystem", 2, 2, "I"},
        {"SetupMoveable", 5, 7, "FFIIIF"},
        {"SetBounce", 2, 2, "I"},
        {"SetFallReset", 2, 2, "I"},
        {"SetAnimationScalar", 2, 2, "F"},
        {"SetLocalGravity", 2, 2, "F"},
        {"SetVelocity", 4, 4, "FFF"},
        {"SetForwardVelocity", 2, 2, "F"},
        {"GetTransparency", 1, 1, ""},
        {"FadeOut", 2, 2, "F"},
        {"FadeIn", 2, 2, "F"},
        {"SetModelDirectorFade", 2, 2, "I"},
        {"AreFeetUnderWater", 1, 1, ""},
        {"SetSwimming", 2, 2, "I"},
        {"SetSecondaryBCLReport", 2, 2, "I"},
        {"InsideLevitateVortex", 2, 2, "I"},
        {"IsIdling", 1, 1, ""},
        {"IsRunning", 1, 1, ""},
        {"IsJumping", 1, 1, ""},
        {"Interpolate", 5, 5, "FFFF"},
        {"CancelInterpolate", 1, 1, ""},
        {"StopInterpolate", 1, 1, ""},
        {"SetAttackRaycastable", 1, 2, "I"},
        {"SetCrushFromTop", 2, 2, "I"},
        {"SetIsBoss", 2, 2, "I"},
    };
    const MtUInt16 self = GetVariantType<GcCharacter*>::GetIt();
    for (const auto& m : methods) {
        const auto* f = Find(m.name);
        ASSERT_NE(f, nullptr) << m.name;
        EXPECT_EQ(f->mMinArgs, m.min) << m.name;
        EXPECT_EQ(f->mMaxArgs, m.max) << m.name;
        EXPECT_EQ(f->mArgTypes[0], self) << m.name;
        const std::string types = m.types;
        for (std::size_t i = 1; i < kOSIMaxArguments; ++i) {
            const MtUInt16 expected = i > types.size()      ? kOSINothing
                                      : types[i - 1] == 'F' ? kOSIFloat
                                                            : kOSIInteger;
            EXPECT_EQ(f->mArgTypes[i], expected) << m.name << " " << i;
        }
    }
}

MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

MtOSIWord Float(float value)
{
    return std::bit_cast<MtULong>(value);
}

McOSIVariant Call(const char* method, std::initializer_list<MtOSIWord> words)
{
    const auto* function = Find(method);
    EXPECT_NE(function, nullptr) << method;
    MtOSIWord a[kOSIMaxArguments] = {};
    std::copy(words.begin(), words.end(), a);
    return function->mFunction(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

TEST(CharacterScript, NativesDecodeTheirArguments)
{
    GrLinkCharacterScript();
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt3"), 0);
    GcCharacterMoveInterpreter& mover = *character->mMoveInterpreter;
    const MtOSIWord self = Word(character);

    Call("SetPosition", {self, Float(1), Float(2), Float(3)});
    EXPECT_EQ(Call("GetPositionY", {self}).AsFloat(), 2.0f);
    Call("SetOrientation", {self, Float(450)});
    EXPECT_FLOAT_EQ(Call("GetOrientation", {self}).AsFloat(), 90.0f);

    // Only the low byte of a boolean counts.
    Call("SetIsBoss", {self, 256});
    EXPECT_FALSE(character->mIsBoss);
    Call("SetIsBoss", {self, 1});
    EXPECT_TRUE(character->mIsBoss);

    // Forced moves: base plus variant; an omitted variant arrives as 0.
    for (MtULong slot = 0; slot < 62; ++slot)
        mover.mForceableAnims[slot] = 1000 + slot;
    const struct {
        const char* method;
        MtOSIWord variant;
        MtULong slot;
    } forces[] = {{"Idle", 0, 0}, {"Ride", 2, 23}, {"Walk", 1, 17}, {"Fall", 3, 4}};
    for (const auto& f : forces) {
        Call(f.method, {self, f.variant});
        EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(1000 + f.slot)) << f.method;
    }
    mover.mSplitAnimationID = kNoAnimation;
    Call("Ride", {self, 0xFFFF}); // 21 + 0xFFFF wraps to slot 20
    EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(1020));
    mover.mSplitAnimationID = kNoAnimation;
    Call("Run", {self, 0x8000}); // a negative slot forces nothing
    EXPECT_EQ(mover.mSplitAnimationID, kNoAnimation);

    // The player as a script object, and what a character without one answers.
    EXPECT_EQ(Call("HasZirivuv", {self}).AsInteger(), 0);
    EXPECT_EQ(Call("GetZirivuv", {self}).type, kOSINothing);
    EXPECT_EQ(Call("GetCurrentAnimationID", {self}).AsInteger(), 0);
    EXPECT_EQ(Call("AreFeetUnderWater", {self}).AsInteger(), 0);
    Call("SetAnimationScalar", {self, Float(2)});
    mover.CreateZirivuv("Root/", mover.mObjectID);
    EXPECT_EQ(Call("HasZirivuv", {self}).AsInteger(), 1);
    McOSIVariantHolder player(Call("GetZirivuv", {self}));
    EXPECT_EQ(MrOSIObjectOf<GcZorvZirivuv>(player.Get()), mover.mZirivuv);
    EXPECT_EQ(mover.mZirivuv->mRefCount, 2);

    // Fades over no time or from where they would end.
    Call("FadeOut", {self, Float(0)});
    EXPECT_LT(character->mFadeSpeed, -1e8f);
    Call("FadeIn", {self, Float(0)});
    EXPECT_EQ(character->mFadeSpeed, 0.0f);
    Call("FadeOut", {self, Float(2)});
    EXPECT_EQ(character->mFadeSpeed, -0.5f);
}

} // namespace
