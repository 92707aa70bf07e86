/*
 * Checks how a group of render nodes processes, bounds, searches, copies and releases its
 * children. The tests build small trees with AddChild, call RunFrame to move the frame stamp on,
 * then call Process on the group directly and look at the matrices, bounds, stamps and call counts
 * left behind. A false result from Process means that the group has to be processed again, which
 * the retry test follows step by step within one frame.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRenderNodeGroup.h"
#include "render/MfTranslateTransform.h"

#include <algorithm>

namespace {

using RenderNodeGroupTest = RenderFrameTest;

McRenderNode* AddChild(McRenderNodeGroup& group, McRenderNode* child)
{
    // The parent link and the group's list are separate records, and both are needed: a child
    // without a transformation finds its world matrix through the parent, while the group finds
    // the child through the list.
    child->SetParentNode(&group);
    group.push_back(child);
    return child;
}

McRenderNode* Leaf(McRenderObject* object, float x, MtULong flags = 0x11)
{
    // The default flags make the leaf both enabled and visible; tests pass a single flag to take
    // one of the two away.
    auto* node = new McRenderNode(object, nullptr, kNoIdentifier, flags);
    node->mTransform = new McTranslateTransform(McPoint3d(x, 0, 0));
    return node;
}

// Removes the first node of its group when processed.
class Remover : public McRenderObject {
public:
    explicit Remover(McRenderNodeGroup* group) : mGroup(group) {}
    bool Process(double, double, McRenderNode* node) override
    {
        auto it = std::find(mGroup->begin(), mGroup->end(), node);
        if (it != mGroup->end()) {
            // The link is cleared before the erase, as the erase may drop the last reference to
            // the node. Nothing touches the node after that.
            node->SetParentNode(nullptr);
            mGroup->erase(it);
        }
        return true;
    }
    // A plain pointer, since the group already keeps this object alive through its node, and a
    // counted pointer back would close a cycle.
    McRenderNodeGroup* mGroup;
};

TEST_F(RenderNodeGroupTest, ChildrenBuildOnTheGroupAndBoundsFollowTheFlags)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    object->mBounder = McBoundingSphere(McPoint3d(0, 0, 0), 1);
    McAutoRefPtr<McRenderNodeGroup> group(new McRenderNodeGroup());
    group->mTransform = new McTranslateTransform(McPoint3d(0, 10, 0));
    McRenderNode* shown = AddChild(*group, Leaf(object, 4));
    // Enabled but not visible: the node is still processed and gets its matrix, but adds nothing
    // to the bounds.
    McRenderNode* hidden = AddChild(*group, Leaf(object, -40, McRenderNode::kEnabled));
    McRenderNode* disabled = AddChild(*group, Leaf(object, 80, McRenderNode::kVisible));

    RunFrame();
    EXPECT_TRUE(group->Process(0, 0));
    // The leaf's own (4, 0, 0) and the group's (0, 10, 0) add up. The bounds below take the same
    // path: the object's sphere at the origin moves to x = 4, then to y = 10.
    ExpectMatrixNear(*shown->GetWorldMatrix(), Translation(4, 10, 0));
    ExpectMatrixNear(*hidden->GetWorldMatrix(), Translation(-40, 10, 0));
    // The same pointer, not just equal values: the child has recorded no matrix, so the group's is
    // returned and its own offset of 80 does not appear.
    EXPECT_EQ(disabled->GetWorldMatrix(), group->GetWorldMatrix()); // never processed
    EXPECT_EQ(disabled->mStateStamp, kDoneToggle1);
    // Only the enabled and visible child counts, brought into the group's parent frame.
    ExpectPointNear(group->mBounder.mOrigin, 4, 10, 0);
    EXPECT_FLOAT_EQ(group->mBounder.mRadius, 1);
    // The group and its children must take off every matrix they pushed.
    ExpectMatrixNear(gProcessManager->GetWorldMatrix(), kIdentityMatrix);
}

TEST_F(RenderNodeGroupTest, EmptyGroupHasEmptyBounds)
{
    McAutoRefPtr<McRenderNodeGroup> group(new McRenderNodeGroup());
    // Starts with bounds that are not empty, to show that processing resets them and does not
    // merely leave them alone.
    group->mBounder = McBoundingSphere(McPoint3d(1, 1, 1), 4);
    RunFrame();
    EXPECT_TRUE(group->Process(0, 0));
    EXPECT_EQ(group->mBounder.mRadiusSquared, 0.0f);
    ExpectPointNear(group->mBounder.mOrigin, 0, 0, 0, 0);
}

TEST_F(RenderNodeGroupTest, ProcessOnceChildIsNeverProcessedAgain)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<McRenderNodeGroup> group(new McRenderNodeGroup());
    McRenderNode* once = AddChild(*group, new McRenderNode(object, nullptr, kNoIdentifier, 0x31));
    RunFrame();
    EXPECT_TRUE(group->Process(0, 0));
    // The child's stamp itself records that it has finished, once its first run has succeeded.
    EXPECT_EQ(once->mStateStamp, kNeverProcess);
    RunFrame();
    RunFrame();
    EXPECT_TRUE(group->Process(0, 0));
    EXPECT_EQ(object->mProcessed, 1);
}

TEST_F(RenderNodeGroupTest, ChildNotReadyOrRemovingItselfMakesTheGroupRetry)
{
    McAutoRefPtr<McRenderNodeGroup> group(new McRenderNodeGroup());
    McAutoRefPtr<CountingObject> late(new CountingObject());
    // One failed attempt, then success. Failed attempts count in mProcessed too, which is why late
    // ends at 2.
    late->mNotReady = 1;
    McAutoRefPtr<CountingObject> other(new CountingObject());
    AddChild(*group, new McRenderNode(new Remover(group)));
    AddChild(*group, new McRenderNode(late));
    AddChild(*group, new McRenderNode(other));
    RunFrame();
    EXPECT_FALSE(group->Process(0, 0)); // the remover took itself out: stop at once
    EXPECT_EQ(group->size(), 2u);
    EXPECT_EQ(late->mProcessed, 0);
    EXPECT_FALSE(group->Process(0, 0)); // late is not ready; the next child still runs
    EXPECT_EQ(other->mProcessed, 1);
    // Still the same frame: late runs a second time and succeeds, while other is already done and
    // is not run again.
    EXPECT_TRUE(group->Process(0, 0));
    EXPECT_EQ(late->mProcessed, 2);
    EXPECT_EQ(other->mProcessed, 1);
}

TEST_F(RenderNodeGroupTest, FindChildByDepth)
{
    const McIdentifier id(MrFourCC("lamp"));
    McAutoRefPtr<McRenderNodeGroup> root(new McRenderNodeGroup(nullptr, nullptr, id));
    auto* middle = new McRenderNodeGroup();
    AddChild(*root, middle);
    McRenderNode* first = AddChild(*middle, new McRenderNode(nullptr, nullptr, id));
    AddChild(*middle, new McRenderNode(nullptr, nullptr, id));
    McRenderNode* direct = AddChild(*root, new McRenderNode(nullptr, nullptr, id));

    // The last argument leaves the starting node out of the search, so at depth 0 nothing remains
    // to be found.
    EXPECT_EQ(root->FindChild(id, 0, false), root);
    EXPECT_EQ(root->FindChild(id, 0, true), nullptr);
    EXPECT_EQ(root->FindChild(id, 1, true), direct);
    // One level deeper the answer changes from direct to first, although direct is nearer the
    // root, because middle was added before it and is searched to the depth limit first.
    EXPECT_EQ(root->FindChild(id, 2, true), first); // depth first, in order
    EXPECT_EQ(root->FindChild(id, 0xFFFFFFFF, true), first);
}

TEST_F(RenderNodeGroupTest, CloneCopiesTheTreeAndSharesTheObjects)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<McRenderNodeGroup> root(new McRenderNodeGroup());
    auto* middle = new McRenderNodeGroup();
    AddChild(*root, middle);
    McRenderNode* leaf = AddChild(*middle, new McRenderNode(object));

    McAutoRefPtr<McRenderNode> copy(root->Clone());
    // Clone returns the base type. The outer cast is unchecked and relies on a group being cloned
    // as a group.
    auto* copyRoot = static_cast<McRenderNodeGroup*>(static_cast<McRenderNode*>(copy));
    ASSERT_EQ(copyRoot->size(), 1u);
    auto* copyMiddle = static_cast<McRenderNodeGroup*>(static_cast<McRenderNode*>((*copyRoot)[0]));
    EXPECT_NE(copyMiddle, middle);
    // Parent links in the copy must lead to the copied groups, not back into the original tree.
    EXPECT_EQ(copyMiddle->mParent, copyRoot);
    ASSERT_EQ(copyMiddle->size(), 1u);
    McRenderNode* copyLeaf = (*copyMiddle)[0];
    EXPECT_NE(copyLeaf, leaf);
    EXPECT_EQ(copyLeaf->mParent, copyMiddle);
    EXPECT_EQ(copyLeaf->mRenderObject, object);
}

TEST_F(RenderNodeGroupTest, ChildOutlivingItsGroupForgetsIt)
{
    // This reference keeps the child alive when the group goes out of scope at the end of the
    // block.
    McAutoRefPtr<McRenderNode> child(new McRenderNode());
    {
        McAutoRefPtr<McRenderNodeGroup> group(new McRenderNodeGroup());
        group->mTransform = new McTranslateTransform(McPoint3d(1, 0, 0));
        AddChild(*group, child);
        RunFrame();
        group->Process(0, 0);
        // The child has no transformation, so this matrix belongs to the group. Once the group is
        // gone the parent link has to be null, or the lookup would follow a dangling pointer.
        EXPECT_NE(child->GetWorldMatrix(), nullptr);
    }
    EXPECT_EQ(child->mParent, nullptr);
    EXPECT_EQ(child->GetWorldMatrix(), nullptr);
}

} // namespace
