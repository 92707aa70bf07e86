// A movie's soundtrack played through the sound system while its frames are shown: the tones of its
// two channels are found in what OpenAL Soft's wave output wrote, each in its own channel, whole
// across the pieces its stream is queued in; a device that goes or stalls holds no movie, and what
// it plays after is never seconds behind the pictures.
#include "Audio/Gf3DSound.h"
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/video/MfBink.h"
#include "platform/win32/MfPlatformLog.h"
#include "tests/support/MfRecordingContext.h"
#include "tests/support/MfScratchRoot.h"
#include "tests/support/MfWaveOutput.h"
#include "tests/support/MfWaveOutputPipe.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MovieSoundtrack, TheTonesAreInTheWaveOutputWhole)
{
    MrUseWaveOutput("wave");
    unsetenv("QUARVINE_AUDIO");
    MrSetTimeSource({});
    Gc3DSound::InitSoundSystem(nullptr, nullptr);
    ASSERT_EQ(dynamic_cast<McSilentSoundBackend*>(Gc3DSound::GetDirectSoundInterface()), nullptr);

    MrCompressionInit(false);
    McScratchRoot root;
    ASSERT_TRUE(root.Mount("quarvine-sound"));
    McMovieDescription movie;
    movie.mFrames = 50;
    movie.mToneHz = 1000.0;
    movie.mToneLevel = 0.5;
    movie.mChannels = 2;
    ASSERT_TRUE(MrWriteMovie((root / "tone.nut").string(), movie));
    {
        McRecordingContext context;
        McAutoRefPtr<GcPreRenderCinema> cinema = new GcPreRenderCinema;
        cinema->Init();
        ASSERT_TRUE(cinema->LoadCinematic(McFixedStringTemplate<255>("Root/tone.nut"), false));
        cinema->Process(0.0, 0.0);
        cinema->UnLoadCinematic();
    }
    Gc3DSound::KillSoundSystem(); // closes the file
    MrInitFileManager(true);
    MrCompressionInit(true);
    root.Release();

    const McWaveOutput output = MrReadWaveOutput(MrWaveOutputFile());
    ASSERT_EQ(output.mRate, 44100u);
    std::size_t first = 0;
    while (first < output.mLeft.size() && std::fabs(output.mLeft[first]) < 0.02f)
        ++first;
    std::size_t last = output.mLeft.size();
    while (last > first && std::fabs(output.mLeft[last - 1]) < 0.02f)
        --last;
    ASSERT_LT(first, last);
    // Two seconds of pictures, and of sound, heard whole.
    EXPECT_GT(double(last - first) / output.mRate, 1.9);
    EXPECT_LT(double(last - first) / output.mRate, 2.2);
    const std::size_t from = first + (last - first) / 4, to = last - (last - first) / 4;
    EXPECT_GT(MrToneAmplitude(output.mLeft, from, to, 1000.0, output.mRate), 0.15);
    EXPECT_LT(MrToneAmplitude(output.mLeft, from, to, 1500.0, output.mRate), 0.02);
    EXPECT_GT(MrToneAmplitude(output.mRight, from, to, 1500.0, output.mRate), 0.15);
    EXPECT_LT(MrToneAmplitude(output.mRight, from, to, 1000.0, output.mRate), 0.02);
    // No 5 ms from the first sound to the last falls to half the level of the whole.
    const double level = MrRms(output.mLeft, first, last);
    const std::size_t window = output.mRate / 200;
    for (std::size_t at = first; at + window <= last; at += window)
        ASSERT_GT(MrRms(output.mLeft, at, at + window), level / 2)
            << double(at - first) / output.mRate << " s in";
}

// The movie's clock on the device's stream: read over and over as the sound plays, it never goes
// back, within a queued piece or across one, and it ends at the sound's length.
TEST(MovieSoundtrack, TheClockOnTheDeviceRisesToTheSoundsLength)
{
    MrUseWaveOutput("wave");
    unsetenv("QUARVINE_AUDIO");
    MrSetTimeSource({});
    Gc3DSound::InitSoundSystem(nullptr, nullptr);
    ASSERT_EQ(dynamic_cast<McSilentSoundBackend*>(Gc3DSound::GetDirectSoundInterface()), nullptr);
    McScratchRoot root;
    ASSERT_TRUE(root.Mount("quarvine-sound-clock"));
    McMovieDescription movie;
    movie.mFrames = 25;
    movie.mChannels = 2;
    ASSERT_TRUE(MrWriteMovie((root / "tone.nut").string(), movie));
    BinkSetSoundSystem(BinkOpenDirectSound, Gc3DSound::GetDirectSoundInterface());
    HBINK opened = BinkOpen((root / "tone.nut").c_str(), 0);
    ASSERT_NE(opened, nullptr) << BinkGetError();
    BinkDoFrame(opened);
    double last = 0.0;
    // The deadline bounds a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (BinkSoundPlaying(opened) && std::chrono::steady_clock::now() < deadline) {
        const double now = BinkPlaySeconds(opened);
        ASSERT_GE(now, last);
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(BinkSoundPlaying(opened));
    EXPECT_NEAR(last, 1.0, 0.05);
    BinkClose(opened);
    BinkSetSoundSystem(BinkOpenDirectSound, nullptr);
    Gc3DSound::KillSoundSystem();
    root.Release();
}

std::vector<std::string> sMovieLines;

void KeepMovieLine(const char* line)
{
    sMovieLines.push_back(line);
}

// A three-second movie with a 1000 Hz tone, played by the movie library's calls on the device,
// whose output a pipe of the test's takes.
class PipedDeviceMovie : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrUseWaveOutput("wave");
        unsetenv("QUARVINE_AUDIO");
        MrSetTimeSource({});
        mPipe.emplace();
        ASSERT_TRUE(mPipe->Ready());
        Gc3DSound::InitSoundSystem(nullptr, nullptr);
        ASSERT_EQ(dynamic_cast<McSilentSoundBackend*>(Gc3DSound::GetDirectSoundInterface()), nullptr);
        ASSERT_TRUE(mRoot.Mount("quarvine-sound-pipe"));
        mMovie.mFrames = 75;
        mMovie.mToneHz = 1000.0;
        ASSERT_TRUE(MrWriteMovie((mRoot / "tone.nut").string(), mMovie));
        BinkSetSoundSystem(BinkOpenDirectSound, Gc3DSound::GetDirectSoundInterface());
        sMovieLines.clear();
        mSink = MrSetPlatformLogSink(KeepMovieLine);
    }

    void TearDown() override
    {
        // A device whose write waits does not close.
        mPipe->Resume();
        BinkSetSoundSystem(BinkOpenDirectSound, nullptr);
        Gc3DSound::KillSoundSystem();
        MrSetPlatformLogSink(mSink);
        mPipe.reset();
        mRoot.Release();
    }

    // What a play of the movie to its length showed of its clock.
    struct McPlay {
        // The clock where the sound stopped playing; when the clock came there, when the sound
        // stopped and when the clock reached the movie's length, in seconds of the real clock
        // after the first frame.
        double mSoundStood = -1.0;
        double mClockCame = -1.0;
        double mSoundStoodSince = -1.0;
        double mLengthReached = -1.0;
    };

    // Plays the movie, its clock read over and over as the player does, to its length; step is
    // given the clock and the real seconds since the first frame at each read. The clock never
    // goes back.
    McPlay Play(const std::function<void(double clock, double since)>& step)
    {
        McPlay play;
        HBINK opened = BinkOpen((mRoot / "tone.nut").c_str(), 0);
        EXPECT_NE(opened, nullptr) << BinkGetError();
        if (!opened)
            return play;
        const auto began = std::chrono::steady_clock::now();
        BinkDoFrame(opened);
        const double length = MrMoviePictureSeconds(mMovie);
        double last = 0.0, moved = 0.0;
        // The deadline bounds a hang only.
        const auto deadline = began + std::chrono::seconds(60);
        while (play.mLengthReached < 0.0 && std::chrono::steady_clock::now() < deadline) {
            const double clock = BinkPlaySeconds(opened);
            const double since =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const bool playing = BinkSoundPlaying(opened);
            EXPECT_GE(clock, last);
            moved = playing && clock != last ? since : moved;
            last = clock;
            if (play.mSoundStood < 0.0 && !playing) {
                play.mSoundStood = clock;
                play.mClockCame = moved;
                play.mSoundStoodSince = since;
            }
            if (clock >= length)
                play.mLengthReached = since;
            step(clock, since);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        BinkClose(opened);
        return play;
    }

    std::optional<McWaveOutputPipe> mPipe;
    McScratchRoot mRoot;
    McMovieDescription mMovie;
    MtPlatformLogSink mSink = nullptr;
};

// The device goes a second into the movie, its output's reader gone, as a full disk or an unplugged
// device: OpenAL Soft stops its sources, which then count all they were given as played. The movie
// goes on by the real clock from where its sound was, says so once, and ends at its length.
TEST_F(PipedDeviceMovie, ItsDeviceGoneItGoesOnByTheRealClockFromWhereItsSoundWas)
{
    bool closed = false;
    const McPlay play = Play([&](double clock, double) {
        if (!closed && clock >= 1.0) {
            mPipe->Close();
            closed = true;
        }
    });
    EXPECT_NEAR(play.mSoundStood, 1.0, 0.15);
    const double length = MrMoviePictureSeconds(mMovie);
    EXPECT_NEAR(play.mLengthReached - play.mSoundStoodSince, length - play.mSoundStood, 0.1);
    ASSERT_EQ(sMovieLines.size(), 1u);
    EXPECT_NE(sMovieLines[0].find("the sound device was lost at 1."), std::string::npos) << sMovieLines[0];
}

// The device stalls a second into the movie, its output's reader stopped for two seconds: the movie
// goes on by the real clock, without sound, half a second later, and so the sound is stopped with
// the line: when the device takes samples again, none of the sound is heard after, where it would
// have been seconds behind the pictures.
TEST_F(PipedDeviceMovie, ItsDeviceStalledItsSoundIsStoppedWithTheLine)
{
    std::size_t stalledAt = 0;
    double stalledSince = -1.0;
    const McPlay play = Play([&](double clock, double since) {
        if (stalledSince < 0.0 && clock >= 1.0) {
            mPipe->Stall();
            stalledAt = mPipe->Output().mLeft.size();
            stalledSince = since;
        }
        if (stalledSince >= 0.0 && since >= stalledSince + 2.0)
            mPipe->Resume();
    });
    EXPECT_NEAR(play.mSoundStood, 1.0, 0.15);
    EXPECT_NEAR(play.mSoundStoodSince - play.mClockCame, 0.5, 0.1);
    const double length = MrMoviePictureSeconds(mMovie);
    EXPECT_NEAR(play.mLengthReached - play.mSoundStoodSince, length - play.mSoundStood, 0.1);
    ASSERT_EQ(sMovieLines.size(), 1u);
    EXPECT_NE(sMovieLines[0].find("stood still at 1."), std::string::npos) << sMovieLines[0];
    BinkSetSoundSystem(BinkOpenDirectSound, nullptr);
    Gc3DSound::KillSoundSystem(); // the device writes what it holds
    const McWaveOutput output = mPipe->Output();
    const auto toneSeconds = [&output](std::size_t from, std::size_t to) {
        double seconds = 0.0;
        for (const McHeardTone& heard : MrHeardTones(
                 std::vector<float>(output.mLeft.begin() + long(from), output.mLeft.begin() + long(to)),
                 double(output.mRate), {1000.0}, 0.01, 0.05))
            seconds += heard.mSeconds;
        return seconds;
    };
    ASSERT_LE(stalledAt, output.mLeft.size());
    EXPECT_GT(toneSeconds(0, stalledAt), 0.9);
    // What the pipe, its reader and the device's waiting write held: a few hundredths.
    EXPECT_LT(toneSeconds(stalledAt, output.mLeft.size()), 0.15);
}

} // namespace
