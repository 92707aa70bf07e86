#pragma once
// A PCM stream without a device: nothing is heard, but it plays its frames at its rate on
// timeGetTime, as a device would, and the time it spends run dry plays nothing; stopped, it stands.

#include "platform/audio/MfSoundStream.h"
#include "platform/win32/MfWin32Types.h"

#include <mutex>

class McSilentSoundStream : public McSoundStream {
public:
    explicit McSilentSoundStream(MtULong rate) : mRate(rate) {}

    bool Queue(const MtInt16* samples, std::size_t frames) override;
    void Play() override;
    MtUInt64 Played() override;
    // The time since it began, on the clock.
    MtUInt64 PlayedAtMost() override;
    void Stop() override;
    bool Lost() override { return false; }

private:
    // Under the lock: the play position by the clock, at most what was queued; run dry, the
    // clock counts again from now.
    MtUInt64 Advance();

    std::mutex mLock;
    MtULong mRate;
    MtUInt64 mQueued = 0;
    // The position at mFrom (milliseconds of timeGetTime), from where it plays on while playing.
    MtUInt64 mPlayed = 0;
    DWORD mFrom = 0;
    // When it first played.
    DWORD mBegan = 0;
    bool mBegun = false;
    bool mPlaying = false;
    bool mStopped = false;
};
