// Where the running executable is: its own path, or the one a test's own program folder stands in.
#include "platform/win32/MfModule.h"
#include "tests/support/MfOwnProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(Module, TheExecutablesPathIsTheRunningOnesUnlessATestsFolderStandsIn)
{
    const std::string running = fs::read_symlink("/proc/self/exe").string();
    char path[4096];
    // A null module means the running executable, and the length returned leaves out the
    // terminator.
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), running.size());
    EXPECT_EQ(path, running);
    {
        // The folder stands in for as long as this object lives; the checks after the block rely
        // on its end bringing the real path back.
        const McOwnProgramFolder folder;
        // Only the folder changes: the program keeps its own file name.
        const std::string program = (folder / fs::path(running).filename()).string();
        EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), program.size());
        EXPECT_EQ(path, program);
        EXPECT_EQ(MrExecutableDirectory(), folder.string());
        // Ten bytes take nine characters and the terminator, hence the 9 returned.
        char shortBuffer[10];
        EXPECT_EQ(GetModuleFileNameA(nullptr, shortBuffer, sizeof shortBuffer), 9u);
        EXPECT_EQ(std::string(shortBuffer), program.substr(0, 9)) << "cut to the buffer, terminated";
        EXPECT_EQ(fs::read_symlink("/proc/self/cwd"), fs::current_path()) << "other links read as they are";
    }
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), running.size());
    EXPECT_EQ(MrExecutableDirectory(), fs::path(running).parent_path().string());
}

// A parameterised test's name holds '/': its folder is one folder all the same, and empty.
class ModuleInAParameterisedTest : public testing::TestWithParam<int> {};

TEST_P(ModuleInAParameterisedTest, HasAFolderOfItsOwn)
{
    const McOwnProgramFolder folder;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    // Had the '/' of the test's name been kept, the folder would lie a level deeper and its parent
    // would not be the temporary folder.
    EXPECT_TRUE(fs::equivalent(folder.parent_path(), fs::temp_directory_path()));
    // GoogleTest numbers the cases from 0 while the parameters start at 1, so parameter 2 is the
    // test "HasAFolderOfItsOwn/1" and its folder's name goes on with "-1-".
    const std::string named = "quarvine-program-HasAFolderOfItsOwn-" + std::to_string(GetParam() - 1) + "-";
    EXPECT_EQ(folder.filename().string().substr(0, named.size()), named) << "named after the test";
    EXPECT_EQ(MrExecutableDirectory(), folder.string());
}

// The values have to run on from 1 without gaps, as the test takes its case number from the
// parameter less one.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleInAParameterisedTest, testing::Values(1, 2));
