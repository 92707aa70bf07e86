#pragma once
// Platform-internal: the keyboard and mouse state that SDL events build for the DirectInput
// stand-in, and the window focus that foreground devices depend on.

#include "platform/input/MfDirectInput8.h"
#include "platform/win32/MfWin32Types.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

// The key changes a keyboard device buffers while it is acquired (DirectInput's buffered data):
// at most capacity of them; those that come past it are lost, and the next take says so.
struct MtKeyChangeBuffer {
    std::deque<DIDEVICEOBJECTDATA> changes;
    std::size_t capacity = 0;
    bool overflowed = false;
    // A foreground device's buffer stops taking changes when the focus goes.
    bool foreground = false;
};

struct MtSDLInputState {
    // Indexed by DirectInput key code; 0x80 while the key is down.
    std::array<BYTE, 256> keys{};
    // Relative motion and wheel movement not yet read by a mouse device.
    int mouseX = 0;
    int mouseY = 0;
    int wheel = 0;
    // DirectInput's order: left, right, middle, first extra button; 0x80 while down.
    std::array<BYTE, 4> mouseButtons{};
    // The system cursor when there is no display to ask (screen pixels), and the number of
    // buttons the mouse reports.
    int cursorX = 0;
    int cursorY = 0;
    int mouseButtonCount = 3;
    // Without a window (headless runs) the program counts as being in the foreground.
    bool foreground = true;
    // Counts the losses of the foreground: a foreground device acquired under an older count
    // has lost its input.
    unsigned foregroundLosses = 0;
    // The buffers that take each key change, and the changes counted so far.
    std::vector<MtKeyChangeBuffer*> keyBuffers;
    DWORD keyChanges = 0;
};

MtSDLInputState& MrSDLInputState();

// Takes one event of the window's pump (or one a test feeds) into the state.
void MrDirectInputTakeSDLEvent(const SDL_Event& event);

// Forgets the input taken so far: every key and button counts as up until pressed again, and
// the mouse's motion and wheel and the buffered key changes not yet read go.
void MrDirectInputDropInput();

// The DirectInput key code of an SDL scancode; 0 for a key that has none.
BYTE MrDIKFromSDLScancode(SDL_Scancode scancode);

// Starts SDL's joystick and game-controller support once; false when it cannot start.
bool MrStartSDLJoysticks();
