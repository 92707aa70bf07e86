#pragma once
// The seam between the game's sound code and a sound output: secondary buffers (with their
// duplicates), their 3D parameters, the one listener, music graphs and PCM streams. Three backends sit
// behind it: OpenAL Soft (MfOpenALSoundBackend), silence (MfSilentSoundBackend, when no device
// opens) and a recording backend for tests. 3D settings and the listener may be deferred; the
// commit applies them together. The getters report what was committed, as the device holds it.

#include "platform/audio/MfDirectSoundTypes.h"
#include "platform/audio/MfMusicGraph.h"
#include "platform/audio/MfSoundStream.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// 0 names no buffer.
using MtSoundBufferID = MtULong;

class McSoundBackend {
public:
    virtual ~McSoundBackend() = default;

    // A buffer of bytes bytes in the format, with the DSBCAPS_ flags; 0 when the backend
    // refuses it (not 8- or 16-bit PCM in one or two channels, no data, a 3D buffer in stereo).
    virtual MtSoundBufferID CreateBuffer(const WAVEFORMATEX& format, MtULong bytes, DWORD flags) = 0;
    // A buffer sharing the original's data, with its current volume, frequency, pan and 3D
    // parameters; 0 when none can be made.
    virtual MtSoundBufferID DuplicateBuffer(MtSoundBufferID original) = 0;
    // Stops and forgets the buffer; the data goes with its last sharer.
    virtual void ReleaseBuffer(MtSoundBufferID buffer) = 0;
    // Copies the whole data into the buffer (at most its size).
    virtual long WriteData(MtSoundBufferID buffer, const MtUInt8* data, MtULong bytes) = 0;
    virtual long Restore(MtSoundBufferID buffer) = 0;

    // Plays from the buffer's play position with a voice priority and DSBPLAY_ flags.
    virtual long Play(MtSoundBufferID buffer, DWORD priority, DWORD flags) = 0;
    // Stops, keeping the play position.
    virtual long Stop(MtSoundBufferID buffer) = 0;
    // DSBSTATUS_ bits.
    virtual DWORD GetStatus(MtSoundBufferID buffer) = 0;
    virtual long SetCurrentPosition(MtSoundBufferID buffer, DWORD byteOffset) = 0;

    virtual long SetVolume(MtSoundBufferID buffer, long volume) = 0;
    virtual long SetFrequency(MtSoundBufferID buffer, DWORD frequency) = 0;
    virtual long SetPan(MtSoundBufferID buffer, long pan) = 0;
    virtual long GetPan(MtSoundBufferID buffer) = 0;

    // Sets a 3D buffer's parameters now (DS3D_IMMEDIATE) or at the next commit.
    long Set3DParameters(MtSoundBufferID buffer, const DS3DBUFFER& parameters, DWORD apply);
    // Sets the listener now or at the next commit.
    long SetListenerParameters(const DS3DLISTENER& parameters, DWORD apply);
    // Applies every deferred setting together.
    long CommitDeferredSettings();

    // The listener as last applied.
    const DS3DLISTENER& GetListener() const { return mListener; }
    // A buffer's 3D parameters as last applied; null for a buffer that has none.
    const DS3DBUFFER* Get3DParameters(MtSoundBufferID buffer) const;

    // A new music graph on this output.
    virtual std::unique_ptr<McMusicGraph> CreateMusicGraph() = 0;
    // A new stream of 16-bit PCM in one or two channels at rate frames a second, flat at the
    // listener, not yet playing; null when the output refuses it.
    virtual std::unique_ptr<McSoundStream> CreateStream(MtULong channels, MtULong rate) = 0;
    // The rate to make a stream of sound at rate at: the output's own where it would convert it,
    // since a device's converter may step through the samples a little fast or slow.
    virtual MtULong StreamRate(MtULong rate) { return rate; }

protected:
    // Applying 3D settings, between the begin and end of one commit (or alone when immediate).
    virtual void BeginUpdates() {}
    virtual void Apply3DParameters(MtSoundBufferID buffer, const DS3DBUFFER& parameters) = 0;
    virtual void ApplyListener(const DS3DLISTENER& parameters) = 0;
    virtual void EndUpdates() {}
    // A new 3D buffer (or duplicate) starts with these parameters; a released one is forgotten.
    void Register3DBuffer(MtSoundBufferID buffer, const DS3DBUFFER& parameters);
    void Forget3DParameters(MtSoundBufferID buffer);
    // Buffer identifiers are never reused in a run, not even by a later backend, so a sound
    // that outlives its backend never reaches another's buffer.
    static MtSoundBufferID NewBufferID() { return ++sLastBufferID; }

private:
    // A 3D buffer's parameters as applied, and those waiting for the commit.
    struct Parameters3D {
        DS3DBUFFER mApplied;
        DS3DBUFFER mPending;
        bool mHasPending = false;
    };

    DS3DLISTENER mListener;
    std::unique_ptr<DS3DLISTENER> mPendingListener;
    std::unordered_map<MtSoundBufferID, Parameters3D> m3DBuffers;
    // The buffers with pending parameters, in the order they were set (capacity kept).
    std::vector<MtSoundBufferID> mPendingOrder;
    inline static MtSoundBufferID sLastBufferID = 0;
};

// The backend the process starts on: QUARVINE_AUDIO=null gives silence, anything else the
// OpenAL default device; when that does not open the result is silence as well, and why is
// written into reason (empty when the chosen backend opened).
std::unique_ptr<McSoundBackend> MrOpenSoundBackend(std::string& reason);
