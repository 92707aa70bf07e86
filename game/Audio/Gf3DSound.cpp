// One sound: its file, buffers, parameters and per-frame process.
#include "Audio/Gf3DSound.h"

#include "Audio/GfVolumeToAttenuation.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfReleaseLog.h"
#include "platform/clock/MfTimeGetTime.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The answer of the float getters where there is no value to give, such as a component other than
// x, y or z.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The device's z axis runs opposite to the game's: (1, 2, 3) is sent as (1, 2, -3). Whatever is
// read back from the device needs the same flip, as GetVelocityComponent does.
MtSoundVector ToDevice(const McPoint3d& p)
{
    return {p.mX, p.mY, -p.mZ};
}

MtSoundVector ToDevice(const McVector& v)
{
    return {v.mX, v.mY, -v.mZ};
}

// (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). A vector too short to have a direction gives the
// default facing (0, 0, 1) instead of a division by almost zero.
McVector Normalized(McVector v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    if (length > 0.00001f)
        return McVector(v.mX / length, v.mY / length, v.mZ / length);
    return McVector(0.0f, 0.0f, 1.0f);
}

float Component(float x, float y, float z, MtUInt8 component)
{
    switch (component) {
    case kVectorComponentX:
        return x;
    case kVectorComponentY:
        return y;
    case kVectorComponentZ:
        return z;
    default:
        return kInfinity;
    }
}

} // namespace

Gc3DSound::Gc3DSound() = default;

// Only what InitThisSound takes is carried over: volume, position, cone and distances go back to
// the defaults, not to the other's values. Self-assignment is left out, as it would release the
// sound's own buffers and reset it.
Gc3DSound& Gc3DSound::operator=(const Gc3DSound& other)
{
    if (&other != this)
        InitThisSound(other.mRootFilename, other.mVariety, other.mVoicePriority, false, true);
    return *this;
}

// The static lists hold plain pointers to sounds, so a sound must be out of them before it goes:
// DeallocateD3DBuffers takes it off the list of sounds with buffers and out of the process
// manager, UnregisterCacheUse off the cache list.
Gc3DSound::~Gc3DSound()
{
    mPosition.Release();
    mConeOrientation.Release();
    DeallocateD3DBuffers();
    UnregisterCacheUse(this);
}

// Pan and 3D control exclude each other, which is why a change of variety needs a new buffer.
// DSBCAPS_LOCDEFER leaves the choice of a voice to the moment of play, which the
// DSBPLAY_TERMINATEBY flags in Play rely on.
DWORD Gc3DSound::FlagsOfVariety(MtUInt8 variety)
{
    switch (variety) {
    case kSoundVarietyAmbient:
        return DSBCAPS_LOCDEFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY;
    case kSoundVarietyPanable:
        return DSBCAPS_LOCDEFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    case kSoundVariety3D:
        return DSBCAPS_LOCDEFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRL3D | DSBCAPS_CTRLFREQUENCY;
    default:
        return 0;
    }
}

MtLong Gc3DSound::InitThisSound(const _McBaseString& name, MtUInt8 variety, MtULong voicePriority,
                                bool deferBuffer, bool cacheable)
{
    if (!sIsSoundSystemSetUp)
        return 0;
    mRootFilename = name;
    if (mRootFilename.compare(mRootFilename.size() - 4, 4, ".wav", 4) != 0)
        mRootFilename.append(".wav");
    // A sound prepared again gives its old buffers and storage back first.
    DeallocateD3DBuffers();
    mPosition.Release();
    mConeOrientation.Release();
    // The variety must be set before the steps below: the buffer flags come from it, and SetVolume
    // and SetFrequency ignore a sound of unknown variety.
    mVariety = variety;
    mVoicePriority = voicePriority;
    mCacheable = cacheable;
    mLooping = false;
    // 0 means that no fade is running.
    mDriftEndTime = 0;
    if (!deferBuffer) {
        PrepareD3DBufferDescription();
        AllocateD3DBuffers();
    }
    // From here on only the sound's own fields are set; Process carries them to the buffer while
    // it plays.
    SetVolume(100.0f);
    SetFrequency(mFrequency);
    SetPosition(0.0f, 0.0f, 0.0f);
    SetConeOrientation(0.0f, 0.0f, 1.0f);
    SetMinDistance(1.0f);
    SetMaxDistance(10000.0f);
    SetConeAngles(360, 360);
    SetConeOutsideVolume(0);
    return 0;
}

// Unlike the destructor, this does not take the sound off the cache list.
MtLong Gc3DSound::CleanupBeforeKill()
{
    mPosition.Release();
    mConeOrientation.Release();
    DeallocateD3DBuffers();
    return 0;
}

void Gc3DSound::ReportFailure(const char* why) const
{
    // Every sound of the name fails alike: one line a run says it.
    __MrDebugMessageReleaseOnce("Sound \"%s\" is skipped: %s", mRootFilename.c_str(), why);
}

MtLong Gc3DSound::PrepareD3DBufferDescription()
{
    // The description must stay as it is while buffers exist, because DeallocateD3DBuffers
    // subtracts its dwBufferBytes from the memory total.
    if (mBuffersAllocated)
        return 0;
    // Starting from an empty description leaves mHasFormat false when the file cannot be opened,
    // and AllocateD3DBuffers then refuses to make a buffer.
    mBufferDescription = GtSoundBufferDescription{};
    mBufferDescription.dwFlags = FlagsOfVariety(mVariety);
    const MtULong opened = mWaveReader.Open(mRootFilename.c_str());
    if (opened != 0) {
        ReportFailure(GcBlockWaveReader::Describe(opened));
        return -1;
    }
    mBufferDescription.dwBufferBytes = mWaveReader.GetHeader().ChunkSize_data;
    mBufferDescription.mHasFormat = true;
    mFormat = mWaveReader.GetFormat();
    mFrequency = MtLong(mWaveReader.GetHeader().Frequency);
    return long(mWaveReader.Close());
}

MtLong Gc3DSound::AllocateD3DBuffers()
{
    if (mBuffersAllocated || !sBackend)
        return 0;
    // Without a readable file, or a format the device takes, the sound stays without buffers
    // and tries again at its next play.
    if (!mBufferDescription.mHasFormat)
        return -1;
    mpBuffer2D =
        sBackend->CreateBuffer(mFormat, mBufferDescription.dwBufferBytes, mBufferDescription.dwFlags);
    if (!mpBuffer2D) {
        char why[160];
        std::snprintf(why, sizeof why,
                      "the device takes no buffer of %u bytes in format %u, %u channels, %u bits, %u Hz",
                      unsigned(mBufferDescription.dwBufferBytes), unsigned(mFormat.wFormatTag),
                      unsigned(mFormat.nChannels), unsigned(mFormat.wBitsPerSample),
                      unsigned(mFormat.nSamplesPerSec));
        ReportFailure(why);
        return DSERR_INVALIDPARAM;
    }
    MtLong result = sBackend->SetVolume(mpBuffer2D, GrVolumeToAttenuation(mVolume));
    // Counted with the size from the description, so that DeallocateD3DBuffers can take exactly
    // the same amount off again.
    sBufferMemoryUsed += mBufferDescription.dwBufferBytes;
    RefreshBufferData();
    // Only a sound with buffers is a process; giving the buffers back ends its per-frame updates
    // too.
    if (gProcessManager)
        gProcessManager->AddProcess(this, McProcessManager::kPriority2);
    mBuffersAllocated = true;
    WithBuffers().push_back(this);
    return result;
}

// Reads the whole data chunk into a temporary array and copies it into the main buffer. It serves
// a new buffer as well as one whose contents the device has lost. The codes are ORed together, so
// 0 means that every step succeeded, while another value need not be the code of one single step.
MtLong Gc3DSound::RefreshBufferData()
{
    const MtULong opened = mWaveReader.Open(mRootFilename.c_str());
    if (opened != 0) {
        ReportFailure(GcBlockWaveReader::Describe(opened));
        return -1;
    }
    const MtULong bytes = mWaveReader.GetHeader().ChunkSize_data;
    std::unique_ptr<MtUInt8[]> data(new MtUInt8[bytes ? bytes : 1]);
    MtLong result = long(mWaveReader.Read(data.get()));
    if (result != 0)
        ReportFailure("its data cannot be read");
    else
        result |= sBackend->WriteData(
            mpBuffer2D, data.get(),
            bytes < mBufferDescription.dwBufferBytes ? bytes : mBufferDescription.dwBufferBytes);
    return result | long(mWaveReader.Close());
}

MtLong Gc3DSound::DeallocateD3DBuffers()
{
    if (!mBuffersAllocated)
        return 0;
    ReleaseAllOverlaps();
    // After the sound system is closed there is no buffer to release, but the lists, the memory
    // total and the process entry below are still put in order.
    if (sBackend) {
        // The backend is asked directly, not through StatusOf, which reports a held buffer as
        // playing.
        if (sBackend->GetStatus(mpBuffer2D) & DSBSTATUS_PLAYING)
            sBackend->Stop(mpBuffer2D);
        sBackend->ReleaseBuffer(mpBuffer2D);
    }
    // The hold must drop the buffer while mpBuffer2D still names it; otherwise the end of the hold
    // could play a buffer already released.
    Hold().Forget(mpBuffer2D);
    std::erase(WithBuffers(), this);
    sBufferMemoryUsed -= mBufferDescription.dwBufferBytes;
    mpBuffer2D = 0;
    if (gProcessManager)
        gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
    mBuffersAllocated = false;
    return 0;
}

// Position and facing are read through their anchors at each call, so a sound that follows
// something sends where that is now. The cone's outside volume is a percentage like mVolume and is
// converted the same way.
DS3DBUFFER Gc3DSound::Parameters3D(const McVector& velocity) const
{
    DS3DBUFFER parameters;
    parameters.vPosition = ToDevice(mPosition.Get());
    parameters.vVelocity = ToDevice(velocity);
    parameters.dwInsideConeAngle = mInsideConeAngle;
    parameters.dwOutsideConeAngle = mOutsideConeAngle;
    parameters.vConeOrientation = ToDevice(mConeOrientation.Get());
    parameters.lConeOutsideVolume = GrVolumeToAttenuation(mConeOutsideVolume);
    parameters.flMinDistance = mMinDistance;
    parameters.flMaxDistance = mMaxDistance;
    parameters.dwMode = 0;
    return parameters;
}

void Gc3DSound::UpdateBufferParametersToD3D()
{
    if (!mBuffersAllocated || mVariety != kSoundVariety3D || !sBackend)
        return;
    sBackend->Set3DParameters(mpBuffer2D, Parameters3D(McVector()), DS3D_DEFERRED);
}

MtLong Gc3DSound::Play(bool loop, bool overlap)
{
    mLooping = loop;
    // Buffers may be missing here, because they were deferred, evicted or failed before; a sound
    // that still has none after this call ends at the check below.
    AssureBufferPresence();
    // A loop leaves the cache list, so eviction does not pick it while it sounds. A cacheable
    // one-shot is registered as just played.
    if (loop)
        UnregisterCacheUse(this);
    else if (mCacheable)
        RegisterCacheUse(this);
    if (!mBuffersAllocated || !sBackend)
        return 0;
    const DWORD status = StatusOf(mpBuffer2D);
    // A lost buffer gets its memory back from Restore, but not its contents, so the data is read
    // from the file again before the play.
    if (status & DSBSTATUS_BUFFERLOST) {
        sBackend->Restore(mpBuffer2D);
        RefreshBufferData();
    }
    // These flags let the device take the voice of a sound already playing when none is free; a
    // loop that loses its voice this way is started again by Process.
    const DWORD flags =
        DSBPLAY_TERMINATEBY_DISTANCE | DSBPLAY_TERMINATEBY_PRIORITY | (loop ? DSBPLAY_LOOPING : 0);
    // StatusOf counts a held buffer as playing, so a second play during a hold also goes to a
    // duplicate.
    if ((status & DSBSTATUS_PLAYING) || overlap)
        return StartOverlap(flags);
    return PlayBuffer(mpBuffer2D, flags);
}

// Stops the main buffer only; duplicates play on to their end. The play position stays where it
// was, whereas StopReset also rewinds it.
MtLong Gc3DSound::Stop()
{
    if (!mBuffersAllocated || !sBackend || !(StatusOf(mpBuffer2D) & DSBSTATUS_PLAYING))
        return 0;
    mLooping = false;
    // A held buffer counts as playing, so a stop during a hold gets this far, and forgetting the
    // buffer keeps the end of the hold from playing it on.
    Hold().Forget(mpBuffer2D);
    return sBackend->Stop(mpBuffer2D);
}

MtLong Gc3DSound::StopReset()
{
    if (!mBuffersAllocated || !sBackend || !(StatusOf(mpBuffer2D) & DSBSTATUS_PLAYING))
        return 0;
    mLooping = false;
    Hold().Forget(mpBuffer2D);
    sBackend->Stop(mpBuffer2D);
    return sBackend->SetCurrentPosition(mpBuffer2D, 0);
}

MtLong Gc3DSound::SetPlayOffset(float seconds)
{
    if (!mBuffersAllocated || !sBackend)
        return 0;
    // The backend wants bytes: at 176400 bytes a second, 0.5 seconds becomes 88200.
    return sBackend->SetCurrentPosition(mpBuffer2D, DWORD(double(mFormat.nAvgBytesPerSec) * double(seconds)));
}

// Looks at the main buffer alone: false while only duplicates sound, true for a buffer that is
// held.
bool Gc3DSound::IsPlaying()
{
    return mBuffersAllocated && sBackend && (StatusOf(mpBuffer2D) & DSBSTATUS_PLAYING);
}

bool Gc3DSound::IsPlayingLooping()
{
    return mBuffersAllocated && sBackend && (StatusOf(mpBuffer2D) & DSBSTATUS_LOOPING);
}

// Stores the value without limiting it; Process sends it on. While a fade runs, the next step of
// the fade writes over it.
MtLong Gc3DSound::SetVolume(float volume)
{
    if (mVariety != kSoundVarietyUnknown)
        mVolume = volume;
    return 0;
}

MtLong Gc3DSound::IncreaseVolume(float delta)
{
    return SetVolume(std::min(mVolume + delta, 100.0f));
}

MtLong Gc3DSound::DecreaseVolume(float delta)
{
    return SetVolume(std::max(mVolume - delta, 0.0f));
}

float Gc3DSound::GetVolume() const
{
    return mVariety == kSoundVarietyUnknown ? kInfinity : mVolume;
}

MtLong Gc3DSound::SetFrequency(MtLong frequency)
{
    if (mVariety != kSoundVarietyUnknown)
        mFrequency = frequency;
    return 0;
}

MtLong Gc3DSound::IncreaseFrequency(MtLong delta)
{
    // The 64-bit sum keeps a large delta from overflowing before the cap applies: 99000 + 5000
    // gives 100000.
    return SetFrequency(MtLong(std::min<MtInt64>(MtInt64(mFrequency) + delta, 100000)));
}

MtLong Gc3DSound::DecreaseFrequency(MtLong delta)
{
    // 22050 - 30000 is negative and ends at the floor of 100.
    return SetFrequency(MtLong(std::max<MtInt64>(MtInt64(mFrequency) - delta, 100)));
}

MtLong Gc3DSound::GetFrequency() const
{
    return mVariety == kSoundVarietyUnknown ? -1 : mFrequency;
}

MtLong Gc3DSound::SetMinDistance(float distance)
{
    mMinDistance = distance;
    return 0;
}

MtLong Gc3DSound::IncreaseMinDistance(float delta)
{
    return SetMinDistance(mMinDistance + delta);
}

MtLong Gc3DSound::DecreaseMinDistance(float delta)
{
    return SetMinDistance(std::max(mMinDistance - delta, 0.0f));
}

MtLong Gc3DSound::SetMaxDistance(float distance)
{
    mMaxDistance = distance;
    return 0;
}

MtLong Gc3DSound::IncreaseMaxDistance(float delta)
{
    return SetMaxDistance(mMaxDistance + delta);
}

MtLong Gc3DSound::DecreaseMaxDistance(float delta)
{
    return SetMaxDistance(std::max(mMaxDistance - delta, 0.0f));
}

// Both angles are stored as given, without a check of their range or order.
MtLong Gc3DSound::SetConeAngles(MtLong inside, MtLong outside)
{
    mInsideConeAngle = MtULong(inside);
    mOutsideConeAngle = MtULong(outside);
    return 0;
}

MtLong Gc3DSound::IncreaseInsideConeAngle(MtLong delta)
{
    const MtInt64 n = MtInt64(mInsideConeAngle) + delta;
    // Below 360 the outside angle is the cap: inside 80 and outside 90 with a delta of 30 make
    // 110, which is cut to 90.
    if (n < 360)
        mInsideConeAngle = n < MtInt64(mOutsideConeAngle) ? MtULong(n) : mOutsideConeAngle;
    else
        mInsideConeAngle = n < MtInt64(mOutsideConeAngle) ? MtULong(n) : 360;
    return 0;
}

MtLong Gc3DSound::DecreaseInsideConeAngle(MtLong delta)
{
    // The signed difference can go below zero where the unsigned angle would wrap: 30 - 50 gives
    // -20, and so 0.
    mInsideConeAngle = MtULong(std::max<MtInt64>(MtInt64(mInsideConeAngle) - delta, 0));
    return 0;
}

MtLong Gc3DSound::IncreaseOutsideConeAngle(MtLong delta)
{
    mOutsideConeAngle = MtULong(std::min<MtInt64>(MtInt64(mOutsideConeAngle) + delta, 360));
    return 0;
}

MtLong Gc3DSound::DecreaseOutsideConeAngle(MtLong delta)
{
    // While the result is above 0 the inside angle is the floor: outside 120 and inside 90 with a
    // delta of 50 make 70, which is raised to 90.
    const MtInt64 n = MtInt64(mOutsideConeAngle) - delta;
    if (n <= 0)
        mOutsideConeAngle = 0;
    else
        mOutsideConeAngle = n > MtInt64(mInsideConeAngle) ? MtULong(n) : mInsideConeAngle;
    return 0;
}

MtLong Gc3DSound::SetConeOutsideVolume(MtLong volume)
{
    mConeOutsideVolume = float(volume);
    return 0;
}

MtLong Gc3DSound::IncreaseOutsideVolume(float delta)
{
    mConeOutsideVolume = std::min(mConeOutsideVolume + delta, 100.0f);
    return 0;
}

MtLong Gc3DSound::DecreaseOutsideVolume(float delta)
{
    mConeOutsideVolume = std::max(mConeOutsideVolume - delta, 0.0f);
    return 0;
}

MtLong Gc3DSound::SetVoicePriority(MtULong priority)
{
    mVoicePriority = priority;
    return 0;
}

MtLong Gc3DSound::SetPan(MtLong pan)
{
    if (mVariety != kSoundVarietyPanable || !mBuffersAllocated || !sBackend)
        return 0;
    // The pan lives in the buffer alone, not in a field, so it has to be set again once the
    // buffers have been remade.
    return sBackend->SetPan(mpBuffer2D, pan);
}

MtLong Gc3DSound::GetPan()
{
    if (mVariety != kSoundVarietyPanable || !mBuffersAllocated || !sBackend)
        return 0;
    return MtLong(sBackend->GetPan(mpBuffer2D));
}

MtLong Gc3DSound::SetPosition(const McPoint3d& point)
{
    return mPosition.Set(point);
}

// Process derives the velocity from the way between this point and the current position. Setting
// both to the same point after moving a sound by hand keeps the jump from counting as speed.
MtLong Gc3DSound::SetOldPosition(const McPoint3d& point)
{
    mOldPosition = point;
    return 0;
}

MtLong Gc3DSound::SetConeOrientation(const McVector& vector)
{
    const long taken = mConeOrientation.Set(vector);
    // Set has switched the anchor to its own storage, so the unit vector written here is what Get
    // returns from now on.
    mConeOrientation.Local() = Normalized(vector);
    return taken;
}

MtLong Gc3DSound::SyncToCharacter(McIdentifier id)
{
    // The cast gives null for an id of some other kind of model as well as for an unknown one, so
    // both end in the log line and leave the anchors as they were.
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
    if (!character || !character->mMoveInterpreter) {
        __MrDebugMessageRelease("Sound \"%s\" cannot follow character 0x%08X: there is none",
                                mRootFilename.c_str(), unsigned(id.mIdentifier));
        return 0;
    }
    // Position and facing are members of the move interpreter, followed by address: the sound
    // moves with the character without further calls.
    mPosition.Follow(&character->mMoveInterpreter->mPosition, character);
    mConeOrientation.Follow(&character->mMoveInterpreter->mForwardVector, character);
    return 0;
}

MtLong Gc3DSound::SyncToObject(McIdentifier id)
{
    // Works as in SyncToCharacter, but the object comes from the area director.
    auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    if (!object || !object->mMoveInterpreter) {
        __MrDebugMessageRelease("Sound \"%s\" cannot follow object 0x%08X: there is none",
                                mRootFilename.c_str(), unsigned(id.mIdentifier));
        return 0;
    }
    GcObjectMoveInterpreter* mover = object->mMoveInterpreter;
    mPosition.Follow(&mover->mPosition, object);
    mConeOrientation.Follow(&mover->mForwardVector, object);
    return 0;
}

MtLong Gc3DSound::SyncToProjectile(GcVectorProjectile* projectile)
{
    if (!projectile) {
        __MrDebugMessageRelease("Sound \"%s\" cannot follow a projectile: there is none",
                                mRootFilename.c_str());
        return 0;
    }
    mPosition.Follow(projectile->GetPtrToPosition(), projectile);
    mConeOrientation.Follow(projectile->GetPtrToDirection(), projectile);
    return 0;
}

float Gc3DSound::GetPositionComponent(MtUInt8 component) const
{
    const McPoint3d& p = mPosition.Get();
    return Component(p.mX, p.mY, p.mZ, component);
}

float Gc3DSound::GetConeOrientationComponent(MtUInt8 component) const
{
    const McVector& v = mConeOrientation.Get();
    return Component(v.mX, v.mY, v.mZ, component);
}

float Gc3DSound::GetVelocityComponent(MtUInt8 component) const
{
    if (mVariety != kSoundVariety3D || !mBuffersAllocated || !sBackend)
        return kInfinity;
    const DS3DBUFFER* parameters = sBackend->Get3DParameters(mpBuffer2D);
    if (!parameters)
        return kInfinity;
    const MtSoundVector& v = parameters->vVelocity;
    // z is flipped back from the device's axis to the game's, undoing ToDevice.
    return Component(v.x, v.y, -v.z, component);
}

// Only sets the fade up; Process moves the volume while the main buffer plays. With 0 seconds the
// end time is already reached, so the next step takes the target at once and never divides by the
// zero duration.
MtLong Gc3DSound::DriftToVolume(float target, float seconds)
{
    mDriftTargetVolume = target;
    mDriftVolumeRange = target - mVolume;
    mDriftDuration = MtULong(seconds * 1000.0f);
    mDriftEndTime = timeGetTime() + mDriftDuration;
    return 0;
}

MtLong Gc3DSound::SetVariety(MtUInt8 variety)
{
    if (variety == mVariety || !mBuffersAllocated || !sBackend)
        return 0;
    // The status has to be read before the buffer is released, as it decides below whether the new
    // one is played.
    const DWORD status = StatusOf(mpBuffer2D);
    DeallocateD3DBuffers();
    mVariety = variety;
    // Only the flags change: size and format still describe the same file, so its header need not
    // be read again.
    mBufferDescription.dwFlags = FlagsOfVariety(variety);
    AllocateD3DBuffers();
    if (!mBuffersAllocated)
        return -1;
    const long result = RefreshBufferData();
    if (status & DSBSTATUS_PLAYING)
        PlayBuffer(mpBuffer2D, mLooping ? DSBPLAY_LOOPING : 0);
    return result;
}

bool Gc3DSound::Process(double, double step)
{
    if (!sIsSoundSystemSetUp || !sBackend)
        return true;
    // Read once, so that the velocity and the old position stored at the end rest on the same
    // point even when the sound follows something.
    const McPoint3d p = mPosition.Get();
    if (mBuffersAllocated) {
        ReleaseEndedOverlaps();
        const DWORD status = StatusOf(mpBuffer2D);
        if (status & DSBSTATUS_BUFFERLOST) {
            sBackend->Restore(mpBuffer2D);
            RefreshBufferData();
        }
        if (status & DSBSTATUS_PLAYING) {
            // A held buffer counts as playing, so without the test of the hold the fade would run
            // on while nothing is heard.
            if (mDriftEndTime != 0 && !Hold().IsOn()) {
                const MtULong now = timeGetTime();
                // The signed difference stays right when the 32-bit millisecond clock wraps: an
                // end time of 5 seen at 4294967290 is still 11 ms ahead.
                if (MtLong(mDriftEndTime - now) > 0) {
                    // Counts back from the target by the share of time left. From 80 to 20 in 2000
                    // ms the range is -60; with 1000 ms left this gives 20 - 0.5 * -60 = 50.
                    mVolume = mDriftTargetVolume -
                              float(mDriftEndTime - now) / float(mDriftDuration) * mDriftVolumeRange;
                } else {
                    mVolume = mDriftTargetVolume;
                    mDriftEndTime = 0;
                }
            }
            if (mVariety != kSoundVarietyUnknown) {
                // The global volume scales only what is sent: 80 at a global 50 goes out as 40,
                // while mVolume stays 80 and follows later changes of the global volume.
                sBackend->SetVolume(mpBuffer2D, GrVolumeToAttenuation(mVolume * sGlobalVolume * 0.01f));
                sBackend->SetFrequency(mpBuffer2D, DWORD(mFrequency));
            }
            if (mVariety == kSoundVariety3D) {
                // A paused game runs its processes with step 0: the sound then stands still.
                McVector velocity;
                if (step > 0.0) {
                    // Distance over time in seconds: 0.5 units in a step of 0.02 make 25 units a
                    // second.
                    velocity = McVector(float((p.mX - mOldPosition.mX) / step),
                                        float((p.mY - mOldPosition.mY) / step),
                                        float((p.mZ - mOldPosition.mZ) / step));
                    // A tiny step or a broken position can make the quotient infinite or NaN; the
                    // sound is then sent as standing still.
                    if (!std::isfinite(velocity.mX) || !std::isfinite(velocity.mY) ||
                        !std::isfinite(velocity.mZ))
                        velocity = McVector();
                }
                sBackend->Set3DParameters(mpBuffer2D, Parameters3D(velocity), DS3D_DEFERRED);
            }
        } else if ((status & DSBSTATUS_TERMINATED) && mLooping) {
            PlayBuffer(mpBuffer2D,
                       DSBPLAY_TERMINATEBY_DISTANCE | DSBPLAY_TERMINATEBY_PRIORITY | DSBPLAY_LOOPING);
        }
    }
    ProcessListener(step);
    // Stored even when the sound is not playing, so that a later play does not begin with the
    // speed of all the movement made in between.
    mOldPosition = p;
    return true;
}
