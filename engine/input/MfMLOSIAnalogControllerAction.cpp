/*
 * Hands the script function five arguments in a fixed order; with no virtual machine, firing does
 * nothing.
 */
#include "input/MfMLOSIAnalogControllerAction.h"

#include "input/MfMLOSIAnalogControlTrigger.h"

void McMLOSIAnalogControllerAction::Fire(McTrigger* trigger)
{
    if (!mVM)
        return;
    float x = 0.0f;
    float y = 0.0f;
    // For any other trigger type the cast gives null and both axes stay 0.0.
    if (const auto* analog = dynamic_cast<const McMLOSIAnalogControlTrigger*>(trigger)) {
        x = analog->mXAxis;
        y = analog->mYAxis;
    }
    mVM->Call(mFunction, McOSIVariant::Integer(MtLong(mControllerID.mIdentifier)),
              McOSIVariant::Integer(MtLong(mID.mIdentifier)), McOSIVariant::Integer(mState),
              McOSIVariant::Float(x), McOSIVariant::Float(y));
}
