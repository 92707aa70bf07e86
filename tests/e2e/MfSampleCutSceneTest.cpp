// The sample level's opening cut-scene "intr", played inside the test on the fixed time step:
// the camera leaves its follow mode for the scene's four seconds, the subtitles change with the
// scene's time, the creature is given back where it stood, and the script hears the scene start
// and end. Under an X server two frames with a subtitle showing must match their reference
// pictures.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "overlay/Fonts/MfTextObject.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(QUARVINE_FIXTURES) + "/e2e/";
// A second and a half and three seconds into the scene, each with a subtitle showing.
constexpr unsigned long kPictureFrames[] = {226, 451};
constexpr unsigned long kFrames = 700;

struct MtSceneRun {
    std::map<unsigned long, std::string> mSubtitles;
    std::map<unsigned long, int> mCameraModes;
    McPoint3d mCreatureBefore;
    McPoint3d mCreatureAfter;
};

MtSceneRun PlayScene(const fs::path& folder, bool pictures)
{
    MtSceneRun run;
    const auto creature = [] {
        auto* grub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(MrFourCC("grub")));
        return grub && grub->mMoveInterpreter ? grub->mMoveInterpreter->mPosition : McPoint3d();
    };
    const int result = MrRunSampleHere(
        pictures,
        [&](unsigned long frames) {
            if (frames == 0)
                run.mCreatureBefore = creature();
            if (GcGame::sCamera) {
                run.mCameraModes[frames] = GcGame::sCamera->GetCameraAIMode();
                // The creature's AI walks it on once the game is given back.
                if (frames > 1 && run.mCameraModes[frames] == GcZorvCamera::kFollowMode &&
                    run.mCameraModes[frames - 1] != GcZorvCamera::kFollowMode)
                    run.mCreatureAfter = creature();
            }
            if (const GcCinemaEngine* scene = MrSampleScene(); scene && scene->mTextLines[0])
                run.mSubtitles[frames] = scene->mTextLines[0]->mString.c_str();
            if (pictures && std::find(std::begin(kPictureFrames), std::end(kPictureFrames), frames) !=
                                std::end(kPictureFrames)) {
                McTestPicture picture;
                EXPECT_TRUE(MrGrabWindowNamed("Quarvine", picture)) << "no window named Quarvine";
                const std::string name = "cutscene-" + std::to_string(frames);
                MrExpectLikeReference(picture, kFixtures + name + ".png",
                                      (folder / (name + ".actual.png")).string());
            }
            if (frames >= kFrames) {
                GcGame::QuitGame();
            }
        },
        true);
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    EXPECT_TRUE(GcSaver::FindCinema(MrFourCC("intr"))) << "the scene is recorded as seen";
    return run;
}

void CheckScene(const MtSceneRun& run)
{
    EXPECT_EQ(run.mCameraModes.at(1), GcZorvCamera::kScriptMode);
    EXPECT_EQ(run.mCameraModes.at(600), GcZorvCamera::kScriptMode);
    EXPECT_EQ(run.mCameraModes.at(650), GcZorvCamera::kFollowMode);
    EXPECT_EQ(run.mSubtitles.at(20), "");
    EXPECT_EQ(run.mSubtitles.at(150), "A GRUB WANDERS IN THE COURT.");
    EXPECT_EQ(run.mSubtitles.at(450), "WALK THROUGH THE GATE TO THE STONE COURT.");
    EXPECT_EQ(run.mSubtitles.at(590), "");
    EXPECT_FALSE(run.mSubtitles.count(650)) << "the lines leave with the scene";
    const McPoint3d& before = run.mCreatureBefore;
    const McPoint3d& after = run.mCreatureAfter;
    EXPECT_TRUE(after.mX == before.mX && after.mY == before.mY && after.mZ == before.mZ)
        << "the creature stands where it stood";
    const fs::path log = MrProgramLog();
    EXPECT_EQ(MrCountLines(log, "32"), 1);
    EXPECT_EQ(MrCountLines(log, "33"), 1);
}

void RunScene(const std::string& name, bool pictures)
{
    const fs::path folder = fs::current_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    MrRunInChild([&] { CheckScene(PlayScene(folder, pictures)); });
}

} // namespace

TEST(SampleCutScene, PlaysTheOpeningSceneHeadlessAndGivesTheGameBack)
{
    RunScene("cutscene-headless", false);
}

TEST(SampleCutScene, PlaysTheOpeningSceneOnScreenAndDrawsItsReferenceFrames)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    RunScene("cutscene-window", true);
}
