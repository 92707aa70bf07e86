// The program on a copy of the sample Data with one file damaged, headless: the player is
// told which file failed and why (standard error stands in for the message box), the release
// log says the same, the run ends with a non-zero exit code where the game cannot go on, and
// no file of the Data folder is changed by the run.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry below the folder: a file by its bytes, a link by where it leads (links are not
// followed: a damaged one may lead nowhere).
void Snapshot(const fs::path& folder, const fs::path& base, std::map<std::string, std::string>& entries)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        const std::string name = entry.path().lexically_relative(base).string();
        if (fs::is_symlink(status))
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_directory(status))
            Snapshot(entry.path(), base, entries);
        else
            entries[name] = ReadText(entry.path());
    }
}

std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    Snapshot(folder, folder, entries);
    return entries;
}

struct MtRun {
    bool ended = false; // by itself, within the time allowed
    int exitCode = -1;  // 128 + the signal's number for a run that a signal ended
    std::string errors;
    std::string log;
};

// Runs the program in its folder without a display for a few frames.
MtRun RunHeadless(const fs::path& run)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QUARVINE_", 9) != 0 && std::strncmp(*entry, "LSAN_OPTIONS=", 13) != 0)
            environment.emplace_back(*entry);
    environment.emplace_back("QUARVINE_VIDEO=null");
    environment.emplace_back("QUARVINE_QUIT_AFTER_FRAMES=10");
    environment.emplace_back("LSAN_OPTIONS=suppressions=" QUARVINE_LSAN_SUPPRESSIONS);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string program = (run / "quarvine").string();
    const std::string errors = (run / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char noIntro[] = "-nointro";
    char* argv[] = {const_cast<char*>(program.c_str()), noIntro, nullptr};
    pid_t child = 0;
    MtRun result;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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
    result.errors = ReadText(errors);
    result.log = ReadText(run / "ReleaseInform.log");
    return result;
}

struct MtDamage {
    const char* what;
    const char* file; // below Data
    std::function<void(const fs::path&)> damage;
    bool gameGoesOn;
    const char* reason;
};

void Overwrite(const fs::path& path, std::size_t offset, const std::string& bytes)
{
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(std::streamoff(offset));
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

void LinkToItself(const fs::path& path)
{
    fs::remove_all(path);
    fs::create_symlink(path.filename(), path);
}

} // namespace

TEST(DamagedData, ThePlayerIsToldWhichFileFailedAndNoFileIsChanged)
{
    const MtDamage cases[] = {
        {"script of garbage", "base.osi", [](const fs::path& p) { WriteText(p, std::string(64, '\xFF')); },
         false, "Malformed script image"},
        {"empty script", "base.osi", [](const fs::path& p) { WriteText(p, ""); }, false,
         "Malformed script image"},
        {"missing script", "base.osi", [](const fs::path& p) { fs::remove(p); }, false,
         "No such file or directory"},
        {"unreadable script", "base.osi", LinkToItself, false, "Too many levels of symbolic links"},
        {"script that is a folder", "base.osi",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         false, "Is a directory"},
        {"refused archive header", "Art/Art.blk", [](const fs::path& p) { Overwrite(p, 0, "XXXX"); }, true,
         "its header or directory is damaged"},
        {"zeroed archive directory", "Art/Art.blk",
         [](const fs::path& p) { Overwrite(p, 12, std::string(56, '\0')); }, true,
         "its header or directory is damaged"},
        {"archive count of 0x7FFFFFFF", "Art/Art.blk",
         [](const fs::path& p) { Overwrite(p, 8, std::string("\xFF\xFF\xFF\x7F", 4)); }, true,
         "its header or directory is damaged"},
        {"unreadable art folder", "Art", LinkToItself, true, "Too many levels of symbolic links"},
    };
    for (const MtDamage& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = fs::current_path() / "damaged-run";
        fs::remove_all(run);
        fs::create_directories(run);
        std::error_code linked;
        fs::create_hard_link(QUARVINE_PROGRAM, run / "quarvine", linked);
        if (linked)
            fs::copy_file(QUARVINE_PROGRAM, run / "quarvine");
        fs::copy(QUARVINE_SAMPLE_DATA, run / "Data", fs::copy_options::recursive);
        WriteText(run / "Quarvine.ini",
                  "[GraphicsOptions]\r\nResolutionW=320\r\nResolutionH=240\r\nWindowed=1\r\n");
        const fs::path damaged = run / "Data" / c.file;
        c.damage(damaged);
        const auto before = Snapshot(run / "Data");

        const MtRun result = RunHeadless(run);
        EXPECT_TRUE(result.ended) << "the program did not end by itself";
        if (c.gameGoesOn) {
            EXPECT_EQ(result.exitCode, 0) << result.log;
        } else {
            EXPECT_NE(result.exitCode, 0);
            EXPECT_NE(result.errors.find("\"" + damaged.string() + "\": " + c.reason), std::string::npos)
                << "standard error:\n"
                << result.errors;
        }
        const std::string named = "\"" + (c.gameGoesOn ? run / "Data/Art/Art.blk" : damaged).string() + "\"";
        const auto line = result.log.find(named);
        ASSERT_NE(line, std::string::npos) << "the release log does not name the file:\n" << result.log;
        EXPECT_NE(result.log.find(c.reason, line), std::string::npos) << result.log;
        EXPECT_EQ(Snapshot(run / "Data"), before) << "the run changed the Data folder";
        fs::remove_all(run);
    }
}
