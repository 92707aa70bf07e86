#pragma once
// Native objects reach scripts as 32-bit handles, never as their addresses. A script value of
// a native class holds a handle into this table, and the table holds the object: each share
// of a handle (one per script value) keeps one reference of the object, and the last share
// frees the handle. An object has one handle per script type while any value holds it, so
// two values of one object compare equal. A handle carries a generation count, so a handle
// whose object has gone finds nothing, and so does a handle asked for with the wrong type.

#include "base/MfTypes.h"
#include "foundation/MfReferenceCountable.h"

#include <map>
#include <utility>
#include <vector>

class McOSIHandleTable {
public:
    McOSIHandleTable() = default;
    McOSIHandleTable(const McOSIHandleTable&) = delete;
    McOSIHandleTable& operator=(const McOSIHandleTable&) = delete;

    // The object's handle under type, made on first use; one more share (and one more
    // reference of the object).
    MtULong Register(MxReferenceCountable* object, MtUInt16 type);
    // The object of a live handle of that type, or null.
    MxReferenceCountable* Find(MtULong handle, MtUInt16 type) const;
    // One more share of a live handle; nothing for a dead one.
    void Retain(MtULong handle);
    // Gives up one share of a live handle (nothing for a dead one): the object loses one
    // reference, and the handle goes with its last share.
    void Release(MtULong handle);
    MtULong LiveCount() const { return MtULong(mByObject.size()); }

private:
    struct Entry {
        MxReferenceCountable* mObject = nullptr;
        MtUInt16 mType = 0;
        MtUInt16 mGeneration = 0;
        MtULong mShares = 0;
    };
    Entry* Live(MtULong handle);
    const Entry* Live(MtULong handle) const;

    std::vector<Entry> mEntries;
    std::vector<MtULong> mFree;
    std::map<std::pair<const MxReferenceCountable*, MtUInt16>, MtULong> mByObject;
};
