/*
 * Opens a path only when its file type is accepted, which is tested with stat before the open and
 * with fstat on the descriptor after it. Both public openers go through the same routine and
 * differ only in whether a character device passes; the third function only inspects a path and
 * leaves errno as it found it.
 */
#include "platform/file/MfPlainFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int RefusalOf(mode_t type)
{
    return S_ISDIR(type) ? EISDIR : EACCES;
}

int OpenAccepted(const char* path, int flags, mode_t mode, bool devices)
{
    const auto accepted = [devices](mode_t type) { return S_ISREG(type) || (devices && S_ISCHR(type)); };
    // Looked at first so that what is refused is never opened at all; looked at again once open,
    // in case the file was replaced in between.
    struct stat status {};
    if (::stat(path, &status) == 0) {
        if (!accepted(status.st_mode)) {
            errno = RefusalOf(status.st_mode);
            return -1;
        }
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting should a FIFO have taken the file's place since the
    // stat. It is cleared again below, so the caller's reads and writes block as usual.
    const int descriptor = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (descriptor < 0)
        return -1;
    int error = 0;
    const int openFlags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0)
        error = errno;
    else if (!accepted(status.st_mode))
        error = RefusalOf(status.st_mode);
    else if (openFlags < 0 || ::fcntl(descriptor, F_SETFL, openFlags & ~O_NONBLOCK) != 0)
        error = errno;
    // The reason is kept in a local until after the close, which may set errno itself.
    if (error) {
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

} // namespace

int MrOpenPlainFile(const char* path, int flags, mode_t mode)
{
    return OpenAccepted(path, flags, mode, false);
}

int MrOpenPlainFileOrDevice(const char* path, int flags, mode_t mode)
{
    return OpenAccepted(path, flags, mode, true);
}

bool MrIsNoPlainFile(const char* path)
{
    const int error = errno;
    struct stat status {};
    bool refused = false;
    if (::lstat(path, &status) == 0)
        refused = ::stat(path, &status) == 0 ? !S_ISREG(status.st_mode) : errno == ELOOP;
    errno = error;
    return refused;
}
