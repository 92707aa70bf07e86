// The movie library's soundtrack: its first seconds play from the first frame, and once the whole
// is decoded it takes over at the time they have played to, one buffer alive at a time.
#include "platform/video/MfBink.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/video/MfMovieDecoder.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The silent backend with the size of every buffer made, and the last play position set.
class McMadeBuffers : public McSilentSoundBackend {
public:
    MtSoundBufferID CreateBuffer(const WAVEFORMATEX& format, MtULong bytes, DWORD flags) override
    {
        mSizes.push_back(bytes);
        return McSilentSoundBackend::CreateBuffer(format, bytes, flags);
    }
    long SetCurrentPosition(MtSoundBufferID buffer, DWORD byteOffset) override
    {
        mPosition = byteOffset;
        return McSilentSoundBackend::SetCurrentPosition(buffer, byteOffset);
    }
    std::vector<MtULong> mSizes;
    DWORD mPosition = 0;
};

TEST(Bink, ALongSoundtracksFirstSecondsPlayUntilTheWholeTakesOverWhereTheyHavePlayedTo)
{
    const fs::path path =
        fs::temp_directory_path() / ("quarvine-bink-" + std::to_string(::getpid()) + ".mkv");
    McMovieDescription movie;
    movie.mContainer = "mkv";
    movie.mFramesPerSecond = 5;
    movie.mFrames = 100;
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    McMadeBuffers backend;
    BinkSetSoundSystem(BinkOpenDirectSound, &backend);
    HBINK opened = BinkOpen(path.c_str(), 0);
    ASSERT_NE(opened, nullptr) << BinkGetError();
    const MtULong second = movie.mSampleRate * 2;
    ASSERT_EQ(backend.mSizes.size(), 1u);
    EXPECT_NEAR(double(backend.mSizes[0]) / second, McMovieDecoder::kSoundHeadSeconds, 0.1);

    const auto start = std::chrono::steady_clock::now();
    while (backend.mSizes.size() < 2 && opened->FrameNum + 1 < opened->Frames &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        BinkDoFrame(opened);
        BinkNextFrame(opened);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(backend.mSizes.size(), 2u);
    EXPECT_EQ(backend.mSizes[1], 20 * second);
    EXPECT_EQ(backend.BufferCount(), 1u);
    // Played once through, as the first seconds were, from about where they had got to.
    EXPECT_EQ(backend.GetStatus(opened->mSound) & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING), DSBSTATUS_PLAYING);
    EXPECT_GT(backend.mPosition, 0u);
    EXPECT_GE(double(backend.mPosition), (played - 0.5) * second);
    EXPECT_LE(backend.mPosition, MtULong(played * second) + 2);
    BinkClose(opened);
    EXPECT_EQ(backend.BufferCount(), 0u);
    BinkSetSoundSystem(BinkOpenDirectSound, nullptr);
    fs::remove(path);
}

} // namespace
