#pragma once
// The movie library's entry points that the movie player calls, over FFmpeg: a movie opened
// from a file in any container and codec the allow-lists admit (Bink, AVI, Matroska/WebM,
// QuickTime/MP4, Ogg, NUT), decoded frame by frame, copied as 32-bit pixels (bytes B, G, R, X)
// into a buffer of the caller's, with its first soundtrack played through the sound backend
// handed over beforehand. The first fields of the handle keep the library's layout: the engine
// reads the frame count and the current frame and writes the current frame to skip.

#include "base/MfTypes.h"
#include "platform/audio/MfSoundBackend.h"

#include <chrono>
#include <memory>

class McMovieDecoder;

struct BINK {
    MtULong Width = 0;
    MtULong Height = 0;
    MtULong Frames = 0;
    // Counted from 0; at Frames the movie has ended.
    MtULong FrameNum = 0;
    std::unique_ptr<McMovieDecoder> mDecoder;
    // The soundtrack's buffer on the backend it was made on; 0 without one.
    McSoundBackend* mSoundBackend = nullptr;
    MtSoundBufferID mSound = 0;
    bool mSoundStarted = false;
    std::chrono::steady_clock::time_point mSoundStart;
    ~BINK();
};
using HBINK = BINK*;

// Chooses the sound output of movies opened afterwards.
using BINKSNDSYSOPEN = void (*)();
void BinkOpenDirectSound();
// The backend (null: movies play silent) for every movie opened after this call.
void BinkSetSoundSystem(BINKSNDSYSOPEN open, McSoundBackend* backend);

// A movie at the native path, or null (see BinkGetError) when it cannot be read, holds no
// picture, or is larger than 4096 pixels either way. Its frame count is the number of picture
// packets its container holds, less those it marks to drop; it is read, not decoded, so the
// first picture comes at once. flags: 0.
HBINK BinkOpen(const char* path, MtULong flags);
// Decodes the picture of the current frame; a movie whose pictures end before its frame count
// ends (FrameNum becomes Frames), with the reason in BinkGetError where it ended early. The
// soundtrack starts with the first frame: its first seconds, then the whole once decoded.
void BinkDoFrame(HBINK movie);
// Copies the last decoded picture to (x, y) of the buffer, clipped to pitch / 4 columns and
// height rows; what the picture does not cover is left as it was. Returns 0.
int BinkCopyToBuffer(HBINK movie, void* destination, MtULong pitch, MtULong height, MtULong x, MtULong y,
                     MtULong flags);
// Moves to the next frame, never past Frames; at Frames the movie is judged, and where its data
// ends before the movie does, BinkGetError tells so.
void BinkNextFrame(HBINK movie);
// Stops the soundtrack and frees the movie.
void BinkClose(HBINK movie);
// Why the last open failed or the last movie ended early; empty when neither.
const char* BinkGetError();
// Once it has ended: where the data of a movie that is whole ends short of the length its container states
// (its header stale), which is no error: empty when it does not.
const char* BinkGetLengthNote(HBINK movie);
// Once it has ended: how many pictures of a movie that plays to its end are missing, its data damaged between
// them: empty when none are.
const char* BinkGetDamageNote(HBINK movie);
