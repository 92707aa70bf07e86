#include "platform/file/MfMoveAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// How many numbered names are tried before the folder is taken as too crowded to choose one.
constexpr int kMaxNumbered = 999;

// Renames without replacing: false with errno EEXIST when the name is taken.
bool RenameToFreeName(const char* from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system that cannot refuse a taken name in the rename itself is asked beforehand.
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && std::rename(from, to.c_str()) == 0;
}

} // namespace

bool MrMoveAside(const char* path, const std::string& reason, std::string& movedTo)
{
    const std::string name = std::string(path) + "." + reason;
    for (int number = 0; number <= kMaxNumbered; ++number) {
        movedTo = number == 0 ? name : name + "." + std::to_string(number);
        if (RenameToFreeName(path, movedTo))
            return true;
        if (errno != EEXIST)
            break;
    }
    movedTo.clear();
    return false;
}
