#include "platform/audio/MfOpenALSoundStream.h"

#include "platform/audio/MfOpenALContext.h"

#include <algorithm>

std::unique_ptr<McSoundStream> McOpenALSoundStream::Open(std::shared_ptr<McOpenALContext> context,
                                                         MtULong channels, MtULong rate)
{
    if ((channels != 1 && channels != 2) || rate == 0)
        return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    return std::unique_ptr<McSoundStream>(
        new McOpenALSoundStream(std::move(context), source, channels, rate));
}

McOpenALSoundStream::McOpenALSoundStream(std::shared_ptr<McOpenALContext> context, ALuint source,
                                         MtULong channels, MtULong rate)
    : mContext(std::move(context)), mSource(source),
      mFormat(channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16), mChannels(channels), mRate(rate)
{
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (alcIsExtensionPresent(mContext->mDevice, "ALC_SOFT_device_clock"))
        mGetInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
            alcGetProcAddress(mContext->mDevice, "alcGetInteger64vSOFT"));
    // The device's clock moves on once a mix is done, the sources' positions while it is done.
    ALCint refresh = 0;
    alcGetIntegerv(mContext->mDevice, ALC_REFRESH, 1, &refresh);
    mMixFrames = refresh > 0 ? (mRate + MtULong(refresh) - 1) / MtULong(refresh) : mRate;
}

McOpenALSoundStream::~McOpenALSoundStream()
{
    alSourceStop(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    alDeleteSources(1, &mSource);
    alDeleteBuffers(ALsizei(mAll.size()), mAll.data());
}

void McOpenALSoundStream::TakeBack(std::size_t count)
{
    for (; count > 0 && !mQueued.empty(); --count) {
        ALuint done = 0;
        alSourceUnqueueBuffers(mSource, 1, &done);
        mFree.push_back(done);
        mPlayedFrames += mQueued.front();
        mQueued.pop_front();
    }
}

void McOpenALSoundStream::TakeBackPlayed()
{
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    TakeBack(processed > 0 ? std::size_t(processed) : 0);
}

bool McOpenALSoundStream::Queue(const MtInt16* samples, std::size_t frames)
{
    if (frames == 0)
        return true;
    std::lock_guard lock(mLock);
    if (PlaysNoMore())
        return false;
    TakeBackPlayed();
    if (mFree.empty()) {
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return false;
        mAll.push_back(buffer);
        mFree.push_back(buffer);
    }
    const ALuint buffer = mFree.back();
    mFree.pop_back();
    alBufferData(buffer, mFormat, samples, ALsizei(frames * mChannels * sizeof(MtInt16)), ALsizei(mRate));
    alSourceQueueBuffers(mSource, 1, &buffer);
    mQueued.push_back(frames);
    // A source that ran dry has stopped, maybe only since the played buffers were taken back
    // above: it has played every buffer before this piece, and played again it would start from
    // the first of them, so they are taken back first. Stopped, it reports all its buffers
    // played, this piece's too, so the count is the stream's own.
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (mPlaying && state != AL_PLAYING) {
        if (state == AL_STOPPED)
            TakeBack(mQueued.size() - 1);
        alSourcePlay(mSource);
    }
    return true;
}

void McOpenALSoundStream::Play()
{
    std::lock_guard lock(mLock);
    if (PlaysNoMore())
        return;
    if (!mPlaying)
        mPlayedFrom = DeviceClock();
    mPlaying = true;
    // A stopped source would start its queue again from the first buffer played, and a playing
    // one would start again from the first it holds.
    TakeBackPlayed();
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (!mQueued.empty() && state != AL_PLAYING)
        alSourcePlay(mSource);
}

MtUInt64 McOpenALSoundStream::Played()
{
    std::lock_guard lock(mLock);
    TakeBackPlayed();
    ALint offset = 0;
    if (!mQueued.empty())
        alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
    // A device that goes says so before it stops the source: a reading that saw the stop is not
    // counted, as the device is found gone after it.
    if (PlaysNoMore())
        return mHeardFrames;
    mHeardFrames = std::max(mHeardFrames, mPlayedFrames + MtUInt64(offset > 0 ? offset : 0));
    return mHeardFrames;
}

MtUInt64 McOpenALSoundStream::PlayedAtMost()
{
    std::lock_guard lock(mLock);
    if (!mPlaying)
        return 0;
    const ALCint64SOFT now = DeviceClock();
    if (mPlayedFrom < 0 || now < mPlayedFrom)
        return UINT64_MAX;
    return MtUInt64(now - mPlayedFrom) * mRate / 1000000000 + mMixFrames;
}

void McOpenALSoundStream::Stop()
{
    std::lock_guard lock(mLock);
    mStopped = true;
    alSourceStop(mSource);
}

bool McOpenALSoundStream::Lost()
{
    std::lock_guard lock(mLock);
    PlaysNoMore();
    return mLost;
}

bool McOpenALSoundStream::PlaysNoMore()
{
    mLost = mLost || !mContext->Connected();
    return mStopped || mLost;
}

ALCint64SOFT McOpenALSoundStream::DeviceClock() const
{
    ALCint64SOFT clock = -1;
    if (mGetInteger64)
        mGetInteger64(mContext->mDevice, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock;
}
