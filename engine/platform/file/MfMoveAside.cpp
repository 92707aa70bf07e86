#include "platform/file/MfMoveAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace {

// How many numbered names are tried before the folder is taken as too crowded to choose one.
constexpr int kMaxNumbered = 999;

} // namespace

bool MrMoveAside(const char* path, const std::string& reason, std::string& movedTo)
{
    const std::string name = std::string(path) + "." + reason;
    for (int number = 0; number <= kMaxNumbered; ++number) {
        movedTo = number == 0 ? name : name + "." + std::to_string(number);
        // A file system that cannot refuse a taken name in the rename itself fails it with
        // EINVAL: the file stays where it is rather than risk replacing another.
        if (::renameat2(AT_FDCWD, path, AT_FDCWD, movedTo.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    movedTo.clear();
    return false;
}
