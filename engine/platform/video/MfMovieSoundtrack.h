#pragma once
// A movie's soundtrack heard whole, from its first sample to its last, through a stream of the
// sound backend: its first audio track (the one beside its pictures) is decoded on a thread of its
// own from a demux of its own, converted to 16 bits in at most two channels at the rate the backend
// asks for, and queued in pieces of about a quarter of a second while the stream holds less than
// kAheadSeconds not yet heard. So a soundtrack of any length holds only those seconds, the
// stream's play position is the movie's clock, and closing it stops the decoding at its next
// packet. The stream starts with the first picture: sound stamped later comes after as much
// silence, and what is stamped before it is left out. An output that refuses a piece ends the
// sound there. Its decoding is not judged: its reports of damage are not counted.

#include "base/MfTypes.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class McSoundBackend;
class McSoundStream;
class McSoundConverter;
struct AVCodecContext;
struct AVFormatContext;

class McMovieSoundtrack {
public:
    // The soundtrack of the movie at path on a new stream of the backend, paused, its decoding
    // begun; null when the movie has no audio track that decodes or the backend refuses it.
    static std::unique_ptr<McMovieSoundtrack> Open(const char* path, McSoundBackend& backend);
    McMovieSoundtrack(const McMovieSoundtrack&) = delete;
    McMovieSoundtrack& operator=(const McMovieSoundtrack&) = delete;
    // Stops the decoding and the stream; waits for no more than the packet being decoded.
    ~McMovieSoundtrack();

    void Play();
    // Stops the decoding, at its next packet, and the stream: nothing more is heard.
    void Stop();
    // How far the stream has played, in frames and in seconds from the first sample.
    MtUInt64 Heard();
    double Seconds();
    // The most the stream can have played by now (McSoundStream::PlayedAtMost).
    MtUInt64 HeardAtMost();
    // Whether it has played to its end: decoded to its last sample (or as far as it decodes) and
    // all of it heard.
    bool Ended();
    // Whether the stream's output was lost (its sound device gone): Heard stands where it was.
    bool Lost();

    MtULong Channels() const { return mChannels; }
    MtULong Rate() const { return mRate; }
    // Frames the stream has taken so far, and whether that is all it will take.
    MtUInt64 Queued() const { return mQueued; }
    bool Decoded() const { return mDecoded; }

    static constexpr double kAheadSeconds = 1.0;
    static constexpr double kPieceSeconds = 0.25;

private:
    McMovieSoundtrack(AVFormatContext* format, AVCodecContext* decoder, int track,
                      std::unique_ptr<McSoundConverter> converter, std::unique_ptr<McSoundStream> stream,
                      MtULong rate, double picturesFrom);
    void Decode();
    // Queues the samples once the stream has room for them; false when asked to stop first or
    // when the stream refuses them.
    bool Feed(const MtInt16* samples, std::size_t frames);
    bool FeedSilence(MtUInt64 frames, std::size_t piece);
    // Once the first samples' stamp is known: the silence before them fed, or what comes before
    // the first picture set to be dropped; false as Feed.
    bool Place(std::vector<MtInt16>& pcm, std::size_t piece);
    // Takes what is still to be dropped from the front of pcm.
    void Drop(std::vector<MtInt16>& pcm);

    AVFormatContext* mFormat;
    AVCodecContext* mDecoder;
    int mTrack;
    std::unique_ptr<McSoundConverter> mConverter;
    std::unique_ptr<McSoundStream> mStream;
    MtULong mChannels;
    MtULong mRate;
    // Where the first picture is stamped, in seconds; NaN where it is not known.
    double mPicturesFrom;
    // Of the decoding thread's.
    bool mPlaced = false;
    MtUInt64 mDropping = 0;
    std::atomic<MtUInt64> mQueued{0};
    std::atomic<bool> mDecoded{false};
    std::atomic<bool> mStop{false};
    std::mutex mLock;
    std::condition_variable mWake;
    std::thread mThread;
};
