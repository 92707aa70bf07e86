#include "platform/file/MfMoveAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// How many numbered names are tried before the folder is taken as too crowded to choose one.
constexpr int kMaxNumbered = 999;

// Moves path to the name to, never over anything there (EEXIST then).
bool MoveToFreeName(const char* path, const char* to)
{
    if (::renameat2(AT_FDCWD, path, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse a taken name in the rename itself (network and some
    // virtual ones) refuses it in a link: the file gets its new name beside the old one, which
    // then goes. Where the old name cannot go, the new one is taken back.
    if (::linkat(AT_FDCWD, path, AT_FDCWD, to, 0) != 0)
        return false;
    if (::unlink(path) == 0)
        return true;
    const int error = errno;
    ::unlink(to);
    errno = error;
    return false;
}

} // namespace

bool MrMoveAside(const char* path, const std::string& reason, std::string& movedTo)
{
    const std::string name = std::string(path) + "." + reason;
    for (int number = 0; number <= kMaxNumbered; ++number) {
        movedTo = number == 0 ? name : name + "." + std::to_string(number);
        if (MoveToFreeName(path, movedTo.c_str()))
            return true;
        if (errno != EEXIST)
            break;
    }
    movedTo.clear();
    return false;
}
