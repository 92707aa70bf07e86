/*
 * Sends a real key press through the X server to a window of the test's own and checks the states
 * an action reports for it. xdotool moves the key, the window's messages are pumped, and the
 * process step carries the keyboard's element through the trigger to the callback, which adds a
 * digit to the sink. The keyboard driver gets its window before it is added, and the window has to
 * hold the focus before the key goes down.
 */
#include <gtest/gtest.h>

#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Serves as window class name, as title and as the text xdotool searches for, so it has to differ
// from the titles of other windows.
constexpr const char* kTitle = "quarvine-input-window-test";

// Runs xdotool with the arguments, without a shell; true when it ends with 0.
bool XDoTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    // The pointers lead into the strings of arguments, which therefore must not change until the
    // spawn; a null pointer ends the list.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // Waits for the tool to end, so its key event is sent before the next frame; an end by a
    // signal counts as failure.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// Keeps one character for each call, readable as a digit only for states 0 to 9.
struct McSink {
    void KeyPressed(const McAction* action) { states += char('0' + action->mState); }
    std::string states;
};

TEST(KeyInWindow, PressedKeyReachesItsAction)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    MrSetVideoBackend(MeVideoBackend::kGL);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = kTitle;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window =
        CreateWindowExA(0, kTitle, kTitle, WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    void* object = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr), DI_OK);
    auto* directInput = static_cast<IDirectInput8A*>(object);
    McInputManager::DeleteDrivers();
    auto* keyboard = new McKeyboardDriver;
    keyboard->InitDirectInput(directInput, window);
    McInputManager::AddDriver(keyboard);
    McSink sink;
    // The action calls into sink, so the trigger map is removed below while sink still exists.
    McTriggerManager::AddTrigger(
        new McControlTrigger(McIdentifier(0xE3),
                             new McCallbackAction<McSink>(McIdentifier(0xE3), 7, &sink, &McSink::KeyPressed),
                             keyboard->GetElement(McIdentifier(0x57))),
        kAllContexts, kDefaultContextProvider, false);

    GcControllerProcess process;
    auto frame = [&] {
        Pump();
        // Messages arriving during the wait are taken by the second pump and still count for this
        // frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Pump();
        process.Process(0.0, 0.0);
    };
    frame();
    ASSERT_TRUE(XDoTool({"search", "--sync", "--name", kTitle, "windowfocus", "--sync"}));
    frame();
    ASSERT_TRUE(XDoTool({"keydown", "w"}));
    frame();
    frame();
    ASSERT_TRUE(XDoTool({"keyup", "w"}));
    frame();
    EXPECT_EQ(sink.states, "241");

    McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
    McInputManager::DeleteDrivers();
    directInput->Release();
    DestroyWindow(window);
}

} // namespace
