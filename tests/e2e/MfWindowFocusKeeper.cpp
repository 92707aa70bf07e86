#include "tests/e2e/MfWindowFocusKeeper.h"
#include "tests/e2e/MfWindowNamed.h"

#include <X11/Xlib.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

McWindowFocusKeeper::McWindowFocusKeeper(const char* title, HWND window)
    : mDisplay(XOpenDisplay(nullptr)), mWindow(window)
{
    if (mDisplay)
        mXWindow = MrFindWindowNamed(mDisplay, title);
}

McWindowFocusKeeper::~McWindowFocusKeeper()
{
    if (mDisplay)
        XCloseDisplay(mDisplay);
}

void McWindowFocusKeeper::Keep()
{
    if (!mXWindow)
        return;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(mDisplay, &focus, &revertTo);
    XWindowAttributes attributes{};
    // Only a window that is shown can take the focus: anything else is an X error.
    if (focus == mXWindow || !XGetWindowAttributes(mDisplay, mXWindow, &attributes) ||
        attributes.map_state != IsViewable)
        return;
    XSetInputFocus(mDisplay, mXWindow, RevertToParent, CurrentTime);
    XSync(mDisplay, False);
    SendMessageA(mWindow, WM_ACTIVATEAPP, 1, 0);
}
