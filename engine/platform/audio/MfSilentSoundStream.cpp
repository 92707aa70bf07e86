/*
 * Counts frames played from the clock, up to the number queued, with the shared state under one
 * lock.
 */
#include "platform/audio/MfSilentSoundStream.h"

#include "platform/clock/MfTimeGetTime.h"

MtUInt64 McSilentSoundStream::Advance()
{
    if (!mPlaying)
        return mPlayed;
    const DWORD now = timeGetTime();
    // At 44,100 frames a second, 10 ms give 441. While frames remain, mPlayed and mFrom stay as
    // they are, so the rounding down does not add up over many reads.
    const MtUInt64 at = mPlayed + MtUInt64(DWORD(now - mFrom)) * mRate / 1000;
    if (at < mQueued)
        return at;
    mPlayed = mQueued;
    mFrom = now;
    return mPlayed;
}

bool McSilentSoundStream::Queue(const MtInt16*, std::size_t frames)
{
    std::lock_guard lock(mLock);
    if (mStopped)
        return false;
    // Settles a dry spell before frames are added, or the silent time would count as playing them.
    Advance();
    mQueued += frames;
    return true;
}

void McSilentSoundStream::Play()
{
    std::lock_guard lock(mLock);
    if (!mPlaying && !mStopped) {
        mPlaying = true;
        mFrom = timeGetTime();
        if (!mBegun)
            mBegan = mFrom;
        mBegun = true;
    }
}

MtUInt64 McSilentSoundStream::Played()
{
    std::lock_guard lock(mLock);
    return Advance();
}

MtUInt64 McSilentSoundStream::PlayedAtMost()
{
    std::lock_guard lock(mLock);
    return mBegun ? MtUInt64(DWORD(timeGetTime() - mBegan)) * mRate / 1000 : 0;
}

void McSilentSoundStream::Stop()
{
    std::lock_guard lock(mLock);
    mPlayed = Advance();
    mPlaying = false;
    mStopped = true;
}
