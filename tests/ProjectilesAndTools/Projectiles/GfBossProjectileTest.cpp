// The boss projectile: homing toward the hero (or its decoy) within its cone and share, its
// maximum distance, its art path, and flights whose hero or maker goes away.
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "base/MfError.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "render/MfDrawableModel.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

#include <functional>
#include <string>

namespace {

// Launches boss projectiles at a hero whose position the tests set directly, and checks each
// flight step by step. Setup fixes the shot's range, homing share and speed; a launch registers it
// in the collision group and works out how far it may home; Process then turns and moves it. A
// killed or spent shot needs one more Process to leave the group, after which it can be launched
// again. The last test drives the same calls through the script interface.
class BossProjectile : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        mHero = new GcRuk;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, MrFourCC("are1"));
        Hero(McPoint3d(0, 1, 20));
        GcGame::sRuk = mHero;
    }
    void TearDown() override
    {
        GcGame::sRuk = nullptr;
        mHero = nullptr;
        ProjectileWorld::TearDown();
    }
    void Hero(const McPoint3d& at) { mHero->mMoveInterpreter->mPosition = at; }

    // 1 unit a step.
    static McAutoRefPtr<GcBossProjectile> Shot(float homing, float maxDistance = 100.0f)
    {
        McAutoRefPtr<GcBossProjectile> shot = new GcBossProjectile(MrFourCC("bpj0"), kNoProj);
        // Empty art names go with the art type that draws nothing. Speed 10 over a step of 0.1 s
        // gives the one unit.
        shot->Setup("", "", maxDistance, 1, 1.0f, homing, 10.0f);
        return shot;
    }

    McAutoRefPtr<GcRuk> mHero;
};

TEST_F(BossProjectile, HomesWithinItsConeUntilItsShareIsFlown)
{
    struct Case {
        const char* name;
        float homing;
        McPoint3d heroAfterFirstStep;
        // After one step the shot is at (0, 1, 1). The hero at (8, 1, 9) is then (8, 0, 8) away,
        // 45 degrees off, and one unit that way adds 0.707 to x. At (10, 1, 1) he is square to the
        // heading, outside the cone, and x stays 0.
        float x;
    };
    // Launched at (0, 1, 0) toward the hero at (0, 1, 20); the hero then steps aside.
    const Case cases[] = {
        {"follows a hero 45 degrees off", 1.0f, {8, 1, 9}, 0.707f},
        {"keeps its heading for a hero 90 degrees off", 1.0f, {10, 1, 1}, 0.0f},
        {"a share of 0 aims once and flies straight", 0.0f, {8, 1, 9}, 0.0f},
        {"a negative share never homes", -1.0f, {8, 1, 9}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before left him off to the side, and the launch aims at where he stands now.
        Hero(McPoint3d(0, 1, 20));
        auto shot = Shot(c.homing);
        shot->LaunchFrom(0, 1, 0);
        shot->Process(Tick(), kStep);
        EXPECT_NEAR(shot->GetPosition().mZ, 1.0f, 1e-5f);
        Hero(c.heroAfterFirstStep);
        shot->Process(Tick(), kStep);
        EXPECT_NEAR(shot->GetPosition().mX, c.x, 1e-3f);
        // Kill marks the shot and the next step takes it out of the group, before the following
        // row launches another with the same identifier.
        shot->Kill();
        shot->Process(Tick(), kStep);
    }
}

TEST_F(BossProjectile, FliesAtTheHeroOrAtItsDecoyWhileOneStands)
{
    // From (2, 1, 0) the hero is (-2, 0, 20) away, sqrt(404) or 20.09975 long, so one unit moves x
    // by -0.0995 and z by 0.99504. The decoy is 18 away along x.
    const struct {
        const char* name;
        bool decoy;
        McPoint3d after; // one unit from (2, 1, 0)
        float toTarget;
    } rows[] = {
        {"the hero at (0, 1, 20)", false, {1.90050f, 0, 0.99504f}, 20.09975f},
        {"the decoy at (20, 1, 0), the hero where it was", true, {3, 0, 0}, 18.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The model decides whether a decoy stands. Its position is set in both rows, so the first
        // also shows that a position alone draws no fire.
        mHero->mIllusionModel = row.decoy ? new McDrawableModel : nullptr;
        mHero->mIllusionPosition = McPoint3d(20, 1, 0);
        auto shot = Shot(1.0f);
        shot->LaunchFrom(2, 1, 0);
        EXPECT_NEAR(shot->mHomingDistance, row.toTarget, 1e-4f) << "a share of 1: all the way to the target";
        shot->Process(Tick(), kStep);
        EXPECT_NEAR(shot->GetPosition().mX, row.after.mX, 1e-4f);
        EXPECT_NEAR(shot->GetPosition().mZ, row.after.mZ, 1e-4f);
        shot->Kill();
        shot->Process(Tick(), kStep);
    }
}

TEST_F(BossProjectile, LeavesPastItsMaximumDistanceWithoutMovingAgain)
{
    auto shot = Shot(0.5f, 3.0f);
    shot->LaunchFrom(0, 1, 0);
    // The limit of 3 is tested before a move and has to be exceeded: at exactly 3 travelled the
    // fourth step still flies to 4, and the fifth ends the flight where it is.
    for (int i = 0; i < 4; ++i)
        shot->Process(Tick(), kStep);
    EXPECT_NEAR(shot->GetPosition().mZ, 4.0f, 1e-5f);
    EXPECT_TRUE(shot->IsAlive());
    shot->Process(Tick(), kStep);
    EXPECT_NEAR(shot->GetPosition().mZ, 4.0f, 1e-5f);
    EXPECT_FALSE(Registered(shot));
    EXPECT_TRUE(shot->IsAlive()) << "idle again, ready for its next launch";
}

TEST_F(BossProjectile, AFlightGoesOnWhenItsHeroOrItsMakerIsGone)
{
    auto shot = Shot(1.0f, 2.0f);
    shot->LaunchFrom(0, 1, 0);
    // From here only the scheduler and the group keep the shot alive. The raw pointer is compared
    // with the group's entries and never followed, so it does no harm once the shot is destroyed.
    GcBossProjectile* flying = shot;
    shot = nullptr;
    mScheduler.Process();
    // The hero goes while the shot is still homing on him, so the next step has to cope with a
    // missing target.
    GcGame::sRuk = nullptr;
    // The bound ends the loop if the shot never reaches its maximum distance.
    for (int i = 0; i < 2000 && Registered(flying); ++i)
        mScheduler.Process();
    EXPECT_TRUE(GcCollisionPhysicsGroup::sPointProjectiles.empty());
    // One more frame, to show that nothing scheduled still refers to the shot.
    mScheduler.Process();
    // The scheduler let go of the last reference: the sanitizer build catches any later use.
}

TEST_F(BossProjectile, AnUnknownLauncherLaunchesNothingAndAnUnknownTargetIsNotFollowed)
{
    auto shot = Shot(1.0f);
    // The launcher is looked up by identifier; when it is not found the shot stays idle and
    // unregistered.
    shot->Launch(MrFourCC("nobd"), 1.0f);
    EXPECT_FALSE(Registered(shot));
    shot->mTargetID = MrFourCC("gone");
    shot->LaunchFrom(0, 1, 0);
    // A negative distance means no homing at all, so the steps that follow do not look for the
    // target.
    EXPECT_LT(shot->mHomingDistance, 0.0f);
    shot->Process(Tick(), kStep);
    EXPECT_NEAR(shot->GetPosition().mY, 2.0f, 1e-5f) << "straight up, the heading it had";
}

TEST_F(BossProjectile, TheArtPathTakesOneSlashAndATooLongPathChangesNothing)
{
    McAutoRefPtr<GcBossProjectile> shot = new GcBossProjectile(MrFourCC("bpj1"), kSpriteProj);
    // The directory already ends in a slash, so joining it to the name must not add a second one.
    shot->Setup("Root/Data/art/SpriteAnims/FireBall/", "firebll", 100.0f, 1, 6.0f, 0.75f, 50.0f);
    ASSERT_TRUE(shot->mpArt);
    // Half of the size 6 given to Setup.
    EXPECT_EQ(shot->mCollisionRadius, 3.0f);
    const std::string longDir(130, 'd');
    EXPECT_THROW(shot->Setup(longDir.c_str(), "x", 1.0f, 1, 1.0f, 0.0f, 1.0f), McCatchMessage);
    // Still the speed of the first Setup, not the 1 of the failed one: the path is checked before
    // the speed is stored.
    EXPECT_EQ(shot->mSpeed, 50.0f);
}

std::string Int(MtULong value)
{
    // Written as a signed number, the form the 32-bit constant instruction is given here.
    return "PushConstanti32 " + std::to_string(MtLong(value));
}

TEST_F(BossProjectile, AScriptMakesAimsLaunchesAndKillsItsShot)
{
    // The script class has to be linked before a script can name it.
    GrLinkBossProjectileScript();
    const McIdentifier id{MrFourCC("bpj7")};
    // 258 is 0x102, so an art type equal to kNoProj shows that the bits above the low byte were
    // dropped.
    const auto [made, value] =
        RunScript("GcBossProjectile", "Create", {Int(id.mIdentifier), "PushConstanti32 258"});
    ASSERT_EQ(made.mError, _kNoException);
    // The holder keeps the script's result for the rest of the test; the pointer taken from it is
    // a plain one.
    McOSIVariantHolder holder(value);
    GcBossProjectile* shot = MrOSIObjectOf<GcBossProjectile>(holder.Get());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->mID, id);
    EXPECT_EQ(shot->mProjType, kNoProj) << "the art type is the low byte";

    // A launcher 5 to the side of the origin.
    const McIdentifier launcherID{MrFourCC("lnch")};
    McAutoRefPtr<GcCharacter> launcher = new GcCharacter;
    launcher->mMoveInterpreter = new GcCharacterMoveInterpreter(launcherID, MrFourCC("are1"));
    launcher->mMoveInterpreter->mPosition = McPoint3d(5, 0, 20);
    // Launch receives only an identifier, so the launcher has to be in the model director to be
    // found.
    ASSERT_TRUE(GcModelDirector::Insert(launcher, launcherID));

    // The rows run in order on one shot and build on each other: the speed is 10 after Setup, 20
    // after SetSpeed, and GetSpeed has to return that 20. Moving a row changes what the later ones
    // should see.
    struct Row {
        const char* method;
        std::vector<std::string> args;
        std::function<void(const McOSIVariant&)> check;
    };
    const Row rows[] = {
        {"Setup",
         {"PushConstantString \"\"", "PushConstantString \"\"", "PushConstantf32 50", "PushConstanti32 1",
          "PushConstantf32 1", "PushConstantf32 0.5", "PushConstantf32 10"},
         [&](const McOSIVariant&) {
             EXPECT_EQ(shot->mMaxDistance, 50.0f);
             EXPECT_EQ(shot->mHomingFraction, 0.5f);
             EXPECT_EQ(shot->mSpeed, 10.0f);
         }},
        {"SetSpeed", {"PushConstantf32 20"}, [&](const McOSIVariant&) { EXPECT_EQ(shot->mSpeed, 20.0f); }},
        {"GetSpeed", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 20.0f); }},
        {"SetMaxDistance",
         {"PushConstantf32 70"},
         [&](const McOSIVariant&) { EXPECT_EQ(shot->mMaxDistance, 70.0f); }},
        {"GetMaxDistance", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 70.0f); }},
        {"SetTarget",
         {Int(kCont1.mIdentifier)},
         [&](const McOSIVariant&) { EXPECT_EQ(shot->mTargetID, kCont1); }},
        {"GetTarget",
         {},
         [](const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), kCont1.mIdentifier); }},
        // The hero stands at (0, 1, 20): half of the 19 to it is homed.
        {"LaunchFrom",
         {"PushConstantf32 0", "PushConstantf32 1", "PushConstantf32 1"},
         [&](const McOSIVariant&) {
             EXPECT_EQ(shot->mLaunchPosition.mZ, 1.0f);
             EXPECT_EQ(shot->GetPosition().mY, 1.0f);
             EXPECT_FLOAT_EQ(shot->mHomingDistance, 9.5f);
             EXPECT_EQ(shot->mDistanceTravelled, 0.0f);
             EXPECT_TRUE(Registered(shot));
         }},
        {"IsAlive", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 1); }},
        {"Kill", {}, [&](const McOSIVariant&) { EXPECT_FALSE(shot->IsAlive()); }},
        {"IsAlive", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        const auto run = RunScriptOn(shot, "GcBossProjectile", row.method, row.args);
        EXPECT_EQ(run.first.mError, _kNoException);
        row.check(run.second);
    }
    // The next frame cleans the killed shot up; a launch from the launcher starts it 2 above it.
    shot->Process(Tick(), kStep);
    const auto [launched, none] =
        RunScriptOn(shot, "GcBossProjectile", "Launch", {Int(launcherID.mIdentifier), "PushConstantf32 2"});
    EXPECT_EQ(launched.mError, _kNoException);
    EXPECT_EQ(shot->mLaunchPosition.mX, 5.0f);
    EXPECT_EQ(shot->mLaunchPosition.mY, 2.0f);
    EXPECT_EQ(shot->mLaunchPosition.mZ, 20.0f);
    EXPECT_TRUE(Registered(shot));
    // The shot is killed and stepped once more so that it leaves the group before the world is
    // taken down.
    shot->Kill();
    shot->Process(Tick(), kStep);
    // The model director is static and this fixture does not reset it, so the launcher would stay
    // registered for later tests.
    GcModelDirector::Remove(launcherID);
}

} // namespace
