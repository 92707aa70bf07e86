// Movies played through the movie player on short generated movies, on a clock the test moves:
// every picture shown at its own time at any rate, in step with its sound, and dropped when it
// comes too late; the movie ended once its pictures and its sound have; Escape's latch and skip,
// and movies that are
// missing, cut short, damaged past their first pictures or no movie at all, each passed over and
// named once in the release log; played by a script, a movie's time is left out of the call's
// unless it does not play.
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "tests/support/MfScratchRoot.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Audio/Gf3DSound.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSystemVolume.h"
#include "platform/audio/MfRecordingSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/window/MfStopSignals.h"
#include "script/osi/MfOSICallBudget.h"
#include "tests/input/MfScriptedDirectInput.h"
#include "tests/script/MfOSITestMachine.h"
#include "tests/support/MfMovieReadWatch.h"
#include "tests/support/MfRecordingContext.h"
#include "tools/formats/MfFormatFile.h"
#include "tools/video/MfMovieDamage.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace {

// A keyboard whose Escape key is down at the given reads (counted from 1), and was tapped (down
// and up in its buffered changes) before the given reads; at read mStopAt the game is asked to
// stop, as its window's close box does.
class McEscapeKeyboard : public McScriptedDevice {
public:
    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        mState[1] = mEscapeDown.count(mReads + 1) ? 0x80 : 0;
        if (mEscapeTapped.count(mReads + 1))
            mChanges = {{1, 0x80, 0, 0, 0}, {1, 0, 0, 0, 0}};
        if (mReads + 1 == mStopAt)
            MrCountAQuitAsAStopRequest();
        return McScriptedDevice::GetDeviceState(size, data);
    }
    std::set<int> mEscapeDown;
    std::set<int> mEscapeTapped;
    int mStopAt = 0;
};

class MovieTest : public ::testing::Test {
protected:
    MovieTest()
    {
        // Each read by the thread that plays moves the clock on by mStep milliseconds: the movie's
        // time goes as the player looks at it, whatever else the machine does. The sound's feeder
        // reads it without moving it, for how often it wakes is the machine's to say.
        MrSetTimeSource([this, player = std::this_thread::get_id()] {
            return std::this_thread::get_id() == player ? mNow.fetch_add(mStep) : mNow.load();
        });
        mRoot.Mount("quarvine-movie");
        MrCompressionInit(false);
        std::filesystem::current_path(mRoot);
        gRInformInit = true;
        mInput.Add(GUID_SysKeyboard, &mKeyboard);
        GcMouseDriver::sDirectInput = &mInput;
        mCinema = new GcPreRenderCinema;
    }
    ~MovieTest() override
    {
        mCinema = nullptr;
        GcMouseDriver::sDirectInput = nullptr;
        MrInitFileManager(true);
        MrCompressionInit(true);
        std::filesystem::current_path(mWorkingFolder);
        mRoot.Release();
        MrSetTimeSource({});
    }

    // Plays Root/<name> as the HUD director does; the pictures shown.
    std::uint32_t Play(const char* name, bool skippable = true)
    {
        const std::uint32_t before = mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP);
        mCinema->Init();
        mCinema->LoadCinematic(McFixedStringTemplate<255>((std::string("Root/") + name).c_str()), skippable);
        mCinema->Process(0.0, 0.0);
        mCinema->UnLoadCinematic();
        return mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP) - before;
    }

    static int LogLines(const std::string& text)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    std::atomic<DWORD> mNow{1000};
    std::atomic<DWORD> mStep{4};
    const std::filesystem::path mWorkingFolder = std::filesystem::current_path();
    McScratchRoot mRoot;
    McRecordingContext mContext;
    McEscapeKeyboard mKeyboard;
    McScriptedDirectInput mInput;
    McAutoRefPtr<GcPreRenderCinema> mCinema;
};

TEST_F(MovieTest, EveryFrameIsDecodedAndShown)
{
    const struct {
        const char* container;
        int tolerance;
    } cases[] = {{"nut", 0}, {"mkv", 24}};
    for (const auto& c : cases) {
        McMovieDescription movie;
        movie.mContainer = c.container;
        const std::string name = std::string("eight.") + c.container;
        ASSERT_TRUE(MrWriteMovie((mRoot / name).string(), movie)) << c.container;
        mCinema->Init();
        ASSERT_TRUE(mCinema->LoadCinematic(McFixedStringTemplate<255>(("Root/" + name).c_str()), true));
        EXPECT_EQ(mCinema->mMovie->Frames, 8u) << c.container;
        const std::uint32_t before = mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP);
        EXPECT_TRUE(mCinema->Process(0.0, 0.0));
        // The last frame is decoded but its step ends the movie before it is shown.
        EXPECT_EQ(mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP) - before, 7u) << c.container;
        EXPECT_EQ(mCinema->mMovie->FrameNum, 8u);
        // The frame buffer holds the last frame from its top-left corner: the white marker, the
        // frame's colour, and black beyond the movie's 64 by 48 pixels.
        MtUInt8 b, g, r;
        MrMovieFrameColour(7, b, g, r);
        const MtUInt8* pixel = &mCinema->mFrameBuffer[GcPreRenderCinema::kPitch * 10 + 4 * 10];
        EXPECT_NEAR(pixel[0], b, c.tolerance) << c.container;
        EXPECT_NEAR(pixel[1], g, c.tolerance) << c.container;
        EXPECT_NEAR(pixel[2], r, c.tolerance) << c.container;
        if (c.tolerance == 0) {
            EXPECT_EQ(mCinema->mFrameBuffer[0], 255);
        }
        EXPECT_EQ(mCinema->mFrameBuffer[GcPreRenderCinema::kPitch * 100 + 4 * 100], 0);
        mCinema->UnLoadCinematic();
    }
}

// A device that keeps the corners of the last picture drawn from memory.
class McPictureCornersDevice : public McRecordingDevice {
public:
    using McRecordingDevice::McRecordingDevice;
    float mLeft = -1, mTop = -1, mRight = -1, mBottom = -1;

protected:
    void BackendDraw(const MtDrawCall& draw) override
    {
        if (draw.mVertexBuffer || draw.mVertexCount != 4)
            return;
        float first[2], last[2];
        std::memcpy(first, draw.mVertices, sizeof first);
        std::memcpy(last, draw.mVertices + 3 * std::size_t(draw.mStride), sizeof last);
        mLeft = first[0] + 0.5f, mTop = first[1] + 0.5f, mRight = last[0] + 0.5f, mBottom = last[1] + 0.5f;
    }
};

// A device that notes each picture drawn: which of the movie's it is, by the colour of the frame
// buffer, when on the test's clock, and when on the movie's.
class McPictureTimesDevice : public McRecordingDevice {
public:
    McPictureTimesDevice(const GcPreRenderCinema& cinema, const std::atomic<DWORD>& now)
        : McRecordingDevice(D3DPRESENT_PARAMETERS{}), mCinema(cinema), mNow(now)
    {
    }
    struct MtShown {
        int mPicture;
        DWORD mAt;
        double mMovieClock;
    };
    std::vector<MtShown> mShown;

protected:
    void BackendDraw(const MtDrawCall&) override
    {
        const MtUInt8* pixel = &mCinema.mFrameBuffer[GcPreRenderCinema::kPitch * 10 + 4 * 10];
        int picture = -1;
        for (MtULong i = 0; i < 800 && picture < 0; ++i) {
            MtUInt8 b, g, r;
            MrMovieFrameColour(i, b, g, r);
            if (pixel[0] == b && pixel[1] == g && pixel[2] == r)
                picture = int(i);
        }
        const DWORD at = mNow;
        mShown.push_back({picture, at, BinkPlaySeconds(mCinema.mMovie)});
    }

private:
    const GcPreRenderCinema& mCinema;
    const std::atomic<DWORD>& mNow;
};

// Plays a movie whole, the pictures it shows noted with their times.
class MoviePacingTest : public MovieTest {
protected:
    std::vector<McPictureTimesDevice::MtShown> PlayTimed(const McMovieDescription& movie)
    {
        EXPECT_TRUE(MrWriteMovie((mRoot / "timed.nut").string(), movie));
        McPictureTimesDevice* device = new McPictureTimesDevice(*mCinema, mNow);
        McDrawableContext::mD3DDevice = device;
        mCinema->Init();
        EXPECT_TRUE(mCinema->LoadCinematic(McFixedStringTemplate<255>("Root/timed.nut"), true));
        mStart = mNow;
        mCinema->Process(0.0, 0.0);
        mEnd = mNow;
        mCinema->UnLoadCinematic();
        McDrawableContext::mD3DDevice = mContext.mDevice;
        std::vector<McPictureTimesDevice::MtShown> shown = device->mShown;
        device->Release();
        return shown;
    }
    // Seconds of the test's clock from the start of the movie's play to at.
    double Since(DWORD at) const { return double(at - mStart) / 1000.0; }
    DWORD mStart = 0;
    DWORD mEnd = 0;
};

// At any rate, or one that varies, each picture is shown at its own time, none dropped, and the
// movie ends at its last picture's.
TEST_F(MoviePacingTest, EveryPictureIsShownAtItsOwnTime)
{
    const struct {
        MtULong rate, base;
        std::vector<double> times;
    } cases[] = {
        {24, 1, {}},
        {25, 1, {}},
        {30000, 1001, {}},
        {30, 1, {}},
        {50, 1, {}},
        {60, 1, {}},
        {25, 1, {0.0, 0.02, 0.1, 0.25, 0.26, 0.5, 0.9, 0.94, 1.2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + "/" + std::to_string(c.base) +
                     (c.times.empty() ? "" : ", varying"));
        McMovieDescription movie;
        movie.mFramesPerSecond = c.rate;
        movie.mRateBase = c.base;
        movie.mPictureTimes = c.times;
        movie.mFrames = c.times.empty() ? c.rate / c.base / 2 : MtULong(c.times.size());
        movie.mToneHz = 0.0;
        const auto time = [&](std::size_t i) {
            return c.times.empty() ? double(i * c.base) / c.rate : c.times[i];
        };
        mStep = 2;
        const std::vector<McPictureTimesDevice::MtShown> shown = PlayTimed(movie);
        ASSERT_EQ(shown.size(), movie.mFrames - 1);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].mPicture, int(i));
            EXPECT_GE(shown[i].mMovieClock, time(i) - 1e-9) << i;
            EXPECT_LT(shown[i].mMovieClock, time(i) + 0.01) << i;
        }
        EXPECT_GE(Since(mEnd), time(movie.mFrames - 1));
        EXPECT_LT(Since(mEnd), time(movie.mFrames - 1) + 0.02);
    }
}

// On a machine that cannot keep up (the clock jumps 30 ms at each look), the pictures that come
// too late are dropped: those shown are shown near their time, in order, and the movie lasts its
// own length.
TEST_F(MoviePacingTest, PicturesTooLateAreDroppedAndTheMovieIsNotSlowed)
{
    McMovieDescription movie;
    movie.mFrames = 100;
    movie.mToneHz = 0.0;
    mStep = 30;
    const std::vector<McPictureTimesDevice::MtShown> shown = PlayTimed(movie);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 80u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_LE(Since(shown[i].mAt), shown[i].mPicture * 0.04 + GcPreRenderCinema::kLateness + 0.1) << i;
        if (i > 0) {
            EXPECT_GT(shown[i].mPicture, shown[i - 1].mPicture);
        }
    }
    EXPECT_LT(Since(mEnd), 4.0 + 0.2);
}

// With a soundtrack the movie's clock is its sound's play position: each picture shows when the
// sound has played to its time, all of the sound is heard, and the movie ends when the longer of
// its pictures and its sound ends, mono or stereo.
TEST_F(MoviePacingTest, PicturesFollowTheSoundAndTheMovieEndsWithTheLongerOfThem)
{
    auto backend = std::make_unique<McRecordingSoundBackend>();
    const std::shared_ptr<McRecordedStream> stream = backend->mStream;
    Gc3DSound::StartSoundSystem(nullptr, std::move(backend));
    // Closed however the test ends.
    const std::unique_ptr<void, void (*)(void*)> system(stream.get(),
                                                        [](void*) { Gc3DSound::KillSoundSystem(); });
    const struct {
        MtULong channels;
        double pictureSeconds, soundSeconds;
    } cases[] = {{1, 1.0, 2.0}, {2, 1.0, 2.0}, {2, 2.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, pictures " + std::to_string(c.pictureSeconds) +
                     " s, sound " + std::to_string(c.soundSeconds) + " s");
        McMovieDescription movie;
        movie.mFrames = MtULong(c.pictureSeconds * 25);
        movie.mChannels = c.channels;
        movie.mSoundSeconds = c.soundSeconds;
        mStep = 2;
        mKeyboard.mReads = 0;
        const std::vector<McPictureTimesDevice::MtShown> shown = PlayTimed(movie);
        ASSERT_EQ(shown.size(), movie.mFrames - 1);
        // Escape is looked at once a picture, and once every tenth of a second while the last
        // waits for the sound to end.
        const double soundAfter = std::max(0.0, c.soundSeconds - c.pictureSeconds);
        EXPECT_GE(mKeyboard.mReads, int(movie.mFrames) + int(soundAfter * 8));
        EXPECT_LE(mKeyboard.mReads, int(movie.mFrames) + 2 + int(soundAfter * 12));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown[i].mMovieClock, double(i) * 0.04 - 1e-9) << i;
            EXPECT_LT(shown[i].mMovieClock, double(i) * 0.04 + 0.03) << i;
        }
        const std::lock_guard lock(stream->mLock);
        EXPECT_EQ(stream->mHeard.size(), std::size_t(c.soundSeconds * movie.mSampleRate) * c.channels);
        EXPECT_GE(Since(mEnd), std::max(c.pictureSeconds - 0.04, c.soundSeconds));
    }
}

// While a picture is held 5 s, Escape and the window's events are looked at ten times a second of
// the movie's clock: a stop or an Escape is seen within a tenth of a second, and looking costs no
// more than that.
TEST_F(MoviePacingTest, WhileAPictureIsHeldItsKeysAreLookedAtTenTimesASecond)
{
    McMovieDescription movie;
    movie.mPictureTimes = {0.0, 0.04, 0.08, 5.08, 5.12};
    movie.mFrames = MtULong(movie.mPictureTimes.size());
    movie.mToneHz = 0.0;
    mKeyboard.mReads = 0;
    const std::vector<McPictureTimesDevice::MtShown> shown = PlayTimed(movie);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_GE(Since(shown[3].mAt), 5.08);
    // A look for each of the five pictures, and fifty over the five seconds held.
    EXPECT_GE(mKeyboard.mReads, 5 + 40);
    EXPECT_LE(mKeyboard.mReads, 5 + 55);
}

TEST_F(MovieTest, ThePictureStandsAsLargeAsTheScreenHoldsItsFourByThreeShapeCentred)
{
    McMovieDescription movie;
    ASSERT_TRUE(MrWriteMovie((mRoot / "eight.nut").string(), movie));
    const struct {
        UINT width, height;
        float left, top, right, bottom;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},
        {1024, 768, 0, 0, 1024, 768},
        {1280, 720, 160, 0, 1120, 720},
        {1920, 1080, 240, 0, 1680, 1080},
        {1280, 1024, 0, 32, 1280, 992},
        {480, 640, 0, 140, 480, 500},
        {1280, 200, 1520 / 3.0f, 0, 2320 / 3.0f, 200},
    };
    for (const auto& c : cases) {
        D3DPRESENT_PARAMETERS screen{};
        screen.BackBufferWidth = c.width;
        screen.BackBufferHeight = c.height;
        McPictureCornersDevice* device = new McPictureCornersDevice(screen);
        McDrawableContext::mD3DDevice = device;
        {
            const McAutoRefPtr<GcPreRenderCinema> cinema = new GcPreRenderCinema;
            cinema->Init();
            ASSERT_TRUE(cinema->LoadCinematic(McFixedStringTemplate<255>("Root/eight.nut"), true));
            cinema->Process(0.0, 0.0);
            cinema->UnLoadCinematic();
        }
        McDrawableContext::mD3DDevice = mContext.mDevice;
        const float slack = 1e-3f;
        EXPECT_NEAR(device->mLeft, c.left, slack) << c.width << "x" << c.height;
        EXPECT_NEAR(device->mTop, c.top, slack) << c.width << "x" << c.height;
        EXPECT_NEAR(device->mRight, c.right, slack) << c.width << "x" << c.height;
        EXPECT_NEAR(device->mBottom, c.bottom, slack) << c.width << "x" << c.height;
        device->Release();
    }
}

TEST_F(MovieTest, EscapeSkipsOnceSeenUp)
{
    ASSERT_TRUE(MrWriteMovie((mRoot / "eight.nut").string(), McMovieDescription{}));
    const struct {
        const char* name;
        std::set<int> escapeDown, escapeTapped;
        HRESULT buffered;
        bool skippable;
        std::uint32_t shown;
        int reads;
    } cases[] = {
        {"never pressed", {}, {}, DI_OK, true, 7, 8},
        {"never pressed, on a keyboard that buffers nothing", {}, {}, DIERR_NOTBUFFERED, true, 7, 8},
        {"held from the start, up, then pressed at step 5", {1, 2, 5}, {}, DI_OK, true, 4, 5},
        {"held all the way", {1, 2, 3, 4, 5, 6, 7, 8}, {}, DI_OK, true, 7, 8},
        {"held from the start, up, then tapped between two steps, seen at step 5",
         {1, 2},
         {5},
         DI_OK,
         true,
         4,
         5},
        {"pressed, but the movie may not be skipped", {3}, {}, DI_OK, false, 7, 0},
    };
    for (const auto& c : cases) {
        mKeyboard.mEscapeDown = c.escapeDown;
        mKeyboard.mEscapeTapped = c.escapeTapped;
        mKeyboard.mDataResult = c.buffered;
        mKeyboard.mReads = 0;
        EXPECT_EQ(Play("eight.nut", c.skippable), c.shown) << c.name;
        EXPECT_EQ(mKeyboard.mReads, c.reads) << c.name;
    }
}

// Asked to stop (the window closed, here; a signal counts the same), the game is on its way out:
// a playing movie ends in the step that sees it, unnamed, and no movie is opened after. In a child
// process, as a request to stop is never taken back.
TEST_F(MovieTest, AskedToStopTheGameAMovieEndsAtOnceAndNoneOpensAfter)
{
    McMovieDescription twoSeconds;
    twoSeconds.mFrames = 50;
    ASSERT_TRUE(MrWriteMovie((mRoot / "two.nut").string(), twoSeconds));
    mKeyboard.mStopAt = 3;
    EXPECT_EXIT(
        {
            const std::uint32_t shown = Play("two.nut");
            mCinema->Init();
            const bool loaded = mCinema->LoadCinematic(McFixedStringTemplate<255>("Root/two.nut"), true);
            mCinema->UnLoadCinematic();
            std::fprintf(stderr, "shown %u, loaded %d, named %d\n", shown, int(loaded), LogLines("Movie "));
            // The fixture's engine blocks outlive this process: no heap check at its end.
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "shown 3, loaded 0, named 0");
}

// A stop that comes while a movie is counted, before its first picture, ends the count, and the
// movie does not play; nor is it named failed, as it was the stop, not the movie, that ended it.
TEST_F(MovieTest, AskedToStopWhileAMovieIsCountedItIsNotNamedFailed)
{
    McMovieDescription movie;
    movie.mFrames = 100;
    ASSERT_TRUE(MrWriteMovie((mRoot / "long.nut").string(), movie));
    EXPECT_EXIT(
        {
            const McMovieReadWatch stopAtTheFirstPacket(1);
            mCinema->Init();
            const bool loaded = mCinema->LoadCinematic(McFixedStringTemplate<255>("Root/long.nut"), true);
            mCinema->UnLoadCinematic();
            std::fprintf(stderr, "loaded %d, named %d, failed %d\n", int(loaded), LogLines("Movie "),
                         int(mCinema->Failed(McFixedStringTemplate<255>("Root/long.nut"))));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "loaded 0, named 0, failed 0");
}

std::vector<MtUInt8> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

// Beside eight.nut, two.mkv (two seconds) and stale.mkv (one second, whose header says it lasts
// two), the movies that do not play to their end: missing.nut (none), text.nut (no movie), cut.nut
// (its last two fifths cut off), cut.avi (an AVI of eight pictures so, whose reader reports
// nothing), cut-index-first.mp4 (an H.264 MP4 of eight pictures so, its index before its data,
// which lists pictures past the file's end), zeroed.mkv (two.mkv with its bytes past the first
// four kilobytes zero, which its container reads as the file's end) and zeroed.nut (eight.nut so, a
// container that states no length).
void WriteBadMovies(const std::filesystem::path& root)
{
    ASSERT_TRUE(MrWriteMovie((root / "eight.nut").string(), McMovieDescription{}));
    const std::vector<MtUInt8> bytes = ReadBytes(root / "eight.nut");
    const std::vector<MtUInt8> cut(bytes.begin(), bytes.begin() + long(bytes.size() * 3 / 5));
    ASSERT_TRUE(MrWriteFormatFile(root / "cut.nut", cut));
    McMovieDescription avi;
    avi.mContainer = "avi";
    ASSERT_TRUE(MrWriteMovie((root / "cut.avi").string(), avi));
    const std::vector<MtUInt8> aviBytes = ReadBytes(root / "cut.avi");
    ASSERT_TRUE(MrWriteFormatFile(
        root / "cut.avi",
        std::vector<MtUInt8>(aviBytes.begin(), aviBytes.begin() + long(aviBytes.size() * 3 / 5))));
    McMovieDescription indexFirst;
    indexFirst.mContainer = "mp4";
    indexFirst.mVideoCodec = "h264";
    indexFirst.mIndexFirst = true;
    ASSERT_TRUE(MrWriteMovie((root / "cut-index-first.mp4").string(), indexFirst));
    const std::vector<MtUInt8> mp4Bytes = ReadBytes(root / "cut-index-first.mp4");
    ASSERT_TRUE(MrWriteFormatFile(
        root / "cut-index-first.mp4",
        std::vector<MtUInt8>(mp4Bytes.begin(), mp4Bytes.begin() + long(mp4Bytes.size() * 3 / 5))));
    std::vector<MtUInt8> zeroedNut = bytes;
    std::fill(zeroedNut.begin() + 4096, zeroedNut.end(), MtUInt8(0));
    ASSERT_TRUE(MrWriteFormatFile(root / "zeroed.nut", zeroedNut));
    const std::string text = "this is a text file, not a movie\n";
    ASSERT_TRUE(MrWriteFormatFile(root / "text.nut", std::vector<MtUInt8>(text.begin(), text.end())));
    McMovieDescription twoSeconds;
    twoSeconds.mContainer = "mkv";
    twoSeconds.mFrames = 50;
    ASSERT_TRUE(MrWriteMovie((root / "two.mkv").string(), twoSeconds));
    std::vector<MtUInt8> zeroed = ReadBytes(root / "two.mkv");
    ASSERT_GT(zeroed.size(), 8192u);
    std::fill(zeroed.begin() + 4096, zeroed.end(), MtUInt8(0));
    ASSERT_TRUE(MrWriteFormatFile(root / "zeroed.mkv", zeroed));
    McMovieDescription oneSecond = twoSeconds;
    oneSecond.mFrames = 25;
    ASSERT_TRUE(MrWriteMovie((root / "stale.mkv").string(), oneSecond));
    ASSERT_TRUE(MrStateMovieLength((root / "stale.mkv").string(), 2.0));
}

constexpr const char* kBadMovies[] = {"missing.nut",         "text.nut",   "cut.nut",   "cut.avi",
                                      "cut-index-first.mp4", "zeroed.mkv", "zeroed.nut"};

// Whole movies of eight frames in every container FFmpeg writes here, as written: the name and
// the pictures each shows (the edit list of an MP4 movie, as the writer leaves it, drops one; a
// Bink movie FFmpeg does not write).
struct MtWholeMovie {
    const char* name;
    std::uint32_t pictures;
};
constexpr MtWholeMovie kWholeMovies[] = {{"eight.nut", 8}, {"eight.mkv", 8},      {"eight.avi", 8},
                                         {"eight.mp4", 7}, {"eight.h264.mp4", 7}, {"eight.ogv", 8},
                                         {"eight.webm", 8}};

void WriteWholeMovies(const std::filesystem::path& root)
{
    for (const MtWholeMovie& movie : kWholeMovies) {
        const std::string name = movie.name;
        McMovieDescription description;
        description.mContainer = name.substr(name.rfind('.') + 1);
        description.mVideoCodec = name.find(".h264.") != std::string::npos ? "h264" : "";
        ASSERT_TRUE(MrWriteMovie((root / name).string(), description)) << name;
    }
}

// Whole in what they show, each with damage: tags.mkv is stale.mkv with its metadata damaged,
// scrambled.mkv three seconds with 2 KB of random bytes in its middle, which cost it pictures, and
// stale-scrambled.mkv that with its header a second long.
void WriteDamagedWholeMovies(const std::filesystem::path& root)
{
    McMovieDescription movie;
    movie.mContainer = "mkv";
    movie.mFrames = 25;
    ASSERT_TRUE(MrWriteMovie((root / "tags.mkv").string(), movie));
    ASSERT_TRUE(MrStateMovieLength((root / "tags.mkv").string(), 2.0));
    ASSERT_TRUE(MrDamageMovieTags((root / "tags.mkv").string()));
    movie.mFrames = 75;
    ASSERT_TRUE(MrWriteMovie((root / "scrambled.mkv").string(), movie));
    ASSERT_TRUE(MrScrambleMovie((root / "scrambled.mkv").string(), 0.5));
    ASSERT_TRUE(MrWriteMovie((root / "stale-scrambled.mkv").string(), movie));
    ASSERT_TRUE(MrStateMovieLength((root / "stale-scrambled.mkv").string(), 4.0));
    ASSERT_TRUE(MrScrambleMovie((root / "stale-scrambled.mkv").string(), 0.5));
}

// A bad movie is named once however often it is played, and the next movie plays whole.
TEST_F(MovieTest, ABadMovieIsPassedOverNamedOnceAndTheNextPlays)
{
    WriteBadMovies(mRoot);
    for (const char* name : kBadMovies) {
        std::filesystem::remove("ReleaseInform.log");
        gRInformInit = true;
        for (int play = 0; play < 3; ++play)
            EXPECT_LT(Play(name), 7u) << name;
        EXPECT_EQ(LogLines("Movie Root/"), 1) << name;
        EXPECT_EQ(LogLines(name), 1) << name;
        EXPECT_TRUE(mCinema->Failed(McFixedStringTemplate<255>((std::string("Root/") + name).c_str())));
        EXPECT_EQ(Play("eight.nut"), 7u) << "after " << name;
    }
    // A whole movie long enough for its data's end to be weighed against its length.
    EXPECT_EQ(Play("two.mkv"), 49u);
    for (const char* name : {"Root/eight.nut", "Root/two.mkv"})
        EXPECT_FALSE(mCinema->Failed(McFixedStringTemplate<255>(name))) << name;
    EXPECT_EQ(LogLines("eight.nut"), 0);
    EXPECT_EQ(LogLines("two.mkv"), 0);
}

// A whole movie whose header states a length past its data (as re-cut files have) plays whole
// each time, and is no failed movie; its header is named once. Its metadata damaged too, the same.
TEST_F(MovieTest, AWholeMovieWhoseHeaderSaysItLastsLongerPlaysWholeWithItsHeaderNamedOnce)
{
    WriteBadMovies(mRoot);
    WriteDamagedWholeMovies(mRoot);
    for (const char* name : {"stale.mkv", "tags.mkv"}) {
        SCOPED_TRACE(name);
        for (int play = 0; play < 3; ++play)
            EXPECT_EQ(Play(name), 24u) << play;
        EXPECT_FALSE(mCinema->Failed(McFixedStringTemplate<255>((std::string("Root/") + name).c_str())));
        EXPECT_EQ(LogLines(name), 1);
        EXPECT_EQ(LogLines("Movie Root/" + std::string(name) +
                           " played through its data, though its header is off: its data ends at 1.00 s of "
                           "the 2.00 s it says it lasts"),
                  1);
    }
}

// A movie that plays to its end with pictures missing where its data is damaged is no failed
// movie, whatever length its header states; the pictures it misses are named once.
TEST_F(MovieTest, AMovieDamagedInItsMiddlePlaysToItsEndWithItsMissingPicturesNamedOnce)
{
    WriteDamagedWholeMovies(mRoot);
    for (const std::string name : {"scrambled.mkv", "stale-scrambled.mkv"}) {
        SCOPED_TRACE(name);
        std::uint32_t shown[3] = {};
        for (std::uint32_t& play : shown)
            play = Play(name.c_str());
        EXPECT_GT(shown[0], 60u);
        EXPECT_LT(shown[0], 74u);
        EXPECT_EQ(shown[1], shown[0]);
        EXPECT_EQ(shown[2], shown[0]);
        EXPECT_FALSE(mCinema->Failed(McFixedStringTemplate<255>(("Root/" + name).c_str())));
        EXPECT_EQ(LogLines("/" + name + " played to its end"), 1);
        // The last picture is decoded but not shown.
        EXPECT_EQ(LogLines("Movie Root/" + name + " played to its end, though its data is damaged: " +
                           std::to_string(74 - shown[0]) + " of its 75 pictures are skipped"),
                  1);
        EXPECT_EQ(LogLines("ended early"), 0);
    }
}

// The HUD director plays the scripts' movies on the test's player, and each call into the scripts
// has a tenth of a second.
class McScriptMovies {
public:
    explicit McScriptMovies(GcPreRenderCinema* cinema)
    {
        GcHudDirector::sMainCinema = cinema;
        McOSICallBudget::sTimeLimit = std::chrono::milliseconds(100);
    }
    ~McScriptMovies()
    {
        GcHudDirector::sMainCinema = nullptr;
        McOSICallBudget::sTimeLimit = McOSICallBudget::kTime;
    }
    McScriptMovies(const McScriptMovies&) = delete;
    McScriptMovies& operator=(const McScriptMovies&) = delete;

    // A script whose function Play plays the movie Root/<name> `plays` times (0: for ever).
    static McAutoRefPtr<McOSIVirtualMachine> Playing(const std::string& name, int plays)
    {
        const std::string play = " PushConstantString \"Root/" + name +
                                 "\"\n PushConstanti32 1\n CallGameFunction \"GcHudDirector\" "
                                 "\"PlayCinematic\" 2\n Pop\n";
        std::string text = ".function Play 0\n";
        if (plays == 0)
            return MakeMachine(text + "again:\n" + play + " BranchAlways again\n");
        for (int i = 0; i < plays; ++i)
            text += play;
        return MakeMachine(text + " PushNothing\n Return\n");
    }
};

// A movie that plays is the player's time, not the script's: two plays of the HUD director's own
// movie, each longer than the call's time, pass, from the first play of the movie on, as do two
// of a whole movie in every container, and of a whole movie whose header says it lasts longer or
// whose data is damaged without ending it. One that does not play or ends early is the script's: a
// loop replaying it is stopped once the call's time is spent, the movie named once.
TEST_F(MovieTest, AMovieAScriptPlaysIsLeftOutOfTheCallsTimeUnlessItDoesNotPlayToItsEnd)
{
    WriteBadMovies(mRoot);
    WriteWholeMovies(mRoot);
    WriteDamagedWholeMovies(mRoot);
    const McScriptMovies movies(mCinema);
    // The movies' time goes about as fast as real time.
    mStep = 2;
    std::vector<MtWholeMovie> whole(std::begin(kWholeMovies), std::end(kWholeMovies));
    whole.insert(whole.end(),
                 {{"stale.mkv", 25}, {"tags.mkv", 25}, {"scrambled.mkv", 0}, {"stale-scrambled.mkv", 0}});
    for (const auto& movie : whole) {
        SCOPED_TRACE(movie.name);
        const std::uint32_t before = mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RaisedBy([&movie] { McScriptMovies::Playing(movie.name, 2)->Call("Play"); }), "");
        EXPECT_GT(std::chrono::steady_clock::now() - start, 2 * McOSICallBudget::sTimeLimit);
        // The last picture of each play is decoded but not shown; the scrambled movie's count is
        // another test's.
        if (movie.pictures > 0) {
            EXPECT_EQ(mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP) - before,
                      2 * (movie.pictures - 1));
        }
    }

    for (const char* name : kBadMovies) {
        SCOPED_TRACE(name);
        std::filesystem::remove("ReleaseInform.log");
        gRInformInit = true;
        const std::string raised = RaisedBy([name] { McScriptMovies::Playing(name, 0)->Call("Play"); });
        EXPECT_EQ(raised.rfind("Function Play did not return: it ran for 0.1 seconds without ending", 0), 0u)
            << raised;
        EXPECT_EQ(LogLines("Movie Root/"), 1);
        EXPECT_EQ(LogLines(name), 1);
    }
}

} // namespace
