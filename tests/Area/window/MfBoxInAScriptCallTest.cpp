// A message box a script call shows, answered by a real key on a real display.
#include "platform/window/MfMessageBox.h"
#include "platform/window/MfVideoBackend.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/support/MfXDoTool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A title of its own: a box of an earlier test may still be on the display.
const std::string kCaption = "quarvine-box-test-" + std::to_string(getpid());

McOSIVariant AskThePlayer(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                          MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return McOSIVariant::Integer(MessageBoxA(nullptr, "Answer me in a while.", kCaption.c_str(), MB_OK));
}

// The box's window, 0 until it is on the display. Its title is a UTF-8 string, which xdotool's
// search does not read.
Window FindBox(Display* display)
{
    Window root = 0, up = 0, *children = nullptr, box = 0;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count);
    for (unsigned i = 0; i < count && !box; ++i) {
        XTextProperty title{};
        if (XGetWMName(display, children[i], &title) && title.value &&
            std::string(reinterpret_cast<char*>(title.value), title.nitems) == kCaption)
            box = children[i];
        if (title.value)
            XFree(title.value);
    }
    if (children)
        XFree(children);
    return box;
}

// Answers the box with the return key once it has waited that long; false when no box came.
bool AnswerAfter(std::chrono::milliseconds wait)
{
    const auto start = std::chrono::steady_clock::now();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // A window can go between the listing and the reading of its title (a box of an earlier test
    // closing): Xlib's own handler would end the test for it.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window box = 0;
    while (!(box = FindBox(display)) && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XCloseDisplay(display);
    std::this_thread::sleep_until(start + wait);
    return box && XDoTool({"windowfocus", "--sync", std::to_string(box), "key", "Return"});
}

// The time the test's script call has, below the time the box waits.
struct McShortScriptCalls {
    McShortScriptCalls() { McOSICallBudget::sTimeLimit = std::chrono::seconds(2); }
    ~McShortScriptCalls() { McOSICallBudget::sTimeLimit = McOSICallBudget::kTime; }
    McShortScriptCalls(const McShortScriptCalls&) = delete;
    McShortScriptCalls& operator=(const McShortScriptCalls&) = delete;
};

} // namespace

// The wait for a box's answer is the player's time, not the script's: a box answered after two
// and a half seconds leaves a call that has two running to its end.
TEST(BoxInAScriptCall, TheWaitForTheAnswerIsLeftOutOfTheCallsTime)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    MrSetVideoBackend(MeVideoBackend::kGL);
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestBox", "AskThePlayer", AskThePlayer, 0, 0, types);
    const McShortScriptCalls shortCalls;
    constexpr std::chrono::milliseconds kAnswerAfter{2'500};
    bool answered = false;
    std::thread player([&answered, kAnswerAfter] { answered = AnswerAfter(kAnswerAfter); });
    const auto shown = std::chrono::steady_clock::now();
    const auto [status, answer] = RunScript("TestBox", "AskThePlayer", {});
    const auto waited = std::chrono::steady_clock::now() - shown;
    player.join();
    ASSERT_TRUE(answered) << "xdotool did not answer the box";
    EXPECT_GE(waited, kAnswerAfter);
    EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
    EXPECT_EQ(answer.AsInteger(), IDOK);
}
