/*
 * Checks settings against the buffer's control flags and ranges, and aligns play positions.
 */
#include "platform/audio/MfSoundBufferRecord.h"

bool MtSoundBufferRecord::TakesVolume(long volume) const
{
    return (mFlags & DSBCAPS_CTRLVOLUME) && volume >= DSBVOLUME_MIN && volume <= DSBVOLUME_MAX;
}

bool MtSoundBufferRecord::TakesFrequency(DWORD frequency) const
{
    return (mFlags & DSBCAPS_CTRLFREQUENCY) &&
           (frequency == 0 || (frequency >= DSBFREQUENCY_MIN && frequency <= DSBFREQUENCY_MAX));
}

bool MtSoundBufferRecord::TakesPan(long pan) const
{
    return (mFlags & DSBCAPS_CTRLPAN) && pan >= DSBPAN_LEFT && pan <= DSBPAN_RIGHT;
}

DWORD MtSoundBufferRecord::PositionAt(DWORD byteOffset) const
{
    // With blocks of 4 bytes, 1,003 becomes 1,000, so play does not start inside a sample.
    const DWORD aligned = byteOffset - byteOffset % mFormat.nBlockAlign;
    return aligned < mBytes ? aligned : 0;
}
