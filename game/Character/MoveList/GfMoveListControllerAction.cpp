/*
 * Finds the character again on each firing and puts it, then its mHolderObj if there is one,
 * through the same offer, each with its own hook and interpreter.
 */
#include "Character/MoveList/GfMoveListControllerAction.h"

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"

namespace {

void Offer(GcCharacter& character, MtULong keyFlag, MeActionState state)
{
    if (character.HandleKeyFlag(keyFlag, state, 0.0f) || !character.mMoveInterpreter)
        return;
    // Only this action's bits go: 0x6 active and 0x2 released leaves 0x4.
    if (state == kEnd)
        character.mMoveInterpreter->mActiveKeyFlags &= ~keyFlag;
    else
        character.mMoveInterpreter->ActivateKeyFlag(keyFlag);
}

} // namespace

void GcMoveListControllerAction::Fire(McTrigger*)
{
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mControllerID));
    if (!character)
        return;
    Offer(*character, mKeyFlag, mState);
    if (character->mHolderObj)
        Offer(*character->mHolderObj, mKeyFlag, mState);
}
