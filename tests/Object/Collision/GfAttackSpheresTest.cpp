// Attack spheres: the set read from spheres.cdx on a skeleton (and refused on a damaged file or a
// missing bone), spheres following their bones, the activation counter, the strike tests and the
// ray casts.
#include "Object/Collision/GfAttackSpheres.h"
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "base/MfError.h"
#include "foundation/MfBaseString.h"
#include "platform/d3d/MfD3DMath.h"
#include "tools/collision/MfSpheresWriter.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Bone ids are hashes of the name. The records and the skeleton's index both get theirs here, so a
// record finds its bone only when the two names hash alike.
McIdentifier Bone(const char* name)
{
    return McIdentifier(MrHashString(_McBaseString(name)));
}

// A skeleton of three bones whose matrices are plain moves to the given origins.
class Skeleton {
public:
    // Each matrix starts as the identity, which puts the bones at the origin until Move is called.
    // The index maps the hashed name to the matrix's position, so kNames[1] is bone 1.
    Skeleton()
    {
        for (int i = 0; i < 3; ++i) {
            D3DUtil_SetIdentityMatrix(mMatrices[i].mMatrix);
            mIndex[Bone(kNames[i])] = MtULong(i);
        }
        // The view points into this object, and the lambda below captures this. The Skeleton must
        // therefore outlive any set that still uses its matrices, and a copied Skeleton would
        // still have a view of the first one.
        mView.mMatrixList = mMatrices;
        mView.mNumBones = 3;
        // 0xFFFFFFFF is the answer for a bone the skeleton lacks. The refusal of "Bip01_Tail"
        // further down depends on it.
        mView.mBoneIndex = [this](McIdentifier bone) {
            const auto found = mIndex.find(bone);
            return found == mIndex.end() ? MtULong(0xFFFFFFFF) : found->second;
        };
    }
    // Sets the origin outright instead of adding to it, and leaves the rotation part alone. Placed
    // spheres follow only at their next Transform.
    void Move(int bone, const McPoint3d& origin)
    {
        mMatrices[bone]._41 = origin.mX;
        mMatrices[bone]._42 = origin.mY;
        mMatrices[bone]._43 = origin.mZ;
    }

    static constexpr const char* kNames[3] = {"Bip01_Pelvis", "Bip01_R_Hand", "Bip01_L_Hand"};
    McFastMatrix mMatrices[3];
    std::map<McIdentifier, MtULong> mIndex;
    GtAttackSkeleton mView;
};

// The file bytes die when this returns, so a set built here has to work without them. The caller
// takes the raw pointer into a McAutoRefPtr.
GcAttackSpheres* Load(const std::vector<GtSphereRecord>& records, const Skeleton& skeleton)
{
    const std::vector<MtUInt8> bytes = MrWriteSpheres(records);
    return new GcAttackSpheres(bytes.data(), MtULong(bytes.size()), skeleton.mView);
}

TEST(GcAttackSpheres, ReadOntoTheSkeletonsBones)
{
    Skeleton skeleton;
    skeleton.Move(1, McPoint3d(10, 0, 0));
    const std::vector<MtUInt8> bytes =
        MrWriteSpheres({{1.0f, Bone("Bip01_R_Hand"), {0, 1, 0}}, {0.5f, Bone("Bip01_Pelvis"), {0, 0, 0}}});
    // The count fills the first four bytes with its high byte first, so 2 lands in byte 3. The
    // first radius follows: 1.0f is 0x3F800000, hence 0x3F and 0x80.
    ASSERT_EQ(bytes[3], 2);
    ASSERT_EQ(bytes[4], 0x3F);
    ASSERT_EQ(bytes[5], 0x80) << "1.0 big-endian";
    McAutoRefPtr<GcAttackSpheres> set =
        new GcAttackSpheres(bytes.data(), MtULong(bytes.size()), skeleton.mView);
    ASSERT_EQ(set->mNumSpheres, 2u);
    const GcAttackSphere& hand = *set->mSpheres[0];
    EXPECT_EQ(hand.mBoneIndex, 1u);
    // The sphere holds the address of the skeleton's own matrix, not a copy. That is why a later
    // Move followed by Transform is enough to carry the sphere along.
    EXPECT_EQ(hand.mBoneMatrix, &skeleton.mMatrices[1]);
    EXPECT_EQ(hand.mRadiusSquared, 1.0f);
    EXPECT_FALSE(hand.mActive);
    EXPECT_EQ(hand.mPivotPoint.mX, 10.0f) << "the bone's origin when the set was built";
    EXPECT_EQ(set->mSphereInfo[1].mBoneID, Bone("Bip01_Pelvis"));
    EXPECT_EQ(set->mActiveCount, 0);

    // The first placement's previous centre is the construction-time one; later the last one.
    set->Transform(nullptr);
    // The offset (0, 1, 0) on a bone at (10, 0, 0) gives (10, 1, 0), and radius 1 puts the top at
    // 2. The old centre is still the bare offset, without the bone's origin.
    EXPECT_TRUE(MrNearEqual(hand.mTransCenter, McPoint3d(10, 1, 0), 0));
    EXPECT_TRUE(MrNearEqual(hand.mOldCenter, McPoint3d(0, 1, 0), 0));
    EXPECT_EQ(hand.mTransTop, 2.0f);
    skeleton.Move(1, McPoint3d(10, 5, 0));
    set->Transform(nullptr);
    EXPECT_TRUE(MrNearEqual(hand.mOldCenter, McPoint3d(10, 1, 0), 0));
    // The bone is now at y = 5, so the centre is at 6 and the bottom at 6 - 1 = 5.
    EXPECT_EQ(hand.mTransBottom, 5.0f);

    // A file with a count of zero is valid. ActivateAll makes one request per sphere, so here it
    // makes none.
    McAutoRefPtr<GcAttackSpheres> empty = Load({}, skeleton);
    empty->ActivateAll();
    EXPECT_EQ(empty->mActiveCount, 0);
    _GcCollisionType type = kNoCollision;
    EXPECT_FALSE(empty->CollisionWith(McPoint3d(0, 0, 0), type));
}

TEST(GcAttackSpheres, DamagedFilesAndMissingBonesAreRefused)
{
    Skeleton skeleton;
    const std::vector<MtUInt8> good = MrWriteSpheres({{1.0f, Bone("Bip01_Pelvis"), {0, 0, 0}}});
    std::vector<std::vector<MtUInt8>> bad;
    // Tries every proper prefix of a good file, from no bytes at all to one byte short, so a cut
    // inside any field must be noticed.
    for (std::size_t length = 0; length < good.size(); ++length)
        bad.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(length));
    // This file is well formed. Only the bone lookup can refuse it, and it must raise the same
    // error as a cut file.
    bad.push_back(MrWriteSpheres({{1.0f, Bone("Bip01_Tail"), {0, 0, 0}}}));
    for (const auto& bytes : bad) {
        try {
            GcAttackSpheres set(bytes.data(), MtULong(bytes.size()), skeleton.mView);
            ADD_FAILURE() << bytes.size() << " bytes were taken";
        } catch (const McCatchMessage& error) {
            EXPECT_EQ(error.mError, kFileBad);
        }
    }
    // A view left as it was constructed, with no matrices, count or lookup filled in, must be
    // refused even though the file is good.
    GtAttackSkeleton none;
    EXPECT_THROW(GcAttackSpheres(good.data(), MtULong(good.size()), none), McCatchMessage);
}

TEST(GcAttackSpheres, TheCounterCountsRequests)
{
    Skeleton skeleton;
    McAutoRefPtr<GcAttackSpheres> set =
        Load({{1, Bone("Bip01_R_Hand"), {}}, {1, Bone("Bip01_R_Hand"), {}}, {1, Bone("Bip01_Pelvis"), {}}},
             skeleton);
    set->Activate(Bone("Bip01_R_Hand"));
    EXPECT_EQ(set->mActiveCount, 1) << "two spheres on one bone, one request";
    EXPECT_TRUE(set->mSpheres[0]->mActive && set->mSpheres[1]->mActive);
    EXPECT_FALSE(set->mSpheres[2]->mActive);
    set->Activate(Bone("Bip01_Tail"));
    EXPECT_EQ(set->mActiveCount, 2) << "a bone of no sphere still counts";
    set->DeactivateAll();
    // DeactivateAll takes one off per sphere whether or not it was active. 2 - 3 wraps to 65535 in
    // the 16-bit counter, and the three requests of ActivateAll bring it back round to 2.
    EXPECT_EQ(set->mActiveCount, 65535) << "three requests down from 2 wrap";
    set->ActivateAll();
    EXPECT_EQ(set->mActiveCount, 2);
    set->Deactivate(Bone("Bip01_R_Hand"));
    EXPECT_EQ(set->mActiveCount, 1);
    EXPECT_FALSE(set->mSpheres[0]->mActive);
    EXPECT_TRUE(set->mSpheres[2]->mActive);
}

TEST(GcAttackSpheres, StrikesNeedActiveSpheresAndTheSumOfSquaredRadii)
{
    Skeleton mine;
    Skeleton theirs;
    McAutoRefPtr<GcAttackSpheres> attacker = Load({{3, Bone("Bip01_R_Hand"), {}}}, mine);
    McAutoRefPtr<GcAttackSpheres> victim = Load({{4, Bone("Bip01_Pelvis"), {}}}, theirs);
    struct Case {
        float apart;
        // Radii 3 and 4 give 9 + 16 = 25. At 4.9 apart the squared distance is 24.01 and they
        // meet; at 5.0 it is exactly 25 and they do not. A test on the plain sum, 7, would accept
        // both.
        bool active;
        bool hit;
    } cases[] = {{4.9f, true, true}, {5.0f, true, false}, {4.9f, false, false}};
    for (const Case& c : cases) {
        // Only the victim's bone moves. Both sets still need Transform before the strike, because
        // the test works on placed centres.
        theirs.Move(0, McPoint3d(c.apart, 0, 0));
        attacker->Transform(nullptr);
        victim->Transform(nullptr);
        if (c.active)
            attacker->ActivateAll();
        _GcCollisionType type = kWallCollision;
        EXPECT_EQ(attacker->CollisionWith(static_cast<GcCollisionObject*>(victim), type), c.hit) << c.apart;
        EXPECT_EQ(type, kWallCollision) << "the set never writes the caller's type";
        EXPECT_EQ(attacker->mSphereInfo[0].mHit, c.hit);
        if (c.active)
            attacker->DeactivateAll();
        // Cleared by hand so that a hit recorded in one case cannot pass for a hit in the next.
        attacker->mSphereInfo[0].mHit = false;
    }
    // The victim's spheres are struck whatever their own state; a plain sphere never is.
    attacker->ActivateAll();
    theirs.Move(0, McPoint3d(1, 0, 0));
    victim->Transform(nullptr);
    _GcCollisionType type = kNoCollision;
    EXPECT_TRUE(attacker->CollisionWith(static_cast<GcAttackSpheres*>(victim)));
    // Radius 4 at distance 1 overlaps the attacker's sphere deeply, so the refusal comes from the
    // kind of volume and not from the distance.
    GcBoundingSphere plain(4.0f, McPoint3d(1, 0, 0));
    EXPECT_FALSE(attacker->CollisionWith(static_cast<GcCollisionObject*>(&plain), type));
    // Against a cylinder and a prism; the prism's kind goes to the hit record.
    GcBoundingCylinder cylinder(1.0f, 2.0f, McPoint3d(3.5f, 0, 0));
    // The axis is 3.5 away. The squared radii, 9 + 1 = 10, would fall short of 12.25, so this hit
    // shows that cylinders are held to a different rule; 3.5 is below the plain sum of 4.
    EXPECT_TRUE(attacker->CollisionWith(static_cast<GcCollisionObject*>(&cylinder), type));
    GcBoundingPoly box(McPoint3d(2, -1, -1), McPoint3d(4, 1, 1));
    EXPECT_TRUE(attacker->CollisionWith(static_cast<GcCollisionObject*>(&box), type));
    // The sphere of radius 3 reaches x = 3 and the box starts at x = 2. The caller's type is not
    // the place to look for the kind of contact; the sphere's hit record is.
    EXPECT_EQ(attacker->mSphereInfo[0].mHitType, kFrontCollision);
}

TEST(GcAttackSpheres, RayCastsAgainstTheBones)
{
    Skeleton skeleton;
    skeleton.Move(0, McPoint3d(5, 0.5f, 0));
    skeleton.Move(1, McPoint3d(8, 0, 0));
    McAutoRefPtr<GcAttackSpheres> set =
        Load({{1, Bone("Bip01_Pelvis"), {0, 0, 0}}, {1, Bone("Bip01_R_Hand"), {0, 0, 0}}}, skeleton);
    const GcAttackSphere& pelvis = *set->mSpheres[0];
    // The hit point is the closest approach moved back by the full radius, not the exact surface
    // point. Along y = 0 the closest approach to the pelvis is x = 5, which gives 4, where the
    // true surface is near 4.13. For a start at 4.8 the point therefore lies behind the start.
    struct Case {
        const char* name;
        McPoint3d start, end;
        bool hit;
        McPoint3d at;
    } cases[] = {
        {"passes within the radius", {0, 0, 0}, {10, 0, 0}, true, {4, 0, 0}},
        {"ends inside", {0, 0.5f, 0}, {5, 0.5f, 0}, true, {4, 0.5f, 0}},
        {"starts and ends inside", {4.8f, 0.5f, 0}, {5, 0.5f, 0}, true, {4, 0.5f, 0}},
        {"stops short", {0, 0, 0}, {3, 0, 0}, false, {}},
        {"zero length outside", {0, 0, 0}, {0, 0, 0}, false, {}},
        {"passes beside", {0, 2, 0}, {10, 2, 0}, false, {}},
    };
    for (const Case& c : cases) {
        // 99 marks an untouched result: a miss must leave the caller's point alone.
        McPoint3d at(99, 99, 99);
        EXPECT_EQ(pelvis.CastRay(c.start, c.end, at), c.hit) << c.name;
        if (c.hit)
            EXPECT_TRUE(MrNearEqual(at, c.at, 1e-5f)) << c.name << ": " << at.mX << "," << at.mY;
        else
            EXPECT_EQ(at.mX, 99.0f) << c.name;
    }
    // The set's segment test, ungated, keeps the hit nearest the segment's origin.
    set->Transform(nullptr);
    McPoint3d at;
    _GcCollisionType type = kNoCollision;
    // The second point is the segment's origin, so the cast runs from x = 20 down to 0. It meets
    // the hand at 8 + 1 = 9 and the pelvis at 6, and 9 is nearer to 20. No sphere was activated.
    EXPECT_TRUE(set->CollisionWith(McPoint3d(0, 0, 0), McPoint3d(20, 0, 0), type, &at));
    EXPECT_TRUE(MrNearEqual(at, McPoint3d(9, 0, 0), 1e-5f)) << at.mX;
    // Both spheres are marked as hit although only one point is returned.
    EXPECT_TRUE(set->mSphereInfo[0].mHit && set->mSphereInfo[1].mHit);
}

} // namespace
