// Movies played in a window, their keys, text and close put in SDL's own event queue as a
// window system puts them, each at a picture of the movie: Escape skips a movie once seen up, as
// the intro and as a script's movie; what was pressed and typed during a movie does not reach the
// game after it; a close ends a movie at once and still reaches the main loop. On a hidden window
// of the real backend (text needs one), so under a display; the pictures go to a recording device.
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "tests/support/MfScratchRoot.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "platform/input/MfDirectInput8.h"
#include "platform/input/MfInputEvents.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"
#include "render/MfDrawableContext.h"
#include "tests/script/MfOSITestMachine.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kScanEscape = 41;
constexpr BYTE kDikEscape = 0x01;

// Runs the test's events as each picture is drawn: the movie's next step finds them queued.
class McEventsAtPicturesDevice : public McRecordingDevice {
public:
    using McRecordingDevice::McRecordingDevice;
    std::function<void(int picture)> mAtPicture;
    int mPictures = 0;

protected:
    void BackendDraw(const MtDrawCall&) override
    {
        ++mPictures;
        if (mAtPicture)
            mAtPicture(mPictures);
    }
};

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

class WindowMovieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        mRoot.Mount("quarvine-window-movie");
        MrCompressionInit(false);
        std::filesystem::current_path(mRoot);
        gRInformInit = true;
        ASSERT_TRUE(MrWriteMovie((mRoot / "eight.nut").string(), McMovieDescription{}));

        MrSetVideoBackend(MeVideoBackend::kGL);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Ignore;
        windowClass.lpszClassName = "Movie Window";
        RegisterClassA(&windowClass);
        mWindow = CreateWindowExA(0, "Movie Window", "", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(mWindow, nullptr) << MrWindowFailure();
        void* object = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr),
                  DI_OK);
        GcMouseDriver::sDirectInput = static_cast<IDirectInput8A*>(object);
        // The game's own keyboard, as its keyboard driver makes it.
        ASSERT_EQ(GcMouseDriver::sDirectInput->CreateDevice(GUID_SysKeyboard, &mGameKeyboard, nullptr),
                  DI_OK);
        mGameKeyboard->SetDataFormat(&c_dfDIKeyboard);
        mGameKeyboard->SetCooperativeLevel(mWindow, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        ASSERT_EQ(mGameKeyboard->Acquire(), DI_OK);

        D3DPRESENT_PARAMETERS screen{};
        screen.BackBufferWidth = 640;
        screen.BackBufferHeight = 480;
        mDevice = new McEventsAtPicturesDevice(screen);
        McDrawableContext::mD3DDevice = mDevice;
        mCinema = new GcPreRenderCinema;
        MessageLoop();
    }
    void TearDown() override
    {
        mCinema = nullptr;
        McDrawableContext::mD3DDevice = nullptr;
        if (mDevice)
            mDevice->Release();
        if (mGameKeyboard)
            mGameKeyboard->Release();
        if (GcMouseDriver::sDirectInput)
            GcMouseDriver::sDirectInput->Release();
        GcMouseDriver::sDirectInput = nullptr;
        if (mWindow)
            DestroyWindow(mWindow);
        MessageLoop();
        MrSetVideoBackend(mBackend);
        if (mRoot.empty())
            return;
        MrInitFileManager(true);
        MrCompressionInit(true);
        std::filesystem::current_path(mWorkingFolder);
        mRoot.Release();
    }

    // Plays Root/eight.nut as the HUD director does; the pictures shown.
    int Play(bool skippable)
    {
        const int before = mDevice->mPictures;
        mCinema->Init();
        mCinema->LoadCinematic(McFixedStringTemplate<255>("Root/eight.nut"), skippable);
        mCinema->Process(0.0, 0.0);
        mCinema->UnLoadCinematic();
        return mDevice->mPictures - before;
    }
    bool EscapeDown() const
    {
        BYTE keys[256] = {};
        mGameKeyboard->GetDeviceState(sizeof keys, keys);
        return (keys[kDikEscape] & 0x80) != 0;
    }
    // The main loop's pass over the window's messages: the text and the closes that reached it.
    std::string MessageLoop() const
    {
        std::string seen;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_CHAR)
                seen += char(message.wParam);
            if (message.message == WM_CLOSE && message.hwnd == mWindow)
                seen += "[close]";
        }
        return seen;
    }

    const std::filesystem::path mWorkingFolder = std::filesystem::current_path();
    const MeVideoBackend mBackend = MrVideoBackend();
    McScratchRoot mRoot;
    HWND mWindow = nullptr;
    IDirectInputDevice8A* mGameKeyboard = nullptr;
    McEventsAtPicturesDevice* mDevice = nullptr;
    McAutoRefPtr<GcPreRenderCinema> mCinema;
};

// Escape's presses and releases by picture (down: true), text typed at the first; the movie has
// eight frames and shows seven. After each movie the game's keyboard has Escape up, also after the
// held key's repeat, and the text is gone.
TEST_F(WindowMovieTest, EscapeFromTheWindowsQueueSkipsAtOnceAndStaysTheMovies)
{
    const struct {
        const char* name;
        bool skippable;
        bool heldBefore;
        std::map<int, bool> escape;
        int shown;
    } cases[] = {
        {"pressed at the third picture", true, false, {{3, true}}, 3},
        {"held from before the start, let go at the second, pressed at the fourth",
         true,
         true,
         {{2, false}, {4, true}},
         4},
        {"held from before the start to the end", true, true, {}, 7},
        {"pressed at the third picture of a movie that may not be skipped", false, false, {{3, true}}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.heldBefore) {
            ASSERT_TRUE(MrQueueKey(kScanEscape, true));
        }
        const int start = mDevice->mPictures;
        mDevice->mAtPicture = [&, start](int picture) {
            const auto press = c.escape.find(picture - start);
            const bool queued = (picture - start != 1 || MrQueueText(mWindow, "x")) &&
                                (press == c.escape.end() || MrQueueKey(kScanEscape, press->second));
            EXPECT_TRUE(queued) << "at picture " << picture - start;
        };
        EXPECT_EQ(Play(c.skippable), c.shown);
        mDevice->mAtPicture = nullptr;
        EXPECT_FALSE(EscapeDown());
        ASSERT_TRUE(MrQueueKey(kScanEscape, true, true));
        EXPECT_EQ(MessageLoop(), "");
        EXPECT_FALSE(EscapeDown());
        ASSERT_TRUE(MrQueueKey(kScanEscape, false));
        MessageLoop();
    }
}

// A script that plays the movie ten times over, skippable, Escape pressed at the second picture of
// each play and held on into the next, let go and pressed again there: each play ends at its
// second picture, and the script's call returns.
TEST_F(WindowMovieTest, EachOfAScriptsMoviesIsSkippedInTurn)
{
    constexpr int kPlays = 10;
    std::string text = ".function Play 0\n";
    for (int play = 0; play < kPlays; ++play)
        text += " PushConstantString \"Root/eight.nut\"\n PushConstanti32 1\n CallGameFunction "
                "\"GcHudDirector\" \"PlayCinematic\" 2\n Pop\n";
    text += " PushNothing\n Return\n";
    GcHudDirector::sMainCinema = mCinema;
    mDevice->mAtPicture = [](int picture) {
        const bool queued =
            picture % 2 != 0 || (MrQueueKey(kScanEscape, false) && MrQueueKey(kScanEscape, true));
        EXPECT_TRUE(queued) << "at picture " << picture;
    };
    EXPECT_EQ(RaisedBy([&text] { MakeMachine(text)->Call("Play"); }), "");
    GcHudDirector::sMainCinema = nullptr;
    EXPECT_EQ(mDevice->mPictures, 2 * kPlays);
    EXPECT_FALSE(EscapeDown());
    ASSERT_TRUE(MrQueueKey(kScanEscape, false));
    MessageLoop();
}

// The window closed during a movie ends it at once, no movie opens after, and the close is still
// there for the main loop. In a process of its own, as a request to stop is never taken back.
TEST_F(WindowMovieTest, AWindowClosedDuringAMovieEndsItAtOnceAndStillReachesTheMainLoop)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            mDevice->mAtPicture = [](int picture) {
                if (picture == 3)
                    MrQueueQuit();
            };
            const int shown = Play(true);
            mCinema->Init();
            const bool loaded = mCinema->LoadCinematic(McFixedStringTemplate<255>("Root/eight.nut"), true);
            mCinema->UnLoadCinematic();
            std::fprintf(stderr, "shown %d, loaded %d, %s\n", shown, int(loaded), MessageLoop().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "shown 3, loaded 0, \\[close\\]");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
