/*
 * Checks three small pieces of the renderer: the object that forwards to a geometry, the display
 * object and the comparison that sorts nodes by distance. A recording geometry stands behind the
 * first, and the others are judged by their return values. Objects made through the run-time type
 * node start without the data a constructor would supply, so they cover the empty state.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfGLRenderObject.h"
#include "render/MfGeometryRenderObject.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfZOrderGreater.h"

#include <memory>

namespace {

class CountingGeometry : public McGeometryBase {
public:
    // Returns false so that a true from Process can't have come from here.
    bool Update(double time, double step) override
    {
        mTime = time;
        mStep = step;
        return false;
    }
    // The two weights tell the flag's values apart: a total of 1 means exactly one draw, made with
    // true.
    void Draw(bool flag) override { mDrawn += flag ? 1 : 100; }
    double mTime = 0, mStep = 0;
    int mDrawn = 0;
};

TEST(SimpleObjects, GeometryObjectForwardsUpdateAndDraw)
{
    McAutoRefPtr<CountingGeometry> geometry(new CountingGeometry());
    McAutoRefPtr<McGeometryRenderObject> object(new McGeometryRenderObject(geometry));
    EXPECT_TRUE(object->Process(2.5, 0.25, nullptr)); // the geometry's answer is ignored
    EXPECT_EQ(geometry->mTime, 2.5);
    EXPECT_EQ(geometry->mStep, 0.25);
    EXPECT_EQ(object->Render(nullptr), -1);
    EXPECT_EQ(geometry->mDrawn, 1);

    // This object has no geometry, and both calls must cope with that and answer as usual.
    std::unique_ptr<MxTypedBase> empty(McGeometryRenderObject::_rtti_node.New());
    auto* plain = static_cast<McGeometryRenderObject*>(empty.get());
    EXPECT_TRUE(plain->Process(0, 0, nullptr));
    EXPECT_EQ(plain->Render(nullptr), -1);
    EXPECT_TRUE(McGeometryRenderObject::_rtti_node.IsMember(McRenderObject::_rtti_node.mTypeId));
}

TEST(SimpleObjects, DisplayObjectIsNeverDeferred)
{
    McAutoRefPtr<McRenderer> renderer(new McRenderer());
    McRendererDirector::sCurrentRenderer = renderer;
    std::unique_ptr<MxTypedBase> made(McGLRenderObject::_rtti_node.New());
    auto* object = static_cast<McGLRenderObject*>(made.get());
    EXPECT_EQ(object->mDisplayObject, 0x3F3F3F3Fu);
    McAutoRefPtr<McRenderNode> node(new McRenderNode(new McGLRenderObject()));
    EXPECT_EQ(node->Render(), -1);
    McRendererDirector::sCurrentRenderer = nullptr;
}

TEST(SimpleObjects, ZOrderPutsTheFartherNodeFirst)
{
    McMatrix nearWorld = Translation(0, 0, -2);
    McMatrix farWorld = Translation(0, 5, 0);
    McAutoRefPtr<McRenderNode> nearNode(new McRenderNode());
    McAutoRefPtr<McRenderNode> farNode(new McRenderNode());
    McAutoRefPtr<McRenderNode> twin(new McRenderNode());
    nearNode->mWorldMatrix = &nearWorld;
    farNode->mWorldMatrix = &farWorld;
    twin->mWorldMatrix = &farWorld;
    // From this point nearNode is 3 away and farNode about 5.1, the root of 26. Comparing depth
    // alone would give 3 against 1 and reverse the order.
    const McZOrderGreater order(McPoint3d(0, 0, 1));
    EXPECT_TRUE(order.greater(farNode, nearNode));
    EXPECT_FALSE(order.greater(nearNode, farNode));
    // Equal distances must compare false both ways, as a sort needs a strict ordering.
    EXPECT_FALSE(order.greater(farNode, twin)); // equal distances
}

} // namespace
