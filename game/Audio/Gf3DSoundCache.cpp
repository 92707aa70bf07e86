// The byte-budget cache of sounds' buffers and the overlapping plays on duplicates.
#include "Audio/Gf3DSound.h"

#include "foundation/MfReleaseLog.h"

#include <algorithm>

// Does nothing when the buffers are already there, so it can be called ahead of each use. The
// description has to be prepared before the budget check, which reads the size from it.
void Gc3DSound::AssureBufferPresence()
{
    if (mBuffersAllocated)
        return;
    PrepareD3DBufferDescription();
    const MtUInt64 needed = mBufferDescription.dwBufferBytes;
    // The 64-bit sum cannot wrap. Eviction stops when the new buffer fits or the list is empty, so
    // a sound larger than the whole budget is still allocated.
    while (MtUInt64(sBufferMemoryUsed) + needed > kSoundCacheBudget && !LRUList().empty())
        RemoveCacheLRU();
    AllocateD3DBuffers();
}

void Gc3DSound::RemoveCacheLRU()
{
    std::vector<Gc3DSound*>& list = LRUList();
    if (list.empty())
        return;
    // The front is the sound unused for longest, because RegisterCacheUse appends at the back.
    Gc3DSound* evicted = list.front();
    evicted->DeallocateD3DBuffers();
    list.erase(std::find(list.begin(), list.end(), evicted));
}

void Gc3DSound::RegisterCacheUse(Gc3DSound* sound)
{
    // Removing an earlier entry first keeps a sound in the list at most once and moves a reused
    // one to the back.
    UnregisterCacheUse(sound);
    LRUList().push_back(sound);
}

void Gc3DSound::UnregisterCacheUse(Gc3DSound* sound)
{
    std::vector<Gc3DSound*>& list = LRUList();
    const auto found = std::find(list.begin(), list.end(), sound);
    if (found != list.end())
        list.erase(found);
}

MtLong Gc3DSound::StartOverlap(DWORD flags)
{
    const MtSoundBufferID duplicate = sBackend->DuplicateBuffer(mpBuffer2D);
    if (!duplicate) {
        __MrDebugMessageRelease("Sound \"%s\": no further play can be layered now", mRootFilename.c_str());
        return DSERR_ALLOCATED;
    }
    if (mVariety == kSoundVariety3D) {
        const McPoint3d& p = mPosition.Get();
        // Starts from the duplicate's current parameters so that only position and velocity
        // change. Device z is negated: (1, 2, 3) is sent as (1, 2, -3).
        DS3DBUFFER parameters = *sBackend->Get3DParameters(duplicate);
        parameters.vPosition = {p.mX, p.mY, -p.mZ};
        parameters.vVelocity = {};
        sBackend->Set3DParameters(duplicate, parameters, DS3D_IMMEDIATE);
    }
    // Recorded before it plays, so the release methods below can find the duplicate even if the
    // play fails.
    mOverlapBuffers.push_back({SoundVarietyEnum(mVariety), duplicate});
    sBackend->SetCurrentPosition(duplicate, 0);
    return PlayBuffer(duplicate, flags);
}

void Gc3DSound::ReleaseEndedOverlaps()
{
    std::erase_if(mOverlapBuffers, [](const _GtOverlapBuffers& overlap) {
        if (StatusOf(overlap.Buffer2D) & DSBSTATUS_PLAYING)
            return false;
        sBackend->ReleaseBuffer(overlap.Buffer2D);
        return true;
    });
}

void Gc3DSound::ReleaseAllOverlaps()
{
    for (const _GtOverlapBuffers& overlap : mOverlapBuffers) {
        // Forgotten before the backend check, so the hold drops the buffer even when the backend
        // is already gone.
        Hold().Forget(overlap.Buffer2D);
        if (!sBackend)
            continue;
        if (sBackend->GetStatus(overlap.Buffer2D) & DSBSTATUS_PLAYING)
            sBackend->Stop(overlap.Buffer2D);
        sBackend->ReleaseBuffer(overlap.Buffer2D);
    }
    mOverlapBuffers.clear();
}
