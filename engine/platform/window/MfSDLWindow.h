#pragma once
// Platform-internal: the SDL side of the window stand-in, for the other stand-ins in
// platform/ (the Direct3D device makes its GL context on the window; input reads its events).

#include "platform/win32/MfWin32Types.h"

#include <SDL.h>

#include <functional>

// The SDL window behind a window handle; null for the headless backend, an unknown or a
// destroyed window. Windows are made with SDL_WINDOW_OPENGL, double-buffered, with a 24-bit
// depth and an 8-bit stencil buffer.
SDL_Window* MrGetSDLWindow(HWND window);

// Starts SDL's video subsystem once (it stays up until the process ends); false when it
// cannot start, when it found no display (only a screenless driver that SDL_VIDEODRIVER did
// not name) or when the backend is headless.
bool MrStartSDLVideo();

// Every SDL event the message queue takes is shown to each observer first, in the order
// they were added, before it becomes a window message (or is dropped).
void MrAddSDLEventObserver(std::function<void(const SDL_Event&)> observer);
