// The sample hero's construction and its two passes: what construction registers and
// destruction takes back, the smoke word by life, the ripples' growth and fade, the lift and its
// event, the decoy's fade, and the order of both passes' steps (powers included) around the
// character's own, recorded as they run.
#include "Area/GfGame.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderNode.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/Character/Ruk/RukFixture.h"
#include "tests/foundation/MfFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// First IDs of two rings of 16 sprites; the sprite of slot n has the first ID plus n, for n from 0
// to 15.
constexpr McIdentifier kFoot{MrFourCC("foot")}, kRipple{MrFourCC("ripl")};
// A short frame for tests in which the length of the step does not matter; a ripple grows by less
// than 0.03 in it.
constexpr double kStep = 1.0 / 150.0;

// Adds the slot to the ID's number, so consecutive slots have consecutive IDs. It does not wrap:
// slot 16 gives an ID outside the ring, which the construction test relies on.
McIdentifier Slot(McIdentifier first, MtULong slot)
{
    return McIdentifier(first.mIdentifier + slot);
}

// Whether the no-light director's group draws the sprite.
bool Shown(McIdentifier id)
{
    // Being registered and being drawn are separate: a footprint sprite can be found by its ID
    // before any step, yet it is not in the group until it is used.
    const McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
    return std::find(GcNoLightDirector::sNoLightNode->begin(), GcNoLightDirector::sNoLightNode->end(),
                     node) != GcNoLightDirector::sNoLightNode->end();
}

// Gives null both for an unregistered ID and for a node whose object is not a sprite.
GcSprite* SlotSprite(McIdentifier first, MtULong slot)
{
    McRenderNode* node = GcNoLightDirector::Get(Slot(first, slot), kNoIdentifier);
    // The inner cast yields the plain base pointer that dynamic_cast needs to check the real type.
    return node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

// Callers use the result unchecked, so the slot must lie below 16 and the hero must exist.
GcSprite* Ripple(MtULong slot)
{
    return SlotSprite(kRipple, slot);
}

// A child of the hero that notes, when the character's scene pass reaches it, what the hero's
// own steps have done so far.
class Recorder : public McRenderObject {
public:
    // Holds a reference, so the hero must be alive whenever the pass reaches this object.
    explicit Recorder(GcRuk& hero) : mHero(hero) {}
    bool Process(double, double, McRenderNode*) override
    {
        // Word 25 of the smoke emitter's data is the one that the hero's life decides.
        mNotes.push_back("smoke " + std::to_string(GcRuk::EmitterOf(mHero.mpSmokeEmitter)->Data()[25]));
        // Widths are cut to whole numbers so that the notes compare as plain text; the tests pick
        // steps that grow a ripple by whole units.
        mNotes.push_back("ripple " + std::to_string(int(Ripple(1)->GetWidth())));
        // Written as 1 once the shield has its first emitter and 0 before that.
        mNotes.push_back("shield emitter " + std::to_string(mHero.mShield->Emitter1() != 0));
        return true;
    }
    GcRuk& mHero;
    std::vector<std::string> mNotes;
};

// The calls of both passes in the order they came, each with what the hero's other steps had
// done by then.
using CallLog = std::vector<std::string>;

// Time in whole units and step in hundredths: 7.0 and 0.5 give "7/50", while 1.0 and 0.01 would
// give "1/1". That tells the group's clock from the arguments of the call.
std::string Clock(double time, double step)
{
    return std::to_string(int(time)) + "/" + std::to_string(int(step * 100.0));
}

// What the hero's steps around the powers have left: the decoy's player restarted, the
// character's own pre-process turned the forward vector, the glyph's timer, the lift forced
// again, the ripple of slot 1 grown.
std::string Seen(const GcRuk& hero)
{
    // The decoy's player, the third glyph and ripple 1 are read unchecked, so the illusion has to
    // be activated before anything is logged.
    const GcCharacterMoveInterpreter& mover = *hero.mMoveInterpreter;
    // The forward vector shows as 0 or 1: the absolute value drops the sign and the rounding
    // absorbs the small error of a quarter turn. The glyph's timer is in hundredths, so 0.5 shows
    // as 50.
    return std::string(" decoy ") + (hero.mIllusionZirivuv->mDone ? "done" : "restarted") + " forward " +
           std::to_string(int(std::lround(std::fabs(mover.mForwardVector.mX)))) + " glyph " +
           std::to_string(int(hero.mGlyph3->mTimer * 100.0)) + " lift " +
           (mover.mSplitAnimationID == kNoIdentifier ? "waits" : "forced") + " ripple " +
           std::to_string(int(Ripple(1)->GetWidth()));
}

// Stands in for one of the hero's powers. Its Process does not call the base class, so the power
// itself does nothing and the log shows purely when it was stepped and with which clock.
template <class Power> class Logged : public Power {
public:
    Logged(const char* name, GcRuk& hero, CallLog& log) : mName(name), mHero(hero), mLog(log) {}
    bool Process(double time, double step) override
    {
        // The snapshot is taken at the moment of the call, so a step moved from before a power to
        // after it changes the text.
        mLog.push_back(mName + " " + Clock(time, step) + Seen(mHero));
        return true;
    }
    std::string mName;
    GcRuk& mHero;
    CallLog& mLog;
};

// A child of the hero that the character's scene pass reaches.
class CharacterPass : public McRenderObject {
public:
    // Attached below the hero's node, so its entry marks the point at which the character's own
    // pass runs among the hero's steps.
    CharacterPass(GcRuk& hero, CallLog& log) : mHero(hero), mLog(log) {}
    bool Process(double time, double step, McRenderNode*) override
    {
        // Adds the reticle and the smoke to the common snapshot, because both must be settled
        // before the character's pass.
        mLog.push_back("character " + Clock(time, step) + Seen(mHero) + " reticle " +
                       (mHero.mReticle->mIsShown ? "shown" : "hidden") + " smoke " +
                       std::to_string(GcRuk::EmitterOf(mHero.mpSmokeEmitter)->Data()[25]));
        return true;
    }
    GcRuk& mHero;
    CallLog& mLog;
};

class RukProcess : public RukFixture {};

TEST_F(RukProcess, ConstructionRegistersTheHerosSpritesLightAndEffectsAndDestructionTakesThemBack)
{
    // The log holds pairs of event number and value; the front one is the first the script was
    // told.
    EXPECT_EQ(MoveScriptLog::Events().front(), (std::pair<MtLong, MtLong>{50, 250}))
        << "the script hears the ammunition first";
    for (MtULong i = 0; i < 16; ++i) {
        EXPECT_NE(GcNoLightDirector::Get(Slot(kFoot, i), kNoIdentifier), nullptr) << i;
        ASSERT_NE(Ripple(i), nullptr) << i;
    }
    // One past the end: the ring stops at slot 15.
    EXPECT_EQ(GcNoLightDirector::Get(Slot(kFoot, 16), kNoIdentifier), nullptr);
    EXPECT_NE(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_EQ(GcLightDirector::GetLight(McIdentifier(MrFourCC("swrd"))), nullptr) << "Vask's alone";
    // Kept as a plain pointer and read again after the hero is gone, which works because the
    // emitter goes back to its pool.
    GcEmitter* smoke = GcRuk::EmitterOf(mHero->mpSmokeEmitter);
    ASSERT_NE(smoke, nullptr);
    EXPECT_NE(GcRuk::EmitterOf(mHero->mpBubblesEmitter), nullptr);
    EXPECT_EQ(mHero->mpSurfEmitter1, 0u) << "Fenu does not surf";
    EXPECT_EQ(mHero->mpWeaponEmitters[0], 0u) << "Vask's alone";
    EXPECT_EQ(mHero->mLife, 0u);
    EXPECT_EQ(mHero->mLiftObjID, kNoIdentifier);

    // Cleared first, so that the fixture no longer refers to the hero when the removal destroys
    // him.
    mHero = nullptr;
    GcModelDirector::Remove(kCont1);
    EXPECT_EQ(GcGame::sRuk, nullptr);
    // The first sprite of one ring and the last of the other stand for both rings.
    EXPECT_EQ(GcNoLightDirector::Get(Slot(kFoot, 0), kNoIdentifier), nullptr);
    EXPECT_EQ(GcNoLightDirector::Get(Slot(kRipple, 15), kNoIdentifier), nullptr);
    EXPECT_EQ(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_TRUE(smoke->IsInPool());
}

TEST_F(RukProcess, VaskAlsoHasHisSwordLightSurfMaskAndWeaponAndSurfEffects)
{
    // Both heroes register their light under the same ID, so the fixture's hero must go first;
    // otherwise the light found below could be his.
    mHero = nullptr;
    GcModelDirector::Remove(kCont1);
    const McIdentifier sword{MrFourCC("swrd")};
    // Built directly and held by this reference alone on the test's side, not added through the
    // model director, so letting go of it at the end must destroy him.
    McAutoRefPtr<GcRuk> vask = new GcRuk("vask", McIdentifier(MrFourCC("vask")), nullptr);
    EXPECT_NE(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_NE(GcLightDirector::GetLight(sword), nullptr);
    ASSERT_EQ(vask->mMasks.size(), 1u);
    EXPECT_EQ(vask->mMasks[0]->name, McIdentifier(MrFourCC("surf")));
    // Slots 0 to 5 have an effect; 6 and 7 stay at 0.
    for (MtULong n = 0; n < 8; ++n)
        EXPECT_EQ(vask->mpWeaponEmitters[n] != 0, n < 6) << n;
    GcEmitter* surf = GcRuk::EmitterOf(vask->mpSurfEmitter2);
    ASSERT_NE(surf, nullptr);
    // Here word 25 holds the number of kCont1, not the ID given to the constructor, and word 26
    // the hash of the bone's name. The same word 25 has another use in the smoke emitter.
    EXPECT_EQ(surf->Data()[25], kCont1.mIdentifier);
    EXPECT_EQ(surf->Data()[26], MrHashString(McFixedStringTemplate<31>("Bip01_R_Foot")));

    // The scripted effects show and hide the weapon effects.
    vask->EmitterEnd(3, 0);
    // The effect is hidden by its flag and stays in its slot, so a later begin can show it again.
    EXPECT_FALSE(GcRuk::EmitterOf(vask->mpWeaponEmitters[0])->mFlags & GcEmitter::kEmitterVisible);
    vask->EmitterBegin(30, 0);
    EXPECT_TRUE(GcRuk::EmitterOf(vask->mpWeaponEmitters[5])->mFlags & GcEmitter::kEmitterVisible);

    vask = nullptr;
    // Checks the destructor: both lights must leave the director together with the hero.
    EXPECT_EQ(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_EQ(GcLightDirector::GetLight(sword), nullptr);
}

TEST_F(RukProcess, TheSmokeFollowsTheLifeTheScriptReports)
{
    // Pairs of life and expected word, set at the edges of the bands: 1 to 20 gives 16, 21 to 40
    // gives 8, and both 0 and anything from 41 give 0.
    const std::pair<MtULong, MtULong> cases[] = {{0, 0}, {1, 16}, {20, 16}, {21, 8}, {40, 8}, {41, 0}};
    for (const auto& [life, smoke] : cases) {
        // Written straight into the field that the script's report would fill; the next pass turns
        // it into the smoke word.
        mHero->mLife = life;
        mHero->Process(0.0, kStep);
        EXPECT_EQ(SmokeWord(), smoke) << life;
    }
}

TEST_F(RukProcess, RipplesGrowFadeInToFourUnitsFadeOutToFifteenAndThenStop)
{
    // Width after the frame's growth of 4 x step: its transparency out of 255.
    const std::pair<float, MtLong> cases[] = {{3.0f, 48}, {4.0f, 96}, {15.0f, 0}, {9.5f, 48}};
    // Growth is 4 x 0.25 = 1.0. The expected values fit two straight lines: up 48 for each unit
    // from width 2 to 96 at width 4, then down to 0 at 15. Width 9.5 is halfway down, hence 48
    // again.
    const double step = 0.25; // one unit of growth
    for (const auto& [width, transparency] : cases) {
        // Set one unit short, as the pass grows the ripple first and takes the transparency from
        // the new width.
        Ripple(3)->SetDimensions(width - 1.0f, width - 1.0f);
        mHero->Process(0.0, step);
        EXPECT_FLOAT_EQ(Ripple(3)->GetWidth(), width);
        EXPECT_FLOAT_EQ(Ripple(3)->mTransparentValue, float(transparency) / 255.0f) << width;
    }
    Ripple(3)->SetDimensions(15.5f, 15.5f);
    mHero->Process(0.0, step);
    EXPECT_EQ(Ripple(3)->GetWidth(), 15.5f) << "wider than 15: left alone";
}

TEST_F(RukProcess, ARippleStartsInTheNextSlotAtItsOwnHeightAtMostEachHalfSecond)
{
    // The time of the last start is static and outlives the hero, so the test puts the old value
    // back at the end.
    const double before = GcRuk::sLastRippleTime;
    GcRuk::sLastRippleTime = 0.0;
    const auto shown = [](MtULong slot) { return Shown(Slot(kRipple, slot)); };
    // A time, the slot that is next in turn, and whether a ripple may start then.
    struct Case {
        double time;
        MtUInt16 slot;
        bool starts;
    };
    // Half a second after the last start is not yet later than it.
    const Case cases[] = {{0.5, 0, false},  {0.75, 0, true}, {1.0, 1, false},
                          {1.25, 1, false}, {1.5, 1, true},  {4.0, 15, true}};
    // The rows build on each other through the last start. From 0.0, a call at 0.5 is refused and
    // 0.75 starts; 1.0 and 1.25 are then 0.25 and 0.5 later and refused, and 1.5 starts. These
    // times are exact in binary, so the half-second edge is a true equality.
    for (const Case& c : cases) {
        mHero->rippleIndex = c.slot;
        // Unequal sides, neither of them 2, so a sprite that was reset to 2 x 2 cannot be mistaken
        // for one left alone.
        Ripple(c.slot)->SetDimensions(9.0f, 7.0f);
        Ripple(c.slot)->SetTransparency(40);
        // The sprite's place comes from the first point; the (5, 5, 5) at the end must not show up
        // in it.
        mHero->AddRipple({1.0f, 2.0f, 3.0f}, c.time, {5.0f, 5.0f, 5.0f});
        SCOPED_TRACE(c.time);
        // The index moves on only with a start, and wraps: after slot 15 comes slot 0.
        EXPECT_EQ(mHero->rippleIndex, c.starts ? (c.slot + 1) % 16 : c.slot);
        EXPECT_EQ(shown(c.slot), c.starts);
        EXPECT_EQ(Ripple(c.slot)->GetWidth(), c.starts ? 2.0f : 9.0f);
        EXPECT_EQ(Ripple(c.slot)->GetHeight(), c.starts ? 2.0f : 7.0f);
        EXPECT_FLOAT_EQ(Ripple(c.slot)->mTransparentValue, 40.0f / 255.0f) << "the scene pass sets it";
        if (c.starts) {
            EXPECT_EQ(Ripple(c.slot)->mX, 1.0f);
            // Each slot lies slightly higher than the one before, so overlapping ripples do not
            // share a plane. For slot 15 the height is 2 + 0.01 + 0.046875 = 2.056875.
            EXPECT_FLOAT_EQ(Ripple(c.slot)->mY, 2.0f + 0.01f + 0.05f * float(c.slot) / 16.0f);
            EXPECT_EQ(Ripple(c.slot)->mZ, 3.0f);
            // Only a start moves the time on; if refused calls did too, frequent calls could hold
            // ripples back for good.
            EXPECT_EQ(GcRuk::sLastRippleTime, c.time);
        }
    }
    GcRuk::sLastRippleTime = before;
}

TEST_F(RukProcess, FootprintsTakeTheRingInTurnBelowTheFootAndFadeByAgeButNotInWater)
{
    // The sample hero's right forearm stands in for a foot: its matrix is the second.
    const McIdentifier bone(MrHashString(_McBaseString("Bip01_R_Forearm")));
    // Two lookups lead to a bone's matrix: the name's hash gives a slot in the map table, and the
    // entry there gives the index in the matrix list.
    const MtULong slot = mHero->GetPreReorderBoneIndex(bone);
    ASSERT_NE(slot, GcCharacter::kNoBone);
    mHero->mMatrixMapTable[slot] = 1;
    // Two matrices, so that entry 1 is valid; the first stays at the origin and would show a wrong
    // index.
    mHero->mMatrixList.assign(2, McFastMatrix::Identity());
    // The fourth row is the translation, which makes the foot's place (4, 2, -3).
    mHero->mMatrixList[1]._41 = 4.0f;
    mHero->mMatrixList[1]._42 = 2.0f;
    mHero->mMatrixList[1]._43 = -3.0f;
    // The hero's heading, expected again in the rotation of the print.
    mHero->mMoveInterpreter->mEulerAngles.mY = 0.5f;
    mHero->footprintIndex = 0;
    // The sprite exists since construction but is not drawn until a step uses it.
    EXPECT_FALSE(Shown(Slot(kFoot, 1)));

    // One step more than the ring holds: the first 16 fill it, the seventeenth takes slot 0 again
    // and leaves the index at 1.
    for (int step = 0; step < 17; ++step)
        mHero->AddFootprint(bone);
    EXPECT_EQ(mHero->footprintIndex, 1);
    for (MtULong slot = 0; slot < 16; ++slot)
        EXPECT_TRUE(Shown(Slot(kFoot, slot))) << slot;
    const GcSprite& newest = *SlotSprite(kFoot, 0);
    EXPECT_EQ(newest.mX, 4.0f);
    // 0.4 below the bone and 0.01 above that, 1.61 in all; slot 0 adds no height of its own.
    EXPECT_FLOAT_EQ(newest.mY, 2.0f - 0.4f + 0.01f);
    EXPECT_EQ(newest.mZ, -3.0f);
    EXPECT_EQ(newest.GetWidth(), 1.5f);
    EXPECT_EQ(newest.GetHeight(), 1.5f);
    McMatrix flat;
    // The comparison below is byte for byte, so every element needs a defined value and the angles
    // must be exactly those the hero uses: a quarter turn to lay the sprite flat, then his
    // heading.
    flat.MakeIdentity();
    flat.MakeRotation(McPoint3d(1.5707964f, 0.5f, 0.0f));
    EXPECT_EQ(std::memcmp(&newest.myRotations, &flat, sizeof flat), 0)
        << "flat, pointing where the hero faces";
    // Oldest first from the next slot: 0, 15, 31, ... 239.
    for (MtULong age = 0; age < 16; ++age)
        EXPECT_FLOAT_EQ(SlotSprite(kFoot, (1 + age) % 16)->mTransparentValue, float(age * 255 / 16) / 255.0f)
            << age;
    // Slot 15 has the largest offset: 1.61 + 0.046875 = 1.656875.
    EXPECT_FLOAT_EQ(SlotSprite(kFoot, 15)->mY, 2.0f - 0.4f + 0.01f + 0.05f * 15.0f / 16.0f);

    ASSERT_TRUE(mHero->mMotionSystem);
    mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kFeetUnderWater;
    mHero->AddFootprint(bone);
    // The index is the sign of a new print here, because all 16 sprites are already shown.
    EXPECT_EQ(mHero->footprintIndex, 1) << "a wading step leaves no print";
    mHero->mMotionSystem->mMS2_Flags &= ~GcMotionSystem::kFeetUnderWater;
}

TEST_F(RukProcess, DustStartsAnEmitterBelowTheFootButNotInWaterNorWithoutTheBoneAndSplashesStartAnywhere)
{
    const McIdentifier bone(MrHashString(_McBaseString("Bip01_R_Forearm")));
    mHero->mMatrixMapTable[mHero->GetPreReorderBoneIndex(bone)] = 1;
    mHero->mMatrixList.assign(2, McFastMatrix::Identity());
    mHero->mMatrixList[1]._41 = 4.0f;
    mHero->mMatrixList[1]._42 = 2.0f;
    mHero->mMatrixList[1]._43 = -3.0f;
    ASSERT_TRUE(mHero->mMotionSystem);
    // New emitters are attached to this group, so its size tells whether a call started one. The
    // local reference keeps the group alive while the static points to it.
    const McAutoRefPtr<McRenderNodeGroup> emitters = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier);
    GcGame::sMainEmitterNode = emitters;

    // One row for each condition: both met, then water alone, then the missing bone alone, so each
    // is seen to stop the dust by itself.
    const struct {
        const char* name;
        MtULong water;
        const char* bone;
        bool dust;
    } cases[] = {{"a dry step", 0, "Bip01_R_Forearm", true},
                 {"a wading step", GcMotionSystem::kFeetUnderWater, "Bip01_R_Forearm", false},
                 {"a bone the hero has not", 0, "Bip01_Tail", false}};
    for (const auto& c : cases) {
        const std::size_t before = emitters->size();
        // Replaces the whole flag word, so nothing of the previous row stays set.
        mHero->mMotionSystem->mMS2_Flags = c.water;
        mHero->AddDust(McIdentifier(MrHashString(_McBaseString(c.bone))));
        // Fatal on a mismatch, because the last element is read next and must be the emitter that
        // this row added.
        ASSERT_EQ(emitters->size(), before + (c.dust ? 1u : 0u)) << c.name;
        if (!c.dust)
            continue;
        const auto* dust =
            dynamic_cast<GcEmitter*>(static_cast<McRenderObject*>(emitters->back()->mRenderObject));
        ASSERT_NE(dust, nullptr);
        EXPECT_EQ(dust->mID, 10u);
        EXPECT_TRUE(dust->mFlags & GcEmitter::kEmitterRunning) << "started at once";
        const McPoint3d at = dust->GetPosition();
        EXPECT_EQ(at.mX, 4.0f);
        // Lowered by 0.4 like a footprint, but without its extra 0.01: 1.6.
        EXPECT_FLOAT_EQ(at.mY, 2.0f - 0.4f);
        EXPECT_EQ(at.mZ, -3.0f);
    }
    // Water stops dust, so it is set here to show that it does not stop a splash.
    mHero->mMotionSystem->mMS2_Flags = GcMotionSystem::kFeetUnderWater;
    mHero->AddSplash(McPoint3d(1.0f, 2.0f, 3.0f));
    const auto* splash =
        dynamic_cast<GcEmitter*>(static_cast<McRenderObject*>(emitters->back()->mRenderObject));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->mID, 11u);
    EXPECT_TRUE(splash->mFlags & GcEmitter::kEmitterRunning);
    // The given point is used as it is, without the 0.4 that dust is lowered by.
    EXPECT_EQ(splash->GetPosition().mY, 2.0f);
    mHero->mMotionSystem->mMS2_Flags = 0;
    // Out of the scene first: the fixture's clean-up then clears the emitters without it.
    GcGame::sMainEmitterNode = nullptr;
}

TEST_F(RukProcess, TheLiftCarriesOnUntilItsMoveIsDoneThenTellsTheScriptOnce)
{
    GcCharacterMoveInterpreter& mover = *mHero->mMoveInterpreter;
    // Remembers the animation now playing. Entry 33 is set to it later, which makes the hero count
    // as playing his lift without a real lift animation.
    const McIdentifier lift = mover.mCurrentEntry.AnimID();
    // Entry 33 of the forceable moves is the one that lifting uses.
    mover.mForceableAnims[33] = McIdentifier(MrFourCC("lift"));
    const McIdentifier crate{MrFourCC("crat")};
    mHero->LiftObject(crate);
    // Creatures are held still from the start of the lift until its event has been sent.
    EXPECT_TRUE(McProcessManager::sCreaturePause);
    EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(MrFourCC("lift")));

    // Not yet playing the lift: forced again, nothing told.
    MoveScriptLog::Events().clear();
    // Takes the forced move away again, so that its return must be the work of the pass.
    mover.mSplitAnimationID = kNoIdentifier;
    mHero->Process(0.0, kStep);
    EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(MrFourCC("lift")));
    EXPECT_TRUE(MoveScriptLog::Events().empty());

    // Playing it to its end: event 39 with the object, once.
    mover.mForceableAnims[33] = lift;
    ASSERT_TRUE(mover.mZirivuv);
    mover.mZirivuv->mDone = false;
    mHero->Process(0.0, kStep);
    EXPECT_TRUE(MoveScriptLog::Events().empty()) << "carrying";
    // Two passes after the end, but one event: the first clears the lifted object's ID, and
    // without an object the second has nothing to tell.
    mover.mZirivuv->mDone = true;
    mHero->Process(0.0, kStep);
    mHero->Process(0.0, kStep);
    EXPECT_EQ(MoveScriptLog::Events(),
              (std::vector<std::pair<MtLong, MtLong>>{{39, MtLong(crate.mIdentifier)}}));
    EXPECT_EQ(mHero->mLiftObjID, kNoIdentifier);
    EXPECT_FALSE(McProcessManager::sCreaturePause);
}

TEST_F(RukProcess, TheDecoyFadesPerCallAndIsDroppedAtNothing)
{
    // A bare model is enough for the fade, so this decoy has no animation player and no bone
    // lists.
    mHero->mIllusionModel = new McDrawableModel;
    mHero->mIllusionModel->SetTransparency(0.1f);
    mHero->mTrans = 0.5f;
    mHero->DeactivateIllusion();
    mHero->Process(0.0, kStep);
    // One call takes 0.05 from the decoy and gives the hero 0.025. At that rate a full fade takes
    // 20 calls and brings the hero from 0.5 to just 1.0.
    EXPECT_FLOAT_EQ(mHero->mIllusionModel->GetTransparency(), 0.05f);
    EXPECT_FLOAT_EQ(mHero->mTrans, 0.525f);
    // 0.05 less 0.05 reaches zero, so the decoy is dropped in this call and the hero goes straight
    // to 1.0, in his own field and in his model alike.
    mHero->Process(0.0, kStep);
    EXPECT_FALSE(mHero->mIllusionModel) << "0.0 counts as gone";
    EXPECT_FALSE(mHero->mDeactivate);
    EXPECT_EQ(mHero->mTrans, 1.0f);
    EXPECT_EQ(mHero->mpModel->GetTransparency(), 1.0f);
}

TEST_F(RukProcess, TheHerosStepsRunAroundTheCharactersPassInOrder)
{
    // The scene pass compares stamps with this manager's frame, so the global must be set before
    // the node is stamped and the hero is processed.
    McProcessManager manager;
    gProcessManager = &manager;
    McAutoRefPtr<Recorder> recorder = new Recorder(*mHero);
    McRenderNode* node = new McRenderNode(recorder);
    node->mStateStamp = recorder->mStateStamp = MeStateStamp(manager.mFrameStamp); // due in this frame
    GrAttachNode(*mHero, node);
    mHero->mLife = 10;
    Ripple(1)->SetDimensions(2.0f, 2.0f);
    // After these three calls the shield is up but has no emitter yet, which the recorder's
    // "shield emitter 0" depends on.
    mHero->mShield->ActivateShield(mHero->mMoveInterpreter->mPosition, true);
    mHero->mShield->DeActivateShield();
    mHero->mShield->ActivateShield(mHero->mMoveInterpreter->mPosition, false);
    mHero->mShield->mUseParticles = true; // its effects are missing, so the pass makes them

    // Life 10 gives smoke 16, already there when the recorder runs. The ripple grows by 4 x 0.25
    // from 2 to 3, but the recorder still sees 2.
    mHero->Process(0.0, 0.25);
    // Before the character's pass: the smoke; after it: the shield's effects and the ripples.
    EXPECT_EQ(recorder->mNotes, (std::vector<std::string>{"smoke 16", "ripple 2", "shield emitter 0"}));
    EXPECT_NE(mHero->mShield->Emitter1(), 0u);
    EXPECT_EQ(Ripple(1)->GetWidth(), 3.0f);
    // The manager is a local, so the global must not point to it after the test.
    gProcessManager = nullptr;
}

TEST_F(RukProcess, BothPassesRunTheHerosStepsAndPowersInOrderOnTheGroupsClock)
{
    McProcessManager manager;
    gProcessManager = &manager;
    CallLog log;
    GcRuk& hero = *mHero;
    GcCharacterMoveInterpreter& mover = *hero.mMoveInterpreter;
    // The hero's own powers are replaced by logging ones. Telekinesis has to be active, since the
    // pre-process skips it otherwise.
    hero.mTelekinesis = new Logged<GcTelekineticPower>("telekinesis", hero, log);
    hero.mTelekinesis->mActive = true;
    hero.mElemental = new Logged<GcElementalPower>("elemental", hero, log);
    hero.mDragger = new Logged<GcDragItem>("dragger", hero, log);
    hero.ActivateIllusion();
    ASSERT_TRUE(hero.mIllusionZirivuv);
    // A finished player is what makes the pre-process restart it, so "restarted" in the log shows
    // that this step came first.
    hero.mIllusionZirivuv->mDone = true;
    // An earthquake's frame only keeps its time.
    hero.mGlyph3->mType = GcGlyph::kG3_EarthQuake;
    hero.mGlyph3->mActive = true;
    // Far longer than the half unit of this frame, so the glyph cannot run out during the test.
    hero.mGlyph3->mDuration = 100.0f;
    mover.mForceableAnims[33] = McIdentifier(MrFourCC("lift"));
    hero.LiftObject(McIdentifier(MrFourCC("crat")));
    // LiftObject has forced the move already; clearing it lets the log show when the pass forces
    // it again.
    mover.mSplitAnimationID = kNoIdentifier;
    // A quarter turn gives a forward vector whose x is 1 in size. With the vector at zero
    // beforehand, 0 in the log means that the character's own step has not run yet.
    mover.mEulerAngles = McPoint3d(0.0f, 1.5707964f, 0.0f);
    mover.mForwardVector = McVector();
    Ripple(1)->SetDimensions(2.0f, 2.0f);
    hero.mLife = 30;
    McAutoRefPtr<CharacterPass> pass = new CharacterPass(hero, log);
    McRenderNode* node = new McRenderNode(pass);
    node->mStateStamp = pass->mStateStamp = MeStateStamp(manager.mFrameStamp); // due in this frame
    GrAttachNode(hero, node);
    // The object group's real clock stands in for the frame's.
    hero.mNewCurrent = 7.0;
    // From these two values comes the "7/50" in the log; the 1.0 and 0.01 handed to both passes
    // must not appear.
    hero.mNewDelta = 0.5;

    hero.PreProcess(1.0, 0.01);
    EXPECT_EQ(log, (CallLog{"telekinesis 7/50 decoy restarted forward 0 glyph 0 lift waits ripple 2",
                            "elemental 7/50 decoy restarted forward 0 glyph 0 lift waits ripple 2"}))
        << "the decoy restarts before the powers, which run before the character's own step";
    // Turned by now, though both powers still saw 0: the character's own step came after them.
    EXPECT_EQ(std::lround(std::fabs(mover.mForwardVector.mX)), 1);

    log.clear();
    // Switched off to show in the second pre-process that it is passed over.
    hero.mTelekinesis->mActive = false;
    // Cleared once more, so that a forced lift after this point comes from Process.
    mover.mSplitAnimationID = kNoIdentifier;
    hero.mShield->mUseParticles = true;
    hero.Process(1.0, 0.01);
    EXPECT_EQ(log, (CallLog{"character 7/50 decoy restarted forward 1 glyph 0 lift waits ripple 2 reticle "
                            "hidden smoke 8",
                            "dragger 7/50 decoy restarted forward 1 glyph 0 lift waits ripple 2"}))
        << "the reticle is hidden (no camera) and the smoke set before the character's pass; the "
           "drag tool runs after it, then the lift, the glyph and the ripples";
    EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(MrFourCC("lift")));
    EXPECT_EQ(hero.mGlyph3->mTimer, 0.5);
    // Grown by 4 x 0.5 from 2 to 4, after both log entries, which still show 2.
    EXPECT_EQ(Ripple(1)->GetWidth(), 4.0f);
    EXPECT_EQ(hero.mShield->Emitter1(), 0u) << "a shield that is down is left alone";
    EXPECT_EQ(hero.mIllusionModel->GetTransparency(), 1.0f) << "a standing decoy does not fade";
    EXPECT_EQ(hero.mTrans, 0.5f);

    log.clear();
    hero.PreProcess(1.0, 0.01);
    // The one entry left is the elemental power's; the drag tool is stepped in Process and not
    // here.
    EXPECT_EQ(log.size(), 1u) << "an inactive telekinesis is not stepped: " << log.front();
    hero.mGlyph3->mActive = false;
    hero.mDragger = nullptr;
    // The lift never came to its end in this test, so the static pause is still on and has to be
    // lifted by hand.
    McProcessManager::sCreaturePause = false;
    gProcessManager = nullptr;
}

TEST_F(RukProcess, TheReticleShowsOnlyBehindTheFollowingCameraAndNeverOverAHangingHero)
{
    // Held by the test; the static pointer to it is set for each row and cleared at the end,
    // before this reference goes.
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f);
    // The reticle needs three things at once: a camera, follow mode, and a hero who is not
    // hanging. Each later row breaks one of them.
    const struct {
        const char* name;
        bool camera;
        GcZorvCamera::CameraAIModes mode;
        bool hanging, shown;
    } cases[] = {
        {"following", true, GcZorvCamera::kFollowMode, false, true},
        {"following a hanging hero", true, GcZorvCamera::kFollowMode, true, false},
        {"watching", true, GcZorvCamera::kWatchMode, false, false},
        {"in a conversation", true, GcZorvCamera::kConversationMode, false, false},
        {"no camera", false, GcZorvCamera::kFollowMode, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetCameraAIMode(c.mode);
        // The conversion is spelled out so that both branches of the conditional are plain
        // pointers.
        GcGame::sCamera = c.camera ? camera.operator GcZorvCamera*() : nullptr;
        // A reference, so that just the hanging bit changes and the other motion flags keep their
        // values.
        MtULong& flags = mHero->mMotionSystem->mMS_Flags;
        flags =
            c.hanging ? flags | GcMotionSystem::kHangingAtCliff : flags & ~GcMotionSystem::kHangingAtCliff;
        // From the other state, every pass.
        c.shown ? mHero->mReticle->Hide() : mHero->mReticle->Show();
        mHero->Process(0.0, kStep);
        EXPECT_EQ(mHero->mReticle->mIsShown, c.shown);
    }
    mHero->mMotionSystem->mMS_Flags &= ~GcMotionSystem::kHangingAtCliff;
    GcGame::sCamera = nullptr;
}

TEST_F(RukProcess, TheDecoysFinishedIdleStartsAgainFromItsStartAndRunsOnOnlyIfItWasPlaying)
{
    GcCharacterMoveInterpreter& mover = *mHero->mMoveInterpreter;
    mHero->ActivateIllusion();
    ASSERT_TRUE(mHero->mIllusionZirivuv);
    GcZorvZirivuv& decoy = *mHero->mIllusionZirivuv;
    // Only the first forceable move is the decoy's own.
    mover.mForceableAnims[1] = McIdentifier(MrFourCC("nope"));
    // What the player was doing, then what is left after one pre-process. A finished player goes
    // back to time 0 in either case, but its done mark is cleared only if it was playing; a
    // stopped one stays stopped and done.
    const struct {
        const char* name;
        bool playing, done;
        float timeAfter;
        bool playingAfter, doneAfter;
    } cases[] = {
        {"played to its end", true, true, 0.0f, true, false},
        {"stopped at its end", false, true, 0.0f, false, true},
        {"still running", true, false, 1000.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        decoy.mPlaying = c.playing;
        decoy.mDone = c.done;
        // A marker far from 0, so a rewind is easy to see and a player still running must keep it.
        decoy.mCurrentAnimTime = 1000.0f;
        // A step of zero adds no time of its own, so a change in the player's time can only be the
        // restart.
        mHero->PreProcess(0.0, 0.0);
        EXPECT_EQ(decoy.GetTime(), c.timeAfter);
        EXPECT_EQ(decoy.IsPlaying(), c.playingAfter);
        EXPECT_EQ(decoy.mDone, c.doneAfter);
    }
}

} // namespace
