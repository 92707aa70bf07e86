/*
 * Holds a device's elements by identifier through counted references and cuts their link to the
 * driver when it goes.
 */
#include "input/MfInputDriver.h"

#include "base/MfError.h"

McInputDriver::~McInputDriver()
{
    for (auto& [id, element] : mElements)
        if (element)
            element->mDriver = nullptr;
}

McInputDriverElement* McInputDriver::GetElement(McIdentifier id)
{
    return mElements[id];
}

void McInputDriver::AddElement(McInputDriverElement* element)
{
    // Held before the lookup, so an element that is refused as a duplicate is still released on
    // return.
    McAutoRefPtr<McInputDriverElement> held(element);
    auto& slot = mElements[element->mElementID];
    if (!slot)
        slot = held;
}

void McInputDriver::RefuseInterruptInput()
{
    MrThrow(McError(MrFourCCSigned("nimf")), kNoQualifier);
}
