/*
 * Answers for axis 3 itself and leaves every other axis number to the two-axis base.
 */
#include "input/MfThreeAxisElement.h"

float McThreeAxisElement::GetAxisValue(MtULong axis) const
{
    return axis == 3 ? mThirdValue : McTwoAxisElement::GetAxisValue(axis);
}

MtULong McThreeAxisElement::GetAxesValues(float* values, MtULong capacity) const
{
    const MtULong written = McTwoAxisElement::GetAxesValues(values, capacity);
    // With too little room the base's count stands and values[2] is not touched.
    if (capacity < 3)
        return written;
    values[2] = mThirdValue;
    return 3;
}
