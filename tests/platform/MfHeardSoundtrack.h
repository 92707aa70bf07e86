#pragma once
// A movie's soundtrack as a recording backend's stream hears it, fed as fast as it decodes, at the
// rate the backend asks for, and a clock for the streams that the test moves.
#include "platform/audio/MfRecordingSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/video/MfMovieSoundtrack.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct MtHeardSoundtrack {
    MtULong mChannels = 0;
    MtULong mRate = 0;
    std::size_t mPieces = 0;
    // Every sample, in order; empty without a soundtrack.
    std::vector<MtInt16> mSamples;
};

// Waits, yielding, for the soundtrack to have been heard to its end.
inline void MrWaitForItsEnd(McMovieSoundtrack& soundtrack)
{
    while (!soundtrack.Ended())
        std::this_thread::yield();
}

// outputRate: the rate the backend mixes at (0: any).
inline MtHeardSoundtrack MrHearSoundtrack(const std::string& path, MtULong outputRate = 0)
{
    McRecordingSoundBackend backend;
    backend.mOutputRate = outputRate;
    backend.mStream->mPlaysAsFed = true;
    MtHeardSoundtrack heard;
    const std::unique_ptr<McMovieSoundtrack> soundtrack = McMovieSoundtrack::Open(path.c_str(), backend);
    if (!soundtrack)
        return heard;
    soundtrack->Play();
    MrWaitForItsEnd(*soundtrack);
    heard.mChannels = soundtrack->Channels();
    heard.mRate = soundtrack->Rate();
    const std::lock_guard lock(backend.mStream->mLock);
    heard.mPieces = backend.mStream->mPieces;
    heard.mSamples = backend.mStream->mHeard;
    return heard;
}

// timeGetTime as the test sets it, moved on by mStep milliseconds at each read; the steady clock
// again once it goes. Read by the streams' feeders too.
class McTestClock {
public:
    explicit McTestClock(DWORD step = 0) : mStep(step)
    {
        MrSetTimeSource([this] { return mNow.fetch_add(mStep); });
    }
    ~McTestClock() { MrSetTimeSource({}); }
    McTestClock(const McTestClock&) = delete;
    McTestClock& operator=(const McTestClock&) = delete;

    std::atomic<DWORD> mNow{1000};
    std::atomic<DWORD> mStep;
};
