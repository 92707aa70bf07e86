#pragma once
// A PCM stream over OpenAL's own streaming: each piece queued goes into an AL buffer on the
// stream's own source, and the buffers it has played are taken back for the pieces after. The
// source plays on from one buffer into the next without a seam; run dry, it stops and starts
// again with the next piece, never with one it has played. A device that goes stops the source,
// which then counts all it was given as played: the stream stands where it was last read on the
// device, and takes no more.

#include "platform/audio/MfSoundStream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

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
    // Bounded by the device's clock (ALC_SOFT_device_clock); unbounded on a device without one.
    MtUInt64 PlayedAtMost() override;
    void Stop() override;
    bool Lost() override;

private:
    McOpenALSoundStream(std::shared_ptr<McOpenALContext> context, ALuint source, MtULong channels,
                        MtULong rate);
    // Under the lock: takes back the count oldest buffers queued, counting their frames as played.
    void TakeBack(std::size_t count);
    // Under the lock: takes back the buffers the source has played.
    void TakeBackPlayed();
    // Under the lock: whether it was stopped or its device is gone, looked at now.
    bool PlaysNoMore();
    // The nanoseconds the device has played out; -1 on a device without a clock.
    ALCint64SOFT DeviceClock() const;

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
    // OpenAL Soft's query of the device's clock, where it has one; the clock when the stream
    // first played (-1: not yet, or no clock), and the frames the device mixes at a time.
    LPALCGETINTEGER64VSOFT mGetInteger64 = nullptr;
    ALCint64SOFT mPlayedFrom = -1;
    MtUInt64 mMixFrames = 0;
    bool mStopped = false;
    bool mLost = false;
};
