// A start goes on from the save of the run before: the program runs inside the test (each run in a
// child process of its own, so the second starts afresh on the first one's save file) on the fixed
// step, headless. The first run hears the creature in the box before are1's gate, spends shots,
// goes through the gate into are2, comes back to are1 and walks through the box again, which stays
// silent, and ends in are2 again. The second run starts in are2 at its entry with the saved life
// and ammunition, and back in are1 the box stays silent too. A save it cannot use starts it afresh;
// one written after a script's ResetData is gone on from, and so is one whose level archive cannot
// be read; one whose area a level folder that cannot be read might hold is kept.
#include "Area/GfGame.h"
#include "Area/Save/GfSaveRecord.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Group = GcCollisionPhysicsGroup;

constexpr float kAreaY = -400.0f, kAreaZ = 3000.0f;
constexpr int kScancodeW = 26, kSpaceKey = 44;
// The hero has landed from its ledge by then.
constexpr unsigned long kSetUp = 400;
// Frames a line of the talk is shown before the space bar.
constexpr unsigned long kLine = 150;
// Long enough to walk from before the box through the gate.
constexpr unsigned long kWalk = 400;
constexpr McIdentifier kAre1{MrFourCC("are1")}, kAre2{MrFourCC("are2")}, kGate{MrFourCC("tp01")};

bool Switching()
{
    return Group::sFadeState != Group::kNoFade || sSpinMask;
}

void GoThroughTheGate()
{
    Group::sNewArea = kGate;
    Group::SpinMask(0.7f);
}

// The hero set down before the box, walking at the middle of the gate: through the box, then the
// gate into are2. Whether a talk started on the way.
class McWalkToTheGate {
public:
    void Step(GcRuk& hero, unsigned long frames)
    {
        if (!mFrom) {
            mFrom = frames;
            hero.SetPosition(McPoint3d(0.0f, kAreaY, kAreaZ + kSampleGateZ + 12.0f));
            hero.SetOrientation(180.0f);
            MrFeedKey(kScancodeW, true);
        }
        if (gConversationEngine && gConversationEngine->mInConversation && !mTalkFrom) {
            mTalkFrom = frames;
            MrFeedKey(kScancodeW, false);
        }
        for (const unsigned long press : {mTalkFrom + kLine, mTalkFrom + 2 * kLine})
            if (mTalkFrom && (frames == press || frames == press + 4))
                MrFeedKey(kSpaceKey, frames == press);
    }
    bool Talked() const { return mTalkFrom != 0; }
    bool TalkOver(unsigned long frames) const
    {
        return mTalkFrom && frames > mTalkFrom + 2 * kLine + 10 && !gConversationEngine->mInConversation;
    }
    bool WalkedOn(unsigned long frames) const { return mFrom && frames > mFrom + kWalk; }
    void Stop() { MrFeedKey(kScancodeW, false); }

private:
    unsigned long mFrom = 0;
    unsigned long mTalkFrom = 0;
};

enum class MePhase { kTalk, kToAre2, kBackToAre1, kWalkAgain, kDone };

struct MtFirstRun {
    MePhase mPhase = MePhase::kTalk;
    McWalkToTheGate mFirstWalk, mSecondWalk;
    bool mSecondWalkReachedAre2 = false;
};

void FirstRunStep(MtFirstRun& run, GcRuk& hero, unsigned long frames)
{
    const McIdentifier area = GcAreaDirector::sCurAreaID;
    switch (run.mPhase) {
    case MePhase::kTalk:
        if (frames < kSetUp)
            return;
        run.mFirstWalk.Step(hero, frames);
        if (run.mFirstWalk.TalkOver(frames)) {
            // Shots spent and a blow taken on the way.
            GcSaver::sAmmoCount = 123;
            GcSaver::sSaveHealth = 7;
            GoThroughTheGate();
            run.mPhase = MePhase::kToAre2;
        } else if (run.mFirstWalk.WalkedOn(frames) && !run.mFirstWalk.Talked()) {
            run.mPhase = MePhase::kDone;
        }
        return;
    case MePhase::kToAre2:
        if (area == kAre2) {
            Group::SwitchAreaWithTransition(kAre1);
            run.mPhase = MePhase::kBackToAre1;
        }
        return;
    case MePhase::kBackToAre1:
        if (area == kAre1)
            run.mPhase = MePhase::kWalkAgain;
        return;
    case MePhase::kWalkAgain:
        if (area == kAre2) {
            run.mSecondWalk.Stop();
            run.mSecondWalkReachedAre2 = true;
            run.mPhase = MePhase::kDone;
            return;
        }
        run.mSecondWalk.Step(hero, frames);
        if (run.mSecondWalk.Talked() || run.mSecondWalk.WalkedOn(frames)) {
            run.mSecondWalk.Stop();
            run.mPhase = MePhase::kDone;
        }
        return;
    case MePhase::kDone:
        GcGame::QuitGame();
        return;
    }
}

// The save and whatever was made of it (a save that cannot be used may be put aside beside it).
void ForgetSaves()
{
    const std::string name = MrSampleSave().filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(MrSampleSave().parent_path()))
        if (entry.path().filename().string().rfind(name, 0) == 0)
            fs::remove(entry.path());
}

GtSaveRecord ReadSave()
{
    std::ifstream file(MrSampleSave(), std::ios::binary);
    const std::vector<MtUInt8> bytes{std::istreambuf_iterator<char>(file), {}};
    GtSaveRecord record;
    MrGuard([&] { record = GrReadSaveRecord(bytes.data(), bytes.size()); });
    return record;
}

std::vector<char> SaveBytes(const GtSaveRecord& record)
{
    const std::vector<MtUInt8> bytes = GrWriteSaveRecord(record);
    return {bytes.begin(), bytes.end()};
}

// A save of another version, one cut short inside the record, or one naming an area no level of
// the game has (the level's own archive is none of its areas, whatever level the save names) is
// not loaded: the game starts afresh on the ledge of are1 with its life whole and every shot. The
// last ones are moved aside, named with their area in the log, and no longer in the way.
void StartsAfreshFromASaveItCannotUse(const GtSaveRecord& saved)
{
    GtSaveRecord elsewhere = saved;
    elsewhere.area = McIdentifier(MrFourCC("zzzz"));
    GtSaveRecord inTheLevelsArchive = saved;
    inTheLevelsArchive.area = McIdentifier(MrFourCC("lev1"));
    GtSaveRecord ofAnotherLevel = elsewhere;
    ofAnotherLevel.level = 2;
    const std::string path = MrSampleSave().string();
    const std::string movedTo = path + ".unknown-area";
    const struct {
        const char* what;
        std::vector<char> bytes;
        const char* logged; // the line that names the save, when it names one
    } cases[] = {
        {"another version", {5, 0, 0}, nullptr},
        {"cut short", {6, 1, 'e', 'r'}, nullptr},
        {"an area the level lacks", SaveBytes(elsewhere), "names an area the game lacks (\"zzzz\")"},
        {"the level's own archive", SaveBytes(inTheLevelsArchive), "names an area the game lacks (\"lev1\")"},
        {"another level's area the game lacks", SaveBytes(ofAnotherLevel),
         "names an area the game lacks (\"zzzz\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetSaves();
        std::ofstream(MrSampleSave(), std::ios::binary)
            .write(c.bytes.data(), std::streamsize(c.bytes.size()));
        MrRunInChild([] {
            const int result = MrRunSampleKeepingSave(true, [](unsigned long frames) {
                GcRuk* hero = GcGame::sRuk;
                if (frames == 1 && hero && hero->mMoveInterpreter) {
                    EXPECT_EQ(GcAreaDirector::sCurAreaID, kAre1);
                    EXPECT_NEAR(hero->mMoveInterpreter->mPosition.mZ, kAreaZ + kSampleLedgeAt[1] + 4.0f, 0.5f)
                        << "not on the ledge";
                    EXPECT_EQ(GcSaver::sAmmoCount, 250u);
                    EXPECT_EQ(GcSaver::sSaveHealth, 10u);
                }
                if (frames >= 1)
                    GcGame::QuitGame();
            });
            EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        });
        if (!c.logged)
            continue;
        EXPECT_FALSE(fs::exists(MrSampleSave()));
        std::ifstream kept(movedTo, std::ios::binary);
        EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(kept), {}), c.bytes);
        EXPECT_EQ(MrCountLines(MrProgramLog(), "The save file \"" + path + "\" " + c.logged +
                                                   " and was not loaded; it was moved to \"" + movedTo +
                                                   "\""),
                  1);
    }
}

// A save whose start is not one of its area's is loaded: the game goes on in that area, and the
// hero, set down nowhere, falls and starts again at the area's entry.
void GoesOnAtTheEntryFromASaveWithoutItsStart(const GtSaveRecord& saved)
{
    GtSaveRecord lost = saved;
    lost.pos = McIdentifier(MrFourCC("zzzz"));
    ForgetSaves();
    const std::vector<char> bytes = SaveBytes(lost);
    std::ofstream(MrSampleSave(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    MrRunInChild([&] {
        McPoint3d at;
        McIdentifier area;
        const int result = MrRunSampleKeepingSave(true, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (frames == 1) {
                EXPECT_EQ(GcSaver::sAmmoCount, saved.ammo);
            }
            // Long enough to fall out of the world and start again.
            if (frames >= 900) {
                if (hero && hero->mMoveInterpreter)
                    at = hero->mMoveInterpreter->mPosition;
                area = GcAreaDirector::sCurAreaID;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(area, kAre2);
        EXPECT_NEAR(at.mY, kAreaY, 2.0f) << "not on the floor";
        EXPECT_NEAR(at.mZ, kAreaZ + kSampleCourtNearZ - kSampleArrivalDepth, 0.5f) << "not at are2's entry";
    });
    EXPECT_TRUE(fs::exists(MrSampleSave()));
}

// A save written after a script's ResetData (a new game's step, which sets the level number to 0
// until a level is made current again) is the game's own: the next start goes on from it in are2.
void GoesOnFromASaveWrittenAfterResetData()
{
    ForgetSaves();
    MrRunInChild([] {
        const int result = MrRunSampleKeepingSave(false, [](unsigned long frames) {
            if (frames == kSetUp) {
                // As the script method does.
                GcSaver::ResetData();
                GoThroughTheGate();
            }
            if (frames > kSetUp + 1000 ||
                (frames > kSetUp && GcAreaDirector::sCurAreaID == kAre2 && !Switching()))
                GcGame::QuitGame();
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    });
    ASSERT_TRUE(fs::exists(MrSampleSave())) << "the run saved no game";
    const GtSaveRecord reset = ReadSave();
    EXPECT_EQ(reset.level, 0u);
    EXPECT_EQ(reset.area, kAre2);
    MrRunInChild([] {
        McIdentifier area;
        const int result = MrRunSampleKeepingSave(true, [&](unsigned long frames) {
            if (frames == 1) {
                area = GcAreaDirector::sCurAreaID;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(area, kAre2) << "the game did not go on from the save";
    });
    EXPECT_TRUE(fs::exists(MrSampleSave())) << "the save was moved aside";
}

// The program started headless in the run folder for twenty frames, to its end.
void RunTwentyFrames(const fs::path& run, int& status)
{
    const pid_t child =
        MrStartProgram(run, {"QUARVINE_VIDEO=null", "QUARVINE_AUDIO=null", "QUARVINE_QUIT_AFTER_FRAMES=20",
                             "LSAN_OPTIONS=suppressions=" QUARVINE_LSAN_SUPPRESSIONS});
    ASSERT_NE(child, 0);
    ASSERT_TRUE(MrWaitForEnd(child, status, 60)) << "the game did not end";
}

// A level archive that cannot be read is the data's fault, not the save's: the start names the
// archive and why, goes on from the save (its area has an archive of its own) and leaves the save
// file byte for byte. Root reads a file of mode 000, so a link to itself stands for one that
// cannot be read beside a folder in its place and a damaged header.
void GoesOnFromTheSaveWithTheLevelsArchiveUnreadable(const GtSaveRecord& saved)
{
    const std::vector<MtUInt8> save = GrWriteSaveRecord(saved);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    } cases[] = {
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        {"its header zeroed", [](const fs::path& p) { MrWriteText(p, std::string(64, '\0')); },
         "its header or directory is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = MrMakeRunFolder("restart-level-archive");
        const fs::path level = run / "Data/Levels/lev1";
        fs::remove(run / "Data/Levels");
        fs::create_directories(level);
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(QUARVINE_SAMPLE_DATA) / "Levels/lev1"))
            if (entry.path().filename() != "lev1.blk")
                fs::create_symlink(entry.path(), level / entry.path().filename());
        c.damage(level / "lev1.blk");
        const fs::path savePath = run / "Data/player0.sav";
        MrWriteText(savePath, std::string(save.begin(), save.end()));

        int status = 0;
        ASSERT_NO_FATAL_FAILURE(RunTwentyFrames(run, status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << run / "ReleaseInform.log";
        const fs::path log = run / "ReleaseInform.log";
        EXPECT_EQ(MrCountLines(log, "The level archive \"" + (level / "lev1.blk").string() +
                                        "\" was not loaded (" + c.reason +
                                        "); the level is loaded without it"),
                  1);
        EXPECT_EQ(MrReadText(log).find("The save file"), std::string::npos) << "the save was blamed";
        EXPECT_EQ(MrReadText(savePath), std::string(save.begin(), save.end()));
        EXPECT_FALSE(fs::exists(savePath.string() + ".unknown-area"));
        fs::remove_all(run);
    }
}

// Among the levels only folders are levels: with a note beside them, a save naming an area no
// level has is moved aside as ever. A level folder that cannot be read might hold the area: the
// save is kept byte for byte, and the box, on record in the log, tells the folder and that
// nothing of the run is saved while the save is there.
void KeepsTheSaveOnlyForALevelThatCannotBeRead(const GtSaveRecord& saved)
{
    GtSaveRecord elsewhere = saved;
    elsewhere.area = McIdentifier(MrFourCC("zzzz"));
    const std::vector<MtUInt8> save = GrWriteSaveRecord(elsewhere);
    const struct {
        const char* what;
        const char* entry;
        std::function<void(const fs::path&)> make;
        bool kept;
    } cases[] = {
        {"a note among the levels", "note", [](const fs::path& p) { MrWriteText(p, "lev2 next\n"); }, false},
        {"a level folder that cannot be read", "lev7",
         [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = MrMakeRunFolder("restart-levels");
        const fs::path levels = run / "Data/Levels";
        fs::remove(levels);
        fs::create_directories(levels);
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(QUARVINE_SAMPLE_DATA) / "Levels"))
            fs::create_symlink(entry.path(), levels / entry.path().filename());
        c.make(levels / c.entry);
        const fs::path savePath = run / "Data/player0.sav";
        const std::string path = savePath.string();
        MrWriteText(savePath, std::string(save.begin(), save.end()));

        int status = 0;
        ASSERT_NO_FATAL_FAILURE(RunTwentyFrames(run, status));
        const fs::path log = run / "ReleaseInform.log";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
        if (c.kept) {
            const fs::path folder = levels / c.entry;
            EXPECT_EQ(MrCountLines(log, "Quarvine: The saved game cannot be loaded: the level folder \"" +
                                            folder.string() +
                                            "\" cannot be read (Too many levels of symbolic links)."),
                      1)
                << "see " << log;
            EXPECT_EQ(
                MrCountLines(log, "Nothing of this game will be saved while the save file \"" + path +
                                      "\" is there: it is kept as it is. To play the saved game, mend "
                                      "what is named above and start the game again. To save this game "
                                      "instead, rename the save file (to \"player0.sav.kept\", say) or "
                                      "move it to another folder; there is no need to quit: this game's "
                                      "progress is then saved at the next change of area."),
                1)
                << "see " << log;
            EXPECT_EQ(MrReadText(savePath), std::string(save.begin(), save.end()));
            EXPECT_FALSE(fs::exists(path + ".unknown-area"));
        } else {
            EXPECT_EQ(
                MrCountLines(log, "The save file \"" + path +
                                      "\" names an area the game lacks (\"zzzz\") and was not loaded; it "
                                      "was moved to \"" +
                                      path + ".unknown-area\""),
                1)
                << "see " << log;
            EXPECT_EQ(MrReadText(path + ".unknown-area"), std::string(save.begin(), save.end()));
        }
        fs::remove_all(run);
    }
}

} // namespace

TEST(SampleRestart, GoesOnFromTheSaveOfTheRunBeforeAndAfreshFromOneItCannotUse)
{
    MrRunInChild([] {
        MtFirstRun run;
        const int result = MrRunSampleKeepingSave(false, [&](unsigned long frames) {
            if (frames > 5000 || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter) {
                GcGame::QuitGame();
                return;
            }
            if (!Switching())
                FirstRunStep(run, *GcGame::sRuk, frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_TRUE(run.mFirstWalk.Talked()) << "the box before the gate did not start the talk";
        EXPECT_FALSE(run.mSecondWalk.Talked()) << "the box spoke again when the hero came back to are1";
        EXPECT_TRUE(run.mSecondWalkReachedAre2) << "the hero did not walk on through the gate";
    });
    ASSERT_TRUE(fs::exists(MrSampleSave())) << "the first run saved no game";
    const GtSaveRecord saved = ReadSave();
    EXPECT_EQ(saved.area, kAre2);
    EXPECT_NE(saved.ammo, 250u) << "no shot was spent";

    MrRunInChild([&] {
        enum class MeStep { kStart, kToAre1, kWalk } step = MeStep::kStart;
        McWalkToTheGate walk;
        bool reachedAre2 = false;
        const int result = MrRunSampleKeepingSave(true, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (frames > 3000 || !hero || !hero->mMoveInterpreter) {
                GcGame::QuitGame();
                return;
            }
            const McIdentifier area = GcAreaDirector::sCurAreaID;
            if (step == MeStep::kStart) {
                EXPECT_EQ(area, kAre2) << "the game did not start in the saved area";
                const McPoint3d at = hero->mMoveInterpreter->mPosition;
                EXPECT_NEAR(at.mX, 0.0f, 0.5f);
                EXPECT_NEAR(at.mZ, kAreaZ + kSampleCourtNearZ - kSampleArrivalDepth, 0.5f)
                    << "not at are2's entry";
                EXPECT_EQ(GcSaver::sAmmoCount, saved.ammo);
                EXPECT_EQ(GcSaver::sSaveHealth, saved.health);
                Group::SwitchAreaWithTransition(kAre1);
                step = MeStep::kToAre1;
                return;
            }
            if (Switching())
                return;
            if (step == MeStep::kToAre1) {
                if (area == kAre1)
                    step = MeStep::kWalk;
                return;
            }
            if (area != kAre1 || walk.Talked() || walk.WalkedOn(frames)) {
                reachedAre2 = area == kAre2;
                walk.Stop();
                GcGame::QuitGame();
                return;
            }
            walk.Step(*hero, frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(step, MeStep::kWalk) << "the hero never came back to are1";
        EXPECT_FALSE(walk.Talked()) << "the box spoke again after the restart";
        EXPECT_TRUE(reachedAre2) << "the hero did not walk on through the gate";
    });
    StartsAfreshFromASaveItCannotUse(saved);
    GoesOnAtTheEntryFromASaveWithoutItsStart(saved);
    GoesOnFromTheSaveWithTheLevelsArchiveUnreadable(saved);
    KeepsTheSaveOnlyForALevelThatCannotBeRead(saved);
    GoesOnFromASaveWrittenAfterResetData();
    ForgetSaves();
}
