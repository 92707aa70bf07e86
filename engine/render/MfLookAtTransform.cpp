/*
 * Aims a pitch-yaw-roll frame along a direction, which for this transformation runs from the
 * look-at point to its own position.
 */
#include "render/MfLookAtTransform.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(McLookAtTransform, McPYRTransform)

void MrAimPYRTransform(McPYRTransform& transform, const McVector& direction)
{
    McVector d = direction;
    const float length = float(std::sqrt(double(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ)));
    if (length <= 0.00001f) {
        d = McVector(0.0f, 0.0f, 1.0f);
    } else {
        const float k = 1.0f / length;
        d = McVector(d.mX * k, d.mY * k, d.mZ * k);
    }
    const McVector defaultRight = transform.mDefaultRight;
    const McVector defaultUp = transform.mDefaultUp;
    // Each setter also turns the other two axes, so forward goes last and ends up exactly on the
    // direction.
    transform.SetRight(defaultRight);
    transform.SetUp(defaultUp);
    transform.SetForward(d);
}

bool McLookAtTransform::Process(double time, double step)
{
    // Position (0, 0, 5) and point (0, 0, 0) give forward (0, 0, 1).
    const McPoint3d d = mPosition - mLookAtPoint;
    MrAimPYRTransform(*this, McVector(d.mX, d.mY, d.mZ));
    return McTransformation::Process(time, step);
}
