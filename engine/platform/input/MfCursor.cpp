/*
 * Answers Win32 calls for the pointer, the mouse buttons and the screen's size. While
 * MrStartSDLVideo succeeds, pointer and buttons come from SDL's global mouse; otherwise they come
 * from the shared MrSDLInputState. Positions are scaled by the shown picture when read from SDL
 * and unscaled when sent to it, so the two directions undo each other but for rounding.
 */
#include "platform/input/MfCursor.h"

#include "platform/input/MfSDLInput.h"
#include "platform/window/MfPictureFrame.h"
#include "platform/window/MfSDLWindow.h"
#include "platform/window/MfWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// The one screen context GetDC hands out: it knows the screen's size.
struct McScreenContext : HDC__ {
    int Caps(int index) const override
    {
        switch (index) {
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        default:
            return 0;
        }
    }
} theScreenContext;

// The scale works about the screen's centre, where the game keeps the pointer: a movement away
// from it reads scaled, and the centre stays where it is.
int Scaled(int position, float scale, int screen)
{
    // The halving is in whole numbers and must match Unscaled's. On a screen 800 wide at scale 2,
    // 410 reads as 420, and Unscaled turns 420 back into 410.
    const float centre = float(screen / 2);
    return int(std::lround(centre + (float(position) - centre) * scale));
}
int Unscaled(int position, float scale, int screen)
{
    const float centre = float(screen / 2);
    // The scale divides here, so it must not be zero.
    return int(std::lround(centre + (float(position) - centre) / scale));
}

// The program's own cursor kept within the screen.
void ClampCursor(MtSDLInputState& state)
{
    // The inner max keeps the upper bound from falling below 0 when the screen's size is 0, as
    // std::clamp needs ordered bounds.
    state.cursorX = std::clamp(state.cursorX, 0, std::max(GetSystemMetrics(SM_CXSCREEN) - 1, 0));
    state.cursorY = std::clamp(state.cursorY, 0, std::max(GetSystemMetrics(SM_CYSCREEN) - 1, 0));
}

} // namespace

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return 0;
    if (MrStartSDLVideo()) {
        int x = 0;
        int y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        const MtPictureFrame& shown = MrShownPicture();
        *point = {Scaled(x, shown.ScaleX(), GetSystemMetrics(SM_CXSCREEN)),
                  Scaled(y, shown.ScaleY(), GetSystemMetrics(SM_CYSCREEN))};
        return 1;
    }
    auto& state = MrSDLInputState();
    ClampCursor(state);
    *point = {state.cursorX, state.cursorY};
    return 1;
}

BOOL SetCursorPos(int x, int y)
{
    auto& state = MrSDLInputState();
    state.cursorX = x;
    state.cursorY = y;
    // Clamping comes before the warp, so the position sent to SDL is unscaled from a point on the
    // screen.
    ClampCursor(state);
    if (MrStartSDLVideo()) {
        const MtPictureFrame& shown = MrShownPicture();
        SDL_WarpMouseGlobal(Unscaled(state.cursorX, shown.ScaleX(), GetSystemMetrics(SM_CXSCREEN)),
                            Unscaled(state.cursorY, shown.ScaleY(), GetSystemMetrics(SM_CYSCREEN)));
    }
    return 1;
}

std::int16_t GetAsyncKeyState(int virtualKey)
{
    int button = 0;
    Uint32 mask = 0;
    switch (virtualKey) {
    case VK_LBUTTON:
        button = 0;
        mask = SDL_BUTTON_LMASK;
        break;
    case VK_RBUTTON:
        button = 1;
        mask = SDL_BUTTON_RMASK;
        break;
    case VK_MBUTTON:
        button = 2;
        mask = SDL_BUTTON_MMASK;
        break;
    default:
        return 0;
    }
    // The mask serves SDL's state, the index the stored buttons.
    const bool down = MrStartSDLVideo() ? (SDL_GetGlobalMouseState(nullptr, nullptr) & mask) != 0
                                        : MrSDLInputState().mouseButtons[std::size_t(button)] != 0;
    // Only the top bit is set, which makes the 16-bit result negative while the button is down.
    return down ? std::int16_t(0x8000) : std::int16_t(0);
}

HDC GetDC(HWND)
{
    return &theScreenContext;
}

int ReleaseDC(HWND, HDC context)
{
    return context == &theScreenContext ? 1 : 0;
}
