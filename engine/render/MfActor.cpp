/*
 * Moves and turns an actor by its flags and rates, scaled by the length of the step. Process
 * applies the move, then the turn, and then hands over to the base class; both changes go into the
 * same McPYRTransform.
 */
#include "render/MfActor.h"

#include "render/MfRenderNode.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(McActor, McOrientor)

namespace {
// Speeds and rates up to this size, of either sign, count as standing still.
constexpr float kStill = 0.00001f;
}

bool McActor::Process(double time, double step, McRenderNode* node)
{
    // A node made to process once keeps being processed: the actor moves every frame.
    node->mFlags &= ~McRenderNode::kProcessOnce;
    // The move comes first, so it follows the axes as they were before this frame's turn.
    ProcessDirection(step);
    ProcessOrientation(step);
    return McTransformer::Process(time, step, node);
}

void McActor::ProcessDirection(const double& step)
{
    if (mMoveFlags == 0 || std::fabs(mSpeed) <= kStill)
        return;
    McPYRTransform* pyr = GetPYRTransform();
    const McVector& right = pyr->GetRight();
    const McVector& up = pyr->GetUp();
    const McVector& forward = pyr->GetForward();
    McVector sum;
    auto add = [&sum](const McVector& v, float sign) {
        sum.mX += sign * v.mX;
        sum.mY += sign * v.mY;
        sum.mZ += sign * v.mZ;
    };
    // Each flag adds its axis, so opposite flags cancel out.
    if (mMoveFlags & kMoveLeft)
        add(right, -1.0f);
    if (mMoveFlags & kMoveRight)
        add(right, 1.0f);
    if (mMoveFlags & kMoveUp)
        add(up, 1.0f);
    if (mMoveFlags & kMoveDown)
        add(up, -1.0f);
    if (mMoveFlags & kMoveForward)
        add(forward, 1.0f);
    if (mMoveFlags & kMoveBackward)
        add(forward, -1.0f);
    // Added at its own length, so a longer vector moves the actor faster.
    if (mMoveFlags & kMoveDirection)
        add(mDirection, 1.0f);

    // The sum is not normalised. At speed 10 and step 0.02 one axis moves 0.2, and two together
    // about 0.28 diagonally.
    const float distance = float(step * double(mSpeed));
    pyr->mPosition = pyr->mPosition + McPoint3d(sum.mX * distance, sum.mY * distance, sum.mZ * distance);
}

void McActor::ProcessOrientation(const double& step)
{
    // The turn is skipped only when all three rates are still.
    if (std::fabs(mRotationRates.mX) <= kStill && std::fabs(mRotationRates.mY) <= kStill &&
        std::fabs(mRotationRates.mZ) <= kStill)
        return;
    McPYRTransform* pyr = GetPYRTransform();
    pyr->AddPitch(float(double(mRotationRates.mX) * step));
    pyr->AddYaw(float(double(mRotationRates.mY) * step));
    pyr->AddRoll(float(double(mRotationRates.mZ) * step));
}
