#pragma once
// The action on an analog control trigger: hands the stick's direction and magnitude to the
// character's move interpreter and raises its key flag, when the move playing now accepts it.

#include "input/MfAction.h"

class GcAnalogControllerAction : public McAction {
public:
    GcAnalogControllerAction(MtULong keyFlag, McIdentifier characterID, McIdentifier actionID, MtUInt8 mask)
        : McAction(actionID, mask), mKeyFlag(keyFlag), mCharacterID(characterID)
    {
    }

    // Does nothing when the model director knows no such character or the firing trigger
    // is not an analog control trigger.
    void Fire(McTrigger* trigger) override;

    MtULong mKeyFlag;
    McIdentifier mCharacterID;
};
