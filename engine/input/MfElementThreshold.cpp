/*
 * Tests an axis value against a range whose ends count only at the axis limits.
 */
#include "input/MfElementThreshold.h"

namespace {

constexpr float kAxisLimit = 1.0f;

} // namespace

bool McElementThreshold::WithinThreshold(const float& value) const
{
    // A range from 0.1 to 1.0 takes 1.0 but not 0.1; one from -1.0 to -0.1 takes -1.0 but not
    // -0.1.
    const bool aboveMinimum = value > mMinimum || (value == mMinimum && mMinimum <= -kAxisLimit);
    const bool belowMaximum = value < mMaximum || (value == mMaximum && mMaximum >= kAxisLimit);
    return aboveMinimum && belowMaximum;
}

bool McElementThreshold::WithinThreshold(const McInputElement& element) const
{
    return WithinThreshold(element.GetAxisValue(mAxis));
}
