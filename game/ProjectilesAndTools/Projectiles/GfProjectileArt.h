#pragma once
// The art of the enemy projectiles: the animation path from a directory and a name, and the
// moveable object of the area that stands for a projectile.

#include "foundation/MfIdentifier.h"

#include <string>

class GcMoveableObj;

// dir, one slash, name; a null dir or name counts as empty.
std::string GrJoinArtPath(const char* dir, const char* name);

// The moveable object registered under id with the area director. When there is none, it is
// made from the model `name` in `dir` under id with a sphere volume of -2..2 and found again;
// null when the director does not give a moveable object under id. `made` tells whether it
// was made now.
GcMoveableObj* GrProjectileObject(McIdentifier id, const char* name, const char* dir, bool& made);
