// Movies played in a window, their keys, text and close put in SDL's own event queue as a
// window system puts them, each at a picture of the movie: Escape skips a movie once seen up, as
// the intro and as a script's movie; what was pressed and typed during a movie does not reach the
// game after it; a close ends a movie at once and still reaches the main loop; on a clock the test
// moves, Escape skips once the window has the focus back, and a press however short, made while
// the movie opens or while a picture is held, skips too. On a hidden window of the real backend
// (text needs one), so under a display; the pictures go to a recording device.
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "tests/support/MfScratchRoot.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "platform/clock/MfTimeGetTime.h"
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
#include <utility>
#include <vector>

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

// What the window system queues: keys, and the focus as a window manager moves it.
enum class MeQueued { kEscapeDown, kEscapeUp, kFocusLost, kFocusGained, kCoveredByAnother, kRaisedAgain };

bool Queue(HWND window, MeQueued what)
{
    switch (what) {
    case MeQueued::kEscapeDown:
    case MeQueued::kEscapeUp:
        return MrQueueKey(kScanEscape, what == MeQueued::kEscapeDown);
    case MeQueued::kFocusLost:
        return MrQueueWindowChange(window, MeWindowChange::kFocusLost);
    case MeQueued::kFocusGained:
        return MrQueueWindowChange(window, MeWindowChange::kFocusGained);
    case MeQueued::kCoveredByAnother:
        return MrQueueWindowChange(window, MeWindowChange::kPointerOut) &&
               MrQueueWindowChange(window, MeWindowChange::kFocusLost);
    case MeQueued::kRaisedAgain:
        return MrQueueWindowChange(window, MeWindowChange::kExposed) &&
               MrQueueWindowChange(window, MeWindowChange::kPointerIn) &&
               MrQueueWindowChange(window, MeWindowChange::kFocusGained);
    }
    return false;
}

// When an event is queued: before the player is prepared, after it, after the movie's open, or
// at so many milliseconds of the movie's clock.
constexpr int kBeforeInit = -3, kAfterInit = -2, kAfterOpen = -1;
using MtSchedule = std::vector<std::pair<int, MeQueued>>;

// Movies on a clock that moves 8 ms at each look at it, whatever else the machine does; the
// events of a schedule are queued as it passes their times.
class WindowMovieClockTest : public WindowMovieTest {
protected:
    void SetUp() override
    {
        WindowMovieTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        MrSetTimeSource([this] {
            const DWORD now = mNow += 8;
            for (auto& [at, what] : mTimed)
                if (at >= 0 && mPlaying && now - mStart >= DWORD(at)) {
                    EXPECT_TRUE(Queue(mWindow, what)) << "at " << at << " ms";
                    at = -1;
                }
            return now;
        });
        McMovieDescription four;
        four.mFrames = 100;
        four.mToneHz = 0.0;
        ASSERT_TRUE(MrWriteMovie((mRoot / "four.nut").string(), four));
        McMovieDescription held = four;
        held.mPictureTimes = {0.0, 0.04, 0.08, 5.08, 5.12};
        held.mFrames = MtULong(held.mPictureTimes.size());
        ASSERT_TRUE(MrWriteMovie((mRoot / "held.nut").string(), held));
    }
    void TearDown() override
    {
        MrSetTimeSource({});
        WindowMovieTest::TearDown();
    }

    // Plays Root/<name>, skippable, with the schedule's events; the seconds it lasted on the
    // test's clock. The window has the focus and Escape is up after it.
    double PlayScheduled(const std::string& name, const MtSchedule& schedule)
    {
        const auto queueAt = [&](int when) {
            for (const auto& [at, what] : schedule)
                if (at == when) {
                    EXPECT_TRUE(Queue(mWindow, what)) << "at " << when;
                }
        };
        mTimed.clear();
        for (const auto& event : schedule)
            if (event.first >= 0)
                mTimed.push_back(event);
        queueAt(kBeforeInit);
        mCinema->Init();
        queueAt(kAfterInit);
        EXPECT_TRUE(mCinema->LoadCinematic(McFixedStringTemplate<255>(("Root/" + name).c_str()), true));
        queueAt(kAfterOpen);
        mStart = mNow;
        mPlaying = true;
        mCinema->Process(0.0, 0.0);
        mPlaying = false;
        const double lasted = double(mNow - mStart) / 1000.0;
        mCinema->UnLoadCinematic();
        EXPECT_TRUE(Queue(mWindow, MeQueued::kFocusGained) && Queue(mWindow, MeQueued::kEscapeUp));
        MessageLoop();
        return lasted;
    }

    DWORD mNow = 1000;
    DWORD mStart = 0;
    bool mPlaying = false;
    MtSchedule mTimed;
};

// The focus moved to another window and given back, or another window raised over the movie's and
// the movie's raised again: Escape after that skips at once. A press while away does not, nor one
// held over the return, and none once the window stays away; the one after the return does.
// Four seconds of pictures; Escape held 150 ms.
TEST_F(WindowMovieClockTest, EscapeSkipsOnceTheWindowHasTheFocusBack)
{
    using enum MeQueued;
    const struct {
        const char* name;
        MtSchedule schedule;
        double skippedAt;
    } cases[] = {
        {"focus moved away at 1 s, back at 2 s, Escape at 3 s",
         {{1000, kFocusLost}, {2000, kFocusGained}, {3000, kEscapeDown}, {3150, kEscapeUp}},
         3.0},
        {"another window raised over it at 1 s, it raised again at 2 s, Escape at 3 s",
         {{1000, kCoveredByAnother}, {2000, kRaisedAgain}, {3000, kEscapeDown}, {3150, kEscapeUp}},
         3.0},
        {"Escape tapped while away, pressed again after the return",
         {{1000, kFocusLost},
          {1500, kEscapeDown},
          {1650, kEscapeUp},
          {2000, kFocusGained},
          {3000, kEscapeDown},
          {3150, kEscapeUp}},
         3.0},
        {"Escape pressed while away and held over the return, let go and pressed again",
         {{1000, kFocusLost},
          {1500, kEscapeDown},
          {2000, kFocusGained},
          {2500, kEscapeUp},
          {3000, kEscapeDown},
          {3150, kEscapeUp}},
         3.0},
        {"Escape pressed while away, the focus never back",
         {{1000, kFocusLost}, {2000, kEscapeDown}, {2150, kEscapeUp}},
         -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double lasted = PlayScheduled("four.nut", c.schedule);
        if (c.skippedAt < 0) {
            EXPECT_GE(lasted, 4.0 - 0.05);
        } else {
            EXPECT_GE(lasted, c.skippedAt);
            EXPECT_LT(lasted, c.skippedAt + 0.15);
        }
    }
}

// A press that goes down after the player is prepared skips, however short and wherever the movie
// waits: tapped while it opens, held 300 ms from its open, tapped 20 ms while one picture is held
// 5 s. A key held down from before is no press, though it is let go during the movie.
TEST_F(WindowMovieClockTest, EveryPressDuringTheMovieSkipsItAndAKeyHeldFromBeforeDoesNot)
{
    using enum MeQueued;
    const struct {
        const char* name;
        const char* movie;
        MtSchedule schedule;
        double skippedAt;
    } cases[] = {
        {"tapped as the movie opens", "four.nut", {{kAfterInit, kEscapeDown}, {kAfterInit, kEscapeUp}}, 0.0},
        {"tapped after the open, before the first picture",
         "four.nut",
         {{kAfterOpen, kEscapeDown}, {kAfterOpen, kEscapeUp}},
         0.0},
        {"held 300 ms from the open", "four.nut", {{kAfterOpen, kEscapeDown}, {300, kEscapeUp}}, 0.0},
        {"tapped 20 ms at 1 s, while a picture is held 5 s",
         "held.nut",
         {{1000, kEscapeDown}, {1020, kEscapeUp}},
         1.0},
        {"held from before the movie, let go while a picture is held",
         "held.nut",
         {{kBeforeInit, kEscapeDown}, {1000, kEscapeUp}},
         -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double lasted = PlayScheduled(c.movie, c.schedule);
        if (c.skippedAt < 0) {
            EXPECT_GE(lasted, 5.12);
        } else {
            EXPECT_GE(lasted, c.skippedAt);
            EXPECT_LT(lasted, c.skippedAt + 0.15);
        }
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
