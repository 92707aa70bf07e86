/*
 * Builds an area's objects from the rows of its object table, each through the director its flags
 * select. LoadObjects checks the whole table, then sorts each row with KindOf. Areas are added,
 * fetched back from their director, moved by Place, recorded and shown in the shared loop, while
 * moveables leave it for LoadMoveable, which does all of that itself. Fetching back is how a row
 * finds out whether its director holds the right kind of object; a row that fails this is logged
 * and gets no record.
 */
#include "Area/Loading/GfObjectLoader.h"

#include "Area/GfArea.h"
#include "Area/GfGameUtils.h"
#include "Area/Loading/GfLoadingBar.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfBackDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "foundation/MfReleaseLog.h"

namespace {

// Rows 0 to 6 move the bar to steps 1 to 7; later rows leave the dots alone and only render.
constexpr MtULong kBarRows = 7;

enum class MeObjectKind { kNone, kMoveable, kUnlitMoveable, kMainArea, kTransArea, kBackArea };

// The tests run in order of precedence: moveable wins over both area forms, and the area bit wins
// over the back bit. So 0x130 is a lit moveable, 0x110 a transparent area, 0x028 an unlit moveable
// and 0x008 a background area, while 0x100 alone is no kind.
MeObjectKind KindOf(MtULong flags)
{
    const bool area = flags & GcObjectLoader::kObjArea;
    const bool moveable = flags & GcObjectLoader::kObjMoveable;
    if (area)
        return moveable                              ? MeObjectKind::kMoveable
               : (flags & GcObjectLoader::kObjTrans) ? MeObjectKind::kTransArea
                                                     : MeObjectKind::kMainArea;
    if (moveable)
        return MeObjectKind::kUnlitMoveable;
    return (flags & GcObjectLoader::kObjBack) ? MeObjectKind::kBackArea : MeObjectKind::kNone;
}

// The drawn model stands where the row says; its constructor placed only the collision.
bool Place(McRenderNode* node, const McPoint3d& pos)
{
    auto* model = dynamic_cast<GcArea*>(node);
    if (!model)
        return false;
    // Added to the translation rather than assigned, so an offset the matrix already holds is
    // kept; a second call would move the model twice.
    model->mAreaMatrix._41 += pos.mX;
    model->mAreaMatrix._42 += pos.mY;
    model->mAreaMatrix._43 += pos.mZ;
    return true;
}

} // namespace

void GcObjectLoader::LoadMoveable(const McSLKRecord& row, McIdentifier area, const char* directory,
                                  std::vector<_GcAreaInfo>& records, bool show)
{
    const McIdentifier rowID(row.U32(0));
    const McFixedStringTemplate<5> name = MrAsString(rowID);
    const MtULong flags = row.U32(56);
    const bool lit = flags & kObjArea;
    McIdentifier id = kNoIdentifier;
    GcMoveableObj* object = nullptr;
    // The area director chooses the identifier and returns it in id, whereas the no-light director
    // registers the object under the row's own. The fetch, the record and Show below must
    // therefore use id, not rowID.
    if (lit) {
        GcAreaDirector::AddMoveableObj(name.c_str(), rowID, area, directory, id);
        object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    } else {
        id = rowID;
        GcNoLightDirector::AddMoveableObj(name.c_str(), rowID, area, directory);
        object = dynamic_cast<GcMoveableObj*>(GcNoLightDirector::Get(id, kNoIdentifier));
    }
    if (!object) {
        __MrDebugMessageRelease("Object %s skipped: its identifier holds another kind of object",
                                name.c_str());
        return;
    }
    records.push_back({id, lit ? kAreaDirector : GcNoLightDirector::kNoLightDirector});
    const McPoint3d pos(row.Float(4), row.Float(8), row.Float(12));
    const McPoint3d orientation(row.Float(16), row.Float(20), row.Float(24));
    // The move interpreter and the motion system are given the same position and orientation, all
    // before the collision box is set up.
    object->mMoveInterpreter->SetPosition(pos, false);
    object->mMotionSystem->SetObjLoc(pos);
    object->mMoveInterpreter->SetOrientation(orientation);
    object->mMotionSystem->SetOrientation(orientation);
    const McPoint3d min(row.Float(32), row.Float(36), row.Float(40));
    const McPoint3d max(row.Float(44), row.Float(48), row.Float(52));
    object->InitializeCollisionPhysics(min, max, id, area, (flags & kObjCylinder) ? 0x001 : 0x400, directory);
    if (!show)
        return;
    if (lit)
        GcAreaDirector::Show(id, area);
    else
        GcNoLightDirector::Show(id, area);
}

void GcObjectLoader::LoadObjects(McIdentifier area, std::vector<_GcAreaInfo>& records, const char* directory,
                                 const GcLoadingBar& bar, bool show) const
{
    SetAreaID(area);
    const McSLKVector<McSLKRecord> rows = GetObjects();
    CheckRows(rows, kRowSize);
    for (MtULong k = 0; k < rows.Count(); ++k) {
        const McSLKRecord row = rows[k];
        const McIdentifier id(row.U32(0));
        const McFixedStringTemplate<5> name = MrAsString(id);
        bar.Frame();
        // Step renders a frame of its own, so each of the first seven rows renders two: a table of
        // 10 rows gives 17 frames.
        if (k < kBarRows)
            bar.Step(MtUInt16(k + 1));

        const McPoint3d pos(row.Float(4), row.Float(8), row.Float(12));
        McIdentifier director = kNoIdentifier;
        McRenderNode* node = nullptr;
        switch (KindOf(row.U32(56))) {
        case MeObjectKind::kMainArea:
            GcAreaDirector::AddMainArea(name.c_str(), id, pos, directory, area, show);
            director = kAreaDirector;
            node = dynamic_cast<McRenderNode*>(GcAreaDirector::Get(id));
            break;
        case MeObjectKind::kTransArea:
            GcTransDirector::AddMainArea(name.c_str(), id, pos, directory, area, show);
            director = kTransDirector;
            node = GcTransDirector::Get(id, area);
            break;
        case MeObjectKind::kBackArea:
            GcBackDirector::AddArea(name.c_str(), id, pos, directory, area);
            director = kBackDirector;
            node = GcBackDirector::Get(id);
            break;
        case MeObjectKind::kMoveable:
        case MeObjectKind::kUnlitMoveable:
            LoadMoveable(row, area, directory, records, show);
            // Continues the row loop, not the switch, so the placing and recording below are for
            // areas alone.
            continue;
        case MeObjectKind::kNone:
            __MrDebugMessageRelease("Object %s skipped: its flags name no kind", name.c_str());
            continue;
        }
        if (!Place(node, pos)) {
            __MrDebugMessageRelease("Object %s skipped: its identifier holds another kind of object",
                                    name.c_str());
            continue;
        }
        records.push_back({id, director});
        if (!show)
            continue;
        if (director == kAreaDirector)
            GcAreaDirector::Show(id, area);
        else if (director == kTransDirector)
            GcTransDirector::Show(id, area);
        else
            GcBackDirector::Show(id);
    }
}
