// The glyph weather powers on a creature standing near the hero: who is hit how hard, shaken,
// thrown, frozen, burnt or spun, how the storm cloud fades at any step, and what each storm
// leaves behind when it ends or is cut short.
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfTransDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfContextProvider.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

#include <vector>

namespace {

// Runs each glyph power against one creature near the hero and checks what the creature, the hero
// and the directors are left with. The fixture builds the event manager, the transparent director
// and a hero with damage 4, and a handler records the force of each blow struck. Creature puts the
// victim into the model director under this identifier, and Run steps a glyph until it ends. Other
// tests step the glyph themselves to watch its cloud, to cut it short or to start it without its
// art. TearDown also empties the static registries, which would otherwise carry the creature into
// the next test.
constexpr McIdentifier kCreature{MrFourCC("crea")};

// The forces of the hero's blows, by victim.
struct Blows : GcEventHandler {
    bool HandleEvent(GcEvent* event) override
    {
        // The cast holds because the handler is registered for combat hit events only.
        const auto* hit = static_cast<GcCombatHitEvent*>(event);
        forces.push_back(hit->mForce);
        return true;
    }
    std::vector<MtUInt16> forces;
};

class Glyph : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        GrInitEventManager(false);
        // Registered for all objects, so a blow on any victim is recorded; the event manager has
        // to be initialised first.
        GcEventManager::RegisterHandler(&mBlows, kCombatHitEventType, kAllEventObjects);
        GcGame::sMainTransNode = new GcRenderNodeGroup;
        GcTransDirector::Init();
        mHero = new GcRuk;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, 0);
        mHero->mRukDamage = 4;
        GcGame::sRuk = mHero;
    }
    void TearDown() override
    {
        // These removals also run for tests that made no creature, and between the rows of the
        // weather test.
        GcModelDirector::Remove(kCreature);
        GcModelDirector::sCharacterIDs.clear();
        McContextManager::RemoveContextProvider(kCreature);
        mCreature = nullptr;
        GcGame::sRuk = nullptr;
        mHero = nullptr;
        GrInitTransDirector(true);
        GcGame::sMainTransNode = nullptr;
        // The handler is a member of the fixture, so it is taken off before the event manager
        // shuts down.
        GcEventManager::RemoveHandler(&mBlows);
        GrInitEventManager(true);
        ProjectileWorld::TearDown();
    }

    // A creature of radius `radius` and height 2 standing x units out.
    void Creature(float x, float radius = 1.0f)
    {
        auto* mover = new GcCharacterMoveInterpreter(kCreature, 0);
        mover->mPosition = McPoint3d(x, 0, 0);
        mCreature = new GcCharacter;
        mCreature->mControllerID = mCreature->mCharacterID = kCreature;
        mCreature->mMoveInterpreter = mover;
        mCreature->mMotionSystem = new GcMotionSystem(kCreature);
        mCreature->mCollisionPhysics = new GcCollisionPhysics(mover);
        // The corners are relative to the creature's feet: radius 1 gives x and z from -1 to 1 and
        // y from 0 to 2.
        mCreature->mCollisionPhysics->Init(kCharacter, kCreature, McPoint3d(-radius, 0, -radius),
                                           McPoint3d(radius, 2, radius), kCreateCylinder, nullptr);
        McContextManager::GetContextProvider(kCreature, true)->SetCurrent(MrFourCC("ninp"));
        // A failed ASSERT leaves only this method, so the calling test would carry on with a
        // creature the director does not know.
        ASSERT_TRUE(GcModelDirector::Insert(mCreature, kCreature));
        // The list of character identifiers is separate from the director's nodes and is filled by
        // hand.
        GcModelDirector::sCharacterIDs.push_back(kCreature);
    }

    // Activates the glyph and steps it at 1/30 s until it ends (or 10 s pass); the frames run.
    int Run(GcGlyph& glyph)
    {
        glyph.Activate();
        int frames = 0;
        // 300 frames of 1/30 s are the 10 s limit, which stops a glyph that never ends.
        while (glyph.mActive && frames < 300) {
            ++frames;
            glyph.Process(1.0 / 30.0);
        }
        return frames;
    }

    Blows mBlows;
    McAutoRefPtr<GcRuk> mHero;
    McAutoRefPtr<GcCharacter> mCreature;
};

TEST_F(Glyph, EachWeatherPowerStrikesTheCreatureItsOwnWay)
{
    struct Case {
        MtULong hero;
        float x;
        // The rows with radius 40 put a very wide body around the hero, so that falling drops have
        // something to land on; the others use a slim body and vary its distance.
        float radius;
        // The first blow's force, from damage 4: for 'uvno' three times that at 5 units, twice at
        // 9 and once at 20; 6 is one and a half times. Zero means that no blow may be recorded at
        // all.
        MtUInt16 force;
        bool shaking, thrown, frozen, burning, spinning;
    };
    // The hero's damage is 4.
    const Case cases[] = {
        {MrFourCC("uvno"), 5.0f, 1.0f, 12, true, false, false, false, false},
        {MrFourCC("uvno"), 9.0f, 1.0f, 8, true, false, false, false, false},
        {MrFourCC("uvno"), 20.0f, 1.0f, 4, true, false, false, false, false},
        {MrFourCC("uvno"), 35.0f, 1.0f, 0, false, false, false, false, false},
        {MrFourCC("vyra"), 5.0f, 1.0f, 12, false, true, false, false, false},
        {MrFourCC("drav"), 0.0f, 40.0f, 6, false, false, false, false, false},
        {MrFourCC("ysel"), 0.0f, 40.0f, 0, false, false, true, false, false},
        {MrFourCC("vask"), 0.0f, 40.0f, 6, false, false, false, true, false},
        {MrFourCC("fenu"), 5.0f, 1.0f, 4, false, false, false, false, true},
        {MrFourCC("fenu"), 35.0f, 1.0f, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.hero << " at " << c.x);
        Creature(c.x, c.radius);
        // The recorder is a fixture member that TearDown and SetUp do not empty, so the last row's
        // blows would show up in this one.
        mBlows.forces.clear();
        {
            // The inner scope destroys the glyph before the checks, which look at what it leaves
            // behind.
            McAutoRefPtr<GcGlyph> glyph = new GcGlyph(c.hero);
            Run(*glyph);
        }
        if (c.force == 0)
            EXPECT_TRUE(mBlows.forces.empty());
        else {
            ASSERT_FALSE(mBlows.forces.empty());
            // Only the first blow is compared, as a storm may strike more than once.
            EXPECT_EQ(mBlows.forces.front(), c.force);
        }
        EXPECT_EQ(mCreature->mIsShaking, c.shaking);
        // A throw shows as upward velocity in the motion system.
        EXPECT_EQ(mCreature->mMotionSystem->mVelocity.mY > 0.0f, c.thrown);
        EXPECT_EQ(mCreature->mIsFrozen, c.frozen);
        EXPECT_EQ(mCreature->mIsBurning, c.burning);
        EXPECT_EQ(mCreature->mIsSpinning, c.spinning);
        EXPECT_EQ(mHero->mRukDamage, 4) << "the hero's damage is put back";
        EXPECT_EQ(GcNoLightDirector::Get(MrFourCC("rn00"), kNoIdentifier), nullptr) << "no drop is left";
        EXPECT_EQ(GcNoLightDirector::Get(MrFourCC("wl00"), kNoIdentifier), nullptr) << "no whirlwind is left";
        // Each row starts in a fresh world, so a creature that was shaken or frozen does not
        // affect the next. The last SetUp is paired with the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// The storm cloud fades in over its fade time from the start and out over it before the end,
// at thousands of frames a second as at 30: the fraction of each step's opacity is kept.
TEST_F(Glyph, TheStormCloudFadesInAndOutWithinItsFadeTimeAtAnyStep)
{
    const struct {
        MtULong hero;
        double fade;
    } kinds[] = {{MrFourCC("fenu"), 0.25}, {MrFourCC("drav"), 2.0}};
    for (const auto& kind : kinds)
        for (const double step : {1.0 / 4000.0, 1.0 / 400.0, 1.0 / 150.0, 1.0 / 30.0}) {
            // At 4000 steps a second a 2 s fade adds only 255 / 8000, about 0.03, per step. Cut to
            // whole numbers each time, the opacity would never leave zero.
            SCOPED_TRACE(testing::Message() << std::hex << kind.hero << std::dec << " step " << step);
            McAutoRefPtr<GcGlyph> glyph = new GcGlyph(kind.hero);
            glyph->Activate();
            // Times of the first fully opaque step, the first step of fading out and the first
            // clear step; -1 means not seen yet.
            double opaque = -1.0, fadingOut = -1.0, clear = -1.0;
            MtUInt16 last = 0;
            while (glyph->mActive && glyph->mTimer < 10.0) {
                glyph->Process(step);
                // Noted before the comparison below, so the step that enters state 2 is already
                // held to a falling opacity.
                if (fadingOut < 0.0 && glyph->mCloudState == 2)
                    fadingOut = glyph->mTimer;
                if (fadingOut < 0.0)
                    EXPECT_GE(glyph->mCloudAlpha, last) << "at " << glyph->mTimer;
                else
                    EXPECT_LE(glyph->mCloudAlpha, last) << "at " << glyph->mTimer;
                if (opaque < 0.0 && glyph->mCloudAlpha == 255)
                    opaque = glyph->mTimer;
                if (fadingOut >= 0.0 && clear < 0.0 && glyph->mCloudAlpha == 0)
                    clear = glyph->mTimer;
                last = glyph->mCloudAlpha;
            }
            // The fade may end up to one step early or late, with a little slack for rounding: 2 s
            // at 1/30 s allows about 1.967 to 2.033.
            EXPECT_GT(opaque, kind.fade - step * 1.001);
            EXPECT_LE(opaque, kind.fade + step * 1.001);
            ASSERT_GE(fadingOut, 0.0) << "never faded out";
            // This storm outlives its cloud and reaches state 3, so its fade out can be timed. The
            // other ends during the last fade step, so its final opacity may be up to two steps'
            // worth plus one: 69 for 0.25 s at 1/30 s.
            if (kind.hero == MrFourCC("drav")) {
                EXPECT_EQ(glyph->mCloudState, 3) << "faded";
                EXPECT_GT(clear - fadingOut, kind.fade - step * 1.001);
                EXPECT_LE(clear - fadingOut, kind.fade + step * 1.001);
            } else
                EXPECT_LE(last, 255.0 * 2.0 * step / kind.fade + 1.0)
                    << "the hurricane ends as its cloud clears";
        }
}

TEST_F(Glyph, AStormCutShortTakesAllItsDropsAndFiresAndCanStartAgain)
{
    Creature(50.0f);
    McAutoRefPtr<GcGlyph> glyph = new GcGlyph(MrFourCC("vask"));
    glyph->Activate();
    glyph->Process(1.0 / 30.0);
    EXPECT_EQ(glyph->mParticleCount, 20);
    // Without a fire burning before the cut, the empty list afterwards would prove nothing.
    ASSERT_NE(glyph->mpEmitters[0], nullptr);
    glyph->Deactivate();
    EXPECT_TRUE(glyph->mpEmitters.empty());
    // Drop identifiers are made by adding the index to the code as an integer, not by writing
    // decimal digits as the 'LM' shots do.
    for (MtULong i = 0; i < GcGlyph::kMaxRainParticles; ++i)
        EXPECT_EQ(GcNoLightDirector::Get(MrFourCC("rn00") + i, kNoIdentifier), nullptr);
    glyph->Activate();
    EXPECT_TRUE(glyph->mActive);
    // Drop 99 is back straight after Activate, before any step.
    EXPECT_NE(GcNoLightDirector::Get(MrFourCC("rn00") + 99, kNoIdentifier), nullptr);
}

TEST_F(Glyph, AGlyphWhoseArtIsGoneDoesNotStart)
{
    Creature(5.0f);
    McAutoRefPtr<GcGlyph> wave = new GcGlyph(MrFourCC("vyra"));
    // Removed between construction and Activate, so Activate has to look its art up again and
    // refuse to start when it is missing.
    GcNoLightDirector::Remove(GcGlyph::kShockWaveID, kNoIdentifier);
    wave->Activate();
    EXPECT_FALSE(wave->mActive);
    McAutoRefPtr<GcGlyph> storm = new GcGlyph(MrFourCC("drav"));
    GcTransDirector::Remove(GcGlyph::kStormCloudID, kNoIdentifier);
    storm->Activate();
    EXPECT_FALSE(storm->mActive);
    // At 5 units the shock wave would have struck, as the weather table shows, so no blow means
    // that neither glyph acted.
    EXPECT_TRUE(mBlows.forces.empty());
}

TEST_F(Glyph, AGlyphWithoutAKindOnlyKeepsTime)
{
    McAutoRefPtr<GcGlyph> glyph = new GcGlyph(MrFourCC("none"));
    glyph->Activate();
    glyph->Process(0.5);
    EXPECT_TRUE(glyph->mActive);
    // 0.5 is exact in binary, so the timer can be compared for equality.
    EXPECT_EQ(glyph->mTimer, 0.5);
    glyph->Deactivate();
    EXPECT_FALSE(glyph->mActive);
}

} // namespace
