#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfMatrixTransform.h"
#include "render/MfRenderNodeGroup.h"

#include <cmath>

namespace {

using SceneTreeTest = RenderFrameTest;

McRenderNode* Attach(McRenderNodeGroup& group, McRenderNode* child, const McMatrix& local)
{
    child->mTransform = new McMatrixTransform(local);
    child->SetParentNode(&group);
    group.push_back(child);
    return child;
}

struct Sphere {
    double x, y, r;
};

// The smallest sphere around two spheres in the plane z = 0, neither inside the other.
Sphere Union(const Sphere& a, const Sphere& b)
{
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    const double r = (d + a.r + b.r) / 2;
    const double t = (r - a.r) / d;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, r};
}

// A quarter turn about z: x goes to y.
McMatrix QuarterTurn()
{
    return MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
}

TEST_F(SceneTreeTest, SmallTreeUpdatesOncePerFrameWithWorldMatricesAndBounds)
{
    McAutoRefPtr<CountingObject> shared(new CountingObject());
    shared->mBounder = McBoundingSphere(McPoint3d(0, 0, 0), 1);
    McAutoRefPtr<CountingObject> late(new CountingObject());
    late->mBounder = McBoundingSphere(McPoint3d(0, 0, 0), 4);

    McAutoRefPtr<McRenderNodeGroup> root(new McRenderNodeGroup());
    root->mTransform = new McMatrixTransform(Translation(0, 10, 0));
    auto* arm = static_cast<McRenderNodeGroup*>(Attach(*root, new McRenderNodeGroup(), QuarterTurn()));
    McRenderNode* hand = Attach(*arm, new McRenderNode(shared), Translation(2, 0, 0));
    McRenderNode* finger = Attach(*arm, new McRenderNode(late), Translation(0, 3, 0));
    McRenderNode* foot = Attach(*root, new McRenderNode(shared), Translation(-5, 0, 0));
    mManager.AddProcess(root, McProcessManager::kPriority2);
    // The root joins at the end of a frame and is due from the frame whose stamp it carries.
    for (int frame = 0; frame < 3 && shared->mProcessed == 0; ++frame)
        RunFrame();
    ASSERT_EQ(shared->mProcessed, 1);
    shared->mProcessed = shared->mCached = late->mProcessed = 0;

    for (int frame = 1; frame <= 2; ++frame) {
        late->mNotReady = 1; // asks for a further pass in the same frame
        RunFrame();
        EXPECT_EQ(shared->mProcessed, frame);
        EXPECT_EQ(shared->mCached, frame); // the second node sharing it only caches
        EXPECT_EQ(late->mProcessed, 2 * frame);
    }
    const McMatrix armWorld = Multiply(QuarterTurn(), Translation(0, 10, 0));
    ExpectMatrixNear(*arm->GetWorldMatrix(), armWorld);
    ExpectMatrixNear(*hand->GetWorldMatrix(), Multiply(Translation(2, 0, 0), armWorld));
    ExpectMatrixNear(*finger->GetWorldMatrix(), Multiply(Translation(0, 3, 0), armWorld));
    ExpectMatrixNear(*foot->GetWorldMatrix(), Translation(-5, 10, 0));

    // Each node's bounds lie in its parent's frame.
    ExpectPointNear(hand->mBounder.mOrigin, 2, 0, 0);
    const Sphere inArm = Union({2, 0, 1}, {0, 3, 2});
    const Sphere arms{-inArm.y, inArm.x, inArm.r}; // turned into the root's frame
    ExpectPointNear(arm->mBounder.mOrigin, float(arms.x), float(arms.y), 0, 1e-4f);
    EXPECT_NEAR(arm->mBounder.mRadius, arms.r, 1e-4);
    const Sphere all = Union(arms, {-5, 0, 1});
    ExpectPointNear(root->mBounder.mOrigin, float(all.x), float(all.y + 10), 0, 1e-4f);
    EXPECT_NEAR(root->mBounder.mRadius, all.r, 1e-4);
    ExpectMatrixNear(gProcessManager->GetWorldMatrix(), kIdentityMatrix);
}

TEST_F(SceneTreeTest, ChildErrorLeavesTheMatrixStackEmpty)
{
    McAutoRefPtr<CountingObject> thrower(new CountingObject());
    thrower->mThrowOnProcess = true;
    McAutoRefPtr<McRenderNodeGroup> root(new McRenderNodeGroup());
    root->mTransform = new McMatrixTransform(Translation(1, 2, 3));
    auto* inner =
        static_cast<McRenderNodeGroup*>(Attach(*root, new McRenderNodeGroup(), Translation(0, 1, 0)));
    Attach(*inner, new McRenderNode(thrower), Translation(0, 0, 1));
    RunFrame();
    EXPECT_THROW(root->Process(0, 0), McCatchMessage);
    ExpectMatrixNear(gProcessManager->GetWorldMatrix(), kIdentityMatrix);
    EXPECT_THROW(gProcessManager->PopMatrix(), McCatchMessage); // nothing was left pushed
}

} // namespace
