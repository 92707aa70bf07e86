#pragma once
// Decides, each time it is processed, whether it is on, and tells each of its actions so.
// Triggers live in trigger trees, which process them once per frame.

#include "foundation/MfAutoRefPtr.h"
#include "input/MfAction.h"

#include <vector>

class McTrigger : public MxReferenceCountable {
public:
    McTrigger() = default;
    McTrigger(McIdentifier id, McAutoRefPtr<McAction> action);

    // IsTriggered, then Trigger with that result; returns the result.
    virtual bool Process();
    // IsRequested(this, on) on every action, in list order.
    virtual void Trigger(bool on);
    virtual bool IsTriggered() { return true; }

    McIdentifier mTriggerID{0};
    std::vector<McAutoRefPtr<McAction>> mActionList;
};
