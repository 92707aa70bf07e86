#include "Character/Bosses/GfHiveLoader.h"

#include "Area/GfGameUtils.h"
#include "Character/Bosses/GfHive.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfReleaseLog.h"

// Hives carry no art yet, so the area directory names no model.
void GcHiveLoader::LoadHives(std::vector<_GcAreaInfo>& records, const char*) const
{
    const McSLKVector<McSLKRecord> rows = GetHives();
    CheckRows(rows, kRowSize);
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        const McIdentifier id(row.U32(0));
        const McFixedStringTemplate<5> name = MrAsString(id);
        const McPoint3d pos(row.Float(4), row.Float(8), row.Float(12));
        const MtULong life = row.U32(44);
        const McIdentifier creature(row.U32(48));
        // The life-0 spawner breeds where it stands; a hive with life at its start position.
        const McAutoRefPtr<GcHive> hive =
            life == 0 ? new GcHive(name.c_str(), id, creature, pos)
                      : new GcHive(name.c_str(), id, creature,
                                   GcCollisionPhysicsGroup::GetStartPosition(McIdentifier(row.U32(56))),
                                   MtInt16(MtUInt16(life)));
        if (!GcAreaDirector::AddHive(hive)) {
            __MrDebugMessageRelease("Hive %s skipped: its identifier is taken", name.c_str());
            continue;
        }
        records.push_back({id, kAreaDirector});
        hive->mMoveInterpreter->SetPosition(pos, false);
        hive->mMotionSystem->SetObjLoc(pos);
        if (life != 0)
            hive->mMoveInterpreter->SetOrientation(row.Float(16));
        GcAreaDirector::Show(id, kNoIdentifier);
    }
}
