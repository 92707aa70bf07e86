// The falling hero's ledge test: a wall at the top of its reach, free space a unit above it,
// and a nearly level top between the two heights three units out.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr MtUInt8 kOutOfWater = 54;

} // namespace

void GcMotionSystem::CheckForCliffHang()
{
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    if (!mover)
        return;
    const McPoint3d top(mNewLoc.mX, mNewLoc.mY + mRukHeight, mNewLoc.mZ);
    const McVector f = mover->GetForwardVector();
    // Ahead, behind, then either side; the first wall met decides.
    const McPoint3d directions[] = {
        {f.mX, 0.0f, f.mZ}, {-f.mX, 0.0f, -f.mZ}, {f.mZ, 0.0f, -f.mX}, {-f.mZ, 0.0f, f.mX}};
    McAutoRefPtr<GcPolyList> wall;
    McPoint3d far;
    for (const McPoint3d& direction : directions) {
        far = top + direction * 3.0f;
        if ((wall = GcOctreeDirector::CastRay(top, far).mPolys))
            break;
    }
    if (!wall)
        return;
    const McPoint3d up(0.0f, 1.0f, 0.0f);
    if (GcOctreeDirector::CastRay(top + up, far + up).mPolys)
        return;
    const GtRayResult ledgeTop = GcOctreeDirector::CastRay(far + up, far);
    if (!ledgeTop.mPolys)
        return;
    const McPoint3d ledge = ledgeTop.mHit;
    mHangingWallNormal = ledgeTop.mPolys->mFirst->mPoly.mNormal;
    if (!(mHangingWallNormal.mY > 0.95))
        return;

    const McPoint3d saved = mNewLoc;
    mHangingModelSlot = -1;
    for (MtULong slot = 0; GcOctreeDirector::sCollisionModel && slot < MtULong(GcOctreeDirector::kModelSlots);
         ++slot)
        if (GcOctreeDirector::sCollidedModel &&
            (*GcOctreeDirector::sCollisionModel)[slot] == GcOctreeDirector::sCollidedModel)
            mHangingModelSlot = MtLong(slot);
    mMS_Flags |= kHangingAtCliff;
    mover->ForceAnim(kGrabSlot);
    mHangingWallNormal = wall->mFirst->mPoly.mNormal;
    // Facing into the wall, against its normal.
    float yaw = float(std::atan2(double(mHangingWallNormal.mX), double(mHangingWallNormal.mZ)));
    yaw = yaw * 57.2957802f + 180.0f;
    if (yaw > 180.0f)
        yaw -= 360.0f;
    mover->SetOrientation(McPoint3d(0.0f, yaw, 0.0f));
    mNewLoc.mY = float(double(ledge.mY - mRukHeight) - 1.1);
    mHangingWallNormal.mY = 0.0f;
    mHangingWallNormal.Normalize(0.00001f);
    const McVector& n = mHangingWallNormal;
    const McPoint3d open(mNewLoc.mX + float(3.0 * n.mX), float(ledge.mY - 0.1),
                         mNewLoc.mZ + float(3.0 * n.mZ));
    const McPoint3d behind(open.mX - float(6.0 * n.mX), open.mY, open.mZ - float(6.0 * n.mZ));
    if (const GtRayResult face = GcOctreeDirector::CastRay(open, behind); face.mPolys) {
        // A hair out of the wall face, so that the move check does not find the character on
        // the face itself.
        mNewLoc.mX = face.mHit.mX + 0.01f * n.mX;
        mNewLoc.mZ = face.mHit.mZ + 0.01f * n.mZ;
    }
    if (OldNewPosCheck(nullptr, nullptr)) {
        mNewLoc = saved;
        mMS_Flags &= ~kHangingAtCliff;
    }
}

void GcMotionSystem::FollowHangingModel()
{
    if (mHangingModelSlot < 0 || !GcOctreeDirector::sCollisionModel)
        return;
    if (const GcCollisionModel* model = (*GcOctreeDirector::sCollisionModel)[mHangingModelSlot]) {
        McVector moved;
        model->GetDeltaPos(moved);
        mNewLoc = mNewLoc + McPoint3d(moved.mX, moved.mY, moved.mZ);
    }
}

void GcMotionSystem::ProcessPullUp()
{
    GcRuk* hero = GcGame::sRuk;
    if (hero && hero->IsPullingUp()) {
        mMS_Flags |= kPullingUp;
        return;
    }
    if (!(mMS_Flags & kPullingUp))
        return;
    mMS_Flags &= ~(kHangingAtCliff | kPullingUp);
    mOrientation.mY = 0.0f;
    // Out of the wall the hang faced before standing up on the ledge.
    CheckWallCloseness();
    if (hero) {
        // Each hero's arms end at their own height above the ledge.
        static constexpr struct {
            MtULong hero;
            float lift;
        } kLifts[] = {{MrFourCC("uvno"), 5.4f}, {MrFourCC("vyra"), 5.46f}, {MrFourCC("vask"), 4.86f},
                      {MrFourCC("fenu"), 5.0f}, {MrFourCC("drav"), 5.4f},  {MrFourCC("ysel"), 5.4f},
                      {MrFourCC("orva"), 9.4f}, {MrFourCC("selt"), 9.4f}};
        for (const auto& entry : kLifts)
            if (hero->mCharacterID == McIdentifier(entry.hero))
                mNewLoc.mY += entry.lift;
        // Where the body's root bone stands, when the hero has one.
        const MtULong root = hero->GetBoneIndex(McIdentifier(MrHashString("Bip01")));
        if (root != GcCharacter::kNoBone && !hero->mMatrixList.empty()) {
            mNewLoc.mX = hero->mMatrixList[root]._41;
            mNewLoc.mZ = hero->mMatrixList[root]._43;
        }
    }
    mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kHeadUnderWater);
    mMS_Flags &= ~kBounce;
    RaiseEvent(kOutOfWater, CreateVariant(false));
    mObjLoc = mNewLoc;
}
