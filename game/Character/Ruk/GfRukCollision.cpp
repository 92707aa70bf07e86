// The hero's body from its cylinder table.
#include "Character/GfCylinderSLK.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfReleaseLog.h"

void GcRuk::InitializeCollisionPhysics(McIdentifier, const char* directory)
{
    const McAutoRefPtr<GcCylinderSLK> table = LoadCylinderTable(directory);
    if (!table) {
        __MrDebugMessageRelease("The hero %s cannot be set up without its body table", mName.c_str());
        // Setup cannot go on without the table, since both corners of the body come from it.
        MrThrow(kFileBad);
    }
    mCollisionMinPt = table->Min();
    mCollisionMaxPt = table->Max();
    CreateCollisionPhysics(mCollisionMinPt, mCollisionMaxPt, kCreateCylinder);
}

void GcRuk::GetCollisionPts(McPoint3d& min, McPoint3d& max) const
{
    // A caller may pass the members themselves as the outputs. Each output is tested on its own,
    // so one may be a member while the other is not.
    if (&min != &mCollisionMinPt)
        min = mCollisionMinPt;
    if (&max != &mCollisionMaxPt)
        max = mCollisionMaxPt;
}
