// Sounds and music through OpenAL Soft's wave output, checked in the samples it writes.
#include "tests/Audio/GfAudioFixture.h"

#include "Audio/GfMP3Player.h"
#include "platform/audio/MfSoundBackend.h"
#include "platform/window/MfMessageBox.h"
#include "tests/support/MfOpenALQueueWatch.h"
#include "tests/support/MfReleaseLogLines.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/audio/MfMp3Writer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

McWaveOutput ReadOutput()
{
    McWaveOutput output = MrReadWaveOutput(MrWaveOutputFile());
    EXPECT_EQ(output.mChannels, 2);
    EXPECT_EQ(output.mBits, 16);
    return output;
}

} // namespace

class WaveOutputTest : public AudioTest {
protected:
    void SetUp() override
    {
        MrUseWaveOutput(mDriver);
        unsetenv("QUARVINE_AUDIO");
        AudioTest::SetUp();
        MrSetTimeSource({}); // the device plays in real time
        Gc3DSound::KillSoundSystem();
        Gc3DSound::InitSoundSystem(nullptr, nullptr);
    }

    // OpenAL Soft reads its drivers once per process, at the first device it opens.
    const char* mDriver = "wave";

    static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

TEST_F(WaveOutputTest, AKnownToneIsWrittenAtItsLevelAndForItsLength)
{
    ASSERT_EQ(dynamic_cast<McSilentSoundBackend*>(Gc3DSound::GetDirectSoundInterface()), nullptr);
    MtWaveFormat format;
    format.mRate = 22050;
    WriteSounds({{"tone.wav", MrWriteWave(format, MrTonePcm(format, 1000.0, 0.5, 0.5))}});
    McAutoRefPtr<Gc3DSound> sound = Sound("tone", kSoundVarietyAmbient, false);
    Wait(0.2); // a stretch of silence before the tone
    sound->Play(false, false);
    Wait(0.9);
    EXPECT_FALSE(sound->IsPlaying());
    sound = nullptr;
    Gc3DSound::KillSoundSystem(); // closes the file

    const McWaveOutput output = ReadOutput();
    ASSERT_EQ(output.mRate, 44100u);
    std::size_t first = 0;
    while (first < output.mLeft.size() && std::fabs(output.mLeft[first]) < 0.02f)
        ++first;
    std::size_t last = output.mLeft.size();
    while (last > first && std::fabs(output.mLeft[last - 1]) < 0.02f)
        --last;
    ASSERT_LT(first, last);
    EXPECT_NEAR(double(last - first) / output.mRate, 0.5, 0.02);
    EXPECT_GT(double(first) / output.mRate, 0.1);

    // A centred flat sound at full volume: both channels alike, at the tone's level times the
    // stereo mixer's gain for the middle, about -4.5 dB.
    const std::size_t from = first + (last - first) / 4;
    const std::size_t to = last - (last - first) / 4;
    const double tone = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(MrRms(output.mLeft, from, to), MrRms(output.mRight, from, to), 0.01);
    EXPECT_NEAR(MrRms(output.mLeft, from, to) / tone, 0.59, 0.04);
}

TEST_F(WaveOutputTest, MusicPlaysToItsEndAndStopsCleanlyMidTrack)
{
    Write("Music/Tone.mp3", MrEncodeMp3(MrStereoTone(440.0, 1.0, 0.5, 44100), 44100));
    std::vector<MtUInt8> garbage(4000);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = MtUInt8(i * 7919 % 251);
    Write("Music/Broken.mp3", garbage);

    McAutoRefPtr<GcMP3Player> player = new GcMP3Player;
    player->SetupForPlay("Root/Music/Broken");
    ASSERT_TRUE(player->mGraphBuilt);
    player->Play(true);
    EXPECT_FALSE(player->IsPlaying());

    player->ChangeFilename("Root/Music/Tone");
    const auto start = std::chrono::steady_clock::now();
    player->Play(false);
    ASSERT_TRUE(player->IsPlaying());
    while (player->IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        player->Process(0.0, 0.02);
        Wait(0.02);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_GT(seconds, 0.9);
    EXPECT_LT(seconds, 2.5);

    // Stopped and destroyed while its feeder thread is busy mid-track.
    player->Play(true);
    Wait(0.3);
    player->SetPlayCue(0.5f);
    Wait(0.1);
    player->CleanupForDestroy();
    player = nullptr;
    Gc3DSound::KillSoundSystem();

    const McWaveOutput output = ReadOutput();
    ASSERT_FALSE(output.mLeft.empty());
    const double peak = MrRms(output.mLeft, 0, output.mLeft.size());
    EXPECT_GT(peak, 0.05); // the tone was heard
}

// The feeder, held back until the source has played the second it holds and run dry, plays on with
// the next quarter second: each quarter second of the track heard once, in order, and the
// position never going back on its way to the track's end, though a reading of it is held, as on
// a busy machine, while the source plays out the rest of its last buffer and stops.
TEST_F(WaveOutputTest, MusicThatRunsDryPlaysOnWithNothingHeardTwice)
{
    std::vector<double> tones;
    std::vector<MtInt16> track;
    for (int step = 0; step < 8; ++step) {
        tones.push_back(500.0 + 250.0 * step);
        const std::vector<MtInt16> piece = MrStereoTone(tones.back(), 0.25, 0.5, 44100);
        track.insert(track.end(), piece.begin(), piece.end());
    }
    Write("Music/Steps.mp3", MrEncodeMp3(track, 44100));
    McOpenALQueueWatch watch;
    std::unique_ptr<McMusicGraph> graph = Gc3DSound::GetDirectSoundInterface()->CreateMusicGraph();
    ASSERT_TRUE(graph->AddSource(Native("Music/Steps.mp3").c_str()));
    graph->Run();
    watch.HoldNextQueueing();
    watch.HoldReadInTheLastBuffer();
    MtInt64 last = 0;
    std::size_t moves = 0;
    // The deadline bounds a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!graph->IsComplete() && std::chrono::steady_clock::now() < deadline) {
        const MtInt64 now = graph->GetCurrentPosition();
        ASSERT_GE(now, last);
        moves += now != last;
        last = now;
        Wait(0.001);
    }
    EXPECT_TRUE(graph->IsComplete());
    // It moves within each quarter second too, not only from one to the next.
    EXPECT_GT(moves, 2 * tones.size());
    EXPECT_TRUE(watch.HeldWhilePlaying());
    EXPECT_NEAR(double(graph->GetCurrentPosition()) / 1e7, 2.0, 0.05);
    graph.reset();
    Gc3DSound::KillSoundSystem();

    const McWaveOutput output = ReadOutput();
    const std::vector<McHeardTone> heard = MrHeardTones(output.mLeft, output.mRate, tones, 0.02, 0.05);
    ASSERT_EQ(heard.size(), tones.size());
    for (std::size_t step = 0; step < tones.size(); ++step) {
        EXPECT_EQ(heard[step].mTone, step);
        EXPECT_NEAR(heard[step].mSeconds, 0.25, 0.05) << "step " << step;
    }
}

// A device that goes (its file cannot be written: OpenAL Soft takes it for disconnected at its
// first write) gives silence and nothing more: the game's sounds play on it, once and looping,
// without an error box or a line, and its music stands where it was, decoded no further, rather
// than running through its track as fast as it decodes.
TEST_F(WaveOutputTest, ADeviceThatWentIsSilentWithNoBoxNoLineAndMusicThatStands)
{
    Gc3DSound::KillSoundSystem();
    MrUseWaveOutput(mDriver);
    std::filesystem::create_symlink("/dev/full", MrWaveOutputFile());
    Gc3DSound::InitSoundSystem(nullptr, nullptr);
    McSoundBackend* const device = Gc3DSound::GetDirectSoundInterface();
    ASSERT_EQ(dynamic_cast<McSilentSoundBackend*>(device), nullptr);
    const std::unique_ptr<McSoundStream> stream = device->CreateStream(2, 44100);
    ASSERT_NE(stream, nullptr);
    // The deadline bounds a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stream->Lost() && std::chrono::steady_clock::now() < deadline)
        Wait(0.001);
    ASSERT_TRUE(stream->Lost());

    static int boxes = 0;
    MrSetMessageBoxEcho([](const char*, const char*) { ++boxes; });
    const std::size_t lines = MrReleaseLogLines("");
    MtWaveFormat format;
    format.mRate = 22050;
    WriteSounds({{"tone.wav", MrWriteWave(format, MrTonePcm(format, 1000.0, 0.5, 0.5))}});
    Write("Music/Tone.mp3", MrEncodeMp3(MrStereoTone(440.0, 2.0, 0.5, 44100), 44100));
    std::unique_ptr<McMusicGraph> music = device->CreateMusicGraph();
    ASSERT_TRUE(music->AddSource(Native("Music/Tone.mp3").c_str()));
    music->Run();
    {
        McAutoRefPtr<Gc3DSound> once = Sound("tone", kSoundVarietyAmbient, false);
        McAutoRefPtr<Gc3DSound> looping = Sound("tone", kSoundVarietyAmbient, false);
        for (int play = 0; play < 3; ++play)
            once->Play(false, false);
        looping->Play(true, false);
        // Half a second, in which music that ran through its track would have run through it ten
        // times over.
        bool complete = false;
        for (int step = 0; step < 25 && !complete; ++step) {
            Wait(0.02);
            complete = music->IsComplete();
        }
        EXPECT_FALSE(complete);
        EXPECT_LE(music->GetCurrentPosition(), 10000000);
        looping->Stop();
    }
    music.reset();
    MrSetMessageBoxEcho(nullptr);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(MrReleaseLogLines(""), lines);
    Gc3DSound::KillSoundSystem();
    std::filesystem::remove(MrWaveOutputFile());
}

// OpenAL Soft reads its drivers once a process: the test runs in a fresh one, where the first
// device it opens has a driver that does not exist.
class NoDeviceDeathTest : public AudioTest {};

TEST_F(NoDeviceDeathTest, TheGameRunsSilentWithOneLogLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MrUseWaveOutput("nosuchdriver");
            unsetenv("QUARVINE_AUDIO");
            Gc3DSound::KillSoundSystem();
            Gc3DSound::InitSoundSystem(nullptr, nullptr);
            std::ifstream log("ReleaseInform.log");
            const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            bool ok =
                text.find("Sound: no sound device opens; the game runs without sound") != std::string::npos;
            ok = ok && dynamic_cast<McSilentSoundBackend*>(Gc3DSound::GetDirectSoundInterface()) != nullptr;
            WriteSounds({{"a.wav", Wave(4410)}});
            {
                McAutoRefPtr<Gc3DSound> sound = Sound("a");
                sound->Play(false, false);
                ok = ok && sound->IsPlaying();
            }
            Gc3DSound::KillSoundSystem();
            // The fixture still stands in this process: the engine heap's search for lost blocks
            // at exit would find its blocks.
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
