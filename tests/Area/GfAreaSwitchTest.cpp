// Area switching on the sample level: the hero's volume crosses the trigger plane of "are1",
// and the collision-physics group's passes cover the screen, save the game, load "are2", place
// the hero at the plane's start position facing its look position, and uncover the screen. Also
// the talk box before are1's gate as the area loads it.
#include "tests/Area/AreaTestSupport.h"

#include "Area/GfVisualObject.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfSharedConstants.h"
#include "platform/d3d/MfD3DMath.h"
#include "tests/Character/MoveScriptLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace fs = std::filesystem;
using Group = GcCollisionPhysicsGroup;

McIdentifier Id(const char* text)
{
    return McIdentifier(Code(text));
}

class AreaSwitch : public McAreaTestBase {
protected:
    AreaSwitch()
    {
        // The sample Data, read through links, with room of its own for the save file.
        fs::create_directories(mRoot / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(QUARVINE_SAMPLE_DATA))
            fs::create_symlink(entry.path(), mRoot / "Data" / entry.path().filename());
        GcSaver::sPathString = (mRoot / "Data/player1.sav").c_str();
        // The sample hero, built as the sample script builds it.
        GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr);
        mGroup = new Group;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        GcAreaDirector::SetCurrentArea(_McBaseString("are1"));
    }
    ~AreaSwitch() override
    {
        GcAreaDirector::RemoveArea(GcAreaDirector::sCurAreaID);
        GcModelDirector::Remove(kCont1);
        Group::sScreenTrans = nullptr;
        sSpinMask = false;
        Group::sNewAreaSwitchedTo.reset();
        GcSaver::sPathString.erase();
    }

    // The hero's unit sphere moved from one point to another, tested against the planes.
    bool Cross(const McPoint3d& from, const McPoint3d& to)
    {
        const McAutoRefPtr<GcBoundingSphere> volume = new GcBoundingSphere(1.0f, McPoint3d());
        volume->ResetPosition(from);
        McFastMatrix placement;
        D3DUtil_SetIdentityMatrix(placement.mMatrix);
        placement._41 = to.mX;
        placement._42 = to.mY;
        placement._43 = to.mZ;
        volume->Transform(&placement);
        std::unique_ptr<GcCollisionEvent> slot;
        const McPoint3d way = to - from;
        return Group::CollisionWithTriggerPlanes(*Hero().mMoveInterpreter, volume,
                                                 McVector(way.mX, way.mY, way.mZ), slot);
    }

    // Runs group passes of 1/150 s until the transition is over; the events each frame raised.
    std::vector<std::vector<MtLong>> Frames()
    {
        std::vector<std::vector<MtLong>> frames;
        for (int frame = 0; frame < 1000 && (frame == 0 || Group::sFadeState != Group::kNoFade); ++frame) {
            MoveScriptLog::Events().clear();
            mGroup->Process(0.0, 1.0 / 150.0);
            std::vector<MtLong> events;
            for (const auto& event : MoveScriptLog::Events())
                if (event.first != 44)
                    events.push_back(event.first);
            frames.push_back(events);
        }
        return frames;
    }

    MoveScriptLog mLog;
    static GcRuk& Hero() { return *GcGame::sRuk; }
    McAutoRefPtr<McProcess> mGroup;
};

TEST_F(AreaSwitch, CrossingThePlaneCoversSavesSwitchesPlacesAndUncovers)
{
    ASSERT_NE(Group::GetTriggerPlane(Id("tp01")), nullptr) << "the sample area's gate";
    // The gate stands across the opening of the far wall, z = 1800, facing +z, up to 8 above the
    // floor at -400.
    EXPECT_FALSE(Cross({0, -398, 1900}, {0, -398, 1850}));
    ASSERT_TRUE(Cross({0, -398, 1805}, {0, -398, 1795}));
    EXPECT_EQ(Group::GetNextAreaID(), Id("are2"));
    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are1")) << "nothing moves before the group's pass";

    const std::vector<std::vector<MtLong>> frames = Frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames.front(), std::vector<MtLong>{28});
    EXPECT_EQ(frames.back(), std::vector<MtLong>{29});
    std::size_t switched = 0;
    for (std::size_t f = 1; f + 1 < frames.size(); ++f)
        if (!frames[f].empty()) {
            // The old area's character leaves the model director (43) between the two.
            EXPECT_EQ(frames[f], (std::vector<MtLong>{20, 43, 21})) << "frame " << f;
            switched = f;
        }
    EXPECT_GT(switched, 1u) << "the switch waits until the screen is covered";

    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are2"));
    const McPoint3d at = Hero().mMoveInterpreter->mPosition;
    EXPECT_EQ(at.mX, 0.0f);
    EXPECT_EQ(at.mY, -400.0f);
    EXPECT_EQ(at.mZ, 1896.0f) << "are2's st01";
    EXPECT_FLOAT_EQ(std::fabs(Hero().mMoveInterpreter->mEulerAngles.mY * 57.29578f), 180.0f) << "facing lk01";
    EXPECT_EQ(Hero().GetInputState(), kNormalInput);
    EXPECT_EQ(GcSaver::sArea, Id("are2"));
    EXPECT_EQ(GcSaver::sPos, Id("st01"));
    EXPECT_TRUE(fs::exists(mRoot / "Data/player1.sav")) << "saved through the save manager";
    EXPECT_EQ(Group::GetTriggerPlane(Id("tp01"))->mCorners[0].mZ, 1800.0f) << "are2's own gate back";
    EXPECT_EQ(Group::GetNextAreaID(), kNoIdentifier);
    EXPECT_FALSE(sSpinMask);
}

TEST_F(AreaSwitch, ScriptRequestsAndBareTransitions)
{
    Group::SwitchAreaWithTransition(Id("are2"));
    EXPECT_EQ(Group::GetNextAreaID(), Id("are2"));
    // A frame of half a second or more neither starts nor advances a transition.
    mGroup->Process(0.0, 0.5);
    EXPECT_EQ(Group::sFadeState, Group::kNoFade);
    std::vector<std::vector<MtLong>> frames = Frames();
    EXPECT_EQ(frames.front(), std::vector<MtLong>{28});
    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are2"));
    EXPECT_EQ(Hero().mMoveInterpreter->mPosition.mZ, 0.0f) << "the sample areas have no str0: the hero stays";
    EXPECT_EQ(GcSaver::sPos, Id("str0"));
    EXPECT_EQ(Group::GetNextAreaID(), kNoIdentifier);

    Group::SpinMask(0.2f);
    frames = Frames();
    std::vector<MtLong> all;
    for (const auto& frame : frames)
        all.insert(all.end(), frame.begin(), frame.end());
    EXPECT_EQ(all, (std::vector<MtLong>{27, 29}));
    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are2"));

    // Switching areas hands the camera to the follow mode.
    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
    GcGame::sCamera = camera;
    MoveScriptLog::Events().clear();
    Group::SwitchAreas(Id("are1"), Id("st01"), Id("lk01"));
    EXPECT_EQ(camera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    GcGame::sCamera = nullptr;
    ASSERT_EQ(MoveScriptLog::Events().size(), 2u);
    EXPECT_EQ(MoveScriptLog::Events()[0], (std::pair<MtLong, MtLong>{20, MtLong(Code("are2"))}));
    EXPECT_EQ(MoveScriptLog::Events()[1], (std::pair<MtLong, MtLong>{21, MtLong(Code("are1"))}));
    EXPECT_EQ(Group::sFadeState, Group::kNoFade);
    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are1"));
}

// The script's "SetSwitchAreas" waits for the end of the object group's pass; then the area
// switches, the hero stands at the start with its body (so the next pass sees no way through
// the new area's gate) and still registered for the creatures, and the script hears event 21.
TEST_F(AreaSwitch, AScriptsDeferredSwitchFollowsTheObjectGroupsPass)
{
    const McAutoRefPtr<GcBAGroup> objects = new GcBAGroup;
    GcRuk& hero = Hero();
    hero.SetPosition(McPoint3d(0, -400, 1700));
    hero.mCollisionPhysics->TransformSystem(0);
    ASSERT_EQ(Group::GetCollisionPhysics(kCont1), nullptr) << "not shown yet";
    Group::AddCollisionPhysics(hero.mCollisionPhysics, kCont1);

    // The water of are2, 22 right of the court's middle and 1150 before its origin, ships an
    // octree image, which its corner pool's mesh extends; are1's has none.
    const McPoint3d aboveWater(22, -390, 1850), belowWater(22, -410, 1850);
    McPoint3d surface;
    EXPECT_FALSE(GcOctreeDirector::CastWaterRay(aboveWater, belowWater, &surface));

    GcBAGroup::SetSwitchAreas(Id("are2"), Id("st01"), Id("lk01"));
    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are1")) << "nothing before the pass ends";
    MoveScriptLog::Events().clear();
    GcBAGroup::CheckForNew();
    EXPECT_EQ(GcAreaDirector::sCurAreaID, Id("are2"));
    EXPECT_FALSE(GcBAGroup::sSwitchAreas);
    const std::vector<std::pair<MtLong, MtLong>> events = MoveScriptLog::Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (std::pair<MtLong, MtLong>{21, MtLong(Code("are2"))}));
    const McPoint3d at = hero.mMoveInterpreter->mPosition;
    EXPECT_EQ(at.mZ, 1896.0f) << "are2's st01";
    EXPECT_EQ(Group::GetCollisionPhysics(kCont1), hero.mCollisionPhysics);
    ASSERT_TRUE(GcOctreeDirector::CastWaterRay(aboveWater, belowWater, &surface)) << "from the image";
    EXPECT_FLOAT_EQ(surface.mY, -399.95f);

    hero.mCollisionPhysics->mSystemArray[0]->mAlreadyTransformed = false;
    hero.mCollisionPhysics->TransformSystem(0);
    std::unique_ptr<GcCollisionEvent> slot;
    EXPECT_FALSE(Group::CollisionWithTriggerPlanes(*hero.mMoveInterpreter,
                                                   hero.mCollisionPhysics->mSystemArray[0]->mCollisionObject,
                                                   McVector(0, 0, 1), slot))
        << "the jump to the start crosses are2's gate at z 1800";
}

TEST_F(AreaSwitch, PlacingTheHeroHandsTheCameraToTheFollowModeUnlessACutSceneHoldsIt)
{
    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
    GcGame::sCamera = camera;
    const struct {
        MtUInt8 mode;
        const char* start;
        MtUInt8 after;
    } rows[] = {
        {GcZorvCamera::kHoldMode, "st02", GcZorvCamera::kFollowMode},
        {GcZorvCamera::kHoldMode, "none", GcZorvCamera::kHoldMode}, // no such start: nobody moves
        {GcZorvCamera::kScriptMode, "st02", GcZorvCamera::kScriptMode},
    };
    for (const auto& row : rows) {
        camera->SetCameraAIMode(row.mode);
        Group::SetRukPosition(Id(row.start), Id("lk02"));
        EXPECT_EQ(camera->GetCameraAIMode(), row.after) << row.start << " " << int(row.mode);
    }
    GcGame::sCamera = nullptr;
}

TEST_F(AreaSwitch, TheTalkBoxBeforeTheGateReachesItAndPastBothPosts)
{
    // A hero that comes at the gate slantwise goes round a post's front, so the box must reach
    // out past both posts (each 1.2 across) and up to the gate, over the floor at -400.
    const auto box = std::find_if(Group::sTriggerBoxes.begin(), Group::sTriggerBoxes.end(),
                                  [](const _GcTriggerBox& b) { return b.mID == Id("tb01"); });
    ASSERT_NE(box, Group::sTriggerBoxes.end()) << "are1's trigger table holds no talk box";
    const McPoint3d a = box->mBox->mTransMin, b = box->mBox->mTransMax;
    const McPoint3d lo(std::min(a.mX, b.mX), std::min(a.mY, b.mY), std::min(a.mZ, b.mZ));
    const McPoint3d hi(std::max(a.mX, b.mX), std::max(a.mY, b.mY), std::max(a.mZ, b.mZ));
    const auto* left = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(Id("pst1")));
    const auto* right = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(Id("pst2")));
    ASSERT_TRUE(left && right) << "the gate's posts";
    constexpr float kPostHalf = 0.6f, kGateZ = 1800.0f, kFloorY = -400.0f;
    EXPECT_LT(lo.mX, left->mPosition.mX - kPostHalf) << "the left side stops short of the left post";
    EXPECT_GT(hi.mX, right->mPosition.mX + kPostHalf) << "the right side stops short of the right post";
    EXPECT_LE(lo.mZ, kGateZ) << "the box stops short of the gate";
    EXPECT_GT(hi.mZ, kGateZ + 5.0f) << "the box is too shallow to walk into";
    EXPECT_LT(lo.mY, kFloorY);
    EXPECT_GT(hi.mY, kFloorY + 3.0f) << "the box does not stand over the hero's height";
    EXPECT_TRUE(box->mOn);
}

} // namespace
