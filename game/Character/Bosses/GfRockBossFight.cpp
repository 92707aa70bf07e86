// The rock boss's running fight: its steps, its boulder test, its events and its actions.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfRockBoss.h"
#include "Character/Bosses/GfScriptedBoss.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"

namespace {

constexpr McIdentifier kTarget{MrFourCC("targ")};
constexpr MtULong kAnimDoneEvent = MrFourCC("done");
constexpr McIdentifier kFlex{MrFourCC("rk03")}, kOuch{MrFourCC("rk04")}, kAttack{MrFourCC("rk08")};
constexpr McIdentifier kAttackEnd{MrFourCC("rk09")}, kStomp{MrFourCC("rk10")};
constexpr McIdentifier kBouldersReady{MrFourCC("rk11")}, kRoar{MrFourCC("rk13")};

McOSIVariant Id(McIdentifier id)
{
    return CreateVariant(id.mIdentifier);
}

} // namespace

bool GcRockBoss::Process(double time, double step)
{
    // The character's own frame runs even while the fight is paused, and its result is returned
    // whatever the state's step does.
    const bool result = GcCharacter::Process(time, step);
    if (!(mRockFlags & kRockStep))
        return result;
    // Time counts only in frames with a step pending, so the waits for an animation's end do not
    // bring the next attack closer.
    mRockTimer += float(step);
    switch (mRockState) {
    case RE_Watch:
        WatchStep();
        break;
    case RE_Dead: {
        // The step is cleared before the script hears of the defeat, so the event goes out once
        // and not on each frame.
        Clear(kRockStep);
        // The script may let the boss go while it hears of the defeat.
        const McAutoRefPtr<GcRockBoss> self = this;
        GrBossScriptEvent(43, Id(mControllerID));
        break;
    }
    case RE_Start:
        if (mMotionSystem)
            mMotionSystem->SetupStationary();
        SetDisplayMorphModel(4);
        AIWatchTarget();
        // Start takes a single frame. With the step cleared, the watching begins only when
        // something raises a step again, such as SetDoProcess(true).
        mRockState = RE_Watch;
        Clear(kRockStep);
        break;
    case RE_Flex:
        // The animation is started once; clearing the step keeps later frames from starting it
        // again, and its end moves the state on to the stomp.
        Flex();
        Clear(kRockStep);
        break;
    case RE_Stomp:
        Stomp();
        Clear(kRockStep);
        break;
    case RE_Roar:
        Roar();
        // The target is shown with the roar. A repeated roar comes through here again, since
        // AnimationEnded keeps the state and raises the step.
        SwitchMask(kTarget);
        Clear(kRockStep);
        break;
    case RE_Throw:
        // The step stays pending here, so ThrowStep is asked on each frame and does its own
        // waiting.
        ThrowStep();
        break;
    default:
        break;
    }
    return result;
}

void GcRockBoss::WatchStep()
{
    // Hits come before a new attack. kRockWounded alone picks the argument, so a wound and a
    // boulder hit waiting together are handled as a wound.
    if (mRockFlags & (kRockWounded | kRockBoulderHit)) {
        Ouch((mRockFlags & kRockWounded) != 0);
        Clear(kRockWounded | kRockBoulderHit | kRockStep | kRockAttacking);
        // An attack needs more than 3.0, so after a hit the boss watches for a little over 1.0 of
        // pending time before it strikes.
        mRockTimer = 2.0f;
    } else if (mRockTimer > 3.0f && !(mRockFlags & kRockAttacking)) {
        Attack();
        // Held at the limit, the timer passes it again on the next pending frame; kRockAttacking
        // is what holds the next attack back until 'rk09' ends.
        mRockTimer = 3.0f;
        mRockFlags |= kRockAttacking;
        Clear(kRockStep);
    }
}

void GcRockBoss::ThrowStep()
{
    // The end of 'rk09' clears this flag, so one throw finishes before the next begins.
    if (mRockFlags & kRockAttacking)
        return;
    if (mRockThrows < mMaxRockThrows) {
        Attack();
        mRockFlags |= kRockAttacking;
    } else {
        // HandleEvent puts a hero who is hit during the throws into the stun slot; this returns
        // him to idle as the throws end.
        if (GcGame::sRuk && GcGame::sRuk->mMoveInterpreter)
            GcGame::sRuk->mMoveInterpreter->ForceAnim(kIdleSlot);
        mRockState = RE_Watch;
    }
    ++mRockThrows;
}

bool GcRockBoss::BoulderHits(GcVectorProjectile& boulder) const
{
    GcCollisionSystem* body = mCollisionPhysics ? mCollisionPhysics->mSystemArray[0] : nullptr;
    const McPoint3d p = boulder.GetPosition();
    const McPoint3d q = boulder.GetOldPosition();
    // A boulder that has not moved has no path to test, and a boss without a body cannot be hit.
    if (!body || (p.mX == q.mX && p.mY == q.mY && p.mZ == q.mZ))
        return false;
    McPoint3d hit;
    // The ray tests the boulder's path as a line, and the radius test runs only when that line
    // misses.
    return body->CastRay(p, q, hit) || boulder.CheckRadiusCollision(body, q, p, hit);
}

void GcRockBoss::CheckCollisions(double delta)
{
    if (mCurMask)
        mCurMask->CheckCollisions();
    if (mRockFlags & kRockKicked) {
        for (const McAutoRefPtr<GcVectorProjectile>& boulder : mBoulders) {
            if (!boulder || !BoulderHits(*boulder))
                continue;
            // Only flags are raised here. The hit is counted later, when WatchStep passes it to
            // Ouch.
            mRockFlags |= kRockBoulderHit | kRockStep;
            boulder->Kill();
            const McPoint3d p = boulder->GetPosition();
            GrBossScriptEvent(19, Id(mControllerID), Id(boulder->GetID()), CreateVariant(p.mX),
                              CreateVariant(p.mY), CreateVariant(p.mZ));
            // Leaving here limits a frame to one boulder hit and skips the character's own test
            // for that frame.
            return;
        }
    }
    GcCharacter::CheckCollisions(delta);
}

bool GcRockBoss::HandleEvent(GcEvent* event)
{
    if (event->mEventType == kAnimationEventType) {
        const auto* animation = static_cast<const GcAnimationEvent*>(event);
        if (animation->mAnimationEventType == kAnimDoneEvent)
            AnimationEnded(animation->mAnimationID);
    } else if (event->mEventType == kProjectileHitEventType) {
        // Hits registered for kCont1 concern the hero, and those for mControllerID the boss. The
        // hero is stunned only during the throws.
        if (event->mEventObject == kCont1) {
            if (mRockState == RE_Throw && GcGame::sRuk && GcGame::sRuk->mMoveInterpreter)
                GcGame::sRuk->mMoveInterpreter->ForceAnim(kStunSlot);
        } else if (mRockState == RE_Roar) {
            mRockFlags |= kRockStep | kRockWounded;
            // Leaving RE_Roar at the first shot means that later shots in the same roar do
            // nothing. WatchStep then takes the life.
            mRockState = RE_Watch;
            SwitchMask(kNoIdentifier);
            mRockRoars = 0;
        }
    }
    return true;
}

void GcRockBoss::AnimationEnded(McIdentifier animation)
{
    // The end of 'rk09', not of 'rk08', finishes an attack and lets WatchStep or ThrowStep go on.
    if (animation == kAttackEnd) {
        Clear(kRockAttacking);
        mRockFlags |= kRockStep;
    } else if (animation == kOuch) {
        mRockFlags |= kRockStep;
    } else if (animation == kStomp) {
        GcRuk* hero = GcGame::sRuk;
        if (!hero || !hero->mMoveInterpreter)
            return;
        // Jumping at this moment is what opens the way to the roar. A hero on the ground is struck
        // instead, and the state stays RE_Stomp with no step raised here.
        if (!hero->mMoveInterpreter->mJumping) {
            hero->React(1, 1, mControllerID, 1.2f);
        } else {
            mRockState = RE_Roar;
            mRockFlags |= kRockStep;
        }
    } else if (animation == kBouldersReady) {
        for (McIdentifier boulder : {kBoulder1, kBoulder2, kBoulder3})
            GrBossScriptEvent(53, Id(boulder));
        mRockState = RE_Throw;
        mRockFlags |= kRockStep;
        Clear(kRockAttacking);
    } else if (animation == kRoar) {
        // The first roar is not counted beforehand, so a limit of 2 gives three roars: the count
        // goes 0, 1, 2 and the third end leaves the state. A limit of 1 gives two.
        if (mRockRoars < mMaxTimesRoars) {
            ++mRockRoars;
        } else {
            mRockRoars = 0;
            mRockState = RE_Watch;
            SwitchMask(kNoIdentifier);
            // No shot came during the roars, so the script gets the boulder event for all three,
            // with zeros for the position.
            for (McIdentifier boulder : {kBoulder1, kBoulder2, kBoulder3})
                GrBossScriptEvent(19, Id(mControllerID), Id(boulder), CreateVariant(0.0f),
                                  CreateVariant(0.0f), CreateVariant(0.0f));
        }
        mRockFlags |= kRockStep;
    } else if (animation == kFlex) {
        mRockState = RE_Stomp;
        mRockFlags |= kRockStep;
    }
}

void GcRockBoss::Roar()
{
    GrPlayBossAnimation(*this, kRoar);
}

void GcRockBoss::Flex()
{
    GrPlayBossAnimation(*this, kFlex);
}

void GcRockBoss::Attack()
{
    GrPlayBossAnimation(*this, kAttack);
}

void GcRockBoss::Stomp()
{
    GrPlayBossAnimation(*this, kStomp);
}

void GcRockBoss::Ouch(bool wound)
{
    // The test for zero keeps the unsigned life from wrapping round to 65535.
    if (wound && mLife != 0) {
        GrFlashBoss(*this);
        --mLife;
        mHealthMeter.DecMeter();
    }
    if (!wound)
        ++mRockHits;
    // The flex does not start at once: the hurt animation below plays first, and its end raises
    // the step that runs RE_Flex.
    if (mRockHits == 3) {
        mRockState = RE_Flex;
        mRockHits = 0;
    }
    if (mLife == 0) {
        mRockState = RE_Dead;
        mRockFlags |= kRockStep;
        return;
    }
    GrPlayBossAnimation(*this, kOuch);
    // With two lives left the fight gets harder for the hero: up to five throws, and one repeat of
    // the roar instead of two.
    if (mLife == 2) {
        mMaxRockThrows = 5;
        mMaxTimesRoars = 1;
    }
}

void GcRockBoss::Reset(float x, float y, float z, float yaw)
{
    mMoveInterpreter->ForceAnim(kIdleSlot);
    SetPosition(x, y, z);
    SetOrientation(yaw);
    // Assigning rather than adding drops every other flag, so no kick, hit or attack from an
    // earlier fight carries over.
    mRockFlags = kRockStep;
    mRockState = RE_Start;
    mRockThrows = 0;
    mRockRoars = 0;
    // Life and meter are filled from the same number, because Ouch lowers them together one by
    // one.
    mLife = GrBossHitPoints(*this);
    mHealthMeter.InitMeter(mLife);
    mHealthMeter.Reset();
}

void GcRockBoss::SetDoProcess(bool doProcess)
{
    // State and timer are kept in both cases, so a paused fight goes on from where it stopped.
    // Only switching on gives control back to the AI.
    if (doProcess) {
        if (mAIController)
            mAIController->mOverridden = false;
        mRockFlags |= kRockStep;
    } else {
        Clear(kRockStep);
    }
}

void GcRockBoss::CleanUp()
{
    // Each removal has to name the same event type and object as its registration in SetUp.
    GcEventManager::RemoveHandler(this, kAnimationEventType, kAllEventObjects);
    SwitchMask(kTarget);
    SwitchMask(kNoIdentifier);
    GcEventManager::RemoveHandler(this, kProjectileHitEventType, mControllerID);
    GcEventManager::RemoveHandler(this, kMorphEventType, mControllerID);
    GcEventManager::RemoveHandler(this, kProjectileHitEventType, kCont1);
    // The watches of 'rk13' and 'rk03' stay.
    for (McIdentifier animation : {kOuch, kAttack, kAttackEnd, kStomp, kBouldersReady})
        GcCharacterMoveInterpreter::StopCheckAnimDone(animation);
}
