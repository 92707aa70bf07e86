// A movie's soundtrack played through the sound system while its frames are shown: the tones of its
// two channels are found in what OpenAL Soft's wave output wrote, each in its own channel, whole
// across the pieces its stream is queued in.
#include "Audio/Gf3DSound.h"
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/video/MfBink.h"
#include "tests/support/MfRecordingContext.h"
#include "tests/support/MfScratchRoot.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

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

} // namespace
