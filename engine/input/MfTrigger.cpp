#include "input/MfTrigger.h"

#include <utility>

McTrigger::McTrigger(McIdentifier id, McAutoRefPtr<McAction> action) : mTriggerID(id)
{
    mActionList.push_back(std::move(action));
}

bool McTrigger::Process()
{
    const bool on = IsTriggered();
    Trigger(on);
    return on;
}

void McTrigger::Trigger(bool on)
{
    const std::size_t count = mActionList.size();
    for (std::size_t i = 0; i < count && i < mActionList.size(); ++i) {
        // Held for the call: a fired action may change what the list holds.
        McAutoRefPtr<McAction> action = mActionList[i];
        action->IsRequested(this, on);
    }
}
