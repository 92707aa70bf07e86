#pragma once
// A sound backend for tests: it plays as the silent backend does (buffers last as long as
// their data on timeGetTime) and writes every call, with its arguments, as one line into a
// log that tests compare with a table. Status bits can be forced and duplicates refused to
// reach the paths a device takes rarely. Its music graphs record their calls too and end, or
// refuse a file, when the test says so; its streams keep the samples they are given, in order,
// and play on the clock or, where the test asks, hear each piece as it comes (faster than the clock
// lets them have played), begin late, stop at a position, lose their output there, refuse pieces or
// hold their feeder.

#include "platform/audio/MfSilentSoundBackend.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// What the music graphs of a recording backend did and what they will answer.
struct McRecordedMusic {
    std::vector<std::string> mCalls;
    std::set<std::string> mUnreadable;
    bool mComplete = false;
    MtInt64 mPosition = 0;
};

// What the last stream of a recording backend was given, and how it plays. Streams are fed from
// threads of their own: read under the lock.
struct McRecordedStream {
    std::mutex mLock;
    // Every sample queued, in order: what the stream plays from its first frame to its last.
    std::vector<MtInt16> mHeard;
    std::size_t mPieces = 0;
    // Each piece is heard the moment it is queued, so that its feeder runs as fast as it can,
    // though the stream may have played no more than the clock has run since it began;
    // otherwise the stream plays on timeGetTime.
    bool mPlaysAsFed = false;
    // The stream begins to play this many milliseconds of timeGetTime after it is asked to, from
    // its first frame, as a device whose first mix comes late (a machine busy as the sound starts).
    DWORD mStartsAfter = 0;
    // The play position goes no further than this, as a device that stops taking samples.
    MtUInt64 mStandsAt = UINT64_MAX;
    // Once the play position reaches this the output is lost, as a sound device that goes: the
    // position stands there.
    MtUInt64 mLostAt = UINT64_MAX;
    // Pieces past this many are refused, as by an output out of buffers.
    std::size_t mTakesPieces = SIZE_MAX;
    // The feeder of a piece past this many waits in Queue until it is raised (mRaised told), as
    // a decoder held up; mHolding while it waits.
    std::size_t mHoldsAfterPieces = SIZE_MAX;
    bool mHolding = false;
    std::condition_variable mRaised;
    // Whether the stream was stopped: it takes no piece after.
    bool mStopped = false;
};

class McRecordingSoundBackend : public McSilentSoundBackend {
public:
    MtSoundBufferID CreateBuffer(const WAVEFORMATEX& format, MtULong bytes, DWORD flags) override;
    MtSoundBufferID DuplicateBuffer(MtSoundBufferID original) override;
    void ReleaseBuffer(MtSoundBufferID buffer) override;
    long WriteData(MtSoundBufferID buffer, const MtUInt8* data, MtULong bytes) override;
    long Restore(MtSoundBufferID buffer) override;
    long Play(MtSoundBufferID buffer, DWORD priority, DWORD flags) override;
    long Stop(MtSoundBufferID buffer) override;
    DWORD GetStatus(MtSoundBufferID buffer) override;
    long SetCurrentPosition(MtSoundBufferID buffer, DWORD byteOffset) override;
    long SetVolume(MtSoundBufferID buffer, long volume) override;
    long SetFrequency(MtSoundBufferID buffer, DWORD frequency) override;
    long SetPan(MtSoundBufferID buffer, long pan) override;
    std::unique_ptr<McMusicGraph> CreateMusicGraph() override;
    std::unique_ptr<McSoundStream> CreateStream(MtULong channels, MtULong rate) override;
    MtULong StreamRate(MtULong rate) override { return mOutputRate ? mOutputRate : rate; }

    // The calls since the last Take, and the log emptied.
    std::vector<std::string> Take();

    std::vector<std::string> mCalls;
    // Bits added to a buffer's status (DSBSTATUS_BUFFERLOST, DSBSTATUS_TERMINATED); a play
    // or stop clears them.
    std::map<MtSoundBufferID, DWORD> mForcedStatus;
    bool mRefuseDuplicates = false;
    // The data last written to each buffer.
    std::map<MtSoundBufferID, std::vector<MtUInt8>> mData;
    std::shared_ptr<McRecordedMusic> mMusic = std::make_shared<McRecordedMusic>();
    std::shared_ptr<McRecordedStream> mStream = std::make_shared<McRecordedStream>();
    // The rate its streams are asked to be made at (0: the sound's own), as an output mixing at it.
    MtULong mOutputRate = 0;

protected:
    void Apply3DParameters(MtSoundBufferID buffer, const DS3DBUFFER& parameters) override;
    void ApplyListener(const DS3DLISTENER& parameters) override;
    void BeginUpdates() override { mCalls.push_back("Commit"); }

private:
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
};
