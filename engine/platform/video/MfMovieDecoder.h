#pragma once
// One movie file through libavformat and libavcodec: its pictures counted up front from its
// container's packets (demuxed, not decoded, so that the first picture comes at once), decoded
// one after another, and judged as they end; its first audio track decoded into 16-bit PCM for
// the sound backend, its first seconds as it opens and the whole on a thread of its own. Only
// local files, and only the allow-listed containers and codecs, are read.

#include "base/MfTypes.h"

#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class McSoundtrackThread;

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
    // The whole soundtrack, once where mPcm holds only its first seconds: true once it has been
    // decoded (or, with wait, after waiting for it), the samples moved into pcm.
    bool TakeWholeSoundtrack(std::vector<MtInt16>& pcm, bool wait);

    MtULong mWidth = 0;
    MtULong mHeight = 0;
    // The picture packets its container holds, less those it marks to be dropped.
    MtULong mFrames = 0;
    // The soundtrack's first seconds (the whole of a short one): interleaved 16-bit samples; no
    // channels when the movie has none.
    std::vector<MtInt16> mPcm;
    MtULong mChannels = 0;
    MtULong mRate = 0;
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
    // More soundtrack than this is cut off.
    static constexpr double kMaxSoundSeconds = 600.0;
    // The soundtrack decoded as the movie opens; the rest follows on a thread.
    static constexpr double kSoundHeadSeconds = 8.0;

    // What the count of its packets found, and what its play has shown, for the judgement.
    struct MtFindings;

private:
    // Counts the picture packets and decodes the soundtrack's first seconds; false when the file
    // is damaged before its first picture.
    bool Count(const char* path, std::string& error);
    void Judge();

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
    std::unique_ptr<McSoundtrackThread> mSoundtrack;
};
