#pragma once
// One sound of the sound archive, held whole in one buffer of the sound backend and played flat
// (ambient: volume and frequency; panable: and pan) or positioned in 3D relative to the one
// listener; it may follow a character. While it has its buffers it is a per-frame process
// (priority 2) that brings the backend up to date: volume with the global volume, frequency, a
// running fade, the 3D parameters, the restart of a loop whose voice was taken, and the
// listener. The static half is the sound system: the backend, the listener and its settings,
// the global volume, and the byte-budget cache of one-shot sounds' buffers. Further plays of a
// sound that still sounds run on duplicates of its buffer until they end.
//
// Results of type long are device-style codes (0 for success) that no caller acts on.

#include "Audio/GfBlockWaveReader.h"
#include "Audio/GfSoundAnchor.h"
#include "Audio/GfSoundHold.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfVector.h"
#include "platform/audio/MfSoundBackend.h"
#include "platform/win32/MfWin32Types.h"
#include "script/osi/MfOSIClassName.h"

#include <memory>
#include <vector>

class GcVectorProjectile;
struct GUID;

enum SoundVarietyEnum : MtUInt8 {
    kSoundVarietyUnknown = 0,
    kSoundVarietyAmbient = 1,
    kSoundVarietyPanable = 2,
    kSoundVariety3D = 3,
};

enum VectorComponentEnum : MtUInt8 { kVectorComponentX = 0, kVectorComponentY = 1, kVectorComponentZ = 2 };

// One further play of a sound, on a duplicate of its buffer.
struct _GtOverlapBuffers {
    SoundVarietyEnum variety;
    MtSoundBufferID Buffer2D;
};

// How a sound's main buffer is made: the variety's flags, the data size and the file's format.
struct GtSoundBufferDescription {
    DWORD dwFlags = 0;
    MtULong dwBufferBytes = 0;
    bool mHasFormat = false;
};

class Gc3DSound : public McProcess {
public:
    Gc3DSound();
    Gc3DSound(const Gc3DSound&) = delete;
    // Takes the other's file, variety and priority, with buffers made at once and cacheable.
    Gc3DSound& operator=(const Gc3DSound& other);
    // Releases the buffers and leaves the cache list.
    ~Gc3DSound() override;

    // ---- The sound system ----

    // Opens the backend the process runs on (silent, with one release-log line, when no device
    // opens) and starts the system on it; the device argument is not used.
    static MtLong InitSoundSystem(HWND window, GUID* device);
    // Starts the system on the given backend.
    static MtLong StartSoundSystem(HWND window, std::unique_ptr<McSoundBackend> backend);
    // Closes the backend; sounds keep their settings and no longer reach it.
    static MtLong KillSoundSystem();
    static McSoundBackend* GetDirectSoundInterface() { return sBackend; }
    static bool IsSoundSystemSetUp() { return sIsSoundSystemSetUp; }
    // No environment presets are used: 0, nothing changes.
    static MtLong SetPresetEnvironmentEAX(MtULong) { return 0; }

    // The listener is sent again by the next sound process.
    static MtLong SetListenerNeedsProcessing()
    {
        sListenerNeedsProcessing = true;
        return 0;
    }
    // The listener follows the game camera's eye and viewing direction.
    static MtLong SyncListenerToCamera();
    // The listener follows the hero's position and facing ('cnt1'); without a hero nothing
    // changes.
    static MtLong SyncListenerToMainCharacter();
    static MtLong SetListenerDistanceFactor(float factor);
    static MtLong SetListenerDopplerFactor(float factor);
    static MtLong SetListenerRolloffFactor(float factor);
    // The factors and vectors as last committed; 0.0 without a listener or for a component
    // other than 0 to 2.
    static float GetListenerDistanceFactor();
    static float GetListenerDopplerFactor();
    static float GetListenerRolloffFactor();
    static float GetListenerPositionComponent(MtUInt8 component);
    static float GetListenerVelocityComponent(MtUInt8 component);
    static float GetListenerFrontComponent(MtUInt8 component);
    static float GetListenerUpComponent(MtUInt8 component);
    // Percent (0 to 100), applied to every sound at its next process.
    static MtLong SetGlobalVolume(float volume);
    static float GetGlobalVolume() { return sGlobalVolume; }
    // While held (the window in the background) every sound that plays stands where it is, and
    // plays on from there when the hold ends; a play asked for meanwhile waits for the end, and
    // a sound stopped meanwhile stays stopped.
    static void HoldEverySound(bool held);

    // ---- One sound ----

    // Names the file (".wav" appended unless the name ends in it), sets the variety, voice
    // priority and defaults, and unless deferBuffer makes the buffers now. Nothing happens while
    // the system is down. Raises kOutOfRange or kLenTooLong for names that do not fit.
    MtLong InitThisSound(const _McBaseString& name, MtUInt8 variety, MtULong voicePriority, bool deferBuffer,
                         bool cacheable);
    // Releases own position and cone storage and the buffers; only destruction follows.
    MtLong CleanupBeforeKill();

    MtLong PrepareD3DBufferDescription();
    MtLong AllocateD3DBuffers();
    MtLong DeallocateD3DBuffers();
    // Sends the 3D parameters with zero velocity, applied at the listener's next commit.
    void UpdateBufferParametersToD3D();

    // Plays once or looping; a play while the main buffer plays, or with overlap, runs on a
    // duplicate. The backend's result, or 0 when the sound has no buffer.
    MtLong Play(bool loop, bool overlap);
    MtLong Stop();
    MtLong StopReset();
    MtLong SetPlayOffset(float seconds);
    bool IsPlaying();
    bool IsPlayingLooping();

    MtLong SetVolume(float volume);
    MtLong IncreaseVolume(float delta);
    MtLong DecreaseVolume(float delta);
    // +infinity for variety 0.
    float GetVolume() const;
    MtLong SetFrequency(MtLong frequency);
    MtLong IncreaseFrequency(MtLong delta);
    MtLong DecreaseFrequency(MtLong delta);
    // -1 for variety 0.
    MtLong GetFrequency() const;
    MtLong SetMinDistance(float distance);
    MtLong IncreaseMinDistance(float delta);
    MtLong DecreaseMinDistance(float delta);
    float GetMinDistance() const { return mMinDistance; }
    MtLong SetMaxDistance(float distance);
    MtLong IncreaseMaxDistance(float delta);
    MtLong DecreaseMaxDistance(float delta);
    float GetMaxDistance() const { return mMaxDistance; }
    MtLong SetConeAngles(MtLong inside, MtLong outside);
    MtLong IncreaseInsideConeAngle(MtLong delta);
    MtLong DecreaseInsideConeAngle(MtLong delta);
    MtLong IncreaseOutsideConeAngle(MtLong delta);
    MtLong DecreaseOutsideConeAngle(MtLong delta);
    // The outside angle when outside is true, else the inside one.
    MtULong GetConeAngle(bool outside) const { return outside ? mOutsideConeAngle : mInsideConeAngle; }
    MtLong SetConeOutsideVolume(MtLong volume);
    MtLong IncreaseOutsideVolume(float delta);
    MtLong DecreaseOutsideVolume(float delta);
    float GetConeOutsideVolume() const { return mConeOutsideVolume; }
    MtLong SetVoicePriority(MtULong priority);
    MtULong GetVoicePriority() const { return mVoicePriority; }
    // Panable sounds with a buffer only.
    MtLong SetPan(MtLong pan);
    MtLong GetPan();

    // 1 when own storage was taken up (ending a following), else 0.
    MtLong SetPosition(const McPoint3d& point);
    MtLong SetPosition(float x, float y, float z) { return SetPosition(McPoint3d(x, y, z)); }
    MtLong SetOldPosition(const McPoint3d& point);
    MtLong SetOldPosition(float x, float y, float z) { return SetOldPosition(McPoint3d(x, y, z)); }
    MtLong SetConeOrientation(const McVector& vector);
    MtLong SetConeOrientation(float x, float y, float z) { return SetConeOrientation(McVector(x, y, z)); }
    // Follows the position and facing of the moveable object registered under id with the area
    // director; nothing changes when there is none.
    MtLong SyncToObject(McIdentifier id);
    // The sound follows the position and facing of the character registered under id; an
    // unknown id changes nothing.
    MtLong SyncToCharacter(McIdentifier id);
    // Follows the projectile's position and flight direction; nothing changes without one.
    MtLong SyncToProjectile(GcVectorProjectile* projectile);
    McPoint3d GetPosition() const { return mPosition.Get(); }
    McVector GetConeOrientation() const { return mConeOrientation.Get(); }
    // +infinity for a component other than 0 to 2.
    float GetPositionComponent(MtUInt8 component) const;
    float GetConeOrientationComponent(MtUInt8 component) const;
    // The velocity the backend holds; +infinity without a 3D buffer.
    float GetVelocityComponent(MtUInt8 component) const;

    // A linear fade from the volume now to target over seconds, on timeGetTime; the hold of every
    // sound stands it.
    MtLong DriftToVolume(float target, float seconds);
    McFixedStringTemplate<255> GetRootFilename() const { return mRootFilename; }
    MtUInt8 GetVariety() const { return mVariety; }
    // Rebuilds a sound's buffers with the new variety's flags (a sound without buffers keeps its
    // variety); a playing sound plays on from the start.
    MtLong SetVariety(MtUInt8 variety);

    bool Process(double time, double step) override;

    // ---- The buffer cache ----

    // Gives a sound without buffers its buffers, after evicting least recently played sounds
    // while the total would pass the budget.
    void AssureBufferPresence();
    static void RemoveCacheLRU();
    static void RegisterCacheUse(Gc3DSound* sound);
    static void UnregisterCacheUse(Gc3DSound* sound);

    static constexpr MtULong kSoundCacheBudget = 8388608;

    // Buffer flags of each variety.
    static DWORD FlagsOfVariety(MtUInt8 variety);

    bool HasBuffers() const { return mBuffersAllocated; }
    MtSoundBufferID GetBuffer() const { return mpBuffer2D; }
    const std::vector<_GtOverlapBuffers>& GetOverlapBuffers() const { return mOverlapBuffers; }

    // The cache list, least recently played first. It outlives every sound, those destroyed at
    // exit included.
    static std::vector<Gc3DSound*>& LRUList()
    {
        static auto* list = new std::vector<Gc3DSound*>;
        return *list;
    }
    // The bytes of all sounds with buffers.
    inline static MtULong sBufferMemoryUsed = 0;
    // The sounds with buffers, for the hold; like the cache list it outlives every sound.
    static std::vector<Gc3DSound*>& WithBuffers()
    {
        static auto* list = new std::vector<Gc3DSound*>;
        return *list;
    }

    inline static float sGlobalVolume = 100.0f;
    inline static float sDistanceFactor = 1.0f;
    inline static float sDopplerFactor = 1.0f;
    inline static float sRolloffFactor = 1.0f;
    inline static bool sListenerNeedsProcessing = false;

protected:
    MtLong RefreshBufferData();

private:
    // The listener update of every sound process.
    static void ProcessListener(double step);
    void ReleaseEndedOverlaps();
    void ReleaseAllOverlaps();
    MtLong StartOverlap(DWORD flags);
    DS3DBUFFER Parameters3D(const McVector& velocity) const;
    // Logs, once per failure, why the sound's file gave no buffer.
    void ReportFailure(const char* why) const;

    GcBlockWaveReader mWaveReader;
    McFixedStringTemplate<255> mRootFilename;
    MtSoundBufferID mpBuffer2D = 0;
    GtSoundBufferDescription mBufferDescription;
    WAVEFORMATEX mFormat;
    std::vector<_GtOverlapBuffers> mOverlapBuffers;
    GcSoundAnchor<McPoint3d> mPosition{McPoint3d(0.0f, 0.0f, 0.0f)};
    GcSoundAnchor<McVector> mConeOrientation{McVector(0.0f, 0.0f, 1.0f)};
    McPoint3d mOldPosition;
    bool mLooping = false;
    MtUInt8 mVariety = kSoundVarietyUnknown;
    MtULong mVoicePriority = 0;
    float mVolume = 100.0f;
    float mDriftTargetVolume = 0.0f;
    float mDriftVolumeRange = 0.0f;
    MtULong mDriftEndTime = 0;
    MtULong mDriftDuration = 0;
    MtLong mFrequency = 0;
    MtULong mInsideConeAngle = 360;
    MtULong mOutsideConeAngle = 360;
    float mConeOutsideVolume = 0.0f;
    float mMinDistance = 1.0f;
    float mMaxDistance = 10000.0f;
    bool mBuffersAllocated = false;
    bool mCacheable = false;

    // Plays the buffer, or keeps the play for the end of the hold.
    MtLong PlayBuffer(MtSoundBufferID buffer, DWORD flags);
    // The buffer's status as the game sees it: a held buffer plays.
    static DWORD StatusOf(MtSoundBufferID buffer) { return Hold().Status(*sBackend, buffer); }
    // Like the lists, it outlives every sound.
    static GcSoundHold& Hold()
    {
        static auto* hold = new GcSoundHold;
        return *hold;
    }

    inline static HWND sParentHWnd = nullptr;
    inline static bool sIsSoundSystemSetUp = false;
    // Owned; a plain pointer, so that sounds destroyed at exit find it gone rather than destroyed.
    inline static McSoundBackend* sBackend = nullptr;
    inline static GcSoundAnchor<McPoint3d> sListenerPosition{McPoint3d(0.0f, 0.0f, 0.0f)};
    inline static GcSoundAnchor<McVector> sListenerFront{McVector(0.0f, 0.0f, 1.0f)};
    inline static McVector sListenerUp{0.0f, 1.0f, 0.0f};
    inline static McPoint3d sListenerOldPosition{0.0f, 0.0f, 0.0f};
};

OSI_SCRIPT_CLASS(Gc3DSound);

// Keeps the script class "Gc3DSound" in a program that links the game library.
void GrLinkSoundScripts();
