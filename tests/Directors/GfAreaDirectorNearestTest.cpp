// The area director's shown objects: candidates and plain nodes by exact type, the nearest set
// chosen each frame (order, ties, limits, the first frame of an area, fades), ray casts against
// it, and the fades of every candidate.
#include "Area/GfGame.h"
#include "Character/Bosses/GfHive.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfDrawableModel.h"
#include "tests/support/GfMotionWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The four characters of text, the first in the high byte.
McIdentifier Id(const char* text)
{
    // Exactly four bytes are read, so a shorter name is padded with a space, as in "far ". The
    // first character ends up highest: "near" gives 0x6E656172.
    MtULong code = 0;
    // The cast to an unsigned byte keeps a character above 127 from being sign-extended over the
    // ones already shifted in.
    for (int i = 0; i < 4; ++i)
        code = code << 8 | MtUInt8(text[i]);
    return McIdentifier(code);
}

// The director, the candidate array and the groups keep their state in statics, so each test
// builds that state in SetUp and must leave none of it behind.
class AreaDirectorNearest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GcGame::sMainAreaNode = new GcRenderNodeGroup;
        GcAreaDirector::Init();
        // With the flag off, the first GetNearest of a test counts as an ordinary frame and fills
        // the group lists. A test that wants an area's first frame sets it again.
        GcAreaDirector::sIsNewArea = false;
    }
    // The limits are put back as well as the nodes, because tests here lower sMaxObjects and the
    // script tests read 4 and 300 as the starting values.
    void TearDown() override
    {
        GcAreaDirector::ResetNodes();
        GrInitAreaDirector(true);
        GcCandidateTargetsArray::ResetNodes();
        GcCollisionPhysicsGroup::ResetNodes();
        GcBAGroup::ResetNodes();
        GcAreaDirector::sMaxObjects = 4;
        GcAreaDirector::sMaxObjectDist = 300.0f;
        GcGame::sMainAreaNode = nullptr;
    }

    // A moveable object (or a hive of the life) registered under id at x units from the origin.
    template <class T = GcMoveableObj> T* Add(const char* id, float x)
    {
        // The counted pointer owns the object until the director has registered it. The raw
        // pointer returned is then good only as long as the registration lasts, so it must not be
        // used after Remove or ResetNodes.
        McAutoRefPtr<T> object;
        // The choice is made at compile time, since the moveable object built in the other branch
        // could not be assigned to a pointer to a hive.
        if constexpr (std::is_same_v<T, GcHive>)
            object = new GcHive(id, "", Id(id), Id("crit"), McPoint3d(), 10, 3);
        else
            object = new GcMoveableObj(id, Id(id));
        // The node's own identifier is set to the registered one because Nearest reads the names
        // back from the nodes.
        object->mID = Id(id);
        // Lying on the x axis, an object is exactly x away from the origin, the point from which
        // the tests select.
        object->mMoveInterpreter->mPosition = McPoint3d(x, 0.0f, 0.0f);
        EXPECT_TRUE(GcAreaDirector::Add(object, Id(id)));
        return object;
    }

    // Only the two low bytes of each identifier are written, each pair followed by a space: "ob03"
    // gives "03 ", "hive" gives "ve ", and an empty set gives an empty string. Names in one test
    // must therefore differ in their last two characters.
    static std::string Nearest()
    {
        std::string names;
        for (McRenderNode* child : *GcAreaDirector::sNearestNode) {
            const MtULong id = child->mID.mIdentifier;
            names += {char(id >> 8), char(id), ' '};
        }
        return names;
    }

    // Built and destroyed with the fixture. Only the ray test runs it, to bring collision volumes
    // to their objects.
    GcBAGroup mGroup;
};

// A missing list counts as not holding the object. Hives can be passed too, as they are moveable
// objects.
bool Holds(const std::vector<GcBAGroupMember*>* list, GcMoveableObj* object)
{
    return list && std::find(list->begin(), list->end(), object) != list->end();
}

// "ob00", "ob01"...
std::string Name(size_t i)
{
    // Two digits keep the name at the four characters Id needs, so i may go up to 99: 12 gives
    // "ob12".
    return "ob" + std::string(1, char('0' + i / 10)) + char('0' + i % 10);
}

// One loop runs all the cases on the same director, so each starts by dropping the objects of the
// one before and can use the names from ob00 again.
TEST_F(AreaDirectorNearest, TheNearestCandidatesAreChosenInOrderOfDistance)
{
    struct Case {
        const char* what;
        std::vector<float> distances; // shown in this order as ob00, ob01...
        int maxObjects;
        std::string nearest; // the last two characters of each, nearest first
    };
    // Distance decides first and the order of showing breaks ties. With 30, 10, 30 the second
    // object leads and the first stays ahead of the third. In a full set of four, a fifth object
    // at 120 cannot push out one at 120, but one at 119.9 can. At the limit of 300 itself an
    // object is left out, while 299.99 gets in.
    const Case cases[] = {
        {"four of five, nearest first", {10, 20, 30, 40, 50}, 4, "00 01 02 03 "},
        {"shown farthest first", {50, 40, 30, 20, 10}, 4, "04 03 02 01 "},
        {"equal distances keep the order shown", {30, 10, 30}, 4, "01 00 02 "},
        {"a full set keeps its farthest against an equal one", {10, 20, 30, 120, 120}, 4, "00 01 02 03 "},
        {"a nearer one displaces the farthest", {10, 20, 30, 120, 119.9f}, 4, "00 01 02 04 "},
        {"the distance limit is strict", {300.0f, 299.99f}, 4, "01 "},
        {"no room at all", {10}, 0, ""},
        {"nothing shown", {}, 4, ""},
    };
    for (const Case& c : cases) {
        GcAreaDirector::ResetNodes();
        GcAreaDirector::sMaxObjects = MtUInt8(c.maxObjects);
        for (size_t i = 0; i < c.distances.size(); ++i) {
            Add(Name(i).c_str(), c.distances[i]);
            // Showing only lists the object as a candidate; nothing is chosen until GetNearest
            // runs, so the whole case is set up before the selection.
            GcAreaDirector::Show(Id(Name(i).c_str()), kNoIdentifier);
        }
        GcAreaDirector::GetNearest(McPoint3d());
        EXPECT_EQ(Nearest(), c.nearest) << c.what;
        // The two sizes agree because this is not an area's first frame and no case contains a
        // hive, which would be in the nearest set but not in the object list.
        EXPECT_EQ(GcBAGroup::Objects()->size(), GcAreaDirector::sNearestNode->size()) << c.what;
    }
}

TEST_F(AreaDirectorNearest, NewcomersFadeInAndReachTheObjectGroupAfterAnAreasFirstFrame)
{
    GcMoveableObj* nearObject = Add("near", 10);
    GcHive* hive = Add<GcHive>("hive", 20);
    // At 400 it lies beyond the limit of 300, so it is a candidate that stays out of the set until
    // it is moved closer below.
    GcMoveableObj* farObject = Add("far ", 400);
    for (const char* id : {"near", "hive", "far "})
        GcAreaDirector::Show(Id(id), kNoIdentifier);

    // The first selection of an area fills the nearest set and clears the flag by itself, but
    // leaves the group lists empty and starts no fade.
    GcAreaDirector::sIsNewArea = true;
    GcAreaDirector::GetNearest(McPoint3d());
    EXPECT_EQ(GcAreaDirector::sNearestNode->size(), 2u);
    EXPECT_FALSE(GcAreaDirector::sIsNewArea);
    EXPECT_TRUE(GcBAGroup::Objects()->empty()) << "the first frame of an area runs nothing";
    EXPECT_TRUE(GcBAGroup::Hives()->empty());
    EXPECT_EQ(nearObject->mTrans, 1.0f) << "what is near when an area is first shown is drawn at once";

    // The same objects are chosen again, now as an ordinary frame, so the lists are filled.
    // Neither object is new to the set, so neither starts to fade.
    GcAreaDirector::GetNearest(McPoint3d());
    EXPECT_TRUE(Holds(GcBAGroup::Objects(), nearObject));
    EXPECT_FALSE(Holds(GcBAGroup::Objects(), hive)) << "a hive goes to the hives' list only";
    EXPECT_TRUE(Holds(GcBAGroup::Hives(), hive));
    EXPECT_EQ(nearObject->mFadeSpeed, 0.0f) << "a member already near does not fade";

    // Now 5 from the origin, it passes the objects at 10 and 20 and should come first.
    farObject->mMoveInterpreter->mPosition = McPoint3d(0, 0, 5);
    // A value between the two ends shows that the selection really resets the transparency. The
    // model keeps a copy of its own, which has to be reset in the same frame or the object would
    // be drawn once at 0.7.
    farObject->mTrans = 0.7f;
    farObject->mpModel = new McDrawableModel;
    farObject->mpModel->SetTransparency(0.7f);
    GcAreaDirector::GetNearest(McPoint3d());
    // The two spaces after the first letter are the last character of "far " and the separator.
    EXPECT_EQ(Nearest(), "r  ar ve ");
    EXPECT_EQ(farObject->mTrans, 0.0f) << "a newcomer fades in";
    EXPECT_EQ(farObject->mFadeSpeed, 1.0f);
    EXPECT_EQ(farObject->mpModel->GetTransparency(), 0.0f) << "and is drawn so from the start";
    // The near and the far object make two, the hive being listed elsewhere. Had the earlier entry
    // been kept, the near object would appear twice and the count would be three.
    EXPECT_EQ(GcBAGroup::Objects()->size(), 2u) << "the lists are rebuilt, not added to";
}

TEST_F(AreaDirectorNearest, ShowAndHideTellCandidatesFromPlainNodesByExactType)
{
    GcMoveableObj* object = Add("rock", 10);
    GcAreaDirector::Show(Id("rock"), kNoIdentifier);
    GcAreaDirector::Show(Id("rock"), kNoIdentifier);
    EXPECT_EQ(GcAreaDirector::sObjIDs, std::vector<McIdentifier>{Id("rock")}) << "shown twice, listed once";

    // This constructor takes no life value, unlike the one used in Add, and such a hive is
    // registered through AddHive. Showing it hangs it under the area node and leaves the candidate
    // list alone.
    const McAutoRefPtr<GcHive> spawner = new GcHive("spwn", Id("spwn"), Id("crit"), McPoint3d(), 3);
    ASSERT_TRUE(GcAreaDirector::AddHive(spawner));
    GcAreaDirector::Show(Id("spwn"), kNoIdentifier);
    GcAreaDirector::Show(Id("spwn"), kNoIdentifier);
    EXPECT_EQ(GcAreaDirector::sAreaNode->size(), 1u) << "a hive without life is a plain node, hung once";
    EXPECT_EQ(GcAreaDirector::sObjIDs.size(), 1u);

    // All three calls must cope with an identifier that was never registered, leaving the one
    // candidate in place.
    GcAreaDirector::Show(Id("none"), kNoIdentifier);
    GcAreaDirector::Hide(Id("none"), kNoIdentifier);
    GcAreaDirector::Remove(Id("none"), kNoIdentifier);
    EXPECT_EQ(GcAreaDirector::sObjIDs.size(), 1u) << "an identifier that names nothing is ignored";

    // The object has to be in the nearest set before it is hidden, otherwise the checks after Hide
    // would hold without Hide doing anything.
    GcAreaDirector::GetNearest(McPoint3d());
    ASSERT_EQ(GcAreaDirector::sNearestNode->size(), 1u);
    // No selection runs between this call and the checks, so Hide itself must take the object out
    // of the nearest set, the object group and the candidate list.
    GcAreaDirector::Hide(Id("rock"), kNoIdentifier);
    EXPECT_TRUE(GcAreaDirector::sNearestNode->empty()) << "a hidden object leaves the drawn set at once";
    EXPECT_FALSE(Holds(GcBAGroup::Objects(), object));
    EXPECT_TRUE(GcAreaDirector::sObjIDs.empty());
    GcAreaDirector::Hide(Id("spwn"), kNoIdentifier);
    EXPECT_TRUE(GcAreaDirector::sAreaNode->empty());

    // Removing an object that is still shown must also take it off the candidate list, or a later
    // selection would look up an identifier that no longer names anything. The second Remove finds
    // nothing to do.
    GcAreaDirector::Show(Id("rock"), kNoIdentifier);
    GcAreaDirector::Remove(Id("rock"), kNoIdentifier);
    EXPECT_EQ(GcAreaDirector::Get(Id("rock")), nullptr);
    EXPECT_TRUE(GcAreaDirector::sObjIDs.empty());
    GcAreaDirector::Remove(Id("rock"), kNoIdentifier);

    // Built with a life of 10 and then emptied, it is still treated as a candidate: the kind of
    // hive decides where it goes, not the life it has at the moment.
    Add<GcHive>("spnt", 10)->mLife = 0;
    GcAreaDirector::Show(Id("spnt"), kNoIdentifier);
    EXPECT_EQ(GcAreaDirector::sObjIDs, std::vector<McIdentifier>{Id("spnt")})
        << "a hive with no life left is a candidate";
}

TEST_F(AreaDirectorNearest, FadesReachEveryCandidateAndStartOnlyForNearOnes)
{
    GcMoveableObj* nearObject = Add("near", 10);
    GcMoveableObj* farObject = Add("far ", 400);
    GcAreaDirector::Show(Id("near"), kNoIdentifier);
    GcAreaDirector::Show(Id("far "), kNoIdentifier);
    // Only the object at 10 enters the set; the one at 400 remains a candidate. The two therefore
    // answer the same calls differently below.
    GcAreaDirector::GetNearest(McPoint3d());

    // Setting the alpha reaches both objects whatever their distance, stops a running fade and
    // switches the fade flag off.
    GcAreaDirector::SetAllObjectsAlpha(0.5f);
    for (GcMoveableObj* object : {nearObject, farObject}) {
        EXPECT_EQ(object->mTrans, 0.5f);
        EXPECT_EQ(object->mFadeSpeed, 0.0f);
        EXPECT_FALSE(object->mAdFade);
    }
    // Both objects get the flag, but only the near one restarts from 0 at speed 1. The far one
    // keeps the 0.5 set before.
    GcAreaDirector::SetAllObjectsADFade(true);
    EXPECT_EQ(nearObject->mTrans, 0.0f) << "a near object fades in at once";
    EXPECT_EQ(nearObject->mFadeSpeed, 1.0f);
    EXPECT_EQ(farObject->mTrans, 0.5f) << "a far one fades in when it comes near";
    EXPECT_TRUE(farObject->mAdFade);

    // Clearing the speed by hand makes a restarted fade visible: if the repeated call began one,
    // the speed would be 1 again.
    nearObject->mFadeSpeed = 0.0f;
    GcAreaDirector::SetAllObjectsADFade(true);
    EXPECT_EQ(nearObject->mFadeSpeed, 0.0f) << "a switch already on starts nothing";
}

TEST_F(AreaDirectorNearest, RaysMeetTheNearestSetInItsOrder)
{
    MotionWorld world;
    // The boxes reach one unit to each side, so along the x axis the post covers 9 to 11 and the
    // pole 19 to 21.
    for (const auto& [id, x] : {std::pair{"post", 10.0f}, std::pair{"pole", 20.0f}}) {
        GcMoveableObj* object = Add(id, x);
        object->InitializeCollisionPhysics({-1, -1, -1}, {1, 1, 1}, Id(id), kNoIdentifier, 0x400, "");
        GcAreaDirector::Show(Id(id), kNoIdentifier);
    }
    GcHive* hive = Add<GcHive>("hive", 5);
    hive->InitializeCollisionPhysics({-1, -1, -1}, {1, 1, 1}, Id("hive"), kNoIdentifier, 0x400, "");
    hive->mCollisionPhysics->mFlags |= 0x80;
    GcAreaDirector::Show(Id("hive"), kNoIdentifier);
    GcAreaDirector::GetNearest(McPoint3d());
    // One pass of the object group places the near objects' collision volumes.
    mGroup.Process(0.0, 1.0 / 60);

    McPoint3d hit;
    McIdentifier id;
    // Coming from 30, the ray crosses the pole at 21 before the post at 11. The post still
    // answers, because members are tested in the order of the set, by distance from the origin,
    // and the first one hit ends the search. The ray stops at 7, short of the hive's box from 4 to
    // 6.
    ASSERT_TRUE(GcAreaDirector::CastRay({30, 0, 0}, {7, 0, 0}, hit, &id, false));
    EXPECT_EQ(id, Id("post"))
        << "the member nearest the selection's point answers, not the one nearest the start";
    // The identifier is an optional result, so a caller who only needs to know whether something
    // was hit may pass null.
    EXPECT_TRUE(GcAreaDirector::CastRay({30, 0, 0}, {7, 0, 0}, hit, nullptr, false));
    // This ray runs across the axis at x = 5 and can meet nothing but the hive, so the last
    // argument alone decides the outcome.
    EXPECT_FALSE(GcAreaDirector::CastRay({5, 10, 0}, {5, -10, 0}, hit, &id, false))
        << "hives only when asked";
    ASSERT_TRUE(GcAreaDirector::CastRay({5, 10, 0}, {5, -10, 0}, hit, &id, true));
    EXPECT_EQ(id, Id("hive"));

    // The ray is cast again without a new selection, so hiding alone must take the post out of the
    // test.
    GcAreaDirector::Hide(Id("post"), kNoIdentifier);
    ASSERT_TRUE(GcAreaDirector::CastRay({30, 0, 0}, {7, 0, 0}, hit, &id, false));
    EXPECT_EQ(id, Id("pole")) << "a hidden object is no longer tested";
    // The hive at 5 takes the only place, which pushes the pole out of the set. The ray still
    // passes through the pole's box but finds nothing.
    GcAreaDirector::sMaxObjects = 1;
    GcAreaDirector::GetNearest(McPoint3d());
    EXPECT_FALSE(GcAreaDirector::CastRay({30, 0, 0}, {7, 0, 0}, hit, &id, false))
        << "objects outside the nearest set are never tested";
}

} // namespace
