#pragma once
// The keyboard as an input driver: 101 keys of the PC keyboard as button elements keyed by
// their Windows virtual-key codes, read from the DirectInput system keyboard's 256-byte
// state on demand, at most once per key and frame.

#include "input/MfButtonElement.h"
#include "input/MfInputDriver.h"
#include "platform/input/MfDirectInput8.h"

#include <array>

class McKeyboardDriver : public McInputDriver {
public:
    McKeyboardDriver();
    ~McKeyboardDriver() override;

    // Creates, sets up and acquires the system keyboard on the shared DirectInput object
    // (non-exclusive, foreground). Without an object or a device every key reads as up.
    void InitDirectInput(IDirectInput8A* directInput, HWND window);

    bool QueryElement(McInputDriverElement* element) override;
    void GoCacheYourself(const double& time) override { mStamp = time; }
    void RegisterInterruptInputCallback(MtInterruptInputCallback) override { RefuseInterruptInput(); }

    IDirectInputDevice8A* mKeyboard = nullptr;
    // The last state read, indexed by DirectInput key code; bit 7 set while down.
    std::array<MtUInt8, 256> mKeyState{};
};

// The input manager's start (stop false: the keyboard driver becomes the first driver) and
// stop (stop true: every registered driver is removed and deleted).
void InitInputManager(bool stop);
