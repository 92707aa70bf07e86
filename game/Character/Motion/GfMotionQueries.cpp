// Questions other code asks of a motion system: ground under the actor, a crushing wall.
#include "Character/Motion/GfMotionSystem.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/Octree/GfOctreeDirector.h"

bool GcMotionSystem::IsOnGround()
{
    const float reach = mGroundOffset > 0.0f ? mGroundOffset : mRollRadius;
    return bool(
        GcOctreeDirector::CastRay(mNewLoc, McPoint3d(mNewLoc.mX, mNewLoc.mY - reach, mNewLoc.mZ)).mPolys);
}

bool GcMotionSystem::CheckCrushed1(const GcCollisionModel* model, MtLong side)
{
    // The sides' bits do not follow the side order; the diagonal probes never crush.
    static constexpr MtLong kSideBits[] = {0x20, 0x8, 0x4, 0x1};
    if (!model || side < 0 || side > 3 || !(model->mCrushFlags & kSideBits[side]))
        return false;
    KillHero(McIdentifier(MrFourCC("crsh")));
    return true;
}
