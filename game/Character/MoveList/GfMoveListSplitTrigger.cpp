/*
 * Decides when one split may leave the current move and hands it to the move interpreter.
 * IsTriggered compares the interpreter's current entry and active key flags with the split's own;
 * Trigger writes the target and time into the interpreter, where the split waits. Both look the
 * character up by controller identifier on each call, so no pointer to it is kept between frames.
 */
#include "Character/MoveList/GfMoveListSplitTrigger.h"

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfContextManager.h"

namespace {

GcCharacter* Character(McIdentifier controller)
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(controller));
}

} // namespace

GcMoveListSplitTrigger::GcMoveListSplitTrigger(McIdentifier triggerID, McIdentifier controllerID,
                                               McIdentifier animationID, McIdentifier splitToAnimationID,
                                               double checkStartTime, double checkEndTime, MtULong keyFlags,
                                               double splitTime, MtUInt8 stateMask)
    : mControllerID(controllerID), mAnimationID(animationID), mSplitToAnimationID(splitToAnimationID),
      mCheckStartTime(checkStartTime), mCheckEndTime(checkEndTime), mKeyFlags(keyFlags),
      mSplitTime(splitTime), mStateMask(stateMask)
{
    mTriggerID = triggerID;
}

bool GcMoveListSplitTrigger::IsTriggered()
{
    GcCharacter* character = Character(mControllerID);
    if (!character || !character->mMoveInterpreter)
        return false;
    const GcCharacterMoveInterpreter& interpreter = *character->mMoveInterpreter;
    if (!interpreter.mCurrentEntry || interpreter.mCurrentEntry.AnimID() != mAnimationID)
        return false;
    // Equality, not a mask test: 0x4001 goes on to the input test below.
    if (mKeyFlags == kKeyAutomaticSplit)
        return true;
    const McIdentifier context = McContextManager::GetContextProvider(mControllerID, true)->GetCurrent();
    // One shared bit is enough: 0x3 against active 0x1 passes, while a split without key flags
    // never does.
    return context == kAIInput && mStateMask == 0 && (mKeyFlags & interpreter.mActiveKeyFlags) != 0;
}

void GcMoveListSplitTrigger::Trigger(bool on)
{
    if (!on)
        return;
    GcCharacter* character = Character(mControllerID);
    if (!character || !character->mMoveInterpreter || !character->mMoveInterpreter->mZirivuv)
        return;
    GcCharacterMoveInterpreter& interpreter = *character->mMoveInterpreter;
    const GcZorvZirivuv& player = *interpreter.mZirivuv;
    if (!player.IsAnimationEnabled(mSplitToAnimationID))
        return;
    // All three must hold: an automatic split at 0.5 is still armed after the player is done.
    if (mKeyFlags == kKeyAutomaticSplit && mSplitTime == 0.0 && player.mDone)
        return;
    // A later split overwrites one still waiting.
    interpreter.mSplitAnimationID = mSplitToAnimationID;
    interpreter.mSplitTime = mSplitTime;
}
