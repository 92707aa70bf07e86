// The targeteer: its settings and what it follows, the candidates it gathers from the list (range,
// filter bits, sight, cone, owner, the hero's record first), its choice by aim or by distance with
// ties to the first examined, and the fixed target, which is dropped once its object leaves the
// list. Targets are moveable objects with a cylinder of radius 1 and height 2 registered with the
// area director, and a hero character with the same body under 'cnt1'.
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargeteerScript.h"
#include "foundation/MfSharedConstants.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/support/GfMotionWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using T = GcTargeteer;

McIdentifier Id(const char (&text)[5])
{
    return McIdentifier(MrFourCC(text));
}

float Length(const McPoint3d& v)
{
    return std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
}

class TargeteerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        GcCandidateTargetsArray::ClearTargetsArray();
        GcAreaDirector::ResetNodes();
        GcModelDirector::Remove(kCont1);
    }

    // A listed object with the filter bits, its body's foot at the point.
    GcMoveableObj* Object(McIdentifier id, const McPoint3d& at, MtULong bits = 1)
    {
        McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj("rock", id);
        object->mCollisionPhysics = new GcCollisionPhysics(object->mMoveInterpreter);
        object->mCollisionPhysics->Init(kMoveableObj, id, {-1, 0, -1}, {1, 2, 1}, kCreateCylinder, nullptr);
        object->mMoveInterpreter->SetPosition(at, false);
        object->mCollisionPhysics->ResetPosition(at);
        EXPECT_TRUE(GcAreaDirector::Add(object, id));
        GcCandidateTargetsArray::AddTarget(id, kNoIdentifier, kTargetTypeMoveableObj);
        GcCandidateTargetsArray::SetTargetFilterFlags(id, bits);
        return object;
    }
    // The hero under 'cnt1' with its record apart from the list.
    GcCharacter* Hero(const McPoint3d& at)
    {
        McAutoRefPtr<GcCharacter> hero = new GcCharacter;
        hero->mID = hero->mControllerID = kCont1;
        hero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        hero->mMoveInterpreter->mPosition = at;
        hero->mCollisionPhysics = new GcCollisionPhysics(hero->mMoveInterpreter);
        hero->mCollisionPhysics->Init(kCharacter, kCont1, {-1, 0, -1}, {1, 2, 1}, kCreateCylinder, nullptr);
        hero->mCollisionPhysics->ResetPosition(at);
        EXPECT_TRUE(GcModelDirector::Insert(hero, kCont1));
        GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
        return hero;
    }
    static McPoint3d Centre(McIdentifier id)
    {
        for (const GcTargetObject& record : *GcCandidateTargetsArray::GetArrayPtr())
            if (record.GetID() == id)
                return record.GetTargetCollisionCenter();
        return GcCandidateTargetsArray::GetRukTarget()->GetTargetCollisionCenter();
    }
    // Stands one unit up (level with the bodies' centres), looking along +z.
    T& Aimed()
    {
        mTargeteer.SetPosition(0, 1, 0);
        return mTargeteer;
    }
    std::vector<McIdentifier> Candidates()
    {
        GcTargetObject chosen;
        mTargeteer.GetTarget(&chosen);
        std::vector<McIdentifier> ids;
        for (const GcTargetObject& record : mTargeteer.GetCandidates())
            ids.push_back(record.GetID());
        return ids;
    }

    T mTargeteer;
};

TEST_F(TargeteerTest, ANewTargeteerAimsAlongZFromTheOriginWithATwentyDegreeCone)
{
    EXPECT_EQ(mTargeteer.mObjectID, McIdentifier(0));
    EXPECT_EQ(mTargeteer.mTargetConeAngle, 0.17453292f);
    EXPECT_EQ(mTargeteer.mMaxRange, 100.0f);
    EXPECT_TRUE(mTargeteer.mAutoTarget);
    EXPECT_EQ(mTargeteer.mTargetSelectionMode, T::kTargetNearAimVector);
    EXPECT_EQ(mTargeteer.GetDirection()->mZ, 1.0f);
    EXPECT_EQ(mTargeteer.GetPosition()->mX, 0.0f);
    EXPECT_EQ(mTargeteer.SetConeAngle(20), 0u);
    EXPECT_EQ(mTargeteer.mTargetConeAngle, 0.17453292f);
    mTargeteer.SetConeAngle(200);
    EXPECT_FLOAT_EQ(mTargeteer.mTargetConeAngle * 57.29578f, 100.0f) << "the argument is the full opening";

    // Every mode but 0 chooses by distance; the long form reads the low byte.
    mTargeteer.SetSelectionMode(MtULong(256));
    EXPECT_EQ(mTargeteer.mTargetSelectionMode, T::kTargetNearAimVector);
    mTargeteer.SetSelectionMode(MtULong(5));
    EXPECT_EQ(mTargeteer.mTargetSelectionMode, 5);

    mTargeteer.SetObjectID(Id("own1"));
    mTargeteer.SetMaxRange(3);
    EXPECT_EQ(mTargeteer.Init(), 0u);
    EXPECT_EQ(mTargeteer.mObjectID, McIdentifier(0));
    EXPECT_EQ(mTargeteer.mMaxRange, 100.0f);
    EXPECT_EQ(mTargeteer.mTargetSelectionMode, T::kTargetNearAimVector);
}

TEST_F(TargeteerTest, PositionAndDirectionAreOwnOrFollowedAndAFollowedOneIsReplacedNotChanged)
{
    McPoint3d outside(5, 6, 7);
    EXPECT_EQ(mTargeteer.SetPositionPtr(&outside), 0u);
    EXPECT_EQ(mTargeteer.GetPosition(), &outside);
    EXPECT_EQ(mTargeteer.SetPosition(1, 2, 3), 4u);
    EXPECT_EQ(outside.mX, 5.0f) << "the followed point was written";
    EXPECT_EQ(mTargeteer.SetPosition(1, 2, 3), 0u);
    EXPECT_EQ(mTargeteer.GetPosition()->mZ, 3.0f);

    EXPECT_EQ(mTargeteer.SetDirection(0, 3, 4), 0u);
    EXPECT_FLOAT_EQ(mTargeteer.GetDirection()->mY, 0.6f);
    EXPECT_FLOAT_EQ(mTargeteer.GetDirection()->mZ, 0.8f);
    mTargeteer.SetDirection(0, 0, 0);
    EXPECT_EQ(mTargeteer.GetDirection()->mZ, 1.0f);
    McVector look(0, 0, 5);
    mTargeteer.SetDirectionPtr(&look);
    EXPECT_EQ(mTargeteer.GetDirection()->mZ, 5.0f) << "a followed vector is not normalised";

    // By identifier: a character's move interpreter, kept while followed.
    EXPECT_EQ(mTargeteer.SetPositionPtrByID(Id("none"), true), 2u);
    EXPECT_EQ(mTargeteer.GetPosition()->mZ, 3.0f);
    GcCharacter* hero = Hero({4, 0, 9});
    EXPECT_EQ(mTargeteer.SetPositionPtrByID(kCont1, true), 0u);
    EXPECT_EQ(mTargeteer.SetPositionPtrByID(kCont1, true), 4u);
    EXPECT_EQ(mTargeteer.SetDirectionPtrByID(kCont1, false), 2u) << "no moveable object of that name";
    EXPECT_EQ(mTargeteer.SetDirectionPtrByID(kCont1, true), 4u);
    hero->mMoveInterpreter->mPosition = {4, 0, 10};
    EXPECT_EQ(mTargeteer.GetEffectivePosition().mZ, 10.0f);
    GcModelDirector::Remove(kCont1);
    EXPECT_EQ(mTargeteer.GetEffectivePosition().mZ, 10.0f) << "the followed mover is kept while followed";

    EXPECT_EQ(mTargeteer.SyncPositionDirectionToCamera(), 2u);
}

TEST_F(TargeteerTest, ACandidateIsInRangeCarriesAFilterBitIsInSightAndInTheCone)
{
    Object(Id("near"), {0, 0, 10});
    Object(Id("wide"), {8, 0, 10});    // outside the 10-degree half cone
    Object(Id("bit8"), {0, 0, 12}, 8); // no bit of 1, 2 and 4
    Object(Id("bit4"), {0, 0, 14}, 4); // one of them is enough
    Object(Id("back"), {0, 0, -10});   // behind
    Aimed();
    EXPECT_EQ(Candidates(), (std::vector{Id("near"), Id("bit4")}));

    // Exactly at the range is out, just inside is in.
    const float distance = Length(Centre(Id("near")) - McPoint3d(0, 1, 0));
    mTargeteer.SetMaxRange(distance);
    EXPECT_EQ(Candidates(), std::vector<McIdentifier>{});
    mTargeteer.SetMaxRange(std::nextafter(distance, 1000.0f));
    EXPECT_EQ(Candidates(), std::vector{Id("near")});

    // The owner's own record is skipped.
    mTargeteer.SetMaxRange(100);
    mTargeteer.SetObjectID(Id("near"));
    EXPECT_EQ(Candidates(), std::vector{Id("bit4")});
}

TEST_F(TargeteerTest, HiddenAndVanishedObjectsAreNoCandidatesAndTheWorldHidesWhatIsBehindIt)
{
    Object(Id("hide"), {0, 0, 10});
    Object(Id("gone"), {0, 0, 12});
    Object(Id("seen"), {0, 0, 14});
    Aimed();
    GcCandidateTargetsArray::RemoveTarget(Id("hide"));
    // Its director has let it go while its record is still listed, as for a dead creature.
    GcAreaDirector::Remove(Id("gone"));
    EXPECT_EQ(Candidates(), std::vector{Id("seen")});

    // A wall across z 30 stands between the targeteer and an object beyond it.
    GcCandidateTargetsArray::RemoveTarget(Id("seen"));
    Object(Id("wall"), {0, 0, 35});
    mTargeteer.SetPosition(0, 1, 20);
    EXPECT_EQ(Candidates(), std::vector{Id("wall")});
    MotionWorld world;
    EXPECT_EQ(Candidates(), std::vector<McIdentifier>{});
}

TEST_F(TargeteerTest, TheChoiceIsNearestTheAimOrNearestAndTiesGoToTheFirstExamined)
{
    Object(Id("far0"), {0, 0, 20}); // on the aim line
    Object(Id("near"), {1, 0, 10}); // nearer, off the line
    Object(Id("twin"), {1, 0, 10}); // the same keys as near, examined after it
    struct Case {
        MtULong mode;
        McIdentifier chosen;
    };
    for (const Case c : {Case{0, Id("far0")}, Case{1, Id("near")}, Case{5, Id("near")}}) {
        Aimed().SetSelectionMode(c.mode);
        EXPECT_EQ(mTargeteer.GetTargetObjectID(), c.chosen) << c.mode;
    }
    GcCandidateTargetsArray::RemoveTarget(Id("near"));
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), Id("twin"));

    // One candidate is chosen in either mode; none gives no target and the aim as the way.
    GcCandidateTargetsArray::RemoveTarget(Id("twin"));
    mTargeteer.SetSelectionMode(MtULong(0));
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), Id("far0"));
    GcCandidateTargetsArray::RemoveTarget(Id("far0"));
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), kNoIdentifier);
    McVector way;
    EXPECT_EQ(mTargeteer.GetVectorToTarget(&way, true), 1u);
    EXPECT_EQ(way.mZ, 1.0f);
}

TEST_F(TargeteerTest, TheHerosRecordIsExaminedFirstExceptByTheHerosOwnTargeteer)
{
    Object(Id("rock"), {0, 0, 10});
    Hero({0, 0, 10});
    EXPECT_EQ(Aimed().GetTargetObjectID(), kCont1) << "equal keys: the hero's record was examined first";
    EXPECT_EQ(Candidates(), (std::vector{kCont1, Id("rock")}));
    mTargeteer.SetObjectID(kCont1);
    EXPECT_EQ(Candidates(), std::vector{Id("rock")});
}

TEST_F(TargeteerTest, TheWayAndPlaceOfTheTargetComeFromItsCentreOrTheAim)
{
    Object(Id("rock"), {3, 0, 40});
    Aimed().SetMaxRange(100);
    mTargeteer.SetConeAngle(30);
    const McPoint3d centre = Centre(Id("rock"));
    EXPECT_EQ(mTargeteer.GetTargetPositionZ(), centre.mZ);
    const McPoint3d way = centre - McPoint3d(0, 1, 0);
    EXPECT_FLOAT_EQ(mTargeteer.GetVectorXToTarget(), way.mX / Length(way));
    McVector raw;
    mTargeteer.GetVectorToTarget(&raw, false);
    EXPECT_EQ(raw.mZ, way.mZ);

    // Without a target: the end of the range, or where the aim meets the world.
    GcCandidateTargetsArray::RemoveTarget(Id("rock"));
    McPoint3d at;
    EXPECT_EQ(mTargeteer.GetTargetPosition(&at), 1u);
    EXPECT_EQ(at.mZ, 100.0f);
    MotionWorld world;
    mTargeteer.GetTargetPosition(&at);
    EXPECT_FLOAT_EQ(at.mZ, MotionWorld::kWallZ);
}

TEST_F(TargeteerTest, AFixedTargetIsRefusedWhileAutomaticAndWatchedUntilItsObjectLeavesTheList)
{
    Object(Id("rock"), {0, 0, 10});
    GcCharacter* hero = Hero({0, 0, 20});
    Aimed();
    EXPECT_EQ(mTargeteer.SetTarget(kCont1, true), 1u);
    EXPECT_FALSE(mTargeteer.CurrentTargetIsInSights()) << "no fixed target";

    // The hero's record itself: it moves with the hero's centre.
    mTargeteer.SetAutoTarget(false);
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), kNoIdentifier);
    EXPECT_EQ(mTargeteer.SetTarget(kCont1, true), 0u);
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), kCont1);
    EXPECT_TRUE(mTargeteer.CurrentTargetIsInSights());
    McPoint3d decoy(0, 1, 50);
    GcCandidateTargetsArray::GetRukTarget()->SetCollisionCenter(&decoy);
    EXPECT_EQ(mTargeteer.GetTargetPositionZ(), 50.0f);
    mTargeteer.SetMaxRange(40);
    EXPECT_FALSE(mTargeteer.CurrentTargetIsInSights()) << "beyond the range";
    mTargeteer.SetMaxRange(100);
    GcCandidateTargetsArray::GetRukTarget()->SetTargetCollisionCenter();
    mTargeteer.SetDirection(0, 0, -1);
    EXPECT_FALSE(mTargeteer.CurrentTargetIsInSights()) << "out of the cone";
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), kCont1) << "watched without any test";
    // The hidden hero's record is gone: not followed, and found again once it is back.
    GcCandidateTargetsArray::RemoveTarget(kCont1);
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), kNoIdentifier);
    GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    EXPECT_EQ(mTargeteer.GetTargetPositionZ(),
              hero->mCollisionPhysics->mSystemArray[0]->mCollisionObject->mTransCenter.mZ);

    // A copy of a listed record is dropped for good when its object leaves the list.
    EXPECT_EQ(mTargeteer.SetTarget(Id("rock"), true), 0u);
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), Id("rock"));
    GcCandidateTargetsArray::RemoveTarget(Id("rock"));
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), kNoIdentifier);
    GcCandidateTargetsArray::AddTarget(Id("rock"), kNoIdentifier, kTargetTypeMoveableObj);
    GcTargetObject target;
    EXPECT_EQ(mTargeteer.GetTarget(&target), 1u);

    // From the candidates only what passed their tests; nothing found leaves a placeholder.
    GcCandidateTargetsArray::SetTargetFilterFlags(Id("rock"), 1);
    EXPECT_EQ(mTargeteer.SetTarget(Id("rock"), false), 1u) << "aimed away from it";
    EXPECT_EQ(mTargeteer.GetTarget(&target), 0u);
    EXPECT_EQ(target.GetID(), kNoIdentifier);
    EXPECT_EQ(target.GetTargetCollisionCenter().mZ, 0.0f);
    mTargeteer.SetDirection(0, 0, 1);
    EXPECT_EQ(mTargeteer.SetTarget(Id("rock"), false), 0u);
    EXPECT_EQ(mTargeteer.GetTargetObjectID(), Id("rock"));

    // Automatic targeting on and off again drops it.
    mTargeteer.SetAutoTarget(true);
    mTargeteer.SetAutoTarget(false);
    EXPECT_EQ(mTargeteer.GetTarget(&target), 1u);
}

TEST_F(TargeteerTest, BatchSetAimsLikeTheSettersAndGathersAtOnce)
{
    Object(Id("rock"), {0, 0, 10});
    McPoint3d followed(9, 9, 9);
    mTargeteer.SetPositionPtr(&followed);
    EXPECT_EQ(
        mTargeteer.BatchSet({0, 1, 0}, {0, 0, 2}, Id("thrw"), 35.0f, 0xFFFF, T::kTargetNearDistance, 50.0f),
        4u);
    EXPECT_EQ(followed.mX, 9.0f);
    EXPECT_EQ(mTargeteer.GetDirection()->mZ, 1.0f);
    EXPECT_EQ(mTargeteer.mObjectID, Id("thrw"));
    EXPECT_EQ(mTargeteer.mMaxRange, 50.0f);
    EXPECT_EQ(mTargeteer.mTargetSelectionMode, T::kTargetNearDistance);
    EXPECT_FLOAT_EQ(mTargeteer.mTargetConeAngle * 57.29578f, 17.5f);
    ASSERT_EQ(mTargeteer.GetCandidates().size(), 1u) << "gathered without being asked";
    EXPECT_FLOAT_EQ(mTargeteer.mQuatDirection.mScalar, 1.0f);
}

TEST_F(TargeteerTest, AScriptsTargeteerIsPlacedAimedNarrowedAndAskedThroughItsRows)
{
    GrLinkTargeteerScript();
    const McAutoRefPtr<GcTargeteer> targeteer = new GcTargeteer;
    GcTargeteer* const t = targeteer;
    Object(Id("wide"), {3, 0, 10});
    const float length = std::sqrt(9.0f + 100.0f);
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void(const McOSIVariant&)> check;
    } rows[] = {
        {"SetPosition",
         {"PushConstantf32 0", "PushConstantf32 1", "PushConstantf32 0"},
         [&](const McOSIVariant& r) {
             EXPECT_EQ(r.AsInteger(), 0);
             EXPECT_EQ(t->GetPosition()->mY, 1.0f);
         }},
        {"SetMaxRange", {"PushConstantf32 50"}, [&](const McOSIVariant&) { EXPECT_EQ(t->mMaxRange, 50.0f); }},
        // 17 degrees off the aim: outside the first cone, inside one of 60 degrees.
        {"GetTargetObjectID",
         {},
         [](const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), kNoIdentifier.mIdentifier); }},
        {"GetVectorXToTarget",
         {},
         [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 0.0f) << "the aim itself"; }},
        {"SetConeAngle",
         {"PushConstantf32 60"},
         [&](const McOSIVariant& r) {
             EXPECT_EQ(r.AsInteger(), 0);
             EXPECT_FLOAT_EQ(t->mTargetConeAngle, 30.0f * 0.017453292f);
         }},
        {"GetVectorXToTarget",
         {},
         [&](const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 3.0f / length); }},
        {"GetVectorZToTarget",
         {},
         [&](const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 10.0f / length); }},
        {"GetTargetPositionX", {}, [](const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 3.0f); }},
        {"GetTargetPositionY", {}, [](const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 1.0f); }},
        {"GetTargetPositionZ", {}, [](const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 10.0f); }},
        // Its owner is never its own target: the end of the aim within range instead.
        {"SetObjectID",
         {"PushConstanti32 " + std::to_string(Id("wide").mIdentifier)},
         [&](const McOSIVariant&) { EXPECT_EQ(t->mObjectID, Id("wide")); }},
        {"GetTargetPositionZ", {}, [](const McOSIVariant& r) { EXPECT_FLOAT_EQ(r.AsFloat(), 50.0f); }},
        {"SetDirectionPtrByID",
         {"PushConstanti32 " + std::to_string(Id("none").mIdentifier), "PushConstanti32 1"},
         [&](const McOSIVariant& r) {
             EXPECT_EQ(r.AsInteger(), 2);
             EXPECT_EQ(t->GetDirection()->mZ, 1.0f);
         }},
        // Without a game camera nothing is followed.
        {"SyncPositionDirectionToCamera",
         {},
         [&](const McOSIVariant& r) {
             EXPECT_EQ(r.AsInteger(), 2);
             EXPECT_EQ(t->GetPosition()->mY, 1.0f);
         }},
        {"Init",
         {},
         [&](const McOSIVariant&) {
             EXPECT_EQ(t->mMaxRange, 100.0f);
             EXPECT_FLOAT_EQ(t->mTargetConeAngle, 0.17453292f);
             EXPECT_EQ(t->mObjectID, McIdentifier(0));
             EXPECT_EQ(t->GetPosition()->mY, 0.0f);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const auto [status, result] = RunScriptOn(t, "GcTargeteer", row.method, row.args);
        EXPECT_EQ(status.mError, _kNoException);
        row.check(result);
    }
    // A character's heading is followed by identifier.
    GcCharacter* hero = Hero({0, 0, 0});
    hero->mMoveInterpreter->mForwardVector = {1, 0, 0};
    const auto [status, result] =
        RunScriptOn(t, "GcTargeteer", "SetDirectionPtrByID",
                    {"PushConstanti32 " + std::to_string(kCont1.mIdentifier), "PushConstanti32 257"});
    EXPECT_EQ(result.AsInteger(), 0);
    EXPECT_EQ(t->GetDirection(), &hero->mMoveInterpreter->mForwardVector);
}

} // namespace
