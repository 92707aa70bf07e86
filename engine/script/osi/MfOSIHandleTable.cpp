/*
 * Hands out numbers that stand for reference-counted objects, so that a number whose object was
 * let go is recognised instead of followed. Register keeps one handle per pair of object and type,
 * while Find, Retain and Release go through Live, which checks the number against its slot. Each
 * share of a handle holds one reference on the object, so both counts must move together.
 */
#include "script/osi/MfOSIHandleTable.h"

#include "script/osi/MfOSIError.h"

namespace {

// A handle is the slot number plus one in its low bits and the slot's generation above.
constexpr int kSlotBits = 20;
constexpr MtULong kSlotMask = (MtULong(1) << kSlotBits) - 1;
constexpr MtUInt16 kGenerationMask = 0xFFF;

// Adding one keeps 0 from being a handle: slot 4 at generation 2 gives 0x200005.
MtULong MakeHandle(MtULong slot, MtUInt16 generation)
{
    return (MtULong(generation) << kSlotBits) | (slot + 1);
}

} // namespace

MtULong McOSIHandleTable::Register(MxReferenceCountable* object, MtUInt16 type)
{
    auto [found, added] = mByObject.try_emplace({object, type}, 0);
    if (!added) {
        Retain(found->second);
        return found->second;
    }
    MtULong slot;
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else if (mEntries.size() < kSlotMask) {
        slot = MtULong(mEntries.size());
        mEntries.emplace_back();
    } else {
        // The placeholder 0 must go, or the next Register of this pair would find it and return 0
        // as its handle.
        mByObject.erase(found);
        MrOSIError("Too many native objects held by scripts");
    }
    Entry& entry = mEntries[slot];
    entry.mObject = object;
    entry.mType = type;
    entry.mShares = 1;
    ++object->mRefCount;
    found->second = MakeHandle(slot, entry.mGeneration);
    return found->second;
}

const McOSIHandleTable::Entry* McOSIHandleTable::Live(MtULong handle) const
{
    // Handle 0 wraps round to the largest number here and fails the range check below.
    MtULong slot = (handle & kSlotMask) - 1;
    if (slot >= mEntries.size())
        return nullptr;
    const Entry& entry = mEntries[slot];
    if (entry.mShares == 0 || MakeHandle(slot, entry.mGeneration) != handle)
        return nullptr;
    return &entry;
}

McOSIHandleTable::Entry* McOSIHandleTable::Live(MtULong handle)
{
    return const_cast<Entry*>(static_cast<const McOSIHandleTable*>(this)->Live(handle));
}

MxReferenceCountable* McOSIHandleTable::Find(MtULong handle, MtUInt16 type) const
{
    const Entry* entry = Live(handle);
    return entry && entry->mType == type ? entry->mObject : nullptr;
}

void McOSIHandleTable::Retain(MtULong handle)
{
    if (Entry* entry = Live(handle)) {
        ++entry->mShares;
        ++entry->mObject->mRefCount;
    }
}

void McOSIHandleTable::Release(MtULong handle)
{
    Entry* entry = Live(handle);
    if (!entry)
        return;
    MxReferenceCountable* object = entry->mObject;
    if (--entry->mShares == 0) {
        // The slot is free before the object may go, whose destructor may make handles.
        mByObject.erase({object, entry->mType});
        entry->mObject = nullptr;
        // Old handles to this slot stop matching in Live: after 0x200005 the slot's next object
        // gets 0x300005.
        entry->mGeneration = MtUInt16((entry->mGeneration + 1) & kGenerationMask);
        mFree.push_back((handle & kSlotMask) - 1);
    }
    // The local pointer is needed because the entry is already cleared when its last share goes.
    if (--object->mRefCount <= 0)
        object->Free();
}
