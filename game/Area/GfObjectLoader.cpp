/*
 * Turns the rows of an area's object table that stand for plain areas into main areas of the area
 * director. The table is stamped with the area and its rows are checked before the first one is
 * read. Each row then costs one rendered frame, whether or not it creates anything.
 */
#include "Area/GfObjectLoader.h"

#include "Area/GfArea.h"
#include "Area/GfGameUtils.h"
#include "Directors/GfAreaDirector.h"
#include "render/MfScreen.h"

namespace {

constexpr MtULong kBarRows = 7;

} // namespace

void GcObjectLoader::LoadObjects(McIdentifier area, std::vector<_GcAreaInfo>& records, const char* directory,
                                 McTextObject* progress, McTextObject* track, bool show) const
{
    SetAreaID(area);
    const McSLKVector<McSLKRecord> rows = GetObjects();
    CheckRows(rows, kRowSize);
    for (MtULong k = 0; k < rows.Count(); ++k) {
        const McSLKRecord row = rows[k];
        const McIdentifier id(row.U32(0));
        const McFixedStringTemplate<5> name = MrAsString(id);
        McScreenManager::sPrimaryScreen->RenderLoop();
        if (k < kBarRows)
            GcAreaLoader::ShowLoadingBar(MtUInt16(k + 1), progress, track);

        const MtULong flags = row.U32(56);
        // Of these three bits only kObjArea may be set: 0x010 passes, while 0x030, 0x110 and 0 are
        // skipped.
        if ((flags & (kObjArea | kObjMoveable | kObjTrans)) != kObjArea)
            continue;
        const McPoint3d pos(row.Float(4), row.Float(8), row.Float(12));
        GcAreaDirector::AddMainArea(name.c_str(), id, pos, directory, area, show);
        if (auto* model = dynamic_cast<GcArea*>(GcAreaDirector::Get(id))) {
            // Added to the translation the matrix already holds, not stored over it.
            model->mAreaMatrix._41 += pos.mX;
            model->mAreaMatrix._42 += pos.mY;
            model->mAreaMatrix._43 += pos.mZ;
        }
        records.push_back({id, kAreaDirector});
        if (show)
            GcAreaDirector::Show(id, area);
    }
}
