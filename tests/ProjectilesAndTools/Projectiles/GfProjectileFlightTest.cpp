// Projectiles in flight on the small world: where they stop (the wall, their range, nowhere),
// whose bodies they hit, how they end and leave the collision-physics group, and the hero's shot's
// colours and burst by hero.
#include "Character/Ruk/GfRuk.h"
#include "ProjectilesAndTools/Projectiles/GfSpriteProjectile.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The identifier stands for a body that is not the hero, who is kCont1 in these tests, so the two
// together tell apart whom a shot may hit.
constexpr McIdentifier kCreature{MrFourCC("crt1")};

// Makes a vector projectile that is not yet launched. Only the identifier, speed, lifespan and
// size vary between tests. The result is returned in a counting pointer, so a caller that wants a
// raw pointer must take its own reference first.
McAutoRefPtr<GcVectorProjectile> Bolt(McIdentifier id, float speed, double lifespan, float size = 1.0f)
{
    return new GcVectorProjectile(id, "", "", speed, size, lifespan, 0.0f, 0, kNoProj);
}

using ProjectileFlight = ProjectileWorld;

TEST_F(ProjectileFlight, StraightFlightsEndAtTheWallTheirRangeOrNowhere)
{
    // endStep is the count of Process calls after which HasDied first answers true, and lastZ is
    // where the projectile stands at that moment, before the clean-up step moves it.
    struct Case {
        const char* name;
        McPoint3d to;
        double lifespan;
        int endStep;
        bool detonated;
        float lastZ;
    };
    // From z 0.5 at 30 units a second, 3 units a step; the wall stands at z 30.
    const Case cases[] = {
        {"wall", {0, 1, 100}, 4.0, 10, true, 30.5f},
        {"range ends short of the wall", {0, 1, 100}, 0.95, 10, false, 27.5f},
        {"range reaches the wall", {0, 1, 100}, 1.05, 10, true, 30.5f},
        {"miss: up into the open", {0, 100, 0.5f}, 0.95, 10, false, 0.5f},
    };
    // Nine steps bring the bolt to 0.5 + 27 = 27.5, and the tenth would take it to 30.5, past the
    // wall. A lifespan of 0.95 s allows 28.5 units, to z 29, so the tenth step ends the flight at
    // 27.5 without a blast. With 1.05 s the range reaches z 32 and the wall comes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bolt = Bolt(MrFourCC("bolt"), 30.0f, c.lifespan);
        bolt->Launch(McPoint3d(0, 1, 0.5f), c.to);
        ASSERT_TRUE(Registered(bolt));
        int step = 0;
        // The cap of 50 lets a bolt that never dies fail the step count below instead of hanging
        // the test.
        while (!bolt->HasDied() && step < 50) {
            ++step;
            bolt->Process(Tick(), kStep);
        }
        EXPECT_EQ(step, c.endStep);
        EXPECT_EQ(bolt->mHaveDetonated, c.detonated);
        EXPECT_NEAR(bolt->GetPosition().mZ, c.lastZ, 1e-4f);
        EXPECT_TRUE(Registered(bolt)) << "the end takes a second step";
        // Death only marks the bolt. The next Process takes it out of the group, clears the
        // RemoveMe mark and puts it back at the origin, while HasDied stays true. Code that reads
        // the final position has to do so before this step.
        bolt->Process(Tick(), kStep);
        EXPECT_FALSE(Registered(bolt));
        EXPECT_FALSE(bolt->RemoveMe());
        EXPECT_TRUE(bolt->HasDied());
        EXPECT_EQ(bolt->GetPosition().mZ, 0.0f) << "a spent vector projectile rests at the origin";
    }
}

TEST_F(ProjectileFlight, ShotsHitTheBodiesTheirSideMayHit)
{
    // The owner is the identifier the body carries, and it decides together with heroShot whether
    // a body in the path counts at all. The other fields only shape the geometry.
    struct Case {
        const char* name;
        bool heroShot;
        float size;
        McIdentifier owner;
        McPoint3d centre;
        float radius;
        bool hit;
    };
    // One step from (0, 1, 0) to (0, 1, 3).
    const Case cases[] = {
        {"hero's shot, creature in the path", true, 1.0f, kCreature, {0, 1, 1.5f}, 1.0f, true},
        {"hero's shot never hits the hero", true, 1.0f, kCont1, {0, 1, 1.5f}, 1.0f, false},
        {"enemy shot passes through a creature", false, 1.0f, kCreature, {0, 1, 1.5f}, 1.0f, false},
        {"enemy shot hits the hero", false, 1.0f, kCont1, {0, 1, 1.5f}, 1.0f, true},
        {"only the body's left side meets the hero", false, 1.0f, kCont1, {0.9f, 1, 1.5f}, 0.5f, true},
        {"a thin shot passes beside the hero", false, 0.2f, kCont1, {0.9f, 1, 1.5f}, 0.5f, false},
        {"hero's shot passes over the creature", true, 1.0f, kCreature, {0, -1, 1.5f}, 0.4f, false},
        {"behind the start", true, 1.0f, kCreature, {0, 1, -3}, 1.0f, false},
    };
    // In the two off-centre rows the body spans x 0.4 to 1.4, so the line through the shot's
    // middle at x 0 misses it. A shot of size 1 still touches it with its left side, which lies
    // toward +x on a flight along +z, and one of size 0.2 is too thin to reach.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        McAutoRefPtr<GcProjectile> shot;
        // Either kind goes into one base pointer. The temporary that Bolt returns lives to the end
        // of the full statement, so shot holds its own reference before that one is dropped.
        if (c.heroShot)
            shot = new GcSpriteProjectile(MrFourCC("LM00"), "none", 30.0f, c.size, 2.0, 0.0f, 22);
        else
            shot = static_cast<GcVectorProjectile*>(Bolt(MrFourCC("bolt"), 30.0f, 4.0, c.size));
        // Two calls are needed to make a move: the second turns the first position into the old
        // one, and the collision check sweeps between the two. Without a launch the shot never
        // joins the group.
        shot->SetPosition(0, 1, 0);
        shot->SetPosition(0, 1, 3);
        EXPECT_EQ(shot->CheckCollisions(Body(c.owner, c.centre, c.radius)), c.hit);
    }
}

TEST_F(ProjectileFlight, BodySweepsRunBesideTheMoveAndVanishSidewaysForAVerticalFlight)
{
    // The base class leaves these two overrides to its children. They stay empty because the probe
    // never flies, and the using declaration makes the ray helper callable from the test.
    struct Probe : GcProjectile {
        void CalcPosition(double, double) override {}
        void AcceptPosition() override {}
        using GcProjectile::GetRadiusRay;
    };
    Probe probe;
    probe.mCollisionRadius = 0.5f;
    struct Case {
        GcProjectile::GeSide side;
        McVector direction;
        McPoint3d start;
    };
    // With a radius of 0.5 and a flight along +z, right is -x, left is +x, top is +y and bottom is
    // -y. Along +y there is no sideways direction left to build from, so both side rays start on
    // the centre line.
    const Case cases[] = {
        {GcProjectile::kRightSide, kZAxis, {-0.5f, 0, 0}}, {GcProjectile::kLeftSide, kZAxis, {0.5f, 0, 0}},
        {GcProjectile::kTopSide, kZAxis, {0, 0.5f, 0}},    {GcProjectile::kBottomSide, kZAxis, {0, -0.5f, 0}},
        {GcProjectile::kRightSide, kYAxis, {0, 0, 0}},     {GcProjectile::kLeftSide, kYAxis, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        McPoint3d start, end;
        // The ray is as long as the move, here 2 units, and parallel to it. Only its start is
        // shifted by the radius, so end minus start must equal the move for every side.
        const McVector move = c.direction * 2.0f;
        probe.GetRadiusRay(c.side, move, c.direction, kZeroPoint3d, start, end);
        EXPECT_NEAR(start.mX, c.start.mX, 1e-6f);
        EXPECT_NEAR(start.mY, c.start.mY, 1e-6f);
        EXPECT_NEAR(start.mZ, c.start.mZ, 1e-6f);
        EXPECT_NEAR(end.mX - start.mX, move.mX, 1e-6f);
        EXPECT_NEAR(end.mY - start.mY, move.mY, 1e-6f);
        EXPECT_NEAR(end.mZ - start.mZ, move.mZ, 1e-6f);
    }
    // Two equal points have no difference to normalise, so the helper needs this fixed answer. A
    // launch onto its own start depends on it.
    EXPECT_EQ(GrProjectileDirection(McPoint3d(1, 1, 1), McPoint3d(1, 1, 1)).mZ, 1.0f) << "no direction: +z";
}

TEST_F(ProjectileFlight, TheHerosShotDetonatesOnTheWallAndCleansUpAfterIt)
{
    const McIdentifier id{MrFourCC("LM03")};
    // Zero for speed, size and lifespan asks for the defaults, which the next three checks read
    // back: 50 units a second, 4 seconds and a collision radius of 0.5.
    McAutoRefPtr<GcSpriteProjectile> shot = new GcSpriteProjectile(id, "none", 0.0f, 0.0f, 0.0, 0.0f, 0);
    EXPECT_EQ(shot->mSpeed, 50.0f);
    EXPECT_EQ(shot->mLifespan, 4.0);
    EXPECT_EQ(shot->mCollisionRadius, 0.5f);
    ASSERT_NE(GcNoLightDirector::Get(id, kNoIdentifier), nullptr) << "the sprite waits, registered";
    shot->Launch(McPoint3d(0, 1, 11), McPoint3d(0, 1, 11), Tick());
    EXPECT_EQ(shot->mShootDirection.mZ, 1.0f) << "a launch onto its own point flies along +z";
    ASSERT_NE(shot->mpEmitter, nullptr);
    ASSERT_NE(shot->mpSparkEmitter, nullptr);
    int steps = 0;
    // The positions run 16, 21, 26 and 31, so the fourth step is the one that crosses z 30.
    // RemoveMe turns true in that step, and the shot is still registered until the following one.
    while (!shot->RemoveMe() && steps < 10) {
        ++steps;
        shot->Process(Tick(), kStep);
    }
    EXPECT_EQ(steps, 4) << "5 units a step from z 11 meet the wall at z 30 on the fourth";
    EXPECT_TRUE(shot->HasDetonated());
    EXPECT_EQ(shot->mpEmitter, nullptr) << "the ring goes back at the blast";
    // The old position is the start of the step that hit: 11 + 3 * 5 = 26.
    EXPECT_EQ(shot->GetOldPosition().mZ, 26.0f);
    // This step does the cleaning up. The sprite leaves the director and the spark emitter is
    // given back here, one step later than the ring.
    shot->Process(Tick(), kStep);
    EXPECT_FALSE(Registered(shot));
    EXPECT_EQ(GcNoLightDirector::Get(id, kNoIdentifier), nullptr);
    EXPECT_EQ(shot->mpSparkEmitter, nullptr);
    // One reference is the local pointer. A higher count would mean that the group, the director
    // or another holder had kept the shot after its end.
    EXPECT_EQ(shot->mRefCount, 1) << "nothing else holds the spent shot";
}

TEST_F(ProjectileFlight, TheHerosShotTakesItsHerosColoursAndBurst)
{
    // ring and sparks are the texture identifiers of the two emitters, and burst is the path stem
    // of the blast's frames. The last row is an identifier with no entry of its own, and it gets
    // the same set as uvno.
    const struct {
        MtULong hero;
        MtULong ring, sparks;
        const char* burst;
    } rows[] = {
        {MrFourCC("vyra"), 7, 8, "Root/data/Art/particles/vyraprojectile"},
        {MrFourCC("drav"), 10, 11, "Root/data/Art/particles/dravokprojectile"},
        {MrFourCC("ysel"), 12, 13, "Root/data/Art/particles/yselinprojectile"},
        {MrFourCC("fenu"), 3, 5, "Root/data/Art/particles/uvnoprojectile"},
        {MrFourCC("vask"), 3, 5, "Root/data/Art/particles/uvnoprojectile"},
        {MrFourCC("uvno"), 3, 5, "Root/data/Art/particles/uvnoprojectile"},
        {MrFourCC("zzzz"), 3, 5, "Root/data/Art/particles/uvnoprojectile"},
    };
    // The shot reads the hero through the global pointer, so it has to be set before a shot is
    // made or launched.
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hero);
        hero->mCharacterID = McIdentifier(row.hero);
        // The counter is static and grows with each burst. Resetting it to 7 in every row gives
        // the burst a known identifier, blst plus 7, to look up below.
        GcSpriteProjectile::sBlastIDInc = 7;
        McAutoRefPtr<GcSpriteProjectile> shot =
            new GcSpriteProjectile(MrFourCC("LM05"), "none", 10.0f, 1.0f, 1.0, 0, 1);
        shot->Launch(McPoint3d(0, 5, 0), McPoint3d(0, 5, 10), mScheduler.mTime);
        ASSERT_NE(shot->mpEmitter, nullptr);
        EXPECT_EQ(shot->mpEmitter->mTextureID, row.ring);
        EXPECT_EQ(shot->mpSparkEmitter->mTextureID, row.sparks);
        const McRenderNode* node = GcNoLightDirector::Get(McIdentifier(MrFourCC("blst") + 7), kNoIdentifier);
        ASSERT_NE(node, nullptr) << "the burst, numbered by the blast counter";
        // The inner cast takes the raw pointer out of the node's holder, and the outer one goes
        // down to the sprite type without a check. It holds only while the burst is a
        // GcAnimSprite.
        const auto* burst =
            static_cast<const GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject));
        // The burst has eight frames, and the texture name of the first is the stem followed by
        // 0000.
        ASSERT_EQ(burst->mSprites.size(), 8u);
        EXPECT_EQ(std::string(burst->mSprites[0]->mTextureName.c_str()), std::string(row.burst) + "0000");
        EXPECT_EQ(burst->mWidth, 4.0f);
        EXPECT_EQ(GcSpriteProjectile::sBlastIDInc, 8);
        shot->Kill();
        shot->Process(Tick(), kStep);
        // Ending the shot leaves the burst's node in the director. It is removed by hand because
        // the next row uses the same identifier again and would otherwise find this row's burst.
        GcNoLightDirector::Remove(McIdentifier(MrFourCC("blst") + 7), kNoIdentifier);
    }
    // The global outlives this test, so it is cleared to keep later tests from seeing this hero.
    GcGame::sRuk = nullptr;
}

TEST_F(ProjectileFlight, AShotLivesUntilItsLifespanAndEndsUnmoved)
{
    // At 10 units a second each step covers 1 unit, so two steps go from y 5 to y 7. The third
    // falls at 0.3 s, past the lifespan of 0.25 s, and ends the shot before any move.
    McAutoRefPtr<GcSpriteProjectile> shot =
        new GcSpriteProjectile(MrFourCC("LM04"), "none", 10.0f, 1.0f, 0.25, 0, 1);
    shot->Launch(McPoint3d(0, 5, 0), McPoint3d(0, 50, 0), mScheduler.mTime);
    shot->Process(Tick(), kStep);
    shot->Process(Tick(), kStep);
    EXPECT_NEAR(shot->GetPosition().mY, 7.0f, 1e-5f);
    shot->Process(Tick(), kStep);
    EXPECT_TRUE(shot->RemoveMe());
    EXPECT_FALSE(shot->HasDetonated());
    EXPECT_NEAR(shot->GetPosition().mY, 7.0f, 1e-5f) << "the step that ends its life does not move it";
}

TEST_F(ProjectileFlight, AStepOfNoTimeMovesNoShotAndItsTrailsStayWhereItIs)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // From (0, 1, 0.5) along +z at 2 units a second, in the open short of the wall at z 30.
    const struct {
        // A usable step moves the shot by 2 units a second: 0.5 s gives 0.5 + 1 = 1.5, and 10 s
        // gives 0.5 + 20 = 20.5. NaN, both infinities and negative steps leave z at 0.5 and do not
        // end the flight.
        double mStep;
        float mZ;
    } rows[] = {
        {0.5, 1.5f},       {10.0, 20.5f},      {std::numeric_limits<double>::quiet_NaN(), 0.5f},
        {kInfinity, 0.5f}, {-kInfinity, 0.5f}, {-1.0, 0.5f},
        {-300000.0, 0.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mStep);
        // The lifespan of 1e9 seconds keeps even the 10 second step from ending the flight, so the
        // rows test movement alone.
        auto ball = Bolt(MrFourCC("mbal"), 2.0f, 1e9);
        ball->Launch(McPoint3d(0, 1, 0.5f), McPoint3d(0, 1, 10));
        McAutoRefPtr<GcSpriteProjectile> shot =
            new GcSpriteProjectile(MrFourCC("LM06"), "none", 2.0f, 1.0f, 1e9, 0, 1);
        shot->Launch(McPoint3d(0, 1, 0.5f), McPoint3d(0, 1, 10), mScheduler.mTime);
        // Both projectiles get the same ordinary clock time; only the step length takes the odd
        // values.
        const double time = Tick();
        ball->Process(time, row.mStep);
        shot->Process(time, row.mStep);
        const GcProjectile* const projectiles[] = {ball, shot};
        for (const GcProjectile* projectile : projectiles) {
            EXPECT_FALSE(projectile->RemoveMe());
            EXPECT_NEAR(projectile->GetPosition().mZ, row.mZ, 1e-4f);
            EXPECT_EQ(projectile->GetPosition().mY, 1.0f);
        }
        ASSERT_NE(shot->mpEmitter, nullptr);
        ASSERT_NE(shot->mpSparkEmitter, nullptr);
        // The ring is placed where the shot stood before the step, so it reads 0.5 in every row,
        // while the sparks take the position after the step.
        EXPECT_EQ(shot->mpEmitter->GetPosition().mZ, 0.5f) << "the ring trails a step behind";
        EXPECT_NEAR(shot->mpSparkEmitter->GetPosition().mZ, row.mZ, 1e-4f);
        // Both are ended and stepped once so that they leave the group before the next row
        // launches its own pair.
        ball->Kill();
        ball->Process(Tick(), kStep);
        shot->Kill();
        shot->Process(Tick(), kStep);
    }
}

TEST_F(ProjectileFlight, RelaunchingKeepsOneRegistrationAndOneProcess)
{
    auto bolt = Bolt(MrFourCC("bolt"), 30.0f, 4.0);
    bolt->Launch(McPoint3d(0, 1, 0), McPoint3d(0, 1, 10));
    // The second launch comes while the bolt is still in flight. It must find the existing entry
    // and process rather than add another of each.
    bolt->Launch(McPoint3d(0, 2, 0), McPoint3d(0, 2, 10));
    EXPECT_EQ(GcCollisionPhysicsGroup::sPointProjectiles.size(), 1u);
    // A process joins the scheduler's frames within two of them.
    for (int i = 0; i < 3 && bolt->GetPosition().mZ == 0.0f; ++i)
        mScheduler.Process();
    const float first = bolt->GetPosition().mZ;
    ASSERT_GT(first, 0.0f);
    mScheduler.Process();
    // A second process would step the bolt twice a frame and double this distance.
    EXPECT_NEAR(bolt->GetPosition().mZ - first, 30.0f * float(McProcessManager::sFakeDeltaTime), 1e-4f)
        << "stepped once a frame";
    // The kill marks the bolt but its clean-up has not run, so the group still holds it when it is
    // launched again. The launch adds no entry and does not undo the mark.
    bolt->Kill();
    bolt->Launch(McPoint3d(0, 1, 0), McPoint3d(0, 1, 10));
    EXPECT_EQ(GcCollisionPhysicsGroup::sPointProjectiles.size(), 1u)
        << "a marked projectile is not registered anew";
    mScheduler.Process();
    EXPECT_FALSE(Registered(bolt));
    // The first frame after the kill takes the bolt out of the group; by the end of the second the
    // scheduler has let go of its reference too.
    mScheduler.Process();
    EXPECT_EQ(bolt->mRefCount, 1) << "out of the frame loop";
}

TEST_F(ProjectileFlight, ACleanUpTakesOnlyItsOwnEntryWhenIdentifiersRepeat)
{
    auto older = Bolt(MrFourCC("LM00"), 30.0f, 4.0);
    auto younger = Bolt(MrFourCC("LM00"), 30.0f, 4.0);
    older->Launch(McPoint3d(0, 1, 0), McPoint3d(0, 1, 10));
    younger->Launch(McPoint3d(0, 1, 0), McPoint3d(0, 1, 10));
    // The younger entry was added last under the same identifier. A removal that went by
    // identifier could take the older one, which is still flying.
    younger->Kill();
    younger->Process(Tick(), kStep);
    EXPECT_TRUE(Registered(older));
    EXPECT_FALSE(Registered(younger));
}

TEST_F(ProjectileFlight, AScriptMakesPlacesLaunchesStepsAndDetonatesAVectorProjectile)
{
    GrLinkVectorProjectileScript();
    // Left out, the flight values take their defaults.
    const auto [made, value] =
        RunScript("GcVectorProjectile", "Create",
                  {"PushConstanti32 1987212848", "PushConstantString \"\"", "PushConstantString \"\""});
    ASSERT_EQ(made.mError, _kNoException);
    // The holder keeps the script's return value for the rest of the test, and bolt is only a raw
    // pointer taken from it.
    McOSIVariantHolder holder(value);
    GcVectorProjectile* bolt = MrOSIObjectOf<GcVectorProjectile>(holder.Get());
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->mID, McIdentifier(1987212848));
    EXPECT_EQ(bolt->mSpeed, 50.0f);
    EXPECT_EQ(bolt->mSize, 1.0f);
    EXPECT_EQ(bolt->mLifespan, 4.0);
    EXPECT_EQ(bolt->mDetonateRadius, 3.0f);
    EXPECT_EQ(bolt->mProjType, kSpriteProj);

    // args are the script instructions that push the call's arguments, and check receives what the
    // method returned.
    struct Row {
        const char* method;
        std::vector<std::string> args;
        std::function<void(const McOSIVariant&)> check;
    };
    // The rows share one projectile and run in order, each starting from the state the one before
    // it left. Moving or removing a row changes what the later ones should see.
    const Row rows[] = {
        {"SetPosition",
         {"PushConstantf32 1", "PushConstantf32 2", "PushConstantf32 3"},
         [&](const McOSIVariant&) {
             EXPECT_EQ(bolt->GetPosition().mZ, 3.0f);
             EXPECT_EQ(bolt->GetPosition().mX, 1.0f);
         }},
        {"Launch",
         {"PushConstantf32 0", "PushConstantf32 1", "PushConstantf32 0", "PushConstantf32 0",
          "PushConstantf32 1", "PushConstantf32 10"},
         [&](const McOSIVariant&) {
             // The six arguments are the start point and then the target. The start replaces the
             // position set by the row before, and the distance from z 0 to z 10 becomes the
             // target distance.
             EXPECT_EQ(bolt->mLaunchPosition.mY, 1.0f);
             EXPECT_EQ(bolt->mShootDirection.mZ, 1.0f);
             EXPECT_EQ(bolt->mTargetDistance, 10.0f);
             EXPECT_TRUE(Registered(bolt));
         }},
        // One step of 0.1 s at 50 a second.
        {"Process",
         {"PushConstantf32 0", "PushConstantf32 0.1"},
         [&](const McOSIVariant& r) {
             EXPECT_EQ(r.AsInteger(), 1);
             EXPECT_FLOAT_EQ(bolt->GetPosition().mZ, 5.0f);
         }},
        {"HasDied", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 0); }},
        {"Detonate",
         {},
         [&](const McOSIVariant&) {
             // Detonating sets both marks at once but leaves the bolt in the group, which is why
             // another Process row follows.
             EXPECT_TRUE(bolt->mHaveDetonated);
             EXPECT_TRUE(bolt->mHasDied);
         }},
        {"HasDied", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 1); }},
        // The step after the kill cleans up: back at the origin, out of the group, still dead.
        {"Process",
         {"PushConstantf32 0.1", "PushConstantf32 0.1"},
         [&](const McOSIVariant&) {
             EXPECT_EQ(bolt->GetPosition().mZ, 0.0f);
             EXPECT_FALSE(Registered(bolt));
         }},
        {"HasDied", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        const auto run = RunScriptOn(bolt, "GcVectorProjectile", row.method, row.args);
        EXPECT_EQ(run.first.mError, _kNoException);
        row.check(run.second);
    }
}

} // namespace
