// The creature's own shot: made from the AI table's sprite (art that is missing gives none and one
// release-log line), fired by the animations' fire events, thrown across a ravine by every attack
// behaviour, aimed by the ranged attack, and taken out of the game by the clean-up.
#include "tests/Character/AI/AIWorld.h"

#include "Object/Events/GfAnimationEvent.h"
#include "overlay/Hud/GfAnimSprite.h"

#include <filesystem>
#include <fstream>

namespace {

// The pair key of "crea" and "proj": x131 over their bytes, least significant first, interleaved.
constexpr MtULong kShotID = 0xF68AB9A4;

MtAIInfo Shooter(MtUInt16 attackType = 0, const char* sprite = "spit")
{
    MtAIInfo info;
    info.mPatrolRadius = 80.0f; // the hero within half of it in every case: noticed
    info.mAttackType = attackType;
    info.mProjectileSprite = sprite;
    return info;
}

class AIProjectile : public AIWorld {
protected:
    void Fresh()
    {
        if (mCreature) {
            TearDown();
            SetUp();
        }
    }
    GcBossProjectile* Shot() { return AI().mProjectile; }
    bool Flying() { return GcNoLightDirector::Get(McIdentifier(kShotID), kNoIdentifier) != nullptr; }
    // The creature patrols a step with the hero far away, then the hero stands where asked and
    // the creature enters state 2: the entry call is the behaviour's first step.
    void Attack(const MtAIInfo& info, McPoint3d creature, McPoint3d hero)
    {
        Make(info, creature);
        PlaceHero({creature.mX, 0, creature.mZ - 200});
        Step();
        PlaceHero(hero);
        AI().SetState(Ai::kSwitchMoveToAttack, Info());
    }
};

TEST_F(AIProjectile, TheTablesSpriteMakesTheShotWhenItsArtIsThere)
{
    // The art is looked up in the creature's archive, which names its entries without folders.
    const struct {
        const char* sprite;
        bool made;
    } rows[] = {{"", false},    {"s", false},        {"sp", false},
                {"spit", true}, {"spit/spit", true}, {"spit/gone", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sprite);
        Fresh();
        const auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(mRoot);
        Make(Shooter(0, row.sprite));
        std::filesystem::current_path(cwd);
        ASSERT_EQ(Shot() != nullptr, row.made);
        int logged = 0;
        std::ifstream log(mRoot / "ReleaseInform.log", std::ios::binary);
        for (std::string line; std::getline(log, line);)
            logged += line.find("crea/AIInfo.slb") != std::string::npos &&
                      line.find(std::string("Root/data/art/spriteanims/") + row.sprite) != std::string::npos;
        EXPECT_EQ(logged, std::string(row.sprite).size() >= 2 && !row.made ? 1 : 0);
        if (!row.made)
            continue;
        EXPECT_EQ(Shot()->GetID(), McIdentifier(kShotID));
        EXPECT_EQ(Shot()->mProjType, kSpriteProj);
        ASSERT_TRUE(Shot()->mpArt);
        EXPECT_EQ(Shot()->mpArt->mFrames, 1);
        EXPECT_EQ(Shot()->mMaxDistance, 60.0f);
        EXPECT_EQ(Shot()->mHomingFraction, 0.5f);
        EXPECT_EQ(Shot()->mSpeed, 70.0f);
        EXPECT_EQ(Shot()->mCollisionRadius, 0.5f) << "half the size of 1";
    }
}

TEST_F(AIProjectile, ACreatureWhoseArtIsMissingFightsInMelee)
{
    Attack(Shooter(Ai::kAttack_Melee, "gone/gone"), {-35, 0, 15}, {-15, 0, 35}); // across the ravine
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(AI().mProjectile, nullptr);
    EXPECT_EQ(AI().mSLKInfo->AttackType(), Ai::kAttack_Melee) << "never turned ranged without a shot";
    EXPECT_EQ(Info().keyFlag, 0x1400000u) << "it runs in: no throw";
    GcAnimationEvent fire{McIdentifier(kKind)};
    fire.mAnimationEventType = Ai::kFireProjectileEvent;
    GcEventManager::HandleEvents(&fire);
    EXPECT_FALSE(Flying()) << "a fire event without a shot does nothing";
}

TEST_F(AIProjectile, FireEventsLaunchFromABonePointOrTheCreature)
{
    const struct {
        const char* name;
        MtULong kind, var1, var2, var3, var4, var5;
        bool launched;
        McPoint3d from;
    } rows[] = {
        {"raised by var5", Ai::kFireProjectileEvent, 0, 0, 0, 0, 3, true, {2, 3, 4}},
        {"a point of three nonzero values", Ai::kFireProjectileEvent, 0, 5, 6, 7, 3, true, {5, 6, 7}},
        {"one zero of the point: the creature", Ai::kFireProjectileEvent, 0, 5, 0, 7, 2, true, {2, 2, 4}},
        {"a bone the skeleton lacks: no shot",
         Ai::kFireProjectileEvent,
         MrFourCC("nobn"),
         5,
         6,
         7,
         0,
         false,
         {}},
        {"another kind of event", MrFourCC("Fsnd"), 0, 0, 0, 0, 3, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        Make(Shooter(), {2, 0, 4});
        PlaceHero({2, 0, 30});
        Step();
        GcAnimationEvent fire{McIdentifier(kKind)};
        fire.mAnimationEventType = row.kind;
        fire.mVar1 = row.var1;
        fire.mVar2 = row.var2;
        fire.mVar3 = row.var3;
        fire.mVar4 = row.var4;
        fire.mVar5 = row.var5;
        GcEventManager::HandleEvents(&fire);
        EXPECT_EQ(Flying(), row.launched);
        if (!row.launched)
            continue;
        EXPECT_EQ(Shot()->mLaunchPosition.mX, row.from.mX);
        EXPECT_EQ(Shot()->mLaunchPosition.mY, row.from.mY);
        EXPECT_EQ(Shot()->mLaunchPosition.mZ, row.from.mZ);
        AI().CleanUp();
        EXPECT_FALSE(Flying()) << "the clean-up takes the flying shot out";
        EXPECT_TRUE(GcCollisionPhysicsGroup::sPointProjectiles.empty());
    }
}

TEST_F(AIProjectile, EveryAttackBehaviourThrowsAcrossARavineAndOnlyThen)
{
    // Across the ravine: the point halfway has no floor within 20 below 12 up. On the floor: it has.
    const McPoint3d creature(-35, 0, 15), acrossHero(-15, 0, 35);
    const McPoint3d near(-15, 0, 5), nearHero(-15, 0, 15);
    const struct {
        const char* name;
        MtUInt16 type;
    } kinds[] = {{"melee", Ai::kAttack_Melee},
                 {"kamikaze", Ai::kAttack_Kamikaze},
                 {"jump", Ai::kAttack_Jump},
                 {"ranged", Ai::kAttack_Ranged},
                 {"plain approach", 6}};
    for (const auto& kind : kinds) {
        for (const bool ravine : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (ravine ? " across the ravine" : " on the floor"));
            Fresh();
            Attack(Shooter(kind.type), ravine ? creature : near, ravine ? acrossHero : nearHero);
            EXPECT_EQ(Flying(), ravine);
            if (ravine) {
                EXPECT_EQ(Info().speed, 0.0f);
                EXPECT_EQ(Info().keyFlag, 0u);
                EXPECT_EQ(Info().forceID, 0) << "stands in the rest move";
                EXPECT_EQ(Shot()->mLaunchPosition.mY, 1.0f) << "from 1 above the creature";
                EXPECT_EQ(AI().mState, Ai::kSwitchMoveToAttack);
            }
            Step();
            EXPECT_NE(Info().keyFlag, 0u) << "on its way while the shot flies, or no ravine";
            if (ravine) {
                EXPECT_EQ(Shot()->mLaunchPosition.mX, creature.mX) << "no second throw while it flies";
            }
        }
    }
    SCOPED_TRACE("no shot");
    Fresh();
    Attack(Shooter(Ai::kAttack_Melee, ""), creature, acrossHero);
    EXPECT_EQ(Info().keyFlag, 0x1400000u);
}

TEST_F(AIProjectile, TheRangedAttackShootsWhenItsAimIsOver)
{
    // 30 from the hero on the floor: inside the band's middle (42.5), beyond the melee distance.
    Attack(Shooter(Ai::kAttack_Ranged), {0, 0, -30}, {0, 0, 0});
    EXPECT_EQ(AI().mMeleePhase, Ai::Melee_attack) << "nearer than 42.5: aims for 1.5 s";
    EXPECT_EQ(AI().mTimer->mTargetTime, 1.5);
    Step();
    EXPECT_FALSE(Flying()) << "no shot before the aim is over";
    AI().mFlags |= Ai::kTimerFired;
    Step();
    EXPECT_TRUE(Flying());
    EXPECT_EQ(Info().speed, 0.0f);
    EXPECT_EQ(AI().mMeleePhase, Ai::Melee_recoil);
    EXPECT_EQ(Shot()->mLaunchPosition.mY, 1.0f);
    EXPECT_EQ(AI().mSLKInfo->AttackType(), Ai::kAttack_Ranged);

    // Aiming again with the shot still out: no second shot, on to the recoil.
    AI().mMeleePhase = Ai::Melee_attack;
    Moves().SetPosition({0, 0, -28}, false);
    AI().mFlags |= Ai::kTimerFired;
    Step();
    EXPECT_EQ(Shot()->mLaunchPosition.mZ, -30.0f);
    EXPECT_EQ(AI().mMeleePhase, Ai::Melee_recoil);
}

TEST_F(AIProjectile, ANewAttackTypeIsRangedWhenTheHeroIsOutOfReachAndThereIsAShot)
{
    // (distance, hero height, shot) -> type; a melee creature, no random switch. The height is
    // the difference of the two: on the ravine's floor the creature stands at y -30.
    const McPoint3d onTheRavinesFloor(-30, -30, 20.5f);
    const struct {
        float distance, height;
        bool shot;
        MtUInt16 type;
        McPoint3d creature = {};
    } rows[] = {
        {24.9f, 0.4f, true, Ai::kAttack_Melee},
        {24.9f, 0.5f, true, Ai::kAttack_Jump},
        {24.9f, 11.9f, true, Ai::kAttack_Jump},
        {24.9f, 12.0f, true, Ai::kAttack_Ranged},
        {25.0f, 0.0f, true, Ai::kAttack_Ranged},
        {24.9f, 12.0f, false, Ai::kAttack_Melee},
        {25.0f, 0.0f, false, Ai::kAttack_Melee},
        {24.9f, 0.4f, true, Ai::kAttack_Melee, onTheRavinesFloor},
        {24.9f, 0.6f, true, Ai::kAttack_Jump, onTheRavinesFloor},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.distance) + " " + std::to_string(row.height) +
                     (row.shot ? " shot" : "") + (row.creature.mY != 0.0f ? " in the ravine" : ""));
        Fresh();
        // Far beyond 7 times the reach: the melee step chooses anew.
        const McPoint3d& c = row.creature;
        Attack(Shooter(Ai::kAttack_Melee, row.shot ? "spit" : ""), c,
               {c.mX, c.mY + row.height, c.mZ + row.distance});
        EXPECT_EQ(AI().mSLKInfo->AttackType(), row.type);
    }
}

} // namespace
