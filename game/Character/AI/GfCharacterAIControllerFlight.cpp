// States 10 and 11, started only by the script: Land lowers a flyer onto the ground below it in
// ten steps; TakeOff raises it back to the height the landing left in the request.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"

namespace {

// Moves a flyer vertically by setting its position directly, a fixed amount per step. Land
// measures the ground once and keeps step size, floor and starting height in the three request
// floats; TakeOff reads the first and third back. Landing must therefore come first, with the
// request kept in between.
constexpr MtULong kTakeOffKeys = 0x40000000;

} // namespace

void GcCharacterAIController::Land(bool enter, _GcAIInfo& info, double, double)
{
    if (enter) {
        // A zero genericFloat2 means the ground has not been measured yet; the entry step moves
        // nothing.
        if (mLastState != kLand)
            StopTimer();
    } else if (info.genericFloat2 == 0.0f) {
        const McPoint3d p = mMoves->mPosition;
        const GtRayResult ground = GcOctreeDirector::CastRay(p, {p.mX, p.mY - 50.0f, p.mZ});
        // With no ground within 50 below, the landing is dropped for patrol.
        if (!ground.mPolys) {
            SetState(kPatrol, info);
            return;
        }
        // From height 12 over ground at 2, the step is 1 and the floor 2.5; the tenth step would
        // reach 2 and is held at 2.5.
        info.genericFloat1 = (p.mY - ground.mHit.mY) * 0.1f;
        info.genericFloat2 = ground.mHit.mY + 0.5f;
        info.genericFloat3 = p.mY;
        if (mMoves->mMoveList && mMoves->mCurrentEntry.AnimID() != mMoves->mMoveList->Move(0).AnimID()) {
            info.forceID = kIdleSlot;
            info.keyFlag = 0;
        }
    } else {
        McPoint3d p = mMoves->mPosition;
        p.mY -= info.genericFloat1;
        if (!(p.mY > info.genericFloat2))
            p.mY = info.genericFloat2;
        mMoves->SetPosition(p, false);
    }
    if (TakeHit())
        ReactToHit(info);
}

void GcCharacterAIController::TakeOff(bool enter, _GcAIInfo& info, double, double)
{
    bool climbed = false;
    if (enter) {
        if (mLastState != kTakeOff) {
            StopTimer();
            // The take-off keys are requested for the entry step only; later steps clear them.
            info.keyFlag = kTakeOffKeys;
            info.forceID = -1;
        }
    } else {
        info.forceID = -1;
        info.keyFlag = 0;
        McPoint3d p = mMoves->mPosition;
        p.mY += info.genericFloat1;
        // Climbing from 2.5 by 1 towards 12, the tenth step overshoots to 12.5 and is set to
        // exactly 12.
        if (!(p.mY < info.genericFloat3)) {
            p.mY = info.genericFloat3;
            climbed = true;
        }
        mMoves->SetPosition(p, false);
    }
    if (TakeHit())
        ReactToHit(info);
    else if (climbed)
        SetState(kPatrol, info);
}
