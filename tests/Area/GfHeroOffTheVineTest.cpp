// The sample hero hanging on the sample vine in are1, put elsewhere each way a script or the
// player puts it: it leaves the vine at once, the next vine pass leaves it where it was put, and
// posed there its hand catches the vine again.
#include "tests/Area/AreaTestSupport.h"

#include "Character/Bosses/GfIceBoss.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfForceableSlots.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfVine.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfSharedConstants.h"
#include "tests/Area/MfScriptCall.h"
#include "tools/formats/MfCinemaTablesWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kStep = 1.0 / 150.0;
const McIdentifier kLeftHand = MrHashString(McFixedStringTemplate<31>("Bip01_L_Hand"));
// The hero's second key in the scene, where the scene's end puts it half a unit higher.
constexpr std::array<float, 3> kSceneEnd = {6.0f, -400.0f, 1790.0f};

McIdentifier Id(const char* text)
{
    return McIdentifier(Code(text));
}

class HeroOffTheVine;

void ExpectStandsAt(const GcRuk& hero, const McPoint3d& point)
{
    const McPoint3d& at = hero.mMoveInterpreter->mPosition;
    EXPECT_EQ(at.mX, point.mX);
    EXPECT_EQ(at.mY, point.mY);
    EXPECT_EQ(at.mZ, point.mZ);
}

struct McPlacement {
    const char* mName;
    // Puts the hanging hero elsewhere; where the hero must then stand.
    McPoint3d (HeroOffTheVine::*mPlace)();
    // Whether the hero is then made to stand idle: not where a scene plays its own animation.
    bool mStandsIdle;
};

class HeroOffTheVine : public McAreaTestBase, public testing::WithParamInterface<McPlacement> {
protected:
    HeroOffTheVine()
    {
        // The sample Data, read through links.
        fs::create_directories(mRoot / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(QUARVINE_SAMPLE_DATA))
            fs::create_symlink(entry.path(), mRoot / "Data" / entry.path().filename());
        GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr);
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        GcAreaDirector::SetCurrentArea(_McBaseString("are1"));
        EXPECT_TRUE(GcModelDirector::AddVine(mVineID, false, false, 1.0f));
        GcModelDirector::Show(mVineID, kNoIdentifier);
    }
    ~HeroOffTheVine() override
    {
        if (mScene)
            mScene->FinishCharacters();
        mScene = nullptr;
        if (mTalk)
            mTalk->Cleanup();
        mTalk = nullptr;
        if (mIceBoss)
            mIceBoss->CleanUp();
        mIceBoss = nullptr;
        GcModelDirector::Remove(GcIceBoss::kElderID);
        GcAreaDirector::RemoveArea(GcAreaDirector::sCurAreaID);
        GcModelDirector::Remove(kCont1);
        GcModelDirector::Remove(mVineID);
    }

    static GcRuk& Hero() { return *GcGame::sRuk; }

    GcVine* Vine() const { return GcModelDirector::GetVine(mVineID); }

    // The vine's foot is put just below the posed hero's left hand, and the hand catches it.
    void Hang()
    {
        GcRuk& hero = Hero();
        hero.Animate(mTime, kStep);
        McPoint3d hand;
        ASSERT_TRUE(hero.GetBonePosition(kLeftHand, &hand)) << "the sample hero has a left hand";
        GcVine* vine = Vine();
        ASSERT_NE(vine, nullptr);
        vine->SetPosition({hand.mX, hand.mY - 1.0f, hand.mZ});
        hero.HandleVine(mTime, kStep);
        mTime += kStep;
        ASSERT_EQ(hero.mVineID, mVineID);
        ASSERT_NE(hero.mVineHolderMatrix, nullptr);
    }

    // The hero's own animation, two keys, the second where the scene's end puts it.
    void SetUpScene()
    {
        const MtULong idle = Hero().mMoveInterpreter->mForceableAnims[kIdleSlot].mIdentifier;
        const std::vector<MtUInt8> table =
            MrCinemaCharacterImage({{kCont1.mIdentifier,
                                     MrFourCC("fenu"),
                                     idle,
                                     0.0f,
                                     0.0f,
                                     {{0.0f, {0, 0, 0}, {0, 0, 0}}, {2.0f, kSceneEnd, {0, 0, 0}}}}});
        std::ofstream(mRoot / "scene_char.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
        {
            // A loose file, where the game reads the level's archive.
            const McCurrentBlockFileScope loose(nullptr);
            mScene = GcCinemaCharacter::GetSLKFile("Root/scene_char.slb");
        }
        ASSERT_NE(Raw(mScene), nullptr);
        mScene->InitCharacters();
    }

    static GcCinemaCharacter* Raw(const McAutoRefPtr<GcCinemaCharacter>& p) { return p; }

public:
    // The ways of putting the hero elsewhere, which the table names.
    McPoint3d AtAStartByTheScript()
    {
        EXPECT_EQ(RunScript("GcCollisionPhysicsGroup", "SetRukPosition",
                            {PushInt(Code("st02")), PushInt(Code("lk02"))})
                      .first.mError,
                  _kNoException);
        return GcCollisionPhysicsGroup::GetStartPosition(Id("st02"));
    }

    McPoint3d AtAStartAsACharacter()
    {
        EXPECT_EQ(RunScript("GcCollisionPhysicsGroup", "SetCharacterPosition",
                            {PushInt(Code("cnt1")), PushInt(Code("st02")), PushInt(Code("lk02"))})
                      .first.mError,
                  _kNoException);
        return GcCollisionPhysicsGroup::GetStartPosition(Id("st02"));
    }

    McPoint3d AtAPointByTheHerosOwnScriptClass()
    {
        const McPoint3d at(5.0f, -400.0f, 1700.0f);
        EXPECT_EQ(RunScriptOn(&Hero(), "GcRuk", "SetPosition",
                              {PushFloat(at.mX), PushFloat(at.mY), PushFloat(at.mZ)})
                      .first.mError,
                  _kNoException);
        return at;
    }

    // A script that fetched the hero as a character.
    McPoint3d AtAPointAsACharacter()
    {
        const McPoint3d at(5.0f, -400.0f, 1700.0f);
        const auto [status, character] =
            RunScript("GcModelDirector", "GetCharacter", {PushInt(Code("cnt1"))});
        EXPECT_EQ(status.mError, _kNoException);
        EXPECT_EQ(character.type, theOSIType<GcCharacter>()) << "the hero is handed out as a character";
        EXPECT_EQ(RunMethod("GcCharacter", "SetPosition", character,
                            {PushFloat(at.mX), PushFloat(at.mY), PushFloat(at.mZ)})
                      .first.mError,
                  _kNoException);
        return at;
    }

    // The ice boss's end puts the hero by the elder, here off the platforms at the origin; are1
    // has no elder, so no talk follows to place the hero again.
    McPoint3d BeforeTheElderAtTheEndOfTheIceBoss()
    {
        mIceBoss = new GcIceBoss;
        mIceBoss->InitConversation();
        return McPoint3d(0.0f, 0.0f, 0.0f);
    }

    // The area is made again; the hero stands at its entry.
    McPoint3d AtTheEntryOfAnAreaSwitchedTo()
    {
        EXPECT_EQ(RunScript("GcAreaDirector", "SwitchAreas",
                            {PushInt(Code("are1")), PushInt(Code("st01")), PushInt(Code("lk01"))})
                      .first.mError,
                  _kNoException);
        // The vine shown again, as the area's own vines are.
        EXPECT_FALSE(GcModelDirector::IsShown(mVineID));
        GcModelDirector::Show(mVineID, kNoIdentifier);
        return GcCollisionPhysicsGroup::GetStartPosition(Id("st01"));
    }

    // The creature's talk puts the hero before it.
    McPoint3d BeforeThePartnerOfATalk()
    {
        mTalk = new GcConversationEngine;
        mTalk->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
        const McIdentifier partner =
            GcModelDirector::sCharacterIDs.empty() ? kNoIdentifier : GcModelDirector::sCharacterIDs[0];
        mTalk->ForceConversation(partner);
        EXPECT_TRUE(mTalk->mInConversation) << "are1's creature talks with the hero";
        return Hero().mMoveInterpreter->mPosition;
    }

    // The scene takes the hero over at the origin.
    McPoint3d AtTheOriginOfACutScene()
    {
        SetUpScene();
        return McPoint3d(0.0f, 0.0f, 0.0f);
    }

    // A vine caught during the scene, a frame after its set-up, is left at its end.
    McPoint3d AtTheEndOfACutScene()
    {
        SetUpScene();
        Hero().HandleVine(mTime, kStep);
        mTime += kStep;
        Hang();
        if (HasFatalFailure())
            return {};
        mScene->FinishCharacters();
        mScene = nullptr;
        return McPoint3d(kSceneEnd[0], kSceneEnd[1] + 0.5f, kSceneEnd[2]);
    }

protected:
    McIdentifier mVineID;
    double mTime = 0.0;
    McAutoRefPtr<GcCinemaCharacter> mScene;
    McAutoRefPtr<GcConversationEngine> mTalk;
    McAutoRefPtr<GcIceBoss> mIceBoss;
};

void PrintTo(const McPlacement& placement, std::ostream* out)
{
    *out << placement.mName;
}

TEST_P(HeroOffTheVine, TheHeroPutElsewhereLeavesTheVineAndCatchesItAgainWhereItStands)
{
    ASSERT_NO_FATAL_FAILURE(Hang());
    GcRuk& hero = Hero();
    const McPoint3d placed = (this->*GetParam().mPlace)();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(hero.mVineID, kNoIdentifier);
    EXPECT_EQ(hero.mVineHolderMatrix, nullptr);
    GcVine* vine = Vine();
    ASSERT_NE(vine, nullptr);
    EXPECT_FALSE(vine->mHeld);
    EXPECT_NE(hero.mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
    const McVector& velocity = hero.mMotionSystem->mVelocity;
    EXPECT_EQ(velocity.mX, 0.0f);
    EXPECT_EQ(velocity.mY, 0.0f);
    EXPECT_EQ(velocity.mZ, 0.0f);
    const GcCharacterMoveInterpreter& moves = *hero.mMoveInterpreter;
    EXPECT_EQ(moves.mSplitAnimationID == moves.mForceableAnims[kIdleSlot], GetParam().mStandsIdle);

    // The hand still stands at the vine, which could be caught again on this pass; the hold
    // carries the hero nowhere.
    hero.HandleVine(mTime, kStep);
    hero.Animate(mTime, kStep);
    mTime += kStep;
    EXPECT_EQ(hero.mVineID, kNoIdentifier);
    ExpectStandsAt(hero, placed);

    // Posed where it was put, the hand catches the vine within reach again.
    Hang();
}

class HeroTakenUp : public HeroOffTheVine {};

// A creature that takes the hanging hero up carries it off the vine: let go again, the hero
// stays where the creature left it, not pulled back to the vine's hold.
TEST_F(HeroTakenUp, ACreatureTakingTheHangingHeroUpTakesItOffTheVine)
{
    ASSERT_NO_FATAL_FAILURE(Hang());
    GcRuk& hero = Hero();
    ASSERT_FALSE(GcModelDirector::sCharacterIDs.empty()) << "are1 has a creature";
    hero.SetHolder(GcModelDirector::sCharacterIDs[0], kNoIdentifier, McIdentifier(0));
    ASSERT_NE(hero.mHolderObj, nullptr) << "the creature holds the hero";
    EXPECT_EQ(hero.mVineID, kNoIdentifier);
    EXPECT_EQ(hero.mVineHolderMatrix, nullptr);
    EXPECT_FALSE(Vine()->mHeld);
    EXPECT_EQ(hero.mMotionSystem->mMS_Flags, 0u) << "carried, the hero does not move by itself";

    hero.ReleaseHolder();
    const McPoint3d released = hero.mMoveInterpreter->mPosition;
    hero.HandleVine(mTime, kStep);
    mTime += kStep;
    EXPECT_EQ(hero.mVineID, kNoIdentifier);
    ExpectStandsAt(hero, released);
}

const McPlacement kPlacements[] = {
    {"AtAStartByTheScript", &HeroOffTheVine::AtAStartByTheScript, true},
    {"AtAStartAsACharacter", &HeroOffTheVine::AtAStartAsACharacter, true},
    {"AtAPointByTheHerosOwnScriptClass", &HeroOffTheVine::AtAPointByTheHerosOwnScriptClass, true},
    {"AtAPointAsACharacter", &HeroOffTheVine::AtAPointAsACharacter, true},
    {"AtTheEntryOfAnAreaSwitchedTo", &HeroOffTheVine::AtTheEntryOfAnAreaSwitchedTo, true},
    {"BeforeThePartnerOfATalk", &HeroOffTheVine::BeforeThePartnerOfATalk, true},
    {"BeforeTheElderAtTheEndOfTheIceBoss", &HeroOffTheVine::BeforeTheElderAtTheEndOfTheIceBoss, true},
    {"AtTheOriginOfACutScene", &HeroOffTheVine::AtTheOriginOfACutScene, false},
    {"AtTheEndOfACutScene", &HeroOffTheVine::AtTheEndOfACutScene, true},
};

INSTANTIATE_TEST_SUITE_P(Placed, HeroOffTheVine, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<McPlacement>& info) {
                             return std::string(info.param.mName);
                         });

} // namespace
