// A movie's soundtrack heard through a stream of the recording backend: every sample from its
// first to its last, in order, across the pieces it is queued in, mono and stereo, PCM and
// compressed, five seconds to half an hour long; only the seconds ahead of its play position
// held; a stream run dry heard again from where it stopped; a close while it decodes quick.
#include "platform/video/MfMovieSoundtrack.h"
#include "tests/platform/MfHeardSoundtrack.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class McSoundtrackFolder {
public:
    McSoundtrackFolder() { fs::create_directories(mPath); }
    ~McSoundtrackFolder() { fs::remove_all(mPath); }
    McSoundtrackFolder(const McSoundtrackFolder&) = delete;
    McSoundtrackFolder& operator=(const McSoundtrackFolder&) = delete;
    const fs::path mPath = fs::temp_directory_path() / ("quarvine-soundtrack-" + std::to_string(::getpid()));
};

// Tiny pictures at one a second, so that a long movie is quick to write and to read.
McMovieDescription LongMovie(const char* container, double seconds, MtULong rate, MtULong channels)
{
    McMovieDescription movie;
    movie.mContainer = container;
    movie.mWidth = 16;
    movie.mHeight = 16;
    movie.mFramesPerSecond = 1;
    movie.mFrames = MtULong(seconds);
    movie.mSampleRate = rate;
    movie.mChannels = channels;
    movie.mToneHz = 700.0;
    return movie;
}

// The first sample heard that differs from the tone the movie was written with, as "sample n of
// channel c"; empty when every one is the tone's.
std::string FirstWrongSample(const McMovieDescription& movie, const std::vector<MtInt16>& heard)
{
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const std::size_t s = i / movie.mChannels;
        const MtULong channel = MtULong(i % movie.mChannels);
        const auto written = MtInt16(std::lround(32767.0 * MrMovieToneSample(movie, channel, s)));
        if (heard[i] != written)
            return "sample " + std::to_string(s) + " of channel " + std::to_string(channel) + ": " +
                   std::to_string(heard[i]) + " for " + std::to_string(written);
    }
    return "";
}

// PCM is heard exactly as written, to its last sample, over many pieces; more than two channels
// are mixed down to two.
TEST(MovieSoundtrack, IsHeardWholeFromItsFirstSampleToItsLast)
{
    const McSoundtrackFolder folder;
    const struct {
        const char* container;
        double seconds;
        MtULong rate, channels;
    } cases[] = {
        {"nut", 5, 22050, 1},  {"mkv", 5, 22050, 2},   {"mkv", 5, 22050, 6},
        {"avi", 300, 8000, 2}, {"nut", 1800, 8000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.container) + " " + std::to_string(c.seconds) + " s, " +
                     std::to_string(c.channels) + " channels");
        const McMovieDescription movie = LongMovie(c.container, c.seconds, c.rate, c.channels);
        const fs::path path = folder.mPath / (std::string("movie.") + c.container);
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        const MtHeardSoundtrack heard = MrHearSoundtrack(path.string());
        const MtULong channels = std::min<MtULong>(c.channels, 2);
        EXPECT_EQ(heard.mChannels, channels);
        EXPECT_EQ(heard.mRate, c.rate);
        EXPECT_EQ(heard.mSamples.size(), MrMovieToneSamples(movie) * channels);
        if (c.channels == channels) {
            EXPECT_EQ(FirstWrongSample(movie, heard.mSamples), "");
        }
        EXPECT_GE(double(heard.mPieces), c.seconds / McMovieSoundtrack::kPieceSeconds * 0.9);
    }
}

// How far the heard channel lies from the written tone, delayed by the codec, over 10 ms windows: the
// largest error of a window, as a share of the tone's level, past the first and last fifth of a
// second, where the codec's frames start and end.
double LargestWindowError(const McMovieDescription& movie, const MtHeardSoundtrack& heard, MtULong channel)
{
    const auto sample = [&](std::size_t s) {
        return double(heard.mSamples[s * heard.mChannels + channel]) / 32767.0;
    };
    const std::size_t frames = heard.mSamples.size() / heard.mChannels;
    const std::size_t window = movie.mSampleRate / 100, edge = movie.mSampleRate / 5;
    // The codec's delay: the shift that best fits the first half second.
    long delay = 0;
    double best = -1.0;
    for (long shift = -2048; shift <= 2048; ++shift) {
        double fit = 0.0;
        for (std::size_t s = edge; s < edge + movie.mSampleRate / 2; s += 3)
            if (long(s) - shift >= 0)
                fit += sample(s) * MrMovieToneSample(movie, channel, std::size_t(long(s) - shift));
        if (fit > best)
            best = fit, delay = shift;
    }
    double largest = 0.0;
    for (std::size_t from = edge; from + window + edge < frames; from += window) {
        double error = 0.0;
        for (std::size_t s = from; s < from + window; ++s) {
            const double d = sample(s) - MrMovieToneSample(movie, channel, std::size_t(long(s) - delay));
            error += d * d;
        }
        largest = std::max(largest, std::sqrt(error / double(window)) / movie.mToneLevel);
    }
    return largest;
}

// A compressed stereo soundtrack heard whole: no window of either channel off the tone (a gap, a
// step in its phase or a piece twice), and all of its length.
void ExpectHeardWhole(const char* codec, double seconds, MtULong rate)
{
    SCOPED_TRACE(std::string(codec) + " " + std::to_string(seconds) + " s");
    const McSoundtrackFolder folder;
    McMovieDescription movie = LongMovie("mkv", seconds, rate, 2);
    movie.mAudioCodec = codec;
    const fs::path path = folder.mPath / "movie.mkv";
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    const MtHeardSoundtrack heard = MrHearSoundtrack(path.string());
    ASSERT_EQ(heard.mChannels, 2u);
    ASSERT_EQ(heard.mRate, rate);
    EXPECT_NEAR(double(heard.mSamples.size() / 2), double(MrMovieToneSamples(movie)), 2048.0);
    EXPECT_LT(LargestWindowError(movie, heard, 0), 0.2);
    EXPECT_LT(LargestWindowError(movie, heard, 1), 0.2);
}

TEST(MovieSoundtrack, ACompressedSoundtrackIsHeardWholeWithoutAGapOrAStep)
{
    ExpectHeardWhole("aac", 5, 16000);
    ExpectHeardWhole("libvorbis", 5, 16000);
    ExpectHeardWhole("libopus", 5, 48000);
}

TEST(MovieSoundtrack, ACompressedSoundtrackMinutesLongIsHeardWhole)
{
    ExpectHeardWhole("libvorbis", 120, 16000);
}

// Waits, yielding, for the frames to have been queued on the soundtrack's stream.
void WaitForQueued(McMovieSoundtrack& soundtrack, MtUInt64 frames)
{
    while (soundtrack.Queued() < frames)
        std::this_thread::yield();
}

// The stream holds no more than the seconds ahead of its play position, however long the
// soundtrack, and run dry it is heard on from where it stopped, the time it was dry silent.
TEST(MovieSoundtrack, OnlyTheSecondsAheadOfThePlayPositionAreHeld)
{
    const McSoundtrackFolder folder;
    const McMovieDescription movie = LongMovie("nut", 1800, 8000, 1);
    const fs::path path = folder.mPath / "long.nut";
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    McTestClock clock;
    McRecordingSoundBackend backend;
    const std::unique_ptr<McMovieSoundtrack> soundtrack = McMovieSoundtrack::Open(path.c_str(), backend);
    ASSERT_NE(soundtrack, nullptr);
    const auto ahead = MtUInt64(McMovieSoundtrack::kAheadSeconds * 8000);
    const auto piece = MtUInt64(McMovieSoundtrack::kPieceSeconds * 8000);
    soundtrack->Play();
    WaitForQueued(*soundtrack, ahead - piece);
    EXPECT_LE(soundtrack->Queued(), ahead);
    EXPECT_EQ(soundtrack->Seconds(), 0.0);
    clock.mNow += 500;
    EXPECT_NEAR(soundtrack->Seconds(), 0.5, 1e-3);
    WaitForQueued(*soundtrack, 4000 + ahead - piece);
    EXPECT_LE(soundtrack->Queued(), 4000 + ahead);
    // Ten minutes at once: the stream plays what it holds and waits, dry, for the rest.
    clock.mNow += 600000;
    const double dry = soundtrack->Seconds();
    EXPECT_LE(dry, double(4000 + ahead) / 8000);
    WaitForQueued(*soundtrack, MtUInt64(dry * 8000) + ahead - piece);
    EXPECT_EQ(soundtrack->Seconds(), dry);
    clock.mNow += 250;
    EXPECT_NEAR(soundtrack->Seconds(), dry + 0.25, 1e-3);
    EXPECT_FALSE(soundtrack->Ended());
    const std::lock_guard lock(backend.mStream->mLock);
    EXPECT_EQ(FirstWrongSample(movie, backend.mStream->mHeard), "");
}

// Closed while it decodes (its stream's device racing through it), the soundtrack stops at once:
// what was heard by then is a small part of it.
TEST(MovieSoundtrack, ClosedWhileItDecodesItStopsAtOnce)
{
    const McSoundtrackFolder folder;
    const McMovieDescription movie = LongMovie("nut", 1800, 8000, 1);
    const fs::path path = folder.mPath / "long.nut";
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    // Each look at the stream's position plays a second.
    McTestClock clock(1000);
    McRecordingSoundBackend backend;
    std::unique_ptr<McMovieSoundtrack> soundtrack = McMovieSoundtrack::Open(path.c_str(), backend);
    ASSERT_NE(soundtrack, nullptr);
    soundtrack->Play();
    WaitForQueued(*soundtrack, 4000);
    soundtrack.reset();
    const std::lock_guard lock(backend.mStream->mLock);
    EXPECT_LT(backend.mStream->mHeard.size(), MrMovieToneSamples(movie) / 2);
    EXPECT_FALSE(backend.mStream->mHeard.empty());
}

} // namespace
