#pragma once
// The game's main function: settings, command line, process manager, window, device,
// sound and input, the game's set-up, the main loop, and the shutdown in fixed order.

#include "platform/window/MfWindow.h"

#include <functional>

// Runs the whole game; returns 1 when the game has quit and been torn down.
int AppMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);

// Registers the window class "Quarvine Class" (raising kClassNotSupported when that fails) and
// opens the window "Quarvine" over the whole screen; the size and mode are not used.
HWND CreateAppWindow(HINSTANCE instance, int width, int height, bool windowed);

// The window procedure: focus changes pause and resume the game and its music, text input is
// swallowed, closing the window ends the main loop.
LRESULT AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Polls for window messages and runs one update and one render pass whenever none is
// waiting and the device can draw; returns when WM_QUIT arrives or the game quits.
void AppMainLoop();

// For tests that drive the game frame by frame: called before each frame's update pass with the
// number of frames the loop has run; an empty function removes it.
void MrSetFrameHook(std::function<void(unsigned long frames)> hook);
// For tests: called once the game is set up (its script's Setup has run), before the first
// frame; an empty function removes it.
void MrSetSetUpHook(std::function<void()> hook);
