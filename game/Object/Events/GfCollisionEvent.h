#pragma once
// One contact found by a collision test: the other object, its kind and how the two met.

#include "Object/Events/GfCollisionTypes.h"
#include "Object/Events/GfEvent.h"

class GcCollisionEvent : public GcEvent {
public:
    // A collision event of object that holds no contact yet.
    explicit GcCollisionEvent(McIdentifier object) : GcEvent(kCollisionEventType, object) {}

    McIdentifier mObjectCollided{kNoIdentifier};
    _GcCollisionObjectType mObjectCollidedType = kNoObjectType;
    _GcCollisionType mCollisionType = kNoCollision;
};
