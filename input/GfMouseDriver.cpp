#include "input/GfMouseDriver.h"

HWND GcMouseDriver::sWindow = nullptr;
bool GcMouseDriver::sWindowed = false;

void GcMouseDriver::InitDirectInput(HWND window, bool windowed)
{
    sWindow = window;
    sWindowed = windowed;
}

void GcMouseDriver::FreeDirectInput()
{
    sWindow = nullptr;
}
