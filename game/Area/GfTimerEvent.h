#pragma once
// The event a script timer sends when it runs out: type 2, for the timer's identifier.

#include "Object/Events/GfEvent.h"

class GcTimerEvent : public GcEvent {
public:
    explicit GcTimerEvent(McIdentifier id) : GcEvent(kTimerEventType, id) {}

    // The clock reading at which the timer last fired; 0 until then.
    double mFireTime = 0.0;
};
