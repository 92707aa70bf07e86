#pragma once
// The positioned-sound system over the sound device: its start and stop, and the settings
// kept for the sound code.

#include "platform/win32/MfWin32Types.h"

struct GUID;

class Gc3DSound {
public:
    // Opens the sound device for the window (a null device selects the default one).
    static void InitSoundSystem(HWND window, GUID* device);
    static void KillSoundSystem();

    // Kept for the sound code; the volume (0 to 100) may be set before the system exists.
    static void SetListenerRolloffFactor(float factor);
    static void SetGlobalVolume(float volume);

    // Asks for the listener to be sent again at the sound system's next update: the camera it
    // follows has moved or turned.
    static void SetListenerNeedsProcessing() { sListenerNeedsProcessing = true; }

    static float sRolloffFactor;
    static float sGlobalVolume;
    inline static bool sListenerNeedsProcessing = false;
};
