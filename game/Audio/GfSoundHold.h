#pragma once
// The hold of the game's sound buffers while the window is in the background, kept apart from
// what the game asks of them. A buffer that plays as the hold begins stops where it is and plays
// on from there when the hold ends; a play asked for meanwhile waits for the end. Until then both
// count as playing for the game (so a talk waits for its line and no loop is started twice); a
// stop or a release meanwhile forgets the buffer, which then stays silent.

#include "platform/audio/MfSoundBackend.h"

#include <vector>

class GcSoundHold {
public:
    struct MtVoice {
        MtSoundBufferID mBuffer;
        DWORD mPriority;
    };

    // Stops every voice that plays on the backend, keeping its place, at now (milliseconds).
    // Without a backend the hold only begins, for the plays asked for meanwhile.
    void Begin(McSoundBackend* backend, const std::vector<MtVoice>& voices, MtULong now);
    // Plays every held voice on from where it stood, in the order held; the milliseconds the
    // hold lasted (0 when it was not on).
    MtULong End(McSoundBackend* backend, MtULong now);
    bool IsOn() const { return mOn; }

    // The backend's status of the buffer, or playing (and looping) for a held one.
    DWORD Status(McSoundBackend& backend, MtSoundBufferID buffer) const;
    // Plays the buffer now, or holds the play for the end while the hold is on.
    long Play(McSoundBackend& backend, MtSoundBufferID buffer, DWORD priority, DWORD flags);
    // The buffer no longer waits for the end.
    void Forget(MtSoundBufferID buffer);

private:
    struct MtHeldPlay {
        MtSoundBufferID mBuffer;
        DWORD mPriority;
        DWORD mFlags;
    };
    const MtHeldPlay* Find(MtSoundBufferID buffer) const;

    std::vector<MtHeldPlay> mPlays;
    MtULong mBegan = 0;
    bool mOn = false;
};
