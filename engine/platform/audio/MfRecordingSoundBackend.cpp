/*
 * Passes the sound calls on to the silent backend, which decides their results and timing, and
 * leaves a trace that a test can read afterwards. Buffer calls go as text lines into the backend's
 * own log. Music graphs and streams write into records they share with the backend, so what they
 * did stays readable after they are destroyed, and a test steers them by changing fields of the
 * same records. The stream record is guarded by its own mutex, as a feeder thread and the test
 * both touch it.
 */
#include "platform/audio/MfRecordingSoundBackend.h"

#include "platform/audio/MfSilentSoundStream.h"
#include "platform/clock/MfTimeGetTime.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

std::string Format(const char* format, va_list arguments)
{
    // A longer line is cut to 255 characters; vsnprintf still ends it with a null.
    char line[256];
    std::vsnprintf(line, sizeof line, format, arguments);
    return line;
}

class McRecordingMusicGraph : public McMusicGraph {
public:
    explicit McRecordingMusicGraph(std::shared_ptr<McRecordedMusic> music) : mMusic(std::move(music))
    {
        mMusic->mCalls.push_back("Build");
    }
    ~McRecordingMusicGraph() override { mMusic->mCalls.push_back("Release"); }

    // A refused file is logged as well and also clears mComplete, so a test that wants the music
    // to end must set the flag after this call.
    bool AddSource(const char* path) override
    {
        const bool readable = !mMusic->mUnreadable.contains(path);
        mMusic->mCalls.push_back(std::string("AddSource ") + path + (readable ? "" : " refused"));
        mMusic->mComplete = false;
        return readable;
    }
    void RemoveSource() override { mMusic->mCalls.push_back("RemoveSource"); }
    void Run() override { mMusic->mCalls.push_back("Run"); }
    void Pause() override { mMusic->mCalls.push_back("Pause"); }
    void Stop() override { mMusic->mCalls.push_back("Stop"); }
    // Run does not move the position: it stays at the last start set here until the test or
    // another call changes it.
    void SetPositions(MtInt64 start) override
    {
        mMusic->mCalls.push_back("SetPositions " + std::to_string(start));
        mMusic->mPosition = start;
    }
    MtInt64 GetCurrentPosition() override { return mMusic->mPosition; }
    bool IsComplete() override { return mMusic->mComplete; }
    void PutVolume(long volume) override { mMusic->mCalls.push_back("PutVolume " + std::to_string(volume)); }
    void PutBalance(long balance) override
    {
        mMusic->mCalls.push_back("PutBalance " + std::to_string(balance));
    }

private:
    std::shared_ptr<McRecordedMusic> mMusic;
};

class McRecordingSoundStream : public McSilentSoundStream {
public:
    McRecordingSoundStream(std::shared_ptr<McRecordedStream> record, MtULong channels, MtULong rate)
        : McSilentSoundStream(rate), mRecord(std::move(record)), mChannels(channels)
    {
    }
    bool Queue(const MtInt16* samples, std::size_t frames) override
    {
        {
            std::unique_lock lock(mRecord->mLock);
            // With mHoldsAfterPieces at 2, two pieces pass and the third call waits until the
            // limit is 3 or more. mHolding is set before the wait gives up the lock, so a test can
            // see that the feeder is held.
            mRecord->mHolding = mRecord->mPieces >= mRecord->mHoldsAfterPieces;
            mRecord->mRaised.wait(lock, [this] { return mRecord->mPieces < mRecord->mHoldsAfterPieces; });
            mRecord->mHolding = false;
            // Looked at after the wait, so a piece held while the stream was stopped is refused
            // once it is let go. With mTakesPieces at 3 the fourth piece is refused, and a refused
            // piece leaves no samples in mHeard.
            if (mRecord->mStopped || mRecord->mPieces >= mRecord->mTakesPieces)
                return false;
            // A frame holds one sample per channel: 100 stereo frames add 200 samples.
            mRecord->mHeard.insert(mRecord->mHeard.end(), samples, samples + frames * mChannels);
            ++mRecord->mPieces;
            BeginWhenDue();
        }
        return McSilentSoundStream::Queue(samples, frames);
    }
    void Play() override
    {
        std::lock_guard lock(mRecord->mLock);
        mPlayAsked = true;
        // Asking again before the start is due begins the delay anew. With mStartsAfter at 0 the
        // difference already suffices, and the stream begins within this call.
        mAskedAt = timeGetTime();
        BeginWhenDue();
    }
    MtUInt64 Played() override
    {
        std::lock_guard lock(mRecord->mLock);
        // No timer starts a late stream: the start is noticed when Queue, Play or Played is
        // called.
        BeginWhenDue();
        const MtUInt64 played =
            mRecord->mPlaysAsFed ? mRecord->mHeard.size() / mChannels : McSilentSoundStream::Played();
        // The lowest limit wins: 5000 frames played with mStandsAt at 4000 give 4000. If mStandsAt
        // is below mLostAt, the position cannot reach the loss and Lost stays false.
        return std::min({played, mRecord->mStandsAt, mRecord->mLostAt});
    }
    void Stop() override
    {
        {
            std::lock_guard lock(mRecord->mLock);
            mRecord->mStopped = true;
        }
        McSilentSoundStream::Stop();
    }
    bool Lost() override
    {
        // Played takes the record's lock itself and the mutex is not recursive, so it has to
        // return before the lock is taken here; the other order would deadlock.
        const MtUInt64 played = Played();
        std::lock_guard lock(mRecord->mLock);
        return played >= mRecord->mLostAt;
    }

private:
    // Under the record's lock: plays once its late start is due.
    void BeginWhenDue()
    {
        // The unsigned difference stays right when timeGetTime wraps: asked at 0xFFFFFFF0 and read
        // at 0x10, it gives 32 ms. Clearing mPlayAsked makes each request start the base stream
        // once.
        if (mPlayAsked && DWORD(timeGetTime() - mAskedAt) >= mRecord->mStartsAfter) {
            mPlayAsked = false;
            McSilentSoundStream::Play();
        }
    }

    std::shared_ptr<McRecordedStream> mRecord;
    MtULong mChannels;
    bool mPlayAsked = false;
    DWORD mAskedAt = 0;
};

} // namespace

void McRecordingSoundBackend::Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    mCalls.push_back(Format(format, arguments));
    va_end(arguments);
}

std::vector<std::string> McRecordingSoundBackend::Take()
{
    std::vector<std::string> calls;
    // The swap hands over the lines without copying them and leaves the log empty for the next
    // step of a test.
    calls.swap(mCalls);
    return calls;
}

MtSoundBufferID McRecordingSoundBackend::CreateBuffer(const WAVEFORMATEX& format, MtULong bytes, DWORD flags)
{
    // The base is called before logging here, as the line carries its outcome; an id of 0 means
    // refused.
    const MtSoundBufferID id = McSilentSoundBackend::CreateBuffer(format, bytes, flags);
    Log("CreateBuffer %u 0x%X -> %s", unsigned(bytes), unsigned(flags), id ? "ok" : "refused");
    return id;
}

MtSoundBufferID McRecordingSoundBackend::DuplicateBuffer(MtSoundBufferID original)
{
    // When duplicates are refused the base is not asked at all, so no duplicate is made there.
    const MtSoundBufferID id = mRefuseDuplicates ? 0 : McSilentSoundBackend::DuplicateBuffer(original);
    Log("DuplicateBuffer -> %s", id ? "ok" : "refused");
    return id;
}

void McRecordingSoundBackend::ReleaseBuffer(MtSoundBufferID buffer)
{
    Log("ReleaseBuffer");
    mForcedStatus.erase(buffer);
    mData.erase(buffer);
    McSilentSoundBackend::ReleaseBuffer(buffer);
}

long McRecordingSoundBackend::WriteData(MtSoundBufferID buffer, const MtUInt8* data, MtULong bytes)
{
    Log("WriteData %u", unsigned(bytes));
    // Replaces the whole earlier copy, whatever the base then answers.
    mData[buffer].assign(data, data + bytes);
    return McSilentSoundBackend::WriteData(buffer, data, bytes);
}

long McRecordingSoundBackend::Restore(MtSoundBufferID buffer)
{
    Log("Restore");
    // Clears just the lost bit: a forced DSBSTATUS_TERMINATED stays until a play or stop. A buffer
    // without forced bits gets an entry of 0, which changes nothing in GetStatus.
    mForcedStatus[buffer] &= ~DSBSTATUS_BUFFERLOST;
    return McSilentSoundBackend::Restore(buffer);
}

long McRecordingSoundBackend::Play(MtSoundBufferID buffer, DWORD priority, DWORD flags)
{
    Log("Play %u 0x%X", unsigned(priority), unsigned(flags));
    mForcedStatus.erase(buffer);
    return McSilentSoundBackend::Play(buffer, priority, flags);
}

long McRecordingSoundBackend::Stop(MtSoundBufferID buffer)
{
    Log("Stop");
    mForcedStatus.erase(buffer);
    return McSilentSoundBackend::Stop(buffer);
}

// Not logged, so polling a buffer adds no lines to the table a test compares. Forced bits are ORed
// in: they can add to the silent backend's status but not hide any of it.
DWORD McRecordingSoundBackend::GetStatus(MtSoundBufferID buffer)
{
    const auto forced = mForcedStatus.find(buffer);
    return McSilentSoundBackend::GetStatus(buffer) | (forced == mForcedStatus.end() ? 0 : forced->second);
}

long McRecordingSoundBackend::SetCurrentPosition(MtSoundBufferID buffer, DWORD byteOffset)
{
    Log("SetCurrentPosition %u", unsigned(byteOffset));
    return McSilentSoundBackend::SetCurrentPosition(buffer, byteOffset);
}

long McRecordingSoundBackend::SetVolume(MtSoundBufferID buffer, long volume)
{
    Log("SetVolume %ld", volume);
    return McSilentSoundBackend::SetVolume(buffer, volume);
}

long McRecordingSoundBackend::SetFrequency(MtSoundBufferID buffer, DWORD frequency)
{
    Log("SetFrequency %u", unsigned(frequency));
    return McSilentSoundBackend::SetFrequency(buffer, frequency);
}

long McRecordingSoundBackend::SetPan(MtSoundBufferID buffer, long pan)
{
    Log("SetPan %ld", pan);
    return McSilentSoundBackend::SetPan(buffer, pan);
}

void McRecordingSoundBackend::Apply3DParameters(MtSoundBufferID, const DS3DBUFFER& p)
{
    // The line does not name the buffer, so a test tells buffers apart by the order of calls. %g
    // drops trailing zeros: 1.0 is written as 1 and 0.5 as 0.5.
    Log("3D pos (%g %g %g) vel (%g %g %g) cone %u %u (%g %g %g) %ld dist %g %g", p.vPosition.x, p.vPosition.y,
        p.vPosition.z, p.vVelocity.x, p.vVelocity.y, p.vVelocity.z, unsigned(p.dwInsideConeAngle),
        unsigned(p.dwOutsideConeAngle), p.vConeOrientation.x, p.vConeOrientation.y, p.vConeOrientation.z,
        p.lConeOutsideVolume, p.flMinDistance, p.flMaxDistance);
}

void McRecordingSoundBackend::ApplyListener(const DS3DLISTENER& p)
{
    Log("Listener pos (%g %g %g) vel (%g %g %g) front (%g %g %g) top (%g %g %g) factors %g %g %g",
        p.vPosition.x, p.vPosition.y, p.vPosition.z, p.vVelocity.x, p.vVelocity.y, p.vVelocity.z,
        p.vOrientFront.x, p.vOrientFront.y, p.vOrientFront.z, p.vOrientTop.x, p.vOrientTop.y, p.vOrientTop.z,
        p.flDistanceFactor, p.flRolloffFactor, p.flDopplerFactor);
}

std::unique_ptr<McMusicGraph> McRecordingSoundBackend::CreateMusicGraph()
{
    // Every graph shares the one record, so a second graph's calls follow the first's in the same
    // list.
    return std::make_unique<McRecordingMusicGraph>(mMusic);
}

std::unique_ptr<McSoundStream> McRecordingSoundBackend::CreateStream(MtULong channels, MtULong rate)
{
    // The silent stream made here only shows whether the base accepts the channels and rate; it is
    // dropped, and a recording stream is returned in its place.
    std::unique_ptr<McSoundStream> made = McSilentSoundBackend::CreateStream(channels, rate);
    Log("CreateStream %u %u -> %s", unsigned(channels), unsigned(rate), made ? "ok" : "refused");
    if (!made)
        return nullptr;
    {
        // Clears what the previous stream left but keeps the limits and delays, so a test can set
        // those before the stream is made.
        std::lock_guard lock(mStream->mLock);
        mStream->mHeard.clear();
        mStream->mPieces = 0;
        mStream->mStopped = false;
    }
    return std::make_unique<McRecordingSoundStream>(mStream, channels, rate);
}
