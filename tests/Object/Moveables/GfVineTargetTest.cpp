// A tethered vine that the model director shows is something to aim at, at its tether point,
// and stops rays; a vine the hero can catch is neither.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfCollisionSphereSystem.h"
#include "Object/Moveables/GfVine.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfRecordingContext.h"
#include "tools/sample/MfSampleVines.h"

namespace {

// Add notes every id it makes in mVines and TearDown removes exactly those. Googletest builds a
// new fixture object for each test, so the list starts empty.
class VineTargetTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        mContext.emplace();
        Write("Data/Characters/Vine.blk", MrSampleVineArchive());
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body before its Hide call, so a shown vine's record can
        // still be in the array here.
        GcCandidateTargetsArray::ClearTargetsArray();
        for (McIdentifier id : mVines)
            GcModelDirector::Remove(id);
        GrInitModelDirector(true);
        mContext.reset();
        MfFileFixture::TearDown();
    }
    McIdentifier Add(bool tethered)
    {
        McIdentifier id;
        EXPECT_TRUE(GcModelDirector::AddVine(id, tethered, false, 1.0f));
        mVines.push_back(id);
        return id;
    }

    std::optional<McRecordingContext> mContext;
    std::vector<McIdentifier> mVines;
};

TEST_F(VineTargetTest, AShownTetheredVineIsACandidateAimedAtItsTetherUntilItIsHidden)
{
    const McIdentifier catchable = Add(false);
    const McIdentifier tethered = Add(true);
    GcModelDirector::Show(catchable, kNoIdentifier);
    GcModelDirector::Show(tethered, kNoIdentifier);
    // This refers to the live array, so the check after Hide sees the change without fetching it
    // again.
    const std::vector<GcTargetObject>& list = *GcCandidateTargetsArray::GetArrayPtr();
    // One record for two shown vines means the catchable one added none. It is an ASSERT because
    // front() on an empty vector is undefined.
    ASSERT_EQ(list.size(), 1u);
    const GcTargetObject& record = list.front();
    EXPECT_EQ(record.GetID(), tethered);
    EXPECT_EQ(record.mType, kTargetTypeVine);
    EXPECT_EQ(record.mFilterFlags, 2u);

    McPoint3d& tether = GcModelDirector::GetVine(tethered)->GetTetheredPosition();
    // The tether is moved after Show, yet the checks below expect the new values: the record has
    // to read it on each call, not keep a copy.
    tether = {1, 2, 3};
    EXPECT_EQ(record.GetPosition().mZ, 3.0f);
    EXPECT_EQ(record.GetTargetCollisionCenter().mY, 2.0f);
    EXPECT_EQ(record.GetHalfHeigth(), 2.0f);
    EXPECT_EQ(record.PointInside({1, 2, 4.9f}), 1.0f);
    EXPECT_EQ(record.PointInside({1, 2, 5}), 0.0f) << "strictly within 2";

    // Hiding ends the life of the element that record refers to, so only list may be read from
    // here on.
    GcModelDirector::Hide(tethered, kNoIdentifier);
    EXPECT_TRUE(list.empty());
}

TEST_F(VineTargetTest, RaysStopAtAShownTetheredVinesSphere)
{
    const McIdentifier catchable = Add(false);
    const McIdentifier tethered = Add(true);
    // Both spheres at the same place: only the tethered one may answer.
    for (const McIdentifier id : {catchable, tethered}) {
        GcVine* vine = GcModelDirector::GetVine(id);
        // The spheres are set by hand because these vines never go through PreProcess.
        vine->mCollisionSystem = new GcCollisionSphereSystem(id, kVine);
        vine->mCollisionSystem->Init(2.0f, McPoint3d(0, 0, 0));
    }
    McPoint3d hit;
    McIdentifier id;
    EXPECT_FALSE(GcModelDirector::CastRay({-10, 0, 0}, {10, 0, 0}, hit, &id)) << "not shown yet";
    GcModelDirector::Show(catchable, kNoIdentifier);
    GcModelDirector::Show(tethered, kNoIdentifier);
    ASSERT_TRUE(GcModelDirector::CastRay({-10, 0, 0}, {10, 0, 0}, hit, &id));
    EXPECT_EQ(id, tethered);
    // Either crossing passes, x = -2 or x = 2, since abs drops the sign.
    EXPECT_NEAR(std::abs(hit.mX), 2.0f, 1e-3f) << "on the sphere";
    EXPECT_TRUE(GcModelDirector::CastRay({-10, 0, 0}, {10, 0, 0}, hit, nullptr));
    EXPECT_FALSE(GcModelDirector::CastRay({-10, 5, 0}, {10, 5, 0}, hit, &id)) << "passes above";
    GcModelDirector::Hide(tethered, kNoIdentifier);
    // The catchable vine is still shown with its sphere at the origin, and the ray must still pass
    // it by.
    EXPECT_FALSE(GcModelDirector::CastRay({-10, 0, 0}, {10, 0, 0}, hit, &id));
}

} // namespace
