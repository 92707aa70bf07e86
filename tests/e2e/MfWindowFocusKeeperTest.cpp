// The sample played in its window inside the test, on a display without a window manager, while
// another program shows a window there and closes it again: that window takes the display's focus
// and leaves it to no window, and the run gives it back to the game's window at once, so the
// game's clock steps on every frame and the game has its focus at the end.
#include "Area/GfGame.h"
#include "foundation/MfProcessManager.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

#include <cmath>
#include <cstdlib>

namespace {

constexpr unsigned long kShown = 60, kClosed = 90, kLast = 120;

} // namespace

TEST(WindowFocus, AWindowAnotherProgramShowsAndClosesLeavesTheSampleRunsClockStepping)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    MrRunInChild([] {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        Window other = 0;
        double last = 0.0;
        int stood = 0;
        bool focused = false;
        const int result = MrRunSampleHere(true, [&](unsigned long frames) {
            if (frames == kShown) {
                // As SDL shows a window where no window manager runs.
                other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
                XMapRaised(display, other);
                XSync(display, False);
                XSetInputFocus(display, other, RevertToNone, CurrentTime);
                XSync(display, False);
            }
            if (frames == kClosed) {
                XDestroyWindow(display, other);
                XSync(display, False);
            }
            // The step the frame before played.
            if (frames > kShown - 10 && std::fabs(gProcessManager->mTime - last - 1.0 / 150.0) > 1e-4)
                ++stood;
            last = gProcessManager->mTime;
            if (frames >= kLast) {
                focused = GcGame::sWindowHasFocus;
                GcGame::QuitGame();
            }
        });
        XCloseDisplay(display);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(stood, 0) << "frames in which the game's clock did not step by the fixed step";
        EXPECT_TRUE(focused) << "the game's window lost its focus";
    });
}
