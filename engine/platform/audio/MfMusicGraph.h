#pragma once
// One music stream of the sound backend: the stand-in for a filter graph that plays one MP3
// file at a time. Times are media times in 100-nanosecond units; volume and balance are in
// hundredths of a decibel as the sound buffers take them.

#include "base/MfTypes.h"

class McMusicGraph {
public:
    virtual ~McMusicGraph() = default;

    // Opens a file as the graph's source (replacing none: the caller removes the old one
    // first). False, with nothing open, when the file cannot be read or holds no MP3 audio.
    virtual bool AddSource(const char* path) = 0;
    // Closes the source and drops what was queued for it.
    virtual void RemoveSource() = 0;

    virtual void Run() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    // Moves the source to a media time (the start when beyond the end).
    virtual void SetPositions(MtInt64 start) = 0;
    // The media time of what is being heard now.
    virtual MtInt64 GetCurrentPosition() = 0;
    // True once the source has played to its end (or failed while decoding).
    virtual bool IsComplete() = 0;

    virtual void PutVolume(long volume) = 0;
    virtual void PutBalance(long balance) = 0;
};
