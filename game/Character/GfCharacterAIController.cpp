/*
 * Snaps the controller to a new heading and drops any unfinished turn.
 */
#include "Character/GfCharacterAIController.h"

#include "Area/GfGameUtils.h"

void GcCharacterAIController::SetOrientation(const McPoint3d& angles)
{
    mOrientation = angles;
    GrLimitAngles(&mOrientation);
    mAmountToTurn = {};
    mDestOrientation = mOrientation;
}
