// The script class "GcMoveableObj": one row per method, in the order of the class's method
// table, each a thin native over the object or its move interpreter, motion system or collision
// physics. An object may lack any of them ("Create" hands out an empty handle): a method then
// does nothing and answers 0. Rows whose services the game has not built yet (the filter flags
// of the object's target candidate) are not registered.
#include "Character/Motion/GfMotionSystem.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfObjectResponse.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>
#include <limits>

namespace {

using O = GcMoveableObj;

// Gives the natives a plain pointer to test, null both for a null object and for one without an
// interpreter. MS does the same for the motion system.
GcObjectMoveInterpreter* MI(O* o)
{
    return o ? static_cast<GcObjectMoveInterpreter*>(o->mMoveInterpreter) : nullptr;
}

GcMotionSystem* MS(O* o)
{
    return o ? static_cast<GcMotionSystem*>(o->mMotionSystem) : nullptr;
}

// The returned object is the empty handle, not the object placed in the area, so later calls on it
// reach no interpreter or motion system. The flags are the one argument a script may leave out.
O* Create(const _McBaseString& idText, const _McBaseString& dir, const _McBaseString& model, MtULong flags)
{
    return new GcMoveableObj(idText.c_str(), dir.c_str(), model.c_str(), flags);
}

// Animation.
void Play(O* o, McIdentifier anim, bool flag)
{
    if (auto* mi = MI(o))
        mi->Play(anim, flag);
}
void Stop(O* o)
{
    if (auto* mi = MI(o))
        mi->Stop();
}
MtULong GetAnimID(O* o)
{
    // Without an interpreter the answer is the number behind kNoIdentifier, the same value that
    // stands for no animation.
    return (MI(o) ? MI(o)->mCurAnimID : kNoIdentifier).mIdentifier;
}
bool IsPlaying(O* o)
{
    // The null test on mZirivuv has to come before mDone is read, as an interpreter may have none;
    // that counts as not playing.
    return MI(o) && MI(o)->mZirivuv && !MI(o)->mZirivuv->mDone;
}
void SetTweakable(O* o)
{
    // The interpreter is given the object's name before mTweak goes up, and the flag is left alone
    // when there is no interpreter to tweak.
    if (auto* mi = MI(o)) {
        mi->SetTweakable(McFixedStringTemplate<255>(o->mName));
        o->mTweak = true;
    }
}
void SetDefault(O* o, McIdentifier anim, bool flag)
{
    if (auto* mi = MI(o))
        mi->SetDefault(anim, flag);
}
void PlayDefault(O* o, bool once)
{
    if (auto* mi = MI(o))
        mi->PlayDefault(once);
}

// Place and heading.
void SetPosition(O* o, float x, float y, float z)
{
    // The interpreter and the motion system each hold a position. Both are written so that they
    // agree; setting one alone would leave the other at the old place.
    if (auto* mi = MI(o))
        mi->SetPosition(McPoint3d(x, y, z), false);
    if (auto* ms = MS(o))
        ms->SetObjLoc(McPoint3d(x, y, z));
}
void SlideLocalCoord(O* o, float x, float z)
{
    if (auto* ms = MS(o))
        ms->SlideLocalCoord(x, z);
}
void SetSlideTimer(O* o, float x, float y, float z, double time, MtLong repeat, double delay)
{
    // The repeat count is narrowed to eight bits, so only -128 to 127 arrive unchanged: 300
    // becomes 44.
    if (auto* ms = MS(o))
        ms->SetSlideTimer(x, y, z, time, MtInt8(repeat), delay);
}
void StopSlideTimer(O* o)
{
    if (auto* ms = MS(o))
        ms->StopSlideTimer();
}
// Like the position, the orientation is held twice and has to be written to both parts.
// GetOrientation reads back the motion system's copy.
void SetOrientation(O* o, float x, float y, float z)
{
    if (auto* mi = MI(o))
        mi->SetOrientation(McPoint3d(x, y, z));
    if (auto* ms = MS(o))
        ms->SetOrientation(McPoint3d(x, y, z));
}
// Selects the component at compile time, 0 for x, 1 for y and anything else for z. It is a
// template over V so that any type with mX, mY and mZ will do.
template <int Axis, class V> float Pick(const V& v)
{
    if constexpr (Axis == 0)
        return v.mX;
    else if constexpr (Axis == 1)
        return v.mY;
    else
        return v.mZ;
}
// The position comes from the interpreter, while velocity and orientation below come from the
// motion system. An object with only one of the two answers 0 for what the other holds.
template <int Axis> float GetPosition(O* o)
{
    return MI(o) ? Pick<Axis>(MI(o)->mPosition) : 0.0f;
}
template <int Axis> float GetVelocity(O* o)
{
    return MS(o) ? Pick<Axis>(MS(o)->mNewVelocity) : 0.0f;
}
template <int Axis> float GetOrientation(O* o)
{
    return MS(o) ? Pick<Axis>(MS(o)->mOrientation) : 0.0f;
}
// The scale is handed to the motion system, the interpreter and the collision physics, each tested
// on its own, so that movement, drawing and collision stay at one size. A new holder of the scale
// has to be added here.
void SetScale(O* o, float s)
{
    if (auto* ms = MS(o))
        ms->SetMoveIntScale(s);
    if (auto* mi = MI(o))
        mi->mScale = s;
    if (o && o->mCollisionPhysics)
        o->mCollisionPhysics->mScale = s;
}
float GetScale(O* o)
{
    // Only the motion system is asked; without it the answer is 0 even if the interpreter has a
    // scale.
    return MS(o) ? MS(o)->mScale : 0.0f;
}

// What characters meet.
template <_GeObjectResponse GcObjectMoveInterpreter::*Side> MtULong GetResponse(O* o)
{
    // Side is a pointer to member fixed at compile time, so this one body serves the front, top
    // and bottom rows of the table.
    return MI(o) ? MI(o)->*Side : 0;
}
template <_GeObjectResponse GcObjectMoveInterpreter::*Side> void SetResponse(O* o, _GeObjectResponse response)
{
    if (auto* mi = MI(o))
        mi->*Side = response;
}
// Sets the three sides in one call, in the order front, top, bottom. All three are replaced; the
// single-side rows change one and leave the others.
void SetCharacterResponses(O* o, _GeObjectResponse front, _GeObjectResponse top, _GeObjectResponse bottom)
{
    if (auto* mi = MI(o)) {
        mi->mFrontResponse = front;
        mi->mTopResponse = top;
        mi->mBottomResponse = bottom;
    }
}

// Moves and physics.
void Interpolate(O* o, float x, float y, float z, float time)
{
    if (o)
        o->Interpolate(x, y, z, time);
}
void CancelInterpolate(O* o)
{
    if (auto* mi = MI(o))
        mi->CancelInterpolate();
}
void StopInterpolate(O* o)
{
    if (auto* mi = MI(o))
        mi->StopInterpolate();
}
void SetRollAngle(O* o, float x, float y, float z)
{
    if (o)
        o->SetRollAngle(x, y, z);
}
void SetVelocity(O* o, float x, float y, float z)
{
    if (o)
        o->SetVelocity(x, y, z);
}
void SetConvergeTarget(O* o, float x, float y, float z)
{
    if (o)
        o->SetConvergeTarget(x, y, z);
}
void SetConvergeModel(O* o, McIdentifier character)
{
    if (o)
        o->SetConvergeModel(character);
}
void SetNudgeTarget(O* o, float x, float z, float speed)
{
    if (o)
        o->SetNudgeTarget(x, z, speed);
}
void ChaseRuk(O* o, float speed)
{
    if (o)
        o->ChaseRuk(speed);
}
void SetPushParams(O* o, float x, float y, float z)
{
    // Replaces all three values at once; a script cannot change one and keep the rest.
    if (auto* ms = MS(o))
        ms->pushParams = {x, y, z};
}
void SetHitVelocity(O* o, McIdentifier hitter, McIdentifier character)
{
    if (o)
        o->SetHitVelocity(hitter, character);
}
void SetFriction(O* o, float friction)
{
    if (auto* ms = MS(o))
        ms->SetFriction(friction);
}
// Turns one bit of mMS_Flags on or off and leaves the others as they were. The table uses it for
// kFallReset, kBounce, kBounceReport and kShrinkable.
template <MtULong Bit> void MotionBit(O* o, bool on)
{
    if (auto* ms = MS(o))
        ms->mMS_Flags = on ? ms->mMS_Flags | Bit : ms->mMS_Flags & ~Bit;
}
// Stores the height only. The reset place and the kFallReset bit are set by their own rows, and as
// each writes a different field, scripts may call them in any order.
void SetFallLimit(O* o, float y)
{
    if (auto* ms = MS(o))
        ms->mDroppedToHellPos = y;
}
void SetFallResetPos(O* o, float x, float y, float z)
{
    if (auto* ms = MS(o))
        ms->mResetLoc = {x, y, z};
}
void SetLocalGravity(O* o, float g)
{
    if (auto* ms = MS(o))
        ms->mLocalGravity = g;
}
// Both the offset in use and the value kept in mGroundReset are written, so the two start out
// equal after each call.
void SetGroundOffset(O* o, float offset)
{
    if (auto* ms = MS(o)) {
        ms->mGroundReset = offset;
        ms->mGroundOffset = offset;
    }
}
void SetupMoveable(O* o, float radius, float friction, bool fall, bool roll, bool slide, float timer)
{
    if (o)
        o->SetupMoveable(radius, friction, fall, roll, slide, timer);
}
void SetMoveableFlags(O* o, bool fall, bool roll, bool slide, bool bounce)
{
    if (auto* ms = MS(o))
        ms->SetMoveableFlags(fall, roll, slide, bounce);
}
void SetupStationary(O* o)
{
    if (o)
        o->SetupStationary();
}

// Throws and timed motion.
void SetProjDur(O* o, float seconds)
{
    if (o)
        o->SetProjDur(seconds);
}
void ThrowProjectile(O* o, McIdentifier thrower, float speed, float scale, float upSpeed)
{
    if (o)
        o->ThrowProjectile(thrower, speed, scale, upSpeed);
}
void SetProjectileOffset(O* o, float x, float y, float z)
{
    if (o)
        o->SetProjectileOffset(x, y, z);
}
void SetProjBoneOffset(O* o, const _McBaseString& bone)
{
    if (o)
        o->SetProjBoneOffset(bone.c_str());
}
void SetTargetRuk(O* o, bool on)
{
    if (auto* ms = MS(o))
        ms->mTargetRuk = on;
}
void SetBounceFactor(O* o, float factor)
{
    if (auto* ms = MS(o))
        ms->mBounceFactor = factor;
}

// Showing, collisions and looks.
void ShowObject(O* o)
{
    if (o)
        o->ShowObject();
}
void HideObject(O* o)
{
    if (o)
        o->HideObject();
}
bool HasObjectConverged(O* o)
{
    return o && o->HasObjectConverged();
}
// One body for the EnableCollisions and DisableCollisions rows. It flips mEnabled on systems that
// exist and neither builds nor removes any, so a disabled system can be enabled again later.
template <bool On> void EnableCollisions(O* o, MtULong kind)
{
    if (!o || !o->mCollisionPhysics)
        return;
    // Only the low byte counts. 0 and 0xFF both mean every system, so 0x100 does too, as it is cut
    // to 0; 0x104 is cut to 4 and picks a single system.
    const auto flags = MtUInt8(kind);
    if (flags == 0 || flags == 0xFF) {
        for (GcCollisionSystem* system : o->mCollisionPhysics->mSystemArray)
            if (system)
                system->mEnabled = On;
    } else if (GcCollisionSystem* system =
                   o->mCollisionPhysics->GetCollisionSystem(_GcCollisionFlags(flags))) {
        // A kind the object has no system for changes nothing.
        system->mEnabled = On;
    }
}
void AddIgnoreCollisionsWith(O* o, McIdentifier id)
{
    if (auto* mi = MI(o))
        mi->AddIgnoreCollisionsWith(id);
}
void RemoveIgnoreCollisionsWith(O* o, McIdentifier id)
{
    if (auto* mi = MI(o))
        mi->RemoveIgnoreCollisionsWith(id);
}
// The low 16 bits are the object's; an empty handle answers -1 like an object that is no target.
MtLong SetMyTargetingFlags(O* o, MtULong bits)
{
    // A value of 0x12345 reaches the object as 0x2345.
    return o ? o->SetMyTargetingFlags(MtUInt16(bits)) : -1;
}
MtLong ClearMyTargetingFlags(O* o, MtULong bits)
{
    return o ? o->ClearMyTargetingFlags(MtUInt16(bits)) : -1;
}
void ChangeMainSystem(O* o, MtULong kind)
{
    if (o)
        o->ChangeMainSystem(kind);
}
void SetTransparency(O* o, float t)
{
    if (!o)
        return;
    // The running fade is stopped first, or the next frame would move the value away from t again.
    // mTrans is set even without a model, so GetTransparency answers t either way.
    o->mAdFade = false;
    o->mFadeSpeed = 0.0f;
    o->mTrans = t;
    if (o->mpModel)
        o->mpModel->SetTransparency(t);
}
float GetTransparency(O* o)
{
    return o ? o->mTrans : 0.0f;
}
// A time of 0 or less (or a rate that is no number) ends the fade on the next frame.
float FadeRate(float change, float time, float sign)
{
    // A change of -1 over 2 seconds gives -0.5 per second. The sign is passed separately because a
    // change of 0 over a time of 0 has no direction of its own; the largest float with that sign
    // then replaces the result.
    const float rate = change / time;
    return time > 0.0f && std::isfinite(rate) ? rate : sign * std::numeric_limits<float>::max();
}
// The rate is worked out from the present mTrans, so a fade begun halfway still takes the full
// time: from 0.5 over 2 seconds it is -0.25 per second. Clearing mAdFade marks the transparency as
// the script's own.
void FadeOut(O* o, float time)
{
    if (!o)
        return;
    o->mAdFade = false;
    o->mFadeSpeed = FadeRate(-o->mTrans, time, -1.0f);
}
void FadeIn(O* o, float time)
{
    if (!o)
        return;
    o->mAdFade = false;
    // The distance left to full opacity sets the rate: from 0.25 over 3 seconds it is 0.75 / 3 =
    // 0.25 per second.
    o->mFadeSpeed = FadeRate(1.0f - o->mTrans, time, 1.0f);
}
// SetTransparency, FadeOut and FadeIn all clear mAdFade; this is the row with which a script can
// raise it again.
void SetAreaDirectorFade(O* o, bool on)
{
    if (o)
        o->mAdFade = on;
}
// The object is ignored because the box belongs to the class, so an empty handle serves as well.
// Set the box before the Create calls that are meant to use it.
void SetDefaultBox(O*, float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    GcMoveableObj::SetDefaultBox(minX, minY, minZ, maxX, maxY, maxZ);
}
void SetCollisionFlags(O* o, MtULong bits)
{
    if (o)
        o->SetCollisionFlags(bits);
}
void ClearCollisionFlags(O* o, MtULong bits)
{
    if (o)
        o->ClearCollisionFlags(bits);
}
void SetAnimTexture(O* o, McAnimTexture* texture)
{
    if (o)
        o->SetAnimTexture(texture);
}
void KillAnimTexture(O* o)
{
    if (o)
        o->KillAnimTexture();
}
void SetIgnoreAllCollisions(O* o, bool on)
{
    if (auto* mi = MI(o))
        mi->mIgnoreAllCollisions = on;
}
void AddIgnoreIgnoreCollisionsWith(O* o, McIdentifier id)
{
    if (auto* mi = MI(o))
        mi->AddIgnoreIgnoreCollisionsWith(id);
}

// Shaking and falling.
void SetAsShakeObj(O* o)
{
    if (o)
        o->SetAsShakeObj();
}
// Only an armed object at rest reacts. Further touches while it shakes or falls neither restart
// the time nor call off the fall, and an object never armed ignores them.
void ShakeTouch(O* o)
{
    if (o && o->mShakeState == GcMoveableObj::Shake_Still)
        o->mShakeState = GcMoveableObj::Shake_Shaking;
}
// The time counts from the touch. With 0 the object falls on its first shaking frame. It has its
// own native because the field is a double, which SetShakeValue cannot take.
void SetTimeToFall(O* o, float seconds)
{
    if (o)
        o->mShakeTimeToFall = seconds;
}
// These are limits, not rates: the rates are drawn from them at the moment the fall begins, so a
// later change does not affect a fall under way. A limit of 60 turns the axis one way, -60 the
// other.
void SetFallRotation(O* o, float x, float y, float z)
{
    if (o)
        o->mFallRotateSet = {x, y, z};
}
// Takes the float field as a pointer to member, so the tilt, bobble and kill height rows need no
// native each.
template <float GcMoveableObj::*Field> void SetShakeValue(O* o, float value)
{
    if (o)
        o->*Field = value;
}
void ShakeReset(O* o)
{
    if (o)
        o->ShakeReset();
}
void SetCrushFlags(O* o, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6)
{
    if (o)
        o->SetCrushFlags(f1, f2, f3, f4, f5, f6);
}
void MoveBBoxSides(O* o, float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    if (o)
        o->MoveBBoxSides(minX, minY, minZ, maxX, maxY, maxZ);
}
void SetDig(O* o, bool useStrength)
{
    if (!o)
        return;
    // mDigMe goes up whatever the argument says; the argument decides mUseStrength alone. No row
    // of the table takes mDigMe back.
    o->mDigMe = true;
    o->mUseStrength = useStrength;
}
void InitTargetMorph(O* o, const _McBaseString& level, const _McBaseString& name)
{
    if (o)
        o->InitTargetMorph(level, name);
}

// One row: registers its native under its name; minArgs < 0 makes every argument required.
struct McMoveableMethod {
    const char* name;
    // Points to an Add made for one native. All of these have the same type, which lets natives of
    // different signatures share one array.
    void (*add)(const char* name);
};

// The native is a template argument, not a parameter, so its signature is known when the binding
// is made. A count in MinArgs lets a script leave out trailing arguments.
template <auto Native, int MinArgs = -1> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcMoveableObj", name, MinArgs);
}

using Responder = _GeObjectResponse GcObjectMoveInterpreter::*;
// Short names for the members, so that the table can pass them as template arguments.
constexpr Responder kFront = &GcObjectMoveInterpreter::mFrontResponse;
constexpr Responder kTop = &GcObjectMoveInterpreter::mTopResponse;
constexpr Responder kBottom = &GcObjectMoveInterpreter::mBottomResponse;

// A name here is what scripts call and need not match the native's. Templates fill several rows,
// so a change to one of them, such as MotionBit or SetShakeValue, reaches each row that uses it.
const McMoveableMethod kMethods[] = {
    {"Create", Add<&Create, 3>},
    {"Play", Add<&Play, 2>},
    {"Stop", Add<&Stop>},
    {"GetAnimID", Add<&GetAnimID>},
    {"IsPlaying", Add<&IsPlaying>},
    {"SetTweakable", Add<&SetTweakable>},
    {"SetPosition", Add<&SetPosition>},
    {"SlideLocalCoord", Add<&SlideLocalCoord>},
    {"SetSlideTimer", Add<&SetSlideTimer, 5>},
    {"StopSlideTimer", Add<&StopSlideTimer>},
    {"SetOrientation", Add<&SetOrientation>},
    {"GetX", Add<&GetPosition<0>>},
    {"GetY", Add<&GetPosition<1>>},
    {"GetZ", Add<&GetPosition<2>>},
    {"GetVelocityX", Add<&GetVelocity<0>>},
    {"GetVelocityY", Add<&GetVelocity<1>>},
    {"GetVelocityZ", Add<&GetVelocity<2>>},
    {"GetOrientationX", Add<&GetOrientation<0>>},
    {"GetOrientationY", Add<&GetOrientation<1>>},
    {"GetOrientationZ", Add<&GetOrientation<2>>},
    {"SetScale", Add<&SetScale>},
    {"GetScale", Add<&GetScale>},
    {"SetDefault", Add<&SetDefault, 2>},
    {"PlayDefault", Add<&PlayDefault, 1>},
    {"GetCharacterFrontResponse", Add<&GetResponse<kFront>>},
    {"GetCharacterTopResponse", Add<&GetResponse<kTop>>},
    {"GetCharacterBottomResponse", Add<&GetResponse<kBottom>>},
    {"SetCharacterResponses", Add<&SetCharacterResponses>},
    {"SetCharacterFrontResponse", Add<&SetResponse<kFront>>},
    {"SetCharacterTopResponse", Add<&SetResponse<kTop>>},
    {"SetCharacterBottomResponse", Add<&SetResponse<kBottom>>},
    {"Interpolate", Add<&Interpolate>},
    {"CancelInterpolate", Add<&CancelInterpolate>},
    {"StopInterpolate", Add<&StopInterpolate>},
    {"SetRollAngle", Add<&SetRollAngle>},
    {"SetVelocity", Add<&SetVelocity>},
    {"SetConvergeTarget", Add<&SetConvergeTarget>},
    {"SetConvergeModel", Add<&SetConvergeModel>},
    {"SetNudgeTarget", Add<&SetNudgeTarget>},
    {"ChaseRuk", Add<&ChaseRuk>},
    {"SetPushParams", Add<&SetPushParams>},
    {"SetHitVelocity", Add<&SetHitVelocity>},
    {"SetFallReset", Add<&MotionBit<GcMotionSystem::kFallReset>>},
    {"SetFallLimit", Add<&SetFallLimit>},
    {"SetFallResetPos", Add<&SetFallResetPos>},
    {"SetFriction", Add<&SetFriction>},
    {"SetLocalGravity", Add<&SetLocalGravity>},
    {"SetGroundOffset", Add<&SetGroundOffset>},
    {"SetupMoveable", Add<&SetupMoveable, 5>},
    {"SetMoveableFlags", Add<&SetMoveableFlags>},
    {"SetupStationary", Add<&SetupStationary>},
    {"SetProjDur", Add<&SetProjDur>},
    {"ThrowProjectile", Add<&ThrowProjectile>},
    {"SetProjectileOffset", Add<&SetProjectileOffset>},
    {"SetProjBoneOffset", Add<&SetProjBoneOffset>},
    {"SetTargetRuk", Add<&SetTargetRuk>},
    {"SetBounce", Add<&MotionBit<GcMotionSystem::kBounce>>},
    {"SetBounceFactor", Add<&SetBounceFactor>},
    {"SetBounceReport", Add<&MotionBit<GcMotionSystem::kBounceReport>>},
    {"SetShrinkable", Add<&MotionBit<GcMotionSystem::kShrinkable>>},
    {"ShowObject", Add<&ShowObject>},
    {"HideObject", Add<&HideObject>},
    {"HasObjectConverged", Add<&HasObjectConverged>},
    {"EnableCollisions", Add<&EnableCollisions<true>>},
    {"DisableCollisions", Add<&EnableCollisions<false>>},
    {"AddIgnoreCollisionsWith", Add<&AddIgnoreCollisionsWith>},
    {"RemoveIgnoreCollisionsWith", Add<&RemoveIgnoreCollisionsWith>},
    {"SetMyTargetingFlags", Add<&SetMyTargetingFlags>},
    {"ClearMyTargetingFlags", Add<&ClearMyTargetingFlags>},
    {"ChangeMainSystem", Add<&ChangeMainSystem>},
    {"SetTransparency", Add<&SetTransparency>},
    {"GetTransparency", Add<&GetTransparency>},
    {"FadeOut", Add<&FadeOut>},
    {"FadeIn", Add<&FadeIn>},
    {"SetAreaDirectorFade", Add<&SetAreaDirectorFade>},
    {"SetDefaultBox", Add<&SetDefaultBox>},
    {"SetCollisionFlags", Add<&SetCollisionFlags>},
    {"ClearCollisionFlags", Add<&ClearCollisionFlags>},
    {"SetAnimTexture", Add<&SetAnimTexture>},
    {"KillAnimTexture", Add<&KillAnimTexture>},
    {"SetIgnoreAllCollisions", Add<&SetIgnoreAllCollisions>},
    {"AddIgnoreIgnoreCollisionsWith", Add<&AddIgnoreIgnoreCollisionsWith>},
    {"SetAsShakeObj", Add<&SetAsShakeObj>},
    {"ShakeTouch", Add<&ShakeTouch>},
    {"SetTimeToFall", Add<&SetTimeToFall>},
    {"SetFallRotation", Add<&SetFallRotation>},
    {"SetShakeRotateIntensity", Add<&SetShakeValue<&GcMoveableObj::mShakeRotateIntensity>>},
    {"SetShakeBobbleIntensity", Add<&SetShakeValue<&GcMoveableObj::mShakeBobbleIntensity>>},
    {"SetShakeKillHeight", Add<&SetShakeValue<&GcMoveableObj::mShakeKillHeight>>},
    {"ShakeReset", Add<&ShakeReset>},
    {"SetCrushFlags", Add<&SetCrushFlags>},
    {"MoveBBoxSides", Add<&MoveBBoxSides>},
    {"SetDig", Add<&SetDig>},
    {"InitTargetMorph", Add<&InitTargetMorph>},
};

// Registers every row while the program's static objects are being set up. The bool exists only to
// give that work an initializer to run in. The table stands above it in the same file, so it is
// ready by then.
const bool theMoveableScriptClass = [] {
    for (const McMoveableMethod& method : kMethods)
        method.add(method.name);
    return true;
}();

} // namespace

// Calling it registers nothing a second time, as the work is done by the initializer above.
void GrLinkMoveableObjScript()
{
    (void)theMoveableScriptClass;
}
