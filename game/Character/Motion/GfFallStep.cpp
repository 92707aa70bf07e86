/*
 * Carries out one physics step for a falling, rolling or jumping actor and decides whether it has
 * touched something. Run casts a ground ray and then a wall ray, and hands over to Contact, which
 * bounces or settles the actor, or to InTheAir, which starts falls and early landings. The steps
 * share the probe points and hits kept in this object and write location, velocity and flags
 * straight into mMotion. Their order matters, because the collision director keeps details of its
 * latest cast only. Tail has the last word on the result, where false means that an object has
 * come to rest.
 */
#include "Character/Motion/GfFallStep.h"

#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfTunedSteps.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MtUInt8 kBounceEvent = 17;
constexpr MtUInt8 kHardSettle = 15;
constexpr float kNoDirection = 1e-5f;

using MS = GcMotionSystem;

McVector Direction(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}
McPoint3d Point(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}
float Length(const McVector& v)
{
    return float(std::sqrt(double(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ)));
}
McVector Normalized(McVector v)
{
    return v.Normalize(kNoDirection);
}

// Answers for the game's one hero, whichever actor is being stepped, and is false while there is
// no hero.
bool HeroSwimming()
{
    return GcGame::sRuk && GcGame::sRuk->IsSwimming();
}
bool HeroStalling()
{
    return GcGame::sRuk && GcGame::sRuk->IsStalling();
}

} // namespace

// The same length serves as the forward probe, as the height at which an actor is set above the
// ground and as its distance from a wall it hits.
float GcFallStep::ProbeReach() const
{
    return mMotion.mGroundOffset > 0.0f ? mMotion.mGroundOffset : mMotion.mRollRadius;
}

bool GcFallStep::Run(double dt)
{
    // A hanging actor skips the probes and Tail altogether.
    if (mMotion.mMS_Flags & MS::kHangingAtCliff) {
        mMotion.RefineHanging();
        return true;
    }
    mHero = mMotion.IsMainCharacter();
    mStep = dt;
    SetUpProbes();
    CastGroundRays();
    RecordGround();
    CastWallRay(dt);
    const MtULong ledgeBits = MS::kJumping | MS::kMayGrabLedges;
    // Both bits must be set. This comes before the contact decision, so InTheAir already sees
    // kHangingAtCliff if a ledge was caught in this step.
    if (mMotion.mObjID == kCont1 && (mMotion.mMS_Flags & ledgeBits) == ledgeBits &&
        mMotion.mNewVelocity.mY < 0.0f && !HeroSwimming())
        mMotion.CheckForCliffHang();
    // Ground under an actor that is not rising, or any wall, is contact.
    if ((!mNoGround && !(mMotion.mNewVelocity.mY > 0.0f)) || !mNoWall)
        Contact();
    else
        InTheAir();
    Tail();
    return mResult;
}

void GcFallStep::SetUpProbes()
{
    const McVector direction = Normalized(Direction(mMotion.mNewLoc - mMotion.mObjLoc));
    mProbeOffset = direction * ProbeReach();
    mForwardProbe = mMotion.mNewLoc + Point(mProbeOffset);
    // Cleared at the start, so that after the step the flag tells whether this very step bounced.
    mMotion.mMS_Flags &= ~MS::kBounced;
    if (mMotion.mMS_Flags & MS::kNudge)
        mMotion.NudgeTowardTarget();
    mGroundTop = mGroundBottom = mMotion.mNewLoc;
}

void GcFallStep::CastGroundRays()
{
    // From 4 units above the old height down to the new location: a step up is taken.
    const McPoint3d stepUpStart(mMotion.mNewLoc.mX, mMotion.mObjLoc.mY + 4.0f, mMotion.mNewLoc.mZ);
    // A hit moves both ends of the ground ray. With the old height at 10 and the new one at 9, the
    // ray runs from 14 down to 9, and a floor at 11 becomes the new base; without a hit the base
    // stays at mNewLoc.
    if (const GtRayResult stepUp = GcOctreeDirector::CastRay(stepUpStart, mMotion.mNewLoc); stepUp.mPolys)
        mGroundTop = mGroundBottom = stepUp.mHit;
    if (mMotion.mGroundOffset > 0.0f) {
        // The short offset is stored in mMotion, so ProbeReach returns 0.1 when Contact sets the
        // swimmer above the ground.
        if (mHero && HeroSwimming())
            mMotion.mGroundOffset = 0.1f;
        mGroundBottom.mY -= mMotion.mGroundOffset;
    } else {
        mGroundBottom.mY -= mMotion.mRollRadius;
    }
    if (mHero) {
        // The hero's ray is widened to find ground that itself moves. From a base of 10, with an
        // offset of 2 and a drop of 0.5, it runs from 12 to 7.5, but only to 8 when the hero rises
        // faster than 1.
        mMaxDrop = GcOctreeDirector::GetMaxObjectDrop();
        mGroundTop.mY += 1.5f + mMaxDrop;
        if (mMotion.mVelocity.mY <= 1.0f)
            mGroundBottom.mY -= mMaxDrop;
    }
    const GtRayResult ground = GcOctreeDirector::CastRay(mGroundTop, mGroundBottom);
    mGround = ground.mPolys;
    if (mGround)
        mGroundPoint = ground.mHit;
    mNoGround = !mGround;
}

void GcFallStep::RecordGround()
{
    // Read before any other cast: they describe the ground ray's nearest hit.
    GcOctreeDirector::GetObjMovement(mMotion.mGroundMovement);
    const GcCollisionModel* under = GcOctreeDirector::sCollidedModel;
    mMotion.mMS2_Flags &= ~MS::kSteepGround;
    if (!mNoGround) {
        mMotion.mStandNormal = mGround->mFirst->mPoly.mNormal;
        // A normal with less than 0.8 upward means a slope of more than about 37 degrees.
        if (mMotion.mStandNormal.mY < 0.8f) {
            // Too steep to stand on: the actor slides down.
            MS::AdjustVectorForCollide(mMotion.mNewVelocity, mMotion.mStandNormal);
            mMotion.mMS2_Flags |= MS::kSteepGround;
        } else {
            // A zero velocity passes the test for not rising in Run, so level ground counts as
            // contact, and it also keeps Run from looking for a ledge.
            mMotion.mNewVelocity = kZeroVector;
        }
    }
    // Whoever stands on a deadly model, the hero dies.
    if (under && (under->mCrushFlags & 0x2))
        MS::KillHero(McIdentifier(MrFourCC("crsh")));
    mMotion.mOnGround = !mNoGround;
    if (!mNoGround)
        mMotion.mGroundPointBelow = mGroundPoint;
    // Takes back the widening made in CastGroundRays, under the same condition, because InTheAir
    // may go on using mGroundBottom.
    if (mHero && mMotion.mVelocity.mY <= 1.0f)
        mGroundBottom.mY += mMaxDrop;
    GcOctreeDirector::GetObjMovement(mPlatformMovement);
}

void GcFallStep::CastWallRay(double dt)
{
    const GtRayResult wall = GcOctreeDirector::CastRay(mMotion.mNewLoc, mForwardProbe);
    mWall = wall.mPolys;
    if (mWall)
        mWallPoint = wall.mHit;
    mNoWall = !mWall;
    // The fall timer grows only while the hero has neither ground nor wall; touching either starts
    // it again from 0.
    if (mHero && mNoGround && mNoWall) {
        mMotion.mFallTimer += float(dt);
        mMotion.HellCheck();
    } else if (mHero) {
        mMotion.mFallTimer = 0.0f;
    }
}

void GcFallStep::InTheAir()
{
    GcMotionSystem& m = mMotion;
    if (!(m.mMS_Flags & MS::kKeepOrientation))
        m.mOrientation = m.mOrientation + m.mRollAngle;
    GcCharacterMoveInterpreter* mover = m.CharMoveInterpreter();
    const auto force = [mover](MtULong slot) {
        if (mover)
            mover->ForceAnim(slot);
    };
    const bool character = m.mActorType == PHYSICS_CHARACTER;
    // kJumping stands for being in the air at all. It is set at the end of this block, so the
    // start of a fall is forced once and not at every step.
    if (mHero && character && !(m.mMS_Flags & MS::kJumping) && !(m.mMS2_Flags & MS::kSteepGround)) {
        // Nothing within two radii below: the hero starts to fall.
        mGroundBottom = m.mNewLoc - McPoint3d(0.0f, float(2.0 * m.mRollRadius), 0.0f);
        mGround = GcOctreeDirector::CastRay(m.mNewLoc, mGroundBottom).mPolys;
        if (!mGround && m.mNewVelocity.mY < 5.0f) {
            if (m.mMS_Flags & MS::kInWater) {
                const auto* main =
                    dynamic_cast<GcCharacter*>(GcModelDirector::Get(GcGame::MainCharacterID()));
                // In water no fall animation is forced; the swim starts only if the main character
                // is not swimming yet.
                if (main && !main->IsSwimming() && (m.mMS_Flags & MS::kSwims)) {
                    m.mSwimVelocity = 0.2f;
                    force(kSwimSlot);
                }
            } else if (m.mMS2_Flags & MS::kBullRun) {
                force(kFallStartSlot);
                m.mNewVelocity.mX = m.mNewVelocity.mZ = 0.0f;
            } else if (!(mover && mover->IsPlayingForceable(kThrownSlot, 1))) {
                force(kFallStartSlot);
            }
            m.mMS_Flags |= MS::kJumping;
        }
    }
    // This can run in the step that began the fall, since kJumping was set just above; the ray
    // then reaches three radii down. Only the animation and flags change here, while the actor
    // keeps falling. With kJumping cleared, a later Contact does not treat the touch as a second
    // landing.
    if (character && (m.mMS_Flags & MS::kJumping) && !(m.mMS_Flags & MS::kHangingAtCliff) &&
        (m.mMS_Flags & MS::kRunningByKeys) && m.mVelocity.mY < 5.0f) {
        // A running character sees the ground coming and lands early.
        mGroundBottom.mY -= m.mRollRadius;
        const GtRayResult ground = GcOctreeDirector::CastRay(m.mNewLoc, mGroundBottom);
        mGround = ground.mPolys;
        if (mGround) {
            mGroundPoint = ground.mHit;
            force(m.mMS_Flags & MS::kConstantForward ? kForwardLandSlot : kLandSlot);
            m.mMS_Flags &= ~MS::kJumping;
            m.mMS2_Flags &= ~MS::kLeftWaterByJump;
        }
    }
}

void GcFallStep::Contact()
{
    GcMotionSystem& m = mMotion;
    GcCharacterMoveInterpreter* mover = m.CharMoveInterpreter();
    const MtULong landing = m.mMS_Flags & MS::kConstantForward ? kForwardLandSlot : kLandSlot;
    // Worked out before kJumping is cleared, because the placing further down still needs it.
    const bool landsFromAJump = !((m.mMS_Flags & MS::kInWater) && HeroSwimming()) &&
                                m.mActorType == PHYSICS_CHARACTER && (m.mMS_Flags & MS::kJumping);
    if (landsFromAJump) {
        if (mover)
            mover->ForceAnim(landing);
        m.mMS_Flags &= ~MS::kJumping;
        m.mMS2_Flags &= ~MS::kLeftWaterByJump;
    }
    const GcPoly* contact = nullptr;
    if (!mNoGround) {
        // The height reached in free fall is kept before the ground point replaces it, as
        // SetDownAtTheTunedStep measures the drop with it.
        const float reachedY = m.mNewLoc.mY;
        m.mNewLoc = mGroundPoint;
        m.mNewLoc.mY += ProbeReach();
        if (landsFromAJump)
            SetDownAtTheTunedStep(reachedY);
        if (mHero && HeroStalling()) {
            if (mover)
                mover->ForceAnim(landing);
            m.mMS2_Flags &= ~MS::kLeftWaterByJump;
        }
        contact = &mGround->mFirst->mPoly;
    } else {
        // One probe reach back from the wall.
        m.mNewLoc = mWallPoint - Point(mProbeOffset);
        // Without ground, Run comes here only when the wall ray hit, so mWall is set. When both
        // were hit, the ground wins.
        contact = &mWall->mFirst->mPoly;
    }
    McVector normal = contact->mNormal;
    if (m.mMS_Flags & MS::kInWater)
        MS::AdjustVectorForCollide(m.mNewVelocity, normal);
    const McVector direction = Normalized(m.mNewVelocity);
    normal = Normalized(normal);
    // For unit vectors this is 0 when the actor moves along the surface and 1 when it hits
    // head-on.
    const float dot = std::fabs(MrDotProduct(direction, normal));
    // A glancing hit bounces by itself; any other needs kBounce.
    if ((m.mMS_Flags & MS::kBounce) || (dot > 0.01 && dot < 0.6)) {
        const float speed = Length(m.mNewVelocity);
        // Raised before the velocity is turned round, so the event carries the vertical speed of
        // the impact.
        if (m.mMS_Flags & MS::kBounceReport)
            MS::RaiseEvent(kBounceEvent, CreateVariant(m.mObjID.mIdentifier),
                           CreateVariant(m.mNewVelocity.mY), CreateVariant(m.mNewLoc.mX),
                           CreateVariant(m.mNewLoc.mY), CreateVariant(m.mNewLoc.mZ),
                           CreateVariant(MtInt16(MtUInt16(contact->mMaterialID))));
        float bounce;
        if (m.mMS2_Flags & MS::kRollEndedOnObstacle) {
            m.mMS2_Flags &= ~MS::kRollEndedOnObstacle;
            bounce = speed * 0.9f;
        } else {
            bounce = speed * m.mBounceFactor;
            if ((m.mMS2_Flags & MS::kHeadUnderWater) &&
                !(GcGame::sRuk && GcGame::sRuk->mCharacterID == McIdentifier(MrFourCC("vyra"))))
                bounce *= 0.5f;
        }
        // Steeper hits lose more speed: a dot of 0.8 keeps 0.8 of it and a head-on 1.0 keeps 0.6.
        // Such hits reach this point only with kBounce.
        if (dot > 0.7)
            bounce *= float(1.6 - dot);
        const McVector u = Normalized(m.mNewVelocity);
        // Mirrors the direction at the surface and gives it the new speed. Velocity (-5, 0, 12)
        // against a wall with normal (1, 0, 0) has speed 13; with a bounce factor of 0.5 it leaves
        // as (2.5, 0, 6).
        const float twice = 2.0f * MrDotProduct(normal, u);
        m.mNewVelocity =
            McVector(u.mX - twice * normal.mX, u.mY - twice * normal.mY, u.mZ - twice * normal.mZ) * bounce;
        m.mMS_Flags |= MS::kBounced;
    } else {
        // Tested before the velocity is cleared below, which would hide how hard the object hit.
        if (dot > 0.75 && MrDotProduct(m.mNewVelocity, m.mNewVelocity) > 2.0f &&
            m.mActorType == PHYSICS_OBJECT)
            MS::RaiseEvent(kHardSettle, CreateVariant(m.mObjID.mIdentifier));
        m.mNewLoc.mX += mPlatformMovement.mX;
        m.mNewLoc.mZ += mPlatformMovement.mZ;
        // On steep ground the velocity is kept, so the actor goes on sliding.
        if (!(m.mMS2_Flags & MS::kSteepGround))
            m.SetVelocity(0.0f, 0.0f, 0.0f);
        m.mRollAngle = kZeroPoint3d;
        m.mMS_Flags &= ~(MS::kRolling | MS::kFalling);
        mResult = false;
        // After a wall contact the object was one reach back, so this leaves it half a reach from
        // the wall, apart from any platform movement.
        if (m.mActorType == PHYSICS_OBJECT)
            m.mNewLoc = m.mNewLoc + Point(mProbeOffset * 0.5f);
    }
}

void GcFallStep::SetDownAtTheTunedStep(float reachedY)
{
    // The tuned step lands on the first of its steps that reaches the ground; a longer step
    // moves on along the ground no further than that, or a jump would land farther at a lower
    // frame rate.
    GcMotionSystem& m = mMotion;
    const float drop = m.mObjLoc.mY - reachedY;
    // A drop of 0 or less would spoil the division below, and a step no longer than the tuned one
    // needs no correction.
    if (!(mStep > kTunedStep) || !(drop > 0.0f))
        return;
    // The new height is already the standing height. Falling from 10 towards 4 and standing at 7
    // gives a share of 0.5; with a step three times the tuned one that is 1.5 tuned steps, rounded
    // up to 2, so the actor keeps two thirds of its horizontal move. Ground above the old height
    // gives a share of 0 and still counts one step.
    const double share = std::max(0.0, double((m.mObjLoc.mY - m.mNewLoc.mY) / drop));
    // The small subtraction keeps a rounding error just above a whole number from adding a step.
    const double steps = std::max(1.0, std::ceil(share * mStep / kTunedStep - 1e-6));
    // Rounding up can pass the end of the real step, so the part is capped at the whole move.
    const float part = float(std::min(1.0, steps * kTunedStep / mStep));
    m.mNewLoc.mX = m.mObjLoc.mX + part * (m.mNewLoc.mX - m.mObjLoc.mX);
    m.mNewLoc.mZ = m.mObjLoc.mZ + part * (m.mNewLoc.mZ - m.mObjLoc.mZ);
}

void GcFallStep::Tail()
{
    GcMotionSystem& m = mMotion;
    if (m.mMS_Flags & MS::kInWater) {
        m.mNewVelocity.mX *= 0.965f;
        m.mNewVelocity.mZ *= 0.965f;
    }
    // Cleared even if nothing was hit, so the mark cannot affect a bounce in a later step.
    m.mMS2_Flags &= ~MS::kRollEndedOnObstacle;
    // Characters go on being stepped even when Contact settled them; an object must be both
    // unsettled and still moving.
    if (m.mActorType == PHYSICS_CHARACTER) {
        mResult = true;
    } else if (mResult) {
        mResult = m.IsObjMoving(0.2f);
    }
    // Tests mNoGround rather than mGround, which InTheAir may have filled from its longer ray.
    if (mHero && !mNoGround && HeroStalling())
        if (GcCharacterMoveInterpreter* mover = GcGame::sRuk->mMoveInterpreter)
            mover->ForceAnim(kLandSlot);
}
