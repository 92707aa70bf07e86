// The AI's patrol: the creature wanders around its patrol centre (or follows its spline path)
// until it is hit, touches or notices the hero, or its patrol time is over.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr MtULong kPatrolKeys = 0x500000;

} // namespace

void GcCharacterAIController::Patrol(bool enter, _GcAIInfo& info, double time, double)
{
    // SplineStep returns false while the creature is still walking to the path's start, and the
    // step then ends before the hit and notice checks below.
    if (!enter && mPatrolOnSpline) {
        if (!SplineStep(info, time))
            return;
    } else if (enter) {
        // Re-entering from patrol keeps the running timer and the turn in progress.
        if (mLastState != kPatrol) {
            RunTimer(DrawBetween(mSLKInfo->MinTimeToPatrol(), mSLKInfo->MaxTimeToPatrol()));
            mInterpolationRate = 60.0f;
            mAmountToTurn = {};
        }
    } else if (mPatrolRadius != 0) {
        const McPoint3d p = mMoves->mPosition;
        if (float(mPatrolRadius) < mDistToRuk) {
            const McPoint3d c = mPatrolCenter - p;
            McVector toCentre(c.mX, c.mY, c.mZ);
            McVector forward = mMoves->GetForwardVector();
            toCentre.Normalize(0.00001f);
            forward.Normalize(0.00001f);
            // Steers back just when the centre lies more than 90 degrees off the forward
            // direction; otherwise the present course is kept.
            if (std::acos(MrDotProduct(toCentre, forward)) > 1.5707964f) {
                if (p.mY - mPatrolCenter.mY > float(mPatrolRadius))
                    mAmountToTurn.mX = 20.0f;
                else if (mAmountToTurn.mY == 0.0f)
                    mAmountToTurn.mY = Coin() ? -50.0f : 50.0f;
                else
                    mAmountToTurn.mY = mAmountToTurn.mY < 0.0f ? -50.0f : 50.0f;
            }
        } else if (mAmountToTurn.mX == 0.0f && std::fabs(mOrientation.mX) > 15.0f) {
            // Levels out a steep pitch once no pitch turn is pending: 18 degrees asks for a turn
            // of -18.
            mAmountToTurn.mX = -mOrientation.mX;
        } else {
            // The rating is unsigned: past 2^31 every step turns.
            const MtULong erratic = MtULong(mSLKInfo->ErraticRating());
            // A rating of 30 lets remainders 0 to 30 through. A yaw turn of 5 degrees or more
            // blocks a new one, so a larger turn is worked off first.
            if (MtULong(std::abs(Draw() % 101)) <= erratic && std::fabs(mAmountToTurn.mY) < 5.0f) {
                mAmountToTurn.mY = float(std::abs(Draw() % 26));
                if (Coin())
                    mAmountToTurn.mY = -mAmountToTurn.mY;
            }
            if (Flying() && MtULong(std::abs(Draw() % 101)) <= erratic &&
                std::fabs(mAmountToTurn.mX) < 5.0f) {
                mAmountToTurn.mX = float(std::abs(Draw() % 11));
                if (Coin())
                    mAmountToTurn.mX = -mAmountToTurn.mX;
            }
        }
        info.keyFlag = kPatrolKeys;
        info.forceID = -1;
        info.speed = 1.0f;
        // Also undoes the rate an obstacle probe may have left behind in an earlier step.
        mInterpolationRate = Flying() ? 30.0f : 60.0f;
    }

    if (!mDefault || ReactToHitOrTouch(info))
        return;
    // Noticing the hero is tested before the end of the patrol, so it wins when both fall in one
    // step.
    if (!Benign() && RukNoticed()) {
        mFlags |= kRukNoticed;
        SetState(kSwitchMoveToAttack, info);
    } else if (!Flying() && (mPatrolRadius == 0 || (mFlags & kTimerFired))) {
        // A walker with no radius goes to rest on its first chance. Flyers do not leave this way,
        // which matches Idle sending them straight back to patrol.
        SetState(mIdleState, info);
    }
}
