// The sound system: the backend, the listener and the global volume.
#include "Area/GfGame.h"
#include "Audio/Gf3DSound.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfReleaseLog.h"

#include <cmath>

namespace {

// The game's z axis points the opposite way to the device's, so z changes sign: (1, 2, 3) becomes
// (1, 2, -3).
MtSoundVector ToDevice(const McPoint3d& p)
{
    return {p.mX, p.mY, -p.mZ};
}

MtSoundVector ToDevice(const McVector& v)
{
    return {v.mX, v.mY, -v.mZ};
}

// With negateZ the sign change of ToDevice is undone, so callers get game coordinates back. An
// unknown component gives 0.
float Component(const MtSoundVector& v, MtUInt8 component, bool negateZ)
{
    switch (component) {
    case kVectorComponentX:
        return v.x;
    case kVectorComponentY:
        return v.y;
    case kVectorComponentZ:
        return negateZ ? -v.z : v.z;
    default:
        return 0.0f;
    }
}

// A vector too short to divide by, or one with a NaN length, gives (0, 0, 1), so the result always
// has a direction. For example, (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
McVector Normalized(McVector v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    if (length > 0.00001f)
        return McVector(v.mX / length, v.mY / length, v.mZ / length);
    return McVector(0.0f, 0.0f, 1.0f);
}

} // namespace

// A non-empty reason is only logged; whatever backend came with it is still started, so the rest
// of the code runs the same way with or without sound.
MtLong Gc3DSound::InitSoundSystem(HWND window, GUID*)
{
    std::string reason;
    std::unique_ptr<McSoundBackend> backend = MrOpenSoundBackend(reason);
    if (!reason.empty())
        __MrDebugMessageRelease("Sound: %s; the game runs without sound", reason.c_str());
    return StartSoundSystem(window, std::move(backend));
}

// Takes ownership of the backend, which must not be null, and deletes the one before it. The cache
// list is emptied without touching the sounds that were in it.
MtLong Gc3DSound::StartSoundSystem(HWND window, std::unique_ptr<McSoundBackend> backend)
{
    sParentHWnd = window;
    delete sBackend;
    sBackend = backend.release();
    sIsSoundSystemSetUp = true;
    LRUList().clear();
    LRUList().shrink_to_fit();
    sListenerPosition.Set(McPoint3d(0.0f, 0.0f, 0.0f));
    sListenerFront.Set(Normalized(McVector(0.0f, 0.0f, 1.0f)));
    sListenerUp = Normalized(McVector(0.0f, 1.0f, 0.0f));
    DS3DLISTENER listener = sBackend->GetListener();
    listener.flDistanceFactor = 1.0f;
    listener.flDopplerFactor = 1.0f;
    listener.flRolloffFactor = 1.0f;
    // Deferred settings take effect together at the commit. The two results are or-ed, so 0 comes
    // back only when both calls returned 0.
    MtLong result = sBackend->SetListenerParameters(listener, DS3D_DEFERRED);
    result |= sBackend->CommitDeferredSettings();
    sListenerNeedsProcessing = true;
    return result;
}

// The null pointer left behind is what the getters and ProcessListener test, so they can still be
// called after this.
MtLong Gc3DSound::KillSoundSystem()
{
    delete sBackend;
    sBackend = nullptr;
    sIsSoundSystemSetUp = false;
    // The next system's first listener update measures its velocity from the origin.
    sListenerOldPosition = McPoint3d(0.0f, 0.0f, 0.0f);
    return 0;
}

// Without a camera the listener keeps its earlier source, and the result is still 0. Position and
// front are taken from the same camera, so they stay in step.
MtLong Gc3DSound::SyncListenerToCamera()
{
    GcZorvCamera* camera = GcGame::sCamera;
    if (!camera) {
        __MrDebugMessageRelease("Sound: the listener cannot follow the camera: there is none");
        return 0;
    }
    sListenerPosition.Follow(&camera->mCameraPosition, camera);
    sListenerFront.Follow(&camera->mLookAtVector, camera);
    return 0;
}

MtLong Gc3DSound::SyncListenerToMainCharacter()
{
    // The cast gives null both for a missing model and for one that is not a GcCharacter, so one
    // test covers the two cases.
    auto* hero = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kControllerOne));
    if (!hero || !hero->mMoveInterpreter) {
        __MrDebugMessageRelease("Sound: the listener cannot follow the hero: there is none");
        return 0;
    }
    sListenerPosition.Follow(&hero->mMoveInterpreter->mPosition, hero);
    sListenerFront.Follow(&hero->mMoveInterpreter->mForwardVector, hero);
    return 0;
}

// Like the two setters below, this only stores the value; the device gets it when ProcessListener
// next sends the listener.
MtLong Gc3DSound::SetListenerDistanceFactor(float factor)
{
    sDistanceFactor = factor;
    return 0;
}

MtLong Gc3DSound::SetListenerDopplerFactor(float factor)
{
    sDopplerFactor = factor;
    return 0;
}

MtLong Gc3DSound::SetListenerRolloffFactor(float factor)
{
    sRolloffFactor = factor;
    return 0;
}

// Reads the device's value and not the stored one, so a factor just set is not seen here until
// ProcessListener has sent it. Without a backend it is 0.
float Gc3DSound::GetListenerDistanceFactor()
{
    return sBackend ? sBackend->GetListener().flDistanceFactor : 0.0f;
}

float Gc3DSound::GetListenerDopplerFactor()
{
    return sBackend ? sBackend->GetListener().flDopplerFactor : 0.0f;
}

float Gc3DSound::GetListenerRolloffFactor()
{
    return sBackend ? sBackend->GetListener().flRolloffFactor : 0.0f;
}

float Gc3DSound::GetListenerPositionComponent(MtUInt8 component)
{
    return sBackend ? Component(sBackend->GetListener().vPosition, component, true) : 0.0f;
}

float Gc3DSound::GetListenerVelocityComponent(MtUInt8 component)
{
    return sBackend ? Component(sBackend->GetListener().vVelocity, component, true) : 0.0f;
}

float Gc3DSound::GetListenerFrontComponent(MtUInt8 component)
{
    return sBackend ? Component(sBackend->GetListener().vOrientFront, component, true) : 0.0f;
}

// Asks for no sign change because ProcessListener sends the up vector's z as it stands; the two
// must be changed together.
float Gc3DSound::GetListenerUpComponent(MtUInt8 component)
{
    return sBackend ? Component(sBackend->GetListener().vOrientTop, component, false) : 0.0f;
}

MtLong Gc3DSound::SetGlobalVolume(float volume)
{
    sGlobalVolume = volume;
    return 0;
}

// Sends the whole listener in one commit and then clears the request flag, so later calls return
// at once until it is set again.
void Gc3DSound::ProcessListener(double step)
{
    if (!sListenerNeedsProcessing || !sBackend)
        return;
    const McPoint3d p = sListenerPosition.Get();
    const McPoint3d o = sListenerOldPosition;
    DS3DLISTENER listener;
    listener.vPosition = ToDevice(p);
    // A paused game runs its processes with step 0: the listener then stands still.
    if (step > 0.0) {
        // Distance moved divided by the step, with z turned for the device: going from z 2 to 5 in
        // a step of 0.5 gives -6.
        const MtSoundVector velocity{float((p.mX - o.mX) / step), float((p.mY - o.mY) / step),
                                     float(-(p.mZ - o.mZ) / step)};
        // A tiny step can push a quotient beyond float's range; the listener's initial velocity is
        // then kept, so no infinity or NaN reaches the device.
        if (std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z))
            listener.vVelocity = velocity;
    }
    listener.vOrientFront = ToDevice(sListenerFront.Get());
    listener.vOrientTop = {sListenerUp.mX, sListenerUp.mY, sListenerUp.mZ};
    listener.flDistanceFactor = sDistanceFactor;
    listener.flRolloffFactor = sRolloffFactor;
    listener.flDopplerFactor = sDopplerFactor;
    sBackend->SetListenerParameters(listener, DS3D_DEFERRED);
    sBackend->CommitDeferredSettings();
    // Kept in game coordinates, as the start point of the next velocity.
    sListenerOldPosition = p;
    sListenerNeedsProcessing = false;
}
