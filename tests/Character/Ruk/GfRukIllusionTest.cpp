// The sample hero's decoy and concealment: the decoy stands where the hero stood and draws the
// creatures' aim until it has faded, is revived while fading, and maps the model's bones by
// slot; concealment makes the plain creatures ignore the hero (one on its way to attack or
// attacking goes idle, a boss goes on), and the last transparency wins.
#include "Area/GfGame.h"
#include "Character/AI/GfAIInfoSLK.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfCharacterTablesWriter.h"

#include <gtest/gtest.h>

namespace {

// The character ID that both creatures of the concealment tests share; each is registered under a
// controller ID of its own.
constexpr McIdentifier kGrub{MrFourCC("grub")};
constexpr McIdentifier kCreature{MrFourCC("gr01")};

// Each test gets a newly added hero, and TearDown takes him out again, because the directors, the
// context providers and the model caches are static and would otherwise carry over into the next
// test.
class RukIllusion : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // The link lies inside the fixture's own root, so the hero's sample data can be read there
        // while the tests write their small tables beside it.
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        ASSERT_TRUE(mHero && mHero->mMoveInterpreter && mHero->mpModel);
        // Non-zero values, so that a decoy that really took over the hero's place (z 2) and
        // heading (y 0.5) differs from one left at zero.
        mHero->mMoveInterpreter->mPosition = McPoint3d(1, 0, 2);
        mHero->mMoveInterpreter->mEulerAngles = McPoint3d(0, 0.5f, 0);
    }
    void TearDown() override
    {
        // Runs for the tests that never insert a creature as well, so these three calls must
        // accept an ID that is not registered.
        GcModelDirector::UnTrackUniqueBySlkType(kCreature, kGrub);
        GcModelDirector::Remove(kCreature);
        McContextManager::RemoveContextProvider(kCreature);
        // The pointer is a plain one and does not keep the hero alive, so it is cleared before the
        // removal that ends him.
        mHero = nullptr;
        GcModelDirector::Remove(kCont1);
        // With no unlit group, the hero's removal leaves its sprites registered (as the game does).
        GrInitNoLightDirector(true);
        // The caches go after the hero, who was using their models, and before the base class
        // takes down the root.
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    GcRuk* mHero = nullptr;
};

TEST_F(RukIllusion, TheDecoyStandsWhereTheHeroStoodUntilItHasFaded)
{
    // Compares addresses, not values: without a decoy the getter hands back the mover's own
    // position, so it follows the hero as he moves.
    EXPECT_EQ(&mHero->GetIllusionPosition(), &mHero->mMoveInterpreter->mPosition) << "no decoy: the hero";
    mHero->ActivateIllusion();
    ASSERT_TRUE(mHero->mIllusionModel);
    ASSERT_TRUE(mHero->mIllusionZirivuv);
    EXPECT_NE(mHero->mIllusionModel, mHero->mpModel) << "an instance of its own";
    EXPECT_EQ(mHero->mTrans, 0.5f);
    EXPECT_EQ(mHero->mIllusionOrientation.mY, 0.5f);
    // There may be no target record for the hero; the aim is checked just when there is one.
    if (GcTargetObject* record = GcCandidateTargetsArray::GetRukTarget()) {
        EXPECT_EQ(record->GetTargetCollisionCenter().mZ, 2.0f) << "the creatures aim at the decoy";
    }

    // The decoy keeps its place; a second activation while it stands changes nothing.
    mHero->mMoveInterpreter->mPosition = McPoint3d(5, 0, 5);
    // A value that activation does not write: had the second call done its work again, this would
    // be back at 0.5.
    mHero->mTrans = 0.7f;
    mHero->ActivateIllusion();
    EXPECT_EQ(mHero->GetIllusionPosition().mZ, 2.0f);
    EXPECT_EQ(mHero->mTrans, 0.7f);

    // Fading, it is still where creatures aim; activated again it stands anew where the hero is.
    mHero->DeactivateIllusion();
    // The repeated call must leave the fade on rather than switch it off again.
    mHero->DeactivateIllusion();
    EXPECT_TRUE(mHero->mDeactivate);
    // Partly faded, but above zero, so the decoy still counts as standing: its place (z 2) is
    // reported although the hero is at z 5.
    mHero->mIllusionModel->SetTransparency(0.3f);
    EXPECT_EQ(mHero->GetIllusionPosition().mZ, 2.0f);
    // Kept to tell a revived decoy from a newly made one. Reviving must undo the fade in full:
    // flag off, 0.3 back to 1.0, the place taken from the hero again and the player back at time
    // 0.
    const McDrawableModel* decoy = mHero->mIllusionModel;
    mHero->ActivateIllusion();
    EXPECT_EQ(mHero->mIllusionModel, decoy) << "the same decoy revived";
    EXPECT_FALSE(mHero->mDeactivate);
    EXPECT_EQ(mHero->mIllusionModel->GetTransparency(), 1.0f);
    EXPECT_EQ(mHero->GetIllusionPosition().mZ, 5.0f);
    EXPECT_EQ(mHero->mTrans, 0.5f);
    EXPECT_EQ(mHero->mIllusionZirivuv->GetTime(), 0.0f);

    // Removed: the hero is aimed at again.
    mHero->RealDeactivateIllusion();
    // This call drops the decoy at once, without a fade, and the bone lists go with it, since they
    // describe that model.
    EXPECT_FALSE(mHero->mIllusionModel);
    EXPECT_TRUE(mHero->mIllusionMatrixList.empty());
    EXPECT_TRUE(mHero->mIllusionMatrixMapTable.empty());
    EXPECT_EQ(&mHero->GetIllusionPosition(), &mHero->mMoveInterpreter->mPosition);
    mHero->DeactivateIllusion();
    EXPECT_FALSE(mHero->mDeactivate) << "nothing to fade";
}

TEST_F(RukIllusion, TheDecoysBonesAreMappedBySlotWithinItsModel)
{
    mHero->ActivateIllusion();
    ASSERT_TRUE(mHero->mIllusionModel);
    const McAutoRefPtr<McModelHierarchy> hierarchy = mHero->mIllusionModel->GetModelHierarchy();
    ASSERT_TRUE(hierarchy);
    // Two different sizes: the matrix list has one entry for each bone of the decoy's hierarchy,
    // the map table one for each of the character's fixed bone slots.
    EXPECT_EQ(mHero->mIllusionMatrixList.size(), hierarchy->GetNumBones());
    ASSERT_EQ(mHero->mIllusionMatrixMapTable.size(), GcCharacter::kNumBoneSlots);
    bool anyMapped = false;
    for (const MtLong entry : mHero->mIllusionMatrixMapTable) {
        // An entry is -1 for a slot the model has no bone for, otherwise an index below the number
        // of DX bones.
        EXPECT_GE(entry, -1);
        EXPECT_LT(entry, MtLong(mHero->mIllusionModel->GetNumDXBones()));
        anyMapped = anyMapped || entry >= 0;
    }
    // Guards against a table left all at -1, which would pass the range checks above: a model with
    // DX bones must have at least one slot mapped.
    EXPECT_EQ(anyMapped, mHero->mIllusionModel->GetNumDXBones() > 0);
}

TEST_F(RukIllusion, ConcealmentTurnsThePlainCreaturesAwayAndTheLastTransparencyWins)
{
    // An empty table is enough, as the test needs just the benign flag. It is written before the
    // controller that names its folder is built.
    Write("ai/AIInfo.slb", MrAIInfoImage({}));
    const McAutoRefPtr<GcCharacter> creature = new GcCharacter;
    creature->mControllerID = kCreature;
    creature->mCharacterID = kGrub;
    creature->mMoveInterpreter = new GcCharacterMoveInterpreter(kCreature, 0);
    creature->mAIController = new GcCharacterAIController("Root/ai/", kCreature);
    // Registered by its own ID and then tracked under its character ID; TearDown undoes both for
    // kCreature.
    ASSERT_TRUE(GcModelDirector::Insert(creature, kCreature));
    GcModelDirector::TrackUniqueBySlkType(kCreature, kGrub);

    mHero->ActivateConcealment();
    EXPECT_TRUE(creature->mAIController->mSLKInfo->Benign());
    EXPECT_EQ(mHero->mTrans, 0.6f);
    EXPECT_EQ(mHero->mpModel->GetTransparency(), 0.6f);
    // Hero transparency is a single value that both effects write, not a product of the two: 0.6
    // from concealment is simply replaced by 0.5.
    mHero->ActivateIllusion();
    EXPECT_EQ(mHero->mTrans, 0.5f) << "the decoy's write is the last";

    // Sets the hero to 1.0 although the decoy is still standing, which is the same last-write rule
    // seen from the other side.
    mHero->DeactivateConcealment();
    EXPECT_FALSE(creature->mAIController->mSLKInfo->Benign());
    EXPECT_EQ(mHero->mTrans, 1.0f);
    mHero->DeactivateConcealment();
    EXPECT_FALSE(creature->mAIController->mSLKInfo->Benign()) << "without activation too";
}

// A character of a class of its own, as the bosses are.
class Boss : public GcCharacter {};

TEST_F(RukIllusion, ConcealmentSendsAttackersIdleAndLeavesOtherStatesAndBossesAlone)
{
    // Each with a table of its own, as the benign flag lives in the table.
    Write("ai/AIInfo.slb", MrAIInfoImage({}));
    Write("boss/AIInfo.slb", MrAIInfoImage({}));
    const McIdentifier bossID{MrFourCC("bs01")};
    // Builds and registers one creature. The checks inside are EXPECT, not ASSERT, because a fatal
    // assertion needs a function that returns void and this one returns the character.
    const auto make = [](McAutoRefPtr<GcCharacter> character, McIdentifier id, const char* folder) {
        character->mControllerID = id;
        character->mCharacterID = kGrub;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
        character->mAIController = new GcCharacterAIController(folder, id);
        EXPECT_TRUE(GcModelDirector::Insert(character, id));
        GcModelDirector::TrackUniqueBySlkType(id, kGrub);
        return character;
    };
    const McAutoRefPtr<GcCharacter> creature = make(new GcCharacter, kCreature, "Root/ai/");
    // Shares the creature's character ID and kind of controller, so neither of these can be what
    // spares it; it differs in class, ID and table.
    const McAutoRefPtr<GcCharacter> boss = make(new Boss, bossID, "Root/boss/");
    using State = GcCharacterAIController::GeAIState;
    // The creature's state before and after concealment. Just the two attack states change, both
    // to idle; the boss is expected to keep the first value in each row.
    const std::pair<State, State> cases[] = {
        {GcCharacterAIController::kIdle, GcCharacterAIController::kIdle},
        {GcCharacterAIController::kPatrol, GcCharacterAIController::kPatrol},
        {GcCharacterAIController::kSwitchMoveToAttack, GcCharacterAIController::kIdle},
        {GcCharacterAIController::kAttack, GcCharacterAIController::kIdle},
        {GcCharacterAIController::kReact, GcCharacterAIController::kReact},
        {GcCharacterAIController::kWatch, GcCharacterAIController::kWatch},
    };
    // The same two characters serve all rows, so each round sets both states afresh and ends by
    // lifting the concealment, which clears the benign flag for the next row.
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        creature->mAIController->mState = before;
        boss->mAIController->mState = before;
        mHero->ActivateConcealment();
        EXPECT_EQ(creature->mAIController->mState, after);
        EXPECT_TRUE(creature->mAIController->mSLKInfo->Benign());
        EXPECT_EQ(boss->mAIController->mState, before) << "a boss goes on";
        EXPECT_FALSE(boss->mAIController->mSLKInfo->Benign());
        mHero->DeactivateConcealment();
        EXPECT_FALSE(creature->mAIController->mSLKInfo->Benign());
    }
    // TearDown knows kCreature alone, so the boss's tracking, registration and context provider
    // are taken back here.
    GcModelDirector::UnTrackUniqueBySlkType(bossID, kGrub);
    GcModelDirector::Remove(bossID);
    McContextManager::RemoveContextProvider(bossID);
}

} // namespace
