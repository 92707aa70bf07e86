#pragma once
// What the body systems tell the script of each recorded contact, in record order: "OnEvent" 1
// for a body contact (own identifier, other, 0, kind), 2 for a point contact (the pickup), 3 for
// a trigger box entered or left, 4 for a trigger plane crossed from the front or the back.
// Walls and point projectiles are not announced here. With a sparkle chooser, a touched pickup
// also shows a burst of particles over its sprite, of the class chosen for it, right before
// the script hears of it: two units above the sprite the no-light director holds for it, and
// none when it holds none, since a pickup without a sprite has nowhere to show it.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

class GcCollisionSystem;

using MtPickupSparkle = MtULong (*)(McIdentifier pickup);

void GrAnnounceContacts(const GcCollisionSystem& system, MtPickupSparkle sparkle = nullptr);
