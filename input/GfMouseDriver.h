#pragma once
// The mouse driver's start-up and release on the game's window.

#include "platform/win32/MfWin32Types.h"

class GcMouseDriver {
public:
    // Stores the window and the windowed flag and, once, opens the mouse.
    static void InitDirectInput(HWND window, bool windowed);
    static void FreeDirectInput();

    static HWND sWindow;
    static bool sWindowed;
};
