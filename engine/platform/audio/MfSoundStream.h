#pragma once
// A stream of 16-bit PCM that a sound backend plays in the order its pieces come, each piece
// straight after the one before, so that a long sound is heard whole while only what lies just
// ahead of the play position is held. One thread may queue while another plays and asks the
// position. A stream that runs dry is silent until more comes and plays on from there: it never
// plays a piece twice.

#include "base/MfTypes.h"

#include <cstddef>

class McSoundStream {
public:
    virtual ~McSoundStream() = default;

    // Appends frames (interleaved samples, one for each channel) to what is to be played; false
    // when the output could take none of them (it is out of buffers), so nothing after is heard.
    virtual bool Queue(const MtInt16* samples, std::size_t frames) = 0;
    // Starts: frames queued before or after are heard from then on.
    virtual void Play() = 0;
    // The frames heard so far: the output's own play position.
    virtual MtUInt64 Played() = 0;
};
