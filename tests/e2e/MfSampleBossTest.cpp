// The sample level's mud boss in its arena: the program runs inside the test (in a child process
// of its own) on the fixed step; the hero is sent through the gates into are3, set down in the
// box that wakes the boss, and then a few steps before it. Every place the boss travels to
// underground lies on the arena's floor, in the open court round the boss. The boss throws its mud
// ball from its right fist at the hero with each attack (flying straight at the hero's feet, the
// ball meets the ground just before them); where it lands within 8 of the hero, across the
// ground, the splash strikes the hero and takes one from its life, and a hero who stepped away
// during the first ball's flight is not struck; while it taunts with its heart shown, the hero's shot
// aimed at the heart wounds it: a light of its meter goes out, it plays its hurt move, sinks
// through its morph set (targets 3, 4, 5), travels underground and rises again at one of its
// places, on the floor. Under an X server the frames with a ball in flight, just after the wound,
// halfway down the sink and at the end of the rise must match their reference pictures.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfProjectile.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {

using Group = GcCollisionPhysicsGroup;
using M = GcMudBoss;

const std::string kFixtures = std::string(QUARVINE_FIXTURES) + "/e2e/";

// A point of the arena's plan in the world.
McPoint3d Arena(float x, float y, float z)
{
    return {kSampleArenaOrigin[0] + x, kSampleArenaOrigin[1] + y, kSampleArenaOrigin[2] + z};
}

constexpr float kArrivalZ = kSampleArenaNearZ - kSampleArrivalDepth;
// Where the script wakes the boss, straight ahead of the hero's arrival.
const McPoint3d kBossAt = Arena(0.0f, 0.0f, kArrivalZ - 46.0f);
// Where the hero watches the fight from: in the box, then ten steps before the boss and off to
// its side, so that the camera behind the hero sees the boss beside it.
const McPoint3d kInTheBox = Arena(0.0f, 0.15f, kArrivalZ - 5.0f);
const McPoint3d kBeforeTheBoss = Arena(4.0f, 0.15f, kArrivalZ - 36.0f);
// The splash's reach, across the ground, round where a ball lands.
constexpr float kSplashReach = 8.0f;
// How far the hero steps aside while the first ball flies: the ball lands just past the splash's
// reach from it.
constexpr float kDodge = 8.5f;
// Frames into a throw at which the ball's picture is taken.
constexpr unsigned long kBallPictureAfter = 40;
// Frames after the wound at which its picture is taken: the hurt move, two lights left.
constexpr unsigned long kWoundPictureAfter = 20;
// Frames into the wounded sink (a morph of 1.5 seconds) at which its picture is taken.
constexpr unsigned long kSinkPictureAfter = 110;
// Frames into the rising (a morph of 2 seconds) at which its picture is taken: standing again.
constexpr unsigned long kRisePictureAfter = 300;

float Distance(const McPoint3d& a, const McPoint3d& b)
{
    const McPoint3d d = a - b;
    return std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
}

float Across(const McPoint3d& a, const McPoint3d& b)
{
    return std::hypot(a.mX - b.mX, a.mZ - b.mZ);
}

McPoint3d Bone(const M& boss, const char* name)
{
    McPoint3d at;
    EXPECT_TRUE(boss.GetBonePosition(McIdentifier(MrHashString(McFixedStringTemplate<15>(name))), &at))
        << name;
    return at;
}

// Every place the boss travels to has the arena's floor under it, and no wall stands between it
// and where the boss wakes.
void ExpectPlacesOnTheFloor()
{
    const McPoint3d up(0.0f, 1.5f, 0.0f);
    for (const McPoint3d& place : M::gGoToPoints) {
        const GtRayResult ground = GcOctreeDirector::CastRay(place + McPoint3d(0.0f, 5.0f, 0.0f),
                                                             place - McPoint3d(0.0f, 15.0f, 0.0f));
        EXPECT_TRUE(ground.mPolys) << "no floor under " << place.mX << ", " << place.mZ;
        EXPECT_NEAR(ground.mHit.mY, kSampleArenaOrigin[1], 0.01f)
            << "the floor under " << place.mX << ", " << place.mZ;
        const GtRayResult wall = GcOctreeDirector::CastRay(kBossAt + up, place + up);
        EXPECT_FALSE(wall.mPolys) << "a wall stands at " << wall.mHit.mX << ", " << wall.mHit.mZ << " before "
                                  << place.mX << ", " << place.mZ;
    }
}

// Whether the point is one of the boss's places, across the ground.
bool IsAPlace(const McPoint3d& at)
{
    return std::any_of(M::gGoToPoints.begin(), M::gGoToPoints.end(), [&at](const McPoint3d& place) {
        return std::fabs(place.mX - at.mX) < 0.01f && std::fabs(place.mZ - at.mZ) < 0.01f;
    });
}

// The mud ball in flight, or null.
GcProjectile* MudBall()
{
    for (const _GtPointProjectile& entry : Group::sPointProjectiles)
        if (entry.mProjectile && entry.mProjectile->GetID() == McIdentifier(MrFourCC("mbal")))
            return entry.mProjectile;
    return nullptr;
}

void Picture(bool pictures, const fs::path& folder, const std::string& name)
{
    if (!pictures)
        return;
    McTestPicture picture;
    EXPECT_TRUE(MrGrabWindowNamed("Quarvine", picture)) << "no window named Quarvine";
    MrExpectLikeReference(picture, kFixtures + name + ".png", (folder / (name + ".actual.png")).string());
}

void Fight(const fs::path& folder, bool pictures)
{
    const McIdentifier are3(MrFourCC("are3")), gate(MrFourCC("tp01"));
    // Time for the longest way underground, at 6 a second.
    constexpr unsigned long kLastFrame = 8000;
    unsigned long settled = 0, thrownAt = 0, woundedAt = 0, sinkAt = 0, risenAt = 0;
    McPoint3d risenFrom;
    int throws = 0;
    // The balls landed: how far from the hero, whether the hero flashed from an earlier blow, and
    // how much life it lost.
    struct Landing {
        float mFromHero;
        bool mFlashing;
        int mLifeLost;
    };
    std::vector<Landing> landings;
    GcVectorProjectile* flying = nullptr;
    int lifeBefore = 0;
    bool flashingBefore = false;
    float ballFromFist = std::numeric_limits<float>::max(), ballToHero = std::numeric_limits<float>::max();
    float throwDistance = 0.0f;
    bool shot = false, travels = false, ballPictured = false;
    MtULong litBeforeShot = 0, litAfterWound = 0;
    setenv("QUARVINE_AUDIO", "null", 1);
    const int result = MrRunSampleHere(pictures, [&](unsigned long frames) {
        GcRuk* hero = GcGame::sRuk;
        if (frames >= kLastFrame || !hero || !hero->mMoveInterpreter) {
            GcGame::QuitGame();
            return;
        }
        if (MrOnTheWayTo(are3, gate))
            return;
        auto* boss = dynamic_cast<M*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
        if (!boss) {
            if (!settled) {
                settled = frames;
                ExpectPlacesOnTheFloor();
            } else if (frames == settled + 30)
                hero->mMoveInterpreter->SetPosition(kInTheBox, false);
            return;
        }
        if (frames == settled + 60)
            hero->mMoveInterpreter->SetPosition(kBeforeTheBoss, false);
        // A ball that met the ground this frame has splashed.
        if (flying && flying->HasDied())
            landings.push_back({Across(flying->GetPosition(), hero->mMoveInterpreter->mPosition),
                                flashingBefore, lifeBefore - int(GcSaver::sSaveHealth)});
        flying = nullptr;
        // Each ball starts at the fist and flies toward the hero.
        if (GcProjectile* ball = MudBall()) {
            if (auto* thrown = dynamic_cast<GcVectorProjectile*>(ball); thrown && !thrown->HasDied())
                flying = thrown;
            if (!thrownAt) {
                thrownAt = frames;
                ++throws;
                ballFromFist = std::min(ballFromFist, Distance(ball->GetPosition(), Bone(*boss, "Dummy14")));
                throwDistance = Distance(ball->GetPosition(), hero->mMoveInterpreter->mPosition);
                // The hero steps aside while the first ball flies, and back for the others.
                if (throws <= 2)
                    hero->mMoveInterpreter->SetPosition(
                        kBeforeTheBoss + McPoint3d(throws == 1 ? kDodge : 0.0f, 0.0f, 0.0f), false);
            }
            if (throws > 1)
                ballToHero =
                    std::min(ballToHero, Distance(ball->GetPosition(), hero->mMoveInterpreter->mPosition));
            if (!ballPictured && throws == 2 && frames == thrownAt + kBallPictureAfter) {
                Picture(pictures, folder, "boss-ball");
                ballPictured = true;
            }
        } else {
            thrownAt = 0;
        }
        lifeBefore = GcSaver::sSaveHealth;
        flashingBefore = hero->mFlashing;
        if (!shot && (boss->mMudFlags & M::kMudTaunting) && boss->mCurMask) {
            litBeforeShot = boss->mHealthMeter.BossHealth;
            hero->mReticle->mTargetedPosition = Bone(*boss, "Dummy13");
            GcSaver::sAmmoCount = 10;
            hero->LaunchElementalPower();
            shot = true;
        }
        if (shot && !woundedAt && boss->mLife < 3) {
            woundedAt = frames;
            litAfterWound = boss->mHealthMeter.BossHealth;
        }
        if (woundedAt && frames == woundedAt + kWoundPictureAfter)
            Picture(pictures, folder, "boss-wounded");
        if (woundedAt && !sinkAt && boss->mMudState == M::MD_Burrow && boss->mMorphModel &&
            boss->mMorphModel->endTarget == 5)
            sinkAt = frames;
        if (sinkAt && frames == sinkAt + kSinkPictureAfter)
            Picture(pictures, folder, "boss-sinking");
        if (sinkAt && boss->mAimDistance > 0.0f)
            travels = true;
        if (travels && !risenAt && boss->mMudState == M::MD_Surface) {
            risenAt = frames;
            risenFrom = boss->mMoveInterpreter->mPosition;
        }
        if (risenAt && frames == risenAt + kRisePictureAfter) {
            Picture(pictures, folder, "boss-risen");
            GcGame::QuitGame();
        }
    });
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    EXPECT_GE(throws, 5) << "the first surface phase throws five balls";
    EXPECT_LT(ballFromFist, 1.0f) << "the ball leaves from the right fist";
    EXPECT_LT(ballToHero, 0.3f * throwDistance) << "the ball falls short of the hero";
    EXPECT_TRUE(ballPictured);
    // Every landing strikes the hero within the splash's reach, unless it still flashes from the
    // last blow, and never beyond it; the first ball, dodged, lands far from the hero.
    ASSERT_GE(landings.size(), 2u);
    EXPECT_GT(landings[0].mFromHero, kSplashReach) << "the dodged ball landed by the hero";
    int strikes = 0;
    for (const Landing& landing : landings) {
        const bool struck = landing.mFromHero < kSplashReach && !landing.mFlashing;
        EXPECT_EQ(landing.mLifeLost, struck ? 1 : 0)
            << "a ball landed " << landing.mFromHero << " from the hero";
        strikes += landing.mLifeLost;
    }
    EXPECT_GE(strikes, 1) << "no mud ball struck the hero";
    ASSERT_TRUE(shot) << "the boss never taunted";
    EXPECT_NE(woundedAt, 0u) << "the shot at the heart did not wound the boss";
    // The meter's last lit light, counted from 0: three lights, then two.
    EXPECT_EQ(litBeforeShot, 2u);
    EXPECT_EQ(litAfterWound, 1u);
    EXPECT_NE(sinkAt, 0u) << "no wounded sink after the hurt move";
    EXPECT_TRUE(travels) << "the boss did not set off underground";
    ASSERT_NE(risenAt, 0u) << "the boss never rose again";
    EXPECT_TRUE(IsAPlace(risenFrom)) << "the boss rose at " << risenFrom.mX << ", " << risenFrom.mZ;
    // A probe from just above finds the ground, and the boss stands a unit over it.
    EXPECT_NEAR(risenFrom.mY, kSampleArenaOrigin[1] + 1.0f, 0.01f) << "the boss rose off the floor";
}

void RunFight(const std::string& name, bool pictures)
{
    const fs::path folder = fs::current_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    MrRunInChild([&] { Fight(folder, pictures); });
}

TEST(SampleBoss, ThrowsMudBallsAndIsWoundedByTheHerosShotAtItsHeart)
{
    RunFight("boss-headless", false);
}

TEST(SampleBoss, DrawsTheMudBallTheWoundTheSinkAndTheRiseOnScreen)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    RunFight("boss-window", true);
}

} // namespace
