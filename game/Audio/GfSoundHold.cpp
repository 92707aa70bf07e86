/*
 * Keeps a list of buffers that should be playing but are silent while the hold is on. Begin fills
 * it from the voices playing on the backend, Play adds requests made meanwhile, Forget removes
 * entries, and End plays what is left. Status consults the list before the backend.
 */
#include "Audio/GfSoundHold.h"

#include <algorithm>

namespace {

// The flags of the game's own plays, so that a voice given back competes for a voice as it did.
constexpr DWORD kTerminateBy = DSBPLAY_TERMINATEBY_DISTANCE | DSBPLAY_TERMINATEBY_PRIORITY;

} // namespace

void GcSoundHold::Begin(McSoundBackend* backend, const std::vector<MtVoice>& voices, MtULong now)
{
    // A second Begin changes nothing, so the start time and the list of the first one stand.
    if (mOn)
        return;
    mOn = true;
    mBegan = now;
    if (!backend)
        return;
    for (const MtVoice& voice : voices) {
        const DWORD status = backend->GetStatus(voice.mBuffer);
        if (!(status & DSBSTATUS_PLAYING))
            continue;
        backend->Stop(voice.mBuffer);
        // Looping is read from the status taken before the stop and goes into the flags for End.
        const DWORD loop = (status & DSBSTATUS_LOOPING) ? DSBPLAY_LOOPING : 0;
        mPlays.push_back({voice.mBuffer, voice.mPriority, kTerminateBy | loop});
    }
}

MtULong GcSoundHold::End(McSoundBackend* backend, MtULong now)
{
    if (!mOn)
        return 0;
    mOn = false;
    std::vector<MtHeldPlay> plays;
    // The list is emptied even without a backend; its plays are then dropped.
    plays.swap(mPlays);
    if (backend)
        for (const MtHeldPlay& play : plays)
            backend->Play(play.mBuffer, play.mPriority, play.mFlags);
    // A hold begun at 5000 and ended at 8200 returns 3200.
    return now - mBegan;
}

// The pointer leads into mPlays and is good only until the list changes.
const GcSoundHold::MtHeldPlay* GcSoundHold::Find(MtSoundBufferID buffer) const
{
    const auto found = std::find_if(mPlays.begin(), mPlays.end(),
                                    [buffer](const MtHeldPlay& play) { return play.mBuffer == buffer; });
    return found == mPlays.end() ? nullptr : &*found;
}

DWORD GcSoundHold::Status(McSoundBackend& backend, MtSoundBufferID buffer) const
{
    if (const MtHeldPlay* play = Find(buffer))
        return DSBSTATUS_PLAYING | ((play->mFlags & DSBPLAY_LOOPING) ? DSBSTATUS_LOOPING : 0);
    return backend.GetStatus(buffer);
}

long GcSoundHold::Play(McSoundBackend& backend, MtSoundBufferID buffer, DWORD priority, DWORD flags)
{
    if (!mOn)
        return backend.Play(buffer, priority, flags);
    // Keeps one entry per buffer: the latest request replaces the earlier priority and flags and
    // moves to the end of the order.
    Forget(buffer);
    mPlays.push_back({buffer, priority, flags});
    return 0;
}

void GcSoundHold::Forget(MtSoundBufferID buffer)
{
    std::erase_if(mPlays, [buffer](const MtHeldPlay& play) { return play.mBuffer == buffer; });
}
