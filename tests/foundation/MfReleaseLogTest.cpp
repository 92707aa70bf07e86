#include "foundation/MfReleaseLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

TEST_F(ReleaseLog, AnUnopenableLogLosesTheMessageQuietly)
{
    std::filesystem::create_directory("ReleaseInform.log");
    __MrDebugMessageRelease("lost");
    EXPECT_FALSE(gRInformInit);
    __MrDebugMessageRelease("lost too");
    EXPECT_TRUE(std::filesystem::is_directory("ReleaseInform.log"));
}
