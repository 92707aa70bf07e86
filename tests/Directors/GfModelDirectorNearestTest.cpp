// The model director's groups and its per-frame choice of the drawn characters: order, ties,
// limits, dying characters, fades, queued removals, the hero's and the vines' groups always
// last, and the show, hide and remove steps around it.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfDrawableModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "ch00", "ch01"...
McIdentifier Id(size_t i)
{
    // The tens go into the second lowest byte and the units into the lowest: 12 adds 0x100 and 2
    // to "ch00" and gives "ch12".
    return McIdentifier(MrFourCC("ch00") + MtULong(i / 10) * 0x100 + MtULong(i % 10));
}

// Sets up the lit and the unlit scene groups with their directors, and keeps its own reference to
// every character shown, so that a test can still look at one that has left the director.
class ModelDirectorNearest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GcGame::sMainNode = new GcRenderNodeGroup;
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        GcModelDirector::Init();
    }
    void TearDown() override
    {
        // Shadows are switched off while both directors are still standing.
        for (GcCharacter* character : mCharacters)
            character->SetShadowType(GcCharacter::NO_SHADOW);
        GrInitModelDirector(true);
        GrInitNoLightDirector(true);
        GcCandidateTargetsArray::ResetNodes();
        GcCollisionPhysicsGroup::ResetNodes();
        // The limits are static and outlive the test. They go back to the values the other tests
        // count on, five characters within 300 units.
        GcModelDirector::sMaxCharacters = 5;
        GcModelDirector::sMaxCharacterDist = 300.0f;
        GcBAGroup::ResetNodes();
        GcGame::sMainNoLightNode = nullptr;
        GcGame::sMainNode = nullptr;
    }

    // A character registered and shown under Id(i), x units from the origin.
    GcCharacter* Show(size_t i, float x)
    {
        // The character stands on the x axis, so its distance from the origin is simply x. Its mID
        // is set because Drawn reads the number from there.
        const McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mControllerID = Id(i);
        character->mID = Id(i);
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(Id(i), 0);
        character->mMoveInterpreter->mPosition = McPoint3d(x, 0.0f, 0.0f);
        character->mpModel = new McDrawableModel;
        EXPECT_TRUE(GcModelDirector::Insert(character, Id(i)));
        GcModelDirector::Show(Id(i), kNoIdentifier);
        mCharacters.push_back(character);
        return character;
    }

    // The drawn group: the characters' numbers, then "ruk" and "vine" for the two groups.
    static std::string Drawn()
    {
        // The two groups are told by their pointers. For a character the two lowest bytes of its
        // identifier are its two digits, so "ch03" is written as "03" and a space.
        std::string names;
        for (McRenderNode* child : *GcModelDirector::sNearestNode) {
            if (child == GcModelDirector::sRukNode)
                names += "ruk ";
            else if (child == GcModelDirector::sVineNode)
                names += "vine ";
            else
                names += std::string{char(child->mID.mIdentifier >> 8), char(child->mID.mIdentifier), ' '};
        }
        return names;
    }

    // The object group's creatures, by their numbers.
    static std::string Run()
    {
        std::string names;
        // Without a creature list the answer is an empty string, the same as for an empty list.
        if (const auto* creatures = GcBAGroup::Creatures())
            for (const GcBAGroupMember* member : *creatures)
                names += std::string{char(member->GroupKey().mIdentifier >> 8),
                                     char(member->GroupKey().mIdentifier), ' '};
        return names;
    }

    std::vector<McAutoRefPtr<GcCharacter>> mCharacters;
};

// Both groups are there from Init on, before any character is shown or any selection is made.
TEST_F(ModelDirectorNearest, TheGroupsHangAsTheSceneNeedsThem)
{
    ASSERT_EQ(GcGame::sMainNode->size(), 1u);
    EXPECT_EQ(GcGame::sMainNode->back(), GcModelDirector::sNearestNode);
    EXPECT_EQ(Drawn(), "ruk vine ");
    EXPECT_EQ(GcModelDirector::sMainGuyNode->mParent, nullptr) << "the holding group hangs nowhere";
    EXPECT_EQ(GcModelDirector::sMainGuyNode->mID, GcModelDirector::kModelDirector);
}

TEST_F(ModelDirectorNearest, TheNearestCharactersAreDrawnInOrderBeforeTheHeroAndTheVines)
{
    struct Case {
        const char* what;
        std::vector<float> distances; // shown in this order as ch00, ch01...
        int maxCharacters;
        std::string drawn;
        float pointHeight = 0.0f; // of the point the distances are taken from
    };
    // For {30, 20, 10} with two places, 30 and 20 fill the list, then 10 pushes out 30 and leaves
    // "02 01". An equal distance pushes nobody out. In the last row the point is 299.5 up: x = 10
    // gives about 299.67 and is drawn, x = 20 gives about 300.17 and falls outside the limit.
    const Case cases[] = {
        {"five of six, nearest first", {60, 10, 50, 20, 40, 30}, 5, "01 03 05 04 02 ruk vine "},
        {"equal distances keep the order shown", {30, 10, 30}, 5, "01 00 02 ruk vine "},
        {"a full list keeps its farthest against an equal one", {10, 20, 20}, 2, "00 01 ruk vine "},
        {"a nearer one displaces the farthest", {30, 20, 10}, 2, "02 01 ruk vine "},
        {"the distance limit is strict", {300.0f, 299.9f}, 5, "01 ruk vine "},
        {"no room at all", {10}, 0, "ruk vine "},
        {"the height counts", {10, 20}, 5, "00 ruk vine ", 299.5f},
    };
    for (const Case& c : cases) {
        // Each case starts from a director built anew, since the identifiers begin again at "ch00"
        // and would otherwise be taken.
        GrInitModelDirector(true);
        GcModelDirector::Init();
        GcModelDirector::sMaxCharacters = MtUInt8(c.maxCharacters);
        for (size_t i = 0; i < c.distances.size(); ++i)
            Show(i, c.distances[i]);
        GcModelDirector::GetNearest(McPoint3d(0.0f, c.pointHeight, 0.0f));
        EXPECT_EQ(Drawn(), c.drawn) << c.what;
        // The same steps as in TearDown, needed here because the director is rebuilt between
        // cases: shadows off first, then the test's references dropped.
        for (GcCharacter* character : mCharacters)
            character->SetShadowType(GcCharacter::NO_SHADOW);
        mCharacters.clear();
    }
}

// Half of the death timer is the line: a character dying for less is still drawn.
TEST_F(ModelDirectorNearest, OnlyCharactersHalfwayThroughDyingAreLeftUndrawn)
{
    // The line itself counts as dying: 0.49 is drawn, 0.5 is not. The object group's list stays
    // the same in every row, so leaving the drawn group doesn't stop the character from being run.
    const struct {
        float death;
        const char* drawn;
    } rows[] = {{0.0f, "00 ruk vine "}, {0.49f, "00 ruk vine "}, {0.5f, "ruk vine "}, {1.0f, "ruk vine "}};
    GcCharacter* character = Show(0, 10);
    for (const auto& row : rows) {
        character->mPainfullySlowDeath = row.death;
        GcModelDirector::GetNearest(McPoint3d());
        EXPECT_EQ(Drawn(), row.drawn) << row.death;
        EXPECT_EQ(Run(), "00 ") << row.death;
    }
    character->mPainfullySlowDeath = 0.0f;
}

TEST_F(ModelDirectorNearest, DyingCharactersTakeAPlaceWithoutBeingDrawnAndNewcomersFadeIn)
{
    // With two places, the dying character at 10 takes the first and the one at 20 the second. The
    // one at 30 gets none, although only one character is drawn.
    GcCharacter* dying = Show(0, 10);
    dying->mPainfullySlowDeath = 1.0f;
    GcCharacter* plain = Show(1, 20);
    plain->mMdFade = false;
    plain->mTrans = 0.5f;
    Show(2, 30);
    GcModelDirector::sMaxCharacters = 2;
    GcModelDirector::GetNearest(McPoint3d());
    EXPECT_EQ(Drawn(), "01 ruk vine ") << "the dying one used a place";
    EXPECT_EQ(Run(), "00 01 ") << "the object group runs the dying one too, first";
    EXPECT_EQ(plain->mTrans, 0.5f) << "no fade without the switch";

    // At 5 units it comes first and the dying one at 10 takes the second place, which pushes out
    // the one at 20. Newly drawn, it starts fully faded with a fade speed of 1, whatever its
    // transparency was.
    GcCharacter* newcomer = Show(3, 5);
    newcomer->mTrans = 0.7f;
    GcModelDirector::GetNearest(McPoint3d());
    EXPECT_EQ(Drawn(), "03 ruk vine ") << "the list was full, the dying one still took a place";
    EXPECT_EQ(newcomer->mTrans, 0.0f);
    EXPECT_EQ(newcomer->mFadeSpeed, 1.0f);
    // Cleared by hand so that a fade started again by the next selection would show.
    newcomer->mFadeSpeed = 0.0f;
    GcModelDirector::GetNearest(McPoint3d());
    EXPECT_EQ(newcomer->mFadeSpeed, 0.0f) << "drawn in the frame before, no new fade";
    // Two sides of refilling the group: a character chosen again has to end with its parent link
    // set, and one dropped has to end with it cleared.
    EXPECT_EQ(newcomer->mParent, GcModelDirector::sNearestNode) << "chosen again, still hung in the group";
    EXPECT_EQ(plain->mParent, nullptr) << "no link to a group it left";
}

TEST_F(ModelDirectorNearest, HidingRemovingAndQueuedRemovalsTakeCharactersOutOfTheChoice)
{
    GcCharacter* first = Show(0, 10);
    Show(1, 20);
    GcModelDirector::Show(Id(0), kNoIdentifier);
    EXPECT_EQ(GcModelDirector::sCharacterIDs, (std::vector{Id(0), Id(1)})) << "shown twice, listed once";
    GcModelDirector::GetNearest(McPoint3d());
    ASSERT_EQ(Drawn(), "00 01 ruk vine ");

    EXPECT_EQ(Run(), "00 01 ");
    GcModelDirector::Hide(Id(0), kNoIdentifier);
    EXPECT_EQ(Drawn(), "01 ruk vine ") << "a hidden character leaves the drawn group at once";
    EXPECT_EQ(Run(), "01 ") << "and the object group";
    EXPECT_EQ(first->mShadowType, GcCharacter::NO_SHADOW);
    // Hiding takes the character off the list but leaves it registered, which is why it can be
    // shown again further down.
    EXPECT_FALSE(GcModelDirector::IsShown(Id(0)));

    // Queued twice on purpose: the second entry names a character that is already gone when its
    // turn comes, and that has to be harmless.
    GcModelDirector::RemoveWhenSafe(Id(1));
    GcModelDirector::RemoveWhenSafe(Id(1));
    EXPECT_NE(GcModelDirector::Get(Id(1)), nullptr) << "queued, not yet removed";
    // The selection carries out the queued removals, so the character is neither registered nor
    // drawn afterwards.
    GcModelDirector::GetNearest(McPoint3d());
    EXPECT_EQ(GcModelDirector::Get(Id(1)), nullptr);
    EXPECT_TRUE(GcModelDirector::sSafeRemoveIDs.empty());
    EXPECT_EQ(Drawn(), "ruk vine ");

    const McIdentifier unknown(MrFourCC("none"));
    GcModelDirector::Show(unknown, kNoIdentifier);
    GcModelDirector::Hide(unknown, kNoIdentifier);
    GcModelDirector::Remove(unknown);
    // The list is already empty here because one character was hidden and the other removed; the
    // three calls must not add to it.
    EXPECT_TRUE(GcModelDirector::sCharacterIDs.empty()) << "identifiers that name nothing change nothing";

    GcModelDirector::Show(Id(0), kNoIdentifier);
    GcModelDirector::GetNearest(McPoint3d());
    GcModelDirector::ResetNodes();
    EXPECT_TRUE(GcModelDirector::sNearestNode->empty());
    EXPECT_TRUE(GcModelDirector::sMainGuyNode->empty());
    EXPECT_NE(GcModelDirector::Get(Id(0)), nullptr) << "a reset keeps the registry";
    // The character doesn't come back although it is still registered: a reset also forgets who is
    // shown, so it needs a new Show to be drawn.
    GcModelDirector::GetNearest(McPoint3d());
    EXPECT_EQ(Drawn(), "ruk vine ") << "the next selection puts the hero's and the vines' groups back";
}

} // namespace
