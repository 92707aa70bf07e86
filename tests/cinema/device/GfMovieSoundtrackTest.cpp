// A movie's soundtrack played through the sound system while its frames are shown: the tone it
// carries is found in what OpenAL Soft's wave output wrote.
#include "Audio/Gf3DSound.h"
#include "cinema/Cinema/GfPreRenderCinema.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/support/MfRecordingContext.h"
#include "tests/support/MfScratchRoot.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

TEST(MovieSoundtrack, TheToneIsInTheWaveOutput)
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
    movie.mFrames = 25;
    movie.mToneHz = 1000.0;
    movie.mToneLevel = 0.5;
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
    // 25 frames at 0.032 s at least: the tone sounds while they are shown and stops with them.
    EXPECT_GT(double(last - first) / output.mRate, 0.6);
    EXPECT_LT(double(last - first) / output.mRate, 1.1);
    const std::size_t from = first + (last - first) / 4, to = last - (last - first) / 4;
    EXPECT_GT(MrToneAmplitude(output.mLeft, from, to, 1000.0, output.mRate), 0.15);
    EXPECT_LT(MrToneAmplitude(output.mLeft, from, to, 600.0, output.mRate), 0.02);
}

} // namespace
