// The program on a copy of the sample Data with one file damaged, headless: the player is
// told which file failed and why (standard error stands in for the message box), the release
// log says the same, once, and blames no whole file instead, the run ends with a non-zero exit
// code where the game cannot go on, and none of the player's files is changed by the run. The
// same for a program folder that takes no write, on a small file system of the test's own. The hive table,
// read only when are2 loads, is damaged in the runs of damaged/, which go through the gate.
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleDataCopy.h"
#include "tests/e2e/MfSampleScript.h"
#include "tests/support/MfBinaryBytes.h"
#include "tests/support/MfOwnFileSystem.h"
#include "tools/video/MfMovieDamage.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct MtRun {
    bool ended = false; // by itself, within the time allowed
    int exitCode = -1;  // 128 + the signal's number for a run that a signal ended
    std::string errors;
    std::string log;
};

// Runs the program in its folder without a display for a few frames.
// `extra` settings ("NAME=value") go into the environment after the run's own. With `movies`
// the script's movies play (no "-nointro").
MtRun RunHeadless(const fs::path& run, const std::vector<std::string>& extra = {}, bool movies = false)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QUARVINE_", 9) != 0 && std::strncmp(*entry, "LSAN_OPTIONS=", 13) != 0)
            environment.emplace_back(*entry);
    environment.emplace_back("QUARVINE_VIDEO=null");
    environment.emplace_back("QUARVINE_AUDIO=null");
    environment.emplace_back("QUARVINE_QUIT_AFTER_FRAMES=10");
    environment.emplace_back("LSAN_OPTIONS=suppressions=" QUARVINE_LSAN_SUPPRESSIONS);
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string program = (run / "quarvine").string();
    // Beside the folder, which may take no write.
    const std::string errors = run.string() + "-stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char noIntro[] = "-nointro";
    char* argv[] = {const_cast<char*>(program.c_str()), movies ? nullptr : noIntro, nullptr};
    pid_t child = 0;
    MtRun result;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;

    // Bounds a hang only: a loaded machine may take a minute to start the game and play its frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    int status = 0;
    result.ended = true;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.ended = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.errors = MrReadText(errors);
    result.log = MrReadText(run / "ReleaseInform.log");
    return result;
}

struct MtDamage {
    const char* what;
    const char* file; // below Data
    std::function<void(const fs::path&)> damage;
    bool gameGoesOn;
    const char* reason;
    const char* logged = nullptr;    // how the log names the file, where it names one inside an archive
    const char* notBlamed = nullptr; // a whole file that the log must not blame instead
};

// The player's files: all of the run folder but what the run writes of its own.
std::map<std::string, std::string> PlayerFiles(const fs::path& run)
{
    auto files = MrSnapshot(run);
    files.erase("ReleaseInform.log");
    return files;
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Turns the first script call of Setup, the first function of the image's code, to Debug.Print (its
// class and function named by constant strings 1 and 2) into a call naming constant string 65297:
// two bytes flipped.
void FlipSetupsFirstCall(const fs::path& path)
{
    const std::string call("\x82\x01\x00\x02\x00\x01", 6);
    const std::string image = MrReadText(path);
    const std::size_t at = image.find(call);
    ASSERT_NE(at, std::string::npos);
    MrOverwrite(path, at + 1, "\x11\xFF");
}

// Turns the same call into one of Debug.Debug, which no class registers: one byte changed.
void MisnameSetupsFirstCall(const fs::path& path)
{
    const std::string call("\x82\x01\x00\x02\x00\x01", 6);
    const std::string image = MrReadText(path);
    const std::size_t at = image.find(call);
    ASSERT_NE(at, std::string::npos);
    MrOverwrite(path, at + 3, "\x01");
}

void MakeFifo(const fs::path& path)
{
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
}

void LinkToItself(const fs::path& path)
{
    fs::remove_all(path);
    fs::create_symlink(path.filename(), path);
}

// Puts the program, a copy of the sample Data and small windowed settings into the folder.
void FillRunFolder(const fs::path& run)
{
    std::error_code linked;
    fs::create_hard_link(QUARVINE_PROGRAM, run / "quarvine", linked);
    if (linked)
        fs::copy_file(QUARVINE_PROGRAM, run / "quarvine");
    MrCopySampleData(run / "Data");
    MrWriteText(run / "Quarvine.ini",
                "[GraphicsOptions]\r\nResolutionW=320\r\nResolutionH=240\r\nWindowed=1\r\n");
}

// About what FillRunFolder puts into a folder.
std::uintmax_t RunFolderBytes()
{
    std::uintmax_t bytes = fs::file_size(QUARVINE_PROGRAM);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(QUARVINE_SAMPLE_DATA))
        if (entry.is_regular_file())
            bytes += entry.file_size() + 4096;
    return bytes;
}

fs::path MakeRunFolder()
{
    const fs::path run = fs::current_path() / "damaged-run";
    fs::remove_all(run);
    fs::create_directories(run);
    FillRunFolder(run);
    return run;
}

} // namespace

TEST(DamagedData, ThePlayerIsToldWhichFileFailedAndNoFileIsChanged)
{
    const MtDamage cases[] = {
        {"script of garbage", "base.osi", [](const fs::path& p) { MrWriteText(p, std::string(64, '\xFF')); },
         false, "Malformed script image"},
        {"empty script", "base.osi", [](const fs::path& p) { MrWriteText(p, ""); }, false,
         "Malformed script image"},
        {"script of zeros", "base.osi",
         [](const fs::path& p) { MrWriteText(p, std::string(fs::file_size(p), '\0')); }, false,
         "it holds no function \"Setup\""},
        {"missing script", "base.osi", [](const fs::path& p) { fs::remove(p); }, false,
         "No such file or directory"},
        {"unreadable script", "base.osi", LinkToItself, false, "Too many levels of symbolic links"},
        {"script with two bytes of a call flipped", "base.osi", FlipSetupsFirstCall, false,
         "Reference to undefined constant string 65297"},
        {"script calling a function no class has", "base.osi", MisnameSetupsFirstCall, false,
         "Call to unregistered Game Function Debug.Debug"},
        {"script that is a folder", "base.osi",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         false, "Is a directory"},
        {"refused archive header", "Art/Art.blk", [](const fs::path& p) { MrOverwrite(p, 0, "XXXX"); }, true,
         "its header or directory is damaged"},
        {"zeroed archive directory", "Art/Art.blk",
         [](const fs::path& p) { MrOverwrite(p, 12, std::string(56, '\0')); }, true,
         "its header or directory is damaged"},
        {"archive count of 0x7FFFFFFF", "Art/Art.blk",
         [](const fs::path& p) { MrOverwrite(p, 8, std::string("\xFF\xFF\xFF\x7F", 4)); }, true,
         "its header or directory is damaged"},
        {"unreadable art folder", "Art", LinkToItself, true, "Too many levels of symbolic links"},
        {"area position table cut short", "Levels/lev1/are1.blk",
         [](const fs::path& p) { MrCutShort(p, "are1_pos.slb", 10); }, true, "skipped: error 'fbad'",
         "Root/Data/Levels/lev1/are1/are1_pos.slb"},
        {"creature model cut short", "Characters/grub.blk",
         [](const fs::path& p) { MrCutShort(p, "grub.x", 40); }, true, "is damaged; it is not drawn",
         "Root/Data/characters/grub/Xs/grub.x", "spheres.cdx: damaged"},
        {"creature hierarchy with a bone count past its end", "Characters/grub.blk",
         [](const fs::path& p) { MrOverwrite(p, MrArchiveData(p, "grub.bhd"), MrLE32(0x00FFFFFF)); }, true,
         "is shorter than its 16777215 bones need", "Root/Data/characters/grub/Xs/grub.bhd"},
        {"sound the area's sound table names missing", "Sounds/Sounds.blk",
         [](const fs::path& p) { MrOverwrite(p, MrArchiveEntry(p, "Wind.wav") + 7, "x"); }, true,
         "is skipped: it is not a readable member of the sound archive",
         "Sound \"Root/data/sounds/Wind.wav\""},
        {"opening cut-scene's camera track cut short", "Levels/lev1/lev1.blk",
         [](const fs::path& p) { MrCutShort(p, "intr_cam.slb", 10); }, true, "cannot be loaded (error fbad)",
         "Cut-scene track Root/Data/Cinematics/lev1/intr_cam.slb"},
        {"conversation table cut short", "Levels/lev1/are1.blk",
         [](const fs::path& p) { MrCutShort(p, "are1_CONV.slb", 6); }, true, "not loaded: error 'fbad'",
         "Conversation table Root/Data/Conversations/lev1/are1_CONV.slb"},
        {"emitter class table of three bytes", "Particles/emitter.all.slb",
         [](const fs::path& p) { MrWriteText(p, "abc"); }, true, "skipped: error 'fbad'",
         "Emitter classes Root/Data/Particles/emitter.all.slb"},
        {"tile font of three bytes", "Art/Fonts/QuarvineFont.col",
         [](const fs::path& p) { MrWriteText(p, "abc"); }, true, "not loaded: error 'fbad'",
         "Tile font Root/Data/Art/Fonts/QuarvineFont"},
        {"emitter class table missing", "Particles/emitter.all.slb", [](const fs::path& p) { fs::remove(p); },
         true, "not found: no emitter class is loaded", "Emitter classes Root/Data/Particles/emitter.all.slb",
         "are1_emit.slb"},
        {"FIFO in place of the emitter class table", "Particles/emitter.all.slb", MakeFifo, true,
         "(not a regular file)", "Particles/emitter.all.slb\" is not opened", "not found"},
        {"conversation character table with a count of 0x7FFFFFFF", "conv_Char.slb",
         [](const fs::path& p) { MrOverwrite(p, 0, MrLE32(0x7FFFFFFF)); }, true, "not loaded: error 'fbad'",
         "Conversation character table Root/Data/conv_Char.slb"},
        {"conversation character table cut to 10 bytes", "conv_Char.slb",
         [](const fs::path& p) { fs::resize_file(p, 10); }, true, "not loaded: error 'fbad'",
         "Conversation character table Root/Data/conv_Char.slb"},
        {"language archive missing", "Languages/Lang_eng.blk", [](const fs::path& p) { fs::remove(p); }, true,
         "cannot be read", "Language archive Root/Data/Languages/Lang_eng.blk"},
        {"language archive of zeros", "Languages/Lang_eng.blk",
         [](const fs::path& p) { MrWriteText(p, std::string(fs::file_size(p), '\0')); }, true,
         "cannot be read", "Language archive Root/Data/Languages/Lang_eng.blk"},
        {"FIFO in place of the level archive", "Levels/lev1/lev1.blk", MakeFifo, true,
         "(not a regular file); the level is loaded without it", "Levels/lev1/lev1.blk\" was not loaded"},
        {"folder at a loose cut-scene track's path", "Cinematics/lev1/intr_text.slb",
         [](const fs::path& p) { fs::create_directories(p); }, true, "(Is a directory)",
         "Cinematics/lev1/intr_text.slb\" is not opened", "the loose file"},
        {"FIFO in place of the settings file", "../Quarvine.ini", MakeFifo, true, "(not a regular file)",
         "Quarvine.ini\" cannot be read"},
        {"binary data in place of the settings file", "../Quarvine.ini",
         [](const fs::path& p) { MrWriteText(p, MrPictureStart()); }, true, "it was moved to",
         "Quarvine.ini\" is not text this game can read;"},
    };
    for (const MtDamage& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = MakeRunFolder();
        const fs::path damaged = run / "Data" / c.file;
        c.damage(damaged);
        auto before = PlayerFiles(run);

        const MtRun result = RunHeadless(run);
        EXPECT_TRUE(result.ended) << "the program did not end by itself";
        if (c.gameGoesOn) {
            EXPECT_EQ(result.exitCode, 0) << result.log << result.errors;
        } else {
            EXPECT_NE(result.exitCode, 0);
            EXPECT_NE(result.errors.find("\"" + damaged.string() + "\": " + c.reason), std::string::npos)
                << "standard error:\n"
                << result.errors;
        }
        const std::string named =
            c.logged ? c.logged : "\"" + (c.gameGoesOn ? run / "Data/Art/Art.blk" : damaged).string() + "\"";
        const auto line = result.log.find(named);
        EXPECT_NE(line, std::string::npos) << "the release log does not name the file:\n" << result.log;
        if (line != std::string::npos) {
            EXPECT_NE(result.log.find(c.reason, line), std::string::npos) << result.log;
        }
        if (c.logged) {
            EXPECT_EQ(Occurrences(result.log, c.logged), 1u) << "the file is named more than once:\n"
                                                             << result.log;
        }
        if (c.notBlamed) {
            EXPECT_EQ(result.log.find(c.notBlamed), std::string::npos) << "a whole file is blamed:\n"
                                                                       << result.log;
        }
        auto after = PlayerFiles(run);
        // A settings file that is no text is moved aside whole, and the defaults take its place.
        if (after.count("Quarvine.ini.unreadable")) {
            EXPECT_EQ(after["Quarvine.ini.unreadable"], before["Quarvine.ini"]);
            after.erase("Quarvine.ini.unreadable");
            after["Quarvine.ini"] = before["Quarvine.ini"];
        }
        // A settings file that lacks keys gets them; only one the run may not replace must stay.
        if (std::string_view(c.file) != "../Quarvine.ini") {
            before.erase("Quarvine.ini");
            after.erase("Quarvine.ini");
        }
        EXPECT_EQ(MrChangedEntries(before, after), "") << "the run changed the player's files";
        fs::remove_all(run);
        fs::remove(run.string() + "-stderr.txt");
    }
}

// A tail of zero bytes, which a crash or a full disk leaves after a file's text, hides none of the
// player's settings: the script reads the music volume the file holds and stores a new one, every
// other line is kept, and the zero bytes are named once and dropped.
TEST(DamagedData, ASettingsFileWithATailOfZeroBytesKeepsThePlayersSettings)
{
    const fs::path run = MakeRunFolder();
    const auto settings = [](const std::string& music) {
        return "; This is the ZORV Quarvine ini file\r\n\r\n[GraphicsOptions]\r\nResolutionW=320\r\n"
               "ResolutionH=240\r\nWindowed=1\r\nBitDepth=32\r\nSvpOther=0\r\nSvpRad=0\r\nFog=1\r\n"
               "ParticleDetail=100\r\nShadowDetail=2\r\nGamma=256\r\n\r\n[Misc]\r\nLanguage=0\r\n"
               "ControlOption=1\r\nSoundVolume=100\r\nMusicVolume=" +
               music + "\r\n[Cheat]\r\nCheat=" QUARVINE_CHEAT_CODE "\r\n";
    };
    MrWriteText(run / "Quarvine.ini", settings("37") + std::string(64, '\0'));
    MrWriteSampleScriptWith(run / "Data/base.osi",
                            ".function Setup 0\n    PushConstantString \"Setup\"\n"
                            "    CallGameFunction \"Debug\" \"Print\" 1\n",
                            "    CallGameFunction \"GcSaver\" \"GetMusicVolume\" 0\n"
                            "    PushConstanti32 37\n    EqualTo\n    CompareAndBranchIfFalse musicNotRead\n"
                            "    PushConstantString \"MusicVolume read as 37\"\n"
                            "    CallGameFunction \"Debug\" \"Print\" 1\nmusicNotRead:\n"
                            "    PushConstanti32 50\n    CallGameFunction \"GcSaver\" \"SetMusicVolume\" 1\n"
                            "    Pop\n");
    const MtRun result = RunHeadless(run);
    EXPECT_TRUE(result.ended) << "the program did not end by itself";
    EXPECT_EQ(result.exitCode, 0) << result.log << result.errors;
    EXPECT_EQ(Occurrences(result.log, "MusicVolume read as 37"), 1u) << result.log;
    EXPECT_EQ(Occurrences(result.log, "Quarvine.ini\" holds 64 zero bytes, which are no text"), 1u)
        << result.log;
    EXPECT_EQ(result.log.find("was not stored"), std::string::npos) << result.log;
    EXPECT_EQ(MrReadText(run / "Quarvine.ini"), settings("50"));
    fs::remove_all(run);
    fs::remove(run.string() + "-stderr.txt");
}

// A level folder that cannot be read leaves no area to play: the start ends on the first area's
// load, and the player is told the folder and why, not the first script call that found nothing
// there.
TEST(DamagedData, AnUnreadableLevelFolderEndsTheStartWithTheFolderNamed)
{
    const fs::path run = MakeRunFolder();
    const fs::path folder = run / "Data/Levels/lev1";
    LinkToItself(folder);

    const MtRun result = RunHeadless(run);
    EXPECT_TRUE(result.ended) << "the program did not end by itself";
    EXPECT_NE(result.exitCode, 0);
    const std::string told = "Script is calling GcAreaDirector.SetCurrentArea: The area \"are1\" cannot be "
                             "loaded: the level folder \"" +
                             folder.string() + "\" cannot be read (Too many levels of symbolic links)";
    EXPECT_NE(result.errors.find("The game stopped on an error in its script."), std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find(told), std::string::npos) << result.errors;
    EXPECT_NE(result.log.find(told), std::string::npos) << result.log;
    EXPECT_EQ(result.errors.find("variant conversion"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("AddressSanitizer"), std::string::npos) << result.errors;
    fs::remove_all(run);
}

// Without its object table are1 has neither its floor's model nor the ball, so the script's first
// call on the ball fails: the log names the table and the script error, the player is told the
// script error with the script's file and why the call failed, the game is torn down in order (no
// freed memory used on the way out) and the run ends non-zero.
TEST(DamagedData, AnAreaObjectTableWithACountPastItsEndEndsTheGameWithTheScriptErrorLogged)
{
    const fs::path run = MakeRunFolder();
    const fs::path archive = run / "Data/Levels/lev1/are1.blk";
    MrOverwrite(archive, MrArchiveData(archive, "are1_obj.slb") + 8, MrLE32(0x00FFFFFF));

    const MtRun result = RunHeadless(run);
    EXPECT_TRUE(result.ended) << "the program did not end by itself";
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.log.find("Area table Root/Data/Levels/lev1/are1/are1_obj.slb skipped: error 'fbad'"),
              std::string::npos)
        << result.log;
    // Nothing stands where the ball should be, and nothing cannot become a moveable object.
    const std::string error =
        "\"" + (run / "Data/base.osi").string() +
        "\": Script is calling GcMoveableObj.SetupMoveable: Requested variant conversion "
        "unimplimented.  Recompile to debug for types";
    EXPECT_NE(result.log.find("Script function Process stopped on an error: " + error + "\r\n"),
              std::string::npos)
        << result.log;
    EXPECT_NE(result.errors.find("The game stopped on an error in its script.\n\n" + error + "\n"),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(result.errors.find("AddressSanitizer"), std::string::npos) << result.errors;
    fs::remove_all(run);
}

// The game cannot run without its hero: a body table cut short in the hero's archive ends the set-up
// with the table and the hero named in the log, and the run ends non-zero.
TEST(DamagedData, AHeroBodyTableCutShortEndsTheGameWithTheHeroNamed)
{
    const fs::path run = MakeRunFolder();
    MrCutShort(run / "Data/Characters/fenu.blk", "cylinder.slb", 10);

    const MtRun result = RunHeadless(run);
    EXPECT_TRUE(result.ended) << "the program did not end by itself";
    EXPECT_NE(result.exitCode, 0);
    for (const std::string& line :
         {std::string("Root/Data/characters/fenu/cylinder.slb: no body box for fenu"),
          std::string("The hero fenu cannot be set up without its body table"),
          "Script function Setup stopped on an error: \"" + (run / "Data/base.osi").string() +
              "\": Script is calling GcModelDirector.AddRuk: error 'fbad'"})
        EXPECT_NE(result.log.find(line), std::string::npos) << line << "\n" << result.log;
    fs::remove_all(run);
}

// A creature whose AI table is cut short is not made: the log names the table and why (and not the
// whole area table that asked for the creature), and the sample script's first call on the
// creature stops the game with the script error told.
TEST(DamagedData, ACreatureAITableCutShortLeavesTheCreatureOutAndTheScriptSaysSo)
{
    const fs::path run = MakeRunFolder();
    MrCutShort(run / "Data/Characters/grub.blk", "AIInfo.slb", 10);

    const MtRun result = RunHeadless(run);
    EXPECT_TRUE(result.ended) << "the program did not end by itself";
    EXPECT_NE(result.exitCode, 0);
    for (const std::string& line :
         {std::string("Root/Data/characters/grub/AIInfo.slb: 10 bytes, an AI record needs 68"),
          std::string("Root/Data/characters/grub/AIInfo.slb: the creature has no usable AI table"),
          "Script function Setup stopped on an error: \"" + (run / "Data/base.osi").string() +
              "\": Script is calling GcCharacter.SetOrientation: Requested variant conversion "
              "unimplimented.  Recompile to debug for types\r\n"})
        EXPECT_NE(result.log.find(line), std::string::npos) << line << "\n" << result.log;
    EXPECT_EQ(result.log.find("are1_char.slb skipped"), std::string::npos)
        << "the whole area table is blamed";
    EXPECT_NE(result.errors.find("The game stopped on an error in its script."), std::string::npos)
        << result.errors;
    EXPECT_EQ(result.errors.find("AddressSanitizer"), std::string::npos) << result.errors;
    fs::remove_all(run);
}

// A script function that never returns ends the game as any other script error does, long before
// the run would be given up: branching to itself or polling a game value, it is stopped by the
// count of its transfers; writing the settings on every turn, by its time (lowered for the test
// from five seconds to two); switching between two areas on every turn, by the ceiling on the
// areas one call loads. The log and the player are told the function, the script's file and why
// it was stopped, and the run ends with exit code 1.
TEST(DamagedData, AScriptFunctionThatNeverReturnsEndsTheGameWithItsNameTold)
{
    struct MtLoop {
        const char* function;
        const char* header; // the function's line in the script's source, with its end
        const char* code;
        const char* reason;
        // The call's time: far past what the count takes in any build where the count is meant
        // to stop it.
        const char* seconds;
    };
    const char* const spin = "spin:\n    BranchAlways spin\n";
    // A while that waits on a game value: a call into the game on every turn.
    const char* const poll = "poll:\n    CallGameFunction \"GcSaver\" \"GetMusicVolume\" 0\n    Pop\n"
                             "    BranchAlways poll\n";
    const char* const settingsWrites = "write:\n    PushConstanti32 50\n"
                                       "    CallGameFunction \"GcSaver\" \"SetMusicVolume\" 1\n"
                                       "    Pop\n    BranchAlways write\n";
    const char* const areaSwitches =
        "switch:\n    PushConstantString \"are2\"\n"
        "    CallGameFunction \"McMLOSIFoundation\" \"StringToIdentifier\" 1\n"
        "    CallGameFunction \"GcAreaDirector\" \"SwitchCurrentArea\" 1\n    Pop\n"
        "    PushConstantString \"are1\"\n"
        "    CallGameFunction \"McMLOSIFoundation\" \"StringToIdentifier\" 1\n"
        "    CallGameFunction \"GcAreaDirector\" \"SwitchCurrentArea\" 1\n    Pop\n"
        "    BranchAlways switch\n";
    const char* const spent = " did not return: it made 100000000 branches and calls without ending (a call "
                              "to the game counting as 1000)";
    const char* const outOfTime =
        " did not return: it ran for 2 seconds without ending (the time spent loading "
        "areas, playing movies and waiting on message boxes and programs left out)";
    const char* const tooManyAreas =
        " did not return: it loaded 41 areas without ending (one call may load 40)";
    for (const MtLoop& loop :
         {MtLoop{"Setup", ".function Setup 0\n", spin, spent, "600"},
          MtLoop{"Process", ".function Process 3\n", spin, spent, "600"},
          MtLoop{"Process", ".function Process 3\n", poll, spent, "600"},
          MtLoop{"Process", ".function Process 3\n", settingsWrites, outOfTime, "2"},
          MtLoop{"Process", ".function Process 3\n", areaSwitches, tooManyAreas, "600"}}) {
        SCOPED_TRACE(loop.code);
        const fs::path run = MakeRunFolder();
        MrWriteSampleScriptWith(run / "Data/base.osi", loop.header, loop.code);

        const MtRun result = RunHeadless(run, {std::string("QUARVINE_SCRIPT_SECONDS=") + loop.seconds});
        EXPECT_TRUE(result.ended) << "the program did not end by itself";
        EXPECT_EQ(result.exitCode, 1);
        const std::string function = loop.function;
        const std::string error =
            "\"" + (run / "Data/base.osi").string() + "\": Function " + function + loop.reason;
        EXPECT_NE(result.log.find("Script function " + function + " stopped on an error: " + error + "\r\n"),
                  std::string::npos)
            << result.log;
        EXPECT_NE(result.errors.find("The game stopped on an error in its script.\n\n" + error + "\n"),
                  std::string::npos)
            << result.errors;
        fs::remove_all(run);
        fs::remove(run.string() + "-stderr.txt");
    }
}

// A movie of the sample intro's kind (640 by 480, three seconds) at path.
void WriteIntroLike(const fs::path& path, const char* container, const char* codec = "")
{
    McMovieDescription movie;
    movie.mContainer = container;
    movie.mVideoCodec = codec;
    movie.mWidth = 640;
    movie.mHeight = 480;
    movie.mFrames = 75;
    movie.mToneHz = 330.0;
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
}

void ZeroPastTheFirst4KB(const fs::path& path)
{
    MrOverwrite(path, 4096, std::string(fs::file_size(path) - 4096, '\0'));
}

// A loop in Process that plays a movie that does not play to its end is stopped as any loop is,
// the movie named once in the log however often it was played: the sample's intro with its bytes
// past the first four kilobytes zero (its container takes them for its end; a play lasts a frame),
// and a NUT movie so (a container that states no length), stopped by their time (two seconds
// here), as a play that ends on damage is no time of the player's; a movie that is not there,
// stopped by the count of its calls.
TEST(DamagedData, ALoopPlayingAMovieThatDoesNotPlayIsStoppedWithTheMovieNamedOnce)
{
    struct MtMovie {
        const char* what;
        const char* name; // below Data/Movies
        std::function<void(const fs::path&)> make;
        const char* line; // how the log names it, up to the reason's figures
        const char* reason;
        const char* seconds; // the call's time
    };
    const char* const outOfTime = " did not return: it ran for 2 seconds without ending";
    for (const MtMovie& movie :
         {MtMovie{"the intro zeroed past 4 KB", "Intro.mkv", ZeroPastTheFirst4KB,
                  "ended early: its data is damaged and ends at ", outOfTime, "2"},
          MtMovie{"a NUT movie zeroed past 4 KB", "Zeroed.nut",
                  [](const fs::path& path) {
                      WriteIntroLike(path, "nut");
                      ZeroPastTheFirst4KB(path);
                  },
                  "ended early: its data is damaged and ends at ", outOfTime, "2"},
          MtMovie{"a missing movie", "Missing.mkv", [](const fs::path&) {},
                  "is not played: it cannot be read (",
                  " did not return: it made 100000000 branches and calls without ending", "600"}}) {
        SCOPED_TRACE(movie.what);
        const fs::path run = MakeRunFolder();
        movie.make(run / "Data/Movies" / movie.name);
        MrWriteSampleScriptWith(run / "Data/base.osi", ".function Process 3\n",
                                "play:\n    PushConstantString \"Root/Data/Movies/" +
                                    std::string(movie.name) +
                                    "\"\n    PushConstanti32 1\n"
                                    "    CallGameFunction \"GcHudDirector\" \"PlayCinematic\" 2\n"
                                    "    Pop\n    BranchAlways play\n");

        const MtRun result =
            RunHeadless(run, {std::string("QUARVINE_SCRIPT_SECONDS=") + movie.seconds}, true);
        EXPECT_TRUE(result.ended) << "the program did not end by itself";
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(Occurrences(result.log, "Movie Root/Data/Movies/" + std::string(movie.name) + " "), 1u)
            << result.log.substr(0, 4000);
        EXPECT_EQ(
            Occurrences(result.log, "Movie Root/Data/Movies/" + std::string(movie.name) + " " + movie.line),
            1u)
            << result.log.substr(0, 4000);
        EXPECT_NE(result.log.find("Script function Process stopped on an error: \"" +
                                  (run / "Data/base.osi").string() + "\": Function Process" + movie.reason),
                  std::string::npos)
            << result.log.substr(0, 4000);
        fs::remove_all(run);
        fs::remove(run.string() + "-stderr.txt");
    }
}

// A whole movie is the player's time at every play, whatever length its header states and in
// every container: Setup plays a three-second movie twice after the intro, each play longer than
// the call's time (two seconds here), and the game runs on, with the sample's intro as it is, with its header
// saying it lasts a second longer, as re-cut files leave it, and with its metadata damaged too,
// and with an MP4 movie of H.264 pictures, whose container drops a picture; a stale header is
// named once, the movie never as one that ended early.
TEST(DamagedData, AWholeMovieIsLeftOutOfTheCallsTimeAtEveryPlayWhateverLengthItsHeaderStates)
{
    struct MtMovie {
        const char* what;
        const char* name; // below Data/Movies
        std::function<void(const fs::path&)> make;
        std::size_t named;
    };
    const auto stating4s = [](const fs::path& path) { ASSERT_TRUE(MrStateMovieLength(path.string(), 4.0)); };
    for (const MtMovie& movie :
         {MtMovie{"the intro", "Intro.mkv", [](const fs::path&) {}, 0},
          MtMovie{"the intro stating 4 s", "Intro.mkv", stating4s, 1},
          MtMovie{"the intro stating 4 s, its metadata damaged", "Intro.mkv",
                  [&stating4s](const fs::path& path) {
                      stating4s(path);
                      ASSERT_TRUE(MrDamageMovieTags(path.string()));
                  },
                  1},
          MtMovie{"an H.264 MP4 movie", "Intro.mp4",
                  [](const fs::path& path) { WriteIntroLike(path, "mp4", "h264"); }, 0}}) {
        SCOPED_TRACE(movie.what);
        const fs::path run = MakeRunFolder();
        movie.make(run / "Data/Movies" / movie.name);
        const auto play = [](const std::string& name) {
            return "    PushConstantString \"Root/Data/Movies/" + name +
                   "\"\n    PushConstanti32 1\n"
                   "    CallGameFunction \"GcHudDirector\" \"PlayCinematic\" 2\n    Pop\n";
        };
        MrWriteSampleScriptWith(run / "Data/base.osi", play("Intro.mkv"),
                                play(movie.name) + play(movie.name));

        const MtRun result = RunHeadless(run, {"QUARVINE_SCRIPT_SECONDS=2"}, true);
        EXPECT_TRUE(result.ended) << "the program did not end by itself";
        EXPECT_EQ(result.exitCode, 0) << result.log.substr(0, 4000);
        EXPECT_EQ(Occurrences(result.log, "Movie Root/Data/Movies/" + std::string(movie.name) + " "),
                  movie.named)
            << result.log;
        EXPECT_EQ(Occurrences(result.log, "Movie Root/Data/Movies/" + std::string(movie.name) +
                                              " played through its data, though its header is off: its data "
                                              "ends at 3.00 s of the 4.00 s it says it lasts"),
                  movie.named)
            << result.log;
        EXPECT_EQ(result.log.find("did not return"), std::string::npos) << result.log.substr(0, 4000);
        fs::remove_all(run);
        fs::remove(run.string() + "-stderr.txt");
    }
}

// A program folder that takes no write (read-only, or on a full disk; with settings already there and
// without): the game plays on, the release log's lines go to standard error, the player is told once
// that settings and progress cannot be saved with the folder and the system's reason, and the
// player's files are as they were.
TEST(DamagedData, AFolderThatTakesNoWriteIsToldOnceAndLosesNothing)
{
    struct MtCase {
        const char* what;
        bool readOnly;
        bool withSettings;
        const char* reason;
    };
    for (const MtCase& c : {MtCase{"read-only, with settings", true, true, "Read-only file system"},
                            MtCase{"read-only, without settings", true, false, "Read-only file system"},
                            MtCase{"full, with settings", false, true, "No space left on device"},
                            MtCase{"full, without settings", false, false, "No space left on device"}}) {
        SCOPED_TRACE(c.what);
        const fs::path run = fs::current_path() / "full-run";
        const MtOwnFileSystem own(run, RunFolderBytes() + (4u << 20));
        if (!own.Mounted())
            GTEST_SKIP() << "a file system of the test's own cannot be mounted here";
        FillRunFolder(run);
        if (!c.withSettings)
            fs::remove(run / "Quarvine.ini");
        if (c.readOnly)
            ASSERT_TRUE(own.MakeReadOnly());
        else
            own.Fill();
        const auto before = PlayerFiles(run);

        const MtRun result = RunHeadless(run);
        EXPECT_TRUE(result.ended) << "the program did not end by itself";
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        const std::string told = "Quarvine\nSettings and progress cannot be saved.\n\nThe folder \"" +
                                 run.string() + "\" cannot be written (" + c.reason + ").\n";
        EXPECT_EQ(Occurrences(result.errors, told), 1u) << result.errors;
        EXPECT_NE(result.errors.find("Quarvine.ini\" cannot be written (" + std::string(c.reason)),
                  std::string::npos)
            << "the log's lines are not on standard error:\n"
            << result.errors;
        EXPECT_EQ(MrChangedEntries(before, PlayerFiles(run)), "") << "the run changed the player's files";
        fs::remove(run.string() + "-stderr.txt");
    }
}
