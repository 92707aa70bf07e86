// States 8 and 7: Watch turns the creature on the spot to face the hero and becomes its rest
// state; Escape runs away across the hero's facing in periods of 5 to 30 seconds.
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfHive.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Octree/GfOctreeDirector.h"

#include <cstdlib>

namespace {

constexpr MtULong kWatchKeys = 0x480000;
constexpr MtULong kRunKeys = 0x1400000;

bool Blocked(const McPoint3d& p, const McVector& v)
{
    // The ray ends at p + v, so the length of v is the distance probed; Escape passes vectors
    // scaled by 15.
    return bool(GcOctreeDirector::CastRay(p, {p.mX + v.mX, p.mY + v.mY, p.mZ + v.mZ}).mPolys);
}

} // namespace

void GcCharacterAIController::Watch(bool enter, _GcAIInfo& info, double, double)
{
    if (enter) {
        mIdleState = kWatch;
        // SetState stores the state just left in mLastState, so entering Watch again from Watch
        // keeps the running timer and the interpolation rate.
        if (mLastState != kWatch) {
            StopTimer();
            mInterpolationRate = 60.0f;
        }
    }
    McVector v = VectorToRuk();
    GetAmountToTurn(mTargetVector, v, &mAmountToTurn);
    info.keyFlag = kWatchKeys;
    info.forceID = -1;
    info.speed = 0.0f;
    if (!mDefault || ReactToHitOrTouch(info))
        return;
    // A creature without projectile attacks goes over as soon as the hero is noticed. One that has
    // them attacks only while he is farther than half the patrol radius: with a radius of 20,
    // beyond 10.
    if (!Benign() && RukNoticed()) {
        mFlags |= kRukNoticed;
        if (mNumProjectileAttacks == 0) {
            SetState(kSwitchMoveToAttack, info);
        } else if (0.5f * float(mPatrolRadius) < mDistToRuk) {
            info.genericFloat1 = -1.0f;
            SetState(kAttack, info);
        }
    }
}

void GcCharacterAIController::Escape(bool enter, _GcAIInfo& info, double, double)
{
    const McPoint3d p = mMoves->mPosition;
    if (enter && mLastState != kEscape) {
        // The remainder lies in -25 to 25, so its absolute value plus 5 gives 5 to 30 seconds,
        // both ends included.
        RunTimer(double(std::abs(Draw() % 26) + 5));
        const McVector f = RukForward();
        // Swapping x and z and negating one gives a right angle to a level facing: (0, 0, 1)
        // becomes (15, 0, 0).
        McVector v(15.0f * f.mZ, 15.0f * f.mY, -15.0f * f.mX);
        const bool blocked = Blocked(p, v);
        // genericFloat1 carries the probe's result to later frames: 0 means blocked and keeps the
        // search below going, 1 ends it.
        info.genericFloat1 = blocked ? 0.0f : 1.0f;
        info.genericFloat2 = blocked ? 1.0f : 0.0f;
        // Faced along v, which comes back of unit length: the heading the probes scale.
        CalculateOrientation(&v, &mOrientation);
        mTargetVector = v;
        if (mHive)
            mHive->AlertCreatures();
    } else if (!enter && info.genericFloat1 == 0.0f) {
        // One step of 10 degrees per frame until a probe is clear, so a full circle takes 36
        // frames. The new orientation is set before the forward vector is read, so that the probe
        // follows the new heading.
        mOrientation.mY += 10.0f;
        GrLimitAngle(&mOrientation.mY);
        mMoves->SetOrientation(mOrientation);
        const McVector w = mMoves->GetForwardVector() * 15.0f;
        info.genericFloat1 = Blocked(p, w) ? 0.0f : 1.0f;
        mTargetVector = w;
        mTargetVector.Normalize(0.00001f);
    }
    info.keyFlag = kRunKeys;
    info.forceID = -1;
    info.speed = 3.0f;
    info.setTargetVec = true;
    mInterpolationRate = 300.0f;
    if (TakeHit()) {
        ReactToHit(info);
    } else if (mFlags & kTimerFired) {
        mFlags &= MtUInt16(~kTimerFired);
        StopTimer();
        // Within twice the patrol radius another period starts; beyond it, over 20 for a radius of
        // 10, the creature returns to the rest state.
        if (HorizontalDistanceToRuk() > 2.0f * float(mPatrolRadius))
            SetState(mIdleState, info);
        else
            RunTimer(double(std::abs(Draw() % 26) + 5));
    }
}
