#pragma once
// An object's animation table, "<dir>/<name>.slb": read in place, @0 the object's identifier
// (unread), @4 a capacity (unread), @8 the record count and @12 the offset of the records, one
// 32-bit animation identifier each, in the order the object loads them.

#include "foundation/MfIdentifier.h"
#include "foundation/MfSLKManager.h"

class GcObjAnimLoader : public McSLKFile {
public:
    explicit GcObjAnimLoader(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad when the records do not lie inside the image.
    static McAutoRefPtr<GcObjAnimLoader> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcObjAnimLoader>(path);
    }
    void AfterConstruction();

    MtULong GetSize() const { return Root().U32(8); }
    // The record's animation, or the none identifier past the count.
    McIdentifier GetAnimID(const MtULong& index) const;
};
