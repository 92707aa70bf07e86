// The program as a player runs it: from a folder of its own with the sample Data beside it,
// under an X server. It starts, draws frames, shows them in its window and ends cleanly with
// exit code 0 when asked to quit.
#include "tests/support/MfReferenceImage.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kFramesBeforeLook = 30;

int CountLines(const fs::path& log, const std::string& line)
{
    std::ifstream file(log);
    int count = 0;
    for (std::string text; std::getline(file, text);) {
        if (!text.empty() && text.back() == '\r') // the log's lines end with CR LF
            text.pop_back();
        count += text == line;
    }
    return count;
}

// A folder holding the program, its Data and a settings file that turns the debug switch on.
fs::path MakeRunFolder()
{
    const fs::path run = fs::current_path() / "sample-run";
    fs::remove_all(run);
    fs::create_directories(run);
    std::error_code linked;
    fs::create_hard_link(QUARVINE_PROGRAM, run / "quarvine", linked);
    if (linked)
        fs::copy_file(QUARVINE_PROGRAM, run / "quarvine");
    fs::create_directory_symlink(QUARVINE_SAMPLE_DATA, run / "Data");
    std::ofstream ini(run / "Quarvine.ini", std::ios::binary);
    ini << "[GraphicsOptions]\r\nResolutionW=320\r\nResolutionH=240\r\nWindowed=1\r\n[Cheat]\r\nCheat="
        << QUARVINE_CHEAT_CODE << "\r\n";
    return run;
}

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
    const fs::path run = MakeRunFolder();
    const fs::path log = run / "ReleaseInform.log";

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QUARVINE_", 9) != 0)
            environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string program = (run / "quarvine").string();
    char noIntro[] = "-nointro";
    char* argv[] = {const_cast<char*>(program.c_str()), noIntro, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool exited = false;
    while (CountLines(log, "Process") < kFramesBeforeLook && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(exited) << "the program ended before drawing; see " << log;
    EXPECT_GE(CountLines(log, "Process"), kFramesBeforeLook)
        << "the script's Process did not run every frame";
    EXPECT_EQ(CountLines(log, "Setup"), 1);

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
