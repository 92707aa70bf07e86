#pragma once
// A button binding of a character that a controller drives: each firing offers the action's key
// flag to the character's hook and, unless the hook takes it, sets it (press, hold) or clears it
// (release) in the move interpreter; a character's carrier gets the same offer.

#include "input/MfAction.h"

class GcMoveListControllerAction : public McAction {
public:
    GcMoveListControllerAction(MtULong keyFlag, McIdentifier controllerID, McIdentifier actionID,
                               MtUInt8 mask)
        : McAction(actionID, mask), mKeyFlag(keyFlag), mControllerID(controllerID)
    {
    }

    // Nothing when the model director knows no such character.
    void Fire(McTrigger* trigger) override;

    MtULong mKeyFlag;
    McIdentifier mControllerID;
};
