// The movie library's clock: while its soundtrack plays it is where the sound device has played
// to, in mono and in stereo, and the real clock from there on once the sound has ended, or from
// the first frame in a movie without sound; the first picture comes while a long soundtrack is
// still decoding.
#include "platform/video/MfBink.h"
#include "platform/video/MfMovieSoundtrack.h"
#include "platform/win32/MfPlatformLog.h"
#include "tests/platform/MfHeardSoundtrack.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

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
            // Each quarter second once the sound for it has come, and the sound's end once the
            // decoder has seen it: a slow decoding thread queues the last piece a while before.
            const MtUInt64 needed = std::min(total, MtUInt64((at + 0.25) * movie.mSampleRate));
            while (opened->mSoundtrack && (opened->mSoundtrack->Queued() < needed ||
                                           (needed == total && !opened->mSoundtrack->Decoded())))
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

std::vector<std::string> sMovieLog;

void KeepMovieLine(const char* line)
{
    sMovieLog.push_back(line);
}

// The movie logged `line` once and left its sound stopped, or, for no line, neither.
void ExpectTheLineAndTheStop(const char* line, McRecordedStream& stream)
{
    EXPECT_EQ(sMovieLog.size(), line ? 1u : 0u);
    if (line && !sMovieLog.empty()) {
        EXPECT_NE(sMovieLog[0].find(line), std::string::npos) << sMovieLog[0];
    }
    const std::lock_guard lock(stream.mLock);
    EXPECT_EQ(stream.mStopped, line != nullptr);
}

// A sound device that stops taking samples, never begins or goes, a position that runs ahead of what
// the output can have played, an output that takes no more pieces, or a decoder that stops feeding
// holds no movie: the clock goes on by the real clock from where the sound stood (said once, the
// sound stopped, as the line says, where it had more to play), and the movie's clock reaches its
// length, its sound no longer playing, within its length and the bound. A device whose first mix
// comes late is waited for, and its sound heard whole. The bounds are the figures themselves.
TEST_F(BinkTest, ASoundThatStopsLeavesTheMovieToTheRealClock)
{
    const MtULong rate = 8000;
    const auto piece = MtUInt64(McMovieSoundtrack::kPieceSeconds * rate);
    // What the feeder holds at least ahead of a position that stands at 0, and at half a second.
    const MtUInt64 ahead = MtUInt64(rate * McMovieSoundtrack::kAheadSeconds) - 2 * piece;
    const MtUInt64 heldAhead = rate / 2 + ahead;
    const struct {
        const char* what;
        MtUInt64 standsAt, lostAt;
        bool playsAsFed;
        std::size_t takesPieces, holdsAfterPieces;
        // Where the sound stops, and what the feeder queues at least before it waits for ever.
        MtUInt64 stopsAt, queuedAtLeast;
        // How long the clock waits there for the sound.
        DWORD bound;
        // What the one line said names (null: no line).
        const char* line;
        // How late the device's first mix comes.
        DWORD startsAfter = 0;
    } cases[] = {
        {"its position stands", rate / 2, UINT64_MAX, false, SIZE_MAX, SIZE_MAX, rate / 2, heldAhead, 500,
         "stood still at 0.50 s"},
        {"its device never begins", 0, UINT64_MAX, false, SIZE_MAX, SIZE_MAX, 0, ahead, 5000,
         "had not begun to play"},
        // Heard whole, two seconds of it, as late.
        {"its first mix comes late", UINT64_MAX, UINT64_MAX, false, SIZE_MAX, SIZE_MAX, 2 * rate, ahead, 2000,
         nullptr, 2000},
        {"its device goes", UINT64_MAX, rate / 2, false, SIZE_MAX, SIZE_MAX, rate / 2, heldAhead, 0,
         "was lost at 0.50 s"},
        {"its position runs ahead", UINT64_MAX, UINT64_MAX, true, SIZE_MAX, SIZE_MAX, 0, UINT64_MAX, 0,
         "ran ahead"},
        {"its pieces are refused", UINT64_MAX, UINT64_MAX, false, 2, SIZE_MAX, 2 * piece, 2 * piece, 0,
         nullptr},
        {"its feeder is held", UINT64_MAX, UINT64_MAX, false, SIZE_MAX, 2, 2 * piece, 2 * piece, 3000,
         "had played all it was given at 0.5"},
    };
    McRecordedStream& stream = *mBackend.mStream;
    const auto holdAfter = [&stream](std::size_t pieces) {
        {
            const std::lock_guard lock(stream.mLock);
            stream.mHoldsAfterPieces = pieces;
        }
        stream.mRaised.notify_all();
    };
    const auto holding = [&stream] {
        const std::lock_guard lock(stream.mLock);
        return stream.mHolding;
    };
    const MtPlatformLogSink before = MrSetPlatformLogSink(KeepMovieLine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sMovieLog.clear();
        McMovieDescription movie;
        movie.mContainer = "mkv";
        movie.mWidth = 16;
        movie.mHeight = 16;
        movie.mFrames = 50;
        movie.mSampleRate = rate;
        ASSERT_TRUE(MrWriteMovie(kBinkMovie.string(), movie));
        const double length = MrMoviePictureSeconds(movie);
        {
            const std::lock_guard lock(mBackend.mStream->mLock);
            stream.mStartsAfter = c.startsAfter;
            stream.mStandsAt = c.standsAt;
            stream.mLostAt = c.lostAt;
            stream.mPlaysAsFed = c.playsAsFed;
            stream.mTakesPieces = c.takesPieces;
        }
        holdAfter(c.holdsAfterPieces);
        HBINK opened = BinkOpen(kBinkMovie.c_str(), 0);
        ASSERT_NE(opened, nullptr) << BinkGetError();
        ASSERT_NE(opened->mSoundtrack, nullptr);
        BinkDoFrame(opened);
        const DWORD start = mClock.mNow;
        double last = 0.0, stoodAt = -1.0;
        DWORD soundEnded = 0, lengthReached = 0;
        // The deadline bounds a hang only.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((!soundEnded || !lengthReached) && std::chrono::steady_clock::now() < deadline) {
            // Each step once the feeder has queued what it is to play, or has stopped: the
            // stream is never dry while it decodes.
            McMovieSoundtrack& sound = *opened->mSoundtrack;
            const MtUInt64 played = MtUInt64(double(mClock.mNow - start) / 1000.0 * rate);
            while (!sound.Decoded() && !holding() &&
                   (sound.Queued() < std::min(played + piece, c.queuedAtLeast) ||
                    sound.Heard() >= sound.Queued()) &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            mClock.mNow += 10;
            const double now = BinkPlaySeconds(opened);
            ASSERT_GE(now, last);
            last = now;
            const DWORD at = mClock.mNow - start;
            if (!soundEnded && !BinkSoundPlaying(opened)) {
                soundEnded = at;
                stoodAt = now;
            }
            if (!lengthReached && now >= length)
                lengthReached = at;
        }
        holdAfter(SIZE_MAX);
        ASSERT_TRUE(soundEnded && lengthReached);
        // Pieces end where the packets do: a piece is a quarter of a second or a little more.
        EXPECT_NEAR(stoodAt, double(c.stopsAt) / rate, 0.05);
        // The sound that stops is waited for its bound, and no more.
        const DWORD stops = DWORD(1000 * double(c.stopsAt) / rate) + c.bound;
        EXPECT_GE(soundEnded, stops);
        EXPECT_LE(soundEnded, stops + 50);
        EXPECT_LE(lengthReached, DWORD(1000 * length) + c.bound + 50);
        ExpectTheLineAndTheStop(c.line, stream);
        BinkClose(opened);
    }
    {
        const std::lock_guard lock(stream.mLock);
        stream.mPlaysAsFed = false;
        stream.mStartsAfter = 0;
        stream.mLostAt = UINT64_MAX;
        stream.mStandsAt = UINT64_MAX;
        stream.mTakesPieces = SIZE_MAX;
    }
    MrSetPlatformLogSink(before);
}

// A device held in its first mixes is starting, not standing: held 4 s before its first mix, or
// with its first period, its second or all those it mixes ahead of its output mixed (its first
// write waiting, its output slow to take them), its sound is heard whole, the clock following it
// from where it stood, with no line. Held past them, it has played and stands: the movie goes on
// by the real clock half a second after, without sound, said once; held in its start past the
// start's bound, five seconds after. Read 100 and 10 times a second.
TEST_F(BinkTest, ADeviceHeldInItsFirstMixesIsStartingAndHeldPastThemStands)
{
    const MtULong rate = 8000;
    const auto piece = MtUInt64(McMovieSoundtrack::kPieceSeconds * rate);
    // What the feeder holds at least ahead of the position.
    const MtUInt64 ahead = MtUInt64(rate * McMovieSoundtrack::kAheadSeconds) - 2 * piece;
    const MtUInt64 period = kSoundDevicePeriodFrames;
    const MtUInt64 mixedAhead = kSoundStartPeriods * period;
    const struct {
        const char* what;
        // Where the position holds, from when it gets there (0: before the first mix), for how long.
        MtUInt64 holdsAt;
        DWORD holdsFor;
        // How long the clock waits there for the sound before it goes on without it, and the one
        // line (null: none, the sound heard whole).
        DWORD bound;
        const char* line;
    } cases[] = {
        {"held before its first mix", 0, 4000, 0, nullptr},
        {"held after its first period", period, 4000, 0, nullptr},
        {"held after its second period", 2 * period, 4000, 0, nullptr},
        {"held after all it mixes ahead", mixedAhead, 4000, 0, nullptr},
        {"held after a period past them", mixedAhead + period, 4000, kSoundStandsMilliseconds,
         "its sound stood still at 0.51 s, with sound queued, for 500 ms"},
        {"held after its first period beyond the start's bound", period, 6000, kSoundStartsMilliseconds,
         "had not begun to play its sound 5000 ms after"},
    };
    McRecordedStream& stream = *mBackend.mStream;
    const MtPlatformLogSink before = MrSetPlatformLogSink(KeepMovieLine);
    for (const DWORD step : {DWORD(10), DWORD(100)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", read every " + std::to_string(step) + " ms");
            sMovieLog.clear();
            McMovieDescription movie;
            movie.mContainer = "mkv";
            movie.mWidth = 16;
            movie.mHeight = 16;
            movie.mFrames = 50;
            movie.mSampleRate = rate;
            ASSERT_TRUE(MrWriteMovie(kBinkMovie.string(), movie));
            const auto total = MtUInt64(MrMovieToneSamples(movie));
            // When the hold ends, in milliseconds after the first frame.
            const DWORD released = DWORD(1000 * c.holdsAt / rate) + c.holdsFor;
            {
                const std::lock_guard lock(stream.mLock);
                stream.mStartsAfter = c.holdsAt == 0 ? c.holdsFor : 0;
                stream.mStandsAt = c.holdsAt == 0 ? UINT64_MAX : c.holdsAt;
            }
            HBINK opened = BinkOpen(kBinkMovie.c_str(), 0);
            ASSERT_NE(opened, nullptr) << BinkGetError();
            ASSERT_NE(opened->mSoundtrack, nullptr);
            McMovieSoundtrack& sound = *opened->mSoundtrack;
            BinkDoFrame(opened);
            const DWORD start = mClock.mNow;
            double last = 0.0, heardTo = -1.0, endedAt = -1.0;
            DWORD soundEnded = 0;
            // The deadline bounds a hang only.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!soundEnded && std::chrono::steady_clock::now() < deadline) {
                // Each step once the feeder has queued as far ahead of the position as it goes.
                while (!sound.Decoded() && sound.Queued() < std::min(total, sound.Heard() + ahead) &&
                       std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                mClock.mNow += step;
                const DWORD at = mClock.mNow - start;
                if (at >= released) {
                    const std::lock_guard lock(stream.mLock);
                    stream.mStandsAt = UINT64_MAX;
                }
                const double now = BinkPlaySeconds(opened);
                ASSERT_GE(now, last);
                last = now;
                if (!BinkSoundPlaying(opened)) {
                    soundEnded = at;
                    endedAt = now;
                } else {
                    heardTo = now;
                    // The pictures wait with the sound.
                    if (at < released) {
                        EXPECT_LE(now, double(c.holdsAt) / rate) << at;
                    }
                }
            }
            ASSERT_TRUE(soundEnded);
            // Heard whole, the clock at the sound's end as it ends; or to where it holds, the
            // clock's last reading while it played.
            if (c.line) {
                EXPECT_NEAR(heardTo, double(c.holdsAt) / rate, 1e-3);
                // Waited its bound from the first reading that found it where it holds, and on by
                // the real clock from its last reading with the sound.
                const DWORD seen = step * DWORD(std::ceil(1000.0 * double(c.holdsAt) / rate / step));
                EXPECT_EQ(soundEnded, seen + c.bound);
                EXPECT_NEAR(endedAt, heardTo + step / 1000.0, 1e-6);
            } else {
                EXPECT_NEAR(endedAt, double(total) / rate, 1e-3);
            }
            ExpectTheLineAndTheStop(c.line, stream);
            BinkClose(opened);
        }
    }
    {
        const std::lock_guard lock(stream.mLock);
        stream.mStartsAfter = 0;
        stream.mStandsAt = UINT64_MAX;
    }
    MrSetPlatformLogSink(before);
}

// Read first a while after the sound has ended, however long, the clock is at the sound's end,
// and on by the real clock from there.
TEST_F(BinkTest, ReadFirstAfterItsEndTheClockIsAtTheSoundsEnd)
{
    McMovieDescription movie;
    movie.mContainer = "mkv";
    movie.mWidth = 16;
    movie.mHeight = 16;
    movie.mFrames = 50;
    movie.mSoundSeconds = 1.0;
    ASSERT_TRUE(MrWriteMovie(kBinkMovie.string(), movie));
    HBINK opened = BinkOpen(kBinkMovie.c_str(), 0);
    ASSERT_NE(opened, nullptr) << BinkGetError();
    BinkDoFrame(opened);
    McMovieSoundtrack& sound = *opened->mSoundtrack;
    // The deadline bounds a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!sound.Ended() && std::chrono::steady_clock::now() < deadline) {
        // On by a little once the feeder has queued what is to play.
        const MtUInt64 heard = sound.Heard();
        while (!sound.Decoded() && sound.Queued() <= heard && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        mClock.mNow += 10;
    }
    ASSERT_TRUE(sound.Ended());
    mClock.mNow += 500;
    EXPECT_NEAR(BinkPlaySeconds(opened), 1.0, 1e-3);
    EXPECT_FALSE(BinkSoundPlaying(opened));
    mClock.mNow += 250;
    EXPECT_NEAR(BinkPlaySeconds(opened), 1.25, 1e-3);
    BinkClose(opened);
}

} // namespace
