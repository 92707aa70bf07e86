// The script class "GcCharacter": one row per method, registered in the order of the class's
// method table, each a thin native over the character or the companion it names (move
// interpreter, its animation player, motion system, AI controller, targeteer, collision
// physics, masks). The character is argument 0 of every method. Methods of companions that a
// character may lack (the player, the motion system, the AI controller, the targeteer, the
// collision physics, a current move or mask) do nothing and answer 0 without them.
#include "Character/GfCharacterScript.h"

#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

#include <cstring>

namespace {

using C = GcCharacter;

// Dereferences without a test, so every native that goes through here needs a character that
// already has its move interpreter. Natives that must also work without one go through Player,
// which tests the pointer first.
GcCharacterMoveInterpreter& MI(C* c)
{
    return *c->mMoveInterpreter;
}

// Null has two causes, no move interpreter or an interpreter whose mZirivuv is null, and callers
// test for both at once. The cast is unchecked: whatever sits in mZirivuv has to be a
// GcZorvZirivuv.
GcZorvZirivuv* Player(C* c)
{
    return c->mMoveInterpreter ? static_cast<GcZorvZirivuv*>(c->mMoveInterpreter->mZirivuv) : nullptr;
}

// Position, scale, area and heading. The one placing of both classes: a script may hold the
// hero as a character too, and the hero put elsewhere leaves the vine it hangs on, whose hold
// would carry it straight back.
void SetPosition(C* c, float x, float y, float z)
{
    // The cast gives null for a character that is not the hero, so the extra step is skipped for
    // it. Leaving the vine comes before the placing, so the hold is already gone when the new
    // position is set.
    if (auto* hero = dynamic_cast<GcRuk*>(c))
        hero->LeaveVine();
    c->SetPosition(x, y, z);
}
// The three position getters read the move interpreter's position, the same one
// GcCharacter::Render stands a rigid body at, and not a bone matrix. For the place of a single
// bone a script uses GetBoneX, GetBoneY and GetBoneZ.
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
    // The factor is 180 divided by pi, turning the stored radians into degrees: a stored 1.570796
    // comes back as about 90. The angle is not wrapped here, so a stored value beyond a full turn
    // gives more than 360.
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
    // Only stores the animation and its time in the interpreter; no switch is made here. The two
    // belong together, so a new animation never keeps the time of the one before.
    MI(c).mSplitAnimationID = animation;
    MI(c).mSplitTime = double(time);
}
// The on and off forms come from one body. The choice is a template argument and not a script
// argument, because each table row needs a function of its own to register.
template <bool Enable> void EnableCharacterAnimation(C* c, McIdentifier animation)
{
    if (GcZorvZirivuv* player = Player(c))
        player->EnableAnimation(animation, Enable);
}
MtULong GetCurrentAnimationID(C* c)
{
    // The entry is tested before its animation is asked for; with no current move the answer is 0.
    return MI(c).mCurrentEntry ? MI(c).mCurrentEntry.AnimID().mIdentifier : 0;
}
void SetAnimationRate(C* c, float rate)
{
    c->mAnimationRate = rate;
}
void SetAlwaysMorph(C* c, bool on)
{
    // Switching on also sets mHasTargetMorph, and with that set GcCharacter::Render leaves out the
    // plain body skinned over its bones. Switching off clears only mAlwaysMorph, so the character
    // stays marked as having a target morph.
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
// A single flag over all objects. The entries made by the add and remove methods above are not
// touched, so they are still there when the flag is cleared.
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
    // The sum is made as an int, cut to 16 bits, then read as signed. With a base of 10, variant 3
    // gives slot 13 and variant 65535 gives 65545, which is cut to 9. A sum of 40000 reads as
    // -25536 and is dropped by the test below, before the cast to MtULong could turn it into a
    // huge index.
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
    // The one null test for the motion system. The setters built on this hand over a lambda that
    // gets the system by reference, so their bodies need no test, and without a system the lambda
    // is not run.
    if (c->mMotionSystem)
        f(*c->mMotionSystem);
}
// Second picks the flag word at compile time, and the reference makes the write land in the word
// picked. Other bits are kept: with Bit 0x20, switching off turns 0x21 into 0x01, and switching on
// turns 0x01 into 0x21. Bits of the second word need the true argument in the table, or the same
// bit of the first word would change.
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
        // Stopping comes with switching off only, so the system does not hold an old velocity
        // while it is inactive and pick it up again when enabled. Switching on leaves the velocity
        // as it is.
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
    // A scalar of 0 is ignored and the old one stays in force. A missing motion system ends the
    // call as well, so the player is not given a scalar that the motion system does not share.
    if (scalar == 0.0f || !c->mMotionSystem)
        return;
    c->mMotionSystem->mAnimationScalar = scalar;
    // The player holds its own copy, so both are written here to keep the animation and the
    // movement on the same scalar.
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
// Only the flag changes; the transparency in force stays. SetTransparency clears this flag again.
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

// Bones, holding and flags.
MtLong GetBoneIndex(C* c, McIdentifier bone)
{
    // The result is not filtered: for a bone that is not found, the script gets kNoBone in its
    // signed form. DrawTrail tests for the same value before it uses an index.
    return MtLong(c->GetBoneIndex(bone));
}
// An index outside the matrix list answers 0.
template <int Axis> float GetBone(C* c, MtULong bone)
{
    // The list and its count are separate members, so both are tested before indexing. With 20
    // matrices, index 19 is the last one read and 20 already answers 0.
    if (c->mMatrixList.empty() || bone >= c->mNumMatrices)
        return 0.0f;
    // The fourth row of the matrix holds the translation, the same three elements SetTranslation
    // copies for the trail. A bone that really lies at 0 on an axis gives the same answer as a bad
    // index.
    const McFastMatrix& m = c->mMatrixList[bone];
    return Axis == 0 ? m._41 : Axis == 1 ? m._42 : m._43;
}
MtULong GetFlags(C* c)
{
    return c->mFlags;
}

// Collision switches: 0 or 255 both systems, else the system of that kind.
template <bool Enable> void SwitchCollisions(C* c, MtULong systems)
{
    GcCollisionPhysics* physics = c->mCollisionPhysics;
    if (!physics)
        return;
    // The value is cut to its low byte before the tests, so 256 counts as 0 and 511 as 255, and
    // both switch every system. Only 1 to 254 reach the lookup by kind.
    const MtUInt8 s = MtUInt8(systems);
    if (s == 0 || s == 255) {
        // Slots of the array may be empty, so each one is tested before its flag is written.
        for (const McAutoRefPtr<GcCollisionSystem>& system : physics->mSystemArray)
            if (system)
                system->mEnabled = Enable;
    } else if (GcCollisionSystem* system = physics->GetCollisionSystem(_GcCollisionFlags(s))) {
        // Reached only when the lookup found a system; a kind this character does not have changes
        // nothing.
        system->mEnabled = Enable;
    }
}

// Appearance.
void SetEyeColor(C* c, const _McBaseString& texture, MtRGBABytes colour)
{
    c->SetEyeColor(texture.c_str(), colour);
}
void SetShadowType(C* c, MtULong type)
{
    // Only the low byte counts, so 257 is taken as 1. GcCharacter::Render adds a shadow from its
    // own code only for MODEL_SHADOW.
    c->SetShadowType(C::GeShadowType(MtUInt8(type)));
}
void InitTargetMorph(C* c, const _McBaseString& file)
{
    c->InitTargetMorph(file);
}
void ActivateAttackCollisions(C* c, McIdentifier attack)
{
    c->ActivateAttackCollisions(attack);
}
void DeactivateAttackCollisions(C* c, McIdentifier attack)
{
    c->DeactivateAttackCollisions(attack);
}

// AI requests and options.
template <class F> void WithAI(C* c, F f)
{
    // The null test for the AI controller, in the manner of WithMotion. The controller's mSLKInfo
    // may be missing as well, and the natives that need it test it themselves.
    if (c->mAIController)
        f(*c->mAIController);
}
void AIEnableDefault(C* c)
{
    WithAI(c, [](GcCharacterAIController& ai) {
        ai.mDefault = true;
        // The two reaction flags are added only for a creature whose table is present and not
        // benign. A benign one gets the default behaviour without them, and flags it already has
        // are not cleared here.
        if (ai.mSLKInfo && !ai.mSLKInfo->Benign())
            ai.mFlags |= GcCharacterAIController::kHandlesReactions | GcCharacterAIController::kBecomesHappy;
    });
}
void AIDisableDefault(C* c)
{
    // Goes further than undoing AIEnableDefault: besides the default and the two flags it drops
    // the turn still to be made, puts the state back to 0 and resets a running timer, so nothing
    // begun under the default behaviour is carried on.
    WithAI(c, [](GcCharacterAIController& ai) {
        ai.mDefault = false;
        ai.mAmountToTurn = {};
        // The complement is worked out as an int, so it is cut back to 16 bits to match the flag
        // word. The two flags go for benign creatures too.
        ai.mFlags &=
            MtUInt16(~(GcCharacterAIController::kHandlesReactions | GcCharacterAIController::kBecomesHappy));
        ai.mState = 0;
        // A timer that is not in a cycle is left alone.
        if (ai.mTimer && ai.mTimer->mInCycle)
            ai.mTimer->Reset(false);
    });
}
void AISetPatrolCenter(C* c, float x, float y, float z)
{
    WithAI(c, [=](GcCharacterAIController& ai) { ai.SetPatrolCenter({x, y, z}); });
}
void AISetPatrolRadius(C* c, float radius)
{
    // The radius is kept in the table info and not in the controller, so a controller without
    // mSLKInfo drops the value.
    WithAI(c, [=](GcCharacterAIController& ai) {
        if (ai.mSLKInfo)
            ai.mSLKInfo->SetPatrolRadius(radius);
    });
}
void AIReact(C* c, MtULong reaction, MtULong force, McIdentifier attacker, float flashTime)
{
    // Reaction and force are cut to 16 bits, so 65536 arrives as 0. The table requires only the
    // character and the reaction from the script.
    c->AIReact(MtUInt16(reaction), MtUInt16(force), attacker, flashTime);
}
void AIEnablePatrolOnSpline(C* c)
{
    WithAI(c, [](GcCharacterAIController& ai) { ai.mPatrolOnSpline = true; });
}
void AIDisablePatrolOnSpline(C* c)
{
    // The start time goes back to 0 here and not in AIEnablePatrolOnSpline, so switching on a
    // patrol that is already running does not disturb its time.
    WithAI(c, [](GcCharacterAIController& ai) {
        ai.mPatrolOnSpline = false;
        ai.mSplineStartTime = 0.0;
    });
}
// The loop number has no effect.
void AIEnableSplineLoop(C* c, MtUInt16)
{
    WithAI(c, [](GcCharacterAIController& ai) { ai.mSplineLoop = true; });
}
void AIDisableSplineLoop(C* c)
{
    WithAI(c, [](GcCharacterAIController& ai) { ai.mSplineLoop = false; });
}
void AISetSplineIndex(C* c, MtULong index)
{
    WithAI(c, [=](GcCharacterAIController& ai) { ai.SetSplineIndex(index); });
}
void AISetTriggerBoxState(C* c, MtLong state)
{
    WithAI(c, [=](GcCharacterAIController& ai) { ai.mTriggerBoxState = state; });
}
void AISetHitPoints(C* c, MtUInt16 points)
{
    WithAI(c, [=](GcCharacterAIController& ai) {
        if (ai.mSLKInfo)
            ai.mSLKInfo->SetHitPoints(points);
    });
}
// Flying creatures keep their attack type.
void AISetAttackType(C* c, MtULong type)
{
    WithAI(c, [=](GcCharacterAIController& ai) {
        if (ai.mSLKInfo && !ai.mSLKInfo->Flying())
            ai.mSLKInfo->SetAttackType(MtUInt8(type));
    });
}
// Benign by its table, and not in the middle of an attack.
bool AIIsBenign(C* c)
{
    // The tests run from left to right, so each pointer is known to be set before it is used. A
    // character without a controller or table answers false, so false does not by itself mean that
    // the creature is hostile.
    return c->mAIController && c->mAIController->mSLKInfo && c->mAIController->mSLKInfo->Benign() &&
           !c->AttackCollisionActive();
}

// Evil glow.
void SetEvil(C* c, float amount)
{
    // While the permanent flag is set, the amount on the model is locked and this call has no
    // effect.
    if (!c->mPermanentEvil && c->mpModel)
        c->mpModel->SetEvil(amount);
}
void SetEvilPermanent(C* c, float amount)
{
    // The amount must go in before the flag is set, or the test in SetEvil would turn it away. For
    // the same reason a second permanent call changes nothing: after 0.5, a call with 1.0 leaves
    // 0.5 until UnSetEvilPermanent is called.
    SetEvil(c, amount);
    c->mPermanentEvil = true;
}
void UnSetEvilPermanent(C* c)
{
    // Only lifts the lock. The model keeps its amount until the next SetEvil, so a script that
    // wants the glow gone calls SetEvil with 0 afterwards.
    c->mPermanentEvil = false;
}

// Targeteer.
template <class F> auto WithTargeteer(C* c, F f) -> decltype(f(*c->mTargeteer))
{
    // Without a targeteer the answer is a value-initialised object of the type the lambda returns,
    // 0 for MtLong and 0.0f for float. The expression inside decltype is never run, so it does not
    // touch the null pointer.
    return c->mTargeteer ? f(*c->mTargeteer) : decltype(f(*c->mTargeteer))();
}
MtLong SetTargeteerConeAngle(C* c, float angle)
{
    return WithTargeteer(c, [=](GcTargeteer& t) { return t.SetConeAngle(angle); });
}
MtLong SetTargeteerSelectionMode(C* c, MtULong mode)
{
    return WithTargeteer(c, [=](GcTargeteer& t) { return t.SetSelectionMode(mode); });
}
MtLong SetTargeteerMaxRange(C* c, float range)
{
    return WithTargeteer(c, [=](GcTargeteer& t) { return t.SetMaxRange(range); });
}
MtLong SetTargeteerAutoTarget(C* c, bool on)
{
    return WithTargeteer(c, [=](GcTargeteer& t) { return t.SetAutoTarget(on); });
}
MtLong SetTargeteerTarget(C* c, McIdentifier object, bool flag)
{
    return WithTargeteer(c, [=](GcTargeteer& t) { return t.SetTarget(object, flag); });
}
// The getter is a template argument, so each of the six vector and position getters becomes a
// separate native. 0 is also what a missing targeteer answers; a script can ask
// GetTargeteerTargetObjectID as well to tell the cases apart.
template <float (GcTargeteer::*Get)()> float TargeteerFloat(C* c)
{
    return WithTargeteer(c, [](GcTargeteer& t) { return (t.*Get)(); });
}
MtULong GetTargeteerTargetObjectID(C* c)
{
    return c->mTargeteer ? c->mTargeteer->GetTargetObjectID().mIdentifier : 0;
}

// Motion system settings.
void SetupStationary(C* c)
{
    WithMotion(c, [](GcMotionSystem& m) { m.SetupStationary(); });
}
void SetMoveableFlags(C* c, bool f1, bool f2, bool f3, bool f4)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetMoveableFlags(f1, f2, f3, f4); });
}
void SetSlopeClimbAbility(C* c, MtInt16 level)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetSlopeClimbAbility(level); });
}
void SetFallResetPos(C* c, float x, float y, float z)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.mResetLoc = {x, y, z}; });
}
void SetGroundOffset(C* c, float offset)
{
    // Both fields take the value in one step, so neither is left with an older offset.
    WithMotion(c, [=](GcMotionSystem& m) { m.mGroundOffset = m.mGroundReset = offset; });
}
// One of the motion system's floats.
template <float GcMotionSystem::*Field> void SetMotionFloat(C* c, float value)
{
    // The field is fixed per table row. SetFallLimit and SetHellPos name the same field,
    // mDroppedToHellPos, so the later of the two calls wins.
    WithMotion(c, [=](GcMotionSystem& m) { m.*Field = value; });
}
void SetConstantForwardVelocity(C* c, float velocity)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetConstantForwardVelocity(velocity); });
}
void SetSurfingAbility(C* c, float a, float b)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetSurfingAbility(a, b); });
}

// Transparency; a set value stops a fade.
void SetTransparency(C* c, float value)
{
    // The fade has to be stopped along with the write, or it could go on changing mTrans from the
    // value set here.
    c->mMdFade = false;
    c->mFadeSpeed = 0.0f;
    c->mTrans = value;
    // The model gets the value at once, but mTrans is the one that lasts: GcCharacter::Render
    // hands it to the model again before it draws the body.
    if (c->mpModel)
        c->mpModel->SetTransparency(c->mTrans);
}

// Water and levitation.
bool IsHeadUnderWater(C* c)
{
    return c->mMotionSystem && c->mMotionSystem->IsHeadUnderWater();
}
void SetUnderWater(C* c, bool on)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetUnderWater(on); });
}
// Sets only the full length. The time now running is not refilled, so a longer length counts from
// the next ReplenishAir.
void SetWaterTimerLength(C* c, double time)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.mWaterTimerLength = time; });
}
void ReplenishAir(C* c)
{
    // Refills by copying the full length into the running timer; SetWaterTimerLength therefore has
    // to come first when both are wanted.
    WithMotion(c, [](GcMotionSystem& m) { m.mUnderWaterTimer = m.mWaterTimerLength; });
}
void SetGlobalUnderWater(C*, bool on)
{
    // A static call: the setting belongs to no single character, so argument 0 is ignored and a
    // character without a motion system can make it too.
    GcMotionSystem::SetGlobalUnderWater(on);
}
void ActivateLevitation(C* c, bool on)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.ActivateLevitation(on); });
}
void SetLevitateParams(C* c, float maxVelocity, float gravity)
{
    // Stores the two limits without starting anything; ActivateLevitation is the separate switch.
    WithMotion(c, [=](GcMotionSystem& m) {
        m.mLevitationMaxVel = maxVelocity;
        m.mLevitationGravity = gravity;
    });
}
void SetNudgeTarget(C* c, float x, float y, float z)
{
    WithMotion(c, [=](GcMotionSystem& m) { m.SetNudgeTarget(x, y, z); });
}
void SetWaterLevel(C* c, float level)
{
    WithMotion(c, [=](GcMotionSystem& m) {
        m.mWaterLevel = level;
        // The player is reached through the motion system's own interpreter pointer, and each step
        // is tested. Its scalar goes back to 1 while the motion system's mAnimationScalar stays,
        // so a script that wants another scalar after a change of water level calls
        // SetAnimationScalar again.
        if (m.mCharMoveInterpreter && m.mCharMoveInterpreter->mZirivuv)
            m.mCharMoveInterpreter->mZirivuv->mAnimationScalar = 1.0f;
    });
}

// Masks and parts.
void AddMask(C* c, McIdentifier mask, const _McBaseString& file)
{
    c->AddMask(mask, file.c_str());
}
void SetMaskActive(C* c, bool on)
{
    if (c->mCurMask)
        c->mCurMask->active = on;
}
void AddPart(C* c, const _McBaseString& file, McIdentifier part)
{
    c->AddPart(file.c_str(), part);
}

// A character native taken over by the hero's class: the same call with the hero as argument 0.
template <auto Native> struct AsHero;
// For the free natives above: the hero pointer converts to its base GcCharacter, and the remaining
// argument types are taken from the native's signature, so the hero's version takes the same
// script arguments.
template <class R, class... A, R (*F)(C*, A...)> struct AsHero<F> {
    static R Call(GcRuk* hero, A... a) { return F(hero, a...); }
};
// For methods registered straight from a class. K is the class the member pointer names, and it
// has to be the hero's class or a base of it for the call to compile.
template <class R, class K, class... A, R (K::*F)(A...)> struct AsHero<F> {
    static R Call(GcRuk* hero, A... a) { return (hero->*F)(a...); }
};
// A const method has a different pointer type and would not match the form above, so it needs this
// one. A native that fits none of the three does not compile, because the general template has no
// body.
template <class R, class K, class... A, R (K::*F)(A...) const> struct AsHero<F> {
    static R Call(GcRuk* hero, A... a) { return (hero->*F)(a...); }
};

// One row: registers its native under its name; minArgs < 0 makes every argument required.
// The hero's class registers some rows again, with counts of its own.
struct McCharacterMethodAdders {
    // The character's count is fixed inside its function at compile time, while the hero's is
    // handed over with each call. Plain function pointers hide the natives' different signatures,
    // which lets all rows share one array.
    void (*add)(const char* name);
    void (*addForHero)(const char* name, int minArgs);
};
struct McCharacterMethod {
    const char* name;
    McCharacterMethodAdders adders;
};

// Registers under "GcCharacter" and AddForHero under "GcRuk", so one name can exist in both script
// classes with different argument counts.
template <auto Native, int MinArgs> void AddForCharacter(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcCharacter", name, MinArgs);
}
template <auto Native> void AddForHero(const char* name, int minArgs)
{
    MrOSIRegisterMethod<&AsHero<Native>::Call>(GetGlobalOSISystem(), "GcRuk", name, minArgs);
}
// Gives a row both of its functions from one native. The default of -1 is what makes a row without
// a number require every argument.
template <auto Native, int MinArgs = -1>
constexpr McCharacterMethodAdders Add{&AddForCharacter<Native, MinArgs>, &AddForHero<Native>};

// The order of the rows is the order of registration, so a new row must not be put in or moved
// without regard to it. A number after the native is the count of required arguments with the
// character included: SwitchAnimation has 2, the character and the animation, and blend and
// restart may be left out.
const McCharacterMethod kMethods[] = {
    {"SetPosition", Add<&SetPosition>},
    {"GetPositionX", Add<&GetPositionX>},
    {"GetPositionY", Add<&GetPositionY>},
    {"GetPositionZ", Add<&GetPositionZ>},
    {"SetScale", Add<&C::SetScale>},
    {"SetArea", Add<&SetArea>},
    {"GetBoneIndex", Add<&GetBoneIndex>},
    {"GetBoneX", Add<&GetBone<0>>},
    {"GetBoneY", Add<&GetBone<1>>},
    {"GetBoneZ", Add<&GetBone<2>>},
    {"SetHolder", Add<&C::SetHolder>},
    {"ReleaseHolder", Add<&C::ReleaseHolder>},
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
    {"GetFlags", Add<&GetFlags>},
    {"SetAlwaysMorph", Add<&SetAlwaysMorph>},
    {"HasZirivuv", Add<&HasZirivuv>},
    {"SwitchTargetMorph", Add<&C::SwitchTargetMorph, 2>},
    {"EnableCollisions", Add<&SwitchCollisions<true>, 1>},
    {"DisableCollisions", Add<&SwitchCollisions<false>, 1>},
    {"SetEyeColor", Add<&SetEyeColor>},
    {"SetShadowType", Add<&SetShadowType>},
    {"SetTweakable", Add<&C::SetTweakable>},
    {"InitTargetMorph", Add<&InitTargetMorph>},
    {"MorphCharacter", Add<&C::MorphCharacter, 4>},
    {"MorphCharacterMid", Add<&C::MorphCharacterMid, 5>},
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
    {"ActivateAttackCollisions", Add<&ActivateAttackCollisions, 1>},
    {"DeactivateAttackCollisions", Add<&DeactivateAttackCollisions, 1>},
    {"SetIgnoreAllCollisions", Add<&SetIgnoreAllCollisions>},
    {"AddIgnoreIgnoreCollisionsWith", Add<&AddIgnoreIgnoreCollisionsWith>},
    {"Idle", Add<&Force<kIdleSlot>, 1>},
    {"JumpDown", Add<&Force<kJumpDownSlot>, 1>},
    {"Fall", Add<&Force<kFallSlot>, 1>},
    {"React", Add<&C::React, 2>},
    {"Land", Add<&Force<kLandSlot>, 1>},
    {"Push", Add<&Force<kPushSlot>, 1>},
    {"Run", Add<&Force<kRunSlot>, 1>},
    {"Walk", Add<&Force<kWalkSlot>, 1>},
    {"Ride", Add<&Force<kRideSlot>, 1>},
    {"AIEnableDefault", Add<&AIEnableDefault>},
    {"AIDisableDefault", Add<&AIDisableDefault>},
    {"AISetPatrolCenter", Add<&AISetPatrolCenter>},
    {"AISetPatrolRadius", Add<&AISetPatrolRadius>},
    {"AIAttackCurrentTarget", Add<&C::AIAttackCurrentTarget, 1>},
    {"AIIdle", Add<&C::AIIdle>},
    {"AIPatrol", Add<&C::AIPatrol>},
    {"AIChaseTarget", Add<&C::AIChaseTarget>},
    {"AIWatchTarget", Add<&C::AIWatchTarget>},
    {"AIBlock", Add<&C::AIBlock>},
    {"AIReact", Add<&AIReact, 2>},
    {"AIStun", Add<&C::AIStun, 1>},
    {"AIDie", Add<&C::AIDie, 1>},
    {"AILand", Add<&C::AILand>},
    {"AITakeOff", Add<&C::AITakeOff>},
    {"AIEnablePatrolOnSpline", Add<&AIEnablePatrolOnSpline>},
    {"AIDisablePatrolOnSpline", Add<&AIDisablePatrolOnSpline>},
    {"AIEnableSplineLoop", Add<&AIEnableSplineLoop>},
    {"AIDisableSplineLoop", Add<&AIDisableSplineLoop>},
    {"AISetSplineIndex", Add<&AISetSplineIndex>},
    {"AISetTriggerBoxState", Add<&AISetTriggerBoxState>},
    {"AISetAmountToTurn", Add<&C::AISetAmountToTurn>},
    {"AIRukInSights", Add<&C::AIRukInSights>},
    {"AISetHandleReaction", Add<&C::AISetHandleReaction>},
    {"AISetBecomesHappy", Add<&C::AISetBecomesHappy>},
    {"AISetCanChangeState", Add<&C::AISetCanChangeState>},
    {"AISetBenign", Add<&C::AISetBenign>},
    {"AISetHitPoints", Add<&AISetHitPoints>},
    {"AISetAttackType", Add<&AISetAttackType>},
    {"AIIsBenign", Add<&AIIsBenign>},
    {"AISetSplinePaths", Add<&C::AISetSplinePaths>},
    {"SetEvil", Add<&SetEvil>},
    {"SetEvilPermanent", Add<&SetEvilPermanent>},
    {"UnSetEvilPermanent", Add<&UnSetEvilPermanent>},
    {"GetClimbMaterial", Add<&GetClimbMaterial>},
    {"RegisterDamage", Add<&C::RegisterDamage>},
    {"SetTargeteerConeAngle", Add<&SetTargeteerConeAngle>},
    {"SetTargeteerSelectionMode", Add<&SetTargeteerSelectionMode>},
    {"SetTargeteerMaxRange", Add<&SetTargeteerMaxRange>},
    {"SetTargeteerAutoTarget", Add<&SetTargeteerAutoTarget>},
    {"SetTargeteerTarget", Add<&SetTargeteerTarget, 2>},
    {"GetTargeteerVectorXToTarget", Add<&TargeteerFloat<&GcTargeteer::GetVectorXToTarget>>},
    {"GetTargeteerVectorYToTarget", Add<&TargeteerFloat<&GcTargeteer::GetVectorYToTarget>>},
    {"GetTargeteerVectorZToTarget", Add<&TargeteerFloat<&GcTargeteer::GetVectorZToTarget>>},
    {"GetTargeteerTargetPositionX", Add<&TargeteerFloat<&GcTargeteer::GetTargetPositionX>>},
    {"GetTargeteerTargetPositionY", Add<&TargeteerFloat<&GcTargeteer::GetTargetPositionY>>},
    {"GetTargeteerTargetPositionZ", Add<&TargeteerFloat<&GcTargeteer::GetTargetPositionZ>>},
    {"GetTargeteerTargetObjectID", Add<&GetTargeteerTargetObjectID>},
    {"InitMotionSystem", Add<&C::InitMotionSystem>},
    {"EnableMotionSystem", Add<&EnableMotionSystem>},
    {"SetupMoveable", Add<&SetupMoveable, 5>},
    {"SetupStationary", Add<&SetupStationary>},
    {"SetMoveableFlags", Add<&SetMoveableFlags>},
    {"SetBounce", Add<&MotionBit<0x20>>},
    {"SetFallReset", Add<&MotionBit<0x1000000>>},
    {"SetSlopeClimbAbility", Add<&SetSlopeClimbAbility>},
    {"SetFallResetPos", Add<&SetFallResetPos>},
    {"SetGroundOffset", Add<&SetGroundOffset>},
    {"SetAnimationScalar", Add<&SetAnimationScalar>},
    {"SetLocalGravity", Add<&SetLocalGravity>},
    {"SetFallLimit", Add<&SetMotionFloat<&GcMotionSystem::mDroppedToHellPos>>},
    {"SetVelocity", Add<&SetVelocity>},
    {"SetForwardVelocity", Add<&C::SetForwardVelocity>},
    {"SetConstantForwardVelocity", Add<&SetConstantForwardVelocity>},
    {"SetSurfingAbility", Add<&SetSurfingAbility>},
    {"SetSurfDrag", Add<&SetMotionFloat<&GcMotionSystem::mSurfDrag>>},
    {"SetSurfMaxSpeed", Add<&SetMotionFloat<&GcMotionSystem::mSurfSpeedLimit>>},
    {"SetSurfMinSpeed", Add<&SetMotionFloat<&GcMotionSystem::mSurfMinSpeed>>},
    {"SetSurfFallGravity", Add<&SetMotionFloat<&GcMotionSystem::mSurfFallGravity>>},
    {"SetTransparency", Add<&SetTransparency>},
    {"GetTransparency", Add<&GetTransparency>},
    {"FadeOut", Add<&C::FadeOut>},
    {"FadeIn", Add<&C::FadeIn>},
    {"SetModelDirectorFade", Add<&SetModelDirectorFade>},
    {"IsHeadUnderWater", Add<&IsHeadUnderWater>},
    {"AreFeetUnderWater", Add<&AreFeetUnderWater>},
    {"SetSwimming", Add<&MotionBit<GcMotionSystem::kSwims>>},
    {"SetUnderWater", Add<&SetUnderWater>},
    {"SetWaterTimerLength", Add<&SetWaterTimerLength>},
    {"ReplenishAir", Add<&ReplenishAir>},
    {"SetGlobalUnderWater", Add<&SetGlobalUnderWater>},
    {"SetSecondaryBCLReport", Add<&MotionBit<GcMotionSystem::kReportsWater, true>>},
    {"ActivateLevitation", Add<&ActivateLevitation>},
    {"InsideLevitateVortex", Add<&MotionBit<0x10000, true>>},
    {"SetLevitateParams", Add<&SetLevitateParams>},
    {"SetNudgeTarget", Add<&SetNudgeTarget>},
    {"IsIdling", Add<&IsIdling>},
    {"IsRunning", Add<&IsRunning>},
    {"IsJumping", Add<&IsJumping>},
    {"AddMask", Add<&AddMask>},
    {"SwitchMask", Add<&C::SwitchMask>},
    {"SetMaskActive", Add<&SetMaskActive>},
    {"SwitchSecondMask", Add<&C::SwitchSecondMask>},
    {"SetWevari", Add<&C::SetWevari>},
    {"SetOstrig", Add<&C::SetOstrig>},
    {"AddPart", Add<&AddPart>},
    {"RemovePart", Add<&C::RemovePart>},
    {"SetHellPos", Add<&SetMotionFloat<&GcMotionSystem::mDroppedToHellPos>>},
    {"SetHellTime", Add<&SetMotionFloat<&GcMotionSystem::mHellTime>>},
    {"SetWaterLevel", Add<&SetWaterLevel>},
    {"Interpolate", Add<&C::Interpolate>},
    {"CancelInterpolate", Add<&CancelInterpolate>},
    {"StopInterpolate", Add<&StopInterpolate>},
    {"SetAttackRaycastable", Add<&SetAttackRaycastable, 1>},
    {"SetCrushFromTop", Add<&MotionBit<0x40000, true>>},
    {"SetBullRunMode", Add<&C::SetBullRunMode>},
    {"SetIsBoss", Add<&SetIsBoss>},
};

// Registration is the initialiser of this constant, so it runs during static initialisation,
// before any script class is asked for by name. The script system must be obtainable that early,
// and kMethods has to stay above this line in the file.
const bool theCharacterScriptClass = [] {
    for (const McCharacterMethod& method : kMethods)
        method.adders.add(method.name);
    // The value carries no information; it only gives the initialiser something to store.
    return true;
}();

} // namespace

bool GrRegisterCharacterMethodForHero(const char* name, int minArgs)
{
    // A linear search that takes the first row with exactly this name, case included. At most one
    // row is registered per call.
    for (const McCharacterMethod& method : kMethods)
        if (std::strcmp(method.name, name) == 0) {
            // The caller's count is used and the row's own is not consulted: SetupMoveable needs 5
            // arguments for a character, but for the hero it needs whatever is passed here, with
            // -1 again meaning all of them.
            method.adders.addForHero(name, minArgs);
            return true;
        }
    // No row has the name and nothing was registered, which the caller learns only from this
    // result.
    return false;
}

// Does no work when called. A call from elsewhere makes the linker keep this object file when it
// comes from a static library; without such a reference the file could be dropped, and the
// registration above would not run.
void GrLinkCharacterScript()
{
    (void)theCharacterScriptClass;
}
