// The transparent director: its group under the game's transparent group, the registry and its
// show, hide, remove and reset steps, the per-frame back-to-front sort (sky first, water last,
// horizontal distance) and the water-area lookup.
#include "Directors/GfTransDirector.h"

#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Directors/MfScriptShowSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The four characters of text, the first in the high byte.
McIdentifier Id(const char* text)
{
    // "clod" becomes 0x636C6F64. The cast to an unsigned byte keeps a character above 0x7F from
    // being sign-extended over the bytes already packed. Four characters are always read, so a
    // shorter name is padded, as in "far ".
    MtULong code = 0;
    for (int i = 0; i < 4; ++i)
        code = code << 8 | MtUInt8(text[i]);
    return McIdentifier(code);
}

// An area without a model named id whose highest point lies at (x, 0, z).
McAutoRefPtr<GcArea> Area(const char* id, float x, float z = 0.0f)
{
    McAutoRefPtr<GcArea> area = new GcArea;
    // Both identifiers are set alike, so the area answers to id by either field; Order reads mID.
    area->mAreaID = Id(id);
    area->mID = Id(id);
    area->mGreatestZ = {x, 0.0f, z};
    return area;
}

// The children's identifiers in group order, unpacked from the high byte down and each followed by
// a space, so one child gives "clod " and an empty group gives an empty string.
std::string Order()
{
    std::string names;
    for (McRenderNode* child : *GcTransDirector::sTransNode) {
        const MtULong id = child->mID.mIdentifier;
        names += {char(id >> 24), char(id >> 16), char(id >> 8), char(id), ' '};
    }
    return names;
}

class TransDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game's group has to exist before Init, which hangs the director's own group in it.
        GcGame::sMainTransNode = new GcRenderNodeGroup;
        GcTransDirector::Init();
    }
    void TearDown() override
    {
        // The director lets go of its group while the game's group is still there; the parent is
        // dropped last.
        GrInitTransDirector(true);
        GcGame::sMainTransNode = nullptr;
    }
    // Hangs the nodes in the group in the order given.
    static void Hang(const std::vector<McRenderNode*>& nodes)
    {
        // Emptying the group first lets each case start from its own list. The nodes are linked by
        // hand, parent and child entry both, so they need not be in the director's registry.
        GcTransDirector::ResetNodes();
        for (McRenderNode* node : nodes) {
            node->SetParentNode(GcTransDirector::sTransNode);
            GcTransDirector::sTransNode->emplace_back(node);
        }
    }
};

TEST_F(TransDirectorTest, TheGroupIsTheTransparentGroupsFirstChildAndHoldsWhatIsShown)
{
    ASSERT_EQ(GcGame::sMainTransNode->size(), 1u);
    EXPECT_EQ(GcGame::sMainTransNode->front(), GcTransDirector::sTransNode);
    EXPECT_EQ(GcTransDirector::sTransNode->mID, kTransDirector);

    const McAutoRefPtr<GcAnimSprite> cloud =
        new GcAnimSprite("clod", 1.0f, 1.0f, 1, 1, 0.0f, 0.0f, 0.0f, "none", false, false, 0.0f, false);
    ASSERT_TRUE(GcTransDirector::AddAnimSprite(*cloud, Id("clod")));
    EXPECT_FALSE(GcTransDirector::AddAnimSprite(*cloud, Id("clod"))) << "a second add of the identifier";
    McRenderNode* cloudNode = GcTransDirector::Get(Id("clod"), kNoIdentifier);
    ASSERT_NE(cloudNode, nullptr);
    EXPECT_EQ(cloudNode->mID, Id("clod")) << "named by its identifier alone";
    EXPECT_EQ(cloudNode->mStateStamp, kNeverProcess);

    GcTransDirector::Show(Id("clod"), kNoIdentifier);
    GcTransDirector::Show(Id("clod"), kNoIdentifier);
    GcTransDirector::Show(Id("none"), kNoIdentifier);
    EXPECT_EQ(Order(), "clod ") << "shown twice, hung once; an unknown identifier changes nothing";
    GcTransDirector::Hide(Id("none"), kNoIdentifier);
    GcTransDirector::Remove(Id("none"), kNoIdentifier);

    // The reset empties the group and clears the node's parent link, so the Show below can hang
    // the same registered node again without a second add.
    GcTransDirector::ResetNodes();
    EXPECT_TRUE(GcTransDirector::sTransNode->empty());
    EXPECT_EQ(cloudNode->mParent, nullptr);
    EXPECT_NE(GcTransDirector::Get(Id("clod"), kNoIdentifier), nullptr) << "a reset keeps the registry";
    // The node is shown again before it is removed, so Remove has to take it out of the group as
    // well as out of the registry.
    GcTransDirector::Show(Id("clod"), kNoIdentifier);
    GcTransDirector::Remove(Id("clod"), kNoIdentifier);
    EXPECT_TRUE(GcTransDirector::sTransNode->empty());
    EXPECT_EQ(GcTransDirector::Get(Id("clod"), kNoIdentifier), nullptr);

    ASSERT_TRUE(GcTransDirector::AddAnimSprite(*cloud, Id("clod")));
    cloudNode = GcTransDirector::Get(Id("clod"), kNoIdentifier);
    // This reference keeps the node alive through the director's clean-up, after which its parent
    // link is still read.
    const McAutoRefPtr<McRenderNode> keep(cloudNode);
    GcTransDirector::Show(Id("clod"), kNoIdentifier);
    GrInitTransDirector(true);
    EXPECT_FALSE(GcTransDirector::sTransNode);
    EXPECT_EQ(cloudNode->mParent, nullptr) << "no link to the released group";
    // The group is null by now, so this removal must return without reaching through it.
    GcTransDirector::Remove(Id("clod"), kNoIdentifier);
}

TEST_F(TransDirectorTest, SortingPutsTheSkyFirstWaterLastAndTheRestFarthestFirst)
{
    // Seen from x = 0, z = 0 the distances are sky 0, near 50, far 200 and water 500. By distance
    // alone the water would come first and the sky last, the reverse of what is expected.
    const McAutoRefPtr<GcArea> sky = Area("sky1", 0), water = Area("watr", 500), near = Area("near", 50),
                               far = Area("far ", 0, -200), endsInW = Area("lakw", 900),
                               startsWithW = Area("wall", 100), same = Area("same", 50);
    // From the eye at (0, 40, 0) this character is 30 away on the ground but about 67 in space.
    // Counting height would put it before the area at 50; the horizontal distance puts it after.
    const McAutoRefPtr<GcCharacter> tall = new GcCharacter;
    tall->mID = Id("tall");
    tall->mMoveInterpreter = new GcCharacterMoveInterpreter(Id("tall"), 0);
    tall->mMoveInterpreter->mPosition = McPoint3d(0, 100, 30);

    struct Case {
        const char* what;
        std::vector<McRenderNode*> before;
        std::string after;
    };
    // In the second case "lakw" is 900 away and "wall" 100, so only the water rule can put "lakw"
    // last. The case of equal distances hangs "same" before "near", and a sort that is not stable
    // could swap them.
    const Case cases[] = {
        {"sky, farthest first, water", {water, near, sky, far}, "sky1 far  near watr "},
        {"an identifier ending in w is water", {endsInW, startsWithW}, "wall lakw "},
        {"a character's height plays no part", {tall, near}, "near tall "},
        {"equal distances keep their order", {same, near}, "same near "},
        {"only water", {water}, "watr "},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        Hang(c.before);
        GcTransDirector::SortIt(McPoint3d(0, 40, 0));
        EXPECT_EQ(Order(), c.after) << c.what;
        // Sorting may only reorder the children; each must still name the group as its parent
        // afterwards.
        for (McRenderNode* child : *GcTransDirector::sTransNode)
            EXPECT_EQ(child->mParent, static_cast<McRenderNodeGroup*>(GcTransDirector::sTransNode)) << c.what;
    }
}

TEST_F(TransDirectorTest, TheWaterAreaIsTheFirstShownOne)
{
    // Both "pndw" and "watr" count as water and "rock" does not, so the answer depends on the
    // order in the group, where "pndw" stands first.
    const McAutoRefPtr<GcArea> first = Area("pndw", 1), second = Area("watr", 2), other = Area("rock", 3);
    Hang({other});
    EXPECT_EQ(GcTransDirector::FindWaterArea(), nullptr);
    Hang({other, first, second});
    EXPECT_EQ(GcTransDirector::FindWaterArea(), static_cast<GcArea*>(first));
}

TEST_F(TransDirectorTest, ScriptStepsHangTheSpriteInTheDrawnGroup)
{
    const McAutoRefPtr<GcAnimSprite> sprite =
        new GcAnimSprite("none", 1.0f, 1.0f, 1, 1, 0.0f, 0.0f, 0.0f, "none", false, false, 0.0f, false);
    ASSERT_TRUE(GcTransDirector::AddAnimSprite(*sprite, Id("glow")));
    // The script steps end by removing the sprite from the registry, so the test holds its own
    // reference for the comparisons.
    const McAutoRefPtr<McRenderNode> node = GcTransDirector::Get(Id("glow"), kNoIdentifier);
    // The steps are checked against this very group, so it is first shown to hang exactly once in
    // the game's group; otherwise a node could be shown in a group that is not drawn.
    McRenderNodeGroup& group = *GcTransDirector::sTransNode;
    ASSERT_EQ(std::count(GcGame::sMainTransNode->begin(), GcGame::sMainTransNode->end(), &group), 1)
        << "the group is drawn with the game's transparent group";
    EXPECT_EQ(std::count(group.begin(), group.end(), node), 0) << "registered, not shown";
    ExpectScriptStepsHangTheNode("GcTransDirector", Id("glow"), group, node);
    EXPECT_EQ(GcTransDirector::Get(Id("glow"), kNoIdentifier), nullptr) << "removed from the registry";
}

} // namespace
