// The effects director's registry and groups.
#include "Directors/GfEffectsDirector.h"
#include "Area/GfGame.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfSprite.h"

#include <gtest/gtest.h>

namespace {

long Children(McRenderNodeGroup& group)
{
    return long(group.size());
}

class EffectsDirectorTest : public ::testing::Test {
protected:
    EffectsDirectorTest()
    {
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcGame::sMainNode = new GcRenderNodeGroup;
        GcEffectsDirector::Init();
    }
    ~EffectsDirectorTest() override
    {
        GrInitEffectsDirector(true);
        GcGame::sMainNoLightNode = nullptr;
        GcGame::sMainNode = nullptr;
    }

    McAutoRefPtr<GcSprite> mSprite = new GcSprite(1, 1, 0, 0, 0, McFixedStringTemplate<255>("none"));
};

TEST_F(EffectsDirectorTest, EffectsAreNumberedShownOnceAndRemoved)
{
    McRenderNodeGroup& unlit = *GcEffectsDirector::sMainEffectsNode;
    McRenderNodeGroup& lit = *GcEffectsDirector::sMainEffectsLitNode;
    EXPECT_EQ(unlit.mParent, static_cast<McRenderNode*>(GcGame::sMainNoLightNode));
    EXPECT_EQ(lit.mParent, static_cast<McRenderNode*>(GcGame::sMainNode));

    // The same sprite twice: two effects sharing it, numbered on from wherever counting stands.
    const McIdentifier first = GcEffectsDirector::AddSprite(*mSprite);
    const McIdentifier second = GcEffectsDirector::AddSprite(*mSprite);
    EXPECT_EQ(second.mIdentifier, first.mIdentifier + 1);
    EXPECT_EQ(Children(unlit), 0);

    GcEffectsDirector::Show(first, false);
    GcEffectsDirector::Show(first, false);
    GcEffectsDirector::Show(second, true);
    EXPECT_EQ(Children(unlit), 1);
    EXPECT_EQ(Children(lit), 1);
    GcEffectsDirector::Hide(second, false);
    EXPECT_EQ(Children(lit), 1);
    GcEffectsDirector::Hide(second, true);
    EXPECT_EQ(Children(lit), 0);

    GcEffectsDirector::Remove(first);
    EXPECT_EQ(Children(unlit), 0);
    GcEffectsDirector::Show(first, false);
    EXPECT_EQ(Children(unlit), 0);
    GcEffectsDirector::Remove(McIdentifier(999999));

    // A clean-up keeps the counting going.
    GrInitEffectsDirector(true);
    GcEffectsDirector::Init();
    EXPECT_EQ(GcEffectsDirector::AddSprite(*mSprite).mIdentifier, second.mIdentifier + 1);
}

} // namespace
