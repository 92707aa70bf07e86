// The script class "Gc3DSound": the sound system's operations and those of one sound as the
// scripts see them. A one-byte parameter (variety, flag, component) takes the low 8 bits of its
// argument word; results are the operations' own.
#include "Audio/Gf3DSound.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// Makes the bare object only; its file name, variety and priority follow with InitThisSound.
Gc3DSound* Create()
{
    return new Gc3DSound;
}

// Narrows the variety from a full argument word to the byte the method takes: 258 (0x102) arrives
// as 2. The priority keeps its full width.
MtLong InitThisSound(Gc3DSound* sound, _McBaseString name, MtULong variety, MtULong priority, bool defer,
                     bool cacheable)
{
    return sound->InitThisSound(name, MtUInt8(variety), priority, defer, cacheable);
}

// The getter is a template argument, so each instance is a separate plain function whose address
// Add can register. One body thus serves the position, front, up and velocity getters of the
// listener.
template <float (*Getter)(MtUInt8)> float ListenerComponent(MtULong component)
{
    return Getter(MtUInt8(component));
}

// The counterpart for getters that need a sound: the member pointer is fixed at compile time and
// the sound comes in as the first argument. The pointer is used unchecked, so the sound must not
// be null.
template <float (Gc3DSound::*Getter)(MtUInt8) const> float SoundComponent(Gc3DSound* sound, MtULong component)
{
    return (sound->*Getter)(MtUInt8(component));
}

// Gives the call with three separate floats a plain function of its own to register, since a
// script passes numbers and not a point.
MtLong SetPosition(Gc3DSound* sound, float x, float y, float z)
{
    return sound->SetPosition(x, y, z);
}

MtLong SetOldPosition(Gc3DSound* sound, float x, float y, float z)
{
    return sound->SetOldPosition(x, y, z);
}

MtLong SetConeOrientation(Gc3DSound* sound, float x, float y, float z)
{
    return sound->SetConeOrientation(x, y, z);
}

// The flag picks the outside angle when true and the inside one when false; the result is widened
// to a full word for the script.
MtULong GetConeAngle(Gc3DSound* sound, bool outside)
{
    return sound->GetConeAngle(outside);
}

// F is a compile-time value, so the binding can work out parameter and result types from the
// function itself. Where no minimum is given, -1 is handed on.
template <auto F> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "Gc3DSound", name, minArgs);
}

// Registered in this order when the program's static objects are built.
struct Mc3DSoundRegistration {
    // Runs during static initialization, normally before main, so whatever it reaches must be
    // usable that early. The names are what scripts call: renaming one here breaks the scripts
    // that use it, while the C++ function behind it can change freely.
    Mc3DSoundRegistration()
    {
        using S = Gc3DSound;
        Add<&Create>("Create");
        Add<&S::SetPresetEnvironmentEAX>("SetPresetEnvironmentEAX");
        Add<&S::SyncListenerToCamera>("SyncListenerToCamera");
        Add<&S::SyncListenerToMainCharacter>("SyncListenerToMainCharacter");
        Add<&S::SetListenerDistanceFactor>("SetListenerDistanceFactor");
        Add<&S::SetListenerDopplerFactor>("SetListenerDopplerFactor");
        Add<&S::SetListenerRolloffFactor>("SetListenerRolloffFactor");
        // The component getters go through the adapters because they take a byte, while the
        // operations registered directly keep their own parameter types.
        Add<&ListenerComponent<&S::GetListenerPositionComponent>>("GetListenerPositionComponent");
        Add<&ListenerComponent<&S::GetListenerFrontComponent>>("GetListenerFrontComponent");
        Add<&ListenerComponent<&S::GetListenerUpComponent>>("GetListenerUpComponent");
        Add<&ListenerComponent<&S::GetListenerVelocityComponent>>("GetListenerVelocityComponent");
        Add<&S::GetListenerDistanceFactor>("GetListenerDistanceFactor");
        Add<&S::GetListenerDopplerFactor>("GetListenerDopplerFactor");
        Add<&S::GetListenerRolloffFactor>("GetListenerRolloffFactor");
        Add<&S::SetGlobalVolume>("SetGlobalVolume");
        Add<&S::GetGlobalVolume>("GetGlobalVolume");
        // One of the few entries with a minimum of its own: 2, although the function takes five
        // values besides the sound.
        Add<&InitThisSound>("InitThisSound", 2);
        Add<&S::CleanupBeforeKill>("CleanupBeforeKill");
        Add<&S::Play>("Play", 1);
        Add<&S::Stop>("Stop");
        Add<&S::StopReset>("StopReset");
        Add<&S::SetPlayOffset>("SetPlayOffset");
        Add<&S::SetVolume>("SetVolume");
        Add<&S::GetVolume>("GetVolume");
        Add<&S::SetPan>("SetPan");
        Add<&S::GetPan>("GetPan");
        Add<&S::SetFrequency>("SetFrequency");
        Add<&S::GetFrequency>("GetFrequency");
        Add<&S::SyncToObject>("SyncToObject");
        Add<&S::SyncToCharacter>("SyncToCharacter");
        Add<&S::SyncToProjectile>("SyncToProjectile");
        Add<&SetPosition>("SetPosition");
        Add<&SetOldPosition>("SetOldPosition");
        Add<&S::SetMinDistance>("SetMinDistance");
        Add<&S::SetMaxDistance>("SetMaxDistance");
        Add<&SetConeOrientation>("SetConeOrientation");
        Add<&S::SetConeAngles>("SetConeAngles");
        Add<&S::SetConeOutsideVolume>("SetConeOutsideVolume");
        Add<&SoundComponent<&S::GetPositionComponent>>("GetPositionComponent");
        Add<&SoundComponent<&S::GetVelocityComponent>>("GetVelocityComponent");
        Add<&S::GetMinDistance>("GetMinDistance");
        Add<&S::GetMaxDistance>("GetMaxDistance");
        Add<&SoundComponent<&S::GetConeOrientationComponent>>("GetConeOrientationComponent");
        Add<&GetConeAngle>("GetConeAngle", 1);
        Add<&S::GetConeOutsideVolume>("GetConeOutsideVolume");
        Add<&S::IsPlaying>("IsPlaying");
        Add<&S::DriftToVolume>("DriftToVolume");
        Add<&S::UpdateBufferParametersToD3D>("UpdateBufferParametersToD3D");
    }
} s3DSoundRegistration;

} // namespace

// Empty on purpose: a call to it from elsewhere makes the linker keep this object file when it
// comes from a static library. Otherwise s3DSoundRegistration might never be built and the script
// class would have no methods.
void GrLinkSoundScripts() {}
