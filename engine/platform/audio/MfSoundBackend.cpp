/*
 * Keeps the 3D state that the backends share and chooses the backend to start on. Settings are
 * checked first, then either applied at once or held until CommitDeferredSettings, and each
 * backend does its part through the Apply hooks, called between BeginUpdates and EndUpdates. The
 * getters read the applied values, so a deferred setting does not show before the commit.
 */
#include "platform/audio/MfSoundBackend.h"

#include "platform/audio/MfOpenALSoundBackend.h"
#include "platform/audio/MfSilentSoundBackend.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool Finite(const MtSoundVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The device refuses what it cannot place: non-finite vectors, negative distances.
bool Valid(const DS3DBUFFER& p)
{
    // A NaN distance is refused too, since its comparison with 0 is false.
    return Finite(p.vPosition) && Finite(p.vVelocity) && Finite(p.vConeOrientation) &&
           p.flMinDistance >= 0.0f && p.flMaxDistance >= 0.0f && p.dwInsideConeAngle <= 360 &&
           p.dwOutsideConeAngle <= 360;
}

bool Valid(const DS3DLISTENER& p)
{
    return Finite(p.vPosition) && Finite(p.vVelocity) && Finite(p.vOrientFront) && Finite(p.vOrientTop) &&
           std::isfinite(p.flDistanceFactor) && p.flDistanceFactor > 0.0f &&
           std::isfinite(p.flRolloffFactor) && p.flRolloffFactor >= 0.0f &&
           std::isfinite(p.flDopplerFactor) && p.flDopplerFactor >= 0.0f;
}

} // namespace

long McSoundBackend::Set3DParameters(MtSoundBufferID buffer, const DS3DBUFFER& parameters, DWORD apply)
{
    const auto found = m3DBuffers.find(buffer);
    if (found == m3DBuffers.end() || !Valid(parameters))
        return DSERR_INVALIDPARAM;
    Parameters3D& slot = found->second;
    if (apply == DS3D_DEFERRED) {
        slot.mPending = parameters;
        // A buffer deferred twice before a commit keeps its one place in the order, and the later
        // parameters win.
        if (!slot.mHasPending) {
            slot.mHasPending = true;
            mPendingOrder.push_back(buffer);
        }
        return 0;
    }
    // An immediate setting cancels a deferred one, which would otherwise overwrite it at the
    // commit. The buffer's entry in mPendingOrder stays, and the commit passes over it by this
    // flag.
    slot.mHasPending = false;
    slot.mApplied = parameters;
    BeginUpdates();
    Apply3DParameters(buffer, parameters);
    EndUpdates();
    return 0;
}

long McSoundBackend::SetListenerParameters(const DS3DLISTENER& parameters, DWORD apply)
{
    if (!Valid(parameters))
        return DSERR_INVALIDPARAM;
    if (apply == DS3D_DEFERRED) {
        mPendingListener = std::make_unique<DS3DLISTENER>(parameters);
        return 0;
    }
    mPendingListener.reset();
    mListener = parameters;
    BeginUpdates();
    ApplyListener(parameters);
    EndUpdates();
    return 0;
}

long McSoundBackend::CommitDeferredSettings()
{
    BeginUpdates();
    if (mPendingListener) {
        mListener = *mPendingListener;
        mPendingListener.reset();
        ApplyListener(mListener);
    }
    for (const MtSoundBufferID buffer : mPendingOrder) {
        const auto found = m3DBuffers.find(buffer);
        // The list may name a buffer released since, or one whose deferred setting was cancelled.
        // It may also name a buffer twice, when one was deferred again after a cancel: the first
        // entry applies the parameters and clears the flag, and the second is skipped.
        if (found == m3DBuffers.end() || !found->second.mHasPending)
            continue;
        Parameters3D& slot = found->second;
        slot.mHasPending = false;
        slot.mApplied = slot.mPending;
        Apply3DParameters(buffer, slot.mApplied);
    }
    mPendingOrder.clear();
    EndUpdates();
    return 0;
}

const DS3DBUFFER* McSoundBackend::Get3DParameters(MtSoundBufferID buffer) const
{
    const auto found = m3DBuffers.find(buffer);
    return found == m3DBuffers.end() ? nullptr : &found->second.mApplied;
}

void McSoundBackend::Register3DBuffer(MtSoundBufferID buffer, const DS3DBUFFER& parameters)
{
    m3DBuffers[buffer] = Parameters3D{parameters, parameters, false};
}

void McSoundBackend::Forget3DParameters(MtSoundBufferID buffer)
{
    m3DBuffers.erase(buffer);
}

std::unique_ptr<McSoundBackend> MrOpenSoundBackend(std::string& reason)
{
    reason.clear();
    const char* chosen = std::getenv("QUARVINE_AUDIO");
    if (chosen && std::strcmp(chosen, "null") == 0)
        return std::make_unique<McSilentSoundBackend>();
    // When OpenAL does not open, control falls through to silence, so the caller gets a backend
    // either way.
    if (std::unique_ptr<McSoundBackend> openAL = McOpenALSoundBackend::Open(reason))
        return openAL;
    return std::make_unique<McSilentSoundBackend>();
}
