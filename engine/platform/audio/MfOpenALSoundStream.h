#pragma once
// A PCM stream over OpenAL's own streaming: each piece queued goes into an AL buffer on the
// stream's own source, and the buffers it has played are taken back for the pieces after. The
// source plays on from one buffer into the next without a seam; run dry, it stops and starts
// again with the next piece, never with one it has played.

#include "platform/audio/MfSoundStream.h"

#include <AL/al.h>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

struct McOpenALContext;

class McOpenALSoundStream : public McSoundStream {
public:
    // Null when the context grants no source.
    static std::unique_ptr<McSoundStream> Open(std::shared_ptr<McOpenALContext> context, MtULong channels,
                                               MtULong rate);
    McOpenALSoundStream(const McOpenALSoundStream&) = delete;
    McOpenALSoundStream& operator=(const McOpenALSoundStream&) = delete;
    ~McOpenALSoundStream() override;

    bool Queue(const MtInt16* samples, std::size_t frames) override;
    void Play() override;
    MtUInt64 Played() override;

private:
    McOpenALSoundStream(std::shared_ptr<McOpenALContext> context, ALuint source, MtULong channels,
                        MtULong rate);
    // Under the lock: takes back the count oldest buffers queued, counting their frames as played.
    void TakeBack(std::size_t count);
    // Under the lock: takes back the buffers the source has played.
    void TakeBackPlayed();

    std::shared_ptr<McOpenALContext> mContext;
    ALuint mSource;
    ALenum mFormat;
    MtULong mChannels;
    MtULong mRate;
    std::mutex mLock;
    // Every buffer the stream made, and those free for the next piece.
    std::vector<ALuint> mAll;
    std::vector<ALuint> mFree;
    // The frame counts of the queued buffers, oldest first, and the frames of those played.
    std::deque<std::size_t> mQueued;
    MtUInt64 mPlayedFrames = 0;
    // The most Played() has said: the position never goes back.
    MtUInt64 mHeardFrames = 0;
    bool mPlaying = false;
};
