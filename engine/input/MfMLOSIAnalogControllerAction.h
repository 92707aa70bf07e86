#pragma once
// An action that calls a script function each time it fires, with the controller, the
// action's identifier, its state and the two axis values of an analog control trigger.

#include "foundation/MfAutoRefPtr.h"
#include "input/MfAction.h"
#include "script/osi/MfOSIVirtualMachine.h"

class McMLOSIAnalogControllerAction : public McAction {
public:
    // The function's name is not copied: it must outlive the action.
    McMLOSIAnalogControllerAction(McOSIVirtualMachine* vm, const char* function, McIdentifier controller,
                                  McIdentifier id, MtUInt8 mask)
        : McAction(id, mask), mVM(vm), mFunction(function), mControllerID(controller)
    {
    }

    // Calls the function with (controller, identifier, state, x, y); the axis values are 0.0
    // when the firing trigger keeps none (a key's or a button's plain control trigger).
    void Fire(McTrigger* trigger) override;

    McAutoRefPtr<McOSIVirtualMachine> mVM;
    const char* mFunction;
    McIdentifier mControllerID;
};
