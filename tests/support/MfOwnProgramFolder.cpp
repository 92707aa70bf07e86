#include "tests/support/MfOwnProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::mutex sLock;

// The program's path in the folder while one lives, else empty.
std::string& StandIn()
{
    // Never destroyed: the link may be read while static objects are.
    static auto* path = new std::string;
    return *path;
}

ssize_t SystemReadlink(const char* path, char* buffer, std::size_t size)
{
    static const auto system =
        reinterpret_cast<ssize_t (*)(const char*, char*, std::size_t)>(::dlsym(RTLD_NEXT, "readlink"));
    return system(path, buffer, size);
}

// A folder name of the test's name: a parameterised test's holds '/', which would name a folder
// below one that is not there. Cut short, so that the settings' path stays within the game's bounds.
std::string FolderName(std::string name)
{
    name.resize(std::min<std::size_t>(name.size(), 64));
    const auto odd = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; };
    std::replace_if(name.begin(), name.end(), odd, '-');
    return name;
}

} // namespace

extern "C" ssize_t readlink(const char* path, char* buffer, std::size_t size) noexcept
{
    if (std::strcmp(path, "/proc/self/exe") == 0) {
        std::lock_guard guard(sLock);
        const std::string& standIn = StandIn();
        if (!standIn.empty())
            return ssize_t(standIn.copy(buffer, size));
    }
    return SystemReadlink(path, buffer, size);
}

McOwnProgramFolder::McOwnProgramFolder()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = FolderName(test ? test->name() : "none");
    std::string pattern = (fs::temp_directory_path() / ("quarvine-program-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    assign(pattern);
    const std::string program = (*this / fs::read_symlink("/proc/self/exe").filename()).string();
    std::lock_guard guard(sLock);
    StandIn() = program;
}

McOwnProgramFolder::~McOwnProgramFolder()
{
    {
        std::lock_guard guard(sLock);
        StandIn().clear();
    }
    std::error_code ignored;
    fs::remove_all(*this, ignored);
}
