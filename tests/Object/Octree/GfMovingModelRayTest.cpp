// Ray casts against the moving models a character touches: the nearest hit of the octree and
// the slotted models, the model a moving object hides from its own casts, the owner and movement
// of the model hit, the largest drop, and models forgotten when they go.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "platform/xfile/MfD3DXMesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A flat square of side 2 round the origin at y 0, facing up, already y up.
std::unique_ptr<GcCollisionModel> Square()
{
    // Corners run round the square in x and z. They are packed as three floats, 12 bytes a vertex,
    // to match the D3DFVF_XYZ layout and the stride passed to the mesh.
    const float corners[4][3] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    std::vector<BYTE> bytes(4 * 12);
    std::memcpy(bytes.data(), corners, sizeof corners);
    // The order of each triple decides which side is the front. For 0, 2, 1 the edges from corner
    // 0 are (2, 0, 2) and (2, 0, 0), whose cross product is (0, 4, 0), so the face looks up.
    // Swapping two indices would turn it down, and the downward casts in these tests would meet
    // its back.
    const std::vector<DWORD> indices = {0, 2, 1, 0, 3, 2};
    ID3DXMesh* mesh = new ID3DXMesh(nullptr, 0, D3DFVF_XYZ, 12, std::move(bytes), indices, {0, 0});
    auto model = std::make_unique<GcCollisionModel>(*mesh, true, nullptr);
    // Gives up the reference that came with new; the model does not take that one over.
    mesh->Release();
    return model;
}

// Two level squares, one above the other at heights 2 and 1, stand in slots 0 and 2 with empty
// slots between and after them. A ray straight down near the origin therefore crosses both, and
// the scan of the slots has to step over nulls.
class MovingModelRay : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHigh->Transform(1.0f, {}, {0, 2, 0});
        mLow->Transform(1.0f, {}, {0, 1, 0});
        mSlots = {mHigh.get(), nullptr, mLow.get(), nullptr, nullptr, nullptr};
        GcOctreeDirector::sCollisionModel = &mSlots;
    }
    void TearDown() override
    {
        // The statics outlive the fixture, so they must not keep pointing into it. The members are
        // destroyed after this runs, mSlots before the models, and a model that goes clears itself
        // from the slots this pointer names.
        GcOctreeDirector::sCollisionModel = nullptr;
        GcOctreeDirector::sIgnoreModel = nullptr;
    }

    std::unique_ptr<GcCollisionModel> mHigh = Square();
    std::unique_ptr<GcCollisionModel> mLow = Square();
    std::array<GcCollisionModel*, GcOctreeDirector::kModelSlots> mSlots{};
};

TEST_F(MovingModelRay, TheNearestModelAnswersWithItsOwnerAndMovementUnlessItIsIgnored)
{
    mHigh->m_objMotion = new GcMotionSystem(McIdentifier(MrFourCC("crat")), PHYSICS_OBJECT);
    // The model stands at 2 and the point given is 1.5, so the recorded movement is 1.5 - 2 =
    // -0.5. The cast below still hits at 2, so this call does not shift the surface itself.
    mHigh->UpdateDeltaPosition({0, 1.5f, 0});
    McPoint3d hit;
    McIdentifier object;
    const McAutoRefPtr<GcPolyList> hits = GcOctreeDirector::CastRay({0, 5, 0}, {0, -5, 0}, &hit, &object);
    ASSERT_TRUE(hits);
    EXPECT_EQ(hit.mY, 2.0f);
    EXPECT_EQ(object, McIdentifier(MrFourCC("crat")));
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, mHigh.get());
    EXPECT_EQ(GcOctreeDirector::sObjMovement.mY, -0.5f);

    GcOctreeDirector::sIgnoreModel = mHigh.get();
    // The first cast left the crate's name here. A cast that writes no owner would otherwise leave
    // it standing.
    object = kNoIdentifier;
    ASSERT_TRUE(GcOctreeDirector::CastRay({0, 5, 0}, {0, -5, 0}, &hit, &object));
    EXPECT_EQ(hit.mY, 1.0f);
    EXPECT_EQ(object, kNoIdentifier) << "a model no system has linked names no owner";
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, mLow.get());

    // The squares reach only from -1 to 1 in x, so a ray at 5 passes beside them. The miss must
    // also clear the model recorded by the cast before.
    EXPECT_FALSE(GcOctreeDirector::CastRay({5, 5, 0}, {5, -5, 0}, &hit, &object));
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, nullptr);
}

TEST_F(MovingModelRay, TheResultRecordHoldsWhatTheCastMetAndTheStaticsAreWrittenAsBefore)
{
    const McIdentifier crate(MrFourCC("crat"));
    mHigh->m_objMotion = new GcMotionSystem(crate, PHYSICS_OBJECT);
    mHigh->UpdateDeltaPosition({0, 1.5f, 0});
    mLow->UpdateDeltaPosition({0, 1.25f, 0});
    // The flag lasts for one cast, which is checked below by finding it false again. The squares
    // face the ray, so it does not change what is hit here.
    GcOctreeDirector::sCheckBackFace = true;
    const GtRayResult top = GcOctreeDirector::CastRay({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(top.mPolys);
    EXPECT_EQ(top.mPolys->mSize, 2u) << "both squares, nearest first";
    EXPECT_EQ(top.mHit.mY, 2.0f);
    EXPECT_EQ(top.mModel, mHigh.get());
    EXPECT_EQ(top.mOwner, crate);
    EXPECT_EQ(top.mMovement.mY, -0.5f);
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, mHigh.get());
    EXPECT_EQ(GcOctreeDirector::sObjMovement.mY, -0.5f);
    EXPECT_FALSE(GcOctreeDirector::sCheckBackFace);

    GcOctreeDirector::sIgnoreModel = mHigh.get();
    const GtRayResult low = GcOctreeDirector::CastRay({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(low.mPolys);
    // An ignored model adds no triangles to the list at all, rather than merely losing the place
    // of nearest.
    EXPECT_EQ(low.mPolys->mSize, 1u);
    EXPECT_EQ(low.mHit.mY, 1.0f);
    EXPECT_EQ(low.mModel, mLow.get());
    EXPECT_EQ(low.mOwner, kNoIdentifier);
    // Movement is 1.25 - 1 = 0.25 and is reported even though this model has no owner.
    EXPECT_EQ(low.mMovement.mY, 0.25f);

    const GtRayResult miss = GcOctreeDirector::CastRay({5, 5, 0}, {5, -5, 0});
    EXPECT_FALSE(miss.mPolys);
    EXPECT_EQ(miss.mModel, nullptr);
    EXPECT_EQ(miss.mOwner, kNoIdentifier);
    EXPECT_EQ(miss.mMovement.mY, 0.0f);
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, nullptr);

    // The old form without a hit point still leaves the movement at zero, the model recorded.
    GcOctreeDirector::sIgnoreModel = nullptr;
    EXPECT_TRUE(GcOctreeDirector::CastRay({0, 5, 0}, {0, -5, 0}, nullptr, nullptr));
    EXPECT_EQ(GcOctreeDirector::sObjMovement.mY, 0.0f);
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, mHigh.get());
}

TEST_F(MovingModelRay, TheLargestDropIsCappedAndAModelThatGoesIsForgotten)
{
    // Measured from the standing heights 2 and 1, the moves are -7 and 3, then -2 and 2, then 1
    // and 0. The fall of 7 is cut to 5, the fall of 2 is given as it is, and with nothing falling
    // the answer is still 1.
    const struct {
        float high, low, drop;
    } cases[] = {{-5, 4, 5.0f}, {0, 3, 2.0f}, {3, 1, 1.0f}};
    for (const auto& c : cases) {
        mHigh->UpdateDeltaPosition({0, c.high, 0});
        mLow->UpdateDeltaPosition({0, c.low, 0});
        EXPECT_EQ(GcOctreeDirector::GetMaxObjectDrop(), c.drop) << c.high << " " << c.low;
    }

    McPoint3d hit;
    // Makes the high model the recorded one, so that finding null after it goes means something.
    // The ignore pointer is set only afterwards, since it would keep this cast from meeting that
    // model.
    GcOctreeDirector::CastRay({0, 5, 0}, {0, -5, 0}, &hit, nullptr);
    GcOctreeDirector::sIgnoreModel = mHigh.get();
    mHigh.reset();
    EXPECT_EQ(mSlots[0], nullptr);
    EXPECT_EQ(GcOctreeDirector::sCollidedModel, nullptr);
    EXPECT_EQ(GcOctreeDirector::sIgnoreModel, nullptr);
}

TEST_F(MovingModelRay, AModelThatGoesLeavesTheSlotsOfEveryCharacterAndOfTheHero)
{
    const McIdentifier creature(MrFourCC("crea"));
    const McAutoRefPtr<GcCharacter> other = new GcCharacter;
    ASSERT_TRUE(GcModelDirector::Insert(other, creature));
    GcRuk hero;
    // The hero is not inserted in the director, so this pointer is the way to reach its slots.
    GcGame::sRuk = &hero;
    // The model sits in two slots of one character, 1 and 5, so clearing must not stop at the
    // first match.
    other->mCollisionArray = {nullptr, mLow.get(), nullptr, nullptr, nullptr, mLow.get()};
    hero.mCollisionArray = {mLow.get(), nullptr, nullptr, nullptr, nullptr, nullptr};
    GcOctreeDirector::sCollisionModel = nullptr; // between the collision pass and the post-pass

    mLow.reset();
    // The hero is a local object, so the global pointer to it is taken back before the test ends.
    // The other character stays readable after its removal because the local reference still holds
    // it.
    GcGame::sRuk = nullptr;
    GcModelDirector::Remove(creature);
    const std::array<GcCollisionModel*, 6> empty{};
    EXPECT_EQ(other->mCollisionArray, empty);
    EXPECT_EQ(hero.mCollisionArray, empty);
}

TEST_F(MovingModelRay, TheYesOrNoCastGivesTheNearestHit)
{
    McPoint3d from{0, 5, 0}, to{0, -5, 0}, hit;
    EXPECT_TRUE(GcOctreeDirector::CastRayBool(from, to, hit));
    EXPECT_EQ(hit.mY, 2.0f);
    McPoint3d aside{5, 5, 0}, below{5, -5, 0};
    EXPECT_FALSE(GcOctreeDirector::CastRayBool(aside, below, hit));
}

} // namespace
