/*
 * Checks a single render node: when it runs its object, how it works out its world matrix and
 * bounds, and what it leaves behind when the object is not ready or throws. Some tests register
 * nodes with the process manager and let RunFrame drive them; others call Process themselves after
 * RunFrame has set the frame stamp. The object's own stamp decides whether it is processed or its
 * cached result is used, so nodes that share an object do its work once per frame.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRenderNode.h"
#include "render/MfScaleTransform.h"
#include "render/MfTranslateTransform.h"

namespace {

using RenderNodeTest = RenderFrameTest;

McRenderNode* MakeRoot(McRenderObject* object, McProcessManager& manager)
{
    auto* node = new McRenderNode(object);
    // The manager now runs the node during RunFrame, so tests that use MakeRoot do not call
    // Process themselves.
    manager.AddProcess(node, McProcessManager::kPriority2);
    return node;
}

struct StampCase {
    MtUInt8 stamp;
    // Running totals, as the counter is not reset between frames: {0, 1, 2} means skipped in frame
    // 1 and processed in frames 2 and 3.
    int processedInFrame[3]; // after frames 1, 2 and 3 (frame stamps 1, 0, 1)
};

class RenderNodeStamps : public RenderFrameTest, public ::testing::WithParamInterface<StampCase> {};

// The scheduler flips its stamp 0 -> 1 -> 0 -> 1; an object runs while its byte equals it.
TEST_P(RenderNodeStamps, ObjectIsProcessedOnlyWhenDue)
{
    const StampCase& c = GetParam();
    McAutoRefPtr<CountingObject> object(new CountingObject());
    // The cast lets the table use any byte. 255 equals neither frame stamp, so that object never
    // becomes due.
    object->mStateStamp = MeStateStamp(c.stamp);
    McAutoRefPtr<McRenderNode> node(new McRenderNode(object));
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        EXPECT_TRUE(node->Process(0, 0));
        EXPECT_EQ(object->mProcessed, c.processedInFrame[frame]) << "frame " << frame + 1;
        // Each frame takes exactly one of the two paths. An object starting at stamp 0 ends with 2
        // processed and 1 cached, 3 in all.
        EXPECT_EQ(object->mProcessed + object->mCached, frame + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Render, RenderNodeStamps,
                         ::testing::Values(StampCase{1, {1, 2, 3}}, StampCase{0, {0, 1, 2}},
                                           StampCase{255, {0, 0, 0}}));

TEST_F(RenderNodeTest, SharedObjectIsProcessedOncePerFrame)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<McRenderNode> first(MakeRoot(object, mManager));
    McAutoRefPtr<McRenderNode> second(MakeRoot(object, mManager));
    // The additions take effect at the end of the first frame; new processes are due in frames
    // of stamp 1, so the nodes run from the third frame on.
    RunFrame();
    RunFrame();
    // Counting starts here, so the two warm-up frames cannot affect the totals.
    object->mProcessed = object->mCached = 0;
    for (int frame = 1; frame <= 3; ++frame) {
        RunFrame();
        EXPECT_EQ(object->mProcessed, frame);
        // Whichever node comes first processes the object and moves its stamp on, so the other
        // finds it done and takes the cached path.
        EXPECT_EQ(object->mCached, frame);
    }
}

TEST_F(RenderNodeTest, NotReadyObjectIsRetriedWithinTheFrame)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<McRenderNode> node(MakeRoot(object, mManager));
    RunFrame();
    RunFrame();
    object->mProcessed = object->mCached = 0;
    object->mNotReady = 2;
    RunFrame();
    // Two attempts fail and the third succeeds, all inside one RunFrame. The next frame needs a
    // single attempt, which makes 4.
    EXPECT_EQ(object->mProcessed, 3);
    RunFrame();
    EXPECT_EQ(object->mProcessed, 4);
}

TEST_F(RenderNodeTest, WorldMatrixAndBounds)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    object->mBounder = McBoundingSphere(McPoint3d(1, 0, 0), 1);
    McAutoRefPtr<McRenderNode> node(new McRenderNode(object));
    McAutoRefPtr<McRenderNode> leaf(new McRenderNode(nullptr, node));
    // Nothing has been processed yet, so neither the leaf nor its parent has a matrix to give.
    EXPECT_EQ(leaf->GetWorldMatrix(), nullptr);

    node->mTransform = new McScaleTransform(McPoint3d(2, 2, 2));
    RunFrame();
    // The world matrix is the local matrix times the parent's, the top of the stack.
    gProcessManager->PushMatrix(Translation(0, 0, 5));
    EXPECT_TRUE(node->Process(0, 0));
    gProcessManager->PopMatrix();
    // The scale applies first and the parent's translation after it, so z stays 5; the opposite
    // order would give 10.
    ExpectMatrixNear(*node->GetWorldMatrix(),
                     MakeMatrix({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 5, 1}}));
    // The bounds are in the parent's frame: the scale doubles centre and radius, but the pushed
    // translation of 5 is not included.
    ExpectPointNear(node->mBounder.mOrigin, 2, 0, 0);
    EXPECT_FLOAT_EQ(node->mBounder.mRadius, 2);
    // A node without a transformation answers with its ancestor's matrix.
    EXPECT_TRUE(leaf->Process(0, 0));
    EXPECT_EQ(leaf->GetWorldMatrix(), node->GetWorldMatrix());
    ExpectMatrixNear(gProcessManager->GetWorldMatrix(), kIdentityMatrix);
}

TEST_F(RenderNodeTest, NodeWithoutPartsKeepsItsBounds)
{
    McAutoRefPtr<McRenderNode> node(new McRenderNode());
    // With neither object nor transformation there is nothing to compute bounds from, so values
    // set from outside must survive, unlike those of an empty group.
    node->mBounder = McBoundingSphere(McPoint3d(4, 5, 6), 9);
    RunFrame();
    EXPECT_TRUE(node->Process(0, 0));
    ExpectPointNear(node->mBounder.mOrigin, 4, 5, 6);
    EXPECT_EQ(node->GetWorldMatrix(), nullptr);
    EXPECT_EQ(node->Render(), -1);
}

TEST_F(RenderNodeTest, ObjectNotReadyKeepsBoundsButRecordsMatrix)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    object->mBounder = McBoundingSphere(McPoint3d(1, 1, 1), 1);
    object->mNotReady = 1;
    McAutoRefPtr<McRenderNode> node(new McRenderNode(object));
    node->mTransform = new McTranslateTransform(McPoint3d(0, 3, 0));
    RunFrame();
    EXPECT_FALSE(node->Process(0, 0));
    // The radius is still that of a new node. The matrix is recorded even so, which means it is
    // set whether or not the object succeeds.
    EXPECT_EQ(node->mBounder.mRadius, 0.0f);
    ExpectMatrixNear(*node->GetWorldMatrix(), Translation(0, 3, 0));
    EXPECT_TRUE(node->Process(0, 0));
    // The retry in the same frame succeeds, and (1, 1, 1) moved by (0, 3, 0) gives (1, 4, 1).
    ExpectPointNear(node->mBounder.mOrigin, 1, 4, 1);
}

TEST_F(RenderNodeTest, ErrorIsRaisedAfterThePop)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    object->mThrowOnProcess = true;
    McAutoRefPtr<McRenderNode> node(new McRenderNode(object));
    node->mTransform = new McTranslateTransform(McPoint3d(0, 3, 0));
    RunFrame();
    EXPECT_THROW(node->Process(0, 0), McCatchMessage);
    // Proves that the stack is balanced: had the node left its matrix there, this pop would take
    // it off without an error.
    EXPECT_THROW(gProcessManager->PopMatrix(), McCatchMessage);
    ExpectMatrixNear(*node->GetWorldMatrix(), Translation(0, 3, 0));
}

TEST_F(RenderNodeTest, CopiesShareTheirParts)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<McRenderNode> parent(new McRenderNode());
    McAutoRefPtr<McRenderNode> node(new McRenderNode(object, parent, MrFourCC("hero"), 0x11));
    node->mTransform = new McTranslateTransform();
    McAutoRefPtr<McRenderNode> copy(node->Clone());
    EXPECT_EQ(copy->mRenderObject, object);
    EXPECT_EQ(copy->mTransform, node->mTransform);
    EXPECT_EQ(copy->mParent, parent);
    EXPECT_EQ(copy->mID, node->mID);
    // One reference each from the local pointer, the node and the copy.
    EXPECT_EQ(object->mRefCount, 3);
    EXPECT_EQ(copy->mStateStamp, kDoneToggle1);

    EXPECT_EQ(node->FindChild(MrFourCC("hero"), 0, false), node);
    // A plain node has no children, so with itself left out no depth can find a match.
    EXPECT_EQ(node->FindChild(MrFourCC("hero"), 5, true), nullptr);
    parent->mID = MrFourCC("hero");
    // Both nodes now carry the identifier; leaving the starting node out is what makes the parent
    // the answer.
    EXPECT_EQ(node->FindParent(MrFourCC("hero"), 1, true), parent);
}

} // namespace
