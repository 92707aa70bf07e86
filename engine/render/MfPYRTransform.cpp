/*
 * Holds an orientation as three current axes beside three default ones and derives the local
 * matrix from both. Setting one axis, or turning about one, carries the other two along with the
 * same quaternion, so perpendicular axes stay perpendicular, and rounding drift in their length is
 * then removed. The matrix takes a point apart along the default axes and puts it together again
 * on the current ones.
 */
#include "render/MfPYRTransform.h"

#include "foundation/MfQuaternion.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(McPYRTransform, McTransformation)

namespace {

constexpr float kTolerance = 0.00001f;

// Brings an axis back to unit length after a turn; a vanishing axis becomes (0, 0, 1).
void Renormalise(McVector& v)
{
    // This is the squared length, so the tolerance of 0.00001 lets the length itself be off by
    // about 0.000005.
    const float s = v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ;
    if (std::fabs(s - 1.0f) <= kTolerance)
        return;
    // Dividing by a length near zero would blow the axis up; the limit on the square means a
    // length of about 0.003.
    if (s <= kTolerance) {
        v = McVector(0.0f, 0.0f, 1.0f);
        return;
    }
    const float k = float(1.0 / std::sqrt(double(s)));
    v.mX *= k;
    v.mY *= k;
    v.mZ *= k;
}

// The turn by angle about axis, taken as it is (not normalised first).
McQuaternion TurnAbout(const McVector& axis, float angle)
{
    // A quaternion holds the sine and cosine of half the angle, in radians: a quarter turn gives
    // about 0.707 for both.
    const float h = angle * 0.5f;
    const float s = float(std::sin(double(h)));
    return McQuaternion(McVector(axis.mX * s, axis.mY * s, axis.mZ * s), float(std::cos(double(h))));
}

} // namespace

// Right is -x, so left is +x, and left, up and forward form a right-handed set.
McPYRTransform::McPYRTransform()
    : mDefaultRight(-1.0f, 0.0f, 0.0f), mDefaultUp(0.0f, 1.0f, 0.0f), mDefaultForward(0.0f, 0.0f, 1.0f),
      mRight(-1.0f, 0.0f, 0.0f), mUp(0.0f, 1.0f, 0.0f), mForward(0.0f, 0.0f, 1.0f)
{
}

// The quaternion must be worked out before mRight is overwritten. The given vector is stored as it
// is, not normalised, so it should have unit length; the same holds for the other two setters.
void McPYRTransform::SetRight(const McVector& v)
{
    McQuaternion q;
    MrVectorsToQuaternion(mRight, v, q);
    mRight = v;
    MrVectorXQuaternion(mUp, q);
    MrVectorXQuaternion(mForward, q);
    Renormalise(mUp);
    Renormalise(mForward);
}

void McPYRTransform::SetUp(const McVector& v)
{
    McQuaternion q;
    MrVectorsToQuaternion(mUp, v, q);
    mUp = v;
    MrVectorXQuaternion(mForward, q);
    MrVectorXQuaternion(mRight, q);
    Renormalise(mForward);
    Renormalise(mRight);
}

void McPYRTransform::SetForward(const McVector& v)
{
    McQuaternion q;
    MrVectorsToQuaternion(mForward, v, q);
    mForward = v;
    MrVectorXQuaternion(mUp, q);
    MrVectorXQuaternion(mRight, q);
    Renormalise(mUp);
    Renormalise(mRight);
}

// The axis of the turn does not move, so only the other two are updated; yaw and roll work
// likewise.
void McPYRTransform::AddPitch(float angle)
{
    const McQuaternion q = TurnAbout(mRight, angle);
    MrVectorXQuaternion(mUp, q);
    MrVectorXQuaternion(mForward, q);
    Renormalise(mUp);
    Renormalise(mForward);
}

void McPYRTransform::AddYaw(float angle)
{
    const McQuaternion q = TurnAbout(mUp, angle);
    MrVectorXQuaternion(mRight, q);
    MrVectorXQuaternion(mForward, q);
    Renormalise(mForward);
    Renormalise(mRight);
}

void McPYRTransform::AddRoll(float angle)
{
    const McQuaternion q = TurnAbout(mForward, angle);
    MrVectorXQuaternion(mRight, q);
    MrVectorXQuaternion(mUp, q);
    Renormalise(mUp);
    Renormalise(mRight);
}

McMatrix& McPYRTransform::GetLocalMatrix(McMatrix& out) const
{
    // A: re-express a model point along the model's default left, up and forward axes, then
    // shift it; a shift within the tolerance on every axis is dropped.
    out.MakeIdentity();
    if (!(std::fabs(mDefaultPosition.mX) <= kTolerance && std::fabs(mDefaultPosition.mY) <= kTolerance &&
          std::fabs(mDefaultPosition.mZ) <= kTolerance)) {
        out[3][0] = mDefaultPosition.mX;
        out[3][1] = mDefaultPosition.mY;
        out[3][2] = mDefaultPosition.mZ;
    }
    const float defaultRight[3] = {mDefaultRight.mX, mDefaultRight.mY, mDefaultRight.mZ};
    const float defaultUp[3] = {mDefaultUp.mX, mDefaultUp.mY, mDefaultUp.mZ};
    const float defaultForward[3] = {mDefaultForward.mX, mDefaultForward.mY, mDefaultForward.mZ};
    // Each axis fills a column, so a row-vector point times this matrix yields its components
    // along left, up and forward. Right is negated here and in the frame below; the standard axes
    // give the identity.
    for (int i = 0; i < 3; ++i) {
        out[i][0] = -defaultRight[i];
        out[i][1] = defaultUp[i];
        out[i][2] = defaultForward[i];
    }

    // F: carry those components onto the current axes and move to the current position.
    const McMatrix frame(-mRight.mX, -mRight.mY, -mRight.mZ, 0.0f,    //
                         mUp.mX, mUp.mY, mUp.mZ, 0.0f,                //
                         mForward.mX, mForward.mY, mForward.mZ, 0.0f, //
                         mPosition.mX, mPosition.mY, mPosition.mZ, 1.0f);
    // The frame has to come second, as it expects components: with forward (1, 0, 0), position (5,
    // 0, 0) and the standard default axes, the model point (0, 0, 1) lands at (6, 0, 0).
    return out.PostConcat(frame);
}
