#pragma once
// The trigger that is on exactly while its input element has input.

#include "input/MfInputElement.h"
#include "input/MfTrigger.h"

#include <utility>

class McControlTrigger : public McTrigger {
public:
    McControlTrigger() = default;
    McControlTrigger(McIdentifier id, McAutoRefPtr<McAction> action, McInputElement* element)
        : McTrigger(id, std::move(action)), mElement(element)
    {
    }

    // Never on without an element.
    bool IsTriggered() override { return mElement && mElement->HasInput(); }

    McAutoRefPtr<McInputElement> mElement;
};
