// The AI's move output: the step's turn within the pitch limits, the probe's avoidance turn,
// then the orientation, speed, heading and animation handed to the move interpreter.
#include "Area/GfGameUtils.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

namespace {

// Both angles are limited and roll is forced to zero, so no tilt can build up from repeated turns.
void Wrap(McPoint3d& o)
{
    GrLimitAngle(&o.mY);
    GrLimitAngle(&o.mX);
    o.mZ = 0.0f;
}

} // namespace

void GcCharacterAIController::DoMove(_GcAIInfo& info, double step)
{
    // Taken by value before the probes run, since they may change mInterpolationRate. Both turns
    // of this step use the old rate.
    const float rate = mInterpolationRate;
    McPoint3d& turn = mAmountToTurn;
    McPoint3d& dest = mDestOrientation;
    turn.mZ = 0.0f;
    dest = {mOrientation.mX + turn.mX, mOrientation.mY + turn.mY, 0.0f};
    GrLimitAngle(&dest.mY);
    GrLimitAngle(&dest.mX);
    // The excess comes off the turn as well as the destination, so the two stay in agreement: a
    // pitch of 100 from a turn of 20 becomes 90 from a turn of 10.
    if (dest.mX > 90.0f) {
        turn.mX -= dest.mX - 90.0f;
        dest.mX = 90.0f;
    } else if (dest.mX < -90.0f) {
        turn.mX -= dest.mX + 90.0f;
        dest.mX = -90.0f;
    }
    ChooseMovement(step, &mOrientation, &turn, rate, kTurnAll);
    Wrap(mOrientation);

    McPoint3d replacement;
    bool stop = false;
    if (!Flying())
        stop = CheckForObstacles(mTargetVector, turn.mY, step, &replacement.mY, info);
    else
        stop = CheckForObstaclesFlying(mTargetVector, turn, step, &replacement, info.speed);
    // Collects the axes the probe changed. The second ChooseMovement is limited to them, so an
    // axis that was left alone is not turned twice in one step.
    MtUInt8 axes = 0;
    if (replacement.mY != turn.mY) {
        turn.mY = replacement.mY;
        // Measured from the orientation the first turn has already changed, not from the one at
        // the start of the step.
        dest.mY = mOrientation.mY + turn.mY;
        axes |= kTurnYaw;
    }
    if (replacement.mX != turn.mX) {
        turn.mX = replacement.mX;
        dest.mX = mOrientation.mX + turn.mX;
        axes |= kTurnPitch;
    }
    if (axes) {
        ChooseMovement(step, &mOrientation, &turn, rate, axes);
        Wrap(mOrientation);
    }

    // The states not named here ignore the stop and keep their speed.
    if (stop) {
        if (mState == kPatrol || mState == kSwitchMoveToAttack || mState == kEscape) {
            info.speed = 0.0f;
        } else if (mState == kBlock) {
            info.speed = 0.0f;
            info.keyFlag = 0;
            info.forceID = kIdleSlot;
        }
    }
    mMoves->SetOrientation(mOrientation);
    // Comes after SetOrientation so that the heading is read from the orientation just handed
    // over. A state that chose its own target clears setTargetVec beforehand.
    if (info.setTargetVec) {
        mTargetVector = mMoves->GetForwardVector();
        mTargetVector.Normalize(0.00001f);
    }
    mMoves->mVelocityMul = info.speed;
    DoAnimation(info);
}

// A non-zero keyFlag wins and forceID is then ignored; a state that wants a forced slot must
// therefore set keyFlag to 0.
void GcCharacterAIController::DoAnimation(const _GcAIInfo& info)
{
    if (!mMoves)
        return;
    if (info.keyFlag == 0) {
        // A slot outside the table forces nothing.
        if (info.forceID >= 0)
            mMoves->ForceAnim(MtULong(info.forceID));
        return;
    }
    mMoves->ActivateKeyFlag(info.keyFlag);
    if (info.keyFlag & kKeyTargetVector) {
        // Normalises a copy, leaving the length of the member as it was.
        McVector target = mTargetVector;
        mMoves->mTargetVector = target.Normalize(0.00001f);
    }
}
