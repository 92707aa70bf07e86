#pragma once
// The attack spheres of one character, read from its "spheres.cdx": a collision volume of its
// own whose tests walk the spheres. Spheres are switched by bone; the counter counts activation
// requests (unsigned 16-bit, wrapping), not active spheres. Apart from the segment test, the
// set strikes only while enabled with a non-zero counter, and only with its active spheres;
// every sphere can be struck. Per-sphere results go to the hit records, never to the caller's
// type.

#include "Object/Collision/GfAttackSphere.h"
#include "foundation/MfAutoRefPtr.h"

#include <functional>
#include <vector>

// The owner's skeleton as the spheres see it: the bone world matrices (kept in place while the
// set exists), their count, and the index of a bone by its identifier (any index at or beyond
// the count for a bone the skeleton lacks).
struct GtAttackSkeleton {
    const McFastMatrix* mMatrixList = nullptr;
    MtULong mNumBones = 0;
    std::function<MtULong(McIdentifier)> mBoneIndex;
};

struct _GcSphereInfo {
    bool mHit = false;
    McIdentifier mBoneID;
    _GcCollisionType mHitType = kNoCollision;
};

class GcAttackSpheres : public GcCollisionObject {
    MR_DECLARE_TYPE_INFO(GcAttackSpheres)

public:
    // An empty set (the type registry's form).
    GcAttackSpheres() = default;
    // The spheres of the size bytes of a spheres.cdx on the owner's skeleton, all inactive. A
    // file shorter than its count says, or a sphere on a bone the skeleton lacks, raises
    // kFileBad and builds nothing.
    GcAttackSpheres(const MtUInt8* data, MtULong size, const GtAttackSkeleton& skeleton);

    void Activate(McIdentifier boneID);
    void Deactivate(McIdentifier boneID);
    void ActivateAll();
    void DeactivateAll();

    // Places every sphere from its bone.
    void Transform(McFastMatrix* matrix) override;
    void Render() override;

    // Dispatch: cylinder, prism, attack sphere, attack-sphere set, then any other sphere.
    bool CollisionWith(GcCollisionObject* other, _GcCollisionType& type) override;
    // Each active sphere against the other set's spheres, active or not, until one hits.
    bool CollisionWith(GcAttackSpheres* other);
    bool CollisionWith(GcAttackSphere* sphere);
    bool CollisionWith(GcBoundingPoly* poly);
    bool CollisionWith(GcBoundingCylinder* cylinder);
    bool CollisionWith(GcBoundingSphere* sphere);
    bool CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type) override;
    bool CollisionWith(const McPoint3d& point, _GcCollisionType& type) override;
    bool CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type) override;
    // Every sphere, ungated, against the segment from start toward end; hitPoint receives the
    // hit nearest start.
    bool CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                       McPoint3d* hitPoint) override;

    MtULong mNumSpheres = 0;
    std::vector<McAutoRefPtr<GcAttackSphere>> mSpheres;
    bool mIsEnabled = true;
    MtUInt16 mActiveCount = 0;
    std::vector<_GcSphereInfo> mSphereInfo;

private:
    // Whether the set strikes at all.
    bool Armed() const { return mIsEnabled && mActiveCount != 0; }
    // test(sphere, record) for each active sphere; true when any hit (recorded in mHit).
    template <class Test> bool Strike(Test&& test);
};
