/*
 * Has the area director make one visual object for each row of an area's instance table, under the
 * identifier the row itself carries. The area's identifier is written into the table first, and
 * the loop reads it back from there for the director.
 */
#include "Area/Loading/GfInstanceLoader.h"

#include "Area/GfGameUtils.h"
#include "Area/GfVisualObject.h"
#include "Directors/GfAreaDirector.h"

void GcInstanceLoader::LoadInstances(McIdentifier areaID, std::vector<_GcAreaInfo>& areaInfo,
                                     const char* areaDirectory, bool show) const
{
    SetAreaID(areaID);
    const McSLKVector<McSLKRecord> rows = GetInstances();
    CheckRows(rows, kRowSize);
    for (MtULong k = 0; k < rows.Count(); ++k) {
        const McSLKRecord row = rows[k];
        const McIdentifier instanceID(row.U32(0));
        const McFixedStringTemplate<5> model = MrAsString(McIdentifier(row.U32(4)));
        GcAreaDirector::AddVisualObjectInstance(areaDirectory, model.c_str(), instanceID, GetAreaID());
        areaInfo.push_back({instanceID, kAreaDirector});
        // The record is already in the list, so a row whose object fails this cast stays recorded
        // and only its placing is left out.
        if (auto* object = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(instanceID)))
            object->SetPosition(McPoint3d(row.Float(8), row.Float(12), row.Float(16)));
        if (show)
            GcAreaDirector::Show(instanceID, GetAreaID());
    }
}
