// The effects director's registry and groups, and its script class.
#include "Directors/Camera/GfEffectsDirector.h"
#include "Area/GfGame.h"
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfBigSprite.h"
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "overlay/Hud/GfSprite.h"
#include "script/osi/MfOSIBinding.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// The count comes back as a signed long, so that EXPECT_EQ can set it against plain int literals
// without mixing signedness.
long Children(McRenderNodeGroup& group)
{
    return long(group.size());
}

class EffectsDirectorTest : public ::testing::Test {
protected:
    EffectsDirectorTest()
    {
        // Both scene nodes must stand before Init, because the director's two groups are expected
        // to have them as parents.
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcGame::sMainNode = new GcRenderNodeGroup;
        GcEffectsDirector::Init();
    }
    ~EffectsDirectorTest() override
    {
        // The director is cleaned up while the scene nodes are still set, in the reverse order of
        // the constructor.
        GrInitEffectsDirector(true);
        GcGame::sMainNoLightNode = nullptr;
        GcGame::sMainNode = nullptr;
    }

    McAutoRefPtr<GcSprite> mSprite = new GcSprite(1, 1, 0, 0, 0, McFixedStringTemplate<255>("none"));
};

TEST_F(EffectsDirectorTest, EffectsAreNumberedShownOnceAndRemoved)
{
    // These references belong to the groups of the fixture's Init and are not used again once the
    // clean-up below has run.
    McRenderNodeGroup& unlit = *GcEffectsDirector::sMainEffectsNode;
    McRenderNodeGroup& lit = *GcEffectsDirector::sMainEffectsLitNode;
    EXPECT_EQ(unlit.mParent, static_cast<McRenderNode*>(GcGame::sMainNoLightNode));
    EXPECT_EQ(lit.mParent, static_cast<McRenderNode*>(GcGame::sMainNode));

    // The same sprite twice: two effects sharing it, numbered on from wherever counting stands.
    const McIdentifier first = GcEffectsDirector::AddSprite(*mSprite);
    const McIdentifier second = GcEffectsDirector::AddSprite(*mSprite);
    EXPECT_EQ(second.mIdentifier, first.mIdentifier + 1);
    EXPECT_EQ(Children(unlit), 0);

    // Showing an effect twice must still leave one child. The flag picks the group, true for lit,
    // and Hide has to be given the same one: with false, the second effect stays in the lit group.
    GcEffectsDirector::Show(first, false);
    GcEffectsDirector::Show(first, false);
    GcEffectsDirector::Show(second, true);
    EXPECT_EQ(Children(unlit), 1);
    EXPECT_EQ(Children(lit), 1);
    GcEffectsDirector::Hide(second, false);
    EXPECT_EQ(Children(lit), 1);
    GcEffectsDirector::Hide(second, true);
    EXPECT_EQ(Children(lit), 0);

    // The effect is still shown here, so Remove has to take it out of its group itself. After that
    // its identifier is unknown, and Show with it adds nothing.
    GcEffectsDirector::Remove(first);
    EXPECT_EQ(Children(unlit), 0);
    GcEffectsDirector::Show(first, false);
    EXPECT_EQ(Children(unlit), 0);
    // An identifier that was not handed out must be accepted quietly; the call only has to return.
    GcEffectsDirector::Remove(McIdentifier(999999));

    // A clean-up keeps the counting going.
    GrInitEffectsDirector(true);
    GcEffectsDirector::Init();
    // If the first two effects were 7 and 8, this one is 9: neither the clean-up, the new Init nor
    // the calls in between use up or reset a number.
    EXPECT_EQ(GcEffectsDirector::AddSprite(*mSprite).mIdentifier, second.mIdentifier + 1);
}

// Finds the native by method and class token, checks that it is registered for exactly one
// argument of the expected type, and calls it directly. The argument is the first of ten words,
// the rest being zero.
McOSIVariant Call(const char* name, MtOSIWord argument, MtUInt16 expectedType)
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken(name), McOSISystem::GetToken("GcEffectsDirector"));
    EXPECT_NE(function, nullptr) << name;
    // EXPECT_NE does not stop the function, and a fatal ASSERT cannot be used where a value is
    // returned, so a missing native leaves here before it is dereferenced.
    if (!function)
        return {};
    EXPECT_EQ(function->mMinArgs, 1) << name;
    EXPECT_EQ(function->mMaxArgs, 1) << name;
    EXPECT_EQ(function->mArgTypes[0], expectedType) << name;
    return function->mFunction(nullptr, argument, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The parameter type converts the pointer to its MxReferenceCountable base before the address is
// taken, which matters for a class with several bases.
MtOSIWord Word(MxReferenceCountable* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

// Every kind of object is added by the script class, hidden, under the next identifier; the
// scripts' Show and Hide work on the unlit group; a font draws with its alpha channel.
TEST_F(EffectsDirectorTest, TheScriptsAddEveryKindOfObjectAndShowItUnlit)
{
    const McAutoRefPtr<GcLine> line = new GcLine;
    const McAutoRefPtr<GcRectangle> rect = new GcRectangle;
    const McAutoRefPtr<GcBigSprite> big = new GcBigSprite;
    const McAutoRefPtr<GcHudFont> font =
        new GcHudFont(McFixedStringTemplate<255>("none"), 4, 4, 33, McFixedStringTemplate<255>("text"), 8, 8);
    // This has to hold at the start, or the check after the loop would not show that adding the
    // font switched the alpha channel on.
    ASSERT_FALSE(font->mDoAlphaChannel);
    struct Case {
        const char* function;
        MxReferenceCountable* object;
        MtUInt16 type;
    };
    const Case cases[] = {{"AddSprite", mSprite, theOSIType<GcSprite>()},
                          {"AddLine", line, theOSIType<GcLine>()},
                          {"AddRectangle", rect, theOSIType<GcRectangle>()},
                          {"AddFont", font, theOSIType<GcHudFont>()},
                          {"AddBigSprite", big, theOSIType<GcBigSprite>()}};
    McRenderNodeGroup& unlit = *GcEffectsDirector::sMainEffectsNode;
    MtULong previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const McOSIVariant id = Call(c.function, Word(c.object), c.type);
        EXPECT_EQ(id.type, kOSIInteger);
        // The first case has no predecessor: previous is still 0, while counting may already stand
        // higher from earlier effects.
        if (&c != cases) {
            EXPECT_EQ(id.value, previous + 1);
        }
        previous = id.value;
        EXPECT_EQ(Children(unlit), 0) << "added hidden";
        Call("Show", id.value, kOSIInteger);
        // Fatal, because the next checks read the group's first child.
        ASSERT_EQ(Children(unlit), 1);
        // Both sides are brought to McRenderObject*, since pointers to different bases of one
        // object need not hold the same address.
        EXPECT_EQ(static_cast<McRenderObject*>(unlit[0]->mRenderObject),
                  dynamic_cast<McRenderObject*>(c.object));
        EXPECT_EQ(unlit[0]->mID.mIdentifier, id.value);
        Call("Hide", id.value, kOSIInteger);
        EXPECT_EQ(Children(unlit), 0);
        // Shown once more so that Remove is tried on an effect that is in the group.
        Call("Show", id.value, kOSIInteger);
        Call("Remove", id.value, kOSIInteger);
        EXPECT_EQ(Children(unlit), 0);
    }
    EXPECT_TRUE(font->mDoAlphaChannel) << "and stays so after the effect is gone";
    EXPECT_EQ(Call("AddLine", 0, theOSIType<GcLine>()).value, 0u) << "no object";
}

} // namespace
