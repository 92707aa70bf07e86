/*
 * Checks a plain render object's default axes and position, how a matrix changes them, and the
 * director's named registry. The first two tests each build one object and read its vectors back.
 * The registry test works on static state, so it ends with the stop call, which leaves neither a
 * current render object nor a registered one behind.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRenderObjectDirector.h"

namespace {

TEST(McRenderObject, Defaults)
{
    McAutoRefPtr<McRenderObject> object(new McRenderObject());
    EXPECT_TRUE(object->Process(0, 0, nullptr));
    EXPECT_EQ(object->Render(nullptr), -1);
    EXPECT_EQ(object->mStateStamp, kDoneToggle1);
    ExpectVectorNear(object->GetDefaultForward(), 0, 0, 1, 0);
    ExpectVectorNear(object->GetDefaultUp(), 0, 1, 0, 0);
    ExpectVectorNear(object->GetDefaultRight(), -1, 0, 0, 0);
    ExpectPointNear(object->GetDefaultPosition(), 0, 0, 0, 0);
}

TEST(McRenderObject, TransformedAxesAndPosition)
{
    McAutoRefPtr<McRenderObject> object(new McRenderObject());
    object->mBounder.mOrigin = McPoint3d(4, 5, 6);
    McPoint3d position;
    ExpectPointNear(object->GetDefaultPosition(), 4, 5, 6, 0);
    ExpectPointNear(object->GetTransformedPosition(position, Translation(1, 2, 3)), 5, 7, 9);
    McVector forward, up, right;
    ExpectVectorNear(object->GetTransformedForward(forward, Translation(1, 2, 3)), 0, 0, 1);

    // Scaling scales the axes: nothing normalises them. A quarter turn about z, doubled.
    const McMatrix m = MakeMatrix({{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {1, 0, 0, 1}});
    object->GetTransformedOrientation(position, forward, up, right, m);
    // Points multiply the matrix from the left, so the origin (4, 5, 6) gives x = 5 * -2 + 1 = -9,
    // y = 4 * 2 = 8 and z = 6 * 2 = 12. The axes take no translation: up (0, 1, 0) becomes (-2, 0,
    // 0).
    ExpectPointNear(position, -9, 8, 12);
    ExpectVectorNear(forward, 0, 0, 2);
    ExpectVectorNear(up, -2, 0, 0);
    ExpectVectorNear(right, 0, -2, 0);

    object->GetDefaultOrientation(position, forward, up, right);
    ExpectPointNear(position, 4, 5, 6, 0);
    ExpectVectorNear(right, -1, 0, 0, 0);
}

// Opens the director's registry to the test, as the set-up and HUD code are let in.
struct Director : McRenderObjectDirector {
    using McRenderObjectDirector::AddCountable;
    using McRenderObjectDirector::GetCountable;
};

TEST(McRenderObjectDirector, RegistryKeepsTheFirstAndEmptiesAtStop)
{
    const McIdentifier main(MrFourCC("main"));
    McAutoRefPtr<McRenderObject> first(new McRenderObject());
    McAutoRefPtr<McRenderObject> second(new McRenderObject());
    EXPECT_TRUE(Director::AddCountable(first, main));
    EXPECT_FALSE(Director::AddCountable(second, main));
    EXPECT_EQ(Director::GetCountable(main), static_cast<MxReferenceCountable*>(first));
    // One reference is the local pointer's and one the registry's; the refused second object gains
    // none.
    EXPECT_EQ(first->mRefCount, 2);
    EXPECT_EQ(second->mRefCount, 1);
    EXPECT_EQ(Director::GetCountable(MrFourCC("hud ")), nullptr);

    McRenderObjectDirector::sCurrentRenderObject = new McRenderNode();
    // With false the call leaves both the current object and the registry as they are; true
    // empties them.
    MrInitRenderObjectDirector(false);
    EXPECT_NE(McRenderObjectDirector::sCurrentRenderObject, nullptr);
    EXPECT_EQ(Director::GetCountable(main), static_cast<MxReferenceCountable*>(first));

    MrInitRenderObjectDirector(true);
    EXPECT_EQ(McRenderObjectDirector::sCurrentRenderObject, nullptr);
    EXPECT_EQ(Director::GetCountable(main), nullptr);
    EXPECT_EQ(first->mRefCount, 1);
}

} // namespace
