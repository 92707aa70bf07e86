#pragma once
// The joystick driver's start-up on the game's window.

#include "platform/win32/MfWin32Types.h"

class McJoyDriver {
public:
    // Stores the window and, once, looks for attached joysticks; a failure leaves the game
    // without joysticks and raises nothing.
    static void InitDirectInput(HWND window);

    static HWND sWindow;
};
