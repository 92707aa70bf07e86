#pragma once
// A stream of 16-bit PCM that a sound backend plays in the order its pieces come, each piece
// straight after the one before, so that a long sound is heard whole while only what lies just
// ahead of the play position is held. One thread may queue while another plays and asks the
// position. A stream that runs dry is silent until more comes and plays on from there: it never
// plays a piece twice. A stream stopped, or whose output is lost (its sound device gone), plays
// nothing more: its position stands where it was last read, and it takes no more pieces.

#include "base/MfTypes.h"

#include <cstddef>

class McSoundStream {
public:
    virtual ~McSoundStream() = default;

    // Appends frames (interleaved samples, one for each channel) to what is to be played; false
    // when the output could take none of them (it is out of buffers, stopped or lost), so nothing
    // after is heard.
    virtual bool Queue(const MtInt16* samples, std::size_t frames) = 0;
    // Starts: frames queued before or after are heard from then on.
    virtual void Play() = 0;
    // The frames heard so far: the output's own play position, which never goes back.
    virtual MtUInt64 Played() = 0;
    // The most it can have played by now: what its output has played out since it began, and
    // the frames the output mixes at a time; a position past it was never heard (a device that
    // goes counts all it was given as played).
    virtual MtUInt64 PlayedAtMost() = 0;
    // Stops it for good.
    virtual void Stop() = 0;
    // Whether its output was lost: a device gone (unplugged, its writes failing) plays nothing.
    virtual bool Lost() = 0;
};
