// The sample hero's blows among small creatures: which creature the neighbour checks find (at
// the edges of reach and aim), the force of a blow and of a landing, the standard close attack,
// and what the attack key does in states and moves that allow no special attack.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventHandler.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfContextProvider.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfCharacterTablesWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr McIdentifier kGrub{MrFourCC("grub")};
constexpr McIdentifier kFireBoss{MrFourCC("drag")};
// Marker identifiers planted in forceable animation slots 59, 60 and 61. A test reads back which
// one was forced and so learns which strike the hero chose.
constexpr McIdentifier kHigh{MrFourCC("s059")}, kLow{MrFourCC("s060")}, kFrozen{MrFourCC("s061")};

// Collects the blows the hero deals, as pairs of the creature hit and the force. It is registered
// for combat hit events only, which is what makes the unchecked cast in HandleEvent valid.
class HitLog : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        const auto* hit = static_cast<GcCombatHitEvent*>(event);
        // Only events sent under the hero's own identifier, kCont1, are kept.
        if (hit->mEventObject == kCont1)
            mHits.emplace_back(hit->mObjectCollided, hit->mForce);
        return true;
    }
    std::vector<std::pair<McIdentifier, MtUInt16>> mHits;
};

// Puts the sample hero at the origin facing +z and lets tests place creatures round it. The
// directors, the event manager, the ammunition count and the context providers are global, so
// whatever a test changes there is put back in TearDown.
class RukAttacks : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // The event manager has to be up before the handler is registered with it further down.
        GrInitEventManager(false);
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        // Three AI folders that differ only in their flags: the default one, a benign one and a
        // flying one. Add chooses between them by path.
        Write("ai/AIInfo.slb", MrAIInfoImage({}));
        MtAIInfo benign;
        benign.mBenign = true;
        Write("benign/AIInfo.slb", MrAIInfoImage(benign));
        MtAIInfo flying;
        flying.mFlying = true;
        Write("flying/AIInfo.slb", MrAIInfoImage(flying));
        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        ASSERT_TRUE(mHero && mHero->mMoveInterpreter && mHero->mCollisionPhysics);
        mHero->mMoveInterpreter->mPosition = McPoint3d();
        // The vector has length 2 on purpose of the checks below: an aim test that took it for a
        // unit vector would get cosines twice too large.
        mHero->mMoveInterpreter->mForwardVector = McVector(0, 0, 2);
        auto& slots = mHero->mMoveInterpreter->mForceableAnims;
        slots[59] = kHigh;
        slots[60] = kLow;
        slots[61] = kFrozen;
        // Read from the loaded model, so the expected reaches follow the sample data instead of a
        // fixed number.
        mHeroRadius = mHero->mCollisionPhysics->MainVolume()->mRadius;
        GcEventManager::RegisterHandler(&mLog, kCombatHitEventType, kAllEventObjects);
        mSavedAmmo = GcSaver::sAmmoCount;
        mSavedMove = mHero->mMoveInterpreter->mCurrentEntry;
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed, so the hero may be missing here. The
        // saved move goes back while the hero still exists, because Move builds entries from bytes
        // that belong to this fixture.
        if (mHero && mHero->mMoveInterpreter)
            mHero->mMoveInterpreter->mCurrentEntry = mSavedMove;
        GcSaver::sAmmoCount = mSavedAmmo;
        // An identifier can stand in this list several times, since the table tests reuse cr00 for
        // case after case; removing it again must therefore be harmless.
        for (const McIdentifier id : mIds) {
            GcModelDirector::Remove(id);
            McContextManager::RemoveContextProvider(id);
        }
        GcModelDirector::sCharacterIDs.clear();
        GcModelDirector::Remove(kCont1);
        // With no unlit group, the hero's removal leaves its sprites registered (as the game does).
        GrInitNoLightDirector(true);
        GrInitEventManager(true);
        GcCollisionPhysicsGroup::ResetNodes();
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // A shown creature of radius 1 under id, its AI from the folder (none without one).
    GcCharacter* Add(McIdentifier id, const McPoint3d& at, const char* ai = "Root/ai/",
                     McIdentifier kind = kGrub, McIdentifier context = kAIInput, float top = 1.0f)
    {
        const McAutoRefPtr<GcCharacter> creature = new GcCharacter;
        creature->mControllerID = id;
        creature->mCharacterID = kind;
        // The move interpreter comes first because the collision physics is constructed from it.
        // The position is given twice, to the interpreter and to the sphere, and both must agree.
        creature->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
        creature->mMoveInterpreter->mPosition = at;
        creature->mCollisionPhysics = new GcCollisionPhysics(creature->mMoveInterpreter);
        McAutoRefPtr<GcCollisionSystem> system = new GcCollisionSystem(id, kCharacter);
        auto* volume = new GcBoundingSphere(1.0f, at);
        // The height tests depend on this value alone: the sphere's radius stays 1 whatever top is
        // passed.
        volume->mTop = top;
        system->mCollisionObject = volume;
        creature->mCollisionPhysics->mSystemArray[0] = system;
        if (ai)
            creature->mAIController = new GcCharacterAIController(ai, id);
        // The current context decides whether the creature counts as being under its AI; kAIInput
        // is the normal case and kNormalInput the exception.
        McContextManager::GetContextProvider(id, true)->SetCurrent(context);
        EXPECT_TRUE(GcModelDirector::Insert(creature, id));
        // The neighbour check goes by the order of this list, so the order of Add calls matters to
        // a test.
        GcModelDirector::sCharacterIDs.push_back(id);
        mIds.push_back(id);
        return creature;
    }
    // The animation last forced on the hero, or kNoIdentifier when nothing was forced since Calm.
    McIdentifier Forced() const { return mHero->mMoveInterpreter->mSplitAnimationID; }
    // Wipes the traces of the previous step, so that the next expectations see only what the next
    // call did. The special target is left alone; tests that care set it themselves.
    void Calm()
    {
        mHero->mMoveInterpreter->mSplitAnimationID = kNoIdentifier;
        mLog.mHits.clear();
    }
    // The hero plays the move of the slot.
    void Playing(MtULong slot)
    {
        // Works from the other side: the current move stays, and the slot is given that move's
        // animation, so a comparison of the two comes out equal. This overwrites the slot's
        // marker, so callers that go on using the slot must save and restore it.
        mHero->mMoveInterpreter->mForceableAnims[slot] = mHero->mMoveInterpreter->mCurrentEntry.AnimID();
    }
    // The hero's current move becomes one of the identifier, at the animation time.
    void Move(McIdentifier id, float time = 0.0f)
    {
        // The identifier fills the first four bytes of the row, low byte first: 0x11223344 is
        // stored as 44 33 22 11. The other bytes keep their zeros.
        for (int i = 0; i < 4; ++i)
            mMove[std::size_t(i)] = MtUInt8(id.mIdentifier >> (8 * i));
        mHero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mMove.data(), 0);
        // The animation time lives outside the entry, so it is set separately, and only where the
        // hero has the object that holds it.
        if (mHero->mMoveInterpreter->mZirivuv)
            mHero->mMoveInterpreter->mZirivuv->mCurrentAnimTime = time;
    }
    // Backing bytes for the entry made by Move. As a member they stay alive until the fixture
    // ends, after TearDown has put the saved move back.
    std::array<MtUInt8, GcMoveListBasicEntry::kSize> mMove{};

    GcRuk* mHero = nullptr;
    float mHeroRadius = 0.0f;
    HitLog mLog;
    std::vector<McIdentifier> mIds;
    MtUInt16 mSavedAmmo = 0;
    GcMoveListBasicEntry mSavedMove;
};

TEST_F(RukAttacks, TheNeighbourCheckFindsTheFirstLivingHostileCreatureInReachAndAhead)
{
    // Straight ahead, reach ends (strictly) at the creature's radius + the hero's + 2.5.
    const float reach = 1.0f + mHeroRadius + 2.5f;
    // The largest float below the reach. Together with the exact reach it pins the comparison as
    // strictly less than.
    const float inside = std::nextafter(reach, 0.0f);
    // Each case changes one thing from a creature that would be found. "Beside the hero" is about
    // 2.06 away, well within reach, so it fails on aim alone: its cosine to the forward vector is
    // about 0.24, against about 0.89 for "ahead and aside". A death value of 0.99 still counts as
    // living and 1.0 does not. The fire boss is exempt from both the benign and the context
    // condition.
    const struct {
        const char* name;
        McPoint3d at;
        const char* ai;
        McIdentifier kind, context;
        float death;
        bool found;
    } cases[] = {
        {"just within reach", {0, 0, inside}, "Root/ai/", kGrub, kAIInput, 0.0f, true},
        {"at the edge of reach", {0, 0, reach}, "Root/ai/", kGrub, kAIInput, 0.0f, false},
        {"ahead and aside", {1, 0, 2}, "Root/ai/", kGrub, kAIInput, 0.0f, true},
        {"beside the hero", {2, 0, 0.5f}, "Root/ai/", kGrub, kAIInput, 0.0f, false},
        {"behind the hero", {0, 0, -2}, "Root/ai/", kGrub, kAIInput, 0.0f, false},
        {"dying", {0, 0, 2}, "Root/ai/", kGrub, kAIInput, 0.99f, true},
        {"killed", {0, 0, 2}, "Root/ai/", kGrub, kAIInput, 1.0f, false},
        {"benign", {0, 0, 2}, "Root/benign/", kGrub, kAIInput, 0.0f, false},
        {"without an AI", {0, 0, 2}, nullptr, kGrub, kAIInput, 0.0f, false},
        {"not under its AI", {0, 0, 2}, "Root/ai/", kGrub, kNormalInput, 0.0f, false},
        {"the fire boss, benign and not under its AI",
         {0, 0, 2},
         "Root/benign/",
         kFireBoss,
         kNormalInput,
         0.0f,
         true},
        {"the kind left out", {0, 0, 2}, "Root/ai/", MrFourCC("hydr"), kAIInput, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GcCharacter* creature = Add(MrFourCC("cr00"), c.at, c.ai, c.kind, c.context);
        creature->mPainfullySlowDeath = c.death;
        // The argument is the kind to leave out; only the last case has a creature of that kind.
        EXPECT_EQ(mHero->CheckNearCharacters(MrFourCC("hydr")), c.found ? creature : nullptr);
        // The same identifier serves each case, so the creature and its list entry must both go,
        // or the next case could find the old one.
        GcModelDirector::Remove(MrFourCC("cr00"));
        GcModelDirector::sCharacterIDs.clear();
    }

    // Both creatures are within reach, which is at least 3.5, and straight ahead. The one at 3 was
    // added first and wins over the one at 1.5.
    GcCharacter* far = Add(MrFourCC("cr01"), {0, 0, 3});
    Add(MrFourCC("cr02"), {0, 0, 1.5f});
    EXPECT_EQ(mHero->CheckNearCharacters(kNoIdentifier), far) << "the first in the list, not the nearest";
}

TEST_F(RukAttacks, TheObjectCheckReachesThreeUnitsBeyondTheHerosRadius)
{
    // The area director is set up for this test only, with its node in place before Init; the end
    // of the test undoes both in reverse.
    GcGame::sMainAreaNode = new GcRenderNodeGroup;
    GcAreaDirector::Init();
    const McIdentifier boulder = MrFourCC("mb01");
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj("mb01", boulder);
    ASSERT_TRUE(GcAreaDirector::Add(object, boulder));
    const float reach = 3.0f + mHeroRadius;
    const struct {
        float z;
        // The object at z = -1 is behind the hero and still found, so this check goes by distance
        // and not by the forward vector.
        bool found;
    } cases[] = {{std::nextafter(reach, 0.0f), true}, {reach, false}, {-1.0f, true}};
    for (const auto& c : cases) {
        object->mMoveInterpreter->mPosition = McPoint3d(0, 0, c.z);
        EXPECT_EQ(mHero->CheckNearObjects(boulder), c.found ? object : nullptr) << c.z;
    }
    EXPECT_EQ(mHero->CheckNearObjects(MrFourCC("mb08")), nullptr) << "no such object";
    GcAreaDirector::ResetNodes();
    GrInitAreaDirector(true);
    GcGame::sMainAreaNode = nullptr;
}

TEST_F(RukAttacks, ABlowsForceIsTheDamageTimesTheFactorTruncatedIntoSixteenBits)
{
    GcCharacter* creature = Add(MrFourCC("cr01"), {0, 0, 2});
    mHero->mRukDamage = 3;
    // With a damage of 3, a factor of 1.5 gives 4.5, cut to 4. A product of -6 becomes 0, 3e30
    // stops at 65535 and a NaN gives 0. The limits matter because converting an out-of-range float
    // straight to an integer is undefined in C++.
    const struct {
        float factor;
        MtUInt16 force;
    } cases[] = {
        {1.5f, 4},  {1.0f, 3},      {0.0f, 0},
        {-2.0f, 0}, {1e30f, 65535}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        // Clears the log, so that index 0 is the blow of this case.
        Calm();
        mHero->HitCreature(creature, c.factor);
        ASSERT_EQ(mLog.mHits.size(), 1u) << c.factor;
        EXPECT_EQ(mLog.mHits[0].first, MrFourCC("cr01"));
        EXPECT_EQ(mLog.mHits[0].second, c.force) << c.factor;
    }
    // A top of exactly 2.0 counts as high and 1.99 does not. The close attack uses the same
    // difference to choose between its strikes.
    EXPECT_TRUE(
        mHero->CheckCreatureHeight(Add(MrFourCC("cr02"), {5, 0, 0}, "Root/ai/", kGrub, kAIInput, 2.0f)));
    EXPECT_FALSE(
        mHero->CheckCreatureHeight(Add(MrFourCC("cr03"), {5, 0, 0}, "Root/ai/", kGrub, kAIInput, 1.99f)));
}

TEST_F(RukAttacks, ALandingHurtsByTheCreaturesHeight)
{
    // With this damage the low creature, top 2.0, takes 3. At the limit of 4.0 a blow is still
    // sent but with force 0; at 4.5 none is sent at all, which is why the table keeps 0 and -1
    // apart. Dravek with strength deals 9, three times the 3 of the plain case.
    mHero->mRukDamage = 2;
    const struct {
        const char* name;
        McIdentifier hero;
        bool strength, idling;
        const char* ai;
        McIdentifier context;
        float top;
        int force; // -1: no blow
    } cases[] = {
        {"a low creature", MrFourCC("fenu"), false, false, "Root/ai/", kAIInput, 2.0f, 3},
        {"Dravek with strength", MrFourCC("drav"), true, false, "Root/ai/", kAIInput, 2.0f, 9},
        {"a benign one is not spared", MrFourCC("fenu"), false, false, "Root/benign/", kAIInput, 2.0f, 3},
        {"at the height limit", MrFourCC("fenu"), false, false, "Root/ai/", kAIInput, 4.0f, 0},
        {"above it", MrFourCC("fenu"), false, false, "Root/ai/", kAIInput, 4.5f, -1},
        {"while idling", MrFourCC("fenu"), false, true, "Root/ai/", kAIInput, 2.0f, -1},
        {"a flyer", MrFourCC("fenu"), false, false, "Root/flying/", kAIInput, 2.0f, -1},
        {"not under its AI", MrFourCC("fenu"), false, false, "Root/ai/", kNormalInput, 2.0f, -1},
        {"without an AI", MrFourCC("fenu"), false, false, nullptr, kAIInput, 2.0f, -1},
    };
    const McIdentifier idle = mHero->mMoveInterpreter->mForceableAnims[0];
    // Gives the hero a move other than the idle one in slot 0, so that only the idling case,
    // through Playing(0), counts as idle.
    Move(MrFourCC("walk"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calm();
        mHero->mCharacterID = c.hero;
        mHero->mStrengthActive = c.strength;
        if (c.idling)
            Playing(0);
        // The creature is placed one unit below the hero, who stands at the origin.
        GcCharacter* creature = Add(MrFourCC("cr00"), {0, -1, 0}, c.ai, kGrub, c.context, c.top);
        mHero->JumpOn(creature);
        if (c.force < 0) {
            EXPECT_TRUE(mLog.mHits.empty());
        } else {
            ASSERT_EQ(mLog.mHits.size(), 1u);
            EXPECT_EQ(mLog.mHits[0].second, c.force);
        }
        // Undoes Playing(0); otherwise the cases after the idling one would also count as idle.
        mHero->mMoveInterpreter->mForceableAnims[0] = idle;
        GcModelDirector::Remove(MrFourCC("cr00"));
        McContextManager::RemoveContextProvider(MrFourCC("cr00"));
    }
}

TEST_F(RukAttacks, TheCloseAttackStrikesHighOrLowAndRespectsAStrikeInProgress)
{
    // A top of 2.5 is above the height limit of 2.0, so the first attack should be the high
    // strike.
    GcCharacter* tall = Add(MrFourCC("cr01"), {0, 0, 2}, "Root/ai/", kGrub, kAIInput, 2.5f);
    mHero->mRukDamage = 2;
    Calm();
    // The first argument asks for the target to be marked: with true the creature becomes the
    // special target, and with false in the next attack the mark is cleared.
    EXPECT_TRUE(mHero->StandardCloseAttack(true, kNoIdentifier));
    EXPECT_EQ(Forced(), kHigh);
    ASSERT_EQ(mLog.mHits.size(), 1u);
    EXPECT_EQ(mLog.mHits[0].second, 3) << "2 x 1.5";
    EXPECT_EQ(mHero->mSpecialTarget, MrFourCC("cr01"));

    // Lowering the same creature's top under the limit is enough to turn the next attack into the
    // low strike.
    tall->mCollisionPhysics->mSystemArray[0]->mCollisionObject->mTop = 1.0f;
    Calm();
    EXPECT_TRUE(mHero->StandardCloseAttack(false, kNoIdentifier));
    EXPECT_EQ(Forced(), kLow);
    EXPECT_EQ(mHero->mSpecialTarget, kNoIdentifier);

    Calm();
    EXPECT_FALSE(mHero->StandardCloseAttack(false, kGrub)) << "its kind left out";
    // While the hero is already in one of the three strikes, no blow is dealt and no animation is
    // forced. Only the answer differs: false during the high strike of slot 59, true during those
    // of slots 60 and 61.
    const struct {
        MtULong slot;
        bool result;
    } strikes[] = {{59, false}, {60, true}, {61, true}};
    for (const auto& s : strikes) {
        Calm();
        const McIdentifier saved = mHero->mMoveInterpreter->mForceableAnims[s.slot];
        Playing(s.slot);
        EXPECT_EQ(mHero->StandardCloseAttack(true, kNoIdentifier), s.result) << s.slot;
        EXPECT_TRUE(mLog.mHits.empty()) << s.slot;
        EXPECT_EQ(Forced(), kNoIdentifier) << s.slot;
        // Puts the marker back, so that only one slot at a time matches the current move.
        mHero->mMoveInterpreter->mForceableAnims[s.slot] = saved;
    }
}

TEST_F(RukAttacks, TheAttackKeyFallsBackToTheShotOrASwingWhereNoSpecialAttackApplies)
{
    // No creature or object is added, so the answer depends on hero, key state and ammunition.
    // False leaves the key to the shot, true says the attack has dealt with it. With ammunition
    // left the answer is false; with none it is true, except for Dravek's first press. Only Uvno's
    // first press here also forces a swing.
    const struct {
        const char* name;
        McIdentifier hero;
        MeActionState state;
        MtUInt16 ammo;
        bool result;
        McIdentifier forced;
    } cases[] = {
        {"nothing in reach, ammunition left: the shot", MrFourCC("uvno"), kStart, 10, false, kNoIdentifier},
        {"nothing in reach, none left: a swing", MrFourCC("uvno"), kStart, 0, true, kHigh},
        {"held, none left: no new swing", MrFourCC("vyra"), kContinuous, 0, true, kNoIdentifier},
        {"released with ammunition: the shot", MrFourCC("vask"), kEnd, 5, false, kNoIdentifier},
        {"Uvno's release, none left", MrFourCC("uvno"), kEnd, 0, true, kNoIdentifier},
        {"Dravek outside his two moves", MrFourCC("drav"), kStart, 0, false, kNoIdentifier},
        {"Dravek held outside them: a swing's answer", MrFourCC("drav"), kContinuous, 0, true, kNoIdentifier},
        {"another hero swings at nothing", MrFourCC("orva"), kStart, 0, true, kNoIdentifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calm();
        mHero->mCharacterID = c.hero;
        // A stale mark planted to see who clears it: it must be gone when the answer is true and
        // untouched when it is false.
        mHero->mSpecialTarget = MrFourCC("old0");
        GcSaver::sAmmoCount = c.ammo;
        EXPECT_EQ(mHero->UseSpecialAttack(c.state), c.result);
        EXPECT_EQ(Forced(), c.forced);
        EXPECT_EQ(mHero->mSpecialTarget, c.result ? kNoIdentifier : MrFourCC("old0"));
    }

    // A hero already swinging is not made to swing again.
    Calm();
    mHero->mCharacterID = MrFourCC("fenu");
    GcSaver::sAmmoCount = 0;
    // Slot 61 now matches the current move, so the hero counts as striking. The key is still
    // answered with true, but nothing new is forced.
    Playing(61);
    EXPECT_TRUE(mHero->UseSpecialAttack(kStart));
    EXPECT_EQ(Forced(), kNoIdentifier);
}

TEST_F(RukAttacks, SpecialAttacksMarkTheirTargetByHero)
{
    // Tall enough for the high strike, which all five heroes below then use; they differ in
    // whether the creature is marked. Vask and Vyra strike without marking.
    Add(MrFourCC("cr01"), {0, 0, 2}, "Root/ai/", kGrub, kAIInput, 2.5f);
    // Ammunition is left, so a true answer shows that a creature in reach takes precedence over
    // the shot.
    GcSaver::sAmmoCount = 10;
    const struct {
        McIdentifier hero;
        bool result;
        McIdentifier mark, forced;
    } cases[] = {
        {MrFourCC("uvno"), true, MrFourCC("cr01"), kHigh}, {MrFourCC("fenu"), true, MrFourCC("cr01"), kHigh},
        {MrFourCC("vask"), true, kNoIdentifier, kHigh},    {MrFourCC("vyra"), true, kNoIdentifier, kHigh},
        {MrFourCC("ysel"), true, MrFourCC("cr01"), kHigh},
    };
    for (const auto& c : cases) {
        Calm();
        mHero->mCharacterID = c.hero;
        mHero->mSpecialTarget = kNoIdentifier;
        EXPECT_EQ(mHero->UseSpecialAttack(kStart), c.result) << c.hero.mIdentifier;
        EXPECT_EQ(mHero->mSpecialTarget, c.mark) << c.hero.mIdentifier;
        EXPECT_EQ(Forced(), c.forced) << c.hero.mIdentifier;
    }

    // Uvno holding the key while still touching the creature he marked: nothing changes.
    mHero->mCharacterID = MrFourCC("uvno");
    // The creature is 2 away and already marked, the state a first press would have left.
    mHero->mSpecialTarget = MrFourCC("cr01");
    Calm();
    EXPECT_TRUE(mHero->UseSpecialAttack(kContinuous));
    EXPECT_EQ(mHero->mSpecialTarget, MrFourCC("cr01"));
    EXPECT_TRUE(mLog.mHits.empty());
    // Out of touch, with nothing to dig: the mark goes.
    mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, -20);
    EXPECT_TRUE(mHero->UseSpecialAttack(kContinuous));
    EXPECT_EQ(mHero->mSpecialTarget, kNoIdentifier);

    // Yselin strikes a frozen creature with her third move and marks no benign one.
    mHero->mMoveInterpreter->mPosition = McPoint3d();
    mHero->mCharacterID = MrFourCC("ysel");
    auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(MrFourCC("cr01")));
    // Her strike at this same creature was the high one in the table above, so the frozen flag
    // alone changes the choice, ahead of the height.
    creature->mIsFrozen = true;
    Calm();
    EXPECT_TRUE(mHero->UseSpecialAttack(kStart));
    EXPECT_EQ(Forced(), kFrozen);
}

TEST_F(RukAttacks, DravekRamsFromHisTwoMovesOnlyAndKicksBouldersFromTheStrongOne)
{
    GcCharacter* creature = Add(MrFourCC("cr01"), {0, 0, 2});
    mHero->mCharacterID = MrFourCC("drav");
    mHero->mRukDamage = 2;
    GcSaver::sAmmoCount = 10;
    // The creature has the default top of 1.0, which would call for the low strike, yet d000
    // forces the high one: for these rams the move decides, not the height. The forces are 2 x 1.5
    // = 3 from d000 and 2 x 2 = 4 from d002. A force of -1 stands for no blow.
    const struct {
        McIdentifier move;
        bool result;
        McIdentifier forced;
        int force;
    } rams[] = {
        {MrFourCC("d001"), false, kNoIdentifier, -1},
        {MrFourCC("d000"), true, kHigh, 3},
        {MrFourCC("d002"), true, kLow, 4},
    };
    for (const auto& r : rams) {
        Calm();
        Move(r.move);
        EXPECT_EQ(mHero->UseSpecialAttack(kStart), r.result) << r.move.mIdentifier;
        EXPECT_EQ(Forced(), r.forced) << r.move.mIdentifier;
        if (r.force < 0) {
            EXPECT_TRUE(mLog.mHits.empty());
        } else {
            ASSERT_EQ(mLog.mHits.size(), 1u);
            EXPECT_EQ(mLog.mHits[0].second, r.force);
        }
    }

    // Without a creature in reach, a boulder: kicked from the strong move only.
    creature->mPainfullySlowDeath = 1.0f;
    GcGame::sMainAreaNode = new GcRenderNodeGroup;
    GcAreaDirector::Init();
    const McAutoRefPtr<GcMoveableObj> boulder = new GcMoveableObj("mb08", MrFourCC("mb08"));
    boulder->mMoveInterpreter->mPosition = McPoint3d(0, 0, 1);
    ASSERT_TRUE(GcAreaDirector::Add(boulder, MrFourCC("mb08")));
    // Forced() still holds the last ram's low strike, so it is cleared before the kick is checked
    // for the same marker.
    Calm();
    Move(MrFourCC("d000"));
    EXPECT_FALSE(mHero->UseSpecialAttack(kStart));
    Move(MrFourCC("d002"));
    EXPECT_TRUE(mHero->UseSpecialAttack(kStart));
    EXPECT_EQ(Forced(), kLow);
    GcAreaDirector::ResetNodes();
    GrInitAreaDirector(true);
    GcGame::sMainAreaNode = nullptr;
}

// The mound goes through two refusals and permissions before the digging starts; its mMorphID then
// counts the steps from -1 upward, and the hero's special target has to stay on it throughout.
TEST_F(RukAttacks, UvnoDigsOneStepPerSwingWithHisTwoMovesInTurn)
{
    GcGame::sMainAreaNode = new GcRenderNodeGroup;
    GcAreaDirector::Init();
    const McIdentifier id = MrFourCC("dig0");
    const McAutoRefPtr<GcMoveableObj> mound = new GcMoveableObj("dig0", id);
    mound->mMoveInterpreter->mPosition = McPoint3d(0, 0, 1.5f);
    // The digging check needs the mound to have a collision volume as well as a position, so both
    // are given the same centre.
    mound->mCollisionPhysics = new GcCollisionPhysics(mound->mMoveInterpreter);
    McAutoRefPtr<GcCollisionSystem> system = new GcCollisionSystem(id, kMoveableObj);
    system->mCollisionObject = new GcBoundingSphere(1.0f, McPoint3d(0, 0, 1.5f));
    mound->mCollisionPhysics->mSystemArray[0] = system;
    mound->mDigMe = true;
    mound->mUseStrength = true;
    ASSERT_TRUE(GcAreaDirector::Add(mound, id));
    GcAreaDirector::Show(id, kNoIdentifier);
    // Checked first, so that the count of 0 at the end can only mean that digging hid the mound.
    ASSERT_EQ(std::count(GcAreaDirector::sObjIDs.begin(), GcAreaDirector::sObjIDs.end(), id), 1);
    mHero->mCharacterID = MrFourCC("uvno");
    GcSaver::sAmmoCount = 10;

    Calm();
    EXPECT_FALSE(mHero->UseSpecialAttack(kStart)) << "a strength object without the mask: the shot";
    mound->mUseStrength = false;
    // The first press forces the swing and sets the mark but digs nothing; the steps come from the
    // held key below.
    EXPECT_TRUE(mHero->UseSpecialAttack(kStart));
    EXPECT_EQ(Forced(), kHigh);
    EXPECT_EQ(mHero->mSpecialTarget, id);

    const McIdentifier a = MrFourCC("u063"), b = MrFourCC("u064");
    // A step needs an animation time of at least 0.25 and a move other than the one that dug last.
    // So a at 0.2 is too early, a at 0.25 digs to 0, a at 0.5 is the same swing and u065 is
    // neither of the two moves. Then b, a and b take it to 1, 2 and 3.
    const struct {
        McIdentifier move;
        float time;
        MtInt16 morph;
    } swings[] = {
        {a, 0.2f, -1}, {a, 0.25f, 0}, {a, 0.5f, 0}, {MrFourCC("u065"), 0.5f, 0},
        {b, 0.25f, 1}, {a, 0.3f, 2},  {b, 0.3f, 3},
    };
    for (const auto& s : swings) {
        Move(s.move, s.time);
        EXPECT_TRUE(mHero->UseSpecialAttack(kContinuous));
        EXPECT_EQ(mound->mMorphID, s.morph) << s.move.mIdentifier << " " << s.time;
        EXPECT_EQ(mHero->mSpecialTarget, id);
    }
    // The fifth step hides the mound; the mark stays on it.
    Move(a, 0.3f);
    EXPECT_TRUE(mHero->UseSpecialAttack(kContinuous));
    EXPECT_EQ(mound->mMorphID, 3);
    EXPECT_EQ(std::count(GcAreaDirector::sObjIDs.begin(), GcAreaDirector::sObjIDs.end(), id), 0);
    EXPECT_EQ(mHero->mSpecialTarget, id);
    GcAreaDirector::ResetNodes();
    GrInitAreaDirector(true);
    GcGame::sMainAreaNode = nullptr;
}

} // namespace
