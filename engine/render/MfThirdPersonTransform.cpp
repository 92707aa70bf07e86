/*
 * Rebuilds a pitch, yaw and roll frame from another node's pose on each run. The target's position
 * and axes are read in world space, carried into the parent's space by the inverse of the matrix
 * stack's top, and then offset. The stack must therefore still hold the parent's matrix when
 * Process runs.
 */
#include "render/MfThirdPersonTransform.h"

#include "foundation/MfProcessManager.h"
#include "render/MfFrameStamp.h"
#include "render/MfTransformer.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(McThirdPersonTransform, McPYRTransform)

bool McThirdPersonTransform::Process(double time, double step)
{
    if (!mTarget)
        return McTransformation::Process(time, step);
    // Leaving before any change keeps the previous pose until the target is done.
    if (MrIsDue(*mTarget))
        return false;

    // The holder has not pushed this transformation yet: the top is the parent's world matrix.
    McMatrix inverse = gProcessManager->GetWorldMatrix();
    VC_Matrix4_Invert(inverse);

    McPoint3d position;
    McVector forward, up, right;
    McRenderObject* object = mTarget->mRenderObject;
    // The recorded world matrix comes first; failing that, the pose comes from the target's
    // transformer chain, its object's defaults or the node defaults, in that order.
    if (const McMatrix* world = mTarget->GetWorldMatrix()) {
        mTarget->GetTransformedOrientation(position, forward, up, right, *world);
    } else if (McTypeUtils<McTransformer>::IsMember(object)) {
        McTypeUtils<McTransformer>::SafeCast(object)->GetLocalOrientation(position, forward, up, right);
    } else if (object) {
        object->GetDefaultOrientation(position, forward, up, right);
    } else {
        position = McRenderNode::kDefaultPos;
        forward = McRenderNode::kDefaultForward;
        up = McRenderNode::kDefaultUp;
        right = McRenderNode::kDefaultRight;
    }

    MrPointXMatrix(position, inverse);
    MrVectorXMatrix(forward, inverse);
    MrVectorXMatrix(up, inverse);
    MrVectorXMatrix(right, inverse);

    // The axes as they are: a scaled parent or target scales the offset.
    position = position + McPoint3d(forward.mX, forward.mY, forward.mZ) * mPositionOffset.mZ;
    position = position + McPoint3d(up.mX, up.mY, up.mZ) * mPositionOffset.mY;
    position = position + McPoint3d(right.mX, right.mY, right.mZ) * mPositionOffset.mX;

    McVector direction(0.0f, 0.0f, 1.0f);
    const float length =
        float(std::sqrt(double(forward.mX * forward.mX + forward.mY * forward.mY + forward.mZ * forward.mZ)));
    // Only the view direction is made unit length. A forward axis collapsed by a zero scale keeps
    // +Z instead of dividing by zero.
    if (length > 0.00001f)
        direction = McVector(forward.mX / length, forward.mY / length, forward.mZ / length);

    // The target's up axis steers only the offset; the view starts from the default up, so the
    // angles below are added to a fresh frame.
    const McVector defaultUp = mDefaultUp;
    SetUp(defaultUp);
    SetForward(direction);
    mPosition = position;

    AddPitch(mAngleOffset.mX);
    AddYaw(mAngleOffset.mY);
    AddRoll(mAngleOffset.mZ);
    return McTransformation::Process(time, step);
}
