/*
 * Turns each row of an area's spot-light table into a light held by the light director, noting its
 * identifier in the caller's records.
 */
#include "Directors/Lighting/GfSpotLoader.h"

#include "Directors/Lighting/GfLightDirector.h"

void GcSpotLoader::LoadLights(std::vector<_GcAreaInfo>& records) const
{
    const McSLKVector<McSLKRecord> rows = GetLights();
    CheckRows(rows, kRowSize);
    for (MtULong r = 0; r < rows.Count(); ++r) {
        // Columns are read by byte offset, four bytes each; the last, at 56, ends at kRowSize. The
        // call takes them in a different order from the row.
        const McSLKRecord row = rows[r];
        const McIdentifier id(row.U32(0));
        const McRGBAFloats colour{row.Float(32), row.Float(36), row.Float(40), row.Float(44)};
        // A light whose identifier is taken is refused; its record and show concern the first.
        GcLightDirector::AddSpotLight(id, colour, row.Float(28), {row.Float(4), row.Float(8), row.Float(12)},
                                      {row.Float(16), row.Float(20), row.Float(24)}, row.Float(48),
                                      row.Float(52), row.Float(56));
        records.push_back({id, GcLightDirector::kLightDirector});
        GcLightDirector::Show(id);
    }
}
