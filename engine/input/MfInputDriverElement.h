#pragma once
// An element that belongs to an input driver: the driver refreshes its values and answers
// whether it has input. The platform info is the driver's own code for the element (a
// virtual-key code for a key, a state offset for a joystick object).

#include "input/MfInputElement.h"

class McInputDriver;

using MtElementPlatformInfo = MtUInt16;

class McInputDriverElement : public McInputElement {
public:
    McInputDriverElement() : McInputElement(kNoIdentifier) {}
    McInputDriverElement(MtElementPlatformInfo info, McInputDriver* driver, McIdentifier id)
        : McInputElement(id), mDriver(driver), mPlatformInfo(info)
    {
    }

    // What the driver's QueryElement answers; no input without a driver (also once the
    // driver is gone).
    bool HasInput() override;

    McInputDriver* mDriver = nullptr;
    MtElementPlatformInfo mPlatformInfo = 0;
    // The driver stamp at which the values were last refreshed.
    double mStamp = 0.0;
};
