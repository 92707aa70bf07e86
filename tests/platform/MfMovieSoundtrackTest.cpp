// A movie's soundtrack heard through a stream of the recording backend: every sample from its
// first to its last, in order, across the pieces it is queued in, mono and stereo, PCM and
// compressed, five seconds to half an hour long; only the seconds ahead of its play position
// held; a stream run dry heard again from where it stopped; a close while it decodes quick.
#include "platform/video/MfMovieSoundtrack.h"
#include "tests/platform/MfHeardSoundtrack.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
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

// Closed while its feeder waits for room that never comes (its stream's clock stands, nothing
// heard), the soundtrack is done at once.
TEST(MovieSoundtrack, ClosedWhileItWaitsForRoomItIsDoneAtOnce)
{
    const McSoundtrackFolder folder;
    const McMovieDescription movie = LongMovie("nut", 60, 8000, 1);
    const fs::path path = folder.mPath / "long.nut";
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    McTestClock clock;
    McRecordingSoundBackend backend;
    std::unique_ptr<McMovieSoundtrack> soundtrack = McMovieSoundtrack::Open(path.c_str(), backend);
    ASSERT_NE(soundtrack, nullptr);
    soundtrack->Play();
    const auto ahead = MtUInt64(McMovieSoundtrack::kAheadSeconds * 8000);
    const auto piece = MtUInt64(McMovieSoundtrack::kPieceSeconds * 8000);
    WaitForQueued(*soundtrack, ahead - piece);
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        soundtrack.reset();
        closed = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!closed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(closed);
    // A feeder that waits on is let go by a clock that runs, so that the test ends.
    clock.mStep = 1000;
    closer.join();
    const std::lock_guard lock(backend.mStream->mLock);
    EXPECT_LE(backend.mStream->mHeard.size(), ahead);
}

// Each stream at its own stamps, on the pictures' clock: sound stamped after the first picture
// comes after as much silence, and sound stamped before it (the pictures begin later) is heard
// from the first picture on, the part before left out.
TEST(MovieSoundtrack, IsHeardAtItsStampsFromTheFirstPicture)
{
    const McSoundtrackFolder folder;
    const struct {
        const char* container;
        double soundFrom;
        MtULong channels;
    } cases[] = {{"nut", 1.0, 1}, {"nut", -1.0, 1}, {"mkv", 1.0, 2}, {"mkv", -1.0, 2}, {"mkv", 0.0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.container) + " from " + std::to_string(c.soundFrom) + ", " +
                     std::to_string(c.channels) + " channels");
        McMovieDescription movie = LongMovie(c.container, 3, 8000, c.channels);
        movie.mSoundSeconds = 2.0;
        movie.mSoundFrom = c.soundFrom;
        const fs::path path = folder.mPath / (std::string("movie.") + c.container);
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        const MtHeardSoundtrack heard = MrHearSoundtrack(path.string());
        ASSERT_EQ(heard.mRate, 8000u);
        const std::size_t second = 8000 * c.channels;
        if (c.soundFrom > 0) {
            EXPECT_EQ(heard.mSamples.size(), 3 * second);
            EXPECT_EQ(
                std::size_t(std::count(heard.mSamples.begin(), heard.mSamples.begin() + long(second), 0)),
                second);
            EXPECT_EQ(FirstWrongSample(movie, {heard.mSamples.begin() + long(second), heard.mSamples.end()}),
                      "");
        } else if (c.soundFrom < 0) {
            // The tone's second second, from its first sample.
            ASSERT_EQ(heard.mSamples.size(), second);
            for (std::size_t s = 0; s < 8000; s += 997)
                for (MtULong channel = 0; channel < c.channels; ++channel)
                    EXPECT_EQ(heard.mSamples[s * c.channels + channel],
                              MtInt16(std::lround(32767.0 * MrMovieToneSample(movie, channel, s + 8000))))
                        << s;
        } else {
            EXPECT_EQ(FirstWrongSample(movie, heard.mSamples), "");
        }
    }
}

// The first sample heard at which the tone begins (past the threshold), and the last.
std::pair<std::size_t, std::size_t> ToneSpan(const MtHeardSoundtrack& heard)
{
    std::size_t first = SIZE_MAX, last = 0;
    for (std::size_t i = 0; i < heard.mSamples.size(); ++i)
        if (std::abs(heard.mSamples[i]) > 300) {
            first = std::min(first, i / heard.mChannels);
            last = i / heard.mChannels;
        }
    return {first, last};
}

// Stereo Vorbis in Matroska stamped to begin 3 s after the first picture: the tone is heard from
// 3 s to its end at 6 s, to within the codec's frames.
TEST(MovieSoundtrack, ACompressedSoundtrackStampedLaterIsHeardAtItsTime)
{
    const McSoundtrackFolder folder;
    McMovieDescription movie = LongMovie("mkv", 6, 16000, 2);
    movie.mAudioCodec = "libvorbis";
    movie.mSoundSeconds = 3.0;
    movie.mSoundFrom = 3.0;
    const fs::path path = folder.mPath / "later.mkv";
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    const MtHeardSoundtrack heard = MrHearSoundtrack(path.string());
    ASSERT_EQ(heard.mRate, 16000u);
    const auto [first, last] = ToneSpan(heard);
    EXPECT_NEAR(double(first) / 16000, 3.0, 0.02);
    EXPECT_NEAR(double(last) / 16000, 6.0, 0.02);
}

// Made at an output's own mixing rate, a soundtrack of any rate is heard whole: all its length,
// to the last of the resampler's samples, its tone where it was.
TEST(MovieSoundtrack, IsHeardWholeAtTheOutputsRate)
{
    const McSoundtrackFolder folder;
    const struct {
        MtULong rate, channels, output;
    } cases[] = {
        {22050, 1, 48000}, {44100, 2, 48000}, {48000, 2, 48000}, {22050, 1, 44100}, {48000, 2, 44100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " in " + std::to_string(c.channels) + " at " +
                     std::to_string(c.output));
        McMovieDescription movie = LongMovie("nut", 5, c.rate, c.channels);
        const fs::path path = folder.mPath / "movie.nut";
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        const MtHeardSoundtrack heard = MrHearSoundtrack(path.string(), c.output);
        ASSERT_EQ(heard.mRate, c.output);
        ASSERT_EQ(heard.mChannels, c.channels);
        EXPECT_NEAR(double(heard.mSamples.size() / c.channels), 5.0 * c.output, 2.0);
        const auto [first, last] = ToneSpan(heard);
        EXPECT_LE(first, 2u);
        EXPECT_GE(last, 5 * c.output - 2 * c.output / 700 - 2);
        // The tone at its frequency: heard against written at the same moment.
        for (std::size_t s = c.output / 10; s + c.output / 10 < heard.mSamples.size() / c.channels;
             s += 1001) {
            const double written =
                movie.mToneLevel * std::sin(2.0 * std::numbers::pi * movie.mToneHz * double(s) / c.output);
            ASSERT_NEAR(double(heard.mSamples[s * c.channels]) / 32767.0, written, 0.01) << s;
        }
    }
}

} // namespace
