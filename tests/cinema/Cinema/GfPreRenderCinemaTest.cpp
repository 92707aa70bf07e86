// Movies played through the movie player on short generated movies: every frame decoded and
// shown at the pace of one frame per 0.032 s, Escape's latch and skip, and movies that are
// missing, cut short or no movie at all, each passed over with one release-log line.
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "tests/support/MfScratchRoot.h"

#include "Area/Controls/GfMouseDriver.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSystemVolume.h"
#include "tests/input/MfScriptedDirectInput.h"
#include "tests/support/MfRecordingContext.h"
#include "tools/formats/MfFormatFile.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// A keyboard whose Escape key is down at the given reads (counted from 1).
class McEscapeKeyboard : public McScriptedDevice {
public:
    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        mState[1] = mEscapeDown.count(mReads + 1) ? 0x80 : 0;
        return McScriptedDevice::GetDeviceState(size, data);
    }
    std::set<int> mEscapeDown;
};

class MovieTest : public ::testing::Test {
protected:
    MovieTest()
    {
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

    const std::filesystem::path mWorkingFolder = std::filesystem::current_path();
    McScratchRoot mRoot;
    McRecordingContext mContext;
    McEscapeKeyboard mKeyboard;
    McScriptedDirectInput mInput;
    McAutoRefPtr<GcPreRenderCinema> mCinema;
};

TEST_F(MovieTest, EveryFrameIsDecodedAndShownAtItsPace)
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
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(mCinema->Process(0.0, 0.0));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The last frame is decoded but its step ends the movie before it is shown.
        EXPECT_EQ(mContext.mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP) - before, 7u) << c.container;
        EXPECT_EQ(mCinema->mMovie->FrameNum, 8u);
        EXPECT_GE(seconds, 8 * GcPreRenderCinema::kFrameStep) << c.container;
        EXPECT_LT(seconds, 3.0) << c.container;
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

TEST_F(MovieTest, EscapeSkipsOnceSeenUp)
{
    ASSERT_TRUE(MrWriteMovie((mRoot / "eight.nut").string(), McMovieDescription{}));
    const struct {
        const char* name;
        std::set<int> escapeDown;
        bool skippable;
        std::uint32_t shown;
        int reads;
    } cases[] = {
        {"never pressed", {}, true, 7, 8},
        {"held from the start, up, then pressed at step 5", {1, 2, 5}, true, 4, 5},
        {"held all the way", {1, 2, 3, 4, 5, 6, 7, 8}, true, 7, 8},
        {"pressed, but the movie may not be skipped", {3}, false, 7, 0},
    };
    for (const auto& c : cases) {
        mKeyboard.mEscapeDown = c.escapeDown;
        mKeyboard.mReads = 0;
        EXPECT_EQ(Play("eight.nut", c.skippable), c.shown) << c.name;
        EXPECT_EQ(mKeyboard.mReads, c.reads) << c.name;
    }
}

TEST_F(MovieTest, ABadMovieIsPassedOverWithOneLogLineAndTheNextPlays)
{
    ASSERT_TRUE(MrWriteMovie((mRoot / "eight.nut").string(), McMovieDescription{}));
    std::ifstream in(mRoot / "eight.nut", std::ios::binary);
    std::vector<MtUInt8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<MtUInt8> cut(bytes.begin(), bytes.begin() + long(bytes.size() * 3 / 5));
    ASSERT_TRUE(MrWriteFormatFile(mRoot / "cut.nut", cut));
    const std::string text = "this is a text file, not a movie\n";
    ASSERT_TRUE(MrWriteFormatFile(mRoot / "text.nut", std::vector<MtUInt8>(text.begin(), text.end())));

    for (const char* name : {"missing.nut", "text.nut", "cut.nut"}) {
        std::filesystem::remove("ReleaseInform.log");
        gRInformInit = true;
        EXPECT_LT(Play(name), 7u) << name;
        EXPECT_EQ(LogLines("Movie Root/"), 1) << name;
        EXPECT_EQ(LogLines(name), 1) << name;
        EXPECT_EQ(Play("eight.nut"), 7u) << "after " << name;
    }
}

} // namespace
