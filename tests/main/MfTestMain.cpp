// The main of every test program. CTest runs each test in a process of its own, several at
// once from the same folder, and the game writes its files (the release log first) to the
// current folder: each process works in a folder of its own, so no test reads another's log. It
// ends once a sound device's close left running on a busy machine has returned.
#include "tests/support/MfCallsLeftRunning.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Removed at exit, also when a test ends the process with exit(); a forked child leaves it
// to its parent. A death test's child started afresh (the "threadsafe" style) begins in the folder
// the program started in and may end with _Exit: its folder lies inside its parent's, which the
// parent removes.
class OwnFolder {
public:
    OwnFolder() : mOwner(::getpid()), mPath(Base() / ("run." + std::to_string(mOwner)))
    {
        fs::create_directories(mPath);
        fs::current_path(mPath);
    }
    ~OwnFolder()
    {
        if (::getpid() != mOwner)
            return;
        std::error_code kept;
        fs::current_path(mPath.parent_path(), kept);
        fs::remove_all(mPath, kept);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

private:
    static fs::path Base()
    {
        const fs::path parents = fs::current_path() / ("run." + std::to_string(::getppid()));
        std::error_code unknown;
        return fs::is_directory(parents, unknown) ? parents : fs::current_path();
    }

    pid_t mOwner;
    fs::path mPath;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The tests run as from a terminal also when started as a background job, which ignores
    // SIGINT: the game keeps an ignored stop signal ignored, and the tests send it some.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    static const OwnFolder own;
    const int failed = RUN_ALL_TESTS();
    MrNoCallLeftRunning();
    return failed;
}
