#pragma once
// Synthetic input for tests and scripted runs. Each call becomes the SDL event a real device
// would give and is handled exactly as the ones the window's event pump takes. Keys are
// named by SDL scancodes (the USB usage numbers: A is 4, Escape 41), mouse buttons by SDL's
// numbers (1 left, 2 middle, 3 right).

#include "platform/win32/MfWin32Types.h"

#include <cstdint>

void MrFeedKey(int sdlScancode, bool down);
void MrFeedMouseMotion(int dx, int dy);
void MrFeedMouseButton(int sdlButton, bool down);
// Notches of the wheel, away from the user positive.
void MrFeedMouseWheel(int notches);
// The number of buttons the system says the mouse has (3 unless told).
void MrFeedMouseButtonCount(int count);
// The game window gains or loses the focus.
void MrFeedFocus(bool gained);

// Events put in the window system's own queue, as a window system puts them, for the window's
// pump to take (PeekMessageA, MrTakeWindowEvents): a key going down or up (repeat: the keyboard's
// own repeat of a held key), text typed into a window (none for a window without an SDL window),
// and a quit, as a signal or the last window closed gives one. False when SDL's events have not
// started (no window was made) or its queue is full.
bool MrQueueKey(int sdlScancode, bool down, bool repeat = false);
bool MrQueueText(HWND window, const char* text);
bool MrQueueQuit();
// A change of the window as the window system tells it (focus, the window shown again over
// others, the pointer in or out), in the same queue; false also for a window without an SDL
// window.
enum class MeWindowChange { kFocusGained, kFocusLost, kExposed, kPointerIn, kPointerOut };
bool MrQueueWindowChange(HWND window, MeWindowChange change);

// A virtual joystick that SDL reports as attached, with the given numbers of axes, buttons
// and hats, shown as a plain joystick (SDL gives it no game-controller layout). Returns a handle for the
// calls below, or -1 when SDL cannot make one.
int MrAttachVirtualJoystick(int axes, int buttons, int hats);
void MrSetVirtualJoystickAxis(int joystick, int axis, std::int16_t value);
void MrSetVirtualJoystickButton(int joystick, int button, bool down);
// SDL's hat bits: 1 up, 2 right, 4 down, 8 left.
void MrSetVirtualJoystickHat(int joystick, int hat, std::uint8_t value);
void MrDetachVirtualJoystick(int joystick);
