#pragma once
// A trigger that fires its one event into the event manager every time it is processed.

#include "Object/Events/GfEvent.h"
#include "input/MfTrigger.h"

class GcEventTrigger : public McTrigger {
public:
    // Takes ownership of the event, a GcEvent or a record derived from it.
    template <class E>
    GcEventTrigger(McIdentifier triggerID, E* event) : mEvent(event), mDestroyEvent(&Destroy<E>)
    {
        mTriggerID = triggerID;
    }
    ~GcEventTrigger() override;
    GcEventTrigger(const GcEventTrigger&) = delete;
    GcEventTrigger& operator=(const GcEventTrigger&) = delete;

    // When on: hands the event to the event manager and sets mFired.
    void Trigger(bool on) override;
    bool IsTriggered() override { return true; }

    GcEvent* mEvent;
    bool mFired = false;

private:
    // Event records have no virtual destructor: each is deleted as the type it was made.
    template <class E> static void Destroy(GcEvent* event) { delete static_cast<E*>(event); }
    void (*mDestroyEvent)(GcEvent*);
};
