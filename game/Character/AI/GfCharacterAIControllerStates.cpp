// The AI controller's state switch and the options the character's AI commands set.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

// Called from inside the state methods too, as Watch and Escape do. mLastState takes the state
// being left even when it is entered again, so going from 8 to 8 leaves mLastState at 8, while
// mLastDifferentState moves only on a real change.
bool GcCharacterAIController::SetState(MtULong state, _GcAIInfo& info)
{
    if (mMoveInterpreter) {
        mMoveInterpreter->mOldKeyFlags = mMoveInterpreter->mActiveKeyFlags;
        mMoveInterpreter->mActiveKeyFlags = 0;
    }
    info.forceID = -1;
    info.keyFlag = 0;
    info.speed = 1.0f;
    info.setTargetVec = true;
    mLastState = mState;
    if (state != mState)
        mLastDifferentState = mState;
    mState = state;
    return true;
}

void GcCharacterAIController::SetSplineIndex(MtULong index)
{
    // Index 3 selects entry 6. The duration is read from mSplinePaths here, so SetSplinePaths has
    // to come first; without paths, or past their count, it is 0.
    mSplineIndex = 2 * index;
    mSplineDuration = mSplinePaths && mSplineIndex < mSplinePaths->GetCount()
                          ? double(mSplinePaths->GetMaxTime(MtUInt8(mSplineIndex)))
                          : 0.0;
    mSplineStartTime = 0.0;
}

void GcCharacterAIController::SetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index)
{
    mSplinePaths = paths;
    mSplinePathIndex = index;
}

void GcCharacterAIController::SetAmountToTurn(float degrees, double seconds)
{
    mAmountToTurn.mY = degrees * 0.017453292f;
    mTimeToTurn = seconds;
}

void GcCharacterAIController::SetBenign(bool benign)
{
    if (mSLKInfo)
        mSLKInfo->SetBenign(benign);
    // The flag is the inverse of the argument: a benign creature has kHandlesReactions cleared.
    mFlags = benign ? MtUInt16(mFlags & ~kHandlesReactions) : MtUInt16(mFlags | kHandlesReactions);
    mTriggerBoxState = benign ? 1 : 2;
}
