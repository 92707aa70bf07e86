/*
 * Passes a stick reading from the trigger that fired to the character it steers. The character is
 * looked up by identifier at each firing, so no pointer to it is kept in between.
 */
#include "Area/Controls/GfAnalogControllerAction.h"

#include "Area/Controls/GfAnalogControlTrigger.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"

void GcAnalogControllerAction::Fire(McTrigger* trigger)
{
    auto* stick = dynamic_cast<GcAnalogControlTrigger*>(trigger);
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mCharacterID));
    if (!stick || !character)
        return;
    GcCharacterMoveInterpreter* interpreter = character->GetMoveInterpreter();
    if (!interpreter || (mKeyFlag & interpreter->mCurrentEntry.ValidKeyFlags()) == 0)
        return;
    // The character works on a copy, so mKeyFlag is the same at the next firing whatever becomes
    // of the flag here.
    MtULong flag = mKeyFlag;
    // When the character takes the flag itself, the interpreter gets neither motion nor flag.
    if (character->HandleKeyFlag(flag, mState, stick->mMagnitude))
        return;
    // The motion goes in first so that it is in place when the flag is raised.
    interpreter->SetMotionData(stick->GetVector(), stick->mMagnitude);
    interpreter->ActivateKeyFlag(flag);
}
