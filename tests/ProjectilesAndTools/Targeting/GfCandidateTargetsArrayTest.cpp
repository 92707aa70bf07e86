// The candidate-target list and its records: one record per object in show order, the hero's
// record apart, filter bits and a targeteer's check of them, the queries on a moveable object's
// cylinder, and the area director adding and removing the objects it shows.
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfSharedConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The parameter is an array of exactly five characters, four letters and the terminator, so a text
// of any other length does not compile.
McIdentifier Id(const char (&text)[5])
{
    return McIdentifier(MrFourCC(text));
}

// Returns a copy of the identifiers in list order, so a result stays valid when the list changes.
// The hero's record is kept elsewhere and does not appear here.
std::vector<McIdentifier> Listed()
{
    std::vector<McIdentifier> ids;
    for (const GcTargetObject& record : *GcCandidateTargetsArray::GetArrayPtr())
        ids.push_back(record.GetID());
    return ids;
}

class CandidateTargetsTest : public ::testing::Test {
protected:
    // The target list, the hero's record and the director's nodes are static, so whatever one test
    // leaves would show up in the next.
    void TearDown() override
    {
        GcCandidateTargetsArray::ClearTargetsArray();
        GcAreaDirector::ResetNodes();
    }
};

TEST_F(CandidateTargetsTest, TheListKeepsTheFirstRecordOfAnObjectInShowOrder)
{
    GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeMoveableObj);
    GcCandidateTargetsArray::AddTarget(Id("tree"), kNoIdentifier, kTargetTypeMoveableObj);
    GcCandidateTargetsArray::AddTarget(Id("bush"), kNoIdentifier, kTargetTypeVine);
    // Adding a listed object again returns 0 and keeps the old record. A hive starts with filter
    // bits of 2, so the 0 checked below shows that the new type was not taken over.
    EXPECT_EQ(GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeHive), 0u);
    EXPECT_EQ(Listed(), (std::vector{Id("rock"), Id("tree"), Id("bush")}));
    const GcTargetObject& rock = GcCandidateTargetsArray::GetArrayPtr()->front();
    EXPECT_EQ(rock.mType, kTargetTypeMoveableObj) << "the second add changes nothing";
    EXPECT_EQ(rock.mFilterFlags, 0u);
    EXPECT_EQ(GcCandidateTargetsArray::GetArrayPtr()->back().mFilterFlags, 2u);
    // No director holds them: no centre to aim at, and the origin as position.
    EXPECT_EQ(rock.mTargetCollisionCenter, nullptr);
    EXPECT_EQ(rock.GetTargetCollisionCenter().mX, 0.0f);

    // Removal closes the gap and keeps the order of the rest. An identifier that is not listed is
    // ignored.
    GcCandidateTargetsArray::RemoveTarget(Id("tree"));
    GcCandidateTargetsArray::RemoveTarget(Id("none"));
    EXPECT_EQ(Listed(), (std::vector{Id("rock"), Id("bush")}));
    GcCandidateTargetsArray::Init();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(CandidateTargetsTest, TheHeroHasOneRecordApartThatOutlivesAreaChanges)
{
    GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    ASSERT_NE(GcCandidateTargetsArray::GetRukTarget(), nullptr);
    EXPECT_TRUE(Listed().empty());
    // The 8 is only a marker. A character's record starts with 2, so reading 2 after the next add
    // proves that the record was replaced, unlike a listed object, whose first record stays.
    GcCandidateTargetsArray::GetRukTarget()->SetFilterFlags(8);
    GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    EXPECT_EQ(GcCandidateTargetsArray::GetRukTarget()->mFilterFlags, 2u) << "a new record took its place";
    EXPECT_EQ(GcCandidateTargetsArray::SetTargetFilterFlags(kCont1, 1), -1) << "the list is searched, not it";

    GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeMoveableObj);
    // Resetting the nodes empties the list but spares the hero. His record goes only when it is
    // removed by name or when the whole array is cleared, as the steps below show.
    GcCandidateTargetsArray::ResetNodes();
    EXPECT_TRUE(Listed().empty());
    EXPECT_NE(GcCandidateTargetsArray::GetRukTarget(), nullptr);
    GcCandidateTargetsArray::RemoveTarget(kCont1);
    EXPECT_EQ(GcCandidateTargetsArray::GetRukTarget(), nullptr);
    GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    GcCandidateTargetsArray::ClearTargetsArray();
    EXPECT_EQ(GcCandidateTargetsArray::GetRukTarget(), nullptr);
}

TEST_F(CandidateTargetsTest, FilterBitsAreSetAndClearedOnTheListedRecordAndMatchAnyBit)
{
    // Character, hive and vine records start with the bit of value 2. The other kinds start with
    // no bits and match nothing until some are set.
    for (MtULong kind = kTargetTypeUndefined; kind <= kTargetTypeVine; ++kind) {
        const bool marked =
            kind == kTargetTypeCharacter || kind == kTargetTypeHive || kind == kTargetTypeVine;
        EXPECT_EQ(GcTargetObject(Id("rock"), TargetObjectEnum(kind)).mFilterFlags, marked ? 2u : 0u) << kind;
    }
    GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeMoveableObj);
    const GcTargetObject& rock = GcCandidateTargetsArray::GetArrayPtr()->front();
    // Setting adds to the bits already there: 0 | 6 | 1 gives 7. Clearing takes out just the named
    // ones, so 7 without 3 leaves 4. Both calls return 0 when the record is found and -1 when it
    // is not.
    EXPECT_EQ(GcCandidateTargetsArray::SetTargetFilterFlags(Id("rock"), 0x6), 0);
    EXPECT_EQ(GcCandidateTargetsArray::SetTargetFilterFlags(Id("rock"), 0x1), 0);
    EXPECT_EQ(rock.mFilterFlags, 0x7u);
    EXPECT_EQ(GcCandidateTargetsArray::ClearTargetFilterFlags(Id("rock"), 0x3), 0);
    EXPECT_EQ(rock.mFilterFlags, 0x4u);
    EXPECT_EQ(GcCandidateTargetsArray::SetTargetFilterFlags(Id("tree"), 1), -1);
    EXPECT_EQ(GcCandidateTargetsArray::ClearTargetFilterFlags(Id("tree"), 1), -1);

    // The vine holds 2. The check passes when the two values share a bit: 2 & 3 is 2, while 2 & 5
    // and 2 & 0 are both 0. Despite the method's name, the bits need not all be present.
    const GcTargetObject vine(Id("vi00"), kTargetTypeVine);
    EXPECT_FALSE(vine.AreAllFlagsValid(0));
    EXPECT_TRUE(vine.AreAllFlagsValid(3)) << "any one bit is enough";
    EXPECT_FALSE(vine.AreAllFlagsValid(1 | 4));
}

TEST_F(CandidateTargetsTest, ATargeteerChecksTheListedBitOfAnObjectThatIsNotItsOwner)
{
    // The rock ends up with the bit of value 1, which is asked for when tool is true, and the crab
    // starts with the bit of value 2, asked for when it is false. The hero has that bit as well
    // but fails, because only the list is searched.
    GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeMoveableObj);
    GcCandidateTargetsArray::AddTarget(Id("crab"), kNoIdentifier, kTargetTypeCharacter);
    GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    GcCandidateTargetsArray::SetTargetFilterFlags(Id("rock"), 1);
    GcTargeteer targeteer;
    targeteer.SetObjectID(Id("crab"));
    const struct {
        McIdentifier id;
        bool tool, expected;
    } cases[] = {
        {Id("rock"), true, true},  {Id("rock"), false, false}, {Id("crab"), false, false},
        {Id("tree"), true, false}, {kCont1, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(targeteer.CheckObjectAndFlags(c.id, c.tool), c.expected)
            << c.id.mIdentifier << " " << c.tool;
    // With another owner the crab passes the same question it failed above, so it was ownership
    // and not its bits that held it back.
    targeteer.SetObjectID(Id("rock"));
    EXPECT_TRUE(targeteer.CheckObjectAndFlags(Id("crab"), false));
}

TEST(TargetObject, RecordsCompareByIdentifierAndOrderByDistance)
{
    // The two records differ in type and distance but share an identifier. Equality looks at the
    // identifier alone and ordering at the distance alone, so two records can be equal and still
    // have an order.
    GcTargetObject near(Id("rock"), kTargetTypeMoveableObj), far(Id("rock"), kTargetTypeHive);
    near.mDistanceFromTargeteer = 1.0f;
    far.mDistanceFromTargeteer = 2.0f;
    EXPECT_TRUE(near == far);
    EXPECT_TRUE(near < far);
    far.mDistanceFromTargeteer = 1.0f;
    EXPECT_FALSE(near < far);
    EXPECT_FALSE(far < near);
}

// A moveable object registered with the area director, with a cylinder of radius 3 from y 0 to
// 4 standing at (10, 0, 20).
class TargetedObjectTest : public CandidateTargetsTest {
protected:
    // The box from (-3, 0, -3) to (3, 4, 3) is what gives the cylinder its radius of 3 and height
    // of 4. The object has to be in the director because records find it there by its identifier.
    void SetUp() override
    {
        mObject = new GcMoveableObj("rock", Id("rock"));
        mObject->mCollisionPhysics = new GcCollisionPhysics(mObject->mMoveInterpreter);
        mObject->mCollisionPhysics->Init(kMoveableObj, Id("rock"), {-3, 0, -3}, {3, 4, 3}, kCreateCylinder,
                                         nullptr);
        Place({10, 0, 20});
        ASSERT_TRUE(GcAreaDirector::Add(mObject, Id("rock")));
    }
    // The position is kept twice, in the move interpreter and in the collision volume. Moving only
    // one would leave a record's position and its aiming centre in disagreement.
    void Place(const McPoint3d& at)
    {
        mObject->mMoveInterpreter->SetPosition(at, false);
        mObject->mCollisionPhysics->ResetPosition(at);
    }
    // Looks the volume up on each call, since changing the main system puts another object in its
    // place. A reference kept from before would still mean the old one.
    GcCollisionObject& Volume() const
    {
        return *mObject->mCollisionPhysics->mSystemArray[0]->mCollisionObject;
    }

    McAutoRefPtr<GcMoveableObj> mObject;
};

TEST_F(TargetedObjectTest, TheRecordReadsTheObjectAndAimsAtItsMovingVolume)
{
    GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeMoveableObj);
    const GcTargetObject& rock = GcCandidateTargetsArray::GetArrayPtr()->front();
    EXPECT_EQ(rock.GetPosition().mZ, 20.0f);
    EXPECT_EQ(rock.GetHalfHeigth(), 2.0f);
    // This is a copy, so it keeps the centre from before the move further down.
    const McPoint3d centre = Volume().mTransCenter;
    EXPECT_EQ(rock.GetTargetCollisionCenter().mX, centre.mX);
    EXPECT_EQ(rock.PointInside(centre), 1.0f);
    // A point 3.5 from the axis lies outside the radius of 3. The answer is a float, 1 for inside
    // and 0 for outside.
    EXPECT_EQ(rock.PointInside(centre + McPoint3d(3.5f, 0, 0)), 0.0f);

    // The object moves without being added again. The record follows because it points at the
    // volume's centre and does not copy it.
    Place({-5, 0, 20});
    EXPECT_EQ(rock.GetTargetCollisionCenter().mX, Volume().mTransCenter.mX)
        << "the centre follows the volume";

    // A replaced volume leaves the record on the old one, still there to read.
    mObject->mCollisionPhysics->ChangeMainSystem(kCreateSphere, nullptr, nullptr);
    EXPECT_EQ(rock.GetTargetCollisionCenter().mX, -5.0f);
}

TEST_F(TargetedObjectTest, TheConeReachesTheVolumeAtTheMeasuredDistance)
{
    // This record is built directly and is not in the list, so the test has to connect it to the
    // volume's centre itself.
    GcTargetObject rock(Id("rock"), kTargetTypeMoveableObj);
    rock.SetTargetCollisionCenter();
    const McPoint3d q = Volume().mTransCenter;
    const auto halfAngle = float(std::asin(0.05)); // a radius of 0.5 at distance 10
    // A row's distance sets how wide the cone is at the target: 10 * 0.05 gives r = 0.5. At 4 off
    // the axis the test point moves in by 0.5 * 4 and ends 2 away, inside the radius of 3. At 8
    // off it ends 4 away, outside.
    const struct {
        const char* what;
        McPoint3d apex;
        McVector axis;
        float distance;
        bool reached;
    } cases[] = {
        {"straight at it, the axis not unit length", q - McPoint3d(0, 0, 10), {0, 0, 5}, 10.0f, true},
        {"an axis of no length looks along +z", q - McPoint3d(0, 0, 10), {0, 0, 0}, 10.0f, true},
        {"aimed away", q - McPoint3d(0, 0, 10), {1, 0, 0}, 10.0f, false},
        // 4 off the axis: the test point moves by r times the whole offset (2 toward it), into
        // the radius of 3, where a unit step of r would have stayed outside.
        {"beside the axis", q - McPoint3d(4, 0, 10), {0, 0, 1}, 10.0f, true},
        {"farther beside", q - McPoint3d(8, 0, 10), {0, 0, 1}, 10.0f, false},
        {"no distance, tip at the centre", q, {0, 0, 1}, 0.0f, true},
    };
    for (const auto& c : cases) {
        // The cone test reads this stored distance and does not measure it from the apex, so it
        // must be set before each call.
        rock.mDistanceFromTargeteer = c.distance;
        EXPECT_EQ(rock.ConeIntersection(c.apex, c.axis, halfAngle), c.reached) << c.what;
    }

    // Even a cone aimed straight at the centre is refused once the volume is a sphere.
    mObject->mCollisionPhysics->ChangeMainSystem(kCreateSphere, nullptr, nullptr);
    rock.mDistanceFromTargeteer = 10.0f;
    EXPECT_FALSE(rock.ConeIntersection(q - McPoint3d(0, 0, 10), {0, 0, 1}, halfAngle))
        << "neither a cylinder nor a box";
    // A vine is accepted without any geometry: it has no object here, and the apex, axis and angle
    // are all zero.
    EXPECT_TRUE(GcTargetObject(Id("vi00"), kTargetTypeVine).ConeIntersection({}, {}, 0.0f));
}

TEST_F(TargetedObjectTest, AnObjectTheAreaDirectorShowsIsACandidateUntilItIsHidden)
{
    // The director needs a node group to show objects in, and this must be set before the first
    // Show.
    GcAreaDirector::sNearestNode = new McRenderNodeGroup;
    GcAreaDirector::Show(Id("rock"), Id("are1"));
    GcAreaDirector::Show(Id("rock"), Id("are1"));
    ASSERT_EQ(Listed(), std::vector{Id("rock")});
    const GcTargetObject& rock = GcCandidateTargetsArray::GetArrayPtr()->front();
    EXPECT_EQ(rock.mType, kTargetTypeMoveableObj);
    // The addresses are compared, not the values: the record has to point into the volume itself
    // to follow its movement.
    EXPECT_EQ(rock.mTargetCollisionCenter, &Volume().mTransCenter);
    // The object reaches its record through its own identifier. It gets 0 while it is listed and
    // -1 once it is hidden.
    EXPECT_EQ(mObject->SetMyTargetingFlags(1), 0);
    EXPECT_EQ(rock.mFilterFlags, 1u);

    // Hiding removes the record, so the reference rock must not be used after this. The last check
    // fetches the front record again.
    mObject->HideObject();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(mObject->ClearMyTargetingFlags(1), -1);
    // Showing the object makes a new record, and the bit set earlier is lost. Whoever needs it has
    // to set it again after each showing.
    mObject->ShowObject();
    EXPECT_EQ(GcCandidateTargetsArray::GetArrayPtr()->front().mFilterFlags, 0u) << "shown anew, untargetable";
}

} // namespace
