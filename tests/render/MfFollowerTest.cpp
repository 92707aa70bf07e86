/*
 * Runs the transforms that aim at a point, aim at a target node or follow one, and compares their
 * position and axes with values worked out by hand. With a target, the order is fixed: the frame
 * runs, the target is processed and marked done, and then the follower's Process takes the
 * target's world placement into the space of the matrix on top of the process manager's stack. A
 * false return means the target is not ready and the follower has kept its old frame.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfFrameStamp.h"
#include "render/MfLookAtTargetTransform.h"
#include "render/MfLookAtTransform.h"
#include "render/MfMatrixTransform.h"
#include "render/MfRenderNode.h"
#include "render/MfThirdPersonTransform.h"
#include "render/MfTranslateTransform.h"

namespace {

constexpr float kHalfPi = 1.57079633f;

void ExpectFrame(const McPYRTransform& t, McVector right, McVector up, McVector forward)
{
    ExpectVectorNear(t.GetRight(), right.mX, right.mY, right.mZ);
    ExpectVectorNear(t.GetUp(), up.mX, up.mY, up.mZ);
    ExpectVectorNear(t.GetForward(), forward.mX, forward.mY, forward.mZ);
}

// In these cases right is the cross product of forward and up: (0, 0, 1) and (0, 1, 0) give (-1,
// 0, 0). An untouched frame therefore has its right axis along negative x.
struct LookAtCase {
    McPoint3d position, point;
    McVector right, up, forward;
};

class LookAtPoint : public RenderFrameTest, public ::testing::WithParamInterface<LookAtCase> {};

// The point kind turns its forward axis away from the point.
TEST_P(LookAtPoint, AimsAwayFromThePoint)
{
    const LookAtCase& c = GetParam();
    McAutoRefPtr<McLookAtTransform> t(new McLookAtTransform());
    t->mPosition = c.position;
    t->mLookAtPoint = c.point;
    EXPECT_TRUE(t->Process(0, 0));
    ExpectFrame(*t, c.right, c.up, c.forward);
    ExpectPointNear(t->mPosition, c.position.mX, c.position.mY, c.position.mZ);
}

// Forward is position minus point, brought to unit length: (5, 0, 0) minus the origin gives (1, 0,
// 0). When the two coincide there is nothing to normalise, and the expected axes are those of an
// untouched frame.
INSTANTIATE_TEST_SUITE_P(
    Followers, LookAtPoint,
    ::testing::Values(LookAtCase{{0, 0, 0}, {0, 0, 10}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                      LookAtCase{{0, 0, 0}, {0, 0, -10}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                      LookAtCase{{2, 3, 4}, {2, 3, 4}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, // no direction
                      LookAtCase{{5, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));

// Process must build the axes afresh rather than turn the current ones. The point lies on no axis,
// 13 units away, so a leftover yaw, roll or pitch would show in the comparison with the fresh
// transform.
TEST_F(RenderFrameTest, LookAtUndoesEarlierTurns)
{
    McAutoRefPtr<McLookAtTransform> turned(new McLookAtTransform());
    turned->AddYaw(0.7f);
    turned->AddRoll(-1.1f);
    turned->AddPitch(0.4f);
    turned->mLookAtPoint = McPoint3d(3, -4, 12);
    McAutoRefPtr<McLookAtTransform> fresh(new McLookAtTransform());
    fresh->mLookAtPoint = turned->mLookAtPoint;
    turned->Process(0, 0);
    fresh->Process(0, 0);
    ExpectFrame(*turned, fresh->GetRight(), fresh->GetUp(), fresh->GetForward());
}

using FollowerTest = RenderFrameTest;

// A target node standing at a translation, processed in this frame.
McRenderNode* ProcessedTarget(const McMatrix& world)
{
    // Handed back as a raw pointer, so the caller has to put it in a McAutoRefPtr.
    auto* target = new McRenderNode();
    target->mTransform = new McMatrixTransform(world);
    target->Process(0, 0);
    return target;
}

TEST_F(FollowerTest, LookAtTargetWaitsForItsTarget)
{
    McAutoRefPtr<McRenderNode> target(new McRenderNode());
    target->mTransform = new McTranslateTransform(McPoint3d(0, 0, -10));
    McAutoRefPtr<McLookAtTargetTransform> t(new McLookAtTargetTransform(target));
    RunFrame();
    // The target has a transform but has not been processed, so the follower refuses and keeps the
    // default axes. The same call succeeds once the target is processed and marked done.
    EXPECT_FALSE(t->Process(0, 0));
    ExpectFrame(*t, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    target->Process(0, 0);
    MrMarkDone(*target);
    EXPECT_TRUE(t->Process(0, 0));
    ExpectFrame(*t, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
}

TEST_F(FollowerTest, LookAtTargetAimsAtTargetPlusOffset)
{
    RunFrame();
    McAutoRefPtr<McRenderNode> target(ProcessedTarget(Translation(0, 0, 10)));
    MrMarkDone(*target);
    McAutoRefPtr<McLookAtTargetTransform> t(new McLookAtTargetTransform(target));
    EXPECT_TRUE(t->Process(0, 0));
    // Unlike the point kind, this one turns its forward axis toward what it looks at.
    ExpectVectorNear(t->GetForward(), 0, 0, 1);
    // The offset is added to the target's position: (0, 0, 10) plus (0, 5, -10) is (0, 5, 0),
    // straight above the follower.
    t->mTargetOffset = McPoint3d(0, 5, -10);
    EXPECT_TRUE(t->Process(0, 0));
    ExpectVectorNear(t->GetForward(), 0, 1, 0);

    // Under a parent moved by (0, 0, 20) the target lies behind the follower.
    t->mTargetOffset = McPoint3d(0, 0, 0);
    gProcessManager->PushMatrix(Translation(0, 0, 20));
    EXPECT_TRUE(t->Process(0, 0));
    gProcessManager->PopMatrix();
    ExpectVectorNear(t->GetForward(), 0, 0, -1);
}

TEST_F(FollowerTest, LookAtTargetWithNothingUsesTheDefaultPosition)
{
    RunFrame();
    McAutoRefPtr<McRenderNode> target(new McRenderNode());
    // Marked done without being processed, so the follower does not wait although the node has no
    // transform to give it a position.
    MrMarkDone(*target);
    McAutoRefPtr<McLookAtTargetTransform> t(new McLookAtTargetTransform(target));
    t->mPosition = McPoint3d(0, 0, 0);
    gProcessManager->PushMatrix(Translation(-4, 0, 0));
    EXPECT_TRUE(t->Process(0, 0)); // the origin seen from a parent at (-4, 0, 0) lies along +x
    gProcessManager->PopMatrix();
    ExpectVectorNear(t->GetForward(), 1, 0, 0);
}

// Having no target counts as success, not as waiting. The quarter yaw made beforehand survives,
// and the third-person kind ignores its position offset of -5 and stays at (1, 2, 3).
TEST_F(FollowerTest, FollowersWithoutTargetLeaveTheirFrame)
{
    RunFrame();
    McAutoRefPtr<McLookAtTargetTransform> lookAt(new McLookAtTargetTransform());
    lookAt->AddYaw(kHalfPi);
    EXPECT_TRUE(lookAt->Process(0, 0));
    ExpectFrame(*lookAt, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});

    McAutoRefPtr<McThirdPersonTransform> third(new McThirdPersonTransform());
    third->mPosition = McPoint3d(1, 2, 3);
    third->mPositionOffset = McPoint3d(0, 0, -5);
    EXPECT_TRUE(third->Process(0, 0));
    ExpectPointNear(third->mPosition, 1, 2, 3);
    ExpectFrame(*third, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

// The position offset is measured along the target's right, up and forward axes. The expected
// position is in the parent's space.
struct ThirdPersonCase {
    const char* name;
    McMatrix targetWorld;
    McMatrix parentWorld;
    McPoint3d positionOffset;
    McVector angleOffset;
    McPoint3d position;
    McVector forward;
};

class ThirdPerson : public RenderFrameTest, public ::testing::WithParamInterface<ThirdPersonCase> {};

TEST_P(ThirdPerson, FollowsTheTargetFrame)
{
    const ThirdPersonCase& c = GetParam();
    RunFrame();
    McAutoRefPtr<McRenderNode> target(ProcessedTarget(c.targetWorld));
    MrMarkDone(*target);
    McAutoRefPtr<McThirdPersonTransform> t(new McThirdPersonTransform(target));
    t->mPositionOffset = c.positionOffset;
    t->mAngleOffset = c.angleOffset;
    // Pushed only after the target was processed, so the parent moves the follower's space and not
    // the target's world matrix.
    gProcessManager->PushMatrix(c.parentWorld);
    EXPECT_TRUE(t->Process(0, 0));
    gProcessManager->PopMatrix();
    ExpectPointNear(t->mPosition, c.position.mX, c.position.mY, c.position.mZ);
    ExpectVectorNear(t->GetForward(), c.forward.mX, c.forward.mY, c.forward.mZ);
}

// A target turned a quarter about y: its forward (0, 0, 1) becomes (1, 0, 0), its right
// (-1, 0, 0) becomes (0, 0, 1).
const McMatrix kTargetYawed = MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {3, 0, 4, 1}});
// The scale stretches the offset but not the axis: one unit forward from z = 1 lands at 1 + 2 = 3,
// while forward stays of length 1.
const McMatrix kTargetScaled = MakeMatrix({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, 1, 1, 1}});
// The zero third row leaves no forward direction to normalise; the expected result is the default
// (0, 0, 1).
const McMatrix kTargetFlat = MakeMatrix({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}});

// The yawed target stands at (3, 0, 4) and faces +x. An offset of -5 forward gives x = 3 - 5 = -2,
// and a parent at x = 3 brings that to -5. An offset of 1 to the right follows the turned right
// axis (0, 0, 1), so z becomes 5.
INSTANTIATE_TEST_SUITE_P(
    Followers, ThirdPerson,
    ::testing::Values(
        ThirdPersonCase{
            "AtTarget", kTargetYawed, kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, {3, 0, 4}, {1, 0, 0}},
        ThirdPersonCase{
            "Behind", kTargetYawed, kIdentityMatrix, {0, 0, -5}, {0, 0, 0}, {-2, 0, 4}, {1, 0, 0}},
        ThirdPersonCase{"Above", kTargetYawed, kIdentityMatrix, {0, 2, 0}, {0, 0, 0}, {3, 2, 4}, {1, 0, 0}},
        ThirdPersonCase{"Right", kTargetYawed, kIdentityMatrix, {1, 0, 0}, {0, 0, 0}, {3, 0, 5}, {1, 0, 0}},
        ThirdPersonCase{"InParentSpace",
                        kTargetYawed,
                        Translation(3, 0, 0),
                        {0, 0, -5},
                        {0, 0, 0},
                        {-5, 0, 4},
                        {1, 0, 0}},
        ThirdPersonCase{
            "ScaledTarget", kTargetScaled, kIdentityMatrix, {0, 0, 1}, {0, 0, 0}, {1, 1, 3}, {0, 0, 1}},
        ThirdPersonCase{
            "FlatForward", kTargetFlat, kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        // The angle offset turns after the follow: a quarter yaw looks to the target's left.
        ThirdPersonCase{
            "YawOffset", kTargetYawed, kIdentityMatrix, {0, 0, 0}, {0, kHalfPi, 0}, {3, 0, 4}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowerTest, ThirdPersonWaitsButNotForANeverProcessedTarget)
{
    RunFrame();
    McAutoRefPtr<McRenderNode> target(ProcessedTarget(Translation(0, 0, 9)));
    McAutoRefPtr<McThirdPersonTransform> t(new McThirdPersonTransform(target));
    // Processing the target is not enough: until it is marked done the follower waits and its
    // position stays put. The kNeverProcess stamp ends the wait, and the matrix from the earlier
    // processing, at z = 9, is used.
    EXPECT_FALSE(t->Process(0, 0));
    ExpectPointNear(t->mPosition, 0, 0, 0);
    target->mStateStamp = kNeverProcess;
    EXPECT_TRUE(t->Process(0, 0));
    ExpectPointNear(t->mPosition, 0, 0, 9);
}

TEST_F(FollowerTest, ThirdPersonWithoutAnyMatrixUsesNodeDefaults)
{
    RunFrame();
    McAutoRefPtr<McRenderNode> target(new McRenderNode());
    MrMarkDone(*target);
    McAutoRefPtr<McThirdPersonTransform> t(new McThirdPersonTransform(target));
    t->mPositionOffset = McPoint3d(1, 2, 3);
    EXPECT_TRUE(t->Process(0, 0));
    // The default right axis is (-1, 0, 0), so an offset of 1 to the right gives x = -1.
    ExpectPointNear(t->mPosition, -1, 2, 3);
    ExpectVectorNear(t->GetForward(), 0, 0, 1);
}

} // namespace
