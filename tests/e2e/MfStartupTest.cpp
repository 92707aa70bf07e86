// What the program tells whoever starts it before the game runs: a message box wrapped to the
// screen that a signal still ends, a missing display, an unknown option, and the help on a terminal.
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The width of the dialog window titled "Quarvine" (a message box) on the display; 0 when none shows.
int MessageBoxWidth()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    // A window can go between the listing and the reading of its properties (an earlier box
    // closing): Xlib's own handler would end the test for it, this one passes over it.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    int width = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count);
    for (unsigned i = 0; i < count && !width; ++i) {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* value = nullptr;
        XWindowAttributes attributes{};
        XTextProperty title{};
        const bool isDialog = XGetWindowProperty(display, children[i], type, 0, 1, False, XA_ATOM, &actual,
                                                 &format, &items, &left, &value) == Success &&
                              value && items == 1 && *reinterpret_cast<Atom*>(value) == dialog;
        if (value)
            XFree(value);
        // The box's title is a UTF-8 string, which XFetchName does not read.
        const bool named = XGetWMName(display, children[i], &title) && title.value &&
                           std::string(reinterpret_cast<char*>(title.value), title.nitems) == "Quarvine";
        if (title.value)
            XFree(title.value);
        if (isDialog && named && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            width = attributes.width;
    }
    if (children)
        XFree(children);
    XCloseDisplay(display);
    return width;
}

int ScreenWidth()
{
    Display* display = XOpenDisplay(nullptr);
    const int width = display ? DisplayWidth(display, DefaultScreen(display)) : 0;
    if (display)
        XCloseDisplay(display);
    return width;
}

// Waits up to a minute for the box; 0 when the program ended or the time ran out first.
int WaitForMessageBox(pid_t child)
{
    for (int tries = 0; tries < 1200; ++tries) {
        if (const int width = MessageBoxWidth())
            return width;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

} // namespace

TEST(StartUp, TheMissingDataBoxFitsTheScreenAndASignalEndsItWithTheMessagesExitCode)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // The box of a program an earlier test ended can stay a moment after it (its window is
        // another process's, killed with the program): it must not be taken for this run's box.
        for (int tries = 0; tries < 100 && MessageBoxWidth(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(MessageBoxWidth(), 0) << "an earlier program's box is still up";
        // A long folder name makes the message's one line far wider than the screen.
        const fs::path run = MrMakeRunFolder("box-run-" + std::string(160, 'x'));
        fs::remove_all(run / "Data");
        std::ofstream(run / "Data") << "not a folder";
        pid_t child = 0;
        int width = 0;
        int status = 0;
        // A loaded virtual X server now and then refuses a connection: the program then says
        // it found no display and ends, which another test checks. Such a start is tried again.
        for (int start = 0; start < 3 && !width; ++start) {
            const int errors = open((run / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            child = MrStartProgram(run, {"QUARVINE_AUDIO=null"}, {}, -1, errors);
            close(errors);
            ASSERT_NE(child, 0);
            width = WaitForMessageBox(child);
            if (!width) {
                MrWaitForEnd(child, status, 0);
                if (Contents(run / "stderr").find("no display was found") == std::string::npos)
                    break;
            }
        }
        if (!width)
            FAIL() << "no message box showed; see " << run / "ReleaseInform.log"
                   << " and " << run / "stderr";
        EXPECT_LT(width, ScreenWidth());

        kill(child, signal);
        ASSERT_TRUE(MrWaitForEnd(child, status, 10)) << "the signal did not end the program";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        for (int tries = 0; tries < 100 && MessageBoxWidth(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(MessageBoxWidth(), 0) << "the box outlived the program";
        EXPECT_NE(Contents(run / "ReleaseInform.log").find("looked for the folder \"Data\""),
                  std::string::npos);
        fs::remove_all(run);
    }
}

TEST(StartUp, WithoutADisplayTheProgramSaysItCannotOpenItsWindowAndEnds)
{
    const fs::path run = MrMakeRunFolder("no-display-run");
    const int errors = open((run / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t child =
        MrStartProgram(run, {"DISPLAY", "WAYLAND_DISPLAY", "QUARVINE_AUDIO=null"}, {"-nointro"}, -1, errors);
    close(errors);
    ASSERT_NE(child, 0);
    int status = 0;
    ASSERT_TRUE(MrWaitForEnd(child, status)) << "the program ran on without a window";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = "The game's window could not be opened";
    EXPECT_NE(Contents(run / "stderr").find(said), std::string::npos) << Contents(run / "stderr");
    EXPECT_NE(Contents(run / "ReleaseInform.log").find(said), std::string::npos);
    fs::remove_all(run);
}

TEST(StartUp, AnUnknownOptionIsNamedOnceAndTheGameRuns)
{
    const fs::path run = MrMakeRunFolder("unknown-option-run");
    const int errors = open((run / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t child =
        MrStartProgram(run, {"QUARVINE_VIDEO=null", "QUARVINE_AUDIO=null", "QUARVINE_QUIT_AFTER_FRAMES=10"},
                       {"-fx"}, -1, errors);
    close(errors);
    ASSERT_NE(child, 0);
    int status = 0;
    ASSERT_TRUE(MrWaitForEnd(child, status, 120));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string line = "Unknown option \"-x\" (in \"-fx\") ignored";
    EXPECT_EQ(MrCountLines(run / "stderr", line), 1) << Contents(run / "stderr");
    EXPECT_EQ(MrCountLines(run / "ReleaseInform.log", line), 1);
    fs::remove_all(run);
}

TEST(StartUp, TheHelpGoesToStandardOutputOnlyWhenThatIsATerminal)
{
    int terminal = -1, terminalEnd = -1;
    ASSERT_EQ(openpty(&terminal, &terminalEnd, nullptr, nullptr, nullptr), 0);
    const fs::path run = MrMakeRunFolder("help-run");
    const int file = open((run / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int silent = open("/dev/null", O_WRONLY);
    for (const int output : {terminalEnd, file}) {
        const pid_t child = MrStartProgram(run, {"QUARVINE_VIDEO=null"}, {"-h"}, output, silent);
        ASSERT_NE(child, 0);
        int status = 0;
        ASSERT_TRUE(MrWaitForEnd(child, status));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 20);
    }
    close(terminalEnd);
    close(file);
    close(silent);
    std::string shown;
    char buffer[4096];
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, std::size_t(got));
    close(terminal);
    EXPECT_NE(shown.find("Command line options:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("-? or -h ---------------- This help window"), std::string::npos) << shown;
    EXPECT_EQ(Contents(run / "stdout"), "");
    fs::remove_all(run);
}

// Help is asked for beside a game that is running: its release log and settings stay as they are, and with no
// display the help needs no video, so nothing but the help (and the unknown letter) is said.
TEST(StartUp, TheHelpLeavesTheReleaseLogAloneAndNeedsNoDisplay)
{
    const fs::path run = MrMakeRunFolder("help-log-run");
    const std::string gameLog = "Thank you for using the Release version of inform\r\nLine 1\r\n";
    std::ofstream(run / "ReleaseInform.log", std::ios::binary) << gameLog;
    const std::string settings = Contents(run / "Quarvine.ini");
    const int errors = open((run / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t child =
        MrStartProgram(run, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {"-x", "-h"}, -1, errors);
    close(errors);
    ASSERT_NE(child, 0);
    int status = 0;
    ASSERT_TRUE(MrWaitForEnd(child, status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 20);
    EXPECT_EQ(Contents(run / "ReleaseInform.log"), gameLog);
    EXPECT_EQ(Contents(run / "Quarvine.ini"), settings);
    EXPECT_EQ(Contents(run / "stderr"),
              "Unknown option \"-x\" (in \"-x\") ignored\n"
              "Help Requested\n"
              "The data directory that is used by the game is Data off your current directory\n"
              "Command line options:\n"
              "\t-? or -h ---------------- This help window\n"
              "\t-f ---------------------- Game should run in Full Screen Mode\n"
              "\t-c CharacterDirectory --- Name of directory under Data that contains the models\n"
              "\t-s ---------------------- Force game to think that 1/60th of a sec passes every frame\n"
              "\t-o MainOSIFile ---------- Cause game to load MainOSIFile instead of game.osi\n");
    fs::remove_all(run);
}
