#include "foundation/MfReleaseLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs each test in a fresh folder, as a fresh run of the program.
class ReleaseLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOld = std::filesystem::current_path();
        mDir = std::filesystem::temp_directory_path() /
               ("quarvine-log-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        std::filesystem::current_path(mDir);
        gRInformInit = true;
    }
    void TearDown() override
    {
        std::filesystem::current_path(mOld);
        std::filesystem::remove_all(mDir);
    }
    static std::string Log()
    {
        std::ifstream in("ReleaseInform.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path mOld, mDir;
};

const std::string kBanner = "Thank you for using the Release version of inform\r\n"
                            "Please remember to remove all of these before you commit\r\n";

} // namespace

TEST_F(ReleaseLog, FirstMessageOfARunReplacesTheLogAndLaterOnesAppend)
{
    std::ofstream("ReleaseInform.log") << "left over from the last run\n";
    __MrDebugMessageRelease("area %s loaded in %d ms", "lv01", 42);
    __MrDebugMessageRelease("second");
    EXPECT_EQ(Log(), kBanner + "area lv01 loaded in 42 ms\r\nsecond\r\n");

    gRInformInit = true; // the next run
    __MrDebugMessageRelease("fresh");
    EXPECT_EQ(Log(), kBanner + "fresh\r\n");
}

TEST_F(ReleaseLog, LongMessagesAreCutToTheBuffer)
{
    const std::string longText(5000, 'x');
    __MrDebugMessageRelease("%s", longText.c_str());
    EXPECT_EQ(Log(), kBanner + std::string(1023, 'x') + "\r\n");
}

// A log that cannot be opened (a folder in its place), or whose lines cannot be written (a full
// disk, as /dev/full is), loses no line: each goes to standard error.
TEST_F(ReleaseLog, ALogThatCannotBeWrittenSendsItsLinesToStandardError)
{
    std::filesystem::create_directory("folder");
    std::filesystem::create_directory("folder/ReleaseInform.log");
    // A FIFO would hold an ordinary open until something read it.
    std::filesystem::create_directory("fifo");
    ASSERT_EQ(::mkfifo("fifo/ReleaseInform.log", 0600), 0);
    const std::filesystem::path full = "/dev/full";
    const bool haveFull = std::filesystem::exists(full);
    if (haveFull) {
        std::filesystem::create_directory("full");
        std::filesystem::create_symlink(full, "full/ReleaseInform.log");
    }
    for (const char* folder : {"folder", "fifo", "full"}) {
        if (std::string(folder) == "full" && !haveFull)
            continue;
        SCOPED_TRACE(folder);
        std::filesystem::current_path(mDir / folder);
        gRInformInit = true;
        ::testing::internal::CaptureStderr();
        __MrDebugMessageRelease("first %d", 1);
        __MrDebugMessageRelease("second");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first 1\nsecond\n");
        EXPECT_FALSE(gRInformInit);
    }
    EXPECT_TRUE(std::filesystem::is_directory(mDir / "folder/ReleaseInform.log"));
}
