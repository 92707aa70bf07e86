/*
 * Runs a boss that fights in a small state machine: on the surface it throws and taunts, then it
 * burrows, comes up elsewhere or again, and at death reports its defeat to the script. SetUp
 * places it, adds its target and registers its events; SetDoProcess then lets Process step the
 * machine. The bits of mMudFlags carry requests between the methods, and many steps clear
 * kMudStep, which halts the machine until it is set again. The target mask is switched on for a
 * taunt and off for burrowing.
 */
#include "Character/Bosses/GfMudBoss.h"

#include "Area/GfGame.h"
#include "Character/Bosses/GfBossTarget.h"
#include "Character/Bosses/GfScriptedBoss.h"
#include "Character/Looks/GfMask.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr McIdentifier kTarget{MrFourCC("targ")};
constexpr McIdentifier kHurt{MrFourCC("m003")}, kAttack{MrFourCC("m007")};
constexpr McIdentifier kDance{MrFourCC("m009")}, kLaugh{MrFourCC("m010")};
// The constructor and CleanUp both walk this list, so each animation watched is also released.
constexpr McIdentifier kWatched[] = {kHurt, kAttack, kLaugh, kDance};

McIdentifier TargetBone()
{
    return MrHashString(McFixedStringTemplate<15>("Dummy13"));
}

// A draw from 0 to n - 1: the remainder keeps the sign of the number, then is made positive.
MtUInt16 Draw(MtLong n)
{
    // Taking the remainder first keeps std::abs away from the most negative number, which has no
    // positive counterpart. With n = 5, -7 leaves -2 and gives 2. n must not be 0.
    return MtUInt16(std::abs(MrRandom(kDefaultChannel) % n));
}

} // namespace

GcMudBoss* GcMudBoss::CreateMudBoss(const char* name, McIdentifier controllerID)
{
    return GrCreateScriptedBoss<GcMudBoss>("GcMudBoss", name, controllerID);
}

GcMudBoss::GcMudBoss(const char* name, McIdentifier characterID, McIdentifier controllerID)
    : GcCharacter(name, characterID, characterID, kAIInput, controllerID, nullptr)
{
    GrRestBossAI(*this);
    mLife = GrBossHitPoints(*this);
    // Rounds down, so 7 hit points give a half of 3; mLife has to be set first.
    mHalfLife = MtUInt16(mLife / 2);
    for (McIdentifier animation : kWatched)
        GcCharacterMoveInterpreter::CheckAnimDone(animation);
    mHealthMeter.InitMeter(mLife);
}

GcMudBoss::~GcMudBoss()
{
    mHealthMeter.Remove();
}

// Mirrors the three registrations of SetUp; an event type added there needs its removal here.
void GcMudBoss::CleanUp()
{
    GcEventManager::RemoveHandler(this, kAnimationEventType, kAllEventObjects);
    GcEventManager::RemoveHandler(this, kProjectileHitEventType, mControllerID);
    GcEventManager::RemoveHandler(this, kMorphEventType, mControllerID);
    for (McIdentifier animation : kWatched)
        GcCharacterMoveInterpreter::StopCheckAnimDone(animation);
}

bool GcMudBoss::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit)
{
    // While a mask is on, it alone answers the ray: a miss on the mask is a miss, even if the ray
    // would meet the body.
    if (mCurMask)
        return mCurMask->CastRay(from, to, hit);
    return GcCharacter::CastRay(from, to, hit);
}

void GcMudBoss::CheckCollisions(double delta)
{
    if (mCurMask)
        mCurMask->CheckCollisions();
    GcCharacter::CheckCollisions(delta);
}

void GcMudBoss::AddTarget(McIdentifier target)
{
    // Without a mask nothing changes, and SetUp notices that by the mask count.
    if (GcMask* mask = GrAddBossTarget(*this, target, TargetBone(), true)) {
        SwitchMask(target);
        GrAttachBossTarget(*this, *mask, TargetBone());
    }
}

void GcMudBoss::SetUp(float x, float y, float z, float heading, float velocity)
{
    mMoveInterpreter->ForceAnim(kIdleSlot);
    SetPosition(x, y, z);
    SetOrientation(heading);
    mVelocity = velocity;
    SetShadowType(NO_SHADOW);
    // Counted before AddTarget: if the list has not grown, the set-up stops there, with no
    // handlers touched and the mask unchanged.
    const size_t masks = mMasks.size();
    AddTarget(kTarget);
    if (mMasks.size() == masks)
        return;
    // A second set-up replaces the first one's registrations rather than doubling them.
    GcEventManager::RemoveHandler(this);
    GcEventManager::RegisterHandler(this, kAnimationEventType, kAllEventObjects);
    GcEventManager::RegisterHandler(this, kProjectileHitEventType, mControllerID);
    GcEventManager::RegisterHandler(this, kMorphEventType, mControllerID);
    // mPermanentEvil is set right after, so a later set-up leaves the model's evil value alone.
    if (!mPermanentEvil && mpModel)
        mpModel->SetEvil(0.0f);
    mPermanentEvil = true;
    // AddTarget has switched the target on; the boss starts with it off until a taunt shows it.
    SwitchMask(kNoIdentifier);
    GcCandidateTargetsArray::SetTargetFilterFlags(kTarget, 2);
}

void GcMudBoss::Reset(float x, float y, float z, float heading)
{
    mMoveInterpreter->ForceAnim(kIdleSlot);
    SetPosition(x, y, z);
    SetOrientation(heading);
    // With kMudStep cleared the boss stays still until SetDoProcess(true).
    mMudFlags = MtUInt16(mMudFlags & ~(kMudStep | kMudHalfLife));
    mMudState = MD_Surface;
    mMudThrows = 0;
    GcModelDirector::Hide(mControllerID, kNoIdentifier);
    mLife = GrBossHitPoints(*this);
    mHealthMeter.Reset();
}

void GcMudBoss::SetDoProcess(bool on)
{
    if (on) {
        AIWatchTarget();
        mMudFlags |= kMudStep;
    } else {
        mMudFlags = MtUInt16(mMudFlags & ~kMudStep);
    }
}

bool GcMudBoss::Process(double time, double step)
{
    // The character's own pass runs even while the machine is halted, and its result is what is
    // returned.
    const bool result = GcCharacter::Process(time, step);
    if (!(mMudFlags & kMudStep))
        return result;
    switch (mMudState) {
    case MD_Surface:
        SurfaceStep();
        break;
    case MD_Burrow:
        BurrowStep(step);
        break;
    case MD_Dead:
        DeadStep();
        break;
    default:
        break;
    }
    return result;
}

// The order of the tests is the priority: sinking, then a wound, then a taunt, then the next
// throw.
void GcMudBoss::SurfaceStep()
{
    if (mMudFlags & kMudSink) {
        if (mMudFlags & kMudWounded) {
            Morph(5, 1.5f);
            // The wound is answered by this morph, so it must not also lead to Ouch after the boss
            // comes up.
            mMudFlags = MtUInt16(mMudFlags & ~kMudWounded);
        } else {
            Morph(1, 2.0f);
        }
        mMudState = MD_Burrow;
        SwitchMask(kNoIdentifier);
        // Old requests to come up are dropped too, or BurrowStep could end the burrowing on its
        // first step.
        mMudFlags = MtUInt16(mMudFlags & ~(kMudSink | kMudStep | kMudForceUp | kMudArrived));
    } else if (mMudFlags & kMudWounded) {
        mMudFlags = MtUInt16(mMudFlags & ~kMudStep);
        // Ouch is for a wound that does not send the boss down.
        Ouch();
    } else if (mMudThrows > mMaxMudThrows && !(mMudFlags & kMudThrowing)) {
        mMaxMudThrows = MtUInt16(Draw(5) + 1);
        // The draw runs from 0 to 100, so 51 of 101 values laugh and 50 dance.
        if (Draw(101) <= 50)
            Laugh();
        else
            Dance();
        SwitchMask(kTarget);
        mMudFlags = MtUInt16((mMudFlags | kMudTaunting) & ~kMudStep);
    } else if (!(mMudFlags & kMudThrowing)) {
        Attack();
        mMudFlags |= kMudThrowing;
        ++mMudThrows;
    }
}

void GcMudBoss::BurrowStep(double step)
{
    const bool halfLife = mMudFlags & kMudHalfLife;
    // Only one signal counts at a time: kMudForceUp once kMudHalfLife is set, kMudArrived before
    // that. Otherwise the burrowing goes on each frame.
    if ((halfLife && (mMudFlags & kMudForceUp)) || (!halfLife && (mMudFlags & kMudArrived))) {
        mMudFlags = MtUInt16(mMudFlags & ~(kMudForceUp | kMudArrived));
        Morph(3, 2.0f);
        mMudState = MD_Surface;
        mMudFlags = MtUInt16(mMudFlags & ~kMudStep);
    } else {
        Burrow(halfLife, step);
    }
}

void GcMudBoss::DeadStep()
{
    CalculateMudCam();
    mMudFlags = MtUInt16(mMudFlags & ~kMudStep);
    // Set before the event is sent, so the defeat is reported once even if the script sets the
    // boss going again.
    mMudState = MD_Over;
    // The script may let the boss go while it hears of the defeat.
    const McAutoRefPtr<GcMudBoss> self = this;
    GrBossScriptEvent(43, CreateVariant(mControllerID.mIdentifier));
}

void GcMudBoss::CalculateMudCam()
{
    if (!GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return;
    const McPoint3d hero = GcGame::sRuk->mMoveInterpreter->mPosition;
    McPoint3d d = mMoveInterpreter->mPosition - hero;
    d.mY = 0.0f;
    const float length = std::sqrt(d.mX * d.mX + d.mZ * d.mZ);
    // Boss and hero at one spot give no direction and would divide by zero; the last camera
    // position is kept.
    if (length <= 0.0f)
        return;
    // A point at the hero's height on the line to the boss, 30 short of it: at a distance of 50
    // the factor is 0.4, 20 from the hero. Closer than 30 the factor is negative and the point
    // lies behind the hero.
    mMudCamPosition = hero + d * ((length - 30.0f) / length);
}
