#pragma once
// Writes short generated movies in containers FFmpeg writes: frame i a solid colour that codes
// i (see MrMovieFrameColour) with the first pixel white, and a soundtrack of one sine tone in each
// channel (see MrMovieToneSample).

#include "base/MfTypes.h"

#include <string>
#include <vector>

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
    // Pictures a second: mFramesPerSecond / mRateBase (30000 / 1001, say).
    MtULong mFramesPerSecond = 25;
    MtULong mRateBase = 1;
    // An mp4's index (its moov box) before its data, as files made for the web have it.
    bool mIndexFirst = false;
    // Where given, picture i is stamped at mPictureTimes[i] seconds (a rate that varies), to the
    // millisecond, and the movie lasts to the last time and a step of the rate above after it.
    std::vector<double> mPictureTimes;
    // A tone of this frequency and amplitude (0 to 1); none at 0 Hz. Past the first channel, each
    // channel's is 1.5 times the frequency.
    double mToneHz = 440.0;
    double mToneLevel = 0.5;
    MtULong mSampleRate = 22050;
    MtULong mChannels = 1;
    // The tone's length; below 0, as long as the pictures last.
    double mSoundSeconds = -1.0;
    // Where the tone's first sample is stamped, in seconds after the first picture; below 0, the
    // pictures are stamped that long after the tone's first sample.
    double mSoundFrom = 0.0;
};

// The movie's length in seconds by its pictures.
double MrMoviePictureSeconds(const McMovieDescription& movie);
// Sample s of the channel of the movie's tone, from -1 to 1, before it is encoded.
double MrMovieToneSample(const McMovieDescription& movie, MtULong channel, std::size_t s);
// The tone's length in samples of each channel.
std::size_t MrMovieToneSamples(const McMovieDescription& movie);

// Bytes B, G, R of frame i's colour.
void MrMovieFrameColour(MtULong frame, MtUInt8& blue, MtUInt8& green, MtUInt8& red);
// False when the file cannot be written or the linked FFmpeg has no encoder for its codecs.
bool MrWriteMovie(const std::string& path, const McMovieDescription& movie);
// Puts seconds in place of the length the header of the Matroska movie at path states, as re-cut
// files and some writers leave a stale one; false when the file cannot be written or states none.
bool MrStateMovieLength(const std::string& path, double seconds);
