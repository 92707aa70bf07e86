#pragma once
// The objects of a boss's arena, found by identifier among the current area's objects. A boss
// passes over an object its arena lacks; the first miss of each identifier is written to the
// release log, so a damaged arena shows what it lacks without flooding the log every frame.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"

class GcMoveableObj;

// The moveable object, or null.
GcMoveableObj* GrBossArenaObject(McIdentifier id);
// The object's position; false, leaving at alone, without the object.
bool GrBossArenaPosition(McIdentifier id, McPoint3d& at);
// Puts the object at once at the point: its move interpreter and its motion system.
void GrBossArenaPlace(GcMoveableObj& object, const McPoint3d& at);
// The release log's lines are written again for identifiers missed before.
void GrBossArenaForgetMisses();
