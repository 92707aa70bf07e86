// The movie library's clock: while its soundtrack plays it is where the sound device has played
// to, in mono and in stereo, and the real clock from there on once the sound has ended, or from
// the first frame in a movie without sound; the first picture comes while a long soundtrack is
// still decoding.
#include "platform/video/MfBink.h"
#include "platform/video/MfMovieSoundtrack.h"
#include "tests/platform/MfHeardSoundtrack.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kBinkMovie =
    fs::temp_directory_path() / ("quarvine-bink-" + std::to_string(::getpid()) + ".mkv");

// The movie library on a recording backend, and its sound system taken back after.
class BinkTest : public ::testing::Test {
protected:
    BinkTest() { BinkSetSoundSystem(BinkOpenDirectSound, &mBackend); }
    ~BinkTest() override
    {
        BinkSetSoundSystem(BinkOpenDirectSound, nullptr);
        fs::remove(kBinkMovie);
    }
    McTestClock mClock;
    McRecordingSoundBackend mBackend;
};

TEST_F(BinkTest, TheClockIsWhereTheSoundHasPlayedToThenTheRealClock)
{
    const struct {
        const char* what;
        MtULong channels;
        double soundSeconds; // 0: none
    } cases[] = {{"mono", 1, 2.0}, {"stereo", 2, 2.0}, {"without sound", 1, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        McMovieDescription movie;
        movie.mContainer = "mkv";
        movie.mFrames = 100;
        movie.mChannels = c.channels;
        movie.mToneHz = c.soundSeconds > 0.0 ? 440.0 : 0.0;
        movie.mSoundSeconds = c.soundSeconds;
        ASSERT_TRUE(MrWriteMovie(kBinkMovie.string(), movie));
        HBINK opened = BinkOpen(kBinkMovie.c_str(), 0);
        ASSERT_NE(opened, nullptr) << BinkGetError();
        ASSERT_EQ(opened->mSoundtrack != nullptr, c.soundSeconds > 0.0);
        EXPECT_EQ(BinkPlaySeconds(opened), 0.0);
        BinkDoFrame(opened);
        if (opened->mSoundtrack) {
            EXPECT_EQ(opened->mSoundtrack->Channels(), c.channels);
        }
        const auto total = MtUInt64(MrMovieToneSamples(movie));
        for (double at = 0.25; at <= 3.0; at += 0.25) {
            // Each quarter second once the sound for it has come.
            while (opened->mSoundtrack &&
                   opened->mSoundtrack->Queued() < std::min(total, MtUInt64((at + 0.25) * movie.mSampleRate)))
                std::this_thread::yield();
            mClock.mNow += 250;
            EXPECT_NEAR(BinkPlaySeconds(opened), at, 1e-3);
            EXPECT_EQ(BinkSoundPlaying(opened), c.soundSeconds > at) << at;
        }
        BinkClose(opened);
    }
}

// The first picture comes at once, while the soundtrack of a long movie is decoding: a small part
// of it has been, though the stream's device races through it.
TEST_F(BinkTest, TheFirstPictureDoesNotWaitForTheSoundtrack)
{
    McMovieDescription movie;
    movie.mContainer = "mkv";
    movie.mWidth = 16;
    movie.mHeight = 16;
    movie.mFramesPerSecond = 1;
    movie.mFrames = 1800;
    movie.mSampleRate = 8000;
    movie.mChannels = 2;
    ASSERT_TRUE(MrWriteMovie(kBinkMovie.string(), movie));
    mClock.mStep = 1000;
    HBINK opened = BinkOpen(kBinkMovie.c_str(), 0);
    ASSERT_NE(opened, nullptr) << BinkGetError();
    BinkDoFrame(opened);
    ASSERT_NE(opened->mSoundtrack, nullptr);
    EXPECT_LT(opened->mSoundtrack->Queued(), 900u * movie.mSampleRate);
    BinkClose(opened);
}

} // namespace
