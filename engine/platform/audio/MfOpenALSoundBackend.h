#pragma once
// The sound backend over OpenAL Soft. Buffers hold their data in shared AL buffers (a duplicate
// shares its original's); a buffer takes a source from a pool only while it plays, and when the
// pool is empty a play that may terminate others takes the source of a distant or lower-priority
// sound, which then reports DSBSTATUS_TERMINATED. Positioned sources use the exponent distance
// model clamped to each buffer's minimum and maximum distance with the listener's roll-off,
// which is the positioned-sound distance law exactly. Music graphs stream MP3 data from a
// feeder thread into a queued source of the same context, and PCM streams queue their pieces on
// a source of their own (MfOpenALSoundStream).

#include "platform/audio/MfSoundBackend.h"
#include "platform/audio/MfSoundBufferRecord.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct McOpenALContext;

class McOpenALSoundBackend : public McSoundBackend {
public:
    // The default device (as ALSOFT_DRIVERS picks it), or null with the reason.
    static std::unique_ptr<McSoundBackend> Open(std::string& reason);
    ~McOpenALSoundBackend() override;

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
    long GetPan(MtSoundBufferID buffer) override;
    std::unique_ptr<McMusicGraph> CreateMusicGraph() override;
    std::unique_ptr<McSoundStream> CreateStream(MtULong channels, MtULong rate) override;
    // The device's mixing rate: OpenAL Soft steps through a source of another rate in
    // fixed-point steps, 22,050 Hz at 48,000 2.1e-4 fast.
    MtULong StreamRate(MtULong rate) override;

protected:
    void BeginUpdates() override;
    void Apply3DParameters(MtSoundBufferID buffer, const DS3DBUFFER& parameters) override;
    void ApplyListener(const DS3DLISTENER& parameters) override;
    void EndUpdates() override;

private:
    struct Data;
    struct Buffer : MtSoundBufferRecord {
        std::shared_ptr<Data> mData;
        unsigned mSource = 0;
        DWORD mPriority = 0;
        bool mTerminated = false;
    };
    explicit McOpenALSoundBackend(std::shared_ptr<McOpenALContext> context);
    Buffer* Find(MtSoundBufferID buffer);
    // Notices a source that played out: the buffer is idle at position 0 and the source free.
    void Refresh(Buffer& buffer);
    unsigned AcquireSource(DWORD priority, DWORD flags);
    void ReturnSource(Buffer& buffer);
    void ApplyAll(const Buffer& buffer, MtSoundBufferID id);

    std::shared_ptr<McOpenALContext> mContext;
    std::unordered_map<MtSoundBufferID, Buffer> mBuffers;
    std::vector<unsigned> mFreeSources;
    std::size_t mSourceCount = 0;
    float mRolloff = 1.0f;
};
