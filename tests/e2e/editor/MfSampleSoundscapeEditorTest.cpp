// The sample script's soundscape editor, end to end: equals opens it on the first area and picks
// the sound nearest the camera, the area's hum, which the camera then carries; the mouse turns
// the hero a quarter turn, so that the camera looks along +x, and minus pushes the hum three
// times 500 further along its look; equals again lets it go and saves the area's sound table.
// The game, run again on the same Data folder, loads that table in place of the archive's: the
// hum, heard from straight ahead before, is now heard in the left channel far above the right.
// (The sample script leaves the sound listener at the world's origin looking along +z, so +x
// lies to its left.)
#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/editor/MfEditorDataFolder.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/sample/MfSampleAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// SDL's scancodes.
constexpr int kEquals = 46;
constexpr int kMinus = 45;
// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kOpen = 300;
// A tenth of a degree a count: three moves make a quarter turn.
constexpr unsigned long kTurns[] = {330, 340, 350};
constexpr int kTurnCounts = 300;
// The camera has swung round by then.
constexpr unsigned long kPushes[] = {420, 440, 460};
constexpr unsigned long kSave = 600;
constexpr unsigned long kLast = 650;

// Where the area's hum is now.
bool HumPosition(McPoint3d& at)
{
    for (const _GtStaticSound& entry : *GcStaticSoundsPtrArray::GetArrayPtr())
        if (entry.mSound &&
            std::string(entry.mSound->GetRootFilename().c_str()).find("Hum") != std::string::npos) {
            at = entry.mSound->GetPosition();
            return true;
        }
    return false;
}

void Edit(const fs::path& area)
{
    McPoint3d before, after;
    bool found = false;
    const int result = MrRunSampleHere(false, [&](unsigned long frames) {
        const auto press = [frames](int key, unsigned long at) {
            if (frames == at || frames == at + 4)
                MrFeedKey(key, frames == at);
        };
        if (frames == kOpen - 1)
            found = HumPosition(before);
        press(kEquals, kOpen);
        for (const unsigned long turn : kTurns)
            if (frames == turn)
                MrFeedMouseMotion(kTurnCounts, 0);
        for (const unsigned long push : kPushes)
            press(kMinus, push);
        press(kEquals, kSave);
        if (frames == kSave + 20)
            found = found && HumPosition(after);
        if (frames >= kLast)
            GcGame::QuitGame();
    });
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    ASSERT_TRUE(found) << "the area has no hum";
    EXPECT_GT(after.mX - before.mX, 1400.0f)
        << "the hum was not carried along +x: " << before.mX << " to " << after.mX;
    EXPECT_NEAR(after.mZ, before.mZ, 10.0f);
    EXPECT_EQ(MrCountLines(MrProgramLog(), "Model Root/data/art/editor/soundscape/Xs/spkr.x is missing or "
                                           "unreadable; it is not drawn"),
              0)
        << "the sample has no speaker marker";
    EXPECT_TRUE(fs::exists(area / "are1_sounds.slk")) << "not saved; see " << MrProgramLog();
    EXPECT_TRUE(fs::exists(area / "are1_sounds.slb")) << "not converted; see " << MrProgramLog();
}

struct MtChannels {
    double left = 0.0;
    double right = 0.0;
};

// The hum in each channel of the game's wave output, over the last second before the program
// was told to end (what follows is its shutdown's), when the hum has faded in after the opening
// cut-scene. The game runs on the given Data folder.
MtChannels Listen(const std::string& name, const fs::path& data)
{
    const fs::path run = MrMakeRunFolder(name);
    fs::remove_all(run / "Data");
    fs::create_directory_symlink(data, run / "Data");
    const std::size_t running = MrMixSample(run, 5.0, "33").mBeforeEnd;
    const McWaveOutput mixed = MrReadWaveOutput(run / "mixed.wav");
    EXPECT_EQ(mixed.mRate, 44100u) << "no sound device opened";
    const std::size_t second = mixed.mRate;
    if (running < 4 * second) {
        ADD_FAILURE() << "less than four seconds were mixed";
        return {};
    }
    const std::size_t from = running - second, to = running;
    return {MrToneAmplitude(mixed.mLeft, from, to, kSampleHumFrequency, double(mixed.mRate)),
            MrToneAmplitude(mixed.mRight, from, to, kSampleHumFrequency, double(mixed.mRate))};
}

} // namespace

TEST(SampleSoundscapeEditor, TheSoundCarriedAndSavedInTheEditorIsHeardAtItsNewPlace)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path data = MrMakeEditorDataFolder();
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (fs::path(QUARVINE_SLKRIP).parent_path().string() + ":" + path).c_str(), 1);

    const MtChannels before = Listen("soundscape-before", data);
    EXPECT_GT(before.left + before.right, 0.02) << "the hum is not heard";
    EXPECT_NEAR(before.left / before.right, 1.0, 0.25)
        << "the hum is not heard straight ahead: left " << before.left << ", right " << before.right;

    MrRunInChild([&] { Edit(data / "Levels/lev1/are1"); });
    ::setenv("PATH", path.c_str(), 1);

    const MtChannels after = Listen("soundscape-after", data);
    EXPECT_GT(after.left + after.right, 0.02) << "the moved hum is not heard";
    EXPECT_GT(after.left, 3.0 * after.right)
        << "the hum is not heard on the left: left " << after.left << ", right " << after.right;
}
