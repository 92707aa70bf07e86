// The hero in a deep pool: the water contact after each frame's motion, the swimmer at the
// surface, the swim pass (dives, the double press, the stroke's kick, the breath count) and
// swimming along the camera's look.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "Object/Collision/GfCollisionCylinderSystem.h"
#include "Object/Collision/GfCollisionSphereSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "overlay/Hud/GfSprite.h"
#include "render/MfDrawableMaterial.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using MS = GcMotionSystem;
using Events = std::vector<std::pair<MtLong, MtLong>>;
// The loops below pass i * kStep as the game time, so 150 passes make one second and 300 make two.
constexpr double kStep = 1.0 / 150.0;
// Cast to MtLong because logged events are pairs of MtLong; it is compared with the value that
// comes with event 15.
constexpr MtLong kWatr = MtLong(MrFourCC("watr"));
// A point no ray can return here: the water lies at y 0, so a y of 9 after a cast means the point
// was not written.
constexpr McPoint3d kUntouched{9, 9, 9};

// A floor at y -10, a shelf at y -1 for x below -12, and the water's surface at y 0 over all
// of it; the octrees reach far enough up and down for the rays 100 units long.
class PoolWorld {
public:
    // These are y heights apart from kShelfEdgeX, the x at which the shelf ends. Tests place the
    // hero relative to them, for example kFloor + 1.5 for a spot at y -8.5.
    static constexpr float kFloor = -10.0f, kShelf = -1.0f, kShelfEdgeX = -12.0f;
    PoolWorld()
    {
        // Solid ground and water go into separate octrees, sMain and sSecondary, so a test can
        // take away or replace the water and leave the ground alone.
        std::vector<GcPolyNC> main, water;
        // The two edges are given z first, then x, so their cross product points up; swapping them
        // would turn it down.
        MotionWorld::Face(main, {-20, kFloor, -20}, {0, 0, 40}, {40, 0, 0}, 1);
        // The shelf starts at x -20 and is kShelfEdgeX + 20 = 8 wide, which ends it at x -12. The
        // deep floor runs on beneath it.
        MotionWorld::Face(main, {-20, kShelf, -20}, {0, 0, 40}, {kShelfEdgeX + 20, 0, 0}, 1);
        MotionWorld::Face(water, {-20, 0, -20}, {0, 0, 40}, {40, 0, 0}, 4);
        GcOctreeDirector::sMain = MotionWorld::Octree(main, {-20, -120, -20}, {20, 120, 20});
        GcOctreeDirector::sSecondary = MotionWorld::Octree(water, {-20, -120, -20}, {20, 120, 20});
    }
    // The octrees are statics of the director, so they have to be destroyed here or they would
    // still stand when the next test builds its own.
    ~PoolWorld() { GcOctreeDirector::DestroyOctrees(); }
};

// Stands in for the hero so that splashes can be counted: the override does not call the base
// class, so a splash has no effect but the count.
class SplashCountingRuk : public GcRuk {
public:
    void AddSplash(const McPoint3d&) override { ++mSplashes; }
    int mSplashes = 0;
};

// The player's hero with a move list that fills the swimming slots, registered as the main
// character, at x = z = 0 in the pool unless a test moves it.
class Swimmer : public MfFileFixture {
protected:
    // A slot number serves three times: it makes the animation id, it is the entry's mForceable
    // value, and it is what Forced() gives back. A slot missing here would have no animation to
    // play and would read as -1 when forced.
    static constexpr MtLong kSlots[] = {0, 34, 35, 36, 37, 38, 45};

    void SetUp() override
    {
        MfFileFixture::SetUp();
        // Builds the move list and writes one empty animation file per slot. The files must be on
        // disk before the interpreter below reads its move data and loads the animations.
        std::vector<MtMoveListEntry> moves;
        for (MtLong slot : kSlots) {
            MtMoveListEntry entry;
            entry.mAnimID = Anim(slot);
            entry.mForceable = MtInt16(slot);
            moves.push_back(entry);
            // Four characters of the identifier and the terminating zero.
            char name[5];
            McIdentifier(Anim(slot)).GetText(name);
            Write(std::string("hero/Anims/") + name + ".bkd", MrWriteBKD(MtAnimation{60, {}}));
        }
        Write("hero/Anims/movelist.slb", MrMoveListImage(0, moves, {}));
        mMover = new GcCharacterMoveInterpreter(kCont1, 0);
        mMover->GetMoveData("Root/hero/");
        mMover->CreateZirivuv("Root/hero/Anims/", kCont1);
        for (MtLong slot : kSlots)
            mMover->LoadAnimation(Anim(slot));
        mMover->SetFirstEntry();
        mMotion = new GcMotionSystem(kCont1, PHYSICS_CHARACTER);
        mMotion->mCharMoveInterpreter = mMover;
        mMotion->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        mHero = new SplashCountingRuk;
        // The hero, the interpreter and the motion system have to refer to the same objects, since
        // tests set state through mMotion and mMover and expect the hero's swimming to follow it.
        mHero->mMoveInterpreter = mMover;
        mHero->mMotionSystem = mMotion;
        GcGame::sRuk = mHero;
        GcModelDirector::Insert(mHero, kCont1);
        // These timers are statics shared by every motion system, so a value left by one test
        // would carry into the next, for instance as a recent first press of the swim key.
        MS::sStrokeTimer = 0.0;
        MS::sBoostTimer = -1.0;
        MS::sLastSwimKeyTime = 0.0;
        // The log is shared as well; clearing it last drops whatever the set-up itself may have
        // logged.
        MoveScriptLog::Events().clear();
        // The body reaches 4 above mNewLoc, so at y -3 the feet are 3 under the surface and the
        // head is 1 above it.
        At({0, -3, 0});
    }
    // The statics are cleared before the fixture's members go, so nothing global refers to this
    // test's hero or camera afterwards.
    void TearDown() override
    {
        GcGame::sCamera = nullptr;
        GcModelDirector::Remove(kCont1);
        GcGame::sRuk = nullptr;
        MfFileFixture::TearDown();
    }

    // Adds the slot's two digits to the last two characters of the code: slot 37 adds 3 * 256 + 7
    // and gives sw37. This works for slots 0 to 99.
    static MtULong Anim(MtLong slot) { return MrFourCC("sw00") + MtULong(slot / 10 * 256 + slot % 10); }
    // A failed assertion leaves this helper but not the test that called it, so the test goes on
    // with the old animation and is still marked as failed.
    void Play(MtLong slot) { ASSERT_TRUE(mMover->SetCurrentAnimationID(Anim(slot), false)); }
    // The slot of the pending forced move, -1 for none.
    MtLong Forced() const
    {
        // Reading does not clear the pending move. A test that expects -1, or that runs several
        // cases, sets mSplitAnimationID to kNoAnimation first.
        for (MtLong slot : kSlots)
            if (mMover->mSplitAnimationID == McIdentifier(Anim(slot)))
                return slot;
        return -1;
    }
    // With both places the same the hero did not move in the frame, so no part of the body can
    // have crossed the surface.
    void At(const McPoint3d& now) { At(now, now); }
    // The first place is where the frame began and the second where it ended; the water contact
    // compares the two to find a head that passed through the surface.
    void At(const McPoint3d& before, const McPoint3d& now)
    {
        mMotion->mObjLoc = before;
        mMotion->mNewLoc = now;
    }
    // Runs one water contact and returns the point it wrote, or kUntouched if it wrote none.
    McPoint3d Contact()
    {
        McPoint3d point = kUntouched;
        mMotion->CastWaterRay(&point);
        return point;
    }
    void LookAlong(const McPoint3d& look)
    {
        // The camera stands at the origin, so the argument gives the look's direction from there.
        // mCamera keeps the camera alive while the global refers to it.
        mCamera = new GcZorvCamera({0, 0, 0}, look, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f);
        GcGame::sCamera = mCamera;
    }
    float Playback() const { return mMover->mZirivuv->mAnimationScalar; }

    // Declared first and so destroyed last: the octrees outlive the hero and the motion system
    // that cast rays into them.
    PoolWorld mWorld;
    MoveScriptLog mLog;
    McAutoRefPtr<SplashCountingRuk> mHero;
    McAutoRefPtr<GcCharacterMoveInterpreter> mMover;
    McAutoRefPtr<GcMotionSystem> mMotion;
    McAutoRefPtr<GcZorvCamera> mCamera;
};

TEST_F(Swimmer, TheWaterContactFollowsTheSurfaceAcrossTheBody)
{
    struct Case {
        const char* name;
        float before, now;
        MtULong ms2Before;
        MtULong ms2After;
        bool bounce;
        Events events;
        int splashes;
        bool pointWritten;
    };
    const MtULong feet = MS::kFeetUnderWater, head = MS::kHeadUnderWater, surface = MS::kAtSurface;
    // With the body 4 high, the head is at y + 4. At -3.8 it is 0.2 above the water, less than the
    // 0.5 needed, and counts as under; at -3.5 the clearance is exactly 0.5 and it counts as out.
    // From -3 to -6 it goes from 1 to -2 and crosses. Event 54 carries 1 for a head under and 0
    // for a head out.
    const Case cases[] = {
        {"wading, the head a whole unit clear", -3, -3, 0, feet, false, {{54, 0}}, 1, true},
        {"a wader already wet splashes no more", -3, -3, feet, feet, false, {{54, 0}}, 0, true},
        {"head just under", -3.8f, -3.8f, 0, feet | head, true, {{54, 1}}, 1, true},
        {"a clearance of exactly 0.5 is out", -3.5f, -3.5f, 0, feet, false, {{54, 0}}, 1, true},
        {"the head went down through the surface", -3, -6, feet | surface, head, true, {{54, 1}}, 0, false},
        {"the head came up through it", -6, 0.5f, head | surface, 0, false, {{54, 0}}, 0, false},
        {"dry", 5, 5, feet | surface | head, head, false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one motion system, so flags, splashes and events are set afresh;
        // otherwise a feet flag left by one case would swallow the next one's splash.
        mMotion->mMS2_Flags = c.ms2Before;
        mMotion->mMS_Flags &= ~MS::kBounce;
        mHero->mSplashes = 0;
        MoveScriptLog::Events().clear();
        At({0, c.before, 0}, {0, c.now, 0});
        const McPoint3d point = Contact();
        EXPECT_EQ(mMotion->mMS2_Flags, c.ms2After);
        EXPECT_EQ((mMotion->mMS_Flags & MS::kBounce) != 0, c.bounce);
        EXPECT_EQ(MoveScriptLog::Events(), c.events);
        EXPECT_EQ(mHero->mSplashes, c.splashes);
        // A written point lies on the surface at y 0. In the crossing cases and the dry case the
        // point keeps its y of 9.
        EXPECT_NEAR(point.mY, c.pointWritten ? 0.0f : kUntouched.mY, 1e-6f);
        // kSwims is not set in this test, so even a head under water must not start a swim.
        EXPECT_EQ(mMotion->mMS_Flags & MS::kInWater, 0u) << "swimming is not allowed";
    }
}

TEST_F(Swimmer, AHeroFallingIntoThePoolSplashesOnceAndSwimsOnlyWhereItMay)
{
    // The same fall is run twice. Splash and head contact must come out alike, while event 15 and
    // kInWater depend on kSwims.
    for (bool maySwim : {false, true}) {
        SCOPED_TRACE(maySwim ? "may swim" : "may not swim");
        mMotion->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        if (maySwim)
            mMotion->mMS_Flags |= MS::kSwims;
        mMotion->mMS2_Flags = 0;
        mMotion->mNewVelocity = {0, 0, 0};
        mHero->mSplashes = 0;
        // The interpreter and the motion system each hold a position, and both are put 2 above the
        // water so that the fall starts from one place.
        mMover->SetPosition({0, 2, 0}, false);
        mMotion->SetObjLoc({0, 2, 0});
        MoveScriptLog::Events().clear();
        // One second of frames. The order matters: Process moves the hero, PostProcess looks for
        // water at the new place, and UpdateLocation closes the frame before the next one starts.
        for (int i = 0; i < 150; ++i) {
            mMotion->Process(i * kStep, kStep);
            mMotion->PostProcess(i * kStep, kStep);
            mMotion->UpdateLocation();
        }
        // The hero stays in the water for many frames after it lands, so a count of 1 shows that
        // the feet flag holds back a splash per frame.
        EXPECT_EQ(mHero->mSplashes, 1);
        const Events& events = MoveScriptLog::Events();
        // Searched for rather than compared with the whole list, because the number of frames
        // spent wading, and with it the number of 54 events, depends on the fall.
        EXPECT_NE(std::find(events.begin(), events.end(), std::pair<MtLong, MtLong>(54, 1)), events.end());
        EXPECT_EQ(std::find(events.begin(), events.end(), std::pair<MtLong, MtLong>(15, kWatr)) !=
                      events.end(),
                  maySwim);
        EXPECT_EQ((mMotion->mMS_Flags & MS::kInWater) != 0, maySwim);
    }

    // Nobody but the main character meets the water.
    McAutoRefPtr<GcMotionSystem> creature = new GcMotionSystem(MrFourCC("crea"), PHYSICS_CHARACTER);
    creature->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    // The same spot where the hero would get its feet flag, a splash and a 54 event, so the empty
    // results below come from who it is and not from where it stands.
    creature->SetObjLoc({0, -3, 0});
    MoveScriptLog::Events().clear();
    creature->PostProcess(0.0, kStep);
    EXPECT_EQ(creature->mMS2_Flags, 0u);
    EXPECT_TRUE(MoveScriptLog::Events().empty());
}

// The pool's area is hidden as the hero leaves it for a dry area built on the same spot: the
// water goes with the pool, so the hero falls through where it was and lands on the floor.
TEST_F(Swimmer, AHeroInADryAreaEnteredFromThePoolDoesNotSwim)
{
    const McIdentifier pool(MrFourCC("pool"));
    const McAutoRefPtr<GcArea> area = new GcArea;
    // The area is given the octree now in use, which ties it to the pool; hiding the area then has
    // to take down the ground and the water together.
    area->mOctree = GcOctreeDirector::sMain.get();
    ASSERT_TRUE(GcAreaDirector::Add(area, pool));
    GcAreaDirector::Hide(pool, kNoIdentifier);
    EXPECT_EQ(GcOctreeDirector::sMain, nullptr);
    EXPECT_EQ(GcOctreeDirector::sSecondary, nullptr);
    // The area holds a plain pointer to the octree that sMain owned, so it must be cleared too or
    // it would point at an octree that is gone.
    EXPECT_EQ(area->mOctree, nullptr);
    GcAreaDirector::Remove(pool);

    std::vector<GcPolyNC> floor;
    MotionWorld::Face(floor, {-20, PoolWorld::kFloor, -20}, {0, 0, 40}, {40, 0, 0}, 1);
    // Only the ground is built again. sSecondary stays null, so the fall below also shows that the
    // water contact copes with having no water octree.
    GcOctreeDirector::sMain = MotionWorld::Octree(floor, {-20, -120, -20}, {20, 120, 20});
    mMotion->mMS_Flags |= MS::kSwims;
    mMotion->mMS2_Flags = 0;
    mMover->SetPosition({0, 2, 0}, false);
    mMotion->SetObjLoc({0, 2, 0});
    MoveScriptLog::Events().clear();
    // Two seconds instead of one, because this fall goes on past the old surface, 12 units down
    // from y 2 to y -10.
    for (int i = 0; i < 300; ++i) {
        mMotion->Process(i * kStep, kStep);
        mMotion->PostProcess(i * kStep, kStep);
        mMotion->UpdateLocation();
    }
    EXPECT_EQ(mHero->mSplashes, 0);
    EXPECT_EQ(mMotion->mMS_Flags & MS::kInWater, 0u);
    const Events& events = MoveScriptLog::Events();
    EXPECT_EQ(std::find(events.begin(), events.end(), std::pair<MtLong, MtLong>(15, kWatr)), events.end());
    EXPECT_NEAR(mMotion->mObjLoc.mY, PoolWorld::kFloor, 0.5f) << "on the dry area's floor";
}

TEST_F(Swimmer, AHeroThatMaySwimStartsSwimmingByHowItCameIn)
{
    struct Case {
        const char* name;
        MtLong playing;
        float lookY;
        bool camera;
        MtULong ms2Before;
        MtLong forced;
        float x, y;
        MtULong ms2Set;
    };
    // A damped entry stops the sinking and halves the rest; back after a jump, the surface
    // step has halved it once already.
    const Case cases[] = {
        {"a plain fall dives on", 0, 0, false, 0, 37, 4, -8, 0},
        {"a level dolphin dive", 45, 0, false, 0, 34, 2, 0, MS::kAtSurface | MS::kHighAtSurface},
        {"a dolphin dive looking up", 45, 2, true, 0, 36, 2, 0, MS::kAtSurface},
        {"a dolphin dive looking down", 45, -2, true, 0, 37, 4, -8, 0},
        {"back after a jump out", 0, 0, false, MS::kLeftWaterByJump, 36, 1, 0, MS::kAtSurface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GcGame::sCamera = nullptr;
        if (c.camera)
            LookAlong({0, c.lookY, 1});
        Play(c.playing);
        // Clears the move forced by the case before, which Forced() would otherwise still report.
        mMover->mSplitAnimationID = kNoAnimation;
        // Swimming is allowed but not yet under way, so each case has to start it anew.
        mMotion->mMS_Flags = (mMotion->mMS_Flags | MS::kSwims) & ~MS::kInWater;
        mMotion->mMS2_Flags = c.ms2Before;
        mMotion->mNewVelocity = {4, -8, 2};
        mMotion->mUnderWaterTimer = 0.0;
        MoveScriptLog::Events().clear();
        // The head goes from 1 above the surface to 2 below it, and that crossing is what starts
        // the swim.
        At({0, -3, 0}, {0, -6, 0});
        Contact();
        EXPECT_NE(mMotion->mMS_Flags & MS::kInWater, 0u);
        EXPECT_EQ(Forced(), c.forced);
        EXPECT_EQ(mMotion->mNewVelocity.mX, c.x);
        EXPECT_EQ(mMotion->mNewVelocity.mY, c.y);
        // The head flag is masked out; what is compared is how the entry left the two surface
        // flags and the jump flag.
        EXPECT_EQ(mMotion->mMS2_Flags & ~MS::kHeadUnderWater, c.ms2Set);
        // The timer was set to 0 above, so 10 shows that starting to swim fills the breath.
        EXPECT_EQ(mMotion->mUnderWaterTimer, 10.0);
        // The order is part of the check: the head going under is logged before the swim starts.
        EXPECT_EQ(MoveScriptLog::Events(), (Events{{54, 1}, {15, kWatr}}));
    }
}

TEST_F(Swimmer, ASwimmerAtTheTopIsHeldOnTheSurfaceOrWadesOut)
{
    mMotion->mMS_Flags |= MS::kSwims | MS::kInWater;
    Contact();
    // The head is held 0.95 above the water: 0 - 4 + 0.95 = -3.05. The sum is taken in double and
    // rounded to float once, so that the exact comparison holds.
    EXPECT_EQ(mMotion->mNewLoc.mY, float(0.0 - 4.0 + 0.95)) << "snapped onto the surface";
    EXPECT_NE(mMotion->mMS_Flags & MS::kInWater, 0u);

    // Over the shelf the feet find ground: swimming ends, nothing is forced.
    mMover->mZirivuv->mAnimationScalar = 0.5f;
    mMover->mSplitAnimationID = kNoAnimation;
    // At x -15 the shelf lies at y -1, so the feet are 0.25 above ground. The position must stay
    // as it is, and the playback of 0.5 set above must return to 1.
    At({-15, -0.75f, 0});
    Contact();
    EXPECT_EQ(mMotion->mMS_Flags & MS::kInWater, 0u);
    EXPECT_EQ(mMotion->mNewLoc.mY, -0.75f);
    EXPECT_EQ(Playback(), 1.0f);
    EXPECT_EQ(Forced(), -1);
}

TEST_F(Swimmer, OnlyVyraKeepsTheWaterLevelAndTheLevelDecidesDeepAndLostWater)
{
    // Body contact only lowers the level; a head crossing sets it either way.
    mHero->mCharacterID = McIdentifier(MrFourCC("vyra"));
    // A level of 1 is above the surface, so a body contact at y 0 lowers it; the level of -1 set
    // next is below the surface and stays, because body contact does not raise it.
    mMotion->mWaterLevel = 1.0f;
    Contact();
    EXPECT_EQ(mMotion->mWaterLevel, 0.0f);
    mMotion->mWaterLevel = -1.0f;
    Contact();
    EXPECT_EQ(mMotion->mWaterLevel, -1.0f);
    // The head passes through the surface here, and this time the level does go up, from -1 to 0.
    At({0, -3, 0}, {0, -6, 0});
    Contact();
    EXPECT_EQ(mMotion->mWaterLevel, 0.0f);
    // With another character id the same contact leaves the level at -1.
    mHero->mCharacterID = McIdentifier(MrFourCC("uvno"));
    mMotion->mWaterLevel = -1.0f;
    Contact();
    EXPECT_EQ(mMotion->mWaterLevel, -1.0f);

    // A known surface far above the head with no water below (outside the pool): under.
    mMotion->mMS2_Flags = 0;
    mMotion->mWaterLevel = 50.0f;
    MoveScriptLog::Events().clear();
    // At x 30 the hero is beyond the pool's edge at x 20, so no ray meets water and the known
    // level of 50 alone puts the head, at y 9, under.
    At({30, 5, 0});
    Contact();
    EXPECT_NE(mMotion->mMS2_Flags & MS::kHeadUnderWater, 0u);
    EXPECT_EQ(Forced(), 34);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{54, 1}}));

    // A swimming hero whose known surface is far below its feet, with no water above: out.
    Play(34);
    mMover->mSplitAnimationID = kNoAnimation;
    mMotion->mMS_Flags |= MS::kInWater | MS::kBounce;
    mMotion->mMS2_Flags = MS::kHeadUnderWater;
    mMotion->mWaterLevel = 0.0f;
    mMotion->mNewVelocity = {0, 10, 0};
    MoveScriptLog::Events().clear();
    // The feet are 3 above the known level of 0. Leaving the water this way keeps a fifth of the
    // upward speed, 10 to 2, and forces slot 0.
    At({0, 3, 0});
    Contact();
    EXPECT_EQ(mMotion->mMS_Flags & (MS::kInWater | MS::kBounce), 0u);
    EXPECT_EQ(mMotion->mMS2_Flags & MS::kHeadUnderWater, 0u);
    EXPECT_EQ(mMotion->mNewVelocity.mY, 10.0f * 0.2f);
    EXPECT_EQ(Forced(), 0);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{54, 0}}));
}

TEST_F(Swimmer, VyraSwimsAsASphereOnItsSideAndStandsAsACylinderAgain)
{
    mHero->mCollisionMinPt = {-1, 0, -0.5f};
    mHero->mCollisionMaxPt = {1, 3, 0.5f};
    mHero->mCollisionPhysics = new GcCollisionPhysics(mMover);
    const McAutoRefPtr<GcCollisionCylinderSystem> body = new GcCollisionCylinderSystem(kCont1, kCharacter);
    body->Init(mHero->mCollisionMinPt, mHero->mCollisionMaxPt);
    mHero->mCollisionPhysics->AddCollisionSystem(body, kCylinderSystem);
    // Tells which shape the hero has now by the type of the first collision system, so the flag
    // and the real shape are checked apart from each other.
    const auto sphere = [&] {
        return dynamic_cast<GcCollisionSphereSystem*>(
                   static_cast<GcCollisionSystem*>(mHero->mCollisionPhysics->mSystemArray[0])) != nullptr;
    };
    // A static that outlives the hero, so it is reset here and again at the end; otherwise the
    // next test would start as if the sphere were in place.
    MS::sSwimSphereActive = false;
    // The cases are one sequence, each starting from the shape the last one left: slots 37 and 38
    // in a row must keep the sphere, slot 45 must bring the cylinder back and slot 34 the sphere
    // again.
    struct Case {
        const char* what;
        bool vyra;
        MtLong slot;
        bool sphere;
    } cases[] = {{"another hero swims", false, 34, false}, {"vyra stands", true, 0, false},
                 {"vyra swims", true, 37, true},           {"vyra swims on", true, 38, true},
                 {"vyra stands again", true, 45, false},   {"vyra dives", true, 34, true}};
    for (const Case& c : cases) {
        mHero->mCharacterID = McIdentifier(MrFourCC(c.vyra ? "vyra" : "uvno"));
        Play(c.slot);
        mMotion->PostProcess(0.0, kStep);
        EXPECT_EQ(MS::sSwimSphereActive, c.sphere) << c.what;
        EXPECT_EQ(sphere(), c.sphere) << c.what;
    }
    MS::sSwimSphereActive = false;
}

TEST_F(Swimmer, TheHeroRipplesStillLevelWaterWhereItsBodyMeetsIt)
{
    // The time of the last ripple is a static of the hero's class; it is saved here and put back
    // at the end.
    const double before = GcRuk::sLastRippleTime;
    GcTransDirector::Init();
    const McAutoRefPtr<GcSprite> ripple = new GcSprite;
    GcNoLightDirector::AddSprite(*ripple, McIdentifier(MrFourCC("ripl")), kNoIdentifier);
    // The water area's model: material 4, the pool's surface, scrolls by the case's offsets.
    const McAutoRefPtr<GcArea> water = new GcArea;
    water->mID = water->mAreaID = McIdentifier(MrFourCC("watr"));
    water->mModel = new McDrawableModel;
    // Five places, so that index 4 exists; the rest stay empty because only the water's material
    // is looked up.
    std::array<McAutoRefPtr<McDrawableMaterial>, 5> materials;
    materials[4] = new McDrawableMaterial;
    materials[4]->mTextures.resize(1);
    water->mModel->mNumTextures = MtULong(materials.size());
    // The model borrows this local array instead of owning one, which is why the pointer is taken
    // back before the test ends.
    water->mModel->mpModelTextures = materials.data();
    const McAutoRefPtr<GcMotionSystem> creature = new GcMotionSystem(MrFourCC("crea"), PHYSICS_CHARACTER);
    creature->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    creature->SetObjLoc({0, -3, 0});

    struct Case {
        const char* what;
        bool hasWater;
        float u, v;
        bool steep;
        bool hero;
        bool ripples;
    };
    // The limit is 0.01 on either axis, whatever the sign: 0.0099 and -0.0099 still count as
    // still, 0.01 itself and -0.02 as flowing.
    const Case cases[] = {
        {"still water", true, 0.0f, 0.0f, false, true, true},
        {"a drift below the limit either way", true, 0.0099f, -0.0099f, false, true, true},
        {"flowing along u", true, 0.01f, 0.0f, false, true, false},
        {"flowing back along v", true, 0.0f, -0.02f, false, true, false},
        {"no water area", false, 0.0f, 0.0f, false, true, false},
        {"another actor in the water", true, 0.0f, 0.0f, false, false, false},
        // Last: the steep surface takes the pool's place.
        {"water too steep to lie still", true, 0.0f, 0.0f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the water area off again, so that the case without one really finds none.
        GcTransDirector::ResetNodes();
        if (c.hasWater)
            GrAttachNode(*GcTransDirector::sTransNode, water);
        materials[4]->SetUVOffset(c.u, c.v);
        if (c.steep) {
            // Rising 20 over 40: its normal's y is 0.894.
            std::vector<GcPolyNC> steep;
            // The slope goes from y -10 at x -20 to y 10 at x 20, so at the hero's x of 0 it is at
            // y 0 like the pool. The tilt is then the one difference.
            MotionWorld::Face(steep, {-20, -10, -20}, {0, 0, 40}, {40, 20, 0}, 4);
            GcOctreeDirector::sSecondary = MotionWorld::Octree(steep, {-20, -120, -20}, {20, 120, 20});
        }
        // Undoes what a rippling case leaves behind, so that an index of 1 afterwards means
        // exactly one ripple from this case.
        GcRuk::sLastRippleTime = 0.0;
        mHero->rippleIndex = 0;
        // Moved away from the contact point, so that the position checked below can only come from
        // the ripple.
        ripple->SetPosition({9, 9, 9});
        GcMotionSystem& motion = c.hero ? *mMotion : *creature;
        motion.mMS_Flags &= ~MS::kActive;
        motion.mMS2_Flags = MS::kFeetUnderWater;
        motion.mObjLoc = motion.mNewLoc = {0, -3, 0};
        motion.PostProcess(2.0, kStep);
        // The hero's index is read even when the creature was processed, since another actor in
        // the water must not make the hero ripple.
        EXPECT_EQ(mHero->rippleIndex, c.ripples ? 1 : 0);
        if (c.ripples) {
            EXPECT_EQ(GcRuk::sLastRippleTime, 2.0) << "at the game time";
            EXPECT_EQ(ripple->mX, 0.0f);
            EXPECT_NEAR(ripple->mY, 0.01f, 1e-6f) << "the body's contact with the surface";
        }
    }
    // The array is declared after the area and so destroyed before it; without this the model
    // would be left pointing at destroyed materials.
    water->mModel->mpModelTextures = nullptr;
    water->mModel->mNumTextures = 0;
    GrInitNoLightDirector(true);
    GrInitTransDirector(true);
    GcRuk::sLastRippleTime = before;
}

TEST_F(Swimmer, TheWaterPointIsReportedWhileTheHeroAsksForIt)
{
    struct Case {
        const char* name;
        MtULong ms2;
        float y;
        bool reported;
    };
    // Asking is not enough while surfing, and meeting water is not needed when the head is under:
    // at y 5 nothing is met, yet the event is still sent.
    const Case cases[] = {
        {"wading", MS::kReportsWater, -3, true},
        {"wading while surfing", MS::kReportsWater | MS::kSurfing, -3, false},
        {"head under with no water met", MS::kReportsWater | MS::kHeadUnderWater, 5, true},
        {"not asked for", 0, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMotion->mMS2_Flags = c.ms2;
        MoveScriptLog::Events().clear();
        At({0, c.y, 0});
        Contact();
        const Events& events = MoveScriptLog::Events();
        // Counts event 42 alone, because the same contact may also log event 54.
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.first == 42; }),
                  c.reported ? 1 : 0);
    }
}

TEST_F(Swimmer, AtTheSurfaceTheSwimmerSnapsLeapsIsHeldOrSettles)
{
    struct Snap {
        MtLong playing;
        MtULong ms2;
        double k;
    };
    // The height above the surface depends on the move and on kHighAtSurface. With the surface at
    // 0 the three cases end at -3.05, -0.75 and -3.35.
    for (const Snap& s :
         {Snap{0, 0, 0.95}, Snap{0, MS::kHighAtSurface, 3.25}, Snap{35, MS::kHighAtSurface, 0.65}}) {
        Play(s.playing);
        mMotion->mMS2_Flags = s.ms2;
        At({0, -3, 0});
        mMotion->SwimHitSurface(0.0f);
        EXPECT_EQ(mMotion->mNewLoc.mY, float(0.0 - 4.0 + s.k)) << s.k;
    }

    // Out of the water: neither ray meets a surface.
    mMotion->mMS_Flags |= MS::kInWater | MS::kBounce;
    mMotion->mMS2_Flags = MS::kFeetUnderWater | MS::kAtSurface;
    MoveScriptLog::Events().clear();
    At({30, 5, 0});
    mMotion->SwimHitSurface(0.0f);
    EXPECT_EQ(mMotion->mMS_Flags & (MS::kInWater | MS::kBounce), 0u);
    EXPECT_EQ(mMotion->mMS2_Flags, 0u);
    EXPECT_EQ(Forced(), 0);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{54, 0}}));

    // Rising below the surface line (only the high ray meets water).
    struct Rise {
        const char* name;
        MtLong playing;
        MtULong keys;
        MtLong forced;
        McVector velocity;
        float playback;
        float swimSpeed;
    };
    // From {10, 10, 0} the leap keeps 0.3 of both parts, holding high drops the rise alone, and
    // settling drops the rise and halves x. Playback starts at 0.75 and the swim speed at 2.5, so
    // those values in a row mean the field was left alone.
    const Rise rises[] = {
        {"the surface key leaps out", 34, MS::kSwimKeyHeld | MS::kSurfaceKeyStart, 45, {3, 3, 0}, 0.5f, 2.5f},
        {"the swim key alone holds high", 34, MS::kSwimKeyHeld, 34, {10, 0, 0}, 1.0f, 2.0f},
        {"without the swim key it settles", 34, 0, 36, {5, 0, 0}, 0.75f, 2.5f},
    };
    for (const Rise& r : rises) {
        SCOPED_TRACE(r.name);
        Play(r.playing);
        mMover->mZirivuv->mAnimationScalar = 0.75f;
        mMotion->mMS_Flags |= MS::kInWater;
        mMotion->mMS2_Flags = r.keys;
        mMotion->mNewVelocity = {10, 10, 0};
        mMotion->mSwimVelocity = 2.5f;
        At({0, -6, 0});
        mMotion->SwimHitSurface(0.0f);
        EXPECT_EQ(Forced(), r.forced);
        EXPECT_FLOAT_EQ(mMotion->mNewVelocity.mX, r.velocity.mX);
        EXPECT_FLOAT_EQ(mMotion->mNewVelocity.mY, r.velocity.mY);
        EXPECT_EQ(Playback(), r.playback);
        EXPECT_EQ(mMotion->mSwimVelocity, r.swimSpeed);
        // Of the three, the leap (slot 45) is the one that ends the swim.
        EXPECT_EQ((mMotion->mMS_Flags & MS::kInWater) != 0, r.forced != 45);
    }
}

TEST_F(Swimmer, TheBreathCountsDownTheLastFiveSecondsThenEveryStep)
{
    mMotion->mMS_Flags |= MS::kInWater;
    mMotion->mUnderWaterTimer = 10.0;
    std::vector<MtLong> counts;
    int below = 0;
    // Eleven seconds against a breath of ten, so the timer spends about the last second below
    // zero.
    for (int i = 0; i < 11 * 150; ++i) {
        MoveScriptLog::Events().clear();
        mMotion->DoCharacterSwim(i * kStep, kStep);
        // Counts the steps that end with the timer below zero; it has to match the number of zero
        // counts logged.
        below += mMotion->mUnderWaterTimer < 0.0;
        for (const auto& [event, value] : MoveScriptLog::Events())
            if (event == 47)
                counts.push_back(value);
    }
    // Guards the begin() + 5 below, which would run past the end of a shorter list.
    ASSERT_GE(counts.size(), 5u);
    EXPECT_EQ(std::vector<MtLong>(counts.begin(), counts.begin() + 5), (std::vector<MtLong>{5, 4, 3, 2, 1}));
    EXPECT_EQ(std::count(counts.begin() + 5, counts.end(), 0), MtLong(counts.size() - 5));
    EXPECT_EQ(MtLong(counts.size() - 5), below);

    // Held full at the surface; off without a length.
    mMotion->mMS2_Flags |= MS::kAtSurface;
    // At the surface one step fills the timer again, even from below zero.
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(mMotion->mUnderWaterTimer, 10.0);
    mMotion->mMS2_Flags = 0;
    mMotion->mWaterTimerLength = 0.0;
    // With no length the timer is neither counted down nor refilled, so -1 stays, and a timer
    // below zero logs nothing.
    mMotion->mUnderWaterTimer = -1.0;
    MoveScriptLog::Events().clear();
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(mMotion->mUnderWaterTimer, -1.0);
    EXPECT_TRUE(MoveScriptLog::Events().empty());
}

TEST_F(Swimmer, ASecondPressWithinAQuarterSecondDivesFromTheSurface)
{
    struct Case {
        const char* name;
        double last, now;
        float y;
        MtULong ms2;
        bool dives;
        bool handled;
    };
    const MtULong press = MS::kSwimKeyStart | MS::kAtSurface;
    // 1.0, 1.25 and 0.25 are exact in binary, so the second case tests the limit itself. A press
    // at the surface is used up even when it does not dive, as with the floor 1 below; away from
    // the surface or riding high it is left for other code to handle.
    const Case cases[] = {
        {"0.24 s apart", 1.0, 1.24, -3, press, true, true},
        {"exactly 0.25 s apart", 1.0, 1.25, -3, press, false, true},
        {"the first press of a run counts from 0", 0.0, 0.1, -3, press, true, true},
        {"a floor within 2 below", 1.0, 1.1, PoolWorld::kFloor + 1.0f, press, false, true},
        {"away from the surface", 1.0, 1.1, -3, MS::kSwimKeyStart, false, false},
        {"swimming fast at the surface", 1.0, 1.1, -3, press | MS::kHighAtSurface, false, false},
    };
    // Switches the breath count off, so its events cannot turn up in the exact lists compared
    // below.
    mMotion->mWaterTimerLength = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MS::sLastSwimKeyTime = c.last;
        mMotion->mMS_Flags |= MS::kInWater;
        mMotion->mMS2_Flags = c.ms2 | MS::kFeetUnderWater;
        mMotion->mNewVelocity = {0, 1, 0};
        mMover->mSplitAnimationID = kNoAnimation;
        MoveScriptLog::Events().clear();
        At({0, c.y, 0});
        mMotion->DoCharacterSwim(c.now, kStep);
        EXPECT_EQ(Forced(), c.dives ? 37 : -1);
        EXPECT_EQ(mMotion->mNewVelocity.mY, c.dives ? -2.0f : 1.0f);
        EXPECT_EQ(MoveScriptLog::Events(), (c.dives ? Events{{54, 1}} : Events{}));
        EXPECT_EQ((mMotion->mMS2_Flags & MS::kFeetUnderWater) == 0, c.dives);
        // A handled press becomes the first press for the next one and clears its start flag; an
        // unhandled one changes neither.
        EXPECT_EQ(MS::sLastSwimKeyTime, c.handled ? c.now : c.last);
        EXPECT_EQ((mMotion->mMS2_Flags & MS::kSwimKeyStart) == 0, c.handled);
    }
}

TEST_F(Swimmer, ADiveLaunchesOnceWhenClearAndSinksWhenBlocked)
{
    LookAlong({0, 0, 1});
    Play(37);
    mMover->mForwardVector = {0, 0, 1};
    mMotion->mMS_Flags |= MS::kInWater;
    mMotion->mMS2_Flags = MS::kAtSurface;
    mMotion->mNewVelocity = {0, -10, 0};
    At({0, -5, 0});
    // The launch takes the fall from -10 to -14, adds 5 along the forward vector (here +z) and
    // sets the camera's pitch.
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_NE(mMotion->mMS2_Flags & MS::kDiveLaunched, 0u);
    EXPECT_EQ(mMotion->mNewVelocity.mY, -14.0f);
    EXPECT_EQ(mMotion->mNewVelocity.mZ, 5.0f);
    EXPECT_EQ(mCamera->GetPitch(), 0.15f);
    // kDiveLaunched is set now, so a second pass in the same dive must not add speed again.
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(mMotion->mNewVelocity.mY, -14.0f) << "once per dive";

    // The dive's end: speed 3; a body without its root bone stays where it is.
    Play(34);
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(mMotion->mMS2_Flags & (MS::kDiveLaunched | MS::kAtSurface), 0u);
    EXPECT_EQ(mMotion->mSwimVelocity, 3.0f);
    EXPECT_EQ(mMotion->mNewLoc.mY, -5.0f);

    // Near the floor the way down is blocked: slot 34, and the obstacle below sinks the swimmer.
    Play(37);
    // Drops kDiveLaunched along with the rest, so this counts as a new dive that has not launched.
    mMotion->mMS2_Flags = MS::kAtSurface;
    mMotion->mNewVelocity = {0, -12, 0};
    // This is 1.5 above the floor. The blocked dive moves the swimmer 2 down, slows its fall from
    // -12 to -10 and puts the swim speed back to 0.2.
    At({0, PoolWorld::kFloor + 1.5f, 0});
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(Forced(), 34);
    EXPECT_EQ(mMotion->mNewVelocity.mY, -10.0f);
    EXPECT_EQ(mMotion->mNewLoc.mY, PoolWorld::kFloor + 1.5f - 2.0f);
    EXPECT_EQ(mMotion->mSwimVelocity, 0.2f);
    EXPECT_EQ(mMotion->mMS2_Flags & (MS::kDiveLaunched | MS::kAtSurface), 0u);
}

TEST_F(Swimmer, TheSurfaceSwimmerFindsItselfUnderOrOutAndAStrokeKicksOnce)
{
    Play(36);
    mMotion->mMS_Flags |= MS::kInWater;
    mMotion->mMS2_Flags = MS::kAtSurface;
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(Forced(), -1) << "the surface between feet and head";
    // The head is now at -2, so the whole body is under and the surface move gives way to slot 34.
    At({0, -6, 0});
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(Forced(), 34);
    EXPECT_EQ(mMotion->mMS2_Flags & MS::kAtSurface, 0u);
    MoveScriptLog::Events().clear();
    // Outside the pool there is no water above or below, so the swimmer is out and slot 0 replaces
    // the pending 34.
    At({30, 5, 0});
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(Forced(), 0);
    EXPECT_EQ(mMotion->mMS_Flags & MS::kInWater, 0u);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{54, 0}}));

    // One kick along the look (here, with no camera, +z) when the stroke ends.
    mMotion->mNewVelocity = {0, 0, 0};
    Play(38);
    // Two passes during the stroke must give no speed; the kick waits for the move to change.
    mMotion->DoCharacterSwim(0.0, kStep);
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(mMotion->mNewVelocity.mZ, 0.0f);
    Play(34);
    mMotion->DoCharacterSwim(0.0, kStep);
    // The second pass after the stroke shows that the kick is not repeated: z stays at 50.
    mMotion->DoCharacterSwim(0.0, kStep);
    EXPECT_EQ(mMotion->mNewVelocity.mZ, 50.0f);
}

TEST_F(Swimmer, HoldingTheSwimKeyRampsTheSpeedAndTheSurfaceKeyLeapsOut)
{
    LookAlong({0, 0, 1});
    Play(34);
    mMotion->mMS_Flags |= MS::kInWater;
    mMotion->mKForwardVelocity = 10.0f;
    std::vector<float> speeds;
    for (int i = 0; i < 3 * 150; ++i) {
        // Holding the key means calling this on every step, as the loop does.
        mMotion->SwimKeyPressed(true);
        // This loop does not call UpdateLocation, so the position reached is handed to the
        // interpreter by hand; otherwise the next step would start from an old place.
        mMover->SetPosition(mMotion->mNewLoc, false);
        mMotion->Process(i * kStep, kStep);
        // Keeps a speed only when it changes, which turns 450 steps into the list of the ramp's
        // stages.
        if (speeds.empty() || speeds.back() != mMotion->mSwimVelocity)
            speeds.push_back(mMotion->mSwimVelocity);
    }
    // The stages are 0.2, then 1.0, then ten rises of 0.2 up to 3.0, where the speed stays for the
    // rest of the three seconds.
    ASSERT_EQ(speeds.size(), 12u);
    EXPECT_EQ(speeds[0], 0.2f);
    EXPECT_EQ(speeds[1], 1.0f);
    for (size_t i = 2; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i], 1.0f + 0.2f * float(i - 1), 1e-5f);
    // At the top speed of 3.0 this is (1.6071 + 0.3929) * 0.75 = 1.5.
    EXPECT_NEAR(Playback(), (speeds.back() * 0.5357 + 0.3929) * 0.75, 1e-6);
    EXPECT_GT(mMotion->mNewLoc.mZ, 0.0f) << "swims along the look";

    // Riding high with the swim key held, the surface key leaps out of the water.
    mMotion->mMS2_Flags = MS::kAtSurface | MS::kHighAtSurface | MS::kSurfaceKeyStart | MS::kFeetUnderWater;
    mMotion->SwimKeyPressed(true);
    mMotion->mNewVelocity = {0, 0, 0};
    MoveScriptLog::Events().clear();
    mMover->SetPosition(mMotion->mNewLoc, false);
    mMotion->Process(10.0, kStep);
    EXPECT_EQ(mMotion->mMS_Flags & MS::kInWater, 0u);
    EXPECT_NE(mMotion->mMS2_Flags & MS::kLeaptOut, 0u);
    EXPECT_EQ(Forced(), 45);
    // 30 up, of which the blend with the swim direction keeps 0.6.
    EXPECT_GT(mMotion->mNewVelocity.mY, 15.0f);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{54, 0}}));
}

TEST_F(Swimmer, ASurfacingSwimmerRisesWhateverTheLookAndABounceHoldsTheSpeedDown)
{
    LookAlong({1, 0, 0});
    Play(35);
    // kBounced is set once, before the loop, and the speed is read after a full second of holding
    // the key, long enough for the ramp to have climbed well past 0.2.
    mMotion->mMS_Flags |= MS::kInWater | MS::kBounced;
    mMotion->mKForwardVelocity = 10.0f;
    for (int i = 0; i < 150; ++i) {
        mMotion->SwimKeyPressed(true);
        mMover->SetPosition(mMotion->mNewLoc, false);
        mMotion->Process(i * kStep, kStep);
    }
    EXPECT_GT(mMotion->mNewLoc.mY, -3.0f);
    // The look is along +x, so an x of exactly 0 shows that slot 35 ignores it and goes straight
    // up.
    EXPECT_EQ(mMotion->mNewLoc.mX, 0.0f);
    EXPECT_EQ(mMotion->mNewLoc.mZ, 0.0f);
    EXPECT_EQ(mMotion->mSwimVelocity, 0.2f) << "every bounced step starts the ramp again";

    // Not playing a swimming move: nothing moves, and the pass says so.
    Play(0);
    const McPoint3d before = mMotion->mNewLoc;
    // The interpreter gets the same position as the motion system, so any change in y would have
    // to come from the swim pass.
    mMover->SetPosition(before, false);
    mMotion->Process(2.0, kStep);
    EXPECT_EQ(mMotion->mNewLoc.mY, before.mY);
    EXPECT_FALSE(mMotion->mConstantVelMovedChar);
}

} // namespace
