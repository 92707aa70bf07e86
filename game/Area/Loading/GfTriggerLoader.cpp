/*
 * Reads two lists out of one table, boxes and planes, and adds each entry to the collision-physics
 * group with a record of its kind.
 */
#include "Area/Loading/GfTriggerLoader.h"

#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"

namespace {

McPoint3d Point(const McSLKRecord& row, MtULong at)
{
    return McPoint3d(row.Float(at), row.Float(at + 4), row.Float(at + 8));
}

} // namespace

void GcTriggerLoader::LoadTriggers(std::vector<_GcAreaInfo>& records, bool shown) const
{
    const McSLKVector<McSLKRecord> boxes = GetTriggerBoxes();
    const McSLKVector<McSLKRecord> planes = GetTriggerPlanes();
    CheckRows(boxes, kRowSize);
    // Both lists are checked before the first box is added, so a bad plane list cannot leave the
    // boxes behind on their own.
    CheckRows(planes, kPlaneRowSize);
    for (MtULong r = 0; r < boxes.Count(); ++r) {
        const McSLKRecord row = boxes[r];
        const McIdentifier id(row.U32(0));
        // The maximum corner first.
        GcCollisionPhysicsGroup::AddTriggerBox(Point(row, 16), Point(row, 4), id, shown, false);
        records.push_back({id, kCollisionPhysicsGroup, kTriggerBox});
    }
    for (MtULong r = 0; r < planes.Count(); ++r) {
        const McSLKRecord row = planes[r];
        const McIdentifier id(row.U32(0));
        const McPoint3d normal = Point(row, 52);
        // Four points of 12 bytes fill bytes 4 to 51, the normal 52 to 63 and three identifiers 64
        // to 75, which ends the 76-byte row.
        GcCollisionPhysicsGroup::AddTriggerPlane(Point(row, 4), Point(row, 16), Point(row, 28),
                                                 Point(row, 40), McVector(normal.mX, normal.mY, normal.mZ),
                                                 id, McIdentifier(row.U32(64)), McIdentifier(row.U32(68)),
                                                 McIdentifier(row.U32(72)), shown);
        records.push_back({id, kCollisionPhysicsGroup, kTriggerPlane});
    }
}
