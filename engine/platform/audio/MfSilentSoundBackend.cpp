/*
 * Plays sound as arithmetic on timeGetTime. A playing buffer keeps a start time and a start
 * offset, and Advance turns the time since then into a byte position, or ends a one-shot that ran
 * out. No timer or thread does this: the state is brought up to date when Play, Stop, GetStatus or
 * SetFrequency calls Advance. The music graph keeps a clock of its own in the same way.
 */
#include "platform/audio/MfSilentSoundBackend.h"

#include "platform/audio/MfMp3Decoder.h"
#include "platform/audio/MfSilentSoundStream.h"
#include "platform/clock/MfTimeGetTime.h"

#include <cmath>

namespace {

bool Playable(const WAVEFORMATEX& format, MtULong bytes, DWORD flags)
{
    // The block size must match the format, as 2 channels of 16 bits give 4 bytes. PositionAt
    // divides by it and Advance wraps loops by the byte count, so neither may be 0.
    return format.wFormatTag == WAVE_FORMAT_PCM &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           (format.nChannels == 1 || (format.nChannels == 2 && !(flags & DSBCAPS_CTRL3D))) &&
           format.nSamplesPerSec > 0 && format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
           bytes > 0;
}

// A music graph that keeps time without sound: the track lasts as long as its frames say.
class McSilentMusicGraph : public McMusicGraph {
public:
    bool AddSource(const char* path) override
    {
        // A failed open leaves the graph without a source, at position 0.
        RemoveSource();
        McMp3Decoder decoder;
        if (!decoder.Open(path))
            return false;
        mLength = decoder.LengthIn100ns();
        mOpen = true;
        return true;
    }
    void RemoveSource() override
    {
        mOpen = false;
        mRunning = false;
        mPosition = 0;
    }
    void Run() override
    {
        if (mOpen && !mRunning) {
            mRunning = true;
            mStartTime = timeGetTime();
        }
    }
    void Pause() override
    {
        // Read while the graph still counts as running: once mRunning is cleared,
        // GetCurrentPosition returns the old mPosition.
        mPosition = GetCurrentPosition();
        mRunning = false;
    }
    void Stop() override { Pause(); }
    void SetPositions(MtInt64 start) override
    {
        mPosition = start < mLength ? start : 0;
        mStartTime = timeGetTime();
    }
    MtInt64 GetCurrentPosition() override
    {
        if (!mRunning)
            return mPosition;
        // Milliseconds become units of 100 ns: 1,500 ms add 15,000,000. The DWORD difference stays
        // right when the clock wraps, and widening it before the product avoids an overflow after
        // about 429 seconds.
        const MtInt64 now = mPosition + MtInt64(DWORD(timeGetTime() - mStartTime)) * 10000;
        return now < mLength ? now : mLength;
    }
    // Without the mOpen test a graph that never had a source would be complete at once, its
    // position and length both being 0.
    bool IsComplete() override { return mOpen && GetCurrentPosition() >= mLength; }
    void PutVolume(long) override {}
    void PutBalance(long) override {}

private:
    bool mOpen = false;
    bool mRunning = false;
    MtInt64 mLength = 0;
    MtInt64 mPosition = 0;
    DWORD mStartTime = 0;
};

} // namespace

McSilentSoundBackend::Buffer* McSilentSoundBackend::Find(MtSoundBufferID buffer)
{
    const auto found = mBuffers.find(buffer);
    return found == mBuffers.end() ? nullptr : &found->second;
}

void McSilentSoundBackend::Advance(Buffer& buffer)
{
    if (!buffer.mPlaying)
        return;
    // At 22,050 Hz in 16-bit mono this is 44.1 bytes a millisecond, so 1,000 ms reach byte 44,100.
    // A looping buffer of 40,000 bytes is then at 4,100, and a one-shot of that size has ended.
    const double bytesPerMs = double(buffer.Rate()) * buffer.mFormat.nBlockAlign / 1000.0;
    const double played = double(DWORD(timeGetTime() - buffer.mStartTime)) * bytesPerMs + buffer.mStartOffset;
    if (played < buffer.mBytes) {
        buffer.mPosition = DWORD(played);
    } else if (buffer.mLooping) {
        buffer.mPosition = DWORD(std::fmod(played, double(buffer.mBytes)));
    } else {
        buffer.mPlaying = false;
        buffer.mPosition = 0;
    }
}

MtSoundBufferID McSilentSoundBackend::CreateBuffer(const WAVEFORMATEX& format, MtULong bytes, DWORD flags)
{
    if (!Playable(format, bytes, flags))
        return 0;
    const MtSoundBufferID id = NewBufferID();
    Buffer& buffer = mBuffers[id];
    buffer.mFormat = format;
    buffer.mBytes = bytes;
    buffer.mFlags = flags;
    if (flags & DSBCAPS_CTRL3D)
        Register3DBuffer(id, DS3DBUFFER{});
    return id;
}

MtSoundBufferID McSilentSoundBackend::DuplicateBuffer(MtSoundBufferID original)
{
    const Buffer* source = Find(original);
    if (!source)
        return 0;
    const MtSoundBufferID id = NewBufferID();
    Buffer copy = *source;
    copy.mPlaying = false;
    copy.mPosition = 0;
    mBuffers[id] = copy;
    // The copy takes the applied 3D parameters, not deferred ones. The pointer into the map
    // survives the insertion, since unordered_map does not move its elements.
    if (const DS3DBUFFER* parameters = Get3DParameters(original))
        Register3DBuffer(id, *parameters);
    return id;
}

void McSilentSoundBackend::ReleaseBuffer(MtSoundBufferID buffer)
{
    mBuffers.erase(buffer);
    Forget3DParameters(buffer);
}

long McSilentSoundBackend::WriteData(MtSoundBufferID buffer, const MtUInt8*, MtULong)
{
    return Find(buffer) ? 0 : DSERR_INVALIDPARAM;
}

long McSilentSoundBackend::Restore(MtSoundBufferID buffer)
{
    return Find(buffer) ? 0 : DSERR_INVALIDPARAM;
}

long McSilentSoundBackend::Play(MtSoundBufferID id, DWORD, DWORD flags)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return DSERR_INVALIDPARAM;
    // Ends a one-shot that has run out, so that it starts again from 0. A buffer still playing
    // keeps its clock and takes only the new loop flag.
    Advance(*buffer);
    buffer->mLooping = (flags & DSBPLAY_LOOPING) != 0;
    if (!buffer->mPlaying) {
        buffer->mPlaying = true;
        buffer->mStartTime = timeGetTime();
        buffer->mStartOffset = buffer->mPosition;
    }
    return 0;
}

long McSilentSoundBackend::Stop(MtSoundBufferID id)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return DSERR_INVALIDPARAM;
    Advance(*buffer);
    buffer->mPlaying = false;
    return 0;
}

DWORD McSilentSoundBackend::GetStatus(MtSoundBufferID id)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return 0;
    Advance(*buffer);
    if (!buffer->mPlaying)
        return 0;
    return DSBSTATUS_PLAYING | (buffer->mLooping ? DSBSTATUS_LOOPING : 0);
}

long McSilentSoundBackend::SetCurrentPosition(MtSoundBufferID id, DWORD byteOffset)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return DSERR_INVALIDPARAM;
    buffer->mPosition = buffer->PositionAt(byteOffset);
    buffer->mStartOffset = buffer->mPosition;
    // Without a new start time, the time already played would be added to the new offset.
    buffer->mStartTime = timeGetTime();
    return 0;
}

long McSilentSoundBackend::SetVolume(MtSoundBufferID id, long volume)
{
    Buffer* buffer = Find(id);
    if (!buffer || !buffer->TakesVolume(volume))
        return DSERR_INVALIDPARAM;
    buffer->mVolume = volume;
    return 0;
}

long McSilentSoundBackend::SetFrequency(MtSoundBufferID id, DWORD frequency)
{
    Buffer* buffer = Find(id);
    if (!buffer || !buffer->TakesFrequency(frequency))
        return DSERR_INVALIDPARAM;
    Advance(*buffer);
    // Begins a new stretch at the current position, or the time already played would be counted
    // again at the new rate.
    buffer->mStartOffset = buffer->mPosition;
    buffer->mStartTime = timeGetTime();
    buffer->mFrequency = frequency;
    return 0;
}

long McSilentSoundBackend::SetPan(MtSoundBufferID id, long pan)
{
    Buffer* buffer = Find(id);
    if (!buffer || !buffer->TakesPan(pan))
        return DSERR_INVALIDPARAM;
    buffer->mPan = pan;
    return 0;
}

long McSilentSoundBackend::GetPan(MtSoundBufferID id)
{
    const Buffer* buffer = Find(id);
    return buffer ? buffer->mPan : 0;
}

std::unique_ptr<McMusicGraph> McSilentSoundBackend::CreateMusicGraph()
{
    return std::make_unique<McSilentMusicGraph>();
}

std::unique_ptr<McSoundStream> McSilentSoundBackend::CreateStream(MtULong channels, MtULong rate)
{
    // The channel count is only checked: the stream counts frames, which depend on the rate alone.
    if ((channels != 1 && channels != 2) || rate == 0)
        return nullptr;
    return std::make_unique<McSilentSoundStream>(rate);
}
