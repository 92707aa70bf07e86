// The patrol along the script's spline paths: path k is the pair of curves 2k (x) and 2k + 1
// (z) of a spline set, retimed so that the creature walks it at its walk's pace. A path's end
// tells the script (event 49) and either begins again or hands back to the ground patrol.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfPoint3d.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr GeScriptEvents kPathEnded{49};
constexpr MtULong kToStartKeys = 0x500000;
constexpr MtULong kOnPathKeys = 0x100000;
// The ground below a path point is looked for this far above and below it.
constexpr float kGroundAbove = 5.0f;
constexpr float kGroundBelow = 20.0f;
constexpr float kStandHeight = 0.5f;

} // namespace

void GcCharacterAIController::SetSplineIndex(MtULong path)
{
    // Path 3 becomes curves 6 and 7. The index must be set before PathDuration, which reads it.
    mSplineIndex = 2 * path;
    mSplineDuration = PathDuration();
    // A start time of 0 means the path has not begun, so SplineStep first walks the creature to
    // its start.
    mSplineStartTime = 0.0;
}

double GcCharacterAIController::PathDuration() const
{
    if (!mSplinePaths || mSplineIndex >= mSplinePaths->GetCount())
        return 0.0;
    // Reading the x curve is enough, as SetSplinePaths gives both curves of a pair the same times.
    return double(mSplinePaths->GetMaxTime(MtUInt8(mSplineIndex)));
}

void GcCharacterAIController::SetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index)
{
    mSplinePaths = paths;
    // Stored as a curve index as it stands, not doubled as in SetSplineIndex.
    mSplineIndex = index;
    if (!paths || !mMoves)
        return;
    const McIdentifier current = mMoves->mCurrentEntry.AnimID();
    // Walking times are measured at the current move's speed, so the walk is made current for the
    // loop and the earlier animation is put back at the end.
    mMoves->SetCurrentAnimationID(mMoves->mForceableAnims[kWalkSlot], false);
    const MtUInt8 count = paths->GetCount();
    // The sum is taken in unsigned int, so an empty set ends at once and an odd last curve is left
    // out.
    for (MtUInt8 x = 0; x + 1u < count; x = MtUInt8(x + 2)) {
        McSLKCubicSpline::Spline& xs = paths->GetSpline(x);
        McSLKCubicSpline::Spline& zs = paths->GetSpline(MtUInt8(x + 1));
        // The shorter curve sets the limit, so neither is read past its last key.
        const MtULong keys = std::min(xs.GetPointCount(), zs.GetPointCount());
        float total = 0.0f;
        xs.SetTime(0, 0.0f);
        zs.SetTime(0, 0.0f);
        for (MtULong j = 0; j + 1 < keys; ++j) {
            const float dx = xs.GetValue(j + 1) - xs.GetValue(j);
            const float dz = zs.GetValue(j + 1) - zs.GetValue(j);
            // Times add up along the path: legs of 2 and 3 seconds put the keys at 0, 2 and 5.
            total = float(double(total) +
                          mMoves->GetTimeToMoveDist(std::sqrt(dx * dx + dz * dz), 0.03333333, 1.0f));
            xs.SetTime(j + 1, total);
            zs.SetTime(j + 1, total);
        }
    }
    // Read after the retiming, or it would still hold the old length.
    mSplineDuration = PathDuration();
    for (MtUInt8 s = 0; s < count; ++s)
        paths->GetSpline(s).Accelerate();
    mMoves->SetCurrentAnimationID(current, false);
}

// False means the creature is still on its way to the start. True lets Patrol go on to its checks,
// even when no valid pair of curves exists and the path patrol is switched off.
bool GcCharacterAIController::SplineStep(_GcAIInfo& info, double time)
{
    if (!mSplinePaths || mSplineIndex + 1 >= mSplinePaths->GetCount()) {
        mPatrolOnSpline = false;
        return true;
    }
    const McPoint3d p = mMoves->mPosition;
    const auto x = MtUInt8(mSplineIndex), z = MtUInt8(mSplineIndex + 1);
    if (mSplineStartTime == 0.0) {
        const McPoint3d start(mSplinePaths->GetSpline(x).GetValue(0), p.mY,
                              mSplinePaths->GetSpline(z).GetValue(0));
        // The start borrows the creature's own height, so just the ground distance counts, with
        // the current horizontal velocity as tolerance.
        if (!MrNearEqual(p, start, mMoves->mCurrentEntry.HorzVelocity())) {
            mInterpolationRate = 60.0f;
            mMoves->SetOrientation(mOrientation);
            mTargetVector = mMoves->GetForwardVector();
            const McPoint3d d = start - p;
            McVector toStart(d.mX, d.mY, d.mZ);
            GetAmountToTurn(mTargetVector, toStart, &mAmountToTurn);
            info.speed = 1.0f;
            info.keyFlag = kToStartKeys;
            info.forceID = -1;
            return false;
        }
        mSplineStartTime = time;
    }
    // Capped at the duration so that the equality test below is exact: with a start of 10 and a
    // duration of 5, time 16 gives 5 and not 6.
    const double elapsed = std::min(time - mSplineStartTime, mSplineDuration);
    McPoint3d q(mSplinePaths->Interpolate(x, float(elapsed)), p.mY,
                mSplinePaths->Interpolate(z, float(elapsed)));
    if (elapsed == mSplineDuration) {
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kPathEnded), CreateVariant(mController.mIdentifier),
                              CreateVariant(MtULong(mSplineIndex / 2)));
        // Zeroing the start sends the next step back through the walk to the first point;
        // otherwise Patrol takes its ordinary branches from then on. This step still places the
        // creature at the path's end.
        if (mSplineLoop)
            mSplineStartTime = 0.0;
        else
            mPatrolOnSpline = false;
    }
    // The first step has no earlier point to take a direction from, so the current position stands
    // in.
    if (!mHasSplinePoint) {
        mSplinePoint = p;
        mHasSplinePoint = true;
    }
    McVector along(q.mX - mSplinePoint.mX, 0.0f, q.mZ - mSplinePoint.mZ);
    // Without movement there is no direction, and the old orientation is kept.
    if (along.mX != 0.0f || along.mZ != 0.0f)
        CalculateOrientation(&along, &mOrientation);
    if (!Flying()) {
        const GtRayResult ground =
            GcOctreeDirector::CastRay({q.mX, q.mY + kGroundAbove, q.mZ}, {q.mX, q.mY - kGroundBelow, q.mZ});
        // Where no ground is found, the height of the previous point is used; ground at 12 puts
        // the creature at 12.5.
        q.mY = ground.mPolys ? ground.mHit.mY + kStandHeight : mSplinePoint.mY;
    }
    mMoves->SetPosition(q, false);
    // The position has just been set directly, so the speed is 0 to keep the move interpreter from
    // adding its own travel.
    info.speed = 0.0f;
    info.keyFlag = kOnPathKeys;
    info.forceID = -1;
    mSplinePoint = q;
    return true;
}
