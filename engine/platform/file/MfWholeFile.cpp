#include "platform/file/MfWholeFile.h"

#include "platform/file/MfPlainFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name of a write's temporary file: the target's name and this.
constexpr const char* kTemporarySuffix = ".partial";

// As many links as the kernel follows before it calls the chain a loop.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that path names once its symbolic links are followed; a link to nothing names the
// file the write creates. False (errno set) for a loop or an unreadable link.
bool FollowLinks(std::string& path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return false;
        if (std::size_t(length) == target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.resize(std::size_t(length));
        path = target.front() == '/' ? target : FolderOf(path) + target;
    }
    errno = ELOOP;
    return false;
}

// Whether the file at path may be replaced: it is missing, or a plain file that we may both
// read and write. Renaming over a file needs only the folder's permission, so without this
// check a read-only or unreadable file would quietly become a writable copy.
bool Replaceable(const std::string& path, mode_t& mode, bool& exists)
{
    struct stat status {};
    exists = ::stat(path.c_str(), &status) == 0;
    if (!exists)
        return errno == ENOENT;
    mode = status.st_mode & 07777;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // The write bits are looked at as well, since access() grants everything to the superuser.
    if (!S_ISREG(status.st_mode) || (mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    // A read-only file system is no fault of the file's, and is told as what it is.
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        if (errno != EROFS)
            errno = EACCES;
        return false;
    }
    return true;
}

bool WriteAll(int descriptor, std::span<const MtUInt8> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(std::size_t(written));
    }
    return true;
}

// After a rename the folder's entry is only durable once the folder itself is flushed. Some
// file systems cannot flush a folder; the file is in place by then, so that is not a failure.
void FlushFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

bool MrWriteWholeFile(const char* path, std::span<const MtUInt8> bytes)
{
    std::string target = path;
    mode_t mode = 0;
    bool exists = false;
    if (!FollowLinks(target) || !Replaceable(target, mode, exists))
        return false;
    // A link planted at the temporary name is not followed.
    const std::string temporary = target + kTemporarySuffix;
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    bool done = (!exists || ::fchmod(descriptor, mode) == 0) && WriteAll(descriptor, bytes) &&
                ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.c_str(), target.c_str()) == 0) {
        FlushFolder(FolderOf(target));
        return true;
    }
    if (done)
        error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

bool MrRemoveStaleTemporary(const char* path, std::string& temporary)
{
    std::string target = path;
    if (!FollowLinks(target))
        return false;
    temporary = target + kTemporarySuffix;
    struct stat status {};
    return ::lstat(temporary.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::unlink(temporary.c_str()) == 0;
}

std::FILE* MrOpenFileForReading(const char* path)
{
    const int descriptor = MrOpenPlainFile(path, O_RDONLY);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

bool MrReadWholeFile(const char* path, std::vector<MtUInt8>& bytes)
{
    bytes.clear();
    std::FILE* file = MrOpenFileForReading(path);
    if (!file)
        return false;
    MtUInt8 chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    errno = error;
    return !failed;
}

bool MrFileReadable(const char* path)
{
    std::FILE* file = MrOpenFileForReading(path);
    if (!file)
        return false;
    std::fgetc(file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    errno = error;
    return !failed;
}

const char* MrFileErrorText(const char* path, int error)
{
    struct stat status {};
    if (error == EACCES && ::stat(path, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return "not a regular file";
    return std::strerror(error);
}
