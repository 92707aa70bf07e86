#include "platform/audio/MfSilentSoundStream.h"

#include "platform/clock/MfTimeGetTime.h"

MtUInt64 McSilentSoundStream::Advance()
{
    if (!mPlaying)
        return mPlayed;
    const DWORD now = timeGetTime();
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
    Advance();
    mQueued += frames;
    return true;
}

void McSilentSoundStream::Play()
{
    std::lock_guard lock(mLock);
    if (!mPlaying) {
        mPlaying = true;
        mFrom = timeGetTime();
    }
}

MtUInt64 McSilentSoundStream::Played()
{
    std::lock_guard lock(mLock);
    return Advance();
}
