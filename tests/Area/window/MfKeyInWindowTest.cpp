/*
 * Drives the input classes with real X events: xdotool presses keys and mouse buttons on the
 * display, and the tests check what comes out at the far end. The fixture opens a focused window
 * and hangs a DirectInput keyboard driver on it. A key travels from the display through the
 * window's messages to that driver, and Frame then runs the controller process, which lets the
 * triggers fire. A key sent has no effect on the checks until a Frame follows it. The mouse test
 * uses a driver of its own and reads it directly, and without DISPLAY every test here is skipped.
 */
#include <gtest/gtest.h>

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfMouseDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/input/MfCursor.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"
#include "tests/input/MfScriptLog.h"
#include "tests/support/MfXDoTool.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kTitle = "quarvine-input-window-test";

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

void Pump()
{
    MSG message;
    // PeekMessageA does not block, so the loop ends as soon as the queue is empty. The null window
    // takes in the messages of all windows of this thread.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

struct McSink {
    // Writes each state as one digit, so the order of the calls can be compared as a string; this
    // holds for states 0 to 9.
    void KeyPressed(const McAction* action) { states += char('0' + action->mState); }
    std::string states;
};

class KeyInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        MrSetVideoBackend(MeVideoBackend::kGL);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = kTitle;
        RegisterClassA(&windowClass);
        // A title of its own: a window of an earlier test may still be on the display.
        const std::string title = std::string(kTitle) + "-" + std::to_string(getpid());
        mWindow = CreateWindowExA(0, kTitle, title.c_str(), WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(mWindow, nullptr);

        void* object = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr),
                  DI_OK);
        mDirectInput = static_cast<IDirectInput8A*>(object);
        // Leaves the new keyboard as the driver the manager works with. The keyboard is not
        // deleted by the fixture itself: it goes with DeleteDrivers in TearDown.
        McInputManager::DeleteDrivers();
        mKeyboard = new McKeyboardDriver;
        mKeyboard->InitDirectInput(mDirectInput, mWindow);
        McInputManager::AddDriver(mKeyboard);
        // Handles the messages of the new window before xdotool searches for it by title. The
        // Frame after the search lets the focus change arrive, as xdotool sends its keys to the
        // window that has the focus.
        Frame();
        ASSERT_TRUE(XDoTool({"search", "--sync", "--name", title, "windowfocus", "--sync"}));
        Frame();
    }
    void TearDown() override
    {
        // Goes in the reverse order of the setup: the triggers refer to elements of the keyboard,
        // and the keyboard was set up with the DirectInput object and the window.
        McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
        McInputManager::DeleteDrivers();
        // GoogleTest runs TearDown after a skipped or failed SetUp too, so both pointers may still
        // be null here.
        if (mDirectInput)
            mDirectInput->Release();
        if (mWindow)
            DestroyWindow(mWindow);
    }

    void Frame()
    {
        // Pumps twice with a pause between, since an event sent by another process may need a
        // moment to come through the X server. The process runs last and so works on what both
        // pumps brought.
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Pump();
        mProcess.Process(0.0, 0.0);
    }

    HWND mWindow = nullptr;
    IDirectInput8A* mDirectInput = nullptr;
    McKeyboardDriver* mKeyboard = nullptr;
    GcControllerProcess mProcess;
};

TEST_F(KeyInWindow, PressedKeyReachesItsAction)
{
    McSink sink;
    // The sink's action hangs on the keyboard element 0x57, the one the w key below moves.
    McTriggerManager::AddTrigger(
        new McControlTrigger(McIdentifier(0xE3),
                             new McCallbackAction<McSink>(McIdentifier(0xE3), 7, &sink, &McSink::KeyPressed),
                             mKeyboard->GetElement(McIdentifier(0x57))),
        kAllContexts, kDefaultContextProvider, false);
    ASSERT_TRUE(XDoTool({"keydown", "w"}));
    Frame();
    Frame();
    ASSERT_TRUE(XDoTool({"keyup", "w"}));
    Frame();
    // One digit for each of the three frames: 2 as the key goes down, 4 while it is still held, 1
    // as it comes up.
    EXPECT_EQ(sink.states, "241");
}

// The key mapper's escape binding: the script's "Input" hears the keyboard's controller, the
// action and the press.
TEST_F(KeyInWindow, EscapeReachesTheScript)
{
    GcGame::sVM = MrScriptLogMachine();
    // The test adds no trigger itself: making the mapper is enough to bind the key.
    McAutoRefPtr<GcKeyMapper> mapper(new GcKeyMapper);
    ASSERT_TRUE(XDoTool({"keydown", "Escape"}));
    Frame();
    ASSERT_TRUE(XDoTool({"keyup", "Escape"}));
    Frame();
    // The log is compared whole, so the release must not call the script a second time.
    EXPECT_EQ(MrScriptLog(),
              std::vector<std::string>{MrScriptLogLine("Input", {MtLong(MrFourCC("cnt1")), 0xFB, 2})});
    GcGame::sVM = nullptr;
}

// The cursor mouse driver on the display's own pointer: moved by a real X event, measured
// from the centre and put back there; a real button press.
TEST_F(KeyInWindow, CursorMouseDriverReadsTheDisplaysPointer)
{
    McMouseDriver mouse;
    // The display's pointer as the event pump last heard of it.
    auto read = [&](double time) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Pump();
        mouse.GoCacheYourself(time);
    };
    McInputElement* movement = mouse.GetElement(kTwoAxisCntrl1);
    McInputElement* left = mouse.GetElement(kButton1);
    ASSERT_NE(left, nullptr);
    // The first read puts the pointer on the centre, which gives the move below a known start.
    read(1.0);
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, mouse.mCenterX);
    EXPECT_EQ(cursor.y, mouse.mCenterY);

    const std::string x = std::to_string(mouse.mCenterX + 10);
    const std::string y = std::to_string(mouse.mCenterY - 5);
    ASSERT_TRUE(XDoTool({"mousemove", "--sync", x, y}));
    ASSERT_TRUE(XDoTool({"mousedown", "1"}));
    // A loaded machine can take seconds to deliver the move.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits with Pump alone. A read here would already measure the move and put the pointer back,
    // and the read after the loop would find none.
    while (std::chrono::steady_clock::now() < deadline) {
        Pump();
        if (GetCursorPos(&cursor) && cursor.x == mouse.mCenterX + 10 && cursor.y == mouse.mCenterY - 5)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    read(2.0);
    EXPECT_TRUE(movement->HasInput());
    // Ten pixels to the right give +10 over the screen's width. Five pixels up, a smaller y on the
    // display, give a positive value on the second axis.
    EXPECT_FLOAT_EQ(movement->GetAxisValue(1), 10.0f / mouse.mScreenWidth);
    EXPECT_FLOAT_EQ(movement->GetAxisValue(2), 5.0f / mouse.mScreenHeight);
    EXPECT_TRUE(left->HasInput());
    ASSERT_TRUE(XDoTool({"mouseup", "1"}));
    read(3.0);
    EXPECT_FALSE(left->HasInput());
}

} // namespace
