// The grab of a window on a display that others share: it reads another process's window where
// this one has none of the title, this process's before an older one of the same title, and, while
// the window's picture is kept, what was drawn in it rather than a window that stands over it.
#include "tests/e2e/MfKeptWindowPicture.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

constexpr unsigned long kGreen = 0x00FF00, kRed = 0xFF0000, kBlack = 0;

// A 64 by 64 window at the display's corner, filled with the colour, mapped over those before it.
Window Show(Display* display, const char* title, unsigned long colour, unsigned long pid)
{
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, kBlack, colour);
    XStoreName(display, window, title);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

void Fill(Display* display, Window window)
{
    XClearWindow(display, window);
    XSync(display, False);
}

// The colour in the middle of the window with the title, as 0xRRGGBB; none without such a window.
std::optional<unsigned long> Middle(const char* title)
{
    McTestPicture picture;
    if (!MrGrabWindowNamed(title, picture) || picture.mWidth != 64 || picture.mHeight != 64)
        return std::nullopt;
    const std::uint8_t* middle = &picture.mRGBA[(32 * 64 + 32) * 4];
    return (static_cast<unsigned long>(middle[0]) << 16) | (static_cast<unsigned long>(middle[1]) << 8) |
           middle[2];
}

} // namespace

TEST(WindowPicture, TheGrabReadsWhatThisProcessDrewInItsWindowWhateverStandsOverIt)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    Show(display, "Theirs", kRed, pid + 1);
    EXPECT_EQ(Middle("Theirs"), kRed);
    Show(display, "Kept", kRed, pid + 1);
    const Window ours = Show(display, "Kept", kGreen, pid);
    {
        const McKeptWindowPicture kept("Kept");
        Fill(display, ours);
        Show(display, "Over", kBlack, pid);
        EXPECT_EQ(Middle("Kept"), kGreen);
    }
    XCloseDisplay(display);
}
