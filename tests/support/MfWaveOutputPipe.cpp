#include "tests/support/MfWaveOutputPipe.h"

#include "tests/support/MfCallsLeftRunning.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A small pipe holds little of the device's output: a reader that stops holds the device within
// a few hundredths of a second.
constexpr int kPipeBytes = 4096;

} // namespace

McWaveOutputPipe::McWaveOutputPipe()
{
    mPipeAction = std::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path& file = MrWaveOutputFile();
    // Opened for reading without waiting for the device, the writer, which then opens at once.
    if (::mkfifo(file.c_str(), 0600) == 0)
        mFile = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (mFile >= 0)
        ::fcntl(mFile, F_SETPIPE_SZ, kPipeBytes);
    mThread = std::thread([this] { Read(); });
}

McWaveOutputPipe::~McWaveOutputPipe()
{
    // A close left running on a busy machine still writes what the device holds.
    MrNoCallLeftRunning();
    mQuit = true;
    mThread.join();
    if (mFile >= 0)
        ::close(mFile);
    std::error_code ignored;
    std::filesystem::remove(MrWaveOutputFile(), ignored);
    std::signal(SIGPIPE, mPipeAction);
}

void McWaveOutputPipe::Stall()
{
    mReading = false;
}

void McWaveOutputPipe::Resume()
{
    mReading = true;
}

void McWaveOutputPipe::Close()
{
    mClosing = true;
    // The reading thread closes it: the deadline bounds a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mFile >= 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

McWaveOutput McWaveOutputPipe::Output()
{
    const std::lock_guard lock(mLock);
    return MrParseWaveOutput(mBytes);
}

void McWaveOutputPipe::Read()
{
    MtUInt8 chunk[kPipeBytes];
    while (!mQuit) {
        if (mClosing && mFile >= 0) {
            ::close(mFile.exchange(-1));
            continue;
        }
        pollfd ready{mFile, POLLIN, 0};
        if (mFile < 0 || !mReading || ::poll(&ready, 1, 1) <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Without a writer (before the device opens, after it closes) a read finds the end.
        const ssize_t got = ::read(mFile, chunk, sizeof chunk);
        if (got <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const std::lock_guard lock(mLock);
        mBytes.insert(mBytes.end(), chunk, chunk + got);
    }
}
