#pragma once
// One movie file through libavformat and libavcodec: its pictures counted up front, by decoding
// them as the play does, and decoded one after another, its first audio track decoded whole into
// 16-bit PCM for the sound backend. Only local files, and only the allow-listed containers and
// codecs, are read.

#include "base/MfTypes.h"

#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class McMovieDecoder {
public:
    McMovieDecoder() = default;
    McMovieDecoder(const McMovieDecoder&) = delete;
    McMovieDecoder& operator=(const McMovieDecoder&) = delete;
    ~McMovieDecoder();

    // False, with the reason in error, when the file is no movie this decoder plays.
    bool Open(const char* path, std::string& error);
    // The next picture; false, with error saying so, once the pictures have ended. A picture the
    // decoder refuses is passed over, as it was when they were counted.
    bool DecodeNext(std::string& error);
    // The last picture as B, G, R, X bytes at (x, y) of the buffer, clipped to it.
    void CopyTo(MtUInt8* destination, MtULong pitch, MtULong height, MtULong x, MtULong y);

    MtULong mWidth = 0;
    MtULong mHeight = 0;
    MtULong mFrames = 0;
    // The soundtrack: interleaved 16-bit samples; no channels when the movie has none.
    std::vector<MtInt16> mPcm;
    MtULong mChannels = 0;
    MtULong mRate = 0;
    // Why the movie's pictures end before the movie does (its data damaged or cut off past them,
    // short of the length its container states or of its file); empty when they do not. Found when it is
    // opened; what there is of it still plays.
    std::string mEndsEarly;
    // Where the data of a movie that is whole ends short of the length its container states (a
    // stale header); empty when it does not.
    std::string mLengthOff;
    // How many pictures a movie that plays to its end misses, its data damaged between them;
    // empty when none.
    std::string mDamage;

    static constexpr int kMaxSide = 4096;
    // More soundtrack than this is cut off.
    static constexpr double kMaxSoundSeconds = 600.0;

private:
    // Counts the pictures and decodes the soundtrack; false when the file is damaged before its
    // first picture.
    bool Scan(const char* path, std::string& error);

    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mVideo = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScaler = nullptr;
    int mStream = -1;
    bool mDecoded = false;
    bool mFlushed = false;
};
