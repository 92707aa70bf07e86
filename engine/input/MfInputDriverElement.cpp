/*
 * Passes the question on to the driver, which may refresh this element's values while answering.
 */
#include "input/MfInputDriverElement.h"

#include "input/MfInputDriver.h"

bool McInputDriverElement::HasInput()
{
    return mDriver && mDriver->QueryElement(this);
}
