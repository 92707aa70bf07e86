#pragma once
// A level's surface materials, "material.slb": one counted vector of records, each the material
// number stored with the collision triangles and the surface flags of that material, in file
// order. The surface kind is one bit among bits 16 to 27 of the flags.

#include "foundation/MfSLKManager.h"

class GcMaterialTable : public McSLKFile {
public:
    static constexpr MtULong kRecordSize = 8;

    explicit GcMaterialTable(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad, with a release-log line naming the file, when the image
    // is damaged or its records run past it.
    static McAutoRefPtr<GcMaterialTable> GetSLKFile(const char* path);
    void AfterConstruction();

    MtULong GetSize() const { return Records().Count(); }
    // The flags of the first record for the material; 0 when none has it.
    MtULong GetMaterialFlags(MtULong material) const;

private:
    McSLKVector<McSLKRecord> Records() const { return McSLKVector<McSLKRecord>(Root(), kRecordSize); }
};
