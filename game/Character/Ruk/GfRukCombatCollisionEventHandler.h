#pragma once
// Makes the hero flinch when a creature's blow (type 0) or a projectile (type 6) reaches it,
// unless it is reacting already or its shield is up. One instance lives for the whole run; the
// model director registers it for every hero it adds.

#include "Object/Events/GfEventHandler.h"

class GcRukCombatCollisionEventHandler : public GcEventHandler {
public:
    // A blow on another object is no concern; a blow on the hero strikes with its force from the
    // attacker, any other event with force 1 from the object it collided with. Always true.
    bool HandleEvent(GcEvent* event) override;
};
