#pragma once
// A fresh folder per test, the hand-written sheets of tests/fixtures/editor, the release log's
// lines, and PATH set for a test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace slktest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void PutFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string Fixture(const char* name)
{
    return ReadFile(fs::path(QUARVINE_FIXTURES) / "editor" / name);
}

// The release log's lines that hold text.
inline int LogLines(const std::string& text)
{
    std::ifstream log("ReleaseInform.log", std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find(text) != std::string::npos;
    return count;
}

// PATH set to one folder for a test's length.
class ScopedPath {
public:
    explicit ScopedPath(const fs::path& folder)
    {
        if (const char* path = std::getenv("PATH"))
            mSaved = path;
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", mSaved.c_str(), 1); }

private:
    std::string mSaved;
};

class SlkFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder =
            fs::temp_directory_path() / ("quarvine-slk-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        // The release log of a test goes to a folder of its own, beside the test's folder: test
        // programs run side by side would otherwise share one log, which each run's first
        // message empties.
        mWorkingFolder = fs::current_path();
        fs::create_directories(LogFolder());
        fs::current_path(LogFolder());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::current_path(mWorkingFolder, ignored);
        fs::remove_all(LogFolder(), ignored);
        for (const auto& entry : fs::recursive_directory_iterator(mFolder, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        fs::permissions(mFolder, fs::perms::owner_all, ignored);
        fs::remove_all(mFolder, ignored);
    }

    fs::path LogFolder() const { return mFolder.string() + "-log"; }

    fs::path mFolder;
    fs::path mWorkingFolder;
};

} // namespace slktest
