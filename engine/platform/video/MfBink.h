#pragma once
// The movie library's entry points that the movie player calls, over FFmpeg: a movie opened
// from a file in any container and codec the allow-lists admit (Bink, AVI, Matroska/WebM,
// QuickTime/MP4, Ogg, NUT), decoded frame by frame, each picture with the time it is to be shown
// at, copied as 32-bit pixels (bytes B, G, R, X) into a buffer of the caller's, with its first
// soundtrack streamed through the sound backend handed over beforehand. The first fields of the
// handle keep the library's layout: the engine reads the frame count and the current frame and
// writes the current frame to skip.

#include "base/MfTypes.h"
#include "platform/audio/MfSoundBackend.h"
#include "platform/win32/MfWin32Types.h"

#include <memory>
#include <string>

class McMovieDecoder;
class McMovieSoundtrack;

struct BINK {
    MtULong Width = 0;
    MtULong Height = 0;
    MtULong Frames = 0;
    // Counted from 0; at Frames the movie has ended.
    MtULong FrameNum = 0;
    std::unique_ptr<McMovieDecoder> mDecoder;
    // Null for a movie without sound, or where the backend has none.
    std::unique_ptr<McMovieSoundtrack> mSoundtrack;
    // The movie's clock: at mClockFrom (timeGetTime's milliseconds) it read mClockAt seconds.
    bool mStarted = false;
    DWORD mClockFrom = 0;
    double mClockAt = 0.0;
    // Where the sound's position last moved to, and since when it has stood with sound queued;
    // what the soundtrack had queued, and since when the stream has been dry with nothing more
    // queued. Once the sound has ended, its device is lost, its position has run ahead of what
    // the device can have played, stood still for kSoundStandsMilliseconds (within its device's
    // first mixes, for kSoundStartsMilliseconds) or been dry for kFeederStandsMilliseconds, the
    // clock goes on its own.
    MtUInt64 mHeard = 0;
    DWORD mHeardSince = 0;
    MtUInt64 mQueuedSeen = 0;
    DWORD mFedSince = 0;
    bool mOwnClock = false;
    std::string mPath;
    ~BINK();
};
using HBINK = BINK*;

// How long a sound's position may stand still, with sound queued, before the movie goes on by
// the real clock: a device that stops taking samples (unplugged, suspended) would hold it.
inline constexpr DWORD kSoundStandsMilliseconds = 500;
// How long a sound whose device has yet to begin playing it may wait, with sound queued, in its
// device's first mixes: on a machine busy as the movie starts, or with a sink slow to start, they
// come a second or so late, which is no device that stands; one that never mixes still holds no
// movie.
inline constexpr DWORD kSoundStartsMilliseconds = 5000;
// The device's first mixes: it mixes a period at a time (OpenAL Soft's is 1024 frames of its own
// rate, which a movie's sound is converted to) and mixes as many as three ahead of its output, so
// a position within them may not yet have been taken by the output (the first write waiting, say);
// one past them has been played.
inline constexpr MtUInt64 kSoundDevicePeriodFrames = 1024;
inline constexpr MtUInt64 kSoundStartPeriods = 3;
// How long a stream that has played all it was given may wait for its decoder's next piece: a
// decoder held up (a stalled read, a machine too busy to run it) would hold the movie, where one
// merely behind on a loaded machine is a quarter second or so late.
inline constexpr DWORD kFeederStandsMilliseconds = 3000;

// Chooses the sound output of movies opened afterwards.
using BINKSNDSYSOPEN = void (*)();
void BinkOpenDirectSound();
// The backend (null: movies play silent) for every movie opened after this call.
void BinkSetSoundSystem(BINKSNDSYSOPEN open, McSoundBackend* backend);

// A movie at the native path, or null (see BinkGetError) when it cannot be read, holds no
// picture, or is larger than 4096 pixels either way. Its frame count is the number of picture
// packets its container holds, less those it marks to drop; it is read, not decoded, so the
// first picture comes at once; its soundtrack begins decoding. flags: 0.
HBINK BinkOpen(const char* path, MtULong flags);
// Decodes the picture of the current frame; a movie whose pictures end before its frame count
// ends (FrameNum becomes Frames), with the reason in BinkGetError where it ended early. The
// first frame starts the movie's clock and its soundtrack.
void BinkDoFrame(HBINK movie);
// When the picture last decoded is to be shown, in seconds of the movie's clock.
double BinkFrameSeconds(HBINK movie);
// The movie's clock, in seconds from its first frame: where its sound has played to while it has
// sound to play, the real clock on from there (or from the first frame) when it has none, or once
// its sound device is lost, the sound's position has run ahead of what the device can have played
// since it began (McSoundStream::PlayedAtMost), stood still for kSoundStandsMilliseconds with sound
// queued (kSoundStartsMilliseconds where it has yet to move past the device's first
// kSoundStartPeriods periods) or the stream has waited
// kFeederStandsMilliseconds for its next piece: then the sound is stopped, told once to the
// platform log.
double BinkPlaySeconds(HBINK movie);
// Whether the soundtrack has yet to be heard to its end, and the clock follows it.
bool BinkSoundPlaying(HBINK movie);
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
