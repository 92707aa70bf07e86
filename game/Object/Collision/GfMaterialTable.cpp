#include "Object/Collision/GfMaterialTable.h"

#include "foundation/MfReleaseLog.h"

void GcMaterialTable::AfterConstruction()
{
    MrGuard([&] { CheckRows(Records(), kRecordSize); },
            [&](const McCatchMessage&) {
                __MrDebugMessageRelease("%s: the material records run past the table's %u bytes",
                                        GetFileName().c_str(), unsigned(GetImageSize()));
                return true;
            });
}

MtULong GcMaterialTable::GetMaterialFlags(MtULong material) const
{
    const McSLKVector<McSLKRecord> records = Records();
    for (MtULong i = 0; i < records.Count(); ++i) {
        const McSLKRecord record = records[i];
        if (record.U32(0) == material)
            return record.U32(4);
    }
    return 0;
}
