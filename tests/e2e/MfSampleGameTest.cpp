// The program on the sample Data under an X server. It starts, draws frames, shows them in its
// window and ends cleanly with exit code 0 when asked to quit.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfReferenceImage.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFramesBeforeLook = 30;

Window FindWindowNamed(Display* display, Window parent, const char* name)
{
    char* title = nullptr;
    if (XFetchName(display, parent, &title) && title) {
        const bool match = std::strcmp(title, name) == 0;
        XFree(title);
        if (match)
            return parent;
    }
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindWindowNamed(display, children[i], name);
    if (children)
        XFree(children);
    return found;
}

McTestPicture GrabWindow(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    McTestPicture picture;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.mWidth = unsigned(attributes.width);
    picture.mHeight = unsigned(attributes.height);
    for (unsigned y = 0; y < picture.mHeight; ++y)
        for (unsigned x = 0; x < picture.mWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, int(x), int(y));
            picture.mRGBA.insert(picture.mRGBA.end(), {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                                       std::uint8_t(pixel), 255});
        }
    XDestroyImage(image);
    return picture;
}

} // namespace

TEST(SampleGame, DrawsFramesOnTheSampleDataAndEndsCleanlyWhenAskedToQuit)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("sample-run");
    const fs::path log = run / "ReleaseInform.log";

    const pid_t child = MrStartProgram(run);
    ASSERT_NE(child, 0);
    int status = 0;
    bool exited = false;
    const bool drew = MrWaitForFrames(child, log, kFramesBeforeLook, exited, status);
    ASSERT_FALSE(exited) << "the program ended before drawing; see " << log;
    EXPECT_TRUE(drew) << "the script's Process did not run every frame";
    EXPECT_EQ(MrCountLines(log, "Setup"), 1);
    // The script turned the sample creature through its script class and read the heading back.
    EXPECT_EQ(MrCountLines(log, "grub faces +x"), 1);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window = FindWindowNamed(display, DefaultRootWindow(display), "Quarvine");
    McTestPicture frame;
    if (window)
        frame = GrabWindow(display, window);
    XCloseDisplay(display);

    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the program did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_NE(window, Window(0)) << "no window named Quarvine";
    MrExpectLikeReference(frame, std::string(QUARVINE_FIXTURES) + "/e2e/sample.png", "sample.actual.png");
}
