#pragma once
// A movie's soundtrack heard whole, from its first sample to its last, through a stream of the
// sound backend: its first audio track (the one beside its pictures) is decoded on a thread of its
// own from a demux of its own, converted to 16 bits in at most two channels, and queued in pieces
// of about a quarter of a second while the stream holds less than kAheadSeconds not yet heard. So
// a soundtrack of any length holds only those seconds, the stream's play position is the movie's
// clock, and closing it stops the decoding at its next packet. Its decoding is not judged: its
// reports of damage are not counted.

#include "base/MfTypes.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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
    // How far the stream has played, in seconds from the first sample.
    double Seconds();
    // Whether it has played to its end: decoded to its last sample (or as far as it decodes) and
    // all of it heard.
    bool Ended();

    MtULong Channels() const { return mChannels; }
    MtULong Rate() const { return mRate; }
    // Frames queued on the stream so far.
    MtUInt64 Queued() const { return mQueued; }

    static constexpr double kAheadSeconds = 1.0;
    static constexpr double kPieceSeconds = 0.25;

private:
    McMovieSoundtrack(AVFormatContext* format, AVCodecContext* decoder, int track,
                      std::unique_ptr<McSoundConverter> converter, std::unique_ptr<McSoundStream> stream);
    void Decode();
    // Queues the samples once the stream has room for them; false when asked to stop first.
    bool Feed(const MtInt16* samples, std::size_t frames);

    AVFormatContext* mFormat;
    AVCodecContext* mDecoder;
    int mTrack;
    std::unique_ptr<McSoundConverter> mConverter;
    std::unique_ptr<McSoundStream> mStream;
    MtULong mChannels;
    MtULong mRate;
    std::atomic<MtUInt64> mQueued{0};
    std::atomic<bool> mDecoded{false};
    std::atomic<bool> mStop{false};
    std::mutex mLock;
    std::condition_variable mWake;
    std::thread mThread;
};
