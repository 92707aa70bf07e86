/*
 * Turns each row of an area's vine table into a vine made through the model director, then placed,
 * shown and recorded for the area.
 */
#include "Object/Moveables/GfVineLoader.h"

#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfVine.h"

void GcVineLoader::LoadVines(std::vector<_GcAreaInfo>& areaInfo) const
{
    const McSLKVector<McSLKRecord> rows = GetVines();
    CheckRows(rows, kRowSize);
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        McIdentifier id = kNoIdentifier;
        GcModelDirector::AddVine(id, row.U32(16) != 0, row.U32(20) != 0, row.Float(24));
        GcVine* vine = GcModelDirector::GetVine(id);
        // A row whose vine cannot be found again by its identifier is skipped and gets no areaInfo
        // record.
        if (!vine)
            continue;
        vine->SetPosition({row.Float(0), row.Float(4), row.Float(8)});
        vine->SetOrientation(row.Float(12));
        GcModelDirector::Show(id, id);
        areaInfo.push_back({id, GcModelDirector::kModelDirector, kVine});
    }
}
