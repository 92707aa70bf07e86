/*
 * Takes the two axis values only after HasInput succeeds, so without input the last ones stay.
 */
#include "input/MfMLOSIAnalogControlTrigger.h"

bool McMLOSIAnalogControlTrigger::IsTriggered()
{
    if (!mElement || !mElement->HasInput())
        return false;
    mXAxis = mElement->GetAxisValue(1);
    mYAxis = mElement->GetAxisValue(2);
    return true;
}
