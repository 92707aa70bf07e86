// The script class "GcCharacter": one row per method, registered in the order of the class's
// method table, each a thin native over the character or the companion it names (move
// interpreter, its animation player, motion system). The character is argument 0 of every
// method. Methods of companions that a character may lack (the player, the motion system, a
// current move) do nothing and answer 0 without them. Rows whose companions the game has not
// built yet (bones, holding, masks and parts, collision physics, AI, targeteer, morphs, the
// model's transparency and tint, water and levitation) are not registered.
#include "Character/GfCharacterScript.h"

#include "Character/GfCharacter.h"

namespace {

using C = GcCharacter;

GcCharacterMoveInterpreter& MI(C* c)
{
    return *c->mMoveInterpreter;
}

GcZorvZirivuv* Player(C* c)
{
    return c->mMoveInterpreter ? static_cast<GcZorvZirivuv*>(c->mMoveInterpreter->mZirivuv) : nullptr;
}

// Position, scale, area and heading.
void SetPosition(C* c, float x, float y, float z)
{
    c->SetPosition(x, y, z);
}
float GetPositionX(C* c)
{
    return MI(c).mPosition.mX;
}
float GetPositionY(C* c)
{
    return MI(c).mPosition.mY;
}
float GetPositionZ(C* c)
{
    return MI(c).mPosition.mZ;
}
void SetArea(C* c, McIdentifier area)
{
    c->mAreaID = area;
}
void SetOrientation(C* c, float yaw)
{
    c->SetOrientation(yaw);
}
float GetOrientation(C* c)
{
    return MI(c).mEulerAngles.mY * 57.29578f;
}

// Animation, input state and flags.
GcZorvZirivuv* GetZirivuv(C* c)
{
    return Player(c);
}
void SwitchAnimation(C* c, McIdentifier animation, bool blend, bool restart)
{
    MI(c).SwitchAnimation(animation, blend, restart);
}
void SetSplitAnimation(C* c, McIdentifier animation, float time)
{
    MI(c).mSplitAnimationID = animation;
    MI(c).mSplitTime = double(time);
}
template <bool Enable> void EnableCharacterAnimation(C* c, McIdentifier animation)
{
    if (GcZorvZirivuv* player = Player(c))
        player->EnableAnimation(animation, Enable);
}
MtULong GetCurrentAnimationID(C* c)
{
    return MI(c).mCurrentEntry ? MI(c).mCurrentEntry.AnimID().mIdentifier : 0;
}
void SetAnimationRate(C* c, float rate)
{
    c->mAnimationRate = rate;
}
void SetAlwaysMorph(C* c, bool on)
{
    c->mAlwaysMorph = on;
    if (on)
        c->mHasTargetMorph = true;
}
bool HasZirivuv(C* c)
{
    return Player(c) != nullptr;
}

// Collisions and move tuning.
void AddIgnoreCollisionsWith(C* c, McIdentifier object)
{
    MI(c).AddIgnoreCollisionsWith(object);
}
void RemoveIgnoreCollisionsWith(C* c, McIdentifier object)
{
    MI(c).RemoveIgnoreCollisionsWith(object);
}
void AddIgnoreIgnoreCollisionsWith(C* c, McIdentifier object)
{
    MI(c).AddIgnoreIgnoreCollisionsWith(object);
}
void SetIgnoreAllCollisions(C* c, bool on)
{
    MI(c).mIgnoreAllCollisions = on;
}
// The six ray, wall and ground switches change nothing.
void NoEffect(C*) {}

// Forced moves: slot base + variant, summed in 16 bits and sign-extended; slots outside the
// table force nothing.
template <MtInt16 Base> void Force(C* c, MtUInt16 variant)
{
    const MtInt16 slot = MtInt16(MtUInt16(Base + variant));
    if (slot >= 0)
        MI(c).ForceAnim(MtULong(slot));
}

MtInt16 GetClimbMaterial(C* c)
{
    return c->GetClimbMaterial();
}

// Motion system.
template <class F> void WithMotion(C* c, F f)
{
    if (c->mMotionSystem)
        f(*c->mMotionSystem);
}
template <MtULong Bit, bool Second = false> void MotionBit(C* c, bool on)
{
    WithMotion(c, [on](GcMotionSystem& m) {
        MtULong& flags = Second ? m.mMS2_Flags : m.mMS_Flags;
        flags = on ? flags | Bit : flags & ~Bit;
    });
}
void EnableMotionSystem(C* c, bool on)
{
    WithMotion(c, [on](GcMotionSystem& m) {
        if (!on)
            m.SetVelocity(0.0f, 0.0f, 0.0f);
        m.mMS_Flags = on ? m.mMS_Flags | GcMotionSystem::kActive : m.mMS_Flags & ~GcMotionSystem::kActive;
    });
}
void SetupMoveable(C* c, float radius, float friction, bool switch1, bool switch2, bool switch3, float timer)
{
    c->SetupMoveable(radius, friction, switch1, switch2, switch3, timer);
}
void SetAnimationScalar(C* c, float scalar)
{
    if (scalar == 0.0f || !c->mMotionSystem)
        return;
    c->mMotionSystem->mAnimationScalar = scalar;
    if (GcZorvZirivuv* player = Player(c))
        player->mAnimationScalar = scalar;
}
void SetLocalGravity(C* c, float gravity)
{
    WithMotion(c, [gravity](GcMotionSystem& m) { m.mLocalGravity = gravity; });
}
void SetVelocity(C* c, float x, float y, float z)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetVelocity(x, y, z); });
}

// Transparency and fading.
float GetTransparency(C* c)
{
    return c->mTrans;
}
void SetModelDirectorFade(C* c, bool on)
{
    c->mMdFade = on;
}

bool AreFeetUnderWater(C* c)
{
    return c->mMotionSystem && (c->mMotionSystem->mMS2_Flags & 0x2) != 0;
}

// Move state queries.
bool IsIdling(C* c)
{
    return c->IsIdling();
}
bool IsRunning(C* c)
{
    return c->IsRunning();
}
bool IsJumping(C* c)
{
    return MI(c).mJumping;
}

// Interpolation and the rest.
void CancelInterpolate(C* c)
{
    MI(c).CancelInterpolate();
}
void StopInterpolate(C* c)
{
    MI(c).StopInterpolate();
}
void SetAttackRaycastable(C* c, bool on)
{
    c->mDoAttackRayCasting = on;
}
void SetIsBoss(C* c, bool on)
{
    c->mIsBoss = on;
}

// One row: registers its native under its name; minArgs < 0 makes every argument required.
struct McCharacterMethod {
    const char* name;
    void (*add)(const char* name);
};

template <auto Native, int MinArgs = -1> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcCharacter", name, MinArgs);
}

const McCharacterMethod kMethods[] = {
    {"SetPosition", Add<&SetPosition>},
    {"GetPositionX", Add<&GetPositionX>},
    {"GetPositionY", Add<&GetPositionY>},
    {"GetPositionZ", Add<&GetPositionZ>},
    {"SetScale", Add<&C::SetScale>},
    {"SetArea", Add<&SetArea>},
    {"SetOrientation", Add<&SetOrientation>},
    {"ComponentSetOrientation", Add<&C::ComponentSetOrientation>},
    {"GetOrientation", Add<&GetOrientation>},
    {"GetZirivuv", Add<&GetZirivuv>},
    {"SwitchAnimation", Add<&SwitchAnimation, 2>},
    {"SetSplitAnimation", Add<&SetSplitAnimation>},
    {"DisableCharacterAnimation", Add<&EnableCharacterAnimation<false>>},
    {"EnableCharacterAnimation", Add<&EnableCharacterAnimation<true>>},
    {"GetCurrentAnimationID", Add<&GetCurrentAnimationID>},
    {"SetAnimationRate", Add<&SetAnimationRate>},
    {"SetInputState", Add<&C::SetInputState>},
    {"SetAlwaysMorph", Add<&SetAlwaysMorph>},
    {"HasZirivuv", Add<&HasZirivuv>},
    {"SwitchTargetMorph", Add<&C::SwitchTargetMorph, 2>},
    {"SetTweakable", Add<&C::SetTweakable>},
    {"AddIgnoreCollisionsWith", Add<&AddIgnoreCollisionsWith>},
    {"RemoveIgnoreCollisionsWith", Add<&RemoveIgnoreCollisionsWith>},
    {"SetAnimHeight", Add<&C::SetAnimHeight>},
    {"SetAnimVertVel", Add<&C::SetAnimVertVel>},
    {"SetAnimHorizVel", Add<&C::SetAnimHorizVel>},
    {"EnableAllRayCollisions", Add<&NoEffect>},
    {"DisableAllRayCollisions", Add<&NoEffect>},
    {"EnableWallCollisions", Add<&NoEffect>},
    {"DisableWallCollisions", Add<&NoEffect>},
    {"EnableGroundCollisions", Add<&NoEffect>},
    {"DisableGroundCollisions", Add<&NoEffect>},
    {"SetIgnoreAllCollisions", Add<&SetIgnoreAllCollisions>},
    {"AddIgnoreIgnoreCollisionsWith", Add<&AddIgnoreIgnoreCollisionsWith>},
    {"Idle", Add<&Force<0>, 1>},
    {"JumpDown", Add<&Force<5>, 1>},
    {"Fall", Add<&Force<1>, 1>},
    {"Land", Add<&Force<9>, 1>},
    {"Push", Add<&Force<11>, 1>},
    {"Run", Add<&Force<12>, 1>},
    {"Walk", Add<&Force<16>, 1>},
    {"Ride", Add<&Force<21>, 1>},
    {"GetClimbMaterial", Add<&GetClimbMaterial>},
    {"EnableMotionSystem", Add<&EnableMotionSystem>},
    {"SetupMoveable", Add<&SetupMoveable, 5>},
    {"SetBounce", Add<&MotionBit<0x20>>},
    {"SetFallReset", Add<&MotionBit<0x1000000>>},
    {"SetAnimationScalar", Add<&SetAnimationScalar>},
    {"SetLocalGravity", Add<&SetLocalGravity>},
    {"SetVelocity", Add<&SetVelocity>},
    {"SetForwardVelocity", Add<&C::SetForwardVelocity>},
    {"GetTransparency", Add<&GetTransparency>},
    {"FadeOut", Add<&C::FadeOut>},
    {"FadeIn", Add<&C::FadeIn>},
    {"SetModelDirectorFade", Add<&SetModelDirectorFade>},
    {"AreFeetUnderWater", Add<&AreFeetUnderWater>},
    {"SetSwimming", Add<&MotionBit<GcMotionSystem::kSwims>>},
    {"SetSecondaryBCLReport", Add<&MotionBit<GcMotionSystem::kReportsWater, true>>},
    {"InsideLevitateVortex", Add<&MotionBit<0x10000, true>>},
    {"IsIdling", Add<&IsIdling>},
    {"IsRunning", Add<&IsRunning>},
    {"IsJumping", Add<&IsJumping>},
    {"Interpolate", Add<&C::Interpolate>},
    {"CancelInterpolate", Add<&CancelInterpolate>},
    {"StopInterpolate", Add<&StopInterpolate>},
    {"SetAttackRaycastable", Add<&SetAttackRaycastable, 1>},
    {"SetCrushFromTop", Add<&MotionBit<0x40000, true>>},
    {"SetIsBoss", Add<&SetIsBoss>},
};

const bool theCharacterScriptClass = [] {
    for (const McCharacterMethod& method : kMethods)
        method.add(method.name);
    return true;
}();

} // namespace

void GrLinkCharacterScript()
{
    (void)theCharacterScriptClass;
}
