#pragma once
// What every sound backend keeps of a secondary buffer: its format, size and DSBCAPS_ flags, and
// the settings the game gives it, with the checks those settings pass before a backend takes
// them.

#include "platform/audio/MfDirectSoundTypes.h"

struct MtSoundBufferRecord {
    WAVEFORMATEX mFormat;
    MtULong mBytes = 0;
    DWORD mFlags = 0;
    long mVolume = 0;
    long mPan = 0;
    DWORD mFrequency = 0; // 0: the format's own rate
    DWORD mPosition = 0;  // the play position, in bytes
    bool mLooping = false;

    // Whether the buffer takes the setting: it was made with the control, and the value is in
    // range.
    bool TakesVolume(long volume) const;
    bool TakesFrequency(DWORD frequency) const;
    bool TakesPan(long pan) const;
    // The samples a second it plays at.
    DWORD Rate() const { return mFrequency ? mFrequency : mFormat.nSamplesPerSec; }
    // The play position a byte offset asks for: down to a whole block, 0 past the data.
    DWORD PositionAt(DWORD byteOffset) const;
};
