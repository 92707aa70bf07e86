// The emitter functions that read the game world, run with the world there: the game camera,
// the hero registered as 'cnt1' and a second character, each with known places, angles and
// motion; and the functions that act on the emitter's own particles.
#include "tests/overlay/Particles/EmitterFuncCase.h"

#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"

namespace {

// Runs emitter functions by number against a small, fully known world and compares the emitter's
// data words, level of detail, flags or particles with values worked out by hand. The fixture
// publishes its camera through GcGame::sCamera and its characters through GcModelDirector, and the
// functions pick them up from there rather than from arguments. Most tests hand a row of starting
// words, calls and expected words to Run; those that check state outside the words call
// GcEmitterFunc::RunList themselves. Because the camera, the director and the particle detail are
// global, the destructor has to undo whatever a test leaves in them.
constexpr McIdentifier kCreature{MrFourCC("crtr")};

class EmitterWorldFuncTest : public EmitterFuncTest {
protected:
    EmitterWorldFuncTest()
    {
        // The hero's last pass moves it from (4, 4, 4) to (5, 6, 7), which is (1, 2, 3). That is
        // unrelated to its position (1, 2, 3), which comes from the move interpreter.
        mHero = Character(kCont1, {1, 2, 3}, {0.5f, 1.5f, 0}, {4, 4, 4}, {5, 6, 7});
        mCreature = Character(kCreature, {-4, 0, 8}, {0, -1, 0.25f}, {0, 0, 0}, {-1, 0, 1});
        mCamera = new GcZorvCamera({0, 10, 20}, {0, 10, 0}, {0, 1, 0}, 45.0f, 1.0f, 0.01f, 1000.0f);
        mCamera->mCameraPosition = {0, 10, 20};
        GcGame::sCamera = mCamera;
    }
    ~EmitterWorldFuncTest() override
    {
        // Globals outlive the fixture, so each is put back for the next test. Some tests have
        // already removed the hero, so removing an identifier that is no longer registered has to
        // be harmless here.
        GcGame::sCamera = nullptr;
        GcModelDirector::Remove(kCont1);
        GcModelDirector::Remove(kCreature);
        GcGraphicsOptions::SetParticleDetail(100);
    }

    // A character registered under the identifier whose motion system moved by `moved` in its
    // last pass.
    static McAutoRefPtr<GcCharacter> Character(McIdentifier id, const McPoint3d& at, const McPoint3d& angles,
                                               const McPoint3d& from, const McPoint3d& to)
    {
        McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mCharacterID = id;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
        character->mMoveInterpreter->mPosition = at;
        character->mMoveInterpreter->mEulerAngles = angles;
        character->mMotionSystem = new GcMotionSystem(id);
        character->mMotionSystem->mObjLoc = from;
        character->mMotionSystem->mNewLoc = to;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(GcModelDirector::Insert(character, id));
        return character;
    }

    // Holding references here keeps both characters alive after the director has let go of them.
    McAutoRefPtr<GcCharacter> mHero, mCreature;
    McAutoRefPtr<GcZorvCamera> mCamera;
};

TEST_F(EmitterWorldFuncTest, PlacesAnglesAndVelocitiesOfTheCameraTheHeroAndACharacter)
{
    // The emitter's position is words 0 to 2; word 20 names the creature.
    const MtWord creature = Bw(20, kCreature.mIdentifier);
    // Each row gives a name, the calls, the words beforehand and the words expected afterwards;
    // Vw(4, ...) fills words 4 to 6. The camera row adds (1, -2, 0) to the eye (0, 10, 20) and
    // expects (1, 8, 20). The hero's move of (1, 2, 3) is expected as (2, 4, 6), so the step it is
    // divided by is 0.5. Word 21 holds 7, under which no character is registered, so those rows
    // expect their targets unchanged.
    const FuncCase cases[] = {
        {"PlaceAtCamera adds the offset to the eye", {{35, {E(4)}}}, Vw(4, 1, -2, 0), Vw(0, 1, 8, 20)},
        {"PlaceAtHero with an offset", {{36, {E(4)}}}, Vw(4, 0, 1, 0), Vw(0, 1, 3, 3)},
        {"PlaceAtHero without", {{36, {N(0)}}}, {}, Vw(0, 1, 2, 3)},
        {"PlaceAtCharacter with an offset",
         {{37, {E(20), E(4)}}},
         Join({{creature}, Vw(4, 1, 1, 1)}),
         Vw(0, -3, 1, 9)},
        {"PlaceAtCharacter without", {{37, {E(20), N(0)}}}, {creature}, Vw(0, -4, 0, 8)},
        {"PlaceAtCharacter of nobody stays",
         {{37, {E(21), N(0)}}},
         Join({{Bw(21, 7)}, Vw(0, 0, 10, 0)}),
         Vw(0, 0, 10, 0)},
        {"GetHeroPosition, GetHeroAngles",
         {{40, {E(4)}}, {41, {E(7)}}},
         {},
         Join({Vw(4, 1, 2, 3), Vw(7, 0.5f, 1.5f, 0)})},
        {"GetHeroVelocity divides the pass's move by the step", {{42, {E(4)}}}, {}, Vw(4, 2, 4, 6)},
        {"GetCharacterPosition, GetCharacterAngles, GetCharacterVelocity",
         {{43, {E(4), E(20)}}, {44, {E(7), E(20)}}, {45, {E(10), E(20)}}},
         {creature},
         Join({Vw(4, -4, 0, 8), Vw(7, 0, -1, 0.25f), Vw(10, -2, 0, 2)})},
        {"a character of nobody leaves the places",
         {{43, {E(4), E(21)}}, {44, {E(7), E(21)}}, {45, {E(10), E(21)}}},
         Join({{Bw(21, 7)}, Vw(4, 9, 9, 9)}),
         Join({Vw(4, 9, 9, 9), Vw(7, 0, 0, 0), Vw(10, 0, 0, 0)})},
    };
    for (const FuncCase& c : cases)
        Run(c);
}

TEST_F(EmitterWorldFuncTest, TheHerosColourFollowsItsIdentifier)
{
    const struct {
        MtULong mHero;
        MtULong mColour;
    } heroes[] = {
        {MrFourCC("vyra"), ColorWord(54, 82, 129, 255)},   {MrFourCC("drav"), ColorWord(255, 60, 116, 255)},
        {MrFourCC("ysel"), ColorWord(54, 82, 129, 255)},   {MrFourCC("fenu"), ColorWord(204, 255, 132, 255)},
        {MrFourCC("vask"), ColorWord(255, 60, 116, 255)},  {MrFourCC("uvno"), ColorWord(204, 255, 132, 255)},
        {MrFourCC("cnt1"), ColorWord(204, 255, 132, 255)},
    };
    for (const auto& hero : heroes) {
        // Only the character's own field changes; it stays registered under 'cnt1'. The colour
        // must therefore follow mCharacterID and not the key the hero is found by.
        mHero->mCharacterID = McIdentifier(hero.mHero);
        Run({"SetHeroColor", {{142, {E(4)}}}, {}, {Bw(4, hero.mColour)}});
    }
    GcModelDirector::Remove(kCont1);
    Run({"SetHeroColor without a hero", {{142, {E(4)}}}, {Bw(4, 9)}, {Bw(4, 9)}});
}

TEST_F(EmitterWorldFuncTest, TheRateFollowsTheHerosSquaredSpeedByStrictSteps)
{
    // Squared speeds on either side of the steps: 1.9 gives 3.61 and no rate, while 2 gives 4 and
    // 0.2. A speed of 6 gives 36 and still 0.2, but (2, 6, 0) gives 40 and 0.5. Likewise 77 gives
    // 5929 and 1.0, and 77.5 gives 6006.25 and 1.2. The count stops growing at 8 while the rate
    // goes on.
    const struct {
        McVector mVelocity;
        float mRate;
        MtULong mCount;
    } speeds[] = {
        {{0, 0, 0}, 0.0f, 0}, {{0, 1.9f, 0}, 0.0f, 0}, {{0, 2, 0}, 0.2f, 4},  {{2, 6, 0}, 0.5f, 8},
        {{6, 0, 0}, 0.2f, 4}, {{10, 30, 0}, 1.0f, 8},  {{0, 0, 77}, 1.0f, 8}, {{0, 0, -77.5f}, 1.2f, 8},
    };
    for (const auto& speed : speeds) {
        mHero->mMotionSystem->SetVelocity(speed.mVelocity.mX, speed.mVelocity.mY, speed.mVelocity.mZ);
        Run({"SetRateByHeroSpeed", {{154, {E(4), E(5)}}}, {}, {Fw(4, speed.mRate), Bw(5, speed.mCount)}});
    }
    // Has to come after the loop, which needs the hero registered. Both words start at 3 so that a
    // write of zero would show.
    GcModelDirector::Remove(kCont1);
    Run({"SetRateByHeroSpeed without a hero",
         {{154, {E(4), E(5)}}},
         {Fw(4, 3), Bw(5, 3)},
         {Fw(4, 3), Bw(5, 3)}});
}

TEST_F(EmitterWorldFuncTest, TheCameraSetsTheLevelOfDetailAndShowsWhatBelongsUnderWater)
{
    // The emitter stands at (0, 10, 0); near 10, far 30.
    const struct {
        McPoint3d mEye;
        MtUInt8 mDetail;
        // Expected as (far - distance) / (far - near), held between 0 and 1 and scaled by the
        // detail percentage. At distance 20 that is (30 - 20) / 20 = 0.5; at 5 it is capped at 1,
        // and at 40 it is 0. The last eye is also 5 away, so its 0.5 comes from the detail of 50
        // alone.
        float mLOD;
    } views[] = {
        {{0, 10, 20}, 100, 0.5f},
        {{0, 15, 0}, 100, 1.0f},
        {{40, 10, 0}, 100, 0.0f},
        {{3, 6, 0}, 50, 0.5f},
    };
    GtEmitterClass lod = Roomy(1);
    lod.processList = {{23, {K(10), K(30)}}};
    for (const auto& view : views) {
        mCamera->mCameraPosition = view.mEye;
        GcGraphicsOptions::SetParticleDetail(view.mDetail);
        // No row expects 0.25, so a call that left the level untouched would fail.
        mEmitter->mLOD = 0.25f;
        EXPECT_TRUE(GcEmitterFunc::RunList(&lod, GcEmitterFunc::kProcessList, mEmitter, nullptr, 0.0, 0.1));
        EXPECT_FLOAT_EQ(mEmitter->mLOD, view.mLOD) << int(view.mDetail);
    }

    GtEmitterClass water = Roomy(1);
    // The four combinations expect visible, hidden, hidden, visible, so the function must both
    // clear the flag and set it again on the same emitter.
    for (bool underWater : {false, true})
        for (MtLong onlyUnderWater : {0, 1}) {
            mCamera->mUnderWater = underWater;
            water.processList = {{153, {N(onlyUnderWater)}}};
            EXPECT_TRUE(
                GcEmitterFunc::RunList(&water, GcEmitterFunc::kProcessList, mEmitter, nullptr, 0.0, 0.1));
            EXPECT_EQ((mEmitter->mFlags & GcEmitter::kEmitterVisible) != 0,
                      underWater == (onlyUnderWater != 0))
                << underWater << onlyUnderWater;
        }
}

TEST_F(EmitterWorldFuncTest, InitWanderFlashStartsInTheHorizontalPlaneWithRandomSwings)
{
    MtLong r[8];
    // Seeding the same channel with the seed later given to Run lets the test draw in advance the
    // eight numbers the function will use. Their order matters: x, z, then a limit and a phase for
    // each axis in turn.
    MrSetRandomSeed(kSeed, kDefaultChannel);
    for (MtLong& value : r)
        value = MrRandom(kDefaultChannel);
    // A draw of 0 maps to -1.5 and one of 2^30 to 0.
    const float x = float(3.0 * r[0] / 2147483648.0 - 1.5), z = float(3.0 * r[1] / 2147483648.0 - 1.5);
    float limit[3], phase[3];
    for (int axis = 0; axis < 3; ++axis) {
        limit[axis] = float(std::abs(r[2 + 2 * axis] % 361));
        // The phase lies between 0 and its limit inclusive. A draw of 725 gives a limit of 725 %
        // 361 = 3 and so a phase of 0 to 3; the added 1 also avoids a remainder by zero when the
        // limit is 0.
        phase[axis] = float(std::abs(r[3 + 2 * axis] % (MtLong(limit[axis]) + 1)));
    }
    // Position 4, float 7, colour 8, base 9, home 12, limit 15, phase 18, amplitude 21, flag 24,
    // counter 25, float in 26, colour in 27.
    Run({"InitWanderFlash",
         {{173, {E(4), E(7), E(8), E(9), E(12), E(15), E(18), E(21), E(24), E(25), E(26), E(27)}}},
         Join({Vw(21, 5, 5, 5), {Bw(24, 1), Bw(25, 9), Fw(26, 0.75f), Cw(27, 1, 2, 3, 4)}}),
         Join({Vw(4, x, 0, z),
               {Fw(7, 0.75f), Cw(8, 1, 2, 3, 4)},
               Vw(9, x, 0, z),
               Vw(12, x, 0, z),
               Vw(15, limit[0], limit[1], limit[2]),
               Vw(18, phase[0], phase[1], phase[2]),
               Vw(21, 0, 0, 0),
               {Bw(24, 0), Bw(25, 0)}}),
         0.5,
         true,
         kSeed});
}

TEST_F(EmitterWorldFuncTest, ClearAllParticlesGivesThemBackWithoutTheirDieList)
{
    GtEmitterClass clearing = Roomy(2, 3);
    clearing.processList = {{2, {}}};
    // This list targets word 30, so that word shows whether clearing ran it.
    clearing.particleDieList = {{51, {E(30), K(1)}}};
    // The class has to be loaded before an emitter of it can be placed, and the test cannot go on
    // if loading fails.
    ASSERT_EQ(LoadClasses({clearing}).mError, _kNoException);
    GcEmitter* emitter = Place(2);
    for (int i = 0; i < 3; ++i)
        emitter->ParticleAdd(GcEmitter::CreateParticle(2), 0.0, 0.0);
    std::vector<GtParticle*> others;
    // Empties the pool, so that a record available at the end can only be one the clearing gave
    // back. These records are never added to the emitter, whose count stays at 3.
    while (GtParticle* record = GcEmitter::CreateParticle(2))
        others.push_back(record);
    ASSERT_EQ(emitter->GetNumParticles(), 3u);

    EXPECT_TRUE(GcEmitterFunc::RunList(&clearing, GcEmitterFunc::kProcessList, emitter, nullptr, 0.0, 0.1));
    EXPECT_EQ(emitter->GetNumParticles(), 0u);
    EXPECT_TRUE(GcEmitter::CanCreateParticle(2)) << "the records went back to their pool";
    EXPECT_EQ(Word(emitter, 30), 0.0f) << "no die list ran";
}

} // namespace
