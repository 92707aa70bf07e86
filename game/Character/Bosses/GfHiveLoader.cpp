/*
 * Turns each row of an area's hive table into a hive in play. A row is read by byte offset, the
 * hive is built and offered to the area director, and only an accepted one is recorded, placed and
 * shown. Registration comes first because a refused hive is cleaned up and must leave nothing in
 * the caller's records.
 */
#include "Character/Bosses/GfHiveLoader.h"

#include "Area/GfGameUtils.h"
#include "Character/Bosses/GfHive.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfReleaseLog.h"

void GcHiveLoader::LoadHives(std::vector<_GcAreaInfo>& records, const char* directory) const
{
    const McSLKVector<McSLKRecord> rows = GetHives();
    // Comes before the reads below: the last of them, at offset 56, takes four bytes and so ends
    // at kRowSize, 60.
    CheckRows(rows, kRowSize);
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        const McIdentifier id(row.U32(0));
        const McFixedStringTemplate<5> name = MrAsString(id);
        const McPoint3d pos(row.Float(4), row.Float(8), row.Float(12));
        // Handed on as a signed 16-bit number, so 32767 is the largest life that arrives
        // unchanged.
        const MtULong life = row.U32(44);
        const McIdentifier creature(row.U32(48));
        // Keeps the low eight bits: 255 is the most a row can ask for.
        const MtUInt8 count = MtUInt8(row.U32(52));
        // The life-0 spawner breeds where it stands; a hive with life at its start position.
        const McAutoRefPtr<GcHive> hive =
            life == 0 ? new GcHive(name.c_str(), id, creature, pos, count)
                      : new GcHive(name.c_str(), directory, id, creature,
                                   GcCollisionPhysicsGroup::GetStartPosition(McIdentifier(row.U32(56))),
                                   MtInt16(MtUInt16(life)), count);
        if (!GcAreaDirector::AddHive(hive)) {
            __MrDebugMessageRelease("Hive %s skipped: its identifier is taken", name.c_str());
            hive->CleanUp();
            continue;
        }
        records.push_back({id, kAreaDirector});
        // The move interpreter and the motion system each get the position, so the two agree from
        // the start.
        hive->mMoveInterpreter->SetPosition(pos, false);
        hive->mMotionSystem->SetObjLoc(pos);
        if (life != 0) {
            hive->mMoveInterpreter->SetOrientation(row.Float(16));
            // A sphere volume of the box, which the hero's shots are tested against.
            hive->InitializeCollisionPhysics({row.Float(20), row.Float(24), row.Float(28)},
                                             {row.Float(32), row.Float(36), row.Float(40)}, id, kNoIdentifier,
                                             kCreateSphere, directory);
            hive->mCollisionPhysics->mFlags |= kCollidePointProjectiles;
        }
        GcAreaDirector::Show(id, kNoIdentifier);
    }
}
