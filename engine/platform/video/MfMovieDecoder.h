#pragma once
// One movie file through libavformat and libavcodec: its pictures counted up front from its
// container's packets (demuxed, not decoded, so that the first picture comes at once), decoded
// one after another, each with the time it is to be shown at, and judged as they end (its sound is
// MfMovieSoundtrack's). Only local files, and only the allow-listed containers and codecs, are
// read.

#include "base/MfTypes.h"

#include <cstdint>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class McMovieDecoder {
public:
    McMovieDecoder();
    McMovieDecoder(const McMovieDecoder&) = delete;
    McMovieDecoder& operator=(const McMovieDecoder&) = delete;
    ~McMovieDecoder();

    // False, with the reason in error, when the file is no movie this decoder plays.
    bool Open(const char* path, std::string& error);
    // The next picture. False once the pictures have ended, the movie then judged: error is
    // mEndsEarly. A picture the decoder refuses is passed over.
    bool DecodeNext(std::string& error);
    // Judges a movie whose counted pictures have all been shown, reading what is left of it.
    void Finish();
    // The last picture as B, G, R, X bytes at (x, y) of the buffer, clipped to it.
    void CopyTo(MtUInt8* destination, MtULong pitch, MtULong height, MtULong x, MtULong y);

    MtULong mWidth = 0;
    MtULong mHeight = 0;
    // The picture packets its container holds, less those it marks to be dropped.
    MtULong mFrames = 0;
    // When the last picture decoded is to be shown, in seconds from the first picture: by its time
    // stamp, or, where it has none, a step of the movie's rate after the picture before.
    double mPictureSeconds = 0.0;
    // Set once its pictures have ended (DecodeNext false, or Finish):
    // Why the movie's pictures end before the movie does (its data damaged or cut off where they
    // end, short of the length its container states or of its file); empty when they do not.
    std::string mEndsEarly;
    // Where the data of a movie that plays to its end ends short of the length its container
    // states (a stale header); empty when it does not.
    std::string mLengthOff;
    // How many pictures a movie that plays to its end misses, its data damaged between them;
    // empty when none.
    std::string mDamage;

    static constexpr int kMaxSide = 4096;

    // What the count of its packets found, and what its play has shown, for the judgement.
    struct MtFindings;

private:
    // Counts the picture packets; false when the file is damaged before its first picture.
    bool Count(const char* path, std::string& error);
    void Judge();
    // Sets mPictureSeconds from the picture just decoded.
    void TimePicture();

    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mVideo = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScaler = nullptr;
    int mStream = -1;
    bool mDecoded = false;
    bool mFlushed = false;
    bool mJudged = false;
    std::unique_ptr<MtFindings> mFound;
    // The first picture's time stamp, from which the pictures' times count.
    std::int64_t mFirstStamp = INT64_MIN;
};
