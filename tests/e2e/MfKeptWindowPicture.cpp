#include "tests/e2e/MfKeptWindowPicture.h"
#include "tests/e2e/MfWindowNamed.h"

#include <X11/extensions/Xcomposite.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

McKeptWindowPicture::McKeptWindowPicture(const char* title) : mDisplay(XOpenDisplay(nullptr))
{
    int event = 0, error = 0;
    if (!mDisplay || !XCompositeQueryExtension(mDisplay, &event, &error))
        return;
    if (const Window window = MrFindWindowNamed(mDisplay, title)) {
        XCompositeRedirectWindow(mDisplay, window, CompositeRedirectAutomatic);
        XSync(mDisplay, False);
    }
}

McKeptWindowPicture::~McKeptWindowPicture()
{
    if (mDisplay)
        XCloseDisplay(mDisplay);
}
