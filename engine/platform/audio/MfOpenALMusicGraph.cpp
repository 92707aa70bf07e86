#include "platform/audio/MfOpenALMusicGraph.h"

#include "platform/audio/MfDirectSoundTypes.h"
#include "platform/audio/MfOpenALContext.h"

#include <algorithm>
#include <chrono>
#include <vector>

McOpenALMusicGraph::McOpenALMusicGraph(std::shared_ptr<McOpenALContext> context)
    : mContext(std::move(context))
{
    alGenSources(1, &mSource);
    alGenBuffers(kQueueLength, mBuffers);
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
    mFree.assign(std::begin(mBuffers), std::end(mBuffers));
    mThread = std::thread([this] { Feed(); });
}

McOpenALMusicGraph::~McOpenALMusicGraph()
{
    {
        std::lock_guard lock(mLock);
        mQuit = true;
    }
    mWake.notify_all();
    mThread.join();
    ClearQueue();
    alDeleteSources(1, &mSource);
    alDeleteBuffers(kQueueLength, mBuffers);
}

void McOpenALMusicGraph::ClearQueue()
{
    alSourceStop(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    mFree.assign(std::begin(mBuffers), std::end(mBuffers));
    mQueued.clear();
}

bool McOpenALMusicGraph::AddSource(const char* path)
{
    std::lock_guard lock(mLock);
    ClearQueue();
    mRunning = false;
    mPlayedFrames = 0;
    mComplete = false;
    mDecoderEnded = false;
    return mDecoder.Open(path);
}

void McOpenALMusicGraph::RemoveSource()
{
    std::lock_guard lock(mLock);
    ClearQueue();
    mDecoder.Close();
    mRunning = false;
    mComplete = false;
}

void McOpenALMusicGraph::Run()
{
    {
        std::lock_guard lock(mLock);
        if (!mDecoder.IsOpen())
            return;
        mRunning = true;
        FillQueue();
    }
    mWake.notify_all();
}

void McOpenALMusicGraph::Pause()
{
    std::lock_guard lock(mLock);
    mRunning = false;
    alSourcePause(mSource);
}

void McOpenALMusicGraph::Stop()
{
    Pause();
}

void McOpenALMusicGraph::SetPositions(MtInt64 start)
{
    {
        std::lock_guard lock(mLock);
        if (!mDecoder.IsOpen())
            return;
        const bool wasRunning = mRunning;
        ClearQueue();
        MtInt64 frame = start > 0 ? start * mDecoder.Rate() / 10000000 : 0;
        if (frame >= mDecoder.LengthInFrames())
            frame = 0;
        mDecoder.Seek(frame);
        mPlayedFrames = frame;
        mDecoderEnded = false;
        mComplete = false;
        mRunning = wasRunning;
        if (mRunning)
            FillQueue();
    }
    mWake.notify_all();
}

MtInt64 McOpenALMusicGraph::GetCurrentPosition()
{
    std::lock_guard lock(mLock);
    if (!mDecoder.Rate())
        return 0;
    // The offset counts from the first buffer still queued, played or not, so it is read before
    // the played ones are taken back. A source that ran dry reads 0, and one that stops between
    // the two reads has played all it held: what was taken back then is the later position.
    ALint offset = 0;
    if (!mQueued.empty())
        alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
    const MtInt64 read = mPlayedFrames + std::max<ALint>(offset, 0);
    TakeBackPlayed();
    return std::max(read, mPlayedFrames) * 10000000 / mDecoder.Rate();
}

void McOpenALMusicGraph::PutVolume(long volume)
{
    std::lock_guard lock(mLock);
    alSourcef(mSource, AL_GAIN, MrGainOfVolume(volume));
}

void McOpenALMusicGraph::PutBalance(long balance)
{
    if (balance < DSBPAN_LEFT || balance > DSBPAN_RIGHT)
        return;
    // A balance to the right attenuates the left channel, and the other way round; it
    // reaches the buffers decoded from now on.
    std::lock_guard lock(mLock);
    mLeftGain = balance > 0 ? MrGainOfVolume(-balance) : 1.0f;
    mRightGain = balance < 0 ? MrGainOfVolume(balance) : 1.0f;
}

void McOpenALMusicGraph::TakeBack(std::size_t count)
{
    for (; count > 0 && !mQueued.empty(); --count) {
        ALuint done = 0;
        alSourceUnqueueBuffers(mSource, 1, &done);
        mFree.push_back(done);
        mPlayedFrames += MtInt64(mQueued.front());
        mQueued.pop_front();
    }
}

void McOpenALMusicGraph::TakeBackPlayed()
{
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    TakeBack(processed > 0 ? std::size_t(processed) : 0);
}

void McOpenALMusicGraph::FillQueue()
{
    // A device that goes stops the source, which then reports all it holds played: the music
    // would run through its track as fast as it decodes, heard by no one.
    if (!mContext->Connected())
        return;
    TakeBackPlayed();
    const std::size_t unplayed = mQueued.size();
    std::vector<MtInt16> frames(kFramesPerBuffer * 2);
    while (!mDecoderEnded && !mFree.empty()) {
        const std::size_t count = mDecoder.Read(frames.data(), kFramesPerBuffer);
        if (count == 0) {
            mDecoderEnded = true;
            break;
        }
        if (mLeftGain != 1.0f || mRightGain != 1.0f)
            for (std::size_t i = 0; i < count; ++i) {
                frames[2 * i] = MtInt16(float(frames[2 * i]) * mLeftGain);
                frames[2 * i + 1] = MtInt16(float(frames[2 * i + 1]) * mRightGain);
            }
        const ALuint buffer = mFree.front();
        mFree.pop_front();
        alBufferData(buffer, AL_FORMAT_STEREO16, frames.data(), ALsizei(count * 2 * sizeof(MtInt16)),
                     ALsizei(mDecoder.Rate()));
        alSourceQueueBuffers(mSource, 1, &buffer);
        mQueued.push_back(count);
    }
    // A source that ran dry has stopped, maybe only since the played buffers were taken back
    // above: it has played those left from before, and played again it would start from the
    // first of them, so they are taken back first. Stopped, it reports all its buffers played,
    // the new ones too, so the count is the graph's own.
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED)
        TakeBack(unplayed);
    if (mQueued.empty()) {
        mComplete = mDecoderEnded;
        return;
    }
    if (mRunning && state != AL_PLAYING)
        alSourcePlay(mSource);
}

void McOpenALMusicGraph::Feed()
{
    std::unique_lock lock(mLock);
    while (!mQuit) {
        if (mRunning && mDecoder.IsOpen())
            FillQueue();
        mWake.wait_for(lock, std::chrono::milliseconds(20));
    }
}
