#include "tests/support/MfOwnProgramFolder.h"

#include "platform/win32/MfModule.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

McOwnProgramFolder::McOwnProgramFolder()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Cut short, so that the settings' path stays within the game's bounds.
    const std::string name = std::string(test ? test->name() : "none").substr(0, 64);
    std::string pattern = (fs::temp_directory_path() / ("quarvine-program-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    assign(pattern);
    MrSetExecutablePath((*this / fs::read_symlink("/proc/self/exe").filename()).string());
}

McOwnProgramFolder::~McOwnProgramFolder()
{
    MrSetExecutablePath({});
    std::error_code ignored;
    fs::remove_all(*this, ignored);
}
