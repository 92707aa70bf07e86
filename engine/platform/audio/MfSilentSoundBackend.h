#pragma once
// The backend without a device: nothing is heard, but every buffer plays for as long as its
// data lasts at its frequency (on timeGetTime), so code that waits for a sound to end behaves
// as it does with sound. Music graphs decode nothing and end after the track's length; streams
// play on the same clock (MfSilentSoundStream).

#include "platform/audio/MfSoundBackend.h"
#include "platform/audio/MfSoundBufferRecord.h"

#include <unordered_map>

class McSilentSoundBackend : public McSoundBackend {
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
    long GetPan(MtSoundBufferID buffer) override;
    std::unique_ptr<McMusicGraph> CreateMusicGraph() override;
    std::unique_ptr<McSoundStream> CreateStream(MtULong channels, MtULong rate) override;

    // How many buffers are alive.
    std::size_t BufferCount() const { return mBuffers.size(); }

protected:
    void Apply3DParameters(MtSoundBufferID, const DS3DBUFFER&) override {}
    void ApplyListener(const DS3DLISTENER&) override {}

private:
    struct Buffer : MtSoundBufferRecord {
        bool mPlaying = false;
        DWORD mStartTime = 0;
        DWORD mStartOffset = 0;
    };
    Buffer* Find(MtSoundBufferID buffer);
    // Brings a playing buffer's position up to the clock; a one-shot that ran out stops at 0.
    void Advance(Buffer& buffer);

    std::unordered_map<MtSoundBufferID, Buffer> mBuffers;
};
