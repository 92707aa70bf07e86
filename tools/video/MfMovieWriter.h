#pragma once
// Writes short generated movies in containers FFmpeg writes: frame i a solid colour that codes
// i (see MrMovieFrameColour) with the first pixel white, and a soundtrack of one sine tone.

#include "base/MfTypes.h"

#include <string>

struct McMovieDescription {
    // "nut" (raw 32-bit pictures, exact colours, 16-bit PCM), "mkv" and "avi" (MPEG-4 part 2
    // pictures, 16-bit PCM), "mp4" (MPEG-4 part 2, AAC), "ogv" (Theora, Vorbis) or "webm" (VP8,
    // Vorbis).
    std::string mContainer = "nut";
    // The pictures' codec by its FFmpeg name ("h264", say); empty: the container's own above.
    std::string mVideoCodec;
    // The sound's encoder by its FFmpeg name ("libopus", say); empty: the container's own above.
    std::string mAudioCodec;
    MtULong mWidth = 64;
    MtULong mHeight = 48;
    MtULong mFrames = 8;
    MtULong mFramesPerSecond = 25;
    // The rate is mFramesPerSecond pictures in this many seconds: 30000 in 1001 make 29.97.
    MtULong mRateSeconds = 1;
    // An mp4's index (its moov box) before its data, as files made for the web have it.
    bool mIndexFirst = false;
    // A tone of this frequency and amplitude (0 to 1), mono; none at 0 Hz.
    double mToneHz = 440.0;
    double mToneLevel = 0.5;
    MtULong mSampleRate = 22050;
};

// Bytes B, G, R of frame i's colour.
void MrMovieFrameColour(MtULong frame, MtUInt8& blue, MtUInt8& green, MtUInt8& red);
// False when the file cannot be written or the linked FFmpeg has no encoder for its codecs.
bool MrWriteMovie(const std::string& path, const McMovieDescription& movie);
// Puts seconds in place of the length the header of the Matroska movie at path states, as re-cut
// files and some writers leave a stale one; false when the file cannot be written or states none.
bool MrStateMovieLength(const std::string& path, double seconds);
