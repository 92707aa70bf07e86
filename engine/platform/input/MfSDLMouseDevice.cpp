/*
 * Reports the motion and wheel movement gathered in the shared input state, and zeroes them at
 * acquisition and after each read so that no movement is reported twice.
 */
#include "platform/input/MfSDLMouseDevice.h"

#include "platform/input/MfSDLInput.h"

#include <cstring>

void McSDLMouseDevice::OnAcquire()
{
    // Motion made while the device was not acquired is not the game's.
    auto& state = MrSDLInputState();
    state.mouseX = state.mouseY = state.wheel = 0;
    if (Exclusive() && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(SDL_TRUE);
}

void McSDLMouseDevice::OnUnacquire()
{
    if (Exclusive() && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(SDL_FALSE);
}

void McSDLMouseDevice::Read(void* data)
{
    auto& state = MrSDLInputState();
    DIMOUSESTATE record{};
    record.lX = state.mouseX;
    record.lY = state.mouseY;
    record.lZ = state.wheel;
    std::memcpy(record.rgbButtons, state.mouseButtons.data(), sizeof record.rgbButtons);
    // The totals are shared, so a read by one mouse device uses up the motion for any other.
    state.mouseX = state.mouseY = state.wheel = 0;
    std::memcpy(data, &record, sizeof record);
}
