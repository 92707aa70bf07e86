/*
 * Adds a second value to the one-axis element: axis 2 reads it, other numbers go to the base
 * class.
 */
#include "input/MfTwoAxisElement.h"

float McTwoAxisElement::GetAxisValue(MtULong axis) const
{
    return axis == 2 ? mSecondValue : McOneAxisElement::GetAxisValue(axis);
}

MtULong McTwoAxisElement::GetAxesValues(float* values, MtULong capacity) const
{
    values[0] = mFirstValue;
    if (capacity < 2)
        return 1;
    values[1] = mSecondValue;
    return 2;
}
