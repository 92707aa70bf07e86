#include "platform/process/MfRunProgram.h"

#include "platform/win32/MfModule.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using MtClock = std::chrono::steady_clock;

// How long the wait sleeps at most between two looks at the child: its end is seen this late at
// worst, a request to stop sooner than the player notices.
constexpr std::chrono::milliseconds kLongestPause{50};

// Waits for the child to end, with its wait status in status; false when endsTheWait ended the
// wait first. The program is then left to run on: it is not the game's, and ended halfway it
// could leave its own work half done.
bool WaitFor(pid_t child, int& status, const MtEndsTheWait& endsTheWait)
{
    std::chrono::milliseconds pause{1};
    const MtClock::time_point start = MtClock::now();
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        // ECHILD: the system reaped it (SIGCHLD ignored), its status unknown.
        if (ended == child || (ended < 0 && errno != EINTR))
            return true;
        if (endsTheWait && endsTheWait(MtClock::now() - start))
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

// Spawns and waits; search looks the name up in PATH.
McProgramEnd Spawn(const char* file, const std::vector<std::string>& words, bool search,
                   const MtEndsTheWait& endsTheWait)
{
    McProgramEnd end;
    std::vector<std::string> copies = words;
    std::vector<char*> arguments;
    for (std::string& word : copies)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // The game's open files, sockets and devices stay out of the child's reach.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The game ignores SIGPIPE for itself, which a child would keep across exec: a pipeline in it
    // would meet "Broken pipe" errors where its writers are meant to end quietly.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int failed = search ? posix_spawnp(&child, file, &actions, &attributes, arguments.data(), environ)
                              : posix_spawn(&child, file, &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        end.error = failed;
        return end;
    }
    end.started = true;
    int status = 0;
    if (!WaitFor(child, status, endsTheWait)) {
        end.stopped = true;
        return end;
    }
    if (WIFEXITED(status))
        end.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    return end;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::vector<std::string> MrSplitCommandLine(const char* commandLine)
{
    std::vector<std::string> words;
    if (!commandLine)
        return words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* c = commandLine; *c; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

bool MrRunProgram(const char* commandLine, const MtEndsTheWait& endsTheWait)
{
    const std::vector<std::string> words = MrSplitCommandLine(commandLine);
    if (words.empty())
        return false;
    return Spawn(words[0].c_str(), words, true, endsTheWait).started;
}

McProgramEnd MrRunProgramAndWait(const std::string& path, const std::vector<std::string>& arguments,
                                 const MtEndsTheWait& endsTheWait)
{
    if (arguments.empty()) {
        McProgramEnd end;
        end.error = EINVAL;
        return end;
    }
    return Spawn(path.c_str(), arguments, false, endsTheWait);
}

std::string MrFindProgram(const char* name)
{
    const std::string beside = MrExecutableDirectory() + "/" + name;
    if (IsExecutableFile(beside))
        return beside;
    const char* const searchPath = std::getenv("PATH");
    if (!searchPath)
        return {};
    const std::string folders = searchPath;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t stop = folders.find(':', start);
        if (stop == std::string::npos)
            stop = folders.size();
        // An empty entry means the current folder: never searched here.
        if (stop > start) {
            const std::string candidate = folders.substr(start, stop - start) + "/" + name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = stop + 1;
    }
    return {};
}
