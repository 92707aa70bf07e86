// The sample hero's construction and its scene pass: what construction registers and
// destruction takes back, the smoke word by life, the ripples' growth and fade, the lift and its
// event, the decoy's fade, and the order of the pass's steps around the character's own.
#include "Area/GfGame.h"
#include "Character/Looks/GfMask.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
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
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr McIdentifier kFoot{MrFourCC("foot")}, kRipple{MrFourCC("ripl")};
constexpr double kStep = 1.0 / 150.0;

McIdentifier Slot(McIdentifier first, MtULong slot)
{
    return McIdentifier(first.mIdentifier + slot);
}

GcSprite* Ripple(MtULong slot)
{
    McRenderNode* node = GcNoLightDirector::Get(Slot(kRipple, slot), kNoIdentifier);
    return node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

// A child of the hero that notes, when the character's scene pass reaches it, what the hero's
// own steps have done so far.
class Recorder : public McRenderObject {
public:
    explicit Recorder(GcRuk& hero) : mHero(hero) {}
    bool Process(double, double, McRenderNode*) override
    {
        mNotes.push_back("smoke " + std::to_string(GcRuk::EmitterOf(mHero.mpSmokeEmitter)->Data()[25]));
        mNotes.push_back("ripple " + std::to_string(int(Ripple(1)->GetWidth())));
        mNotes.push_back("shield emitter " + std::to_string(mHero.mShield->Emitter1() != 0));
        return true;
    }
    GcRuk& mHero;
    std::vector<std::string> mNotes;
};

class RukProcess : public RukFixture {};

TEST_F(RukProcess, ConstructionRegistersTheHerosSpritesLightAndEffectsAndDestructionTakesThemBack)
{
    EXPECT_EQ(MoveScriptLog::Events().front(), (std::pair<MtLong, MtLong>{50, 250}))
        << "the script hears the ammunition first";
    for (MtULong i = 0; i < 16; ++i) {
        EXPECT_NE(GcNoLightDirector::Get(Slot(kFoot, i), kNoIdentifier), nullptr) << i;
        ASSERT_NE(Ripple(i), nullptr) << i;
    }
    EXPECT_EQ(GcNoLightDirector::Get(Slot(kFoot, 16), kNoIdentifier), nullptr);
    EXPECT_NE(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_EQ(GcLightDirector::GetLight(McIdentifier(MrFourCC("swrd"))), nullptr) << "Vask's alone";
    GcEmitter* smoke = GcRuk::EmitterOf(mHero->mpSmokeEmitter);
    ASSERT_NE(smoke, nullptr);
    EXPECT_NE(GcRuk::EmitterOf(mHero->mpBubblesEmitter), nullptr);
    EXPECT_EQ(mHero->mpSurfEmitter1, 0u) << "Fenu does not surf";
    EXPECT_EQ(mHero->mpWeaponEmitters[0], 0u) << "Vask's alone";
    EXPECT_EQ(mHero->mLife, 0u);
    EXPECT_EQ(mHero->mLiftObjID, kNoIdentifier);

    mHero = nullptr;
    GcModelDirector::Remove(kCont1);
    EXPECT_EQ(GcGame::sRuk, nullptr);
    EXPECT_EQ(GcNoLightDirector::Get(Slot(kFoot, 0), kNoIdentifier), nullptr);
    EXPECT_EQ(GcNoLightDirector::Get(Slot(kRipple, 15), kNoIdentifier), nullptr);
    EXPECT_EQ(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_TRUE(smoke->IsInPool());
}

TEST_F(RukProcess, VaskAlsoHasHisSwordLightSurfMaskAndWeaponAndSurfEffects)
{
    mHero = nullptr;
    GcModelDirector::Remove(kCont1);
    const McIdentifier sword{MrFourCC("swrd")};
    McAutoRefPtr<GcRuk> vask = new GcRuk("vask", McIdentifier(MrFourCC("vask")), nullptr);
    EXPECT_NE(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_NE(GcLightDirector::GetLight(sword), nullptr);
    ASSERT_EQ(vask->mMasks.size(), 1u);
    EXPECT_EQ(vask->mMasks[0]->name, McIdentifier(MrFourCC("surf")));
    for (MtULong n = 0; n < 8; ++n)
        EXPECT_EQ(vask->mpWeaponEmitters[n] != 0, n < 6) << n;
    GcEmitter* surf = GcRuk::EmitterOf(vask->mpSurfEmitter2);
    ASSERT_NE(surf, nullptr);
    EXPECT_EQ(surf->Data()[25], kCont1.mIdentifier);
    EXPECT_EQ(surf->Data()[26], MrHashString(McFixedStringTemplate<31>("Bip01_R_Foot")));

    // The scripted effects show and hide the weapon effects.
    vask->EmitterEnd(3, 0);
    EXPECT_FALSE(GcRuk::EmitterOf(vask->mpWeaponEmitters[0])->mFlags & GcEmitter::kEmitterVisible);
    vask->EmitterBegin(30, 0);
    EXPECT_TRUE(GcRuk::EmitterOf(vask->mpWeaponEmitters[5])->mFlags & GcEmitter::kEmitterVisible);

    vask = nullptr;
    EXPECT_EQ(GcLightDirector::GetLight(GcRuk::sProjLightID), nullptr);
    EXPECT_EQ(GcLightDirector::GetLight(sword), nullptr);
}

TEST_F(RukProcess, TheSmokeFollowsTheLifeTheScriptReports)
{
    const std::pair<MtULong, MtULong> cases[] = {{0, 0}, {1, 16}, {20, 16}, {21, 8}, {40, 8}, {41, 0}};
    for (const auto& [life, smoke] : cases) {
        mHero->mLife = life;
        mHero->Process(0.0, kStep);
        EXPECT_EQ(SmokeWord(), smoke) << life;
    }
}

TEST_F(RukProcess, RipplesGrowFadeInToFourUnitsFadeOutToFifteenAndThenStop)
{
    // Width after the frame's growth of 4 x step: its transparency out of 255.
    const std::pair<float, MtLong> cases[] = {{3.0f, 48}, {4.0f, 96}, {15.0f, 0}, {9.5f, 48}};
    const double step = 0.25; // one unit of growth
    for (const auto& [width, transparency] : cases) {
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
    const double before = GcRuk::sLastRippleTime;
    GcRuk::sLastRippleTime = 0.0;
    const auto shown = [](MtULong slot) {
        const McRenderNode* node = GcNoLightDirector::Get(Slot(kRipple, slot), kNoIdentifier);
        return std::find(GcNoLightDirector::sNoLightNode->begin(), GcNoLightDirector::sNoLightNode->end(),
                         node) != GcNoLightDirector::sNoLightNode->end();
    };
    struct Case {
        double time;
        MtUInt16 slot;
        bool starts;
    };
    // Half a second after the last start is not yet later than it.
    const Case cases[] = {{0.5, 0, false},  {0.75, 0, true}, {1.0, 1, false},
                          {1.25, 1, false}, {1.5, 1, true},  {4.0, 15, true}};
    for (const Case& c : cases) {
        mHero->rippleIndex = c.slot;
        Ripple(c.slot)->SetDimensions(9.0f, 7.0f);
        Ripple(c.slot)->SetTransparency(40);
        mHero->AddRipple({1.0f, 2.0f, 3.0f}, c.time, {5.0f, 5.0f, 5.0f});
        SCOPED_TRACE(c.time);
        EXPECT_EQ(mHero->rippleIndex, c.starts ? (c.slot + 1) % 16 : c.slot);
        EXPECT_EQ(shown(c.slot), c.starts);
        EXPECT_EQ(Ripple(c.slot)->GetWidth(), c.starts ? 2.0f : 9.0f);
        EXPECT_EQ(Ripple(c.slot)->GetHeight(), c.starts ? 2.0f : 7.0f);
        EXPECT_FLOAT_EQ(Ripple(c.slot)->mTransparentValue, 40.0f / 255.0f) << "the scene pass sets it";
        if (c.starts) {
            EXPECT_EQ(Ripple(c.slot)->mX, 1.0f);
            EXPECT_FLOAT_EQ(Ripple(c.slot)->mY, 2.0f + 0.01f + 0.05f * float(c.slot) / 16.0f);
            EXPECT_EQ(Ripple(c.slot)->mZ, 3.0f);
            EXPECT_EQ(GcRuk::sLastRippleTime, c.time);
        }
    }
    GcRuk::sLastRippleTime = before;
}

TEST_F(RukProcess, TheLiftCarriesOnUntilItsMoveIsDoneThenTellsTheScriptOnce)
{
    GcCharacterMoveInterpreter& mover = *mHero->mMoveInterpreter;
    const McIdentifier lift = mover.mCurrentEntry.AnimID();
    mover.mForceableAnims[33] = McIdentifier(MrFourCC("lift"));
    const McIdentifier crate{MrFourCC("crat")};
    mHero->LiftObject(crate);
    EXPECT_TRUE(McProcessManager::sCreaturePause);
    EXPECT_EQ(mover.mSplitAnimationID, McIdentifier(MrFourCC("lift")));

    // Not yet playing the lift: forced again, nothing told.
    MoveScriptLog::Events().clear();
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
    mHero->mIllusionModel = new McDrawableModel;
    mHero->mIllusionModel->SetTransparency(0.1f);
    mHero->mTrans = 0.5f;
    mHero->DeactivateIllusion();
    mHero->Process(0.0, kStep);
    EXPECT_FLOAT_EQ(mHero->mIllusionModel->GetTransparency(), 0.05f);
    EXPECT_FLOAT_EQ(mHero->mTrans, 0.525f);
    mHero->Process(0.0, kStep);
    EXPECT_FALSE(mHero->mIllusionModel) << "0.0 counts as gone";
    EXPECT_FALSE(mHero->mDeactivate);
    EXPECT_EQ(mHero->mTrans, 1.0f);
    EXPECT_EQ(mHero->mpModel->GetTransparency(), 1.0f);
}

TEST_F(RukProcess, TheHerosStepsRunAroundTheCharactersPassInOrder)
{
    McProcessManager manager;
    gProcessManager = &manager;
    McAutoRefPtr<Recorder> recorder = new Recorder(*mHero);
    McRenderNode* node = new McRenderNode(recorder);
    node->mStateStamp = recorder->mStateStamp = MeStateStamp(manager.mFrameStamp); // due in this frame
    MrAttachNode(*mHero, node);
    mHero->mLife = 10;
    Ripple(1)->SetDimensions(2.0f, 2.0f);
    mHero->mShield->ActivateShield(mHero->mMoveInterpreter->mPosition, true);
    mHero->mShield->DeActivateShield();
    mHero->mShield->ActivateShield(mHero->mMoveInterpreter->mPosition, false);
    mHero->mShield->mUseParticles = true; // its effects are missing, so the pass makes them

    mHero->Process(0.0, 0.25);
    // Before the character's pass: the smoke; after it: the shield's effects and the ripples.
    EXPECT_EQ(recorder->mNotes, (std::vector<std::string>{"smoke 16", "ripple 2", "shield emitter 0"}));
    EXPECT_NE(mHero->mShield->Emitter1(), 0u);
    EXPECT_EQ(Ripple(1)->GetWidth(), 3.0f);
    gProcessManager = nullptr;
}

} // namespace
