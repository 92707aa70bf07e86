#include "foundation/MfReleaseLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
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

// A log that cannot be opened (a folder or a FIFO in its place), or whose lines cannot be written
// (a full disk, as /dev/full is), loses no line: each goes to standard error, after a first line
// of the run that says why.
TEST_F(ReleaseLog, ALogThatCannotBeWrittenSendsItsLinesToStandardErrorSayingWhyOnce)
{
    struct Case {
        const char* folder;
        std::function<bool()> make; // false where the system has no such thing
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [] { return std::filesystem::create_directory("ReleaseInform.log"); }, "Is a directory"},
        // A FIFO would hold an ordinary open until something read it.
        {"fifo", [] { return ::mkfifo("ReleaseInform.log", 0600) == 0; }, "not a regular file"},
        {"full",
         [] {
             std::error_code error;
             std::filesystem::create_symlink("/dev/full", "ReleaseInform.log", error);
             return std::filesystem::exists("/dev/full");
         },
         "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::filesystem::create_directory(mDir / c.folder);
        std::filesystem::current_path(mDir / c.folder);
        if (!c.make())
            continue;
        for (int run = 0; run < 2; ++run) {
            gRInformInit = true;
            ::testing::internal::CaptureStderr();
            __MrDebugMessageRelease("first %d", 1);
            __MrDebugMessageRelease("second");
            EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                      std::string("The release log \"ReleaseInform.log\" is not written (") + c.reason +
                          "): its lines go to standard error\nfirst 1\nsecond\n")
                << "run " << run;
            EXPECT_FALSE(gRInformInit);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(mDir / "folder/ReleaseInform.log"));
}

// A log the user points at a device (/dev/null, a terminal) is written there, and nothing goes to
// standard error.
TEST_F(ReleaseLog, ALogPointedAtADeviceIsWrittenThere)
{
    std::filesystem::create_symlink("/dev/null", "ReleaseInform.log");
    ::testing::internal::CaptureStderr();
    __MrDebugMessageRelease("first");
    __MrDebugMessageRelease("second");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null")) << "the device is left as it was";

    // A terminal shows what the log wrote.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (terminal < 0)
        GTEST_SKIP() << "no pseudo-terminal to write to";
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string side = ::ptsname(terminal);
    // Held open, so that what the log writes waits to be read; raw, so that it arrives as written.
    const int held = ::open(side.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    termios mode{};
    ::tcgetattr(held, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(held, TCSANOW, &mode);
    std::filesystem::remove("ReleaseInform.log");
    std::filesystem::create_symlink(side, "ReleaseInform.log");
    gRInformInit = true;
    ::testing::internal::CaptureStderr();
    __MrDebugMessageRelease("on the terminal");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The terminal passes what was written on in its own time: read until all of it came, or
    // nothing more comes for a while.
    const std::string expected = kBanner + "on the terminal\r\n";
    std::string shown;
    pollfd waiting{terminal, POLLIN, 0};
    while (shown.size() < expected.size() && ::poll(&waiting, 1, 5000) > 0) {
        char part[512];
        const ssize_t length = ::read(terminal, part, sizeof part);
        if (length <= 0)
            break;
        shown.append(part, std::size_t(length));
    }
    EXPECT_EQ(shown, expected);
    ::close(held);
    ::close(terminal);
}
