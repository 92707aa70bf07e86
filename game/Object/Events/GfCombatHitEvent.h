#pragma once
// A blow: a collision event of type 0 for the attacker, with the victim and the blow's force.

#include "Object/Events/GfCollisionEvent.h"
#include "base/MfTypes.h"

class GcCombatHitEvent : public GcCollisionEvent {
public:
    explicit GcCombatHitEvent(McIdentifier attacker) : GcCollisionEvent(attacker)
    {
        mEventType = kCombatHitEventType;
    }

    // A blow whose attacker names no force (the hero's) strikes with 1, as every attacker
    // outside its AI does.
    MtUInt16 mForce = 1;
};
