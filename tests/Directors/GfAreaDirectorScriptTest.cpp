// The area director's script function "GetMoveableObj": a moveable object registered under the
// identifier comes back as a "GcMoveableObj" value holding its own reference; an identifier that
// names nothing, or something that is no moveable object, gives nothing.
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "render/MfRenderNodeGroup.h"
#include "script/osi/MfOSIBinding.h"

#include <gtest/gtest.h>

namespace {

McOSIVariant GetMoveableObj(McIdentifier id)
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("GetMoveableObj"), McOSISystem::GetToken("GcAreaDirector"));
    EXPECT_NE(function, nullptr);
    if (!function)
        return {};
    EXPECT_EQ(function->mMinArgs, 2);
    EXPECT_EQ(function->mMaxArgs, 2);
    EXPECT_EQ(function->mArgTypes[0], kOSIInteger);
    EXPECT_EQ(function->mArgTypes[1], kOSIInteger);
    return function->mFunction(nullptr, id.mIdentifier, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

TEST(AreaDirectorScript, GetMoveableObjHandsOutOnlyMoveableObjects)
{
    const McIdentifier ball(MrFourCC("ball")), post(MrFourCC("post"));
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj;
    ASSERT_TRUE(GcAreaDirector::Add(object, ball));
    ASSERT_TRUE(GcAreaDirector::Add(new McRenderNodeGroup, post));

    const McOSIVariant found = GetMoveableObj(ball);
    EXPECT_EQ(found.type, theOSIType<GcMoveableObj>());
    EXPECT_EQ(MrOSIObjectOf<GcMoveableObj>(found), static_cast<GcMoveableObj*>(object));
    EXPECT_EQ(GetMoveableObj(post).type, kOSINothing) << "a registered object of another class";
    EXPECT_EQ(GetMoveableObj(McIdentifier(MrFourCC("none"))).type, kOSINothing);

    GcAreaDirector::Remove(ball);
    GcAreaDirector::Remove(post);
    EXPECT_EQ(MrOSIObjectOf<GcMoveableObj>(found), static_cast<GcMoveableObj*>(object))
        << "the script value holds its own reference";
    GetGlobalOSISystem().NativeObjects().Release(found.Word());
}

} // namespace
