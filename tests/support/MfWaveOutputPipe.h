#pragma once
// OpenAL Soft's wave output written into a FIFO in its file's place (MrWaveOutputFile), which a
// thread of the test reads as a sound card takes samples, keeping what it reads: a reader that
// stops holds the device's writes, as a device that stalls; one that goes makes them fail, as a
// full disk or an unplugged device, and OpenAL Soft takes the device for disconnected. Made
// after MrUseWaveOutput and before the device opens; the device is closed while it reads, since
// a device whose write waits does not close, and it reads until a close left running has returned.
// SIGPIPE, which the failed writes raise, is ignored while it lives.

#include "tests/support/MfWaveOutput.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

class McWaveOutputPipe {
public:
    McWaveOutputPipe();
    ~McWaveOutputPipe();
    McWaveOutputPipe(const McWaveOutputPipe&) = delete;
    McWaveOutputPipe& operator=(const McWaveOutputPipe&) = delete;

    // Whether the FIFO was made and opened.
    bool Ready() const { return mFile >= 0; }
    // Stops reading, and reads on.
    void Stall();
    void Resume();
    // The reader goes: the device's next write fails.
    void Close();
    // What was read so far.
    McWaveOutput Output();

private:
    void Read();

    std::atomic<int> mFile{-1};
    std::atomic<bool> mReading{true};
    std::atomic<bool> mClosing{false};
    std::atomic<bool> mQuit{false};
    std::mutex mLock;
    std::vector<MtUInt8> mBytes;
    void (*mPipeAction)(int) = SIG_DFL;
    std::thread mThread;
};
