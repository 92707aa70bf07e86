/*
 * Keeps the window given to the joystick driver at start-up.
 */
#include "input/MfJoyDriver.h"

HWND McJoyDriver::sWindow = nullptr;

void McJoyDriver::InitDirectInput(HWND window)
{
    sWindow = window;
}
