// The area director's script class: the lookups hand out a registered object of their class as a
// value holding its own reference, and nothing for an identifier that names nothing or an object
// of another class; the nearest limits keep what the script set, the count its low byte.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/Bosses/GfHive.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfDeviceOptions.h"
#include "render/MfRenderNodeGroup.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

// The method's token comes first and the class's second. A missing registration fails the test
// here, but null is still returned, so callers must check before using it.
const McOSISystem::RegisteredFunction* Function(const char* name)
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken(name), McOSISystem::GetToken("GcAreaDirector"));
    EXPECT_NE(function, nullptr) << name;
    return function;
}

// Calls the native function directly, without running a script. Arguments are raw words, so a
// float has to be passed as its bits, and those not given are zero.
McOSIVariant Call(const char* name, MtOSIWord first = 0, MtOSIWord second = 0)
{
    const McOSISystem::RegisteredFunction* function = Function(name);
    if (!function)
        return {};
    return function->mFunction(nullptr, first, second, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Checks the registered signature on each lookup before making the call. The second integer
// argument is left at zero.
McOSIVariant GetMoveableObj(McIdentifier id)
{
    if (const McOSISystem::RegisteredFunction* function = Function("GetMoveableObj")) {
        EXPECT_EQ(function->mMinArgs, 2);
        EXPECT_EQ(function->mMaxArgs, 2);
        EXPECT_EQ(function->mArgTypes[0], kOSIInteger);
        EXPECT_EQ(function->mArgTypes[1], kOSIInteger);
    }
    return Call("GetMoveableObj", id.mIdentifier);
}

TEST(AreaDirectorScript, GetMoveableObjHandsOutOnlyMoveableObjects)
{
    const McIdentifier ball(MrFourCC("ball")), post(MrFourCC("post"));
    // The test holds a reference of its own, which keeps the object valid for the comparison made
    // after Remove.
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj;
    ASSERT_TRUE(GcAreaDirector::Add(object, ball));
    // A plain group stands for a registered object of the wrong class. The director's reference is
    // the only one the test leaves it with.
    ASSERT_TRUE(GcAreaDirector::Add(new McRenderNodeGroup, post));

    const McOSIVariant found = GetMoveableObj(ball);
    EXPECT_EQ(found.type, theOSIType<GcMoveableObj>());
    EXPECT_EQ(MrOSIObjectOf<GcMoveableObj>(found), static_cast<GcMoveableObj*>(object));
    // An object of the wrong class and an unknown identifier give the same empty value, so a
    // script cannot tell them apart.
    EXPECT_EQ(GetMoveableObj(post).type, kOSINothing) << "a registered object of another class";
    EXPECT_EQ(GetMoveableObj(McIdentifier(MrFourCC("none"))).type, kOSINothing);

    // The value is still held at this point, so its object must remain reachable after the
    // director has let go of it.
    GcAreaDirector::Remove(ball);
    GcAreaDirector::Remove(post);
    EXPECT_EQ(MrOSIObjectOf<GcMoveableObj>(found), static_cast<GcMoveableObj*>(object))
        << "the script value holds its own reference";
    // The value came straight from the native function, so the test has to give its reference back
    // itself, using the word as the handle.
    GetGlobalOSISystem().NativeObjects().Release(found.Word());
}

TEST(AreaDirectorScript, AreasAndHivesComeBackAsTheirClass)
{
    const McIdentifier pool(MrFourCC("pool")), hive(MrFourCC("hive")), post(MrFourCC("post"));
    const McAutoRefPtr<GcArea> area = new GcArea;
    const McAutoRefPtr<GcHive> nest = new GcHive;
    ASSERT_TRUE(GcAreaDirector::Add(area, pool));
    ASSERT_TRUE(GcAreaDirector::Add(nest, hive));
    ASSERT_TRUE(GcAreaDirector::Add(new McRenderNodeGroup, post));

    const McOSISystem::RegisteredFunction* getArea = Function("GetArea");
    ASSERT_NE(getArea, nullptr);
    EXPECT_EQ(getArea->mMinArgs, 1) << "the area argument may be left out";
    EXPECT_EQ(getArea->mMaxArgs, 2);
    // Collects the values that hold a reference, so that all can be released at the end. Empty
    // results are not added, as they hold none.
    std::vector<McOSIVariant> held;
    // The area argument makes no difference to the lookup: zero and an identifier that names
    // nothing here return the same area.
    for (MtOSIWord second : {MtOSIWord(0), MtOSIWord(MrFourCC("else"))}) {
        held.push_back(Call("GetArea", pool.mIdentifier, second));
        EXPECT_EQ(MrOSIObjectOf<GcArea>(held.back()), static_cast<GcArea*>(area));
    }
    // One reference is the test's own, one the director's, and one belongs to each of the two
    // values from the loop. The count is taken before GetMainArea adds another.
    EXPECT_EQ(area->mRefCount, 4) << "each value holds a reference";
    held.push_back(Call("GetHive", hive.mIdentifier));
    EXPECT_EQ(MrOSIObjectOf<GcHive>(held.back()), static_cast<GcHive*>(nest));
    EXPECT_EQ(Call("GetArea", post.mIdentifier).type, kOSINothing);
    // The lookups check the class in both directions: a hive is not handed out as an area, nor an
    // area as a hive.
    EXPECT_EQ(Call("GetArea", hive.mIdentifier).type, kOSINothing);
    EXPECT_EQ(Call("GetHive", pool.mIdentifier).type, kOSINothing);
    EXPECT_EQ(Call("GetHive", MrFourCC("none")).type, kOSINothing);

    EXPECT_EQ(Call("GetMainArea").type, kOSINothing) << "no main area yet";
    // Only the identifier is stored, so GetMainArea has to find the area in the registry. It is
    // cleared again below because the static outlives the test.
    GcAreaDirector::sMainAreaID = pool;
    held.push_back(Call("GetMainArea"));
    EXPECT_EQ(MrOSIObjectOf<GcArea>(held.back()), static_cast<GcArea*>(area));
    GcAreaDirector::sMainAreaID = kNoIdentifier;

    for (const McOSIVariant& value : held)
        GetGlobalOSISystem().NativeObjects().Release(value.Word());
    for (const McIdentifier id : {pool, hive, post})
        GcAreaDirector::Remove(id);
}

// The first checks read the starting values, so they depend on other tests having put back what
// they changed.
TEST(AreaDirectorScript, SettingsReadBackAsTheDirectorKeepsThem)
{
    EXPECT_EQ(Call("GetCurrentLevel").Word(), 0x3F3F3F3Fu) << "no level yet";
    EXPECT_EQ(Call("GetCurrentArea").Word(), 0x3F3F3F3Fu) << "no area yet";
    EXPECT_EQ(Call("GetNearestMax").Word(), 4u);
    const McOSIVariant distance = Call("GetNearestMaxDist");
    EXPECT_EQ(distance.type, kOSIFloat);
    // The word carries the bits of the float, so it is converted by its bits; an ordinary
    // conversion would give a large integer instead of 300.
    EXPECT_EQ(std::bit_cast<float>(MtULong(distance.Word())), 300.0f);

    // 300 is 256 + 44, and the count is kept in one byte, so 44 is what remains. The setter does
    // not clamp it to 255.
    Call("SetNearestMax", 300);
    EXPECT_EQ(Call("GetNearestMax").Word(), 44u) << "the low byte";
    EXPECT_EQ(GcAreaDirector::sMaxObjects, 44);
    Call("SetNearestMaxDist", std::bit_cast<MtULong>(12.5f));
    EXPECT_EQ(GcAreaDirector::sMaxObjectDist, 12.5f);
    EXPECT_EQ(std::bit_cast<float>(MtULong(Call("GetNearestMaxDist").Word())), 12.5f);
    GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
    EXPECT_EQ(Call("GetCurrentArea").Word(), MrFourCC("are1"));
    GcAreaDirector::sCurAreaID = kNoIdentifier;
    // There is no fixture to do it, so the limits are restored by hand for the tests that follow.
    GcAreaDirector::sMaxObjects = 4;
    GcAreaDirector::sMaxObjectDist = 300.0f;
}

TEST(AreaDirectorScript, RowsFadeAndRemoveObjectsAndStoreTheFog)
{
    GcGame::sMainAreaNode = new GcRenderNodeGroup;
    GcAreaDirector::Init();
    const McIdentifier ball(MrFourCC("ball"));
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj("ball", ball);
    ASSERT_TRUE(GcAreaDirector::Add(object, ball));
    // Listed directly instead of through Show. The object is a candidate, which is enough for the
    // fades to reach it, but no selection runs, so it is never near.
    GcAreaDirector::sObjIDs.push_back(ball);
    // A fade already under way lets the first row show that setting the alpha stops it.
    object->mFadeSpeed = 0.5f;
    // The rows share one object and must run in this order: the alpha clears the flag, the next
    // two rows switch it on and off, and Remove comes last because the object cannot be found by
    // its identifier afterwards.
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void(const McOSIVariant&)> check;
    } rows[] = {
        {"SetAllObjectsAlpha",
         {"PushConstantf32 0.25"},
         [&](const McOSIVariant&) {
             EXPECT_EQ(object->mTrans, 0.25f);
             EXPECT_EQ(object->mFadeSpeed, 0.0f);
             EXPECT_FALSE(object->mAdFade);
         }},
        {"SetAllObjectsADFade",
         {"PushConstanti32 1"},
         [&](const McOSIVariant&) { EXPECT_TRUE(object->mAdFade); }},
        {"SetAllObjectsADFade",
         {"PushConstanti32 0"},
         [&](const McOSIVariant&) { EXPECT_FALSE(object->mAdFade); }},
        // Start and end are stored negated.
        {"SetFog",
         {"PushConstanti32 16711680", "PushConstantf32 10", "PushConstantf32 200", "PushConstantf32 0.5"},
         [](const McOSIVariant&) {
             // The colour is passed as a decimal integer: 16711680 is 255 times 65536, which is
             // 0xFF0000.
             EXPECT_EQ(McDeviceOptions::sFogColour, 0xFF0000u);
             EXPECT_EQ(McDeviceOptions::sFogStart, -10.0f);
             EXPECT_EQ(McDeviceOptions::sFogEnd, -200.0f);
             EXPECT_EQ(McDeviceOptions::sFogDensity, 0.5f);
         }},
        {"Remove",
         {"PushConstanti32 " + std::to_string(ball.mIdentifier), "PushConstanti32 0"},
         [&](const McOSIVariant&) { EXPECT_EQ(GcAreaDirector::Get(ball), nullptr); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        // Unlike Call, this runs the method from script instructions, so the arguments are pushed
        // as text and an error comes back in the status.
        const auto [status, result] = RunScript("GcAreaDirector", row.method, row.args);
        EXPECT_EQ(status.mError, _kNoException);
        row.check(result);
    }
    // The test listed and registered by hand, so it also clears the list, the nodes and the
    // director before letting go of the main area node.
    GcAreaDirector::sObjIDs.clear();
    GcAreaDirector::ResetNodes();
    GrInitAreaDirector(true);
    GcGame::sMainAreaNode = nullptr;
}

} // namespace
