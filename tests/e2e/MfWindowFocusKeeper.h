#pragma once
// Keeps the input focus of an X display on this process's window with the title while it lives.
// On a display without a window manager a window that another program shows takes the focus (SDL
// gives each window it shows the focus there), and the focus goes to no window when that one
// closes: the game would stand, held for its focus, while a run goes on counting its frames. Each
// Keep() that finds the focus elsewhere gives it back and tells the game so at once, before the
// frame is played, as the window system then does. Nothing where there is no such window.
#include "platform/window/MfWindow.h"

struct _XDisplay;

class McWindowFocusKeeper {
public:
    // `window` is the game's window, which hears that it has the focus again.
    McWindowFocusKeeper(const char* title, HWND window);
    ~McWindowFocusKeeper();
    McWindowFocusKeeper(const McWindowFocusKeeper&) = delete;
    McWindowFocusKeeper& operator=(const McWindowFocusKeeper&) = delete;

    void Keep();

private:
    _XDisplay* mDisplay;
    unsigned long mXWindow = 0;
    HWND mWindow;
};
