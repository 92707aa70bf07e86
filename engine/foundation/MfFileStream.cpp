/*
 * Reads and writes one operating-system file through a POSIX descriptor. Open turns the stream's
 * flags into system open flags, takes a lock that serves as the sharing check, and truncates last;
 * the access rights it stores gate GetBytes and PutBytes. Reads, writes and the position calls
 * share the descriptor's one file offset, so each moves or sees the same place. Close or the
 * destructor gives up the descriptor, and the lock goes with it.
 */
#include "foundation/MfFileStream.h"

#include "foundation/MfReleaseLog.h"
#include "platform/file/MfPlainFile.h"
#include "platform/file/MfWholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returned by GetPosition and Length when the system call fails, as it does on a stream with no
// handle.
constexpr MtULong kInvalidPosition = 0xFFFFFFFF;

// A missing file is an answer the caller expects; something there that is no file is named once.
void ReportNoPlainFile(const char* path, int error)
{
    if (MrIsNoPlainFile(path))
        __MrDebugMessageReleaseOnce("The file \"%s\" is not opened (%s)", path, MrFileErrorText(path, error));
}

[[noreturn]] void FailOpen(int handle, const McQualifier& qualifier)
{
    // Callers work out the qualifier from errno before the call, so this close may change errno
    // freely.
    if (handle >= 0)
        ::close(handle);
    MrThrow(kFileOpen, qualifier);
}
} // namespace

McFileStream::McFileStream(const MtFileInitData& init, MtULong flags)
    : McFileStream(McIdentifier(0), init, flags)
{
}

// Only stores the path, in the object's own buffer; there is no handle until Open.
McFileStream::McFileStream(const McIdentifier& fileID, const MtFileInitData& init, MtULong flags)
    : McFileManagerStream(fileID, flags), mNativePath(init.mNativePath)
{
}

McFileStream::~McFileStream()
{
    if (mFileHandle >= 0)
        ::close(mFileHandle);
}

void McFileStream::Open()
{
    // The old handle must go first: its flock would otherwise conflict with the new one, since
    // flock treats two opens of one file as rivals even within a process.
    if (mFileHandle >= 0) {
        ::close(mFileHandle);
        mFileHandle = -1;
        mIsOpen = false;
    }
    mCanRead = (mFlags & kReadAccess) != 0;
    mCanWrite = (mFlags & kWriteAccess) != 0;
    // With neither access flag the file opens read-only, yet both rights stay false, so reading or
    // writing even one byte raises.
    int flags = mCanWrite ? (mCanRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    bool truncate = false;
    // The first match wins: create new, then create always, then open existing. Read and write
    // access with none of the three gives O_RDWR | O_CREAT.
    if (mFlags & kCreateNew) {
        flags |= O_CREAT | O_EXCL;
    } else if (mFlags & kCreateAlways) {
        // Truncated only once the sharing check has passed.
        flags |= O_CREAT;
        truncate = true;
    } else if (!(mFlags & kOpenExisting)) {
        flags |= O_CREAT;
    }

    const int handle = MrOpenPlainFile(mNativePath.c_str(), flags);
    if (handle < 0) {
        // O_EXCL reports an existing path this way; this case alone gets the kWinVol_Exists
        // qualifier.
        if (errno == EEXIST)
            FailOpen(handle, kWinVol_Exists);
        ReportNoPlainFile(mNativePath.c_str(), errno);
        FailOpen(handle, kNoQualifier);
    }
    // Every opener grants read sharing only: readers share, a writer excludes everyone.
    if (::flock(handle, (mCanWrite ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
        FailOpen(handle, errno == EWOULDBLOCK ? kWinVol_Sharing : kNoQualifier);
    // ftruncate needs a handle opened for writing, so kCreateAlways belongs with kWriteAccess.
    if (truncate && ::ftruncate(handle, 0) != 0)
        FailOpen(handle, kNoQualifier);
    // Stored only after every check has passed, so a failed Open leaves the stream without a
    // handle.
    mFileHandle = handle;
    mIsOpen = true;
}

void McFileStream::Close()
{
    if (mFileHandle < 0)
        MrThrow(kFileClose, kNoQualifier);
    const int result = ::close(mFileHandle);
    // Forgotten before the result is looked at, so the destructor cannot close the same number
    // again after it has been reused.
    mFileHandle = -1;
    if (result != 0)
        MrThrow(kFileClose, kNoQualifier);
    mIsOpen = false;
}

MtULong McFileStream::GetPosition()
{
    const off_t position = ::lseek(mFileHandle, 0, SEEK_CUR);
    return position < 0 ? kInvalidPosition : MtULong(position);
}

void McFileStream::SetPosition(MtULong position)
{
    ::lseek(mFileHandle, off_t(position), SEEK_SET);
}

MtULong McFileStream::Length()
{
    struct stat status;
    if (::fstat(mFileHandle, &status) != 0)
        return kInvalidPosition;
    return MtULong(status.st_size);
}

MtULong McFileStream::GetBytes(void* destination, MtULong count)
{
    auto* out = static_cast<char*>(destination);
    MtULong done = 0;
    // One read may give less than asked, so the loop goes on until count bytes, end of file or an
    // error. With 60 bytes left and count 100, the first read can bring 60, the next gives 0, and
    // kFileRead is raised with those 60 in destination and the offset moved past them.
    while (mCanRead && done < count) {
        const ssize_t n = ::read(mFileHandle, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += MtULong(n);
    }
    if (done < count)
        MrThrow(kFileRead, kNoQualifier);
    return done;
}

MtULong McFileStream::PutBytes(const void* source, MtULong count)
{
    const auto* in = static_cast<const char*>(source);
    MtULong done = 0;
    while (mCanWrite && done < count) {
        const ssize_t n = ::write(mFileHandle, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes also ends the loop, which could otherwise spin without progress.
        if (n <= 0)
            break;
        done += MtULong(n);
    }
    if (done < count)
        MrThrow(kFileWrite, kNoQualifier);
    return done;
}
