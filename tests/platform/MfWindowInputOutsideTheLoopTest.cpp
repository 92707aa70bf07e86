// A loop that runs outside the message loop takes the window's events from SDL's own queue, as
// a window system queues them: the keyboard reads its keys at once and the text waits for the
// message loop; dropped at the loop's end, what was pressed and typed meanwhile goes, a key held
// on counting as up until it is pressed again. On a hidden window of the real backend (the text
// needs one), so under a display.
#include "platform/input/MfDirectInput8.h"
#include "platform/input/MfInputEvents.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kScanEscape = 41;
constexpr BYTE kDikEscape = 0x01;

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

class WindowInputOutsideTheLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        MrSetVideoBackend(MeVideoBackend::kGL);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Ignore;
        windowClass.lpszClassName = "Outside The Loop";
        RegisterClassA(&windowClass);
        mWindow =
            CreateWindowExA(0, "Outside The Loop", "", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(mWindow, nullptr) << MrWindowFailure();
        void* object = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr),
                  DI_OK);
        mInput = static_cast<IDirectInput8A*>(object);
        ASSERT_EQ(mInput->CreateDevice(GUID_SysKeyboard, &mKeyboard, nullptr), DI_OK);
        mKeyboard->SetDataFormat(&c_dfDIKeyboard);
        mKeyboard->SetCooperativeLevel(mWindow, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        ASSERT_EQ(mKeyboard->Acquire(), DI_OK);
        MessageLoop();
    }
    void TearDown() override
    {
        if (mKeyboard)
            mKeyboard->Release();
        if (mInput)
            mInput->Release();
        if (mWindow)
            DestroyWindow(mWindow);
        MessageLoop();
        MrSetVideoBackend(mBackend);
    }

    bool EscapeDown() const
    {
        BYTE keys[256] = {};
        mKeyboard->GetDeviceState(sizeof keys, keys);
        return (keys[kDikEscape] & 0x80) != 0;
    }
    // The message loop's pass: the text that reached it.
    std::string MessageLoop() const
    {
        std::string typed;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == WM_CHAR)
                typed += char(message.wParam);
        return typed;
    }

    const MeVideoBackend mBackend = MrVideoBackend();
    HWND mWindow = nullptr;
    IDirectInput8A* mInput = nullptr;
    IDirectInputDevice8A* mKeyboard = nullptr;
};

TEST_F(WindowInputOutsideTheLoop, TakenTheKeysReadAtOnceAndTheTextWaitsForTheMessageLoop)
{
    ASSERT_TRUE(MrQueueKey(kScanEscape, true));
    ASSERT_TRUE(MrQueueText(mWindow, "q"));
    EXPECT_FALSE(EscapeDown());
    MrTakeWindowEvents();
    EXPECT_TRUE(EscapeDown());
    EXPECT_EQ(MessageLoop(), "q");
    ASSERT_TRUE(MrQueueKey(kScanEscape, false));
    MrTakeWindowEvents();
    EXPECT_FALSE(EscapeDown());
}

// Escape pressed in the loop and held on past its end, as the press that skips a movie is.
TEST_F(WindowInputOutsideTheLoop, DroppedAKeyHeldOnIsUpUntilPressedAgainAndTheTextGoes)
{
    ASSERT_TRUE(MrQueueText(mWindow, "a"));
    ASSERT_TRUE(MrQueueKey(kScanEscape, true));
    MrTakeWindowEvents();
    ASSERT_TRUE(EscapeDown());
    // Still waiting in SDL's queue as the loop ends.
    ASSERT_TRUE(MrQueueKey(kScanEscape, true, true));
    ASSERT_TRUE(MrQueueText(mWindow, "b"));
    MrDropWindowInput();
    const struct {
        const char* what;
        bool repeat, up, down;
        bool escapeDown;
    } steps[] = {
        {"the loop's end", false, false, false, false}, {"the held key's repeat", true, false, false, false},
        {"let go", false, true, false, false},          {"pressed again", false, false, true, true},
        {"repeated", true, false, false, true},         {"let go again", false, true, false, false},
    };
    for (const auto& step : steps) {
        const bool queued = (!step.repeat || MrQueueKey(kScanEscape, true, true)) &&
                            (!step.up || MrQueueKey(kScanEscape, false)) &&
                            (!step.down || MrQueueKey(kScanEscape, true));
        ASSERT_TRUE(queued) << step.what;
        EXPECT_EQ(MessageLoop(), "") << step.what;
        EXPECT_EQ(EscapeDown(), step.escapeDown) << step.what;
    }
}

} // namespace
