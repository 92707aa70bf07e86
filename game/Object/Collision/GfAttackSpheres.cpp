/*
 * Builds a character's attack spheres from file data, switches them by bone and tests them as one
 * volume. Most tests go through Strike, which checks that the set is armed, runs a given test on
 * each active sphere and marks the hits. mSpheres and mSphereInfo run in parallel, so an index
 * means the same sphere in both. Transform must have placed the spheres before they are tested,
 * and hit marks stay set here until someone else clears them.
 */
#include "Object/Collision/GfAttackSpheres.h"

#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfSpheresFile.h"
#include "base/MfError.h"

#include <limits>

MR_DEFINE_TYPE_INFO(GcAttackSpheres, GcCollisionObject)

GcAttackSpheres::GcAttackSpheres(const MtUInt8* data, MtULong size, const GtAttackSkeleton& skeleton)
{
    const std::vector<GtSphereRecord> records = GrReadSpheresFile(data, size);
    std::vector<MtULong> bones;
    for (const GtSphereRecord& record : records) {
        // Without a lookup function the index becomes the largest MtULong, which fails the range
        // check below like an unknown bone.
        const MtULong index = skeleton.mBoneIndex ? skeleton.mBoneIndex(record.mBoneID) : MtULong(-1);
        // A sphere needs a bone to hang on.
        if (!skeleton.mMatrixList || index >= skeleton.mNumBones)
            MrThrow(kFileBad);
        // Bones are resolved for the whole file before the first sphere is made, so a bad record
        // cannot leave a half-built set.
        bones.push_back(index);
    }
    mNumSpheres = MtULong(records.size());
    mSphereInfo.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The sphere keeps this pointer and reads the matrix again at each Transform.
        const McFastMatrix* matrix = &skeleton.mMatrixList[bones[i]];
        auto* sphere =
            new GcAttackSphere(records[i].mCenter, records[i].mRadius, bones[i], records[i].mBoneID, matrix);
        sphere->mPivotPoint = McPoint3d(matrix->_41, matrix->_42, matrix->_43);
        mSpheres.push_back(sphere);
        mSphereInfo[i].mBoneID = records[i].mBoneID;
    }
}

void GcAttackSpheres::Activate(McIdentifier boneID)
{
    // Counts the request, not the spheres: it rises by one whether the bone carries none or
    // several.
    ++mActiveCount;
    for (auto& sphere : mSpheres) {
        if (sphere->mBoneID == boneID)
            sphere->mActive = true;
    }
}

void GcAttackSpheres::Deactivate(McIdentifier boneID)
{
    // Two Activate calls and one Deactivate for the same bone leave its spheres off but the
    // counter at 1: the set is still armed, yet these spheres no longer strike.
    --mActiveCount;
    for (auto& sphere : mSpheres) {
        if (sphere->mBoneID == boneID)
            sphere->mActive = false;
    }
}

void GcAttackSpheres::ActivateAll()
{
    for (auto& sphere : mSpheres) {
        sphere->mActive = true;
        // Counts once per sphere, unlike Activate: five spheres add 5, so the matching call is
        // DeactivateAll, not Deactivate for one bone.
        ++mActiveCount;
    }
}

void GcAttackSpheres::DeactivateAll()
{
    for (auto& sphere : mSpheres) {
        sphere->mActive = false;
        --mActiveCount;
    }
}

void GcAttackSpheres::Transform(McFastMatrix* matrix)
{
    for (auto& sphere : mSpheres)
        sphere->Transform(matrix);
}

void GcAttackSpheres::Render()
{
    for (auto& sphere : mSpheres)
        sphere->Render();
}

template <class Test> bool GcAttackSpheres::Strike(Test&& test)
{
    if (!Armed())
        return false;
    bool result = false;
    // Goes on after a hit so that each active sphere gets its own record; mHit is only ever set
    // here.
    for (std::size_t i = 0; i < mSpheres.size(); ++i) {
        if (mSpheres[i]->mActive && test(*mSpheres[i], mSphereInfo[i])) {
            mSphereInfo[i].mHit = true;
            result = true;
        }
    }
    return result;
}

bool GcAttackSpheres::CollisionWith(GcCollisionObject* other, _GcCollisionType&)
{
    if (!other)
        return false;
    const McTypeInfo* info = other->GetTypeInfo();
    if (info->IsMember(GcBoundingCylinder::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingCylinder*>(other));
    if (info->IsMember(GcBoundingPoly::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingPoly*>(other));
    // Tested before GcBoundingSphere, its base, which would otherwise claim attack spheres.
    if (info->IsMember(GcAttackSphere::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcAttackSphere*>(other));
    if (info->IsMember(GcAttackSpheres::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcAttackSpheres*>(other));
    if (info->IsMember(GcBoundingSphere::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingSphere*>(other));
    return false;
}

bool GcAttackSpheres::CollisionWith(GcAttackSpheres* other)
{
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo&) {
        for (auto& target : other->mSpheres) {
            // The cast turns the smart pointer into a plain pointer of the exact type, selecting
            // the sphere-against-sphere overload. One hit is enough for this sphere's record.
            if (sphere.CollisionWith(static_cast<GcAttackSphere*>(target)))
                return true;
        }
        return false;
    });
}

bool GcAttackSpheres::CollisionWith(GcAttackSphere* other)
{
    // Asking the other sphere gives the same answer, since distance and summed radii are
    // symmetric.
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo&) { return other->CollisionWith(&sphere); });
}

bool GcAttackSpheres::CollisionWith(GcBoundingPoly* poly)
{
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo& info) {
        // The kind of hit lands in this sphere's record; the cylinder and sphere tests leave
        // mHitType as it was.
        return sphere.CollisionWith(poly, info.mHitType);
    });
}

bool GcAttackSpheres::CollisionWith(GcBoundingCylinder* cylinder)
{
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo&) { return sphere.CollisionWith(cylinder); });
}

bool GcAttackSpheres::CollisionWith(GcBoundingSphere* other)
{
    // GcAttackSphere's overload for plain spheres returns false, so this records no hit.
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo&) { return sphere.CollisionWith(other); });
}

bool GcAttackSpheres::CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType&)
{
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo& info) {
        return sphere.CollisionWith(plane, direction, info.mHitType);
    });
}

bool GcAttackSpheres::CollisionWith(const McPoint3d& point, _GcCollisionType&)
{
    return Strike([&](GcAttackSphere& sphere, _GcSphereInfo& info) {
        return sphere.CollisionWith(point, info.mHitType);
    });
}

bool GcAttackSpheres::CollisionWith(const McPoint3d&, float, _GcCollisionType&)
{
    return false;
}

bool GcAttackSpheres::CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType&,
                                    McPoint3d* hitPoint)
{
    bool result = false;
    float best = std::numeric_limits<float>::max();
    // Does not go through Strike: inactive spheres and a disabled set are tested too, and their
    // hits are recorded.
    for (std::size_t i = 0; i < mSpheres.size(); ++i) {
        McPoint3d q;
        if (!mSpheres[i]->CollisionWith(end, start, mSphereInfo[i].mHitType, &q))
            continue;
        mSphereInfo[i].mHit = true;
        result = true;
        const McPoint3d d = q - start;
        const float d2 = d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ;
        // Squared distances suffice for comparing: hits 3 and 5 from start compare as 9 and 25. On
        // a tie the earlier sphere's point stays, and without a hit hitPoint is left untouched.
        if (hitPoint && d2 < best) {
            *hitPoint = q;
            best = d2;
        }
    }
    return result;
}
