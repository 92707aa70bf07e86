#pragma once
// The game's long-lived sounds in two stores: the registry of area sounds, each under its
// sound identifier and its area's identifier, which the area loader shows, hides and removes
// with the area; and the sound table, 1,111 numbered slots filled once at set-up, through which
// game code plays sounds by number. Slots 44 x t to 44 x t + 43 are the block of hero type t.
// It also stops and restarts all of them around a cut-scene.

#include "Audio/Gf3DSound.h"
#include "Audio/GfCharacterSoundSpawnEvent.h"
#include "foundation/MfAutoPtr.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"

#include <array>
#include <vector>

// The hero type that selects a hero's block of 44 slots.
enum _GtSoundTableRukType : MtUInt8 {
    kRukUvno = 0,
    kRukVyra = 1,
    kRukDravek = 2,
    kRukYselin = 3,
    kRukFenu = 4,
    kRukVask = 5,
};

struct _GtStaticSound {
    McAutoRefPtr<Gc3DSound> mSound;
    McIdentifier mSoundID{kNoIdentifier};
    McIdentifier mAreaID{kNoIdentifier};
    // Set by StopAllTemporarily when the sound was playing looping.
    bool mRestartLooping = false;
};

class GcStaticSoundsPtrArray {
public:
    GcStaticSoundsPtrArray() = delete;

    static constexpr MtULong kTableSize = 1111;
    static constexpr MtULong kSoundsPerRuk = 44;
    // The owner of the area records that stand for registered area sounds.
    static constexpr McIdentifier kStaticSounds{MrFourCC("StSd")};

    // Empties both stores, stopping nothing; starting also registers the handler of the
    // characters' animation-event sounds (once, however often it starts). Always 0.
    static MtULong Init(bool stop);
    static GcCharacterSoundSpawnEvent& GetSoundEventHandler();
    // Empties the registry and frees its storage; the table stays.
    static void ResetNodes();

    // The registry. Operations by pair act on the first record with both identifiers.
    static MtULong AddSound(Gc3DSound* sound, McIdentifier soundID, McIdentifier areaID);
    // Stops the sound, releases its buffers and drops the record.
    static MtULong RemoveSound(McIdentifier soundID, McIdentifier areaID);
    // Plays the sound looping.
    static void ShowSound(McIdentifier soundID, McIdentifier areaID);
    static void HideSound(McIdentifier soundID, McIdentifier areaID);
    static std::vector<_GtStaticSound>* GetArrayPtr() { return &sSoundPtrArray; }

    // The table. A slot past the table is an empty slot.
    static void AddSoundToTable(Gc3DSound* sound, MtULong slot);
    static void RemoveSoundFromTable(MtULong slot);
    static void PlayTableSound(MtULong slot, bool loop, bool overlap);
    static void StopTableSound(MtULong slot);
    // The slot's sound, or null; the table keeps it.
    static Gc3DSound* GetTableSoundPtr(MtULong slot);
    // A new sound copied from the slot's (a default sound for an empty slot); the caller keeps
    // it alive and checks it in with CheckInTableSoundCopy before dropping it.
    static Gc3DSound* GetTableSoundCopy(MtULong slot);
    static void CheckInTableSoundCopy(Gc3DSound* sound);
    // Binds the hero type's block to the hero ('cnt1'); a type past 5 counts as 0.
    static void SetCurrentRuk(_GtSoundTableRukType hero);
    static _GtSoundTableRukType GetCurrentRuk() { return sCurrentRuk; }
    // The hero type of a hero identifier ('uvno' and unknown ones 0, 'vyra' 1, ... 'vask' 5).
    static _GtSoundTableRukType RukTypeOf(McIdentifier hero);

    // Both stores: the registry in order, then the slots ascending.
    static void StopAllTemporarily();
    static void RestartAllStoppedTemporarily();
    static void StopAllPermanently();

private:
    static _GtStaticSound* Find(McIdentifier soundID, McIdentifier areaID);
    static _GtStaticSound* Slot(MtULong slot);
    template <class Visit> static void ForEach(Visit visit);

    inline static std::vector<_GtStaticSound> sSoundPtrArray;
    inline static std::array<McAutoPtr<_GtStaticSound>, kTableSize> sSoundPtrTable;
    inline static _GtSoundTableRukType sCurrentRuk = kRukUvno;
};
