// The hold of every sound while the window is in the background.
#include "Audio/Gf3DSound.h"

#include "platform/clock/MfTimeGetTime.h"

void Gc3DSound::HoldEverySound(bool held)
{
    if (!held) {
        // A fade stands with the sound: it ends as much later as the hold lasted.
        const MtULong lasted = Hold().End(sBackend, timeGetTime());
        for (Gc3DSound* sound : WithBuffers())
            if (sound->mDriftEndTime != 0)
                sound->mDriftEndTime += lasted;
        return;
    }
    std::vector<GcSoundHold::MtVoice> voices;
    for (const Gc3DSound* sound : WithBuffers()) {
        voices.push_back({sound->mpBuffer2D, sound->mVoicePriority});
        for (const _GtOverlapBuffers& overlap : sound->mOverlapBuffers)
            voices.push_back({overlap.Buffer2D, sound->mVoicePriority});
    }
    Hold().Begin(sBackend, voices, timeGetTime());
}

MtLong Gc3DSound::PlayBuffer(MtSoundBufferID buffer, DWORD flags)
{
    return Hold().Play(*sBackend, buffer, mVoicePriority, flags);
}
