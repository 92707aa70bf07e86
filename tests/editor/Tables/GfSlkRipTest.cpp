// The converter call: the argument vector the converter gets, the converter found in PATH when
// it is not beside the game, and one release-log line when it is missing or fails.
#include "editor/Tables/GfSlkFile.h"

#include "SlkTestSupport.h"
#include "platform/window/MfStopSignals.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

using namespace slktest;

namespace {

class SlkRip : public SlkFolder {
protected:
    // A converter that writes its arguments, one a line, beside itself and ends with status.
    void MakeFakeConverter(int status)
    {
        fs::create_directories(mFolder / "bin");
        PutFile(mFolder / "bin" / "slkrip",
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                    (mFolder / "arguments").string() + "\"\nexit " + std::to_string(status) + "\n");
        fs::permissions(mFolder / "bin" / "slkrip", fs::perms::owner_all);
    }
};

} // namespace

TEST_F(SlkRip, EachFileNameIsOneArgumentWhateverItHolds)
{
    MakeFakeConverter(0);
    const ScopedPath path(mFolder / "bin");
    const std::string name = (mFolder / "My Data; \"$(touch x)\" *").string();
    EXPECT_TRUE(GcSlkFile::SlkRip(name.c_str()));
    EXPECT_EQ(ReadFile(mFolder / "arguments"), name + ".slk\n" + name + ".slb\n-l\n-q\n");
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(SlkRip, AMissingOrFailingConverterIsLoggedOnceAndTheSheetStays)
{
    struct Case {
        const char* what;
        int status;
        bool installed;
        const char* line;
    };
    const Case cases[] = {
        {"missing", 0, false, "is found neither beside the game nor in PATH"},
        {"failing", 3, true, "failed with exit status 3"},
    };
    for (const Case& c : cases) {
        fs::remove_all(mFolder / "bin");
        if (c.installed)
            MakeFakeConverter(c.status);
        else
            fs::create_directories(mFolder / "bin");
        const ScopedPath path(mFolder / "bin");
        PutFile(mFolder / "table.slk", "sheet");
        const int before = LogLines(c.line);
        EXPECT_FALSE(GcSlkFile::SlkRip((mFolder / "table").c_str())) << c.what;
        EXPECT_EQ(LogLines(c.line), before + 1) << c.what;
        EXPECT_EQ(ReadFile(mFolder / "table.slk"), "sheet") << c.what;
        EXPECT_FALSE(fs::exists(mFolder / "table.slb")) << c.what;
    }
}

TEST_F(SlkRip, TheBuiltConverterTurnsASavedSheetIntoItsTable)
{
    const ScopedPath path(fs::path(QUARVINE_SLKRIP).parent_path());
    PutFile(mFolder / "cut1_text.slk", Fixture("subtitle.slk"));
    EXPECT_TRUE(GcSlkFile::SlkRip((mFolder / "cut1_text").c_str()));
    // Label, index, two records of time and string number, then the relocation trailer.
    EXPECT_EQ(fs::file_size(mFolder / "cut1_text.slb"), 16u + 2 * 8 + 12);
}

TEST_F(SlkRip, TheConverterGivenADamagedSheetNamesItsLineAndKeepsTheOldTable)
{
    std::string sheet = Fixture("subtitle.slk");
    // Line 94 holds "C;X4;K4.25": a time that is not a number.
    sheet.replace(sheet.find("K4.25"), 5, "K4.2x");
    PutFile(mFolder / "cut1_text.slk", sheet);
    PutFile(mFolder / "cut1_text.slb", "the old table");
    const std::string command = std::string(QUARVINE_SLKRIP) + " '" + (mFolder / "cut1_text.slk").string() +
                                "' '" + (mFolder / "cut1_text.slb").string() + "' -l -q 2> '" +
                                (mFolder / "message").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(ReadFile(mFolder / "message"),
              "slkrip: " + (mFolder / "cut1_text.slk").string() + ":94: \"4.2x\" is not a number\n");
    EXPECT_EQ(ReadFile(mFolder / "cut1_text.slb"), "the old table");
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()), 3);
}

// Once the game is asked to stop (its window closed) the wait on the converter ends: the sheet
// stays, the converter is left to finish on its own, and the log says so. A request to stop
// cannot be taken back, so it is made in a process of its own.
TEST_F(SlkRip, AStopEndsTheWaitOnTheConverter)
{
    fs::create_directories(mFolder / "bin");
    // PATH holds only the converter's folder. The converter tells its process, which the test
    // ends once the wait on it has ended.
    const fs::path pidFile = mFolder / "converter.pid";
    PutFile(mFolder / "bin" / "slkrip",
            "#!/bin/sh\necho $$ > \"" + pidFile.string() + "\"\nexec /bin/sleep 30\n");
    fs::permissions(mFolder / "bin" / "slkrip", fs::perms::owner_all);
    const ScopedPath path(mFolder / "bin");
    PutFile(mFolder / "table.slk", "sheet");
    const auto stopped = [&] {
        MrCountAQuitAsAStopRequest();
        const char* line = "was left running converting";
        const int before = LogLines(line);
        const bool held = !GcSlkFile::SlkRip((mFolder / "table").c_str()) && LogLines(line) == before + 1 &&
                          ReadFile(mFolder / "table.slk") == "sheet";
        pid_t converter = 0;
        for (int tries = 0; converter <= 0 && tries < 500; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream(pidFile) >> converter;
        }
        if (converter > 0)
            kill(converter, SIGKILL);
        return held;
    };
    EXPECT_EXIT(std::exit(stopped() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
