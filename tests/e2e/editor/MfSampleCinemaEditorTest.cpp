// The sample script's cut-scene editor, end to end: backslash makes it over the opening scene
// "intr"; the mouse plays and pauses the scene, picks the subtitle in force, clears it, and the
// keys type the number of the level string it is to show; Save writes the subtitle table and the
// converter turns it into the table the game loads. The next run of the game shows that string
// where the scene showed another before.
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "overlay/Fonts/MfTextObject.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/editor/MfCinemaEditorButtons.h"
#include "tests/e2e/editor/MfEditorDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kBackslash = 49;
constexpr int kOne = 30;

fs::path MakeDataFolder()
{
    return MrMakeEditorDataFolder() / "Cinematics/lev1";
}

// What the test does at a frame: a key or a click that begins there.
struct MtStep {
    unsigned long frame;
    int key;
    int button;
};

// What the scene holding the game, and the view, are at a frame.
struct MtSceneState {
    bool held = false;
    bool playing = false;
    double elapsed = 0.0;
    int cameraMode = 0;
    float viewHeight = 0.0f;
};

// The button's click, or the key's press, that begins at the step's frame.
void Feed(const MtStep& step, unsigned long frames)
{
    if (step.button >= 0) {
        const MtPlace at = MrCinemaEditorButtonMiddle(MtUInt8(step.button));
        if (frames == step.frame)
            GcMouseDriver::SetCursorPosition(at.x, at.y);
        if (frames == step.frame + 2 || frames == step.frame + 8)
            MrFeedMouseButton(1, frames == step.frame + 2);
    } else if (frames == step.frame || frames == step.frame + 4) {
        MrFeedKey(step.key, frames == step.frame);
    }
}

void Edit(const fs::path& folder)
{
    using E = GcCinemaEditor;
    // Backslash, Play, a second of the scene, Pause, the subtitle in force, cleared, "1" typed
    // on its first line, read back, edited again, saved.
    const MtStep steps[] = {{10, kBackslash, -1}, {30, 0, E::kPlay},   {200, 0, E::kPause},
                            {230, 0, E::kTextE},  {260, 0, E::kTextC}, {290, kOne, -1},
                            {320, 0, E::kTextE},  {350, 0, E::kTextE}, {380, 0, E::kSave}};
    const int result = MrRunSampleHere(
        false,
        [&](unsigned long frames) {
            for (const MtStep& step : steps)
                Feed(step, frames);
            if (frames >= 450)
                GcGame::QuitGame();
        },
        false, 640, 480);
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    for (const char* button : {"Play", "Pause", "Stop", "Rew", "FF", "RFrame", "FFrame", "Save", "TextE",
                               "TextA", "TextD", "TextC"})
        for (const char* state : {"_Button", "_Selected", "_Active"})
            EXPECT_EQ(
                MrCountLines(MrProgramLog(),
                             std::string("Sprite picture not found: Root/Data/Art/Editor/") + button + state),
                0)
                << button << state;
    EXPECT_TRUE(fs::exists(folder / "intr_text.slk"));
    EXPECT_TRUE(fs::exists(folder / "intr_text.slb")) << "converted; see " << MrProgramLog();
}

std::map<unsigned long, std::string> PlayScene()
{
    std::map<unsigned long, std::string> subtitles;
    const int result = MrRunSampleHere(
        false,
        [&](unsigned long frames) {
            if (GcGame::sMainNode)
                for (McRenderNode* node : *GcGame::sMainNode)
                    if (auto* scene = dynamic_cast<GcCinemaEngine*>(node); scene && scene->mTextLines[0])
                        subtitles[frames] = scene->mTextLines[0]->mString.c_str();
            if (frames >= 650)
                GcGame::QuitGame();
        },
        true);
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    return subtitles;
}

} // namespace

TEST(SampleCinemaEditor, TheSubtitleTypedAndSavedInTheEditorIsShownByTheNextRun)
{
    const fs::path folder = MakeDataFolder();
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (fs::path(QUARVINE_SLKRIP).parent_path().string() + ":" + path).c_str(), 1);
    MrRunInChild([] {
        const std::map<unsigned long, std::string> before = PlayScene();
        EXPECT_EQ(before.at(150), "A GRUB WANDERS IN THE COURT.");
    });
    MrRunInChild([&] { Edit(folder); });
    MrRunInChild([] {
        const std::map<unsigned long, std::string> after = PlayScene();
        EXPECT_EQ(after.at(150), "WALK THROUGH THE GATE TO THE STONE COURT.") << "the saved subtitle";
        EXPECT_EQ(after.at(450), "WALK THROUGH THE GATE TO THE STONE COURT.");
        EXPECT_EQ(after.at(590), "");
    });
    ::setenv("PATH", path.c_str(), 1);
}

// At 150 frames a second: backslash, Play, two seconds of the scene, Pause, Stop while paused,
// Play again, Pause, backslash. The stop gives the game back, the scene plays again from its
// start, and the editor's key closes the editor over the paused scene and gives the game back.
// A stop while paused had left the scene holding the game and the keys unheard, and Play after
// a stop had found the scene without its tracks.
TEST(SampleCinemaEditor, StopWhilePausedGivesTheGameBackAndTheEditorsKeyClosesItOverItsScene)
{
    MakeDataFolder();
    MrRunInChild([] {
        using E = GcCinemaEditor;
        const MtStep steps[] = {{10, kBackslash, -1}, {30, 0, E::kPlay},  {330, 0, E::kPause},
                                {400, 0, E::kStop},   {470, 0, E::kPlay}, {700, 0, E::kPause},
                                {760, kBackslash, -1}};
        std::map<unsigned long, MtSceneState> states;
        const int result = MrRunSampleHere(
            false,
            [&](unsigned long frames) {
                for (const MtStep& step : steps)
                    Feed(step, frames);
                MtSceneState& state = states[frames];
                if (GcGame::sMainNode)
                    for (McRenderNode* node : *GcGame::sMainNode)
                        if (auto* scene = dynamic_cast<GcCinemaEngine*>(node); scene && scene->mTakenOver) {
                            state.held = true;
                            state.playing = scene->IsPlaying();
                            state.elapsed = scene->GetElapsed();
                        }
                if (GcGame::sCamera)
                    state.cameraMode = GcGame::sCamera->GetCameraAIMode();
                if (GcViewPort* view = GcGame::GetMainView())
                    state.viewHeight = view->mRect.mMax.mY;
                if (frames >= 850)
                    GcGame::QuitGame();
            },
            false, 640, 480);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        const auto expectHeld = [&](unsigned long frame, bool playing) {
            const MtSceneState& state = states.at(frame);
            EXPECT_TRUE(state.held) << "frame " << frame;
            EXPECT_EQ(state.playing, playing) << "frame " << frame;
            EXPECT_EQ(state.cameraMode, GcZorvCamera::kScriptMode) << "frame " << frame;
            EXPECT_LT(state.viewHeight, 480.0f) << "the letterbox at frame " << frame;
        };
        const auto expectGameBack = [&](unsigned long frame) {
            const MtSceneState& state = states.at(frame);
            EXPECT_FALSE(state.held) << "frame " << frame;
            EXPECT_EQ(state.cameraMode, GcZorvCamera::kFollowMode) << "frame " << frame;
            EXPECT_EQ(state.viewHeight, 480.0f) << "frame " << frame;
        };
        expectHeld(320, true);
        expectHeld(390, false);
        EXPECT_EQ(states.at(390).elapsed, states.at(360).elapsed) << "paused";
        expectGameBack(460);
        expectHeld(560, true);
        EXPECT_GT(states.at(560).elapsed, states.at(520).elapsed);
        EXPECT_LT(states.at(560).elapsed, 1.0) << "from the start, where the stop came at two seconds";
        expectHeld(750, false);
        expectGameBack(830);
    });
}
