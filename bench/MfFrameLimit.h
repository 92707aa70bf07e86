#pragma once
// A frame limit for a benchmark's hook of the game: each frame waits until its share of a fixed
// period has gone on the wall clock since the first frame.

#include <chrono>
#include <thread>

class McFrameLimit {
public:
    using MtClock = std::chrono::steady_clock;

    explicit McFrameLimit(double period) : mPeriod(period) {}

    // Called before each frame with the frames run so far; the first starts the clock.
    void Wait(unsigned long frames)
    {
        if (frames == 0)
            mStart = MtClock::now();
        else
            std::this_thread::sleep_until(mStart +
                                          std::chrono::duration_cast<MtClock::duration>(
                                              std::chrono::duration<double>(mPeriod * double(frames))));
    }
    // Wall-clock seconds since the first frame.
    double Since() const { return std::chrono::duration<double>(MtClock::now() - mStart).count(); }

private:
    double mPeriod;
    MtClock::time_point mStart;
};
