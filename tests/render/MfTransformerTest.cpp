/*
 * Runs transformers, orientors and actors, mostly through render nodes, and checks the matrices,
 * bounds and readiness that come out. A transformer's transformation must be ready before its
 * object is processed, and the node's own transform is multiplied last. The matrix stack of the
 * process manager is shared on the way and must return to its base, even after an error. RunFrame
 * precedes processing, because a new frame stamp separates a first visit from a repeated one.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfActor.h"
#include "render/MfMatrixTransform.h"
#include "render/MfRenderNode.h"
#include "render/MfTranslateTransform.h"

#include <cmath>

namespace {

// Reports not ready a given number of times per call sequence.
class NotReadyTransformation : public McTranslateTransform {
public:
    // The count is tested before it drops: starting at 1, the first call answers false and leaves
    // 0, and later calls answer true.
    bool Process(double, double) override { return mNotReady-- <= 0; }
    int mNotReady = 1;
};

// An object built facing +x, with its up along +y.
class SidewaysObject : public McRenderObject {
public:
    // Right is forward cross up, (1, 0, 0) x (0, 1, 0) = (0, 0, 1), just as the default forward +z
    // and up +y give right -x.
    const McVector& GetDefaultForward() const override { return kForward; }
    const McVector& GetDefaultRight() const override { return kRight; }
    static constexpr McVector kForward{1, 0, 0};
    static constexpr McVector kRight{0, 0, 1};
};

McMatrix QuarterTurnZ()
{
    return MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
}

using TransformerTest = RenderFrameTest;

TEST_F(TransformerTest, EmptyTransformerIsNeutral)
{
    McAutoRefPtr<McTransformer> t(new McTransformer());
    McAutoRefPtr<McRenderNode> node(new McRenderNode(t));
    RunFrame();
    EXPECT_TRUE(node->Process(0, 0));
    EXPECT_EQ(t->Render(node), -1);
    ExpectVectorNear(t->GetDefaultForward(), 0, 0, 1);
    ExpectVectorNear(t->GetDefaultRight(), -1, 0, 0);
    McMatrix m;
    EXPECT_FALSE(t->GetLocalMatrix(m));
    ExpectMatrixNear(m, kIdentityMatrix);
}

TEST_F(TransformerTest, WrapsObjectUnderItsMatrixInsideTheNode)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    // The 4 is a squared radius: the node's sphere reads back a radius of 2 below.
    object->mBounder = McBoundingSphere(McPoint3d(1, 0, 0), 4);
    McAutoRefPtr<McTransformer> t(new McTransformer(object, new McTranslateTransform(McPoint3d(0, 5, 0))));
    McAutoRefPtr<McRenderNode> node(new McRenderNode(t));
    node->mTransform = new McTranslateTransform(McPoint3d(10, 0, 0));

    RunFrame();
    EXPECT_TRUE(node->Process(0, 0));
    ASSERT_NE(node->GetWorldMatrix(), nullptr);
    ExpectMatrixNear(*node->GetWorldMatrix(), Translation(10, 5, 0));
    EXPECT_EQ(object->mProcessed, 1);
    // Bounds: the object's in the transformer's, then in the node's parent's frame.
    ExpectPointNear(t->mBounder.mOrigin, 1, 5, 0);
    ExpectPointNear(node->mBounder.mOrigin, 11, 5, 0);
    EXPECT_FLOAT_EQ(node->mBounder.mRadius, 2);

    McPoint3d position;
    // The position takes in the object's own sphere centre, (1, 0, 0) moved by (0, 5, 0), and is
    // not the bare translation.
    ExpectPointNear(t->GetLocalPosition(position), 1, 5, 0);
    McVector forward;
    ExpectVectorNear(t->GetLocalForward(forward), 0, 0, 1);
    EXPECT_EQ(gProcessManager->GetWorldMatrix()[3][0], 0.0f); // stack balanced
}

TEST_F(TransformerTest, NestedChainsMultiplyInnermostFirst)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<McTransformer> inner(
        new McTransformer(object, new McTranslateTransform(McPoint3d(1, 0, 0))));
    McAutoRefPtr<McTransformer> outer(new McTransformer(inner, new McMatrixTransform(QuarterTurnZ())));
    // Moving by (1, 0, 0) and then turning puts the origin at (0, 1, 0); the other order would
    // leave it at (1, 0, 0).
    const McMatrix expected = Multiply(Translation(1, 0, 0), QuarterTurnZ());

    McMatrix m;
    EXPECT_TRUE(outer->GetLocalMatrix(m));
    ExpectMatrixNear(m, expected);

    McAutoRefPtr<McRenderNode> node(new McRenderNode(outer));
    node->mTransform = new McTranslateTransform(McPoint3d(0, 0, 7));
    // m still holds the earlier product, so this also shows that GetLocalMatrix overwrites its
    // argument and does not multiply onto it.
    EXPECT_TRUE(node->GetLocalMatrix(m));
    ExpectMatrixNear(m, Multiply(expected, Translation(0, 0, 7)));

    RunFrame();
    EXPECT_TRUE(node->Process(0, 0));
    ExpectMatrixNear(*node->GetWorldMatrix(), Multiply(expected, Translation(0, 0, 7)));

    McPoint3d position;
    McVector forward, up, right;
    outer->GetLocalOrientation(position, forward, up, right);
    ExpectPointNear(position, 0, 1, 0);
    ExpectVectorNear(forward, 0, 0, 1);
    ExpectVectorNear(up, -1, 0, 0);
    ExpectVectorNear(right, 0, -1, 0);
    ExpectVectorNear(outer->GetLocalForward(forward), 0, 0, 1);

    // A second node reaching the same transformer in the frame caches instead.
    McAutoRefPtr<McRenderNode> other(new McRenderNode(outer));
    EXPECT_TRUE(other->Process(0, 0));
    ExpectMatrixNear(*other->GetWorldMatrix(), expected);
    EXPECT_EQ(object->mProcessed, 1);
    EXPECT_EQ(object->mCached, 1);
}

TEST_F(TransformerTest, TransformationNotReadyStopsBeforeTheObject)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    McAutoRefPtr<NotReadyTransformation> transform(new NotReadyTransformation());
    McAutoRefPtr<McTransformer> t(new McTransformer(object, transform));
    McAutoRefPtr<McRenderNode> node(new McRenderNode(t));
    RunFrame();
    // The first pass fails at the transformation, so the object is not called and no world matrix
    // is recorded. The second pass runs in the same frame and must start over, not take the first
    // as done.
    EXPECT_FALSE(node->Process(0, 0));
    EXPECT_EQ(object->mProcessed, 0);
    EXPECT_EQ(node->GetWorldMatrix(), nullptr);
    EXPECT_TRUE(node->Process(0, 0));
    EXPECT_EQ(object->mProcessed, 1);
}

TEST_F(TransformerTest, ObjectNotReadyStillRecordsTheWorldMatrix)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    object->mNotReady = 1;
    object->mBounder = McBoundingSphere(McPoint3d(0, 0, 0), 1);
    McAutoRefPtr<McTransformer> t(new McTransformer(object, new McTranslateTransform(McPoint3d(3, 0, 0))));
    McAutoRefPtr<McRenderNode> node(new McRenderNode(t));
    RunFrame();
    EXPECT_FALSE(node->Process(0, 0));
    // The matrix is recorded before the object answers, but the bounds are taken only once it is
    // ready, so the radius stays 0 until the second pass.
    ExpectMatrixNear(*node->GetWorldMatrix(), Translation(3, 0, 0));
    EXPECT_EQ(t->mBounder.mRadius, 0.0f);
    EXPECT_TRUE(node->Process(0, 0));
    EXPECT_EQ(t->mBounder.mRadius, 1.0f);
}

TEST_F(TransformerTest, ErrorFromTheObjectLeavesTheStackBalanced)
{
    McAutoRefPtr<CountingObject> object(new CountingObject());
    object->mThrowOnProcess = true;
    McAutoRefPtr<McTransformer> t(new McTransformer(object, new McTranslateTransform(McPoint3d(3, 0, 0))));
    McAutoRefPtr<McRenderNode> node(new McRenderNode(t));
    node->mTransform = new McTranslateTransform(McPoint3d(0, 4, 0));
    RunFrame();
    try {
        node->Process(0, 0);
        FAIL() << "the object's error must pass through";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kFileBad);
    }
    // The pushed matrices must be popped while the exception unwinds. Identity on top is not proof
    // alone, so one more PopMatrix has to raise, showing that nothing was left behind.
    ExpectMatrixNear(gProcessManager->GetWorldMatrix(), kIdentityMatrix);
    ExpectMatrixNear(*node->GetWorldMatrix(), Translation(3, 4, 0));
    EXPECT_THROW(gProcessManager->PopMatrix(), McCatchMessage);
}

TEST_F(TransformerTest, OrientorStartsAlignedWithItsObject)
{
    McAutoRefPtr<McOrientor> plain(new McOrientor());
    McPYRTransform* pyr = plain->GetPYRTransform();
    ASSERT_NE(pyr, nullptr);
    ExpectVectorNear(pyr->GetForward(), 0, 0, 1);
    ExpectVectorNear(pyr->mDefaultRight, -1, 0, 0);

    McAutoRefPtr<McOrientor> sideways(new McOrientor(new SidewaysObject()));
    // The transformation takes its default axes from the object, so it faces +x before any
    // rotation is set.
    ExpectVectorNear(sideways->GetPYRTransform()->GetForward(), 1, 0, 0);
    ExpectVectorNear(sideways->GetPYRTransform()->GetRight(), 0, 0, 1);
    ExpectVectorNear(sideways->GetPYRTransform()->mDefaultForward, 1, 0, 0);

    // Only a pitch-yaw-roll transformation is taken.
    McAutoRefPtr<McTransformation> translate(new McTranslateTransform());
    McAutoRefPtr<McOrientor> refused(new McOrientor(nullptr, translate));
    EXPECT_NE(static_cast<McTransformation*>(refused->mTransform), translate);
    ASSERT_NE(refused->GetPYRTransform(), nullptr);
    McTransformation* before = refused->mTransform;
    // Null and a transformation of another kind are both ignored, so the pitch-yaw-roll
    // transformation already held stays in place.
    refused->SetTransformation(nullptr);
    refused->SetTransformation(translate);
    EXPECT_EQ(refused->mTransform, before);
    McAutoRefPtr<McPYRTransform> replacement(new McPYRTransform());
    refused->SetTransformation(replacement);
    EXPECT_EQ(refused->mTransform, replacement);
}

// The expected value is the actor's position after a step of 0.5 from the origin, so a speed of 2
// moves it 2 * 0.5 = 1 along a flagged axis.
struct MoveCase {
    MtUInt16 flags;
    float speed;
    McVector expected;
};

class ActorMoves : public RenderFrameTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ActorMoves, AlongTheFlaggedAxes)
{
    const MoveCase& c = GetParam();
    McAutoRefPtr<McActor> actor(new McActor());
    actor->mMoveFlags = c.flags;
    actor->mSpeed = c.speed;
    actor->mDirection = McVector(0, 2, 0);
    McAutoRefPtr<McRenderNode> node(new McRenderNode(actor));
    RunFrame();
    EXPECT_TRUE(actor->Process(0, 0.5, node));
    ExpectPointNear(actor->GetPYRTransform()->mPosition, c.expected.mX, c.expected.mY, c.expected.mZ);
}

// Opposite flags cancel, and combined axes are not normalised: left and up together move by (1, 1,
// 0). The direction's length counts too, so (0, 2, 0) at speed 2 moves by 2 * 0.5 * 2 = 2. A
// negative speed reverses the move, and 0x80 selects no axis.
INSTANTIATE_TEST_SUITE_P(
    Transformations, ActorMoves,
    ::testing::Values(MoveCase{McActor::kMoveForward, 2, {0, 0, 1}},
                      MoveCase{McActor::kMoveForward | McActor::kMoveBackward, 2, {0, 0, 0}},
                      MoveCase{McActor::kMoveRight, 2, {-1, 0, 0}},
                      MoveCase{McActor::kMoveLeft | McActor::kMoveUp, 2, {1, 1, 0}},
                      MoveCase{McActor::kMoveDown | McActor::kMoveForward, 2, {0, -1, 1}},
                      MoveCase{McActor::kMoveDirection, 2, {0, 2, 0}},
                      MoveCase{McActor::kMoveForward, -2, {0, 0, -1}},
                      MoveCase{McActor::kMoveForward, 0.00001f, {0, 0, 0}}, MoveCase{0x80, 2, {0, 0, 0}}));

TEST_F(TransformerTest, ActorTurnsByItsRatesAndKeepsBeingProcessed)
{
    McAutoRefPtr<McActor> actor(new McActor());
    actor->mRotationRates = McVector(0, 1, 0);
    McAutoRefPtr<McRenderNode> node(
        new McRenderNode(actor, nullptr, kNoIdentifier, McRenderNode::kEnabled | McRenderNode::kProcessOnce));
    RunFrame();
    EXPECT_TRUE(actor->Process(0, 0.1, node));
    // The actor's Process clears this flag on the node it is given, since an actor that was
    // processed only once would stop moving.
    EXPECT_EQ(node->mFlags & McRenderNode::kProcessOnce, 0u);
    ExpectVectorNear(actor->GetPYRTransform()->GetForward(), std::sin(0.1f), 0, std::cos(0.1f));

    const McVector before = actor->GetPYRTransform()->GetForward();
    actor->mRotationRates = McVector(0.00001f, -0.00001f, 0);
    actor->Process(0, 0.1, node);
    // The tolerance is 0 because a turn of 0.00001 * 0.1 = 1e-6 would slip under the default of
    // 1e-5; rates this small must change nothing at all.
    ExpectVectorNear(actor->GetPYRTransform()->GetForward(), before.mX, before.mY, before.mZ, 0);
}

TEST_F(TransformerTest, ActorRecordsItsMatrixIntoTheNode)
{
    McAutoRefPtr<McActor> actor(new McActor());
    actor->mMoveFlags = McActor::kMoveForward;
    actor->mSpeed = 1;
    McAutoRefPtr<McRenderNode> node(new McRenderNode(actor));
    RunFrame();
    // The recorded matrix already holds this step's move, 1 * 2 = 2 along z, so the actor has to
    // move before its matrix is taken.
    EXPECT_TRUE(node->Process(0, 2));
    ExpectMatrixNear(*node->GetWorldMatrix(), Translation(0, 0, 2));
}

} // namespace
