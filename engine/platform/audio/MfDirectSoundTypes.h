#pragma once
// The records and numbers of the positioned-sound interface the game's sound code speaks:
// volumes in hundredths of a decibel (-10000 silent, 0 full), frequencies in Hz, pan from
// -10000 (left) to 10000 (right), and left-handed coordinates (the game negates z on the way).

#include "base/MfTypes.h"
#include "platform/win32/MfWin32Types.h"

// The 18-byte wave format record of a buffer.
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};
inline constexpr WORD WAVE_FORMAT_PCM = 1;

struct MtSoundVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const MtSoundVector&) const = default;
};

// The parameters of a positioned buffer, set all at once.
struct DS3DBUFFER {
    MtSoundVector vPosition;
    MtSoundVector vVelocity;
    DWORD dwInsideConeAngle = 360;
    DWORD dwOutsideConeAngle = 360;
    MtSoundVector vConeOrientation{0.0f, 0.0f, 1.0f};
    long lConeOutsideVolume = 0;
    float flMinDistance = 1.0f;
    float flMaxDistance = 1.0e9f;
    DWORD dwMode = 0;
    bool operator==(const DS3DBUFFER&) const = default;
};

// The parameters of the one listener.
struct DS3DLISTENER {
    MtSoundVector vPosition;
    MtSoundVector vVelocity;
    MtSoundVector vOrientFront{0.0f, 0.0f, 1.0f};
    MtSoundVector vOrientTop{0.0f, 1.0f, 0.0f};
    float flDistanceFactor = 1.0f;
    float flRolloffFactor = 1.0f;
    float flDopplerFactor = 1.0f;
    bool operator==(const DS3DLISTENER&) const = default;
};

// Buffer capabilities.
inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr DWORD DSBCAPS_CTRL3D = 0x10;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr DWORD DSBCAPS_LOCDEFER = 0x40000;

// Play flags.
inline constexpr DWORD DSBPLAY_LOOPING = 0x1;
inline constexpr DWORD DSBPLAY_TERMINATEBY_DISTANCE = 0x10;
inline constexpr DWORD DSBPLAY_TERMINATEBY_PRIORITY = 0x20;

// Buffer status bits.
inline constexpr DWORD DSBSTATUS_PLAYING = 0x1;
inline constexpr DWORD DSBSTATUS_BUFFERLOST = 0x2;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x4;
inline constexpr DWORD DSBSTATUS_TERMINATED = 0x20;

// When a 3D setting applies.
inline constexpr DWORD DS3D_IMMEDIATE = 0;
inline constexpr DWORD DS3D_DEFERRED = 1;

inline constexpr long DSBVOLUME_MIN = -10000;
inline constexpr long DSBVOLUME_MAX = 0;
inline constexpr long DSBPAN_LEFT = -10000;
inline constexpr long DSBPAN_RIGHT = 10000;
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 100000;

// Failure codes of the stand-in (any non-zero result is a failure).
inline constexpr long DSERR_INVALIDPARAM = MtLong(0x80070057u);
inline constexpr long DSERR_ALLOCATED = MtLong(0x8878000Au);
