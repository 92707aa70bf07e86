/*
 * Loads a table of surface materials and finds a material's flags by a linear search. Load errors
 * are passed on to the caller, and only a damaged file is logged first.
 */
#include "Object/Collision/GfMaterialTable.h"

#include "foundation/MfReleaseLog.h"

McAutoRefPtr<GcMaterialTable> GcMaterialTable::GetSLKFile(const char* path)
{
    McAutoRefPtr<GcMaterialTable> table;
    MrGuard([&] { table = McSLKManager::GetSLKFile<GcMaterialTable>(path); },
            [&](const McCatchMessage& failure) {
                if (failure.mError == kFileBad)
                    __MrDebugMessageRelease("Material table %s is damaged and not used: its surfaces have no "
                                            "materials",
                                            path);
                return true;
            });
    return table;
}

void GcMaterialTable::AfterConstruction()
{
    // GetMaterialFlags reads both fields of a record without a bounds test of its own and relies
    // on this check.
    CheckRows(Records(), kRecordSize);
}

MtULong GcMaterialTable::GetMaterialFlags(MtULong material) const
{
    const McSLKVector<McSLKRecord> records = Records();
    for (MtULong i = 0; i < records.Count(); ++i) {
        const McSLKRecord record = records[i];
        // The first match wins: with records (3, 65536) and (3, 131072), material 3 gives 65536.
        if (record.U32(0) == material)
            return record.U32(4);
    }
    return 0;
}
