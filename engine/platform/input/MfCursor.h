#pragma once
// The USER32 and GDI calls that read the mouse through the system cursor: its position in
// screen pixels, moving it, the buttons' current state and the screen's size. With a display
// they are the pointer as the window's event pump last heard of it (so it runs before each
// reading, as the main loop's does); headless (or without a display) the cursor is the
// program's own, moved by SetCursorPos and by fed motion (MfInputEvents.h), and the buttons
// are the fed ones.

#include "platform/win32/MfDeviceContext.h"

struct POINT {
    std::int32_t x;
    std::int32_t y;
};

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;

// FALSE when there is no place to write to.
BOOL GetCursorPos(POINT* point);
// Kept within the screen.
BOOL SetCursorPos(int x, int y);
// Both read and move the pointer in the shown picture's pixels (MfPictureFrame.h): distances from
// the screen's centre are scaled by the picture's pixels per window pixel.
// Bit 0x8000 while the button is down. Only the three mouse buttons are known: any other
// code reads 0.
std::int16_t GetAsyncKeyState(int virtualKey);

// The screen's context: only its size can be asked for (GetSystemMetrics gives the same).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC context);
