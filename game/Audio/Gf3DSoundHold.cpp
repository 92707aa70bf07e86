// The hold of every sound while the window is in the background.
#include "Audio/Gf3DSound.h"

#include "platform/clock/MfTimeGetTime.h"

#include <algorithm>

void Gc3DSound::HoldEverySound(bool held)
{
    if (!held) {
        // A fade stands with the sound: it ends as much later as it was held, from the hold's
        // beginning or from its own where it began during the hold.
        const MtULong now = timeGetTime();
        const MtULong lasted = Hold().End(sBackend, now);
        for (Gc3DSound* sound : WithBuffers())
            if (sound->mDriftEndTime != 0) {
                const MtULong since = now - (sound->mDriftEndTime - sound->mDriftDuration);
                sound->mDriftEndTime += std::min(lasted, since);
            }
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
