// The AI's turning arithmetic. Angles are degrees (x pitch, y yaw, z roll); yaw 0 faces +z,
// yaw 90 faces +x.
#include "Character/AI/GfCharacterAIController.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kTolerance = 0.00001f;
constexpr float kDegreesPerRadian = 57.29578f;

McVector Flat(McVector v)
{
    v.mY = 0.0f;
    return v.Normalize(kTolerance);
}

McVector Upright(McVector v)
{
    v.mX = 0.0f;
    return v.Normalize(kTolerance);
}

// h turned by one degree of yaw.
McVector TurnedOneDegree(const McVector& h)
{
    return {0.9998477f * h.mX + 0.0174524f * h.mZ, 0.0f, -0.0174524f * h.mX + 0.9998477f * h.mZ};
}

// The signed angle (radians) from a to b about the vertical axis; the sign says which way the
// one-degree turn of a goes.
float SignedYaw(const McVector& a, const McVector& b)
{
    const float angle = std::acos(MrDotProduct(a, b));
    return std::acos(MrDotProduct(TurnedOneDegree(a), b)) > angle ? -angle : angle;
}

} // namespace

float GcCharacterAIController::GetAmountToTurn(const McVector& heading, McVector& goal)
{
    const McVector h = Flat(heading);
    goal = Flat(goal);
    const float angle = std::acos(MrDotProduct(h, goal));
    // NaN (a dot product just outside -1..1) compares false and turns nothing too.
    if (!(angle > 0.122173f))
        return 0.0f;
    return SignedYaw(h, goal) * kDegreesPerRadian;
}

void GcCharacterAIController::GetAmountToTurn(const McVector& heading, McVector& goal, McPoint3d* turn) const
{
    *turn = {};
    if (!Flying()) {
        turn->mY = GetAmountToTurn(heading, goal);
        return;
    }
    float pitch = 0.0f;
    McVector a = Upright(heading), b = Upright(goal);
    if (std::fabs(b.mY - a.mY) > 0.001f || std::fabs(b.mZ - a.mZ) > 0.001f) {
        pitch = std::acos(MrDotProduct(a, b));
        if (pitch > 1.5707964f)
            pitch = 3.1415927f - pitch;
        if (b.mY > a.mY)
            pitch = -pitch;
    }
    float yaw = 0.0f;
    a = Flat(heading);
    b = Flat(goal);
    if (std::fabs(b.mX - a.mX) > 0.001f || std::fabs(b.mZ - a.mZ) > 0.001f)
        yaw = SignedYaw(a, b);
    *turn = {pitch * kDegreesPerRadian, yaw * kDegreesPerRadian, 0.0f};
}

float GcCharacterAIController::GetMaxAngle(const McPoint3d& angles)
{
    const float m = std::fabs(angles.mX) <= std::fabs(angles.mY) ? angles.mY : angles.mX;
    return std::fabs(m) < std::fabs(angles.mZ) ? angles.mZ : m;
}

float GcCharacterAIController::GetInterpolationRate(float angle, double step, double timeToTurn)
{
    if (timeToTurn <= 0.0)
        return std::numeric_limits<float>::infinity();
    // A zero step has no rate of its own; the turn's average serves.
    if (step <= 0.0)
        return float(std::fabs(angle) / timeToTurn);
    return float(double(float(step / timeToTurn) * std::fabs(angle)) / step);
}

void GcCharacterAIController::ChooseMovement(double step, McPoint3d* orientation, McPoint3d* turn, float rate,
                                             MtUInt8 axes)
{
    if (turn->mX == 0.0f && turn->mY == 0.0f && turn->mZ == 0.0f)
        return;
    float* o[3] = {&orientation->mX, &orientation->mY, &orientation->mZ};
    float* a[3] = {&turn->mX, &turn->mY, &turn->mZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (*a[axis] == 0.0f || !(axes & (1 << axis)))
            continue;
        const float signedRate = *a[axis] < 0.0f ? -rate : rate;
        const float next = float(double(signedRate) * step) + *o[axis];
        const float moved = std::fabs(next - *o[axis]);
        if (moved < std::fabs(*a[axis])) {
            *a[axis] = signedRate > 0.0f ? *a[axis] - moved : *a[axis] + moved;
            *o[axis] = next;
        } else {
            *o[axis] += *a[axis];
            *a[axis] = 0.0f;
        }
    }
}

void GcCharacterAIController::CalculateOrientation(McVector* direction, McPoint3d* orientation)
{
    McVector& v = *direction;
    const float n = std::sqrt(MrDotProduct(v, v));
    // A zero direction faces +z rather than dividing by zero.
    if (n != 1.0f)
        v.Normalize(kTolerance);
    orientation->mX = kDegreesPerRadian * std::atan2(v.mY, std::fabs(v.mZ));
    orientation->mY = kDegreesPerRadian * std::atan2(v.mX, v.mZ);
    orientation->mZ = 0.0f;
}
