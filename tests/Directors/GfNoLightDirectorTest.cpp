// The no-light director: its registry, its show, hide, remove and reset steps, and the
// per-frame sort that draws the farthest first.
#include "Directors/GfNoLightDirector.h"

#include "Area/GfGame.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Directors/MfScriptShowSteps.h"
#include "tests/support/MfRecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// "sp00", "sp01"...
McIdentifier Id(size_t i)
{
    // Works for 0 to 99, where both changed characters stay digits: 12 gives "sp12".
    return McIdentifier(MrFourCC("sp00") + MtULong(i / 10) * 0x100 + MtULong(i % 10));
}

// Builds only the unlit group and its director. The group has to exist before Init, which hangs
// the director's own group in it, and it is let go last.
class NoLightDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
    }
    void TearDown() override
    {
        GrInitNoLightDirector(true);
        GcCandidateTargetsArray::ResetNodes();
        GcBAGroup::ResetNodes();
        GcGame::sMainNoLightNode = nullptr;
    }

    // An anim sprite standing x units out, registered and shown under Id(i).
    void ShowSprite(size_t i, float x)
    {
        // The local reference ends with this method; after that the registered node keeps the
        // sprite alive.
        const McAutoRefPtr<GcAnimSprite> sprite =
            new GcAnimSprite("none", 1.0f, 1.0f, 1, 1, x, 0.0f, 0.0f, "none", false, false, 0.0f, false);
        // A failed ASSERT leaves only this method, so Show is skipped but the calling test goes
        // on.
        ASSERT_TRUE(GcNoLightDirector::AddAnimSprite(*sprite, Id(i), kNoIdentifier));
        GcNoLightDirector::Show(Id(i), kNoIdentifier);
    }

    static std::string Order()
    {
        // Finds each drawn node's number by comparing it with what the registry holds under the
        // first ten identifiers. Nodes outside that range add nothing to the text.
        std::string order;
        for (McRenderNode* child : *GcNoLightDirector::sNoLightNode)
            for (size_t i = 0; i < 10; ++i)
                if (GcNoLightDirector::Get(Id(i), kNoIdentifier) == child)
                    order += std::to_string(i) + ' ';
        return order;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it is there for the
    // whole life of the director.
    McRecordingContext mContext;
};

TEST_F(NoLightDirectorTest, TheFarthestIsDrawnFirst)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> distances;
        std::string order;
    };
    // The orders are those of repeatedly picking from what is left, where a later sprite replaces
    // the pick unless its distance is less or equal. No comparison with a NaN holds, so it is
    // taken, and so is whatever follows it. For {10, nan, 20, nan} the first pass moves from 0
    // through 1 and 2 to 3, the next ends at 2, then 1, then 0.
    const Case cases[] = {
        {"farthest first", {5, 20, 10}, "1 2 0 "},
        {"equal distances keep their order", {10, 30, 10}, "1 0 2 "},
        {"a distance that is not a number is taken where it is met", {10, nan, 20, nan}, "3 2 1 0 "},
        {"before finite ones behind it", {20, 10, nan}, "2 0 1 "},
        {"all at the point", {0, 0}, "0 1 "},
    };
    for (const Case& c : cases) {
        GrInitNoLightDirector(true);
        GcNoLightDirector::Init();
        for (size_t i = 0; i < c.distances.size(); ++i)
            ShowSprite(i, c.distances[i]);
        GcNoLightDirector::SortIt(McPoint3d());
        EXPECT_EQ(Order(), c.order) << c.what;
        // Sorting takes the nodes out and hangs them again, so each parent link has to point to
        // the group afterwards.
        for (McRenderNode* child : *GcNoLightDirector::sNoLightNode)
            EXPECT_EQ(child->mParent, static_cast<McRenderNodeGroup*>(GcNoLightDirector::sNoLightNode))
                << c.what;
    }
}

TEST_F(NoLightDirectorTest, SpritesAreRegisteredOnceShownOnceAndOutliveAReset)
{
    ShowSprite(0, 1.0f);
    // A new sprite under a taken identifier: the add has to report failure and leave the first
    // sprite registered.
    ASSERT_FALSE(GcNoLightDirector::AddAnimSprite(
        *new GcAnimSprite("none", 1, 1, 1, 1, 0, 0, 0, "none", false, false, 0.0f, false), Id(0),
        kNoIdentifier))
        << "a second add of the identifier";

    // The three steps with an identifier that names nothing must change nothing, which the size
    // check below confirms.
    GcNoLightDirector::Show(McIdentifier(MrFourCC("none")), kNoIdentifier);
    GcNoLightDirector::Hide(McIdentifier(MrFourCC("none")), kNoIdentifier);
    GcNoLightDirector::Remove(McIdentifier(MrFourCC("none")), kNoIdentifier);
    GcNoLightDirector::Show(Id(0), kNoIdentifier);
    EXPECT_EQ(GcNoLightDirector::sNoLightNode->size(), 1u) << "shown twice, hung once";

    GcNoLightDirector::ResetNodes();
    EXPECT_TRUE(GcNoLightDirector::sNoLightNode->empty());
    EXPECT_NE(GcNoLightDirector::Get(Id(0), kNoIdentifier), nullptr) << "a reset keeps the registry";
    // The reset has already taken the node out of the group, so this removes a sprite that is
    // registered but not hung.
    GcNoLightDirector::Remove(Id(0), kNoIdentifier);
    EXPECT_EQ(GcNoLightDirector::Get(Id(0), kNoIdentifier), nullptr);
}

// The script's "GetAnimSprite" hands out the anim sprite of an anim-sprite node, holding its own
// reference, and nothing for a plain sprite or an identifier that names nothing.
TEST_F(NoLightDirectorTest, ScriptsGetOnlyAnimSprites)
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("GetAnimSprite"), McOSISystem::GetToken("GcNoLightDirector"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->mMinArgs, 2);
    EXPECT_EQ(function->mMaxArgs, 2);
    // The native needs two arguments; the first of the zeros serves as the second one, and the
    // rest fill its unused words.
    auto call = [&](McIdentifier id) {
        return function->mFunction(nullptr, id.mIdentifier, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    };

    ShowSprite(0, 1.0f);
    // Registered but never shown: the lookup goes by the registry, so the plain sprite is refused
    // for its kind and not for being hidden.
    const McAutoRefPtr<GcSprite> flat = new GcSprite(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, "none");
    ASSERT_TRUE(GcNoLightDirector::AddSprite(*flat, Id(1), kNoIdentifier));

    const McOSIVariant found = call(Id(0));
    ASSERT_EQ(found.type, theOSIType<GcAnimSprite>());
    GcAnimSprite* sprite = MrOSIObjectOf<GcAnimSprite>(found);
    ASSERT_NE(sprite, nullptr);
    // Both sides are brought to the common base class first, so that the comparison is between
    // addresses of the same kind.
    EXPECT_EQ(static_cast<McRenderObject*>(GcNoLightDirector::Get(Id(0), kNoIdentifier)->mRenderObject),
              static_cast<McRenderObject*>(sprite));
    EXPECT_EQ(call(Id(1)).type, kOSINothing) << "a plain sprite";
    EXPECT_EQ(call(McIdentifier(MrFourCC("none"))).type, kOSINothing);

    // The registry lets go of the node here, so the sprite found afterwards is held by the script
    // value alone. That reference is given back on the last line.
    GcNoLightDirector::Remove(Id(0), kNoIdentifier);
    EXPECT_EQ(MrOSIObjectOf<GcAnimSprite>(found), sprite) << "the script value holds its own reference";
    GetGlobalOSISystem().NativeObjects().Release(found.Word());
}

TEST_F(NoLightDirectorTest, ScriptStepsHangTheSpriteInTheDrawnGroup)
{
    const McAutoRefPtr<GcAnimSprite> sprite =
        new GcAnimSprite("none", 1.0f, 1.0f, 1, 1, 0.0f, 0.0f, 0.0f, "none", false, false, 0.0f, false);
    ASSERT_TRUE(GcNoLightDirector::AddAnimSprite(*sprite, Id(0), kNoIdentifier));
    // The steps below end with the node out of the registry, so this reference keeps it alive for
    // the comparisons made until then.
    const McAutoRefPtr<McRenderNode> node = GcNoLightDirector::Get(Id(0), kNoIdentifier);
    McRenderNodeGroup& group = *GcNoLightDirector::sNoLightNode;
    // Counting instead of searching also catches a group hung twice, which would be drawn twice.
    ASSERT_EQ(std::count(GcGame::sMainNoLightNode->begin(), GcGame::sMainNoLightNode->end(), &group), 1)
        << "the group is drawn with the game's unlit group";
    // Adding only registers the node. It must not be in the group yet, or the steps below could
    // not show that it was the script that hung it.
    EXPECT_EQ(std::count(group.begin(), group.end(), node), 0) << "registered, not shown";
    ExpectScriptStepsHangTheNode("GcNoLightDirector", Id(0), group, node);
    EXPECT_EQ(GcNoLightDirector::Get(Id(0), kNoIdentifier), nullptr) << "removed from the registry";
}

} // namespace
