#pragma once
// A trigger that watches one element (typically a stick behind a dead zone) and keeps its
// first two axis values whenever it has input, for the script action it fires.

#include "input/MfInputElement.h"
#include "input/MfTrigger.h"

#include <utility>

class McMLOSIAnalogControlTrigger : public McTrigger {
public:
    McMLOSIAnalogControlTrigger(McIdentifier id, McAutoRefPtr<McAction> action, McInputElement* element)
        : McTrigger(id, std::move(action)), mElement(element)
    {
    }

    // Whether the element has input; with input, takes axes 1 and 2.
    bool IsTriggered() override;

    McAutoRefPtr<McInputElement> mElement;
    float mXAxis = 0.0f;
    float mYAxis = 0.0f;
};
