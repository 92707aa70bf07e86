/*
 * Holds the game's shared sounds in two stores: a list searched by sound and area identifier, and
 * a table of owned records addressed by slot number. Find and Slot are the lookups behind the
 * other methods and give null for a missing sound, which the callers treat as nothing to do. The
 * methods that stop or restart everything walk both stores through ForEach and use a mark in each
 * record to remember loops. Init empties both stores and connects the handler for animation
 * events.
 */
#include "Audio/GfStaticSoundsPtrArray.h"

#include "Object/Events/GfEventManager.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfSharedConstants.h"

namespace {

constexpr McIdentifier kHeroID{MrFourCC("cnt1")};

} // namespace

// Empty slots are skipped, so a visitor gets existing records only. It must not add or remove list
// records, as that would invalidate the running iteration.
template <class Visit> void GcStaticSoundsPtrArray::ForEach(Visit visit)
{
    for (_GtStaticSound& record : sSoundPtrArray)
        visit(record);
    for (McAutoPtr<_GtStaticSound>& slot : sSoundPtrTable)
        if (slot)
            visit(*slot);
}

GcCharacterSoundSpawnEvent& GcStaticSoundsPtrArray::GetSoundEventHandler()
{
    // Made after the event manager's registry, so it withdraws from it before that goes.
    static GcCharacterSoundSpawnEvent handler;
    return handler;
}

MtULong GcStaticSoundsPtrArray::Init(bool stop)
{
    sSoundPtrArray.clear();
    for (McAutoPtr<_GtStaticSound>& slot : sSoundPtrTable)
        slot = nullptr;
    if (!stop) {
        // Removing first keeps a repeated Init from registering the same handler twice.
        GcEventManager::RemoveHandler(&GetSoundEventHandler(), kAnimationEventType, kAllEventObjects);
        GcEventManager::RegisterHandler(&GetSoundEventHandler(), kAnimationEventType, kAllEventObjects);
    }
    return 0;
}

void GcStaticSoundsPtrArray::ResetNodes()
{
    // Swapping with an empty vector also gives back the memory, which clear would keep.
    std::vector<_GtStaticSound>().swap(sSoundPtrArray);
}

// Returns the first match. The pointer leads into the vector, so adding or removing a sound makes
// it invalid.
_GtStaticSound* GcStaticSoundsPtrArray::Find(McIdentifier soundID, McIdentifier areaID)
{
    for (_GtStaticSound& record : sSoundPtrArray)
        if (record.mSoundID == soundID && record.mAreaID == areaID)
            return &record;
    return nullptr;
}

_GtStaticSound* GcStaticSoundsPtrArray::Slot(MtULong slot)
{
    return slot < kTableSize ? static_cast<_GtStaticSound*>(sSoundPtrTable[slot]) : nullptr;
}

MtULong GcStaticSoundsPtrArray::AddSound(Gc3DSound* sound, McIdentifier soundID, McIdentifier areaID)
{
    // Only a full match of sound and both identifiers is refused; another sound under the same
    // identifiers is added, and Find goes on returning the earlier one.
    for (const _GtStaticSound& record : sSoundPtrArray)
        if (record.mSound == sound && record.mSoundID == soundID && record.mAreaID == areaID)
            return 0;
    sSoundPtrArray.push_back({sound, soundID, areaID, false});
    return 0;
}

MtULong GcStaticSoundsPtrArray::RemoveSound(McIdentifier soundID, McIdentifier areaID)
{
    _GtStaticSound* record = Find(soundID, areaID);
    if (!record)
        return 0;
    // Holds a reference of its own, so the sound outlives the erased record until the end of the
    // method.
    const McAutoRefPtr<Gc3DSound> sound = record->mSound;
    sound->Stop();
    sound->DeallocateD3DBuffers();
    sSoundPtrArray.erase(sSoundPtrArray.begin() + (record - sSoundPtrArray.data()));
    return 0;
}

void GcStaticSoundsPtrArray::ShowSound(McIdentifier soundID, McIdentifier areaID)
{
    if (_GtStaticSound* record = Find(soundID, areaID))
        record->mSound->Play(true, false);
}

void GcStaticSoundsPtrArray::HideSound(McIdentifier soundID, McIdentifier areaID)
{
    if (_GtStaticSound* record = Find(soundID, areaID))
        record->mSound->Stop();
}

void GcStaticSoundsPtrArray::AddSoundToTable(Gc3DSound* sound, MtULong slot)
{
    if (slot >= kTableSize)
        return;
    // The former sound is stopped and released first, even when the new one is null; adding null
    // therefore empties the slot.
    RemoveSoundFromTable(slot);
    if (sound)
        sSoundPtrTable[slot] = new _GtStaticSound{sound, kNoIdentifier, kNoIdentifier, false};
}

void GcStaticSoundsPtrArray::RemoveSoundFromTable(MtULong slot)
{
    if (_GtStaticSound* record = Slot(slot)) {
        record->mSound->Stop();
        sSoundPtrTable[slot] = nullptr;
    }
}

void GcStaticSoundsPtrArray::PlayTableSound(MtULong slot, bool loop, bool overlap)
{
    if (_GtStaticSound* record = Slot(slot))
        record->mSound->Play(loop, overlap);
}

void GcStaticSoundsPtrArray::StopTableSound(MtULong slot)
{
    if (_GtStaticSound* record = Slot(slot))
        record->mSound->Stop();
}

// This is the slot's own sound, not a copy: changes to its position or volume affect everyone who
// plays the slot.
Gc3DSound* GcStaticSoundsPtrArray::GetTableSoundPtr(MtULong slot)
{
    _GtStaticSound* record = Slot(slot);
    return record ? static_cast<Gc3DSound*>(record->mSound) : nullptr;
}

Gc3DSound* GcStaticSoundsPtrArray::GetTableSoundCopy(MtULong slot)
{
    // Made before the lookup, so an empty or invalid slot yields a fresh sound and not null.
    auto* copy = new Gc3DSound;
    if (_GtStaticSound* record = Slot(slot))
        *copy = *record->mSound;
    return copy;
}

void GcStaticSoundsPtrArray::CheckInTableSoundCopy(Gc3DSound* sound)
{
    if (sound)
        sound->CleanupBeforeKill();
}

void GcStaticSoundsPtrArray::SetCurrentRuk(_GtSoundTableRukType hero)
{
    // A value past kRukVask becomes kRukUvno, which keeps the number usable as a factor and index
    // for slots.
    sCurrentRuk = hero <= kRukVask ? hero : kRukUvno;
    // Covers this hero's block only: type 2 runs from 2 * kSoundsPerRuk up to, but not including,
    // 3 * kSoundsPerRuk.
    for (MtULong slot = kSoundsPerRuk * sCurrentRuk; slot < kSoundsPerRuk * (sCurrentRuk + 1u); ++slot)
        if (_GtStaticSound* record = Slot(slot))
            record->mSound->SyncToCharacter(kHeroID);
}

_GtSoundTableRukType GcStaticSoundsPtrArray::RukTypeOf(McIdentifier hero)
{
    switch (hero.mIdentifier) {
    case MrFourCC("vyra"):
        return kRukVyra;
    case MrFourCC("drav"):
        return kRukDravek;
    case MrFourCC("ysel"):
        return kRukYselin;
    case MrFourCC("fenu"):
        return kRukFenu;
    case MrFourCC("vask"):
        return kRukVask;
    // An identifier not listed above counts as kRukUvno, the same fallback SetCurrentRuk uses.
    default:
        return kRukUvno;
    }
}

void GcStaticSoundsPtrArray::StopAllTemporarily()
{
    ForEach([](_GtStaticSound& record) {
        // The mark is written only for a sound that is playing, so a second call before the
        // restart keeps the marks of the first. A one-shot sound gets false and is not started
        // again.
        if (record.mSound->IsPlaying()) {
            record.mRestartLooping = record.mSound->IsPlayingLooping();
            record.mSound->Stop();
        }
    });
}

void GcStaticSoundsPtrArray::RestartAllStoppedTemporarily()
{
    ForEach([](_GtStaticSound& record) {
        if (record.mRestartLooping) {
            record.mSound->Play(true, false);
            // Cleared after use, so another restart does not play the loop again.
            record.mRestartLooping = false;
        }
    });
}

void GcStaticSoundsPtrArray::StopAllPermanently()
{
    ForEach([](_GtStaticSound& record) {
        if (record.mSound->IsPlaying()) {
            // Without a mark, RestartAllStoppedTemporarily passes over this sound.
            record.mRestartLooping = false;
            record.mSound->Stop();
        }
    });
}
