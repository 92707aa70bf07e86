/*
 * Runs the window calls, the message queue and the message box on the null video backend, so no
 * display is needed. MakeWindow creates a window whose procedure logs what reaches it in sSeen,
 * and Drain empties the queue, dispatching as it goes and returning what it took. Comparing the
 * two records tells posted messages from those sent straight to the procedure. sSeen outlives each
 * test, so a test that reads it clears it first.
 */
#include "platform/window/MfWindow.h"
#include "platform/window/MfMessageBox.h"
#include "platform/window/MfVideoBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The message queue and window procedures on the headless backend.

namespace {

std::vector<std::string> sSeen;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    // Logged in decimal before anything is acted on, so WM_CLOSE comes ahead of the WM_DESTROY
    // that DestroyWindow sends from inside this call.
    sSeen.push_back(std::to_string(message) + ":" + std::to_string(wParam));
    if (message == WM_CLOSE)
        DestroyWindow(window);
    if (message == WM_DESTROY)
        PostQuitMessage(3);
    // A value unlike 0, so a result of 7 from SendMessageA proves that the procedure ran.
    return 7;
}

HWND MakeWindow()
{
    MrSetVideoBackend(MeVideoBackend::kNull);
    // The class stays registered after its windows are gone, and a second registration of the name
    // fails, so this is done once per run.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "Test Class";
        EXPECT_NE(RegisterClassA(&windowClass), 0);
        EXPECT_EQ(RegisterClassA(&windowClass), 0); // taken
        registered = true;
    }
    return CreateWindowExA(0, "Test Class", "Test", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                           nullptr, nullptr);
}

std::vector<MSG> Drain()
{
    std::vector<MSG> taken;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(message);
        // WM_QUIT belongs to no window; it is recorded but not dispatched, and the loop goes on
        // until the queue is empty.
        if (message.message != WM_QUIT)
            DispatchMessageA(&message);
    }
    return taken;
}

} // namespace

TEST(Window, ClosingDestroysTheWindowAndQuitsAfterTheRestOfTheQueue)
{
    sSeen.clear();
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CreateWindowExA(0, "No Class", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);

    // With no handles and a zero timeout this only polls the queue; WAIT_OBJECT_0 plus a handle
    // count of 0 later means that a message is waiting.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, 0, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    PostMessageA(window, WM_ACTIVATEAPP, 1, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    PostMessageA(window, WM_CHAR, 'x', 0); // goes with the window
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, 0, 0, QS_ALLINPUT), WAIT_OBJECT_0);

    const std::vector<MSG> taken = Drain();
    // WM_ACTIVATEAPP, WM_CLOSE and WM_QUIT. WM_DESTROY is missing because it is sent, not posted.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken.back().message, WM_QUIT);
    EXPECT_EQ(taken.back().wParam, 3u);
    EXPECT_EQ(sSeen, (std::vector<std::string>{"28:1", "16:0", "2:0"}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0); // a stale handle is refused
    EXPECT_FALSE(PostMessageA(window, WM_CLOSE, 0, 0));
}

TEST(Window, SentMessagesReachTheProcedureAtOnce)
{
    sSeen.clear();
    HWND window = MakeWindow();
    EXPECT_EQ(SendMessageA(window, WM_QUERYNEWPALETTE, 0, 0), 7);
    EXPECT_EQ(sSeen, std::vector<std::string>{"783:0"});
    EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
    DestroyWindow(window);
    // Takes out the WM_QUIT posted on destruction, which would otherwise wait in the queue for a
    // later test.
    Drain();
}

TEST(Window, TheCursorCountsShowsAndHides)
{
    EXPECT_EQ(ShowCursor(0), -1);
    EXPECT_EQ(ShowCursor(1), 0);
    EXPECT_EQ(SetCursor(nullptr), nullptr);
}

TEST(MessageBox, WithoutADisplayTheTextIsEchoedAndTheDefaultAnswerTaken)
{
    MrSetVideoBackend(MeVideoBackend::kNull);
    static std::string echoed;
    MrSetMessageBoxEcho(
        [](const char* caption, const char* text) { echoed = std::string(caption) + "|" + text; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "line one\r\nline two", "Caption", MB_OKCANCEL), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption\nline one\nline two\n");
    EXPECT_EQ(echoed, "Caption|line one\nline two");
    // Later message boxes must not go on writing to this test's string.
    MrSetMessageBoxEcho(nullptr);
}

TEST(MessageBox, LongLinesAreWrappedToTheBox)
{
    const std::string a70(70, 'a');
    struct Case {
        std::string text;
        std::string shown;
    };
    // The box is 72 characters wide: 70 letters and " b" just fit, while a tab's 4 blanks leave
    // room for 68 letters, so 2 move to the next line.
    const Case cases[] = {
        {"short\nlines stay", "short\nlines stay"},
        {a70 + " b c", a70 + " b\nc"}, // the last blank that keeps the line within the box
        {"\t" + a70, "    " + a70.substr(0, 68) + "\n    aa"},    // a tab is four blanks; the indent stays
        {"/home/" + a70 + "/Data", "/home/\n" + a70 + "/\nData"}, // a path breaks after a slash
        {std::string(80, 'a'), std::string(72, 'a') + "\n" + std::string(8, 'a')},
        {a70 + " b", a70 + " b"},                       // a line as wide as the box stays whole
        {"/" + a70 + "a/bbbb", "/" + a70 + "a\n/bbbb"}, // a slash just past the box is no break
    };
    for (const Case& c : cases)
        EXPECT_EQ(MrWrapForMessageBox(c.text), c.shown) << c.text;
}
