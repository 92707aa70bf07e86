#include "platform/audio/MfOpenALSoundStream.h"

#include "platform/audio/MfOpenALContext.h"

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
}

McOpenALSoundStream::~McOpenALSoundStream()
{
    alSourceStop(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    alDeleteSources(1, &mSource);
    alDeleteBuffers(ALsizei(mAll.size()), mAll.data());
}

void McOpenALSoundStream::TakeBackPlayed()
{
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !mQueued.empty(); --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(mSource, 1, &done);
        mFree.push_back(done);
        mPlayedFrames += mQueued.front();
        mQueued.pop_front();
    }
}

bool McOpenALSoundStream::Queue(const MtInt16* samples, std::size_t frames)
{
    if (frames == 0)
        return true;
    std::lock_guard lock(mLock);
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
    // A source that ran dry has stopped: it goes on with this piece.
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (mPlaying && state != AL_PLAYING)
        alSourcePlay(mSource);
    return true;
}

void McOpenALSoundStream::Play()
{
    std::lock_guard lock(mLock);
    mPlaying = true;
    // A stopped source would start its queue again from the first buffer played.
    TakeBackPlayed();
    if (!mQueued.empty())
        alSourcePlay(mSource);
}

MtUInt64 McOpenALSoundStream::Played()
{
    std::lock_guard lock(mLock);
    TakeBackPlayed();
    ALint offset = 0;
    if (!mQueued.empty())
        alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
    return mPlayedFrames + MtUInt64(offset > 0 ? offset : 0);
}
