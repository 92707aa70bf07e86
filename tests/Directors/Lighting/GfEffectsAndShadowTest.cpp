// The effects director's registry and groups, and the shadow system's queue of model shadows.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfEffectsDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfSprite.h"

#include <gtest/gtest.h>

namespace {

// The size as a signed number, so it compares with plain literals without a signed and unsigned
// mismatch.
long Children(McRenderNodeGroup& group)
{
    return long(group.size());
}

class EffectsDirectorTest : public ::testing::Test {
protected:
    EffectsDirectorTest()
    {
        // Both of the game's groups have to exist before Init, which hangs the unlit effects under
        // the first and the lit ones under the second.
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcGame::sMainNode = new GcRenderNodeGroup;
        GcEffectsDirector::Init();
    }
    ~EffectsDirectorTest() override
    {
        // The director is cleaned up while the groups above its own still exist.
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

    // The flag picks the group: false the unlit one, true the lit one. Showing the first effect
    // twice must still leave one child.
    GcEffectsDirector::Show(first, false);
    GcEffectsDirector::Show(first, false);
    GcEffectsDirector::Show(second, true);
    EXPECT_EQ(Children(unlit), 1);
    EXPECT_EQ(Children(lit), 1);
    // Hide looks only in the group its flag names, so asking the unlit group for an effect shown
    // in the lit one changes nothing.
    GcEffectsDirector::Hide(second, false);
    EXPECT_EQ(Children(lit), 1);
    GcEffectsDirector::Hide(second, true);
    EXPECT_EQ(Children(lit), 0);

    // The effect is still shown here, so Remove must unhang it too. The Show that follows then
    // finds no such effect and leaves the group empty.
    GcEffectsDirector::Remove(first);
    EXPECT_EQ(Children(unlit), 0);
    GcEffectsDirector::Show(first, false);
    EXPECT_EQ(Children(unlit), 0);
    GcEffectsDirector::Remove(McIdentifier(999999));

    // A clean-up keeps the counting going.
    GrInitEffectsDirector(true);
    GcEffectsDirector::Init();
    // The number follows the last one given out before the clean-up, so an identifier kept from
    // earlier cannot come to mean a new effect.
    EXPECT_EQ(GcEffectsDirector::AddSprite(*mSprite).mIdentifier, second.mIdentifier + 1);
}

class ShadowQueueTest : public ::testing::Test {
protected:
    ShadowQueueTest()
    {
        // The switch comes before Init, because without it Init makes no pool, as the last test
        // shows.
        GcShadow::sCapable = true;
        GcShadow::Init();
    }
    ~ShadowQueueTest() override
    {
        GcShadow::Exit();
        GcShadow::sCapable = false;
    }
};

TEST_F(ShadowQueueTest, SixteenShadowsAFrameFlattenedAlongTheDefaultLight)
{
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(McIdentifier(MrFourCC("cnt6")), 0);
    // The character stands at height 3 and its shadow at 0 straight below, which gives the drop of
    // 3 used in the matrix checks.
    character->mMoveInterpreter->mPosition = McPoint3d(5, 3, 1);
    character->mShadowPos = McPoint3d(5, 0, 1);
    // One more than the pool holds: the seventeenth call must be dropped and not written past slot
    // 15.
    for (int i = 0; i < 17; ++i)
        GcShadow::AddShadow(character);
    EXPECT_EQ(GcShadow::sCount, 16u);

    // A point at the character's height lands on the ground 3 below, pushed along the light.
    const McFastMatrix& m = GcShadow::spPool[0].mMatrix;
    // Points are taken relative to the character, so the origin is the character itself. A fall of
    // 3 shifts it by 0.6 in x and z, which is 0.2 sideways for each unit down; a fall of 4
    // therefore gives 0.8 below.
    const float qx = 0.0f, qy = 0.0f, qz = 0.0f;
    EXPECT_NEAR(qx * m._11 + qy * m._21 + qz * m._31 + m._41, 0.6f, 1e-4);
    EXPECT_NEAR(qx * m._12 + qy * m._22 + qz * m._32 + m._42, -3.0f, 1e-6);
    EXPECT_NEAR(qx * m._13 + qy * m._23 + qz * m._33 + m._43, 0.6f, 1e-4);
    // One unit up falls four units along the light to the same plane.
    EXPECT_NEAR(m._21 + m._41, 0.8f, 1e-4);
    // The height comes out as -3 for this point as for the origin, so the matrix flattens: a
    // point's own height does not reach the result.
    EXPECT_EQ(m._22 + m._42, -3.0f);
    EXPECT_EQ(GcShadow::spPool[15].mpCharacter, character);

    // Reset ends the frame's queue by clearing the count and the slots' active marks; the pool
    // itself stays.
    GcShadow::Reset();
    EXPECT_EQ(GcShadow::sCount, 0u);
    EXPECT_FALSE(GcShadow::spPool[0].mActive);
}

TEST(ShadowSystem, WithoutStencilDrawingNothingIsQueued)
{
    // The fixture above switches the capability off again when it ends, so this holds in whichever
    // order the tests run.
    ASSERT_FALSE(GcShadow::IsCapable());
    GcShadow::Init();
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    // There is no pool here, so AddShadow has to return before it touches a slot.
    GcShadow::AddShadow(character);
    EXPECT_EQ(GcShadow::sCount, 0u);
    EXPECT_FALSE(GcShadow::spPool);
}

} // namespace
