/*
 * Writes one value whatever the capacity, so values needs room for one float.
 */
#include "input/MfOneAxisElement.h"

MtULong McOneAxisElement::GetAxesValues(float* values, MtULong) const
{
    values[0] = mFirstValue;
    return 1;
}
