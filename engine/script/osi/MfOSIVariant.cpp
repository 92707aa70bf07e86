/*
 * Carries out the ownership rules for values that have a payload. Dispose and Duplicate call in
 * here after OwnsPayload has said yes, so the last branch of each function is left with script
 * objects and arrays, which carry their own reference count.
 */
#include "script/osi/MfOSIVariant.h"

#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSIStringTable.h"
#include "script/osi/MfOSISystem.h"

void McOSIVariant::DisposePayload()
{
    if (type == kOSIString) {
        delete AsPointer<McOSIString>();
    } else if (type == kOSIStringTable) {
        MrOSIReleaseStringTable(AsPointer<MtUInt8>());
    } else if (MrOSIIsGameObject(type)) {
        // A game object's word is a handle and not an address, so this test must come before the
        // branch that reads the word as a pointer.
        GetGlobalOSISystem().NativeObjects().Release(Word());
    } else if (auto* object = AsPointer<MxReferenceCountable>()) {
        if (--object->mRefCount <= 0)
            object->Free();
    }
}

McOSIVariant McOSIVariant::DuplicatePayload() const
{
    // A dynamic string has one owner and no count, so it is copied; the other payloads gain a
    // share and keep the same word.
    if (type == kOSIString)
        return MrOSINewString(MrOSIStringText(*this));
    if (type == kOSIStringTable)
        MrOSIRetainStringTable(AsPointer<MtUInt8>());
    else if (MrOSIIsGameObject(type))
        GetGlobalOSISystem().NativeObjects().Retain(Word());
    else if (auto* object = AsPointer<MxReferenceCountable>())
        ++object->mRefCount;
    return *this;
}
