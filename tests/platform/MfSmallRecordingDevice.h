#pragma once
// A recording device over a 64 by 64 back buffer: for tests that look at the calls a draw makes,
// not at its pixels.

#include "platform/d3d/MfRecordingDevice.h"

inline McRecordingDevice* MrNewSmallRecordingDevice()
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    return new McRecordingDevice(parameters);
}
