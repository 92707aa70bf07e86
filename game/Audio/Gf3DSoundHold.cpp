// The hold of every sound while the window is in the background.
#include "Audio/Gf3DSound.h"

void Gc3DSound::HoldEverySound(bool held)
{
    if (!held) {
        Hold().End(sBackend);
        return;
    }
    std::vector<GcSoundHold::MtVoice> voices;
    for (const Gc3DSound* sound : WithBuffers()) {
        voices.push_back({sound->mpBuffer2D, sound->mVoicePriority});
        for (const _GtOverlapBuffers& overlap : sound->mOverlapBuffers)
            voices.push_back({overlap.Buffer2D, sound->mVoicePriority});
    }
    Hold().Begin(sBackend, voices);
}

MtLong Gc3DSound::PlayBuffer(MtSoundBufferID buffer, DWORD flags)
{
    return Hold().Play(*sBackend, buffer, mVoicePriority, flags);
}
